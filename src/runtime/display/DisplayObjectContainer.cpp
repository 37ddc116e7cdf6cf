#include "runtime/display/DisplayObjectContainer.hpp"

#include <algorithm>

#include "runtime/base/Errors.hpp"
#include "runtime/display/Stage.hpp"

namespace rt {
namespace {

const char* const kNotAChild = "The supplied DisplayObject must be a child of the caller.";
const char* const kOutOfBounds = "The supplied index is out of bounds.";

// The object and everything under it, parents before children.
void collectSubtree(const std::shared_ptr<DisplayObject>& object,
                    std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(object);
    if (!object->isContainer()) return;
    for (const auto& child : static_cast<const DisplayObjectContainer&>(*object).children())
        collectSubtree(child, out);
}

}  // namespace

// Sends `type` to every object of `child`'s subtree that is on the stage, parents first, while the child
// stays where it was put (`placement`): a listener that moves the subtree elsewhere, or takes it out and
// puts it back, has sent the notices of that move.
void DisplayObjectContainer::noticeSubtree(const std::shared_ptr<DisplayObject>& child,
                                           std::uint64_t placement, const char* type) const {
    auto stays = [&] { return child->parent() == this && child->placements_ == placement; };
    if (!stays() || !stage()) return;
    std::vector<std::shared_ptr<DisplayObject>> subtree;
    collectSubtree(child, subtree);
    for (const auto& object : subtree) {
        if (!stays()) break;
        if (!object->stage()) continue;  // taken off by an earlier listener
        Event notice(type);
        object->dispatchEvent(notice);
    }
}

DisplayObjectContainer::DisplayObjectContainer() {
    setClassName("DisplayObjectContainer");
}

DisplayObjectContainer::~DisplayObjectContainer() {
    for (const auto& child : children_) child->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
    if (child && child->parent_ == this) return addChildAt(child, numChildren() - 1);
    return addChildAt(child, numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child,
                                                                  int index) {
    if (!child) throw ArgumentError("Parameter child must be non-null.");
    for (const DisplayObject* p = this; p; p = p->parent_)
        if (p == child.get())
            throw ArgumentError(
                "An object cannot be added as a child of itself or of one of its descendants.");

    if (child->parent_ == this && !child->detaching_) {
        if (index < 0 || index >= numChildren()) throw Error(kOutOfBounds);
        setChildIndex(child.get(), index);
        return child;
    }
    if (index < 0 || index > numChildren()) throw Error(kOutOfBounds);

    if (DisplayObjectContainer* old = child->parent_) {
        if (child->detaching_) {
            // Moved (or put back) by a listener of its own removal notices: the notices are under way, so
            // take it out quietly; the outer removal sees by the placement count that it was placed again.
            std::erase(old->children_, child);
            child->parent_ = nullptr;
            child->detaching_ = false;
        } else {
            old->removeChild(child.get());
            if (child->parent_) return child;  // a removal listener placed it elsewhere
        }
    }

    index = std::min(index, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    const std::uint64_t placement = ++child->placements_;

    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    noticeSubtree(child, placement, Event::ADDED_TO_STAGE);
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    if (!child || child->parent_ != this) throw ArgumentError(kNotAChild);
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    return detach(*it);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) throw Error(kOutOfBounds);
    return detach(children_[static_cast<std::size_t>(index)]);
}

void DisplayObjectContainer::removeChildren() {
    const auto snapshot = children_;
    for (const auto& child : snapshot)
        if (child->parent_ == this) detach(child);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::detach(
    const std::shared_ptr<DisplayObject>& childRef) {
    std::shared_ptr<DisplayObject> child = childRef;  // the reference may point into children_
    if (child->detaching_) return child;  // removed again by a listener of its notices: we finish it below
    child->detaching_ = true;
    const std::uint64_t placement = child->placements_;
    {
        // The child leaves even when a listener throws, unless a listener placed it again (here or
        // elsewhere). It is found again by value: listeners may have added or removed other children.
        struct Finish {
            DisplayObjectContainer* self;
            const std::shared_ptr<DisplayObject>& child;
            std::uint64_t placement;
            ~Finish() {
                if (child->placements_ != placement) return;
                child->detaching_ = false;
                if (child->parent_ == self) {
                    std::erase(self->children_, child);
                    child->parent_ = nullptr;
                }
            }
        } finish{this, child, placement};

        Event removed(Event::REMOVED, true);
        child->dispatchEvent(removed);
        noticeSubtree(child, placement, Event::REMOVED_FROM_STAGE);
    }
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw Error(kOutOfBounds);
    return children_[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name() == name) return child;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    throw ArgumentError(kNotAChild);
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (index < 0 || index >= numChildren()) throw Error(kOutOfBounds);
    if (from == index) return;
    auto moving = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(moving));
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* p = object; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

}  // namespace rt
