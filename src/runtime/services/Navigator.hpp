#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

/// Opens addresses in the user's browser. On the desktop both window targets ("_blank", "_top") go to
/// `xdg-open`, started directly with the address as its one argument (no shell ever sees it). Only
/// http and https addresses are opened. Nothing here raises: the answer says what happened, and a
/// refusal or failure also writes one log line (without the address).
class Navigator {
  public:
    enum class Result { Opened, Refused, Failed };

    static constexpr const char* BLANK = "_blank";
    static constexpr const char* TOP = "_top";

    struct Request {
        std::string url;
        std::string window;
        Result result = Result::Refused;
    };

    static Result navigateToURL(const std::string& url, const std::string& window = BLANK) noexcept;

    /// An absolute http or https address with a host and no control characters.
    [[nodiscard]] static bool isWebAddress(std::string_view url);

    /// What was asked, in order (tests).
    [[nodiscard]] static const std::vector<Request>& requests();
    static void clearRequests();

    /// Starts a program from an argument vector and answers its process id, or none when it could not
    /// be started. The default spawns without a shell (posix_spawnp); tests may put another in place.
    using Launcher = std::function<std::optional<int>(const std::vector<std::string>& argv)>;
    static void setLauncher(Launcher launcher);  ///< empty: the default
    /// Collects started programs that have ended; with `wait`, waits for all of them (tests).
    static void reapChildren(bool wait);
};

}  // namespace rt
