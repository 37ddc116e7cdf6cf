#pragma once

#include <memory>
#include <string>

#include "runtime/render/Image.hpp"
#include "runtime/render/Renderer.hpp"
#include "runtime/time/Runtime.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace rt {

/// Plays a program in a resizable window: the 700 by 510 stage filling the window exactly (each axis on
/// its own), drawn at the window's size up to twice the stage's and stretched beyond; pointer and touch
/// mapped back to stage coordinates, keys as platform key codes, focus loss as deactivation, frames paced
/// to 30 a second on the real clock, the mixer on the audio device while the window is open (silent when
/// there is none). Only what changed on the stage is drawn again, and a frame in which nothing changed
/// shows nothing new. Closing the window ends `run`.
///
/// It draws with SDL's accelerated renderer unless OpenGL runs on the processor (no graphics device, or
/// llvmpipe, softpipe, swrast), where SDL's software renderer costs less; VF_RENDERER=software or
/// =accelerated decides instead, and SDL_RENDER_DRIVER, when set, leaves the choice to SDL.
class SdlBackend {
  public:
    struct Options {
        std::string title = "vellumbra fizz";
        int width = Stage::kWidth;  ///< initial window size
        int height = Stage::kHeight;
    };

    /// Opens the window; raises rt::Error when SDL cannot. `runtime` must outlive the backend.
    explicit SdlBackend(Runtime& runtime, Options options);
    explicit SdlBackend(Runtime& runtime) : SdlBackend(runtime, Options{}) {}
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Runs frames until the window is closed or the program asks to exit; returns the exit code.
    int run();

  private:
    void handle(const SDL_Event& e);
    void present();
    // The picture and its texture at the size the renderer's output calls for; false when SDL failed.
    bool fitPicture();
    void updateCursor();
    [[nodiscard]] Point toStage(double x, double y) const;

    Runtime& runtime_;
    Renderer renderer_;
    std::unique_ptr<Image> picture_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool open_ = true;
    bool shown_ = false;     // the window shows the picture as it is (false: present it again)
    long long finger_ = -1;  // the touch that acts as the pointer, -1 for none
};

}  // namespace rt
