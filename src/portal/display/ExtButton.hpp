#pragma once

#include <string>

#include "portal/display/AbstractBindingDisplay.hpp"

namespace portal {

/// The portal's link button: frame 1 up, 2 over, 3 down; a click opens the more-games address, or the
/// this-game address for any other `type`.
class ExtButton : public AbstractBindingDisplay {
  public:
    explicit ExtButton(rt::ClipDefinitionPtr definition);

    void setType(std::string type) { type_ = std::move(type); }
    /// The tag the address carries as its content.
    void setPosition(std::string position) { position_ = std::move(position); }

    void initEvent(rt::Event* event = nullptr) override;

  private:
    std::string type_ = "moregames";
    std::string position_ = "button_preloader";
};

}  // namespace portal
