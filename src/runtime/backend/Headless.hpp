#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/events/Keys.hpp"
#include "runtime/render/Image.hpp"
#include "runtime/render/Renderer.hpp"
#include "runtime/time/Runtime.hpp"

namespace rt {

/// Runs a program without a window on the runtime's virtual clock: scripted input, N frames at a time,
/// and the same renderer as the window, so a saved picture is what the window would show.
class HeadlessBackend {
  public:
    /// `runtime` should run on the virtual clock; it must outlive the backend.
    explicit HeadlessBackend(Runtime& runtime);

    [[nodiscard]] Runtime& runtime() { return runtime_; }

    /// Runs `frames` frames of 1000/30 ms each; renders after each one when rendering every frame.
    void step(int frames = 1);
    /// Runs frames until `done` answers true, at most `maxFrames` of them; `done` is asked before the
    /// first frame and after each one. Answers whether it came true (false: the frames ran out).
    bool stepUntil(const std::function<bool()>& done, int maxFrames);
    /// Whether `step` renders each frame (off by default: tests render when they look).
    void setRenderEveryFrame(bool on) { renderEveryFrame_ = on; }

    // Input, delivered at the start of the next frame (stage coordinates).
    void pointerMove(double x, double y) { runtime_.pointerMove(x, y); }
    void pointerDown(double x, double y) { runtime_.pointerDown(x, y); }
    void pointerUp(double x, double y) { runtime_.pointerUp(x, y); }
    void click(double x, double y) { runtime_.click(x, y); }
    void wheel(double x, double y, int delta) { runtime_.wheel(x, y, delta); }
    void keyDown(unsigned keyCode, bool ctrl = false, bool shift = false, unsigned charCode = 0) {
        runtime_.keyDown(keyCode, ctrl, shift, charCode);
    }
    void keyUp(unsigned keyCode, bool ctrl = false, bool shift = false) {
        runtime_.keyUp(keyCode, ctrl, shift);
    }
    /// The centre of an object's bounds on the stage; raises rt::Error when the object is not on the
    /// stage or has no bounds (a test pressing it would press something else).
    [[nodiscard]] static Point centreOf(const DisplayObject& object);
    // The pointer moved to, pressed on, released on or clicked on an object's centre (as above).
    void pointerMoveOn(const DisplayObject& object);
    void pointerDownOn(const DisplayObject& object);
    void pointerUpOn(const DisplayObject& object);
    void clickOn(const DisplayObject& object);

    /// A key pressed and released.
    void key(unsigned keyCode, bool ctrl = false, bool shift = false);
    void deactivate() { runtime_.deactivate(); }
    void activate() { runtime_.activate(); }

    /// Renders the stage as it is now and returns the picture (drawing again only what changed since the
    /// last render, as the window does).
    const Image& render();
    /// The last rendered picture (render first).
    [[nodiscard]] const Image& picture() const { return picture_; }
    /// A pixel of a fresh render, unpremultiplied 0xAARRGGBB.
    [[nodiscard]] std::uint32_t pixel(int x, int y);
    /// Renders and writes a PNG file; false when it could not be written.
    bool saveScreenshot(const std::string& path);

    [[nodiscard]] Renderer& renderer() { return renderer_; }

  private:
    Runtime& runtime_;
    Renderer renderer_;
    Image picture_;
    bool renderEveryFrame_ = false;
};

}  // namespace rt
