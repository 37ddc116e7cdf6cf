#pragma once

#include <memory>
#include <string>

#include "runtime/display/DisplayObjectContainer.hpp"

namespace rt {

/// The top of the display tree: a fixed 700 by 510 playfield, stretched to the window by the backend.
class Stage : public DisplayObjectContainer {
  public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 510;

    Stage();

    [[nodiscard]] int stageWidth() const { return kWidth; }
    [[nodiscard]] int stageHeight() const { return kHeight; }
    [[nodiscard]] double frameRate() const { return frameRate_; }
    void setFrameRate(double fps) { frameRate_ = fps; }
    /// "LOW", "MEDIUM", "HIGH" or "BEST"; the renderer antialiases less at LOW.
    [[nodiscard]] const std::string& quality() const { return quality_; }
    void setQuality(std::string q);
    /// "exactFit", "noScale", "showAll" or "noBorder"; the window backend honours "exactFit".
    [[nodiscard]] const std::string& scaleMode() const { return scaleMode_; }
    void setScaleMode(std::string m) { scaleMode_ = std::move(m); }
    [[nodiscard]] std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }
    /// Moves the keyboard focus: focus-out goes to the object that had it, then focus-in to the new one
    /// (both bubble). Setting the focus it already has sends nothing.
    void setFocus(const std::shared_ptr<DisplayObject>& next);

    /// The pointer's last position in stage coordinates.
    [[nodiscard]] Point pointer() const { return pointer_; }
    void setPointer(Point p) { pointer_ = p; }

  private:
    double frameRate_ = 30;
    std::string quality_ = "HIGH";
    std::string scaleMode_ = "showAll";
    std::weak_ptr<DisplayObject> focus_;
    bool focusAnnounced_ = false;  // the focused object has been sent its focus-in
    Point pointer_;
};

}  // namespace rt
