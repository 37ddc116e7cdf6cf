#include "runtime/display/Sprite.hpp"

#include <algorithm>

#include "runtime/time/Runtime.hpp"

namespace rt {

Sprite::Sprite() {
    setClassName("Sprite");
}

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    if (Runtime::exists()) Runtime::current().startDrag(*this, lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (Runtime::exists()) Runtime::current().stopDrag(*this);
}

std::uint64_t Sprite::contentVersion() const {
    // Both counts only grow, so their sum changes whenever either does.
    return graphics_.version() + artSwaps_;
}

Rectangle Sprite::contentBounds() const {
    Rectangle g = graphics_.bounds();
    Rectangle a = art_ ? art_->bounds() : Rectangle{};
    if (a.isEmpty()) return g;
    if (g.isEmpty()) return a;
    double x0 = std::min(a.x, g.x), y0 = std::min(a.y, g.y);
    double x1 = std::max(a.right(), g.right()), y1 = std::max(a.bottom(), g.bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Sprite::hitTestContent(double x, double y) const {
    return (art_ && art_->hitTest(x, y)) || graphics_.hitTest(x, y);
}

void Sprite::setArt(const Graphics* art) {
    setArt(art, nullptr);
}

void Sprite::setArt(const Graphics* art, std::shared_ptr<const void> owner) {
    if (art == art_ && owner == artOwner_) return;
    art_ = art;
    artOwner_ = std::move(owner);
    ++artSwaps_;
}

}  // namespace rt
