#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "portal/Version.hpp"
#include "runtime/storage/SharedObject.hpp"

namespace portal {

/// The language store "zidazorarez_language_v100" (path "/"): the country code chosen earlier, under
/// "savedLang". This program only reads it.
class CountryCookie {
  public:
    static constexpr const char* STORE_NAME = "zidazorarez_language_v100";
    static constexpr const char* STORE_PATH = "/";
    static constexpr const char* KEY = "savedLang";

    /// Opens the store and keeps it for the static accessors; raises when it cannot be opened.
    CountryCookie();

    /// The value under "savedLang" (a stored null comes back as null); none when the key is absent or
    /// no store is open.
    [[nodiscard]] static std::optional<nlohmann::json> country();
    /// Writes the code into the store's data, without a flush.
    static void setCountry(const std::string& code);

    using Opener =
        std::function<std::shared_ptr<rt::SharedObject>(const std::string& name, const std::string& path)>;
    /// Replaces the way the store is opened (tests); an empty function restores the platform's. Forgets
    /// the store opened before.
    static void install(Opener opener);

  private:
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
