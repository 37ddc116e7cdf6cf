#pragma once

#include <memory>

#include "game/utils/ExtButton.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

/// Runs the music and sound toggles of the screen that shows them (the main menu or the pause screen)
/// and keeps the two on/off flags for the whole run; they are never saved and start on.
class IconManage {
  public:
    [[nodiscard]] static IconManage& instance();
    /// A new run: flags on, no toggles (tests).
    static void reset();

    /// Takes over a pair of toggles: listens for their clicks and roll-overs and shows the flags on them.
    void init(const std::shared_ptr<ExtButton>& musicButton, const std::shared_ptr<ExtButton>& soundButton);
    /// Lets go of the pair.
    void destroy();

    [[nodiscard]] bool musicFlag() const { return musicFlag_; }
    [[nodiscard]] bool soundFlag() const { return soundFlag_; }

  private:
    IconManage();
    void clicked(rt::Event& event);

    bool musicFlag_ = true;
    bool soundFlag_ = true;
    std::weak_ptr<ExtButton> music_;
    std::weak_ptr<ExtButton> sound_;
    rt::Listener click_;
    rt::Listener touch_;
};

}  // namespace game
