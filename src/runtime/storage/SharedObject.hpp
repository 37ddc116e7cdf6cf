#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/base/Errors.hpp"
#include "runtime/events/EventDispatcher.hpp"
#include "runtime/storage/ClassAlias.hpp"
#include "runtime/storage/StoreFile.hpp"

namespace rt {

/// A flush refused because another copy of the game holds the storage folder (see `getLocal`).
class StoreInUseError : public Error {
  public:
    using Error::Error;
};

/// A key or profile name as log lines show it: whole up to `keep` characters, else its first `keep`
/// characters (UTF-8 sequences are not split), "…" and its length, so a huge hand-edited name cannot
/// fill the log.
[[nodiscard]] std::string shownName(const std::string& name, std::size_t keep = 64);

/// A named local store: a tree of data (`nlohmann::json`: null, Booleans, numbers, texts, arrays,
/// objects) plus typed records under top-level keys, kept in one JSON file per store under the storage
/// folder (`$XDG_DATA_HOME/vellumbra-fizz/`, by default `~/.local/share/vellumbra-fizz/`).
///
/// Opening a store that is already open in this run gives back the same store: the same data and the
/// same record objects, unsaved changes included. Nothing reaches the disk before `flush`.
///
/// Records: a class registered with `registerClassAlias` is stored with its alias and comes back as
/// that class, also in a later run. `record<T>(key)` gives the live object, so changes made to it are
/// what the next flush writes. A key holds either a record or a plain value; a record wins.
class SharedObject : public EventDispatcher, public std::enable_shared_from_this<SharedObject> {
  public:
    enum class FlushStatus { Flushed, Pending };
    /// What flushes do when tests script them (see `scriptFlushOutcomes`).
    enum class FlushOutcome { Written, PendingThenSuccess, PendingThenFailure, Error };

    static constexpr const char* FLUSH_SUCCESS = "SharedObject.Flush.Success";
    static constexpr const char* FLUSH_FAILED = "SharedObject.Flush.Failed";

    /// Opens (creating when absent) the store `name` at `localPath`. A file that cannot be read or parsed
    /// opens as an empty store; the file is kept aside and one line is logged.
    ///
    /// The first opening in a folder takes the folder's lock ("<folder>/.lock") for the rest of the run
    /// and deletes the temporary files that killed writes left. When another copy of the program holds
    /// it, this copy says so once (log and standard error), reads the stores as usual and never writes
    /// them: every flush raises StoreInUseError. Without lock support writes go ahead unguarded.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name,
                                                  const std::string& localPath = "/");

    [[nodiscard]] nlohmann::json& data() { return data_; }
    [[nodiscard]] const nlohmann::json& data() const { return data_; }

    /// The record under `key` as a `T`; null when there is none or it is of another class.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> record(const std::string& key) {
        return std::static_pointer_cast<T>(recordOf(key, typeid(T)));
    }
    /// Puts a live record under `key` (null removes it). Raises ArgumentError when `T` has no alias.
    template <typename T>
    void setRecord(const std::string& key, std::shared_ptr<T> value) {
        putRecord(key, typeid(T), std::static_pointer_cast<void>(std::move(value)));
    }
    [[nodiscard]] bool has(const std::string& key) const;
    void remove(const std::string& key);

    /// Writes the store. Flushed when written; Pending when the answer comes later as a StatusEvent
    /// NET_STATUS with code FLUSH_SUCCESS (level "status") or FLUSH_FAILED (level "error"), sent at the
    /// end of a later frame. Raises rt::Error when the store cannot be written (logging nothing: the
    /// caller reports it), StoreInUseError when another copy holds the folder. The file on disk is then
    /// the one before. The size hint is kept (`lastMinSize`) but needs no asking on the desktop.
    FlushStatus flush(std::size_t minSize = 0);
    /// Writes `value` beside the store's file as "<file>.damaged" (then "-2", "-3"...) and logs one line
    /// saying `why`: a stored value that is about to be replaced by a repaired one is not lost.
    void keepAside(const nlohmann::json& value, const std::string& why) const;
    /// Empties the store and deletes its file.
    void clear();
    /// Bytes of the stored form.
    [[nodiscard]] std::size_t size() const;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& localPath() const { return path_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_.file(); }
    [[nodiscard]] std::size_t lastMinSize() const { return lastMinSize_; }

    /// `$XDG_DATA_HOME/vellumbra-fizz` (when set to an absolute path), else `~/.local/share/vellumbra-fizz`.
    [[nodiscard]] static std::filesystem::path defaultFolder();
    [[nodiscard]] static const std::filesystem::path& folder();
    /// Points storage at another folder and forgets the open stores (tests).
    static void setFolder(std::filesystem::path folder);
    /// Whether another copy of the program holds the folder, so that this one saves nothing.
    [[nodiscard]] static bool savingHeldElsewhere();
    /// Forgets the open stores, as a new run of the program would (tests).
    static void forgetOpenStores();
    /// Each flush takes the next outcome; with none left, flushes write for real. A pending success
    /// writes when it reports.
    static void scriptFlushOutcomes(std::vector<FlushOutcome> outcomes);
    /// Sends the status reports that are due (the frame pump calls it at the end of every frame).
    static void deliverStatusReports();

    SharedObject(std::string name, std::string path, StoreFile file);

  private:
    std::shared_ptr<void> recordOf(const std::string& key, std::type_index type);
    void putRecord(const std::string& key, std::type_index type, std::shared_ptr<void> value);
    [[nodiscard]] nlohmann::json storedForm() const;
    void write();

    struct Record {
        std::type_index type = typeid(void);
        std::shared_ptr<void> value;
    };
    std::string name_;
    std::string path_;
    StoreFile file_;
    nlohmann::json data_ = nlohmann::json::object();
    std::map<std::string, Record> records_;
    std::size_t lastMinSize_ = 0;
};

}  // namespace rt
