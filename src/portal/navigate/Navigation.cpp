#include "portal/navigate/Navigation.hpp"

namespace portal {
namespace {

class PlatformNavigation final : public Navigation {
  public:
    bool navigateToURL(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> callPage(const std::string&) override { return std::nullopt; }
};

std::shared_ptr<Navigation>& installed() {
    static std::shared_ptr<Navigation> navigation;
    return navigation;
}

}  // namespace

Navigation& Navigation::current() {
    static PlatformNavigation platform;
    auto& n = installed();
    return n ? *n : static_cast<Navigation&>(platform);
}

void Navigation::install(std::shared_ptr<Navigation> navigation) {
    installed() = std::move(navigation);
}

}  // namespace portal
