#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace rt {

/// Everything one run of the program keeps: its timers, its playing clips, the objects that hear
/// broadcast events, its tweens, and every shared service made during the run (the frame clock of the
/// framework, its timers and effects, the sound players...). Each Runtime owns one, so a new runtime
/// starts with nothing of an earlier one, and ending a runtime ends what it kept, the newest first.
///
/// Code that runs while no runtime exists uses a world of its own that lasts for the whole process
/// and that no frame ever reaches.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the current runtime, or the world outside any runtime.
    [[nodiscard]] static World& current();
    /// The world of code that runs while no runtime exists.
    [[nodiscard]] static World& outside();

    /// The world's one `T`, made with `T()` on first use.
    template <typename T>
    [[nodiscard]] T& service() {
        if (T* found = find<T>()) return *found;
        return put(std::make_unique<T>());
    }
    /// The world's `T`, or null when none was made.
    template <typename T>
    [[nodiscard]] T* find() const {
        return static_cast<T*>(lookUp(typeid(T)));
    }
    /// Makes `object` the world's `T` (for classes that build themselves); replaces any earlier one.
    template <typename T>
    T& put(std::unique_ptr<T> object) {
        T& ref = *object;
        add(typeid(T), Owned(object.release(), [](void* p) { delete static_cast<T*>(p); }));
        return ref;
    }
    /// Ends the world's `T` now, if there is one; the next `service<T>()` makes a new one.
    template <typename T>
    void end() {
        remove(typeid(T));
    }

    /// Ends every service, newest first (also those made while others end).
    void endAll();

  private:
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    struct Slot {
        std::type_index type;
        Owned object;
    };
    [[nodiscard]] void* lookUp(const std::type_info& type) const;
    void add(const std::type_info& type, Owned object);
    void remove(const std::type_info& type);

    std::vector<Slot> services_;  // in the order they were made
};

}  // namespace rt
