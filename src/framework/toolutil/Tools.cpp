/*
 * Searches the display tree downwards and upwards and empties subtrees. Both directions take a
 * predicate, so the type and name variants share one walk each and differ in their test and in how
 * they report a miss. Downward hits go into a result table of weak references, while upward hits
 * are returned directly.
 */
#include "framework/toolutil/Tools.hpp"

#include <functional>

#include "runtime/base/Errors.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/Sprite.hpp"

namespace framework::toolutil {

namespace {

using Test = std::function<bool(const rt::DisplayObject&)>;

std::shared_ptr<rt::DisplayObject> findFirst(const rt::DisplayObjectContainer& container, const Test& test) {
    for (const auto& child : container.children()) {
        // The container the search starts from is not tested itself, and a matching child wins
        // over anything deeper inside it.
        if (test(*child)) return child;
        if (auto* sub = dynamic_cast<const rt::DisplayObjectContainer*>(child.get())) {
            if (auto hit = findFirst(*sub, test)) return hit;
        }
    }
    return nullptr;
}

std::shared_ptr<rt::DisplayObjectContainer> findParent(const rt::DisplayObject* object, const Test& test) {
    if (!object) return nullptr;
    const rt::DisplayObject* root = object->root();
    // The walk ends before the root and before a container without a parent, so a detached tree's
    // top is skipped too. For stage > root > panel > button, starting at button tests panel alone.
    for (rt::DisplayObjectContainer* current = object->parent();
         current && current != root && current->parent(); current = current->parent()) {
        if (test(*current))
            return std::static_pointer_cast<rt::DisplayObjectContainer>(current->shared_from_this());
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<rt::DisplayObject> SearchResults::get(const std::string& key) const {
    auto it = results_.find(key);
    // The weak reference is locked here, so the caller's pointer keeps the object alive while in
    // use.
    return it == results_.end() ? nullptr : it->second.lock();
}

void FindObjectByType::operator()(const rt::DisplayObjectContainer& container, const DisplayType& type) {
    // A miss writes nothing, so an earlier hit under the same key can still be read; erase the key
    // first to tell the two apart.
    if (auto hit = findFirst(container, [&](const rt::DisplayObject& o) { return type.matches(o); })) {
        results.put(type.toString(), hit);
    }
}

void FindObjectByName::operator()(const rt::DisplayObjectContainer& container, const std::string& name) {
    if (auto hit = findFirst(container, [&](const rt::DisplayObject& o) { return o.name() == name; })) {
        results.put(name, hit);
    }
}

std::shared_ptr<rt::DisplayObjectContainer> Tools::getParentObjectByType(const DisplayType& type,
                                                                         const rt::DisplayObject* object) {
    return findParent(object, [&](const rt::DisplayObject& o) { return type.matches(o); });
}

std::shared_ptr<rt::DisplayObjectContainer> Tools::getParentObjectByName(const std::string& name,
                                                                         const rt::DisplayObject* object) {
    auto found = findParent(object, [&](const rt::DisplayObject& o) { return o.name() == name; });
    // A null object ends here as well, because findParent returns null for it.
    if (!found) throw rt::Error("No such parent type found");
    return found;
}

void Tools::removeDisplayList(rt::DisplayObjectContainer& container) {
    while (container.numChildren() > 0) {
        // Index 0 is taken again and again as the list shrinks, and the local pointer holds the
        // child while its own subtree is emptied.
        auto child = container.removeChildAt(0);
        // Without this exit, a removal that yields no child could keep the loop running.
        if (!child) break;
        if (auto* bitmap = dynamic_cast<rt::Bitmap*>(child.get()); bitmap && bitmap->bitmapData()) {
            bitmap->setBitmapData(nullptr);
        }
        if (auto* sub = dynamic_cast<rt::DisplayObjectContainer*>(child.get())) {
            // This reaches descendants only; the drawing of the container first passed in stays.
            if (auto* drawable = dynamic_cast<rt::Sprite*>(sub)) drawable->graphics().clear();
            removeDisplayList(*sub);
        }
    }
}

}  // namespace framework::toolutil
