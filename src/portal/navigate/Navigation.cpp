/*
 * Routes navigation to an installed replacement or, failing that, to the platform's window and
 * script services. The choice is made on each call of current.
 */
#include "portal/navigate/Navigation.hpp"

#include "runtime/base/TextForm.hpp"
#include "runtime/services/Navigator.hpp"
#include "runtime/services/ScriptBridge.hpp"

namespace portal {
namespace {

class PlatformNavigation final : public Navigation {
  public:
    bool navigateToURL(const std::string& address, const std::string& target) override {
        return rt::Navigator::navigateToURL(address, target) == rt::Navigator::Result::Opened;
    }
    std::optional<std::string> callPage(const std::string& function) override {
        try {
            // An exception from the bridge or the text conversion becomes an empty answer, so
            // callers need no handler of their own.
            return rt::textOf(rt::ScriptBridge::call(function));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
};

std::shared_ptr<Navigation>& installed() {
    static std::shared_ptr<Navigation> navigation;
    return navigation;
}

}  // namespace

// Do not keep the reference across install, which may destroy the replaced object if nothing else
// owns it.
Navigation& Navigation::current() {
    static PlatformNavigation platform;
    auto& n = installed();
    return n ? *n : static_cast<Navigation&>(platform);
}

void Navigation::install(std::shared_ptr<Navigation> navigation) {
    installed() = std::move(navigation);
}

}  // namespace portal
