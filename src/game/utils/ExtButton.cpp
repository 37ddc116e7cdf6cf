/*
 * Builds buttons that answer pointer events by jumping to a frame. The base constructor ties each
 * event to a frame number from 1 to 3, and the virtual show turns that number into the frame for
 * the button's current state. Calling enable moves the frame at once, without waiting for the
 * pointer. The registration functions let library clips be built as these classes.
 */
#include "game/utils/ExtButton.hpp"

#include <any>

#include "runtime/events/Event.hpp"
#include "runtime/registry/Registry.hpp"

namespace game {

namespace {

template <typename T>
void registerButtonClass(const char* name) {
    rt::ClassRegistry::instance().registerClass(
        name, {.factory = [](const std::any& argument) -> std::shared_ptr<rt::DisplayObject> {
                   // The argument must hold exactly a ClipDefinitionPtr; any_cast throws
                   // std::bad_any_cast for another type.
                   return std::make_shared<T>(std::any_cast<rt::ClipDefinitionPtr>(argument));
               },
               .bases = {"MovieClip"},
               .statics = {}});
}

}  // namespace

LookButton::LookButton(rt::ClipDefinitionPtr definition) : rt::MovieClip(std::move(definition)) {
    setMouseChildren(false);
    // The listeners live on the button itself and capture it: they go with it.
    listen(rt::MouseEvent::ROLL_OVER, 2);
    listen(rt::MouseEvent::MOUSE_DOWN, 3);
    listen(rt::MouseEvent::MOUSE_UP, 2);
    listen(rt::MouseEvent::ROLL_OUT, 1);
    rt::Listener leave([this](rt::Event&) { dropListeners(); });
    addEventListener(rt::Event::REMOVED_FROM_STAGE, leave);
    listeners_.emplace_back(rt::Event::REMOVED_FROM_STAGE, leave);
}

void LookButton::listen(const char* type, int enabledFrame) {
    // show is pure virtual in this class, so the constructor must not call it; the lambda calls it
    // only when an event arrives.
    rt::Listener listener([this, enabledFrame](rt::Event&) { show(enabledFrame); });
    addEventListener(type, listener);
    listeners_.emplace_back(type, listener);
}

void LookButton::dropListeners() {
    for (const auto& [type, listener] : listeners_) removeEventListener(type, listener);
    listeners_.clear();
}

ExtButton::ExtButton(rt::ClipDefinitionPtr definition) : LookButton(std::move(definition)) {
    setClassName(QUALIFIED_NAME);
    setButtonMode(true);
    gotoAndStop(1);
}

void ExtButton::show(int enabledFrame) {
    // A disabled button under the pointer asks for 2 and shows 5.
    gotoAndStop(enable_ ? enabledFrame : enabledFrame + 3);
}

void ExtButton::enable(bool value) {
    if (value == enable_) return;
    enable_ = value;
    const int frame = currentFrame();
    // Keeps the pointer state while the look changes: disabling on frame 3 gives 6. Frames outside
    // 1 to 6 stay.
    if (value && frame >= 4 && frame <= 6) gotoAndStop(frame - 3);
    if (!value && frame >= 1 && frame <= 3) gotoAndStop(frame + 3);
}

void ExtButton::registerClass() {
    registerButtonClass<ExtButton>(QUALIFIED_NAME);
}

ExtGatePassButton::ExtGatePassButton(rt::ClipDefinitionPtr definition) : LookButton(std::move(definition)) {
    setClassName(QUALIFIED_NAME);
    // A locked level looks locked before the pointer ever touches it.
    gotoAndStop(totalFrames());
}

void ExtGatePassButton::show(int enabledFrame) {
    gotoAndStop(enable_ ? enabledFrame : totalFrames());
}

void ExtGatePassButton::enable(bool value) {
    enable_ = value;
    const int frame = currentFrame();
    // There is no early return for an unchanged value, but repeating a call leaves a frame already
    // in the right range alone.
    if (value && frame > 3) gotoAndStop(1);
    if (!value && frame <= 3) gotoAndStop(totalFrames());
}

void ExtGatePassButton::registerClass() {
    registerButtonClass<ExtGatePassButton>(QUALIFIED_NAME);
}

}  // namespace game
