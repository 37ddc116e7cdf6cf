#include "runtime/events/Broadcast.hpp"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/events/Event.hpp"

namespace rt {
namespace {

struct Entry {
    EventDispatcher* dispatcher;
    bool live = true;
};

struct Subscribers {
    std::vector<std::shared_ptr<Entry>> order;  // may hold dead entries until the next send
    std::unordered_map<const EventDispatcher*, std::shared_ptr<Entry>> index;
};

std::map<std::string, Subscribers, std::less<>>& lists() {
    // Never destroyed: objects held in static storage may unsubscribe during exit.
    static auto* all = new std::map<std::string, Subscribers, std::less<>>();
    return *all;
}

}  // namespace

bool Broadcast::isBroadcastType(const std::string& type) {
    return type == Event::ENTER_FRAME || type == Event::ACTIVATE || type == Event::DEACTIVATE;
}

void Broadcast::subscribe(const std::string& type, EventDispatcher* dispatcher) {
    auto& subs = lists()[type];
    if (subs.index.count(dispatcher)) return;
    auto entry = std::make_shared<Entry>(Entry{dispatcher});
    subs.index.emplace(dispatcher, entry);
    subs.order.push_back(std::move(entry));
    dispatcher->broadcastSubscriber_ = true;
}

void Broadcast::unsubscribe(const std::string& type, EventDispatcher* dispatcher) {
    auto it = lists().find(type);
    if (it == lists().end()) return;
    auto found = it->second.index.find(dispatcher);
    if (found == it->second.index.end()) return;
    found->second->live = false;
    it->second.index.erase(found);
}

void Broadcast::unsubscribeAll(EventDispatcher* dispatcher) {
    for (auto& [type, subs] : lists()) {
        auto found = subs.index.find(dispatcher);
        if (found == subs.index.end()) continue;
        found->second->live = false;
        subs.index.erase(found);
    }
}

void Broadcast::send(const std::string& type) {
    auto it = lists().find(type);
    if (it == lists().end()) return;
    auto& order = it->second.order;
    std::erase_if(order, [](const auto& e) { return !e->live; });
    const std::vector<std::shared_ptr<Entry>> snapshot = order;
    for (const auto& entry : snapshot) {
        if (!entry->live) continue;
        Event event(type);
        entry->dispatcher->dispatchEventAtTarget(event);
    }
}

std::size_t Broadcast::count(const std::string& type) {
    auto it = lists().find(type);
    return it == lists().end() ? 0 : it->second.index.size();
}

}  // namespace rt
