/*
 * Keeps named stores in memory and saves them as JSON on request. Each store holds its content in
 * two places, plain values and undecoded records in `data_` and live records in `records_`, and
 * `storedForm` joins them for writing and measuring. `getLocal` reads the file on first opening
 * and shares that object afterwards. `flush` writes at once unless a scripted outcome queues a
 * report, which `deliverStatusReports` settles later. The folder, open stores, script and queue
 * are shared by all stores.
 */
#include "runtime/storage/SharedObject.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>

#include "runtime/base/FramePump.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/events/Event.hpp"

namespace rt {
namespace {

constexpr const char* kAliasKey = "$alias";
constexpr const char* kValueKey = "$value";

struct PendingReport {
    // Weak, so that a queued report does not keep its store alive; delivery skips a store that is
    // gone.
    std::weak_ptr<SharedObject> store;
    bool success = false;
};

struct Storage {
    Storage() {
        // Stores opened in one run are not the next run's: it opens them afresh from their files.
        setPumpWork(PumpStage::Storage,
                    {[] { SharedObject::deliverStatusReports(); }, [] { SharedObject::forgetOpenStores(); }});
    }
    std::filesystem::path folder = SharedObject::defaultFolder();
    std::map<std::pair<std::string, std::string>, std::shared_ptr<SharedObject>> open;
    std::deque<SharedObject::FlushOutcome> script;
    std::deque<PendingReport> reports;
};

// Built on first use, which also registers the pump work and picks the default folder, so later
// changes to the environment have no effect on it.
Storage& storage() {
    static Storage s;
    return s;
}

bool isTaggedRecord(const nlohmann::json& value) {
    // Exactly these two keys count: an object with "$alias", "$value" and a third key is plain
    // data.
    return value.is_object() && value.size() == 2 && value.contains(kAliasKey) &&
           value[kAliasKey].is_string() && value.contains(kValueKey);
}

}  // namespace

std::filesystem::path SharedObject::defaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The base-directory rules say a relative value is to be ignored.
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "vellumbra-fizz";
    std::filesystem::path home;
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != '\0') {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        home = pw->pw_dir;
    }
    // An empty path means no home was found; `write` refuses to work with it.
    if (home.empty()) return {};
    return home / ".local" / "share" / "vellumbra-fizz";
}

const std::filesystem::path& SharedObject::folder() {
    return storage().folder;
}

void SharedObject::setFolder(std::filesystem::path folder) {
    storage().folder = std::move(folder);
    // An open store keeps the file it was built with, so it has to be dropped for the next
    // `getLocal` to use the new folder.
    forgetOpenStores();
}

void SharedObject::forgetOpenStores() {
    storage().open.clear();
    storage().reports.clear();
}

void SharedObject::scriptFlushOutcomes(std::vector<FlushOutcome> outcomes) {
    storage().script.assign(outcomes.begin(), outcomes.end());
}

SharedObject::SharedObject(std::string name, std::string path, StoreFile file)
    : name_(std::move(name)), path_(std::move(path)), file_(std::move(file)) {}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath) {
    auto& s = storage();
    const auto key = std::make_pair(name, localPath);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    auto store = std::make_shared<SharedObject>(name, localPath, StoreFile(s.folder, name, localPath));
    store->data_ = store->file_.read();
    // The map shares ownership, so unsaved changes survive even when every caller has let go of
    // the store.
    s.open.emplace(key, store);
    return store;
}

std::shared_ptr<void> SharedObject::recordOf(const std::string& key, std::type_index type) {
    if (auto it = records_.find(key); it != records_.end()) {
        // A live record asked for as another class gives null and stays in place.
        return it->second.type == type ? it->second.value : nullptr;
    }
    // A record read from the file becomes a live object the first time it is asked for as its class.
    auto value = data_.find(key);
    if (value == data_.end() || !isTaggedRecord(*value)) return nullptr;
    const auto* entry = ClassAliasRegistry::instance().byAlias((*value)[kAliasKey].get<std::string>());
    if (entry == nullptr || entry->type != type) return nullptr;
    std::shared_ptr<void> live;
    try {
        live = entry->decode((*value)[kValueKey]);
    } catch (const std::exception&) {
        return nullptr;  // left as it was stored
    }
    // Done only after decoding succeeded. From here the live object is the sole copy, so edits to
    // it are what `storedForm` encodes.
    data_.erase(value);
    records_[key] = Record{type, live};
    return live;
}

void SharedObject::putRecord(const std::string& key, std::type_index type, std::shared_ptr<void> value) {
    if (!value) {
        records_.erase(key);
        return;
    }
    // Checked before anything changes, so a refused record leaves the key's former content intact.
    if (ClassAliasRegistry::instance().byType(type) == nullptr) {
        throw ArgumentError("a record class needs an alias before it can be stored");
    }
    data_.erase(key);
    records_[key] = Record{type, std::move(value)};
}

bool SharedObject::has(const std::string& key) const {
    return records_.contains(key) || data_.contains(key);
}

void SharedObject::remove(const std::string& key) {
    records_.erase(key);
    data_.erase(key);
}

nlohmann::json SharedObject::storedForm() const {
    nlohmann::json tree = data_.is_object() ? data_ : nlohmann::json::object();
    for (const auto& [key, record] : records_) {
        const auto* entry = ClassAliasRegistry::instance().byType(record.type);
        if (entry == nullptr) continue;
        // Each inner pair starts with a text, so the braces build an object: a record with alias
        // "A" becomes {"$alias": "A", "$value": ...}, the shape `isTaggedRecord` looks for.
        tree[key] = {{kAliasKey, entry->alias}, {kValueKey, entry->encode(record.value.get())}};
    }
    return tree;
}

std::size_t SharedObject::size() const {
    // With the replace handler, invalid UTF-8 in a text is substituted instead of making `dump`
    // throw.
    return storedForm().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
}

void SharedObject::write() {
    if (storage().folder.empty()) throw Error("the store could not be written: no storage folder");
    try {
        file_.write(storedForm());
    } catch (const Error& e) {
        logRaw(std::string("storage: ") + e.what());
        throw;
    }
}

SharedObject::FlushStatus SharedObject::flush(std::size_t minSize) {
    lastMinSize_ = minSize;
    auto& script = storage().script;
    FlushOutcome outcome = FlushOutcome::Written;
    if (!script.empty()) {
        outcome = script.front();
        // Each outcome serves one flush, whichever store makes it, since the script is shared.
        script.pop_front();
    }
    switch (outcome) {
        case FlushOutcome::Written:
            write();
            return FlushStatus::Flushed;
        case FlushOutcome::Error:
            throw Error("the store could not be written");
        case FlushOutcome::PendingThenSuccess:
        case FlushOutcome::PendingThenFailure:
            break;
    }
    attachFramePump();
    // Nothing is written yet. A pending success saves the store as it stands at delivery,
    // including changes made after this call; a pending failure never writes.
    storage().reports.push_back(PendingReport{weak_from_this(), outcome == FlushOutcome::PendingThenSuccess});
    return FlushStatus::Pending;
}

void SharedObject::clear() {
    data_ = nlohmann::json::object();
    records_.clear();
    file_.remove();
}

void SharedObject::deliverStatusReports() {
    auto& reports = storage().reports;
    // Reports queued by listeners wait for the next frame.
    std::deque<PendingReport> due;
    // The swap also keeps the loop valid when a listener calls `flush` or `forgetOpenStores`,
    // since those touch only the shared queue.
    due.swap(reports);
    for (auto& report : due) {
        // The lock holds the store alive through its dispatch, even if a listener drops the last
        // other reference.
        auto store = report.store.lock();
        if (!store) continue;
        bool ok = report.success;
        if (ok) {
            try {
                store->write();
            } catch (const Error&) {
                // A failed write becomes a FLUSH_FAILED event, so the remaining reports are still
                // delivered.
                ok = false;
            }
        }
        StatusEvent event(StatusEvent::NET_STATUS, ok ? FLUSH_SUCCESS : FLUSH_FAILED,
                          ok ? "status" : "error");
        store->dispatchEvent(event);
    }
}

}  // namespace rt
