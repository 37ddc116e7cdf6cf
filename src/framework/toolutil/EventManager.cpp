#include "framework/toolutil/EventManager.hpp"

#include <map>

#include "runtime/display/Bitmap.hpp"
#include "runtime/display/DisplayObject.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/events/Event.hpp"

namespace framework {

namespace {

struct Record {
    std::weak_ptr<const void> alive;  // the target's own token: expires when the target is destroyed
    std::vector<EventItem> items;
    rt::Listener hook;  // the removed-from-stage hook; empty for targets that are not display objects
};

// Keyed by address, but a record only counts while its weak reference is alive, so an object born at a
// dead target's address never inherits that target's entries.
using Registry = std::map<const rt::EventDispatcher*, Record>;

Registry& events() {
    static Registry registry;
    return registry;
}

// Takes out the lists of targets that ceased to exist. The caller lets them go after its own work, so
// that listeners released here cannot reach a registry that is half updated.
std::vector<Record> sweep() {
    std::vector<Record> dead;
    auto& registry = events();
    for (auto it = registry.begin(); it != registry.end();) {
        if (it->second.alive.expired()) {
            dead.push_back(std::move(it->second));
            it = registry.erase(it);
        } else {
            ++it;
        }
    }
    return dead;
}

}  // namespace

void EventManager::addEventListener(const Target& target, const std::string& type,
                                    const rt::Listener& listener, bool autoRemove, int priority) {
    addEventListener(target.get(), type, listener, autoRemove, priority);
}

void EventManager::addEventListener(rt::EventDispatcher* target, const std::string& type,
                                    const rt::Listener& listener, bool autoRemove, int priority) {
    if (!target) return;
    auto dead = sweep();
    auto& registry = events();
    auto it = registry.find(target);
    if (it == registry.end()) {
        Record record;
        record.alive = target->aliveToken();
        if (dynamic_cast<rt::DisplayObject*>(target)) {
            const rt::EventDispatcher* identity = target;
            // Runs only inside the target's own dispatch, so the target is alive whenever it runs.
            record.hook = rt::Listener([target, identity](rt::Event& event) {
                if (event.target() != identity) return;
                autoRemoveHandler(target);
            });
        }
        it = registry.emplace(target, std::move(record)).first;
        if (it->second.hook) target->addEventListener(rt::Event::REMOVED_FROM_STAGE, it->second.hook);
    }

    EventItem item(type, listener, autoRemove, priority);
    const auto& items = it->second.items;
    for (auto r = items.rbegin(); r != items.rend(); ++r) {
        if (r->equals(item)) return;
    }
    target->addEventListener(type, listener, false, priority);
    events()[target].items.push_back(std::move(item));
}

void EventManager::removeEventListener(const Target& target, const std::optional<std::string>& type,
                                       const rt::Listener& listener, bool onlyAutoRemove) {
    removeEventListener(target.get(), type, listener, onlyAutoRemove);
}

void EventManager::removeEventListener(rt::EventDispatcher* target, const std::optional<std::string>& type,
                                       const rt::Listener& listener, bool onlyAutoRemove) {
    if (!target) return;
    auto dead = sweep();
    auto& registry = events();
    auto it = registry.find(target);
    if (it == registry.end()) return;

    std::vector<EventItem> dropped;  // released last, after the registry is consistent again
    auto& items = it->second.items;
    for (std::size_t i = items.size(); i-- > 0;) {
        const EventItem& entry = items[i];
        bool matches = (!type || *type == entry.type()) && (!listener || listener == entry.listener()) &&
                       (!onlyAutoRemove || entry.autoRemove());
        if (!matches) continue;
        target->removeEventListener(entry.type(), entry.listener(), false);
        dropped.push_back(std::move(items[i]));
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!items.empty()) return;

    rt::Listener hook = std::move(it->second.hook);
    registry.erase(it);
    if (hook) target->removeEventListener(rt::Event::REMOVED_FROM_STAGE, hook);
}

void EventManager::autoRemoveHandler(rt::EventDispatcher* target) {
    removeEventListener(target, std::nullopt, {}, true);
}

void EventManager::destory(const Target& target, bool deep) {
    destory(target.get(), deep);
}

void EventManager::destory(rt::EventDispatcher* target, bool deep) {
    if (!target) return;
    // The tear-down may drop the last other reference to the target (its parent's).
    auto* display = dynamic_cast<rt::DisplayObject*>(target);
    std::shared_ptr<rt::DisplayObject> keep = display ? display->weak_from_this().lock() : nullptr;
    removeEventListener(target);
    if (!display) return;

    // Letting go of the pixels frees them unless another bitmap still shows the same data, which a
    // dispose would blank as well.
    if (auto* bitmap = dynamic_cast<rt::Bitmap*>(display); bitmap && bitmap->bitmapData()) {
        bitmap->setBitmapData(nullptr);
    }
    if (auto* drawable = dynamic_cast<rt::Sprite*>(display)) drawable->graphics().clear();

    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(display);
    if (container && deep) {
        // A child's tear-down may run listeners that rearrange the tree, so walk a snapshot and skip
        // children that have already left.
        const auto children = container->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if ((*child)->parent() == container) destory(child->get(), true);
        }
    }
    if (auto* parent = display->parent()) parent->removeChild(display);
}

const std::vector<EventItem>* EventManager::getEvents(const Target& target) {
    return getEvents(target.get());
}

const std::vector<EventItem>* EventManager::getEvents(const rt::EventDispatcher* target) {
    if (!target) return nullptr;
    auto dead = sweep();
    auto& registry = events();
    auto it = registry.find(target);
    return it == registry.end() ? nullptr : &it->second.items;
}

std::size_t EventManager::targetCount() {
    auto dead = sweep();
    return events().size();
}

}  // namespace framework
