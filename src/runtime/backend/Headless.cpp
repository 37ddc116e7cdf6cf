/*
 * Drives a program without a window by calling the runtime's frame function directly, so time
 * passes only when a caller steps. Input goes to the runtime and waits for the next frame, so a
 * press needs a step before its effect shows. Rendering is separate from stepping and keeps one
 * picture up to date.
 */
#include "runtime/backend/Headless.hpp"

#include "runtime/base/Errors.hpp"
#include "runtime/display/DisplayObject.hpp"

namespace rt {

HeadlessBackend::HeadlessBackend(Runtime& runtime) : runtime_(runtime) {}

void HeadlessBackend::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime_.frame(Runtime::kFrameMs);
        if (renderEveryFrame_) render();
    }
}

// With `maxFrames` 0 no frame runs, yet `done` is still asked once, by the last line.
bool HeadlessBackend::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step(1);
    }
    return done();
}

Point HeadlessBackend::centreOf(const DisplayObject& object) {
    const std::string what = object.name().empty() ? object.className() : "\"" + object.name() + "\"";
    if (!object.stage()) throw Error("Cannot press " + what + ": it is not on the stage.");
    // Measured in the stage's coordinates, which the pointer calls expect, however deeply the
    // object is nested. Bounds at x 10 with width 40 give a centre x of 30.
    const Rectangle b = object.getBounds(object.stage());
    if (b.isEmpty()) throw Error("Cannot press " + what + ": it covers nothing on the stage.");
    return {b.x + b.width / 2, b.y + b.height / 2};
}

void HeadlessBackend::pointerMoveOn(const DisplayObject& object) {
    const Point p = centreOf(object);
    pointerMove(p.x, p.y);
}
void HeadlessBackend::pointerDownOn(const DisplayObject& object) {
    const Point p = centreOf(object);
    pointerDown(p.x, p.y);
}
void HeadlessBackend::pointerUpOn(const DisplayObject& object) {
    const Point p = centreOf(object);
    pointerUp(p.x, p.y);
}
void HeadlessBackend::clickOn(const DisplayObject& object) {
    const Point p = centreOf(object);
    click(p.x, p.y);
}

void HeadlessBackend::key(unsigned keyCode, bool ctrl, bool shift) {
    runtime_.keyDown(keyCode, ctrl, shift);
    runtime_.keyUp(keyCode, ctrl, shift);
}

const Image& HeadlessBackend::render() {
    // `picture_` must persist between calls, because only the changed parts are drawn over it.
    renderer_.renderChanges(runtime_.stage(), picture_);
    return picture_;
}

std::uint32_t HeadlessBackend::pixel(int x, int y) {
    return render().pixel(x, y);
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
    return render().savePng(path);
}

}  // namespace rt
