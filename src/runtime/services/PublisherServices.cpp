/*
 * Holds the pair of publisher services in one process-wide object that starts with two fakes and
 * is never left with a null. FakePublisherServices swaps its own pair in through install and puts
 * the earlier pair back on destruction, so nested instances must end in reverse order.
 */
#include "runtime/services/PublisherServices.hpp"

#include "runtime/services/FakePublisherServices.hpp"

namespace rt {
namespace {

struct Installed {
    std::shared_ptr<ScoreService> score = std::make_shared<FakeScoreService>();
    std::shared_ptr<AwardsService> awards = std::make_shared<FakeAwardsService>();
};

Installed& installed() {
    static Installed services;
    return services;
}

}  // namespace

// The reference is good only while this service stays installed; scorePtr shares ownership
// instead.
ScoreService& PublisherServices::score() {
    return *installed().score;
}
AwardsService& PublisherServices::awards() {
    return *installed().awards;
}
std::shared_ptr<ScoreService> PublisherServices::scorePtr() {
    return installed().score;
}
std::shared_ptr<AwardsService> PublisherServices::awardsPtr() {
    return installed().awards;
}

void PublisherServices::install(std::shared_ptr<ScoreService> score, std::shared_ptr<AwardsService> awards) {
    // A null gets a new fake, with no earlier submissions.
    installed().score = score ? std::move(score) : std::make_shared<FakeScoreService>();
    installed().awards = awards ? std::move(awards) : std::make_shared<FakeAwardsService>();
}

FakePublisherServices::FakePublisherServices()
    : previousScore_(PublisherServices::scorePtr()), previousAwards_(PublisherServices::awardsPtr()) {
    PublisherServices::install(score_, awards_);
}

FakePublisherServices::~FakePublisherServices() {
    PublisherServices::install(previousScore_, previousAwards_);
}

}  // namespace rt
