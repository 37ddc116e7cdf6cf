/*
 * Builds store names, opens stores through a replaceable opener and flushes them, keeping its
 * state in one function-local static. getLocal and getGlobal differ only in the middle part of the
 * name and meet in open, where an exception or a null store becomes a log line and a null result.
 * save fills the in-flight slot and leaves it filled only while a flush is pending; statusReported
 * then empties it.
 */
#include "framework/utils/LocalStoreUtil.hpp"

#include <exception>

#include "runtime/base/Log.hpp"
#include "runtime/events/Event.hpp"

namespace framework {

namespace {
struct State {
    std::optional<std::string> gameName;
    std::shared_ptr<rt::SharedObject> inFlight;
    LocalStoreUtil::Opener opener;
    rt::Listener onStatus;
};

State& state() {
    static State s;
    return s;
}

void statusReported(rt::Event& event) {
    auto& s = state();
    const auto& status = rt::eventAs<rt::StatusEvent>(event);
    if (status.code == rt::SharedObject::FLUSH_SUCCESS) rt::logRaw("save successed");
    // One report ends the wait whatever its code, so the listener comes off before the slot lets
    // go of the store.
    if (auto* store = event.currentTarget())
        store->removeEventListener(rt::StatusEvent::NET_STATUS, s.onStatus);
    s.inFlight.reset();
}
}  // namespace

std::string LocalStoreUtil::composedName(const std::string& gameNamePart, const std::string& name) {
    return std::string(PREFIX) + "_" + gameNamePart + "_" + name;
}

std::shared_ptr<rt::SharedObject> LocalStoreUtil::open(const std::string& fullName) {
    try {
        const auto& opener = state().opener;
        auto store = opener ? opener(fullName, LOCAL_PATH) : rt::SharedObject::getLocal(fullName, LOCAL_PATH);
        if (store) return store;
    } catch (const std::exception&) {
    }
    rt::logRaw("create error");
    return nullptr;
}

std::shared_ptr<rt::SharedObject> LocalStoreUtil::getLocal(const std::string& name) {
    return open(composedName(state().gameName.value_or("null"), name));
}

std::shared_ptr<rt::SharedObject> LocalStoreUtil::getGlobal(const std::string& name) {
    return open(composedName(GLOBAL, name));
}

void LocalStoreUtil::save(const std::shared_ptr<rt::SharedObject>& store) {
    if (!store) return;
    auto& s = state();
    if (!s.onStatus) s.onStatus = rt::Listener(statusReported);
    // The slot shares ownership, so the store survives a caller that drops its own pointer while
    // the flush is pending.
    s.inFlight = store;
    try {
        if (store->flush() == rt::SharedObject::FlushStatus::Pending) {
            store->addEventListener(rt::StatusEvent::NET_STATUS, s.onStatus);
            return;
        }
    } catch (const std::exception&) {
    }
    s.inFlight.reset();
}

void LocalStoreUtil::init(const std::string& gameName) {
    state().gameName = gameName;
}

const std::shared_ptr<rt::SharedObject>& LocalStoreUtil::storeInFlight() {
    return state().inFlight;
}

void LocalStoreUtil::setOpener(Opener opener) {
    state().opener = std::move(opener);
}

void LocalStoreUtil::reset() {
    auto& s = state();
    // Detached first, so a late report from the old run's store cannot touch the state of the new
    // one.
    if (s.inFlight && s.onStatus) s.inFlight->removeEventListener(rt::StatusEvent::NET_STATUS, s.onStatus);
    s.inFlight.reset();
    s.gameName.reset();
    s.opener = nullptr;
}

}  // namespace framework
