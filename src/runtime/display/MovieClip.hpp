#pragma once

#include <functional>
#include <map>
#include <string>

#include "runtime/display/ClipDefinition.hpp"
#include "runtime/display/Sprite.hpp"

namespace rt {

/// A sprite with numbered frames (from 1). Each frame's art and placed instances come from the
/// definition that made the clip; children added by code survive frame changes. Frame scripts run each
/// time their frame is entered. A playing clip advances one frame per frame tick and wraps to frame 1.
class MovieClip : public Sprite {
public:
    /// A one-frame clip with no art (what `new MovieClip()` gives).
    MovieClip();
    explicit MovieClip(ClipDefinitionPtr definition);
    ~MovieClip() override;

    [[nodiscard]] int currentFrame() const { return currentFrame_; }
    [[nodiscard]] int totalFrames() const;
    /// The label of the current frame, or of the nearest labelled frame before it; empty if none.
    [[nodiscard]] std::string currentLabel() const;
    /// The label set on exactly the current frame; empty if none.
    [[nodiscard]] std::string currentFrameLabel() const;
    [[nodiscard]] bool isPlaying() const { return playing_; }
    /// Frame number of a label, or 0 when the clip has no such label.
    [[nodiscard]] int frameOfLabel(const std::string& label) const;
    [[nodiscard]] std::vector<std::pair<int, std::string>> labels() const;

    void play();
    void stop();
    /// Frame numbers are clamped to 1..totalFrames. An unknown label raises ArgumentError.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    /// Sets (or with an empty function removes) the script run whenever `frame` is entered.
    void addFrameScript(int frame, std::function<void()> script);

    /// Called by the frame loop: a playing clip moves to its next frame.
    void advanceFrame();

    [[nodiscard]] const ClipDefinitionPtr& definition() const { return definition_; }

private:
    void enterFrame(int frame);  // swaps art and timeline children, then runs the frame script

    ClipDefinitionPtr definition_;
    int currentFrame_ = 1;
    bool playing_ = true;
    std::map<int, std::function<void()>> scripts_;
    std::map<int, std::weak_ptr<DisplayObject>> timelineChildren_;  // timeline id -> live instance
};

}  // namespace rt
