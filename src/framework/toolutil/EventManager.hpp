#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.hpp"
#include "runtime/events/Listener.hpp"

namespace framework {

/// One attachment of a listener to a target, as the registry remembers it.
class EventItem {
  public:
    EventItem(std::string type, rt::Listener listener, bool autoRemove, int priority)
        : type_(std::move(type)),
          listener_(std::move(listener)),
          autoRemove_(autoRemove),
          priority_(priority) {}

    [[nodiscard]] const std::string& type() const { return type_; }
    [[nodiscard]] const rt::Listener& listener() const { return listener_; }
    [[nodiscard]] bool autoRemove() const { return autoRemove_; }
    [[nodiscard]] int priority() const { return priority_; }

    /// All four fields identical; listeners compare by identity.
    [[nodiscard]] bool equals(const EventItem& other) const {
        return type_ == other.type_ && listener_ == other.listener_ && autoRemove_ == other.autoRemove_ &&
               priority_ == other.priority_;
    }

  private:
    std::string type_;
    rt::Listener listener_;
    bool autoRemove_;
    int priority_;
};

/// The one place through which the game attaches listeners to event targets. It remembers every
/// attachment per target, removes them by pattern, drops the auto-remove ones by itself when their
/// display object leaves the stage, and tears whole display subtrees down (`destory`).
///
/// The registry is keyed by the target's identity and holds each target weakly: it never keeps a
/// target alive, and the entries of a target that ceased to exist are dropped (at the registry's next
/// operation). A target need not be held by a shared pointer yet: a class may register on itself in its
/// own constructor. A display object's list comes with a hook on its removed-from-stage notice, attached
/// when the list is created and detached when it empties.
class EventManager final {
  public:
    EventManager() = delete;

    using Target = std::shared_ptr<rt::EventDispatcher>;

    /// Registers `listener` with `target` for `type` (not in the capture phase) and records it. An equal
    /// entry already recorded makes this do nothing; a null target is ignored. The fourth argument is
    /// the auto-remove flag, not a capture flag.
    static void addEventListener(const Target& target, const std::string& type, const rt::Listener& listener,
                                 bool autoRemove = false, int priority = 0);
    static void addEventListener(rt::EventDispatcher* target, const std::string& type,
                                 const rt::Listener& listener, bool autoRemove = false, int priority = 0);

    /// Unregisters and forgets every matching entry of `target`: no type or an empty listener match
    /// any; `onlyAutoRemove` restricts the removal to auto-remove entries.
    static void removeEventListener(const Target& target,
                                    const std::optional<std::string>& type = std::nullopt,
                                    const rt::Listener& listener = {}, bool onlyAutoRemove = false);
    static void removeEventListener(rt::EventDispatcher* target,
                                    const std::optional<std::string>& type = std::nullopt,
                                    const rt::Listener& listener = {}, bool onlyAutoRemove = false);

    /// Removes all the target's entries and, for a display object, clears its drawing (a drawable
    /// container's; a plain shape keeps its own), lets go of a bitmap's pixels, tears the children down
    /// from the last index to the first when `deep`, and detaches it from its parent last.
    static void destory(const Target& target, bool deep = true);
    static void destory(rt::EventDispatcher* target, bool deep = true);

    /// The target's live entry list, or null when it has none. Valid until the registry next changes.
    [[nodiscard]] static const std::vector<EventItem>* getEvents(const Target& target);
    [[nodiscard]] static const std::vector<EventItem>* getEvents(const rt::EventDispatcher* target);

    /// How many live targets have a list (drops the lists of targets that ceased to exist).
    [[nodiscard]] static std::size_t targetCount();

  private:
    static void autoRemoveHandler(rt::EventDispatcher* target);
};

}  // namespace framework
