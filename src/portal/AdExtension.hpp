#pragma once

#include <memory>
#include <string>

#include "runtime/events/Listener.hpp"

namespace portal {

/// What the banner needs of the device's advertising extension.
class AdExtension {
  public:
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };

    /// The type of the event the extension sends when an ad failed to load.
    static constexpr const char* FAILED_RECEIVE_AD = "onFailedReceiveAd";

    virtual ~AdExtension() = default;
    /// Starts the extension for the account named by the publisher identifier.
    virtual void init(const std::string& publisherId) = 0;
    virtual void showAd(Horizontal horizontal, Vertical vertical) = 0;
    virtual void setVisibility(bool visible) = 0;
    /// `listener` hears every failed ad load, on the game thread between frames.
    virtual void addFailedListener(const rt::Listener& listener) = 0;

    /// The extension in use: the platform's unless another was installed.
    [[nodiscard]] static AdExtension& current();
    /// Installs an extension (tests); null puts the platform's back.
    static void install(std::shared_ptr<AdExtension> extension);
};

}  // namespace portal
