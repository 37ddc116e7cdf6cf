#include "runtime/events/Broadcast.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "runtime/events/Event.hpp"
#include "runtime/time/World.hpp"

namespace rt {

// One subscription of a dispatcher to a broadcast type in one world. The dispatcher and the world's list
// share it: whichever ends first marks it dead, so neither ever reaches the other once gone.
struct BroadcastEntry {
    EventDispatcher* dispatcher;
    std::string type;
    const void* world;
    bool live = true;
};

namespace {

// The subscribers of one world, by type, in the order they subscribed; dead entries leave at the next
// send.
struct Subscribers {
    Subscribers() = default;
    ~Subscribers() {
        for (auto& [type, order] : lists)
            for (auto& entry : order) entry->live = false;
    }
    Subscribers(const Subscribers&) = delete;
    Subscribers& operator=(const Subscribers&) = delete;
    std::map<std::string, std::vector<std::shared_ptr<BroadcastEntry>>, std::less<>> lists;
};

}  // namespace

bool Broadcast::isBroadcastType(const std::string& type) {
    return type == Event::ENTER_FRAME || type == Event::ACTIVATE || type == Event::DEACTIVATE;
}

void Broadcast::subscribe(const std::string& type, EventDispatcher* dispatcher) {
    World& world = World::current();
    auto& mine = dispatcher->broadcastEntries_;
    std::erase_if(mine, [](const auto& e) { return !e->live; });
    for (const auto& e : mine)
        if (e->type == type && e->world == &world) return;
    auto entry = std::make_shared<BroadcastEntry>(BroadcastEntry{dispatcher, type, &world});
    world.service<Subscribers>().lists[type].push_back(entry);
    mine.push_back(std::move(entry));
}

void Broadcast::unsubscribe(const std::string& type, EventDispatcher* dispatcher) {
    auto& mine = dispatcher->broadcastEntries_;
    std::erase_if(mine, [&](const auto& e) {
        if (e->type != type) return !e->live;
        e->live = false;
        return true;
    });
}

void Broadcast::unsubscribeAll(EventDispatcher* dispatcher) {
    for (const auto& e : dispatcher->broadcastEntries_) e->live = false;
    dispatcher->broadcastEntries_.clear();
}

void Broadcast::send(const std::string& type) {
    auto* subscribers = World::current().find<Subscribers>();
    if (!subscribers) return;
    auto it = subscribers->lists.find(type);
    if (it == subscribers->lists.end()) return;
    auto& order = it->second;
    std::erase_if(order, [](const auto& e) { return !e->live; });
    const std::vector<std::shared_ptr<BroadcastEntry>> snapshot = order;
    for (const auto& entry : snapshot) {
        if (!entry->live) continue;
        Event event(type);
        entry->dispatcher->dispatchEventAtTarget(event);
    }
}

std::size_t Broadcast::count(const std::string& type) {
    auto* subscribers = World::current().find<Subscribers>();
    if (!subscribers) return 0;
    auto it = subscribers->lists.find(type);
    if (it == subscribers->lists.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& e) { return e->live; }));
}

}  // namespace rt
