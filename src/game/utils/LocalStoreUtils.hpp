#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/storage/SharedObject.hpp"

namespace game {

/// Names, opens and flushes the game's progress store. A store's name is `PREFIX`, the game-name part
/// and the store's own name joined by underscores; the game-name part is never set, so it reads "null"
/// ("ZidazoRarez_null_Tevrin_fizz"). Saved progress relies on that exact name.
class LocalStoreUtils {
  public:
    static constexpr const char* PREFIX = "ZidazoRarez";
    static constexpr const char* LOCAL_PATH = "/";
    static constexpr std::size_t FLUSH_SIZE_HINT = 1000000;

    LocalStoreUtils() = delete;

    /// Opens (creating when absent) the store of that name; when the platform refuses, logs
    /// "create error" and answers null.
    [[nodiscard]] static std::shared_ptr<rt::SharedObject> getLocal(const std::string& name);
    /// Flushes the store. Written at once: nothing more. Pending: logs "pending" and watches the store's
    /// one status report: success logs "save successed", failure clears `saveCookie` of `AchiState` and
    /// logs "save failed", and every report then logs "status handler complete". A flush that raises
    /// logs one line ("save error: ...") and changes nothing else; a flush refused because another copy
    /// of the game holds the saved data logs nothing (the runtime said so once).
    static void save(const std::shared_ptr<rt::SharedObject>& store);

    [[nodiscard]] static std::string composedName(const std::string& name);
    /// The store whose pending flush is being watched, or null.
    [[nodiscard]] static const std::shared_ptr<rt::SharedObject>& watchedStore();

    using Opener =
        std::function<std::shared_ptr<rt::SharedObject>(const std::string& name, const std::string& path)>;
    /// Replaces how stores are opened (tests: a store that cannot be opened); empty restores the runtime's.
    static void setOpener(Opener opener);
    /// Forgets the watched store and the opener (a new run).
    static void reset();
};

}  // namespace game
