#pragma once

#include <memory>

namespace framework {

/// The one shared object of a class, made on first use. `destroyInstance` ends it, so that a new runtime
/// (each test makes one) starts with a fresh object. The class befriends this template to keep its
/// constructor private.
template <typename T>
class SharedInstance {
  public:
    [[nodiscard]] static T& instance() {
        auto& object = slot();
        if (!object) object.reset(new T());
        return *object;
    }
    static void destroyInstance() { slot().reset(); }

  private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> object;
        return object;
    }
};

}  // namespace framework
