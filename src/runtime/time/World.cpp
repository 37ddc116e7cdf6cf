#include "runtime/time/World.hpp"

#include <algorithm>

#include "runtime/time/Runtime.hpp"

namespace rt {

World::World() = default;

World::~World() {
    endAll();
}

World& World::current() {
    return Runtime::exists() ? Runtime::current().world() : outside();
}

World& World::outside() {
    // Never destroyed: objects in static storage may still reach it while the process exits.
    static auto* world = new World();
    return *world;
}

void* World::lookUp(const std::type_info& type) const {
    const std::type_index key(type);
    for (const Slot& slot : services_)
        if (slot.type == key) return slot.object.get();
    return nullptr;
}

void World::add(const std::type_info& type, Owned object) {
    remove(type);
    services_.push_back(Slot{std::type_index(type), std::move(object)});
}

void World::remove(const std::type_info& type) {
    const std::type_index key(type);
    auto it = std::find_if(services_.begin(), services_.end(), [&](const Slot& s) { return s.type == key; });
    if (it == services_.end()) return;
    // Taken out before it ends, so that its destructor finds the world consistent.
    Owned gone = std::move(it->object);
    services_.erase(it);
}

void World::endAll() {
    // A service's end may make another one (asking for a service it used); those end too.
    while (!services_.empty()) {
        Owned gone = std::move(services_.back().object);
        services_.pop_back();
    }
}

}  // namespace rt
