#pragma once

#include <cstdint>

namespace rt {

/// The publisher's score service.
class ScoreService {
  public:
    virtual ~ScoreService() = default;
    [[nodiscard]] virtual bool isAvailable() const = 0;
    virtual void submitScore(std::int64_t score) = 0;
};

}  // namespace rt
