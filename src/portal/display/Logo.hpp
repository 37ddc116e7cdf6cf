#pragma once

#include <memory>
#include <string>

#include "portal/display/AbstractBindingDisplay.hpp"
#include "runtime/display/Sprite.hpp"

namespace portal {

/// The portal's logo: one frame per portal host, labelled with the host; it shows the frame of the
/// current row's host, fits that frame's art into `maxWidth` by `maxHeight`, aligns it in a box of
/// `MAX_WIDTH` by `Max_HEIGHT`, and opens the portal's list of games when clicked.
class Logo : public AbstractBindingDisplay {
  public:
    static constexpr double MAX_WIDTH = 200;
    static constexpr double Max_HEIGHT = 50;

    /// Hides the clip's "displayArea_mc" when it has one.
    explicit Logo(rt::ClipDefinitionPtr definition);

    /// Clamped to 0..MAX_WIDTH.
    void setMaxWidth(double value);
    /// Clamped to 0..Max_HEIGHT.
    void setMaxHeight(double value);
    /// "Left", "Right" or "Center"; any other text leaves the art's x alone.
    void setAlignHorizontal(std::string value) { alignHorizontal_ = std::move(value); }
    /// "Up", "Down" or "Center"; any other text leaves the art's y alone.
    void setAlignVertical(std::string value) { alignVertical_ = std::move(value); }
    /// The tag the more-games address carries as its content.
    void setPosition(std::string value) { position_ = std::move(value); }

    void initEvent(rt::Event* event = nullptr) override;
    void delEvent(rt::Event* event = nullptr) override;

    /// The transparent rectangle over the fitted art that takes the clicks.
    [[nodiscard]] const std::shared_ptr<rt::Sprite>& hitArea() const { return hitArea_; }

  private:
    void showHost();
    void fit();

    double maxWidth_ = 150;
    double maxHeight_ = 40;
    std::string alignHorizontal_ = "Center";
    std::string alignVertical_ = "Center";
    std::string position_ = "logo_preloader";
    std::shared_ptr<rt::Sprite> hitArea_;
};

}  // namespace portal
