/*
 * Opens and flushes progress stores under a composed name, around one process-wide state that
 * holds the opener, the status listener and the store whose flush is pending. Failures to open
 * become a null result and flush exceptions become at most a log line, so callers need no try
 * block. A pending store is held until its status report arrives, a later flush finishes at once,
 * or the state is reset.
 */
#include "game/utils/LocalStoreUtils.hpp"

#include <exception>

#include "game/utils/AchiState.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

namespace {

struct State {
    std::optional<std::string> gameName;  // never set in this program
    std::shared_ptr<rt::SharedObject> watched;
    LocalStoreUtils::Opener opener;
    // Made at the first save and kept through `reset`, so adding and removing name the same
    // listener.
    rt::Listener onStatus;
};

State& state() {
    static State s;
    return s;
}

void statusReported(rt::Event& event) {
    auto& s = state();
    const auto& status = rt::eventAs<rt::StatusEvent>(event);
    if (status.code == rt::SharedObject::FLUSH_SUCCESS) {
        rt::logRaw("save successed");
    } else if (status.code == rt::SharedObject::FLUSH_FAILED) {
        AchiState::instance().saveCookie = false;
        rt::logRaw("save failed");
    }
    // The listener comes off before `watched` is let go, since that may be a reference keeping the
    // store alive.
    if (auto* store = event.currentTarget())
        store->removeEventListener(rt::StatusEvent::NET_STATUS, s.onStatus);
    s.watched.reset();
    rt::logRaw("status handler complete");
}

}  // namespace

std::string LocalStoreUtils::composedName(const std::string& name) {
    return std::string(PREFIX) + "_" + state().gameName.value_or("null") + "_" + name;
}

std::shared_ptr<rt::SharedObject> LocalStoreUtils::getLocal(const std::string& name) {
    const std::string fullName = composedName(name);
    try {
        const auto& opener = state().opener;
        auto store = opener ? opener(fullName, LOCAL_PATH) : rt::SharedObject::getLocal(fullName, LOCAL_PATH);
        // A null store from the opener falls through to the same log line and null result as an
        // exception.
        if (store) return store;
    } catch (const std::exception&) {
    }
    rt::logRaw("create error");
    return nullptr;
}

void LocalStoreUtils::save(const std::shared_ptr<rt::SharedObject>& store) {
    if (!store) return;
    auto& s = state();
    if (!s.onStatus) s.onStatus = rt::Listener(statusReported);
    try {
        if (store->flush(FLUSH_SIZE_HINT) == rt::SharedObject::FlushStatus::Pending) {
            s.watched = store;
            // One registration per store and listener: a second pending save reuses it.
            store->addEventListener(rt::StatusEvent::NET_STATUS, s.onStatus);
            rt::logRaw("pending");
            return;
        }
    } catch (const rt::StoreInUseError&) {
        return;  // the runtime said once that another copy of the game keeps the saved data
    } catch (const std::exception& e) {
        rt::logRaw(std::string("save error: ") + e.what());
        return;
    }
    // Reached only when the flush neither went pending nor threw; after an error an earlier
    // watched store stays in place.
    s.watched.reset();
}

const std::shared_ptr<rt::SharedObject>& LocalStoreUtils::watchedStore() {
    return state().watched;
}

void LocalStoreUtils::setOpener(Opener opener) {
    state().opener = std::move(opener);
}

void LocalStoreUtils::reset() {
    auto& s = state();
    // Taken off first, so a late report from the old run cannot clear `saveCookie` in the new one.
    if (s.watched && s.onStatus) s.watched->removeEventListener(rt::StatusEvent::NET_STATUS, s.onStatus);
    s.watched.reset();
    s.opener = nullptr;
}

}  // namespace game
