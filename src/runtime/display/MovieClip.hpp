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

    /// Step 3 of the frame loop. First the clips that code sent to a frame since the last call run that
    /// frame's script; then every playing clip (on the display list or not, in creation order) moves on
    /// a frame, except clips made during this frame, and runs the script of the frame it entered. A
    /// script that sends a clip to another frame has that frame's script run in the same call.
    static void runTimelines(std::uint64_t frameNumber);

    [[nodiscard]] const ClipDefinitionPtr& definition() const { return definition_; }

  private:
    void enterFrame(int frame);  // swaps art and timeline children; the frame script runs later
    bool runPendingScript();     // true when a script ran

    ClipDefinitionPtr definition_;
    int currentFrame_ = 1;
    bool playing_ = true;
    std::map<int, std::function<void()>> scripts_;
    std::map<int, std::weak_ptr<DisplayObject>> timelineChildren_;  // timeline id -> live instance
    bool scriptPending_ = false;  // a frame was entered and its script has not run yet
    std::uint64_t bornAt_ = 0;    // frame number during which the clip was made
    struct Entry;
    std::shared_ptr<Entry> entry_;  // the clip's place in the list the frame loop walks
};

}  // namespace rt
