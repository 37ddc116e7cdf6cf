/*
 * Builds a sprite's own content from two layers, library art and the `graphics` drawing, and
 * merges them for bounds, hit tests and versioning. Library art reaches a constructor through one
 * shared pending slot: it is filled before construction, and the matching constructor empties it.
 */
#include "runtime/display/Sprite.hpp"

#include <algorithm>

#include "runtime/time/Runtime.hpp"

namespace rt {

namespace detail {
namespace {
std::optional<PendingArt>& pending() {
    static std::optional<PendingArt> art;
    return art;
}
}  // namespace

void setPendingArt(PendingArt art) {
    pending() = std::move(art);
}

ClipDefinitionPtr takePendingArt(bool forClip) {
    auto& p = pending();
    // MovieClip derives from Sprite, so this constructor runs first for a clip too; on a mismatch
    // the slot stays filled for the clip's constructor, which asks with true.
    if (!p || p->asClip != forClip) return nullptr;
    ClipDefinitionPtr definition = std::move(p->definition);
    p.reset();
    return definition;
}

bool hasPendingArt() {
    return pending().has_value();
}

void clearPendingArt() {
    pending().reset();
}
}  // namespace detail

Sprite::Sprite() {
    setClassName("Sprite");
    // The slot is already empty when adoption builds the children, so they cannot take this
    // sprite's definition.
    if (ClipDefinitionPtr definition = detail::takePendingArt(false)) adoptLibraryArt(definition);
}

void Sprite::adoptLibraryArt(const ClipDefinitionPtr& definition) {
    setClassName(definition->className);
    // A definition without frames still gives its class name.
    if (definition->frames.empty()) return;
    const FrameDefinition& frame = definition->frames.front();
    setArt(&frame.art, definition);
    for (const TimelineChild& placed : frame.children) {
        if (!placed.make) continue;
        auto child = placed.make();
        if (!child) continue;
        child->setName(placed.name);
        child->setX(placed.x);
        child->setY(placed.y);
        child->setScaleX(placed.scaleX);
        child->setScaleY(placed.scaleY);
        child->setRotation(placed.rotation);
        child->setAlpha(placed.alpha);
        addChild(child);
    }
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
    // An empty side is left out, or its zero origin would stretch the union. Art spanning x 10..30
    // and a drawing spanning 20..50 give x 10, width 40.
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
    // Setting the same art and owner again keeps the content version unchanged.
    if (art == art_ && owner == artOwner_) return;
    art_ = art;
    artOwner_ = std::move(owner);
    ++artSwaps_;
}

}  // namespace rt
