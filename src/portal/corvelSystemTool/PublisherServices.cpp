/*
 * Decides which score and awards services callers reach: the installed object if there is one,
 * otherwise a static fallback that reports both as unavailable and ignores submissions.
 */
#include "portal/corvelSystemTool/PublisherServices.hpp"

namespace portal {
namespace {

/// The desktop reaches no publisher: both services report themselves unavailable.
class NoPublisherServices final : public PublisherServices {
  public:
    bool scoreServiceAvailable() override { return false; }
    void submitScore(std::int32_t) override {}
    bool awardsServiceAvailable() override { return false; }
    void submitAward(const std::string&) override {}
};

std::shared_ptr<PublisherServices>& installed() {
    static std::shared_ptr<PublisherServices> services;
    return services;
}

}  // namespace

// The reference does not share ownership. A later `install` can destroy the object behind it, so
// fetch it again for each use.
PublisherServices& PublisherServices::current() {
    static NoPublisherServices platform;
    auto& s = installed();
    return s ? *s : static_cast<PublisherServices&>(platform);
}

void PublisherServices::install(std::shared_ptr<PublisherServices> services) {
    installed() = std::move(services);
}

}  // namespace portal
