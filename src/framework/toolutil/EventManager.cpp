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
    std::weak_ptr<rt::EventDispatcher> target;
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
        if (it->second.target.expired()) {
            dead.push_back(std::move(it->second));
            it = registry.erase(it);
        } else {
            ++it;
        }
    }
    return dead;
}

EventManager::Target targetOf(rt::DisplayObject* object) {
    if (!object) return nullptr;
    return object->weak_from_this().lock();
}

}  // namespace

void EventManager::addEventListener(const Target& target, const std::string& type,
                                    const rt::Listener& listener, bool autoRemove, int priority) {
    if (!target) return;
    auto dead = sweep();
    auto& registry = events();
    auto it = registry.find(target.get());
    if (it == registry.end()) {
        Record record;
        record.target = target;
        if (dynamic_cast<rt::DisplayObject*>(target.get())) {
            std::weak_ptr<rt::EventDispatcher> weak = target;
            const rt::EventDispatcher* identity = target.get();
            record.hook = rt::Listener([weak, identity](rt::Event& event) {
                if (event.target() != identity) return;
                auto self = weak;  // the hook may be released while it runs
                autoRemoveHandler(self);
            });
        }
        it = registry.emplace(target.get(), std::move(record)).first;
        if (it->second.hook) target->addEventListener(rt::Event::REMOVED_FROM_STAGE, it->second.hook);
    }

    EventItem item(type, listener, autoRemove, priority);
    const auto& items = it->second.items;
    for (auto r = items.rbegin(); r != items.rend(); ++r) {
        if (r->equals(item)) return;
    }
    target->addEventListener(type, listener, false, priority);
    events()[target.get()].items.push_back(std::move(item));
}

void EventManager::addEventListener(rt::DisplayObject* target, const std::string& type,
                                    const rt::Listener& listener, bool autoRemove, int priority) {
    addEventListener(targetOf(target), type, listener, autoRemove, priority);
}

void EventManager::removeEventListener(const Target& target, const std::optional<std::string>& type,
                                       const rt::Listener& listener, bool onlyAutoRemove) {
    if (!target) return;
    auto dead = sweep();
    auto& registry = events();
    auto it = registry.find(target.get());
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

void EventManager::removeEventListener(rt::DisplayObject* target, const std::optional<std::string>& type,
                                       const rt::Listener& listener, bool onlyAutoRemove) {
    removeEventListener(targetOf(target), type, listener, onlyAutoRemove);
}

void EventManager::autoRemoveHandler(const std::weak_ptr<rt::EventDispatcher>& target) {
    if (auto live = target.lock()) removeEventListener(live, std::nullopt, {}, true);
}

void EventManager::destory(const Target& target, bool deep) {
    if (!target) return;
    removeEventListener(target);
    auto* display = dynamic_cast<rt::DisplayObject*>(target.get());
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
            if ((*child)->parent() == container) destory(*child, true);
        }
    }
    if (auto* parent = display->parent()) parent->removeChild(display);
}

const std::vector<EventItem>* EventManager::getEvents(const Target& target) {
    if (!target) return nullptr;
    auto dead = sweep();
    auto& registry = events();
    auto it = registry.find(target.get());
    return it == registry.end() ? nullptr : &it->second.items;
}

std::size_t EventManager::targetCount() {
    auto dead = sweep();
    return events().size();
}

}  // namespace framework
