#include "runtime/backend/Headless.hpp"

namespace rt {

HeadlessBackend::HeadlessBackend(Runtime& runtime) : runtime_(runtime) {}

void HeadlessBackend::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime_.frame(Runtime::kFrameMs);
        if (renderEveryFrame_) render();
    }
}

void HeadlessBackend::key(unsigned keyCode, bool ctrl, bool shift) {
    runtime_.keyDown(keyCode, ctrl, shift);
    runtime_.keyUp(keyCode, ctrl, shift);
}

const Image& HeadlessBackend::render() {
    renderer_.renderStage(runtime_.stage(), picture_);
    return picture_;
}

std::uint32_t HeadlessBackend::pixel(int x, int y) {
    return render().pixel(x, y);
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
    return render().savePng(path);
}

}  // namespace rt
