#pragma once

#include <memory>

#include "runtime/time/World.hpp"

namespace framework {

/// The one shared object of a class in the current run, made on first use and ended with the run's
/// runtime (see rt::World), so that a new runtime starts with a fresh object. An object made while no
/// runtime runs (set up before the runtime exists) is the one every run uses until it is destroyed.
/// `destroyInstance` ends it sooner. The class befriends this template to keep its constructor private.
template <typename T>
class SharedInstance {
  public:
    [[nodiscard]] static T& instance() {
        rt::World& world = rt::World::current();
        if (T* found = world.find<T>()) return *found;
        if (T* outside = rt::World::outside().find<T>()) return *outside;
        return world.put(std::unique_ptr<T>(new T()));
    }
    static void destroyInstance() {
        rt::World& world = rt::World::current();
        if (world.find<T>())
            world.end<T>();
        else
            rt::World::outside().end<T>();
    }
};

}  // namespace framework
