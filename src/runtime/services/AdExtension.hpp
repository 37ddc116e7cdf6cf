#pragma once

#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.hpp"

namespace rt {

/// The advertising extension. No ad network exists on the desktop: the banner shows nothing, and the
/// stand-in only records what it was asked. It never raises, also before any other part of the runtime
/// exists, and it neither logs nor keeps the publisher identifier.
class AdExtension : public EventDispatcher {
  public:
    /// Sent as an ErrorEvent when an ad could not be loaded.
    static constexpr const char* FAILED_TO_RECEIVE_AD = "failedToReceiveAd";

    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };

    static AdExtension& instance();

    void init(const std::string& publisherId) noexcept;
    void showBanner(Horizontal horizontal, Vertical vertical) noexcept;
    void setVisibility(bool visible) noexcept;

    // What it was asked.
    [[nodiscard]] bool initialized() const { return initialized_; }
    /// Whether the identifier had the expected form (15 lowercase hexadecimal digits).
    [[nodiscard]] bool publisherIdWellFormed() const { return idWellFormed_; }
    [[nodiscard]] bool bannerShown() const { return bannerShown_; }
    [[nodiscard]] Horizontal bannerHorizontal() const { return horizontal_; }
    [[nodiscard]] Vertical bannerVertical() const { return vertical_; }
    [[nodiscard]] bool bannerVisible() const { return visible_; }
    /// Each call in order ("init", "showBanner center bottom", "setVisibility false").
    [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }

    /// Tests: the extension reports that an ad failed to load.
    void reportFailedLoad(const std::string& reason = "no ad network on the desktop");
    /// Tests: back to the state at start-up (listeners stay).
    void reset();

  private:
    AdExtension() = default;
    void record(std::string call) noexcept;

    bool initialized_ = false;
    bool idWellFormed_ = false;
    bool bannerShown_ = false;
    bool visible_ = false;
    Horizontal horizontal_ = Horizontal::Center;
    Vertical vertical_ = Vertical::Bottom;
    std::vector<std::string> calls_;
};

}  // namespace rt
