#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/services/AwardsService.hpp"
#include "runtime/services/ScoreService.hpp"

namespace rt {

/// A score service that answers as told (unavailable until then) and records every submission.
class FakeScoreService : public ScoreService {
  public:
    void setAvailable(bool available) { available_ = available; }
    [[nodiscard]] bool isAvailable() const override { return available_; }
    void submitScore(std::int64_t score) override { submitted_.push_back(score); }
    [[nodiscard]] const std::vector<std::int64_t>& submitted() const { return submitted_; }

  private:
    bool available_ = false;
    std::vector<std::int64_t> submitted_;
};

/// An awards service that answers as told (unavailable until then) and records every submission.
class FakeAwardsService : public AwardsService {
  public:
    void setAvailable(bool available) { available_ = available; }
    [[nodiscard]] bool isAvailable() const override { return available_; }
    void submitAward(const std::string& awardId) override { submitted_.push_back(awardId); }
    [[nodiscard]] const std::vector<std::string>& submitted() const { return submitted_; }

  private:
    bool available_ = false;
    std::vector<std::string> submitted_;
};

/// Installs a fake score service and a fake awards service as the program's publisher services while it
/// lives (tests); the services before it come back when it goes.
class FakePublisherServices {
  public:
    FakePublisherServices();
    ~FakePublisherServices();
    FakePublisherServices(const FakePublisherServices&) = delete;
    FakePublisherServices& operator=(const FakePublisherServices&) = delete;

    [[nodiscard]] FakeScoreService& score() { return *score_; }
    [[nodiscard]] FakeAwardsService& awards() { return *awards_; }

  private:
    std::shared_ptr<FakeScoreService> score_ = std::make_shared<FakeScoreService>();
    std::shared_ptr<FakeAwardsService> awards_ = std::make_shared<FakeAwardsService>();
    std::shared_ptr<ScoreService> previousScore_;
    std::shared_ptr<AwardsService> previousAwards_;
};

}  // namespace rt
