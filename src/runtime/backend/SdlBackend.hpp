#pragma once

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

/// Plays a program in a resizable window: the 700 by 510 picture stretched to fill the window exactly,
/// pointer and touch mapped back to stage coordinates, keys as platform key codes, focus loss as
/// deactivation, frames paced to 30 a second on the real clock, the mixer on the audio device while the
/// window is open (silent when there is none). Closing the window ends `run`.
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
    void updateCursor();
    [[nodiscard]] Point toStage(double x, double y) const;

    Runtime& runtime_;
    Renderer renderer_;
    Image picture_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool open_ = true;
    long long finger_ = -1;  // the touch that acts as the pointer, -1 for none
};

}  // namespace rt
