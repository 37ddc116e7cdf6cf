/*
 * Places nodes of the display tree in space by following parent links upwards for matrices and
 * child lists downwards for bounds and shape hits. Sizes, getBounds and the box hit tests all come
 * from boundsUnder, which maps a subtree into whatever space its matrix leads to, while the shape
 * test carries the point down into each child's space instead. A mask and the object it masks
 * point at each other, and setMask and the destructor keep the two links in step. Enter-frame
 * listeners are also reported to Broadcast, which is told when the object gains or loses them.
 */
#include "runtime/display/DisplayObject.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "runtime/base/Errors.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/Broadcast.hpp"
#include "runtime/time/Runtime.hpp"

namespace rt {
namespace {

// Grows `into` by the corners of `r` under `m`.
void addTransformed(Rectangle& into, bool& any, const Rectangle& r, const Matrix& m) {
    // All four corners are needed, since under rotation any of them can become an extreme of the
    // upright box.
    const Point corners[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.x, r.bottom()}),
                              m.apply({r.right(), r.bottom()})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Until something has been added, `into` is only a zero rectangle at the origin; merging it
    // would stretch a box from 100 to 110 into one from 0 to 110.
    if (any) {
        minX = std::min(minX, into.x);
        minY = std::min(minY, into.y);
        maxX = std::max(maxX, into.right());
        maxY = std::max(maxY, into.bottom());
    }
    into = {minX, minY, maxX - minX, maxY - minY};
    any = true;
}

Rectangle intersect(const Rectangle& a, const Rectangle& b) {
    double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    double x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    // Boxes that merely touch have nothing in common: one ending at x 10 and one starting there
    // give an empty result, so hitTestObject reports no hit.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

DisplayObject::DisplayObject() {
    static std::atomic<std::uint64_t> made{0};
    // Numbers start at 1, and the atomic counter keeps them distinct even when objects are made on
    // several threads.
    serial_ = ++made;
}

DisplayObject::~DisplayObject() {
    // The mask may live on through other holders, so its back link must not point at this dead
    // object. The opposite case needs no care, because mask_ keeps the mask alive.
    if (mask_) mask_->maskOf_ = nullptr;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    // The top of a detached tree is not a Stage, so the cast gives null there; a Stage asked for
    // its own stage gives itself.
    return const_cast<Stage*>(dynamic_cast<const Stage*>(top));
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_ && !dynamic_cast<const Stage*>(o->parent_)) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

void DisplayObject::setRotation(double degrees) {
    if (!std::isfinite(degrees)) return;
    // fmod keeps the sign and leaves a value between -360 and 360, so one turn either way is
    // enough: 270 becomes -90, and -180 becomes 180. NaN and infinities have already left the old
    // rotation in place.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    rotation_ = r;
}

double DisplayObject::width() const {
    return boundsUnder(localMatrix()).width;
}
double DisplayObject::height() const {
    return boundsUnder(localMatrix()).height;
}

void DisplayObject::setWidth(double v) {
    // Without rotation the scale is computed afresh from the unscaled width, so it works even from
    // scale 0, and a negative scale is replaced: own width 50 set to 100 gives 2. With rotation
    // the current scale is multiplied by the ratio of wanted to present width. An object with
    // empty bounds keeps its scale.
    if (rotation_ == 0) {
        const double own = boundsUnder({}).width;
        if (own > 0) scaleX_ = v / own;
        return;
    }
    const double now = width();
    if (now > 0) scaleX_ *= v / now;
}

void DisplayObject::setHeight(double v) {
    if (rotation_ == 0) {
        const double own = boundsUnder({}).height;
        if (own > 0) scaleY_ = v / own;
        return;
    }
    const double now = height();
    if (now > 0) scaleY_ *= v / now;
}

Matrix DisplayObject::localMatrix() const {
    return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // The nearest parent applies first: a child at x 10 in a parent at x 5 with scale 2 ends at 10
    // * 2 + 5 = 25.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->localMatrix());
    return m;
}

Rectangle DisplayObject::boundsUnder(const Matrix& toTarget, bool clipped) const {
    // The inner call passes false for `clipped`, or it would enter this branch again without end.
    // Children are still cut by their own scroll rectangles, as their calls use the default.
    if (scrollRect_ && clipped) {
        // The clip rectangle cuts the subtree; bound what is left in own space, then map it.
        Rectangle own = intersect(boundsUnder({}, false), *scrollRect_);
        if (own.isEmpty()) return {};
        Rectangle out;
        bool any = false;
        addTransformed(out, any, own, toTarget);
        return out;
    }
    Rectangle out;
    bool any = false;
    Rectangle content = contentBounds();
    if (!content.isEmpty()) addTransformed(out, any, content, toTarget);
    if (isContainer()) {
        for (const auto& child : static_cast<const DisplayObjectContainer*>(this)->children()) {
            // The child is mapped straight into the target space; boxing it in this object's space
            // first would give too large a box under rotation. Hidden children and masks count
            // here as well.
            Rectangle b = child->boundsUnder(child->localMatrix().then(toTarget));
            // An empty child must be skipped, or its zero rectangle would pull the union to the
            // origin.
            if (b.isEmpty()) continue;
            Matrix identity;
            addTransformed(out, any, b, identity);
        }
    }
    return any ? out : Rectangle{};
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    if (!targetSpace || targetSpace == this) return boundsUnder({});
    // Goes up to the top of this tree and back down into the target, so the result has meaning
    // only when both objects share a top.
    return boundsUnder(concatenatedMatrix().then(targetSpace->concatenatedMatrix().inverted()));
}

bool DisplayObject::hitTestContent(double localX, double localY) const {
    Rectangle b = contentBounds();
    return !b.isEmpty() && b.contains(localX, localY);
}

bool DisplayObject::hitsShape(Point local) const {
    // Checked before content and children because it cuts both.
    if (scrollRect_ && !scrollRect_->contains(local.x, local.y)) return false;
    if (hitTestContent(local.x, local.y)) return true;
    if (!isContainer()) return false;
    for (const auto& child : static_cast<const DisplayObjectContainer*>(this)->children()) {
        if (child->maskOf_) continue;  // a mask is not drawn, so it is not part of the shape
        // The point moves into the child's space by the inverse matrix: x 30 here is x 10 in a
        // child at x 10 with scaleX 2. The child's visibility plays no part.
        if (child->hitsShape(child->localMatrix().inverted().apply(local))) return true;
    }
    return false;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) {
        // The upright box in stage space can hold points that a rotated object does not cover; the
        // shape test below avoids this by working in local space.
        Rectangle b = boundsUnder(concatenatedMatrix());
        return !b.isEmpty() && b.contains(stageX, stageY);
    }
    return hitsShape(globalToLocal({stageX, stageY}));
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    Rectangle a = boundsUnder(concatenatedMatrix());
    Rectangle b = other.boundsUnder(other.concatenatedMatrix());
    return !intersect(a, b).isEmpty();
}

Point DisplayObject::localToGlobal(Point p) const {
    return concatenatedMatrix().apply(p);
}
Point DisplayObject::globalToLocal(Point p) const {
    return concatenatedMatrix().inverted().apply(p);
}

double DisplayObject::mouseX() const {
    // Without a Runtime there is no pointer to ask, so the answer is 0.
    return Runtime::exists() ? globalToLocal(Runtime::current().stage().pointer()).x : 0;
}
double DisplayObject::mouseY() const {
    return Runtime::exists() ? globalToLocal(Runtime::current().stage().pointer()).y : 0;
}

void DisplayObject::setMask(const std::shared_ptr<DisplayObject>& mask) {
    if (mask.get() == this) throw ArgumentError("An object cannot be its own mask.");
    if (mask == mask_) return;
    std::shared_ptr<DisplayObject> old = std::move(mask_);  // released only after the links are set
    mask_.reset();
    // The old mask may still be in the tree, and hitsShape would go on skipping it if this link
    // stayed set.
    if (old) old->maskOf_ = nullptr;
    if (mask) {
        // Taking a mask from another object must empty that object's side too: if A is masked by M
        // and B takes M, A ends without a mask and M points at B alone.
        if (mask->maskOf_) mask->maskOf_->mask_.reset();
        mask->maskOf_ = this;
        mask_ = mask;
    }
}

EventDispatcher* DisplayObject::propagationParent() const {
    return parent_;
}

void DisplayObject::listenersChanged(const std::string& type) {
    if (type != Event::ENTER_FRAME) return;
    // Asks for the state after the change, so removing one of two listeners keeps the subscription
    // and removing the last one ends it.
    if (hasEventListener(type))
        Broadcast::subscribe(type, this);
    else
        Broadcast::unsubscribe(type, this);
}

}  // namespace rt
