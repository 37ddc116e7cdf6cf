#include "runtime/backend/SdlBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "runtime/backend/SdlInput.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/SilentOutput.hpp"

namespace rt {
namespace {

// The name of the OpenGL renderer SDL's accelerated renderer would draw with, read from a hidden window
// of its own; empty when there is no OpenGL.
std::string glRendererName() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = getString(kGlRenderer))
                name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

// Whether the machine has a graphics device OpenGL could draw with (a DRM node or an NVIDIA device).
bool gpuDevice() {
    auto any = [](const char* folder, std::initializer_list<const char*> prefixes) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            for (const char* prefix : prefixes)
                if (name.starts_with(prefix)) return true;
        }
        return false;
    };
    return any("/dev/dri", {"renderD", "card"}) || any("/dev", {"nvidia"});
}

}  // namespace

SdlBackend::SdlBackend(Runtime& runtime, Options options) : runtime_(runtime) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches are handled as touches, once
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (auto problem = sdl::windowProblem(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                                          std::getenv("WAYLAND_DISPLAY"), nullptr))
        throw Error(*problem);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw Error(std::string("SDL: ") + SDL_GetError());
    if (auto problem = sdl::windowProblem(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                                          std::getenv("WAYLAND_DISPLAY"), SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        throw Error(*problem);
    }
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const bool software = sdl::chooseRenderer(std::getenv("VF_RENDERER"), std::getenv("SDL_RENDER_DRIVER"),
                                              gpuDevice(), glRendererName) == sdl::RendererKind::Software;
    // The software renderer draws straight into the window's own frame buffer, not through OpenGL.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (window_ && !software) sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (window_ && !sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_ || !fitPicture()) {
        std::string why = SDL_GetError();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
        throw Error("SDL: " + why);
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    // Without a device the mixer logs why and stays on its silent sink; the game plays on unheard.
    Mixer::instance().openDevice();
}

SdlBackend::~SdlBackend() {
    // The device must close while SDL is still up; the mixer outlives the window.
    Mixer::instance().setOutput(std::make_unique<SilentOutput>());
    // Either cursor may be null, as the constructor does not treat a missing cursor as an error.
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    // Children go before their owners: the texture belongs to the renderer, and the renderer to
    // the window.
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

Point SdlBackend::toStage(double x, double y) const {
    int w = 0, h = 0;
    // The size in window units, not in pixels: on a high-density display the two differ, and mouse
    // events use window units.
    SDL_GetWindowSize(window_, &w, &h);
    return sdl::windowToStage(x, y, w, h);
}

void SdlBackend::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            open_ = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime_.deactivate();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) runtime_.activate();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open_ = false;
            // The window lost what it showed, or its size changed: show the picture again.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                shown_ = false;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            runtime_.deactivate();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            runtime_.activate();
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                Point p = toStage(e.motion.x, e.motion.y);
                runtime_.pointerMove(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                Point p = toStage(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    runtime_.pointerDown(p.x, p.y);
                else
                    runtime_.pointerUp(p.x, p.y);
            }
            break;
        case SDL_MOUSEWHEEL: {
            // Where the pointer was when the wheel turned: a move queued with it is not delivered yet.
            Point p = toStage(e.wheel.mouseX, e.wheel.mouseY);
            int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (steps != 0) runtime_.wheel(p.x, p.y, steps * 3);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the pointer until it lifts; other fingers are ignored.
            if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = static_cast<long long>(e.tfinger.fingerId);
            if (static_cast<long long>(e.tfinger.fingerId) != finger_) break;
            double x = std::clamp(double(e.tfinger.x), 0.0, 1.0) * Stage::kWidth;
            double y = std::clamp(double(e.tfinger.y), 0.0, 1.0) * Stage::kHeight;
            if (e.type == SDL_FINGERDOWN) {
                runtime_.pointerMove(x, y);
                runtime_.pointerDown(x, y);
            } else if (e.type == SDL_FINGERMOTION) {
                runtime_.pointerMove(x, y);
            } else {
                runtime_.pointerUp(x, y);
                finger_ = -1;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            auto code = sdl::keyCodeOf(e.key.keysym.sym);
            if (!code) break;
            bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            if (e.type == SDL_KEYDOWN)
                runtime_.keyDown(*code, ctrl, shift, sdl::charCodeOf(e.key.keysym.sym, shift));
            else
                runtime_.keyUp(*code, ctrl, shift);
            break;
        }
        default:
            break;
    }
}

bool SdlBackend::fitPicture() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0) return texture_ != nullptr;
    auto [pw, ph] = sdl::pictureSize(w, h);
    if (texture_ && picture_ && picture_->width() == pw && picture_->height() == ph) return true;
    SDL_Texture* texture =
        SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pw, ph);
    if (!texture) return texture_ != nullptr;  // keeps the picture it has, stretched
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = texture;
    picture_ = std::make_unique<Image>(pw, ph);
    shown_ = false;
    return true;
}

void SdlBackend::present() {
    fitPicture();
    const auto& drawn = renderer_.renderChanges(runtime_.stage(), *picture_);
    if (drawn.empty() && shown_) return;  // nothing changed: the window shows the picture already
    const auto* pixels = cairo_image_surface_get_data(picture_->surface());
    const int stride = picture_->stride();
    if (!shown_) {
        SDL_UpdateTexture(texture_, nullptr, pixels, stride);
    } else {
        for (const Renderer::Box& b : drawn) {
            SDL_Rect r{b.x, b.y, b.width, b.height};
            SDL_UpdateTexture(texture_, &r, pixels + static_cast<std::ptrdiff_t>(b.y) * stride + b.x * 4,
                              stride);
        }
    }
    SDL_RenderClear(sdlRenderer_);
    SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);  // exact fit: the whole window, both ways
    SDL_RenderPresent(sdlRenderer_);
    shown_ = true;
}

void SdlBackend::updateCursor() {
    // The frame found what the pointer is over; the cursor follows that rather than testing again.
    bool hand = false;
    auto target = runtime_.pointerTarget();
    for (const DisplayObject* o = target.get(); o && !hand; o = o->parent()) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(o))
            hand = sprite->buttonMode() && sprite->useHandCursor();
    }
    if (hand != handShown_ && arrow_ && hand_) {
        SDL_SetCursor(hand ? hand_ : arrow_);
        handShown_ = hand;
    }
}

int SdlBackend::run() {
    using Clock = std::chrono::steady_clock;
    auto msSince = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    const auto frameLength = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(Runtime::kFrameMs));
    auto lastFrame = Clock::now();
    auto nextDue = lastFrame + frameLength;
    // Shows the stage at once, as the first frame is not due until a full frame length has passed.
    present();
    while (open_ && !runtime_.exitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        // Leaves at once after a close event, so no further frame runs.
        if (!open_) break;
        auto now = Clock::now();
        if (now < nextDue) {
            // The cast drops fractions, so 0.4 ms left would become 0; waiting at least 1 ms
            // avoids spinning.
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextDue - now).count();
            // With a null event SDL leaves what arrived in the queue, where the poll at the top of
            // the loop picks it up. Input is thus handled as it comes, not once per frame.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<long long>(1, wait)));
            continue;
        }
        // Due times advance by whole frames so the rate does not drift; after a stall they start afresh.
        nextDue += frameLength;
        // Example with 33 ms frames and a frame due at 100: run at 200, the next due time is 133,
        // 67 ms late, so missed frames are caught up one by one. Run at 300 it would be 167 ms
        // late, over the limit of 132, so the next is due at 333.
        if (now - nextDue > 4 * frameLength) nextDue = now + frameLength;
        double elapsed = msSince(lastFrame);
        lastFrame = now;
        runtime_.frame(elapsed);
        present();
        updateCursor();
    }
    return runtime_.exitCode();
}

}  // namespace rt
