#pragma once

#include <memory>

namespace portal {

/// Where a singleton of `T` lives: made on first use, and dropped by tests so that the next use starts
/// afresh.
template <typename T>
class SingletonSlot {
  public:
    SingletonSlot() = delete;

    /// The held `T`, made by `make` (which answers a std::unique_ptr<T>) when there is none.
    template <typename Make>
    [[nodiscard]] static T& get(Make&& make) {
        auto& held = slot();
        if (!held) held = make();
        return *held;
    }
    [[nodiscard]] static bool exists() { return slot() != nullptr; }
    static void reset() { slot().reset(); }

  private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> held;
        return held;
    }
};

}  // namespace portal
