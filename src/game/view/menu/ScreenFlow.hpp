#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "framework/view/AbstractGeneralView.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"

namespace game {

/// What the menus share: how a new level screen is made (the level screen and the menus make each
/// other, so the game hands the menus its maker), the lookups of named controls, and the flow events.
class ScreenFlow {
  public:
    using Maker = std::function<std::shared_ptr<framework::AbstractGeneralView>()>;

    /// Set by the game at start-up (tests set their own); a new level screen for the level in `Config`.
    static inline Maker newLevelScreen;
    /// Adds a new level screen to `container`; without a maker logs one line and adds nothing.
    static void addLevelScreen(const std::shared_ptr<rt::DisplayObjectContainer>& container);

    /// Sends a flow event (`LabelEvent`) of `type` on `target`.
    static void send(rt::EventDispatcher& target, const std::string& type, bool bubbles);

    /// The line a menu logs for a target it has no next screen for.
    static constexpr const char* UNKNOWN_TARGET =
        "[Warn]当前点击的按钮，虽然由Control注册了事件，但是没有对应的下一个 nextUIScene ";
    /// The line the pause and life-over screens log instead, followed by the target's text form.
    static constexpr const char* DEFAULT_TARGET = "[default] linkBtnChangeUI:";
    /// The text form of a target, as that line shows it.
    [[nodiscard]] static std::string textOf(const framework::LinkTarget& target);
};

/// The named child of `parent` as a `T`, or null.
template <typename T = rt::DisplayObject>
[[nodiscard]] std::shared_ptr<T> childNamed(const rt::DisplayObjectContainer& parent,
                                            const std::string& name) {
    return std::dynamic_pointer_cast<T>(parent.getChildByName(name));
}

/// Whether the target is that control.
[[nodiscard]] inline bool isTarget(const framework::LinkTarget& target,
                                   const std::shared_ptr<rt::DisplayObject>& control) {
    const auto* object = std::get_if<std::shared_ptr<rt::DisplayObject>>(&target);
    return object && control && *object == control;
}

/// Makes a control take pointer events whole, so that it, never an inner part, is the event's target.
void takeEventsWhole(const std::shared_ptr<rt::DisplayObject>& control);

}  // namespace game
