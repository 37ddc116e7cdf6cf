#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "runtime/base/Errors.hpp"
#include "runtime/events/Event.hpp"

namespace rt {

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

namespace detail {
[[noreturn]] void eventKindMismatch(const Event& event, const std::type_info& wanted);
}

/// The event as the kind `E` it must be; raises TypeError naming both when it is another kind (a plain
/// event sent with a mouse event's type, say), where an unchecked cast would read a payload it lacks.
template <typename E>
[[nodiscard]] E& eventAs(Event& event) {
    static_assert(std::is_base_of_v<Event, E>);
    if (auto* typed = dynamic_cast<E*>(&event)) return *typed;
    detail::eventKindMismatch(event, typeid(E));
}

/// A handle whose function takes the event as the kind `E` (MouseEvent, KeyboardEvent...), checked as
/// `eventAs` does: an event of another kind raises TypeError instead of reaching the function.
template <typename E, typename F>
[[nodiscard]] Listener listen(F fn) {
    static_assert(std::is_invocable_v<F&, E&>, "the function must take the event kind it names");
    return Listener([fn = std::move(fn)](Event& event) mutable { fn(eventAs<E>(event)); });
}

/// Makes a handle that calls `method` on `self` while `self` is alive (the handle never keeps it alive).
/// The method may take any kind of event; the event is checked as `eventAs` does.
template <typename T, typename E>
[[nodiscard]] Listener bindListener(const std::shared_ptr<T>& self, void (T::*method)(E&)) {
    std::weak_ptr<T> weakSelf = self;
    return Listener([weakSelf, method](Event& e) {
        if (auto s = weakSelf.lock()) ((*s).*method)(eventAs<E>(e));
    });
}

/// The same for an object that is not yet held by a shared pointer (a class registering listeners in
/// its own constructor): the handle calls `method` while `self` lives and does nothing once it is gone.
/// `T` is an event dispatcher (every display object is one).
template <typename T, typename E>
[[nodiscard]] Listener bindListener(T* self, void (T::*method)(E&)) {
    std::weak_ptr<const void> alive = self->aliveToken();
    return Listener([self, alive, method](Event& e) {
        if (!alive.expired()) (self->*method)(eventAs<E>(e));
    });
}

}  // namespace rt
