#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/storage/SharedObject.hpp"

namespace framework {

/// Names, opens and flushes the framework's local stores. A store's name is `PREFIX`, the game name and
/// the store's own name joined by underscores; the game name is unset unless `init` sets it, and an
/// unset name reads "null" (the framework profile lives in "ZidazoRarez_null_UserData"). Stored data
/// relies on these exact names.
class LocalStoreUtil {
  public:
    static constexpr const char* PREFIX = "ZidazoRarez";
    static constexpr const char* GLOBAL = "global";
    static constexpr const char* LOCAL_PATH = "/";

    LocalStoreUtil() = delete;

    /// Opens (creating if needed) the store with the composed name; when it cannot be opened, writes
    /// "create error" to the log output and answers null.
    [[nodiscard]] static std::shared_ptr<rt::SharedObject> getLocal(const std::string& name);
    /// The same with "global" in place of the game name.
    [[nodiscard]] static std::shared_ptr<rt::SharedObject> getGlobal(const std::string& name);
    /// Flushes the store. A pending flush keeps the store in the one in-flight slot until its status
    /// report, which logs "save successed" on success; an error raised by the flush is swallowed.
    static void save(const std::shared_ptr<rt::SharedObject>& store);
    /// Sets the game-name part of later store names.
    static void init(const std::string& gameName);

    [[nodiscard]] static std::string composedName(const std::string& gameNamePart, const std::string& name);
    [[nodiscard]] static const std::shared_ptr<rt::SharedObject>& storeInFlight();

    using Opener =
        std::function<std::shared_ptr<rt::SharedObject>(const std::string& name, const std::string& path)>;
    /// Replaces how stores are opened (tests: a store that cannot be opened); empty restores the runtime's.
    static void setOpener(Opener opener);
    /// Forgets the game name and the store in flight (a new run).
    static void reset();

  private:
    static std::shared_ptr<rt::SharedObject> open(const std::string& fullName);
};

}  // namespace framework
