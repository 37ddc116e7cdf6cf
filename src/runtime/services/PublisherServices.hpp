#pragma once

#include <memory>

#include "runtime/services/AwardsService.hpp"
#include "runtime/services/ScoreService.hpp"

namespace rt {

/// The publisher's services as the program reaches them. On the desktop neither is available; what
/// they are asked is recorded (they are FakeScoreService and FakeAwardsService left unavailable).
class PublisherServices {
  public:
    [[nodiscard]] static ScoreService& score();
    [[nodiscard]] static AwardsService& awards();
    [[nodiscard]] static std::shared_ptr<ScoreService> scorePtr();
    [[nodiscard]] static std::shared_ptr<AwardsService> awardsPtr();

    /// Puts other services in place; null puts the desktop's back.
    static void install(std::shared_ptr<ScoreService> score, std::shared_ptr<AwardsService> awards);
};

}  // namespace rt
