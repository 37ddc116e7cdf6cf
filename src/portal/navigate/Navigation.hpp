#pragma once

#include <memory>
#include <optional>
#include <string>

namespace portal {

/// What the outbound actions need of the platform: opening an address in a window, and the script bridge
/// to the hosting page.
class Navigation {
  public:
    virtual ~Navigation() = default;

    /// Opens `address` in the window `target` ("_blank" a new one, "_top" the same top window); false
    /// when the platform could not.
    virtual bool navigateToURL(const std::string& address, const std::string& target) = 0;
    /// Calls a function of the hosting page; none when there is no page or the call failed.
    virtual std::optional<std::string> callPage(const std::string& function) = 0;

    /// The navigation in use: the platform's unless another was installed.
    [[nodiscard]] static Navigation& current();
    /// Installs a navigation (tests); null puts the platform's back.
    static void install(std::shared_ptr<Navigation> navigation);
};

}  // namespace portal
