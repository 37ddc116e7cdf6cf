#pragma once

#include <string>
#include <vector>

#include "runtime/display/MovieClip.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

/// A clip that changes its look as the pointer rolls over, presses, releases and leaves it, and takes
/// pointer events as a whole. It drops those listeners for good when it leaves the stage.
class LookButton : public rt::MovieClip {
  protected:
    explicit LookButton(rt::ClipDefinitionPtr definition);
    /// Shows the look of a pointer state: 1 up, 2 over, 3 down.
    virtual void show(int enabledFrame) = 0;

  private:
    void listen(const char* type, int enabledFrame);
    void dropListeners();

    std::vector<std::pair<std::string, rt::Listener>> listeners_;
};

/// The game's two-look button, used for the music and sound toggles: frames 1-3 are up, over and down
/// of the enabled look, frames 4-6 the same of the disabled look. It follows the pointer in both looks
/// and takes pointer events as a whole. It drops its pointer listeners for good when it leaves the stage.
class ExtButton : public LookButton {
  public:
    /// The class a library clip names to be built as an `ExtButton`.
    static constexpr const char* QUALIFIED_NAME = "utils.ExtButton";

    /// Stopped on frame 1, enabled.
    explicit ExtButton(rt::ClipDefinitionPtr definition);

    [[nodiscard]] bool enable() const { return enable_; }
    /// Switches the look: true moves frames 4-6 three back, false moves frames 1-3 three on; writing the
    /// value it already has leaves the frame alone.
    void enable(bool value);

    /// Registers the class so that library clips can place it (factory argument: the clip definition).
    static void registerClass();

  private:
    void show(int enabledFrame) override;  // in the current look

    bool enable_ = true;
};

/// A level button of the level map, named "T" + gate + "_" + level: frames 1-3 are up, over and down
/// when enabled and the last frame is the locked look. It is made locked and shows the locked look from
/// the start; a locked button shows that frame on every pointer event.
class ExtGatePassButton : public LookButton {
  public:
    static constexpr const char* QUALIFIED_NAME = "utils.ExtGatePassButton";

    explicit ExtGatePassButton(rt::ClipDefinitionPtr definition);

    [[nodiscard]] bool enable() const { return enable_; }
    /// True while showing a frame above 3 goes to frame 1; false while showing frames 1-3 goes to the
    /// last frame; otherwise the frame stays.
    void enable(bool value);

    static void registerClass();

  private:
    void show(int enabledFrame) override;

    bool enable_ = false;
};

}  // namespace game
