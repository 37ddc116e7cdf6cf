#pragma once

#include <functional>
#include <memory>

namespace rt {

class Event;

/// A listener handle: a shared callable compared by identity. Copies of one handle are the same
/// listener; two handles made from equal lambdas are different listeners. An owner keeps one handle
/// per method it registers, so that "the same method of the same object" is the same listener and a
/// weak registration ends when the owner (and with it the handle) goes away.
class Listener {
  public:
    using Function = std::function<void(Event&)>;

    Listener() = default;
    explicit Listener(Function fn) : fn_(std::make_shared<Function>(std::move(fn))) {}

    /// Calls the function; an empty handle does nothing.
    void operator()(Event& event) const {
        if (fn_ && *fn_) (*fn_)(event);
    }

    [[nodiscard]] explicit operator bool() const { return fn_ != nullptr; }
    [[nodiscard]] bool operator==(const Listener& other) const { return fn_ == other.fn_; }
    [[nodiscard]] const void* identity() const { return fn_.get(); }

    /// The shared state, for dispatchers that hold a registration weakly.
    [[nodiscard]] std::weak_ptr<Function> weak() const { return fn_; }
    [[nodiscard]] const std::shared_ptr<Function>& shared() const { return fn_; }

  private:
    std::shared_ptr<Function> fn_;  // identity and callable in one
};

/// Makes a handle that calls `method` on `self` while `self` is alive (the handle never keeps it alive).
template <typename T>
Listener bindListener(const std::shared_ptr<T>& self, void (T::*method)(Event&)) {
    std::weak_ptr<T> weakSelf = self;
    return Listener([weakSelf, method](Event& e) {
        if (auto s = weakSelf.lock()) ((*s).*method)(e);
    });
}

}  // namespace rt
