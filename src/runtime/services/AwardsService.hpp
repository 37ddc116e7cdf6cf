#pragma once

#include <string>

namespace rt {

/// The publisher's awards service.
class AwardsService {
  public:
    virtual ~AwardsService() = default;
    [[nodiscard]] virtual bool isAvailable() const = 0;
    virtual void submitAward(const std::string& awardId) = 0;
};

}  // namespace rt
