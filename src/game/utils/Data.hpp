#pragma once

#include <memory>
#include <string>

#include "game/utils/UserProfile.hpp"
#include "runtime/storage/SharedObject.hpp"

namespace game {

/// The saved progress store "Tevrin_fizz": the key "lastProfileName" names the profile in use and each
/// profile's record is stored under its name ("default" is the only one the game makes). A static
/// holder; the level map loads it each time it opens.
class Data {
  public:
    static constexpr const char* STORE_NAME = "Tevrin_fizz";
    static constexpr const char* LAST_PROFILE_KEY = "lastProfileName";
    static constexpr const char* DEFAULT_PROFILE = "default";

    Data() = delete;

    /// Opens the store and loads the record named by "lastProfileName". An empty or missing name, or the
    /// name "lastProfileName" itself, loads the "default" record, or else creates and saves a new one.
    /// A damaged record is used repaired (numbers as texts, missing fields as a new record's, a missing
    /// record tag), an unreadable one is replaced by a fresh record; either way the stored value is kept
    /// aside beside the store's file (one log line) before any save writes over it. A missing named
    /// record gives a fresh one and one log line. A store that cannot be opened gives a fresh record at
    /// the first opening of the run and the same record at every later one, and saves nothing. The
    /// loaded gate and level are clamped to the levels of the rail file.
    static void init();
    /// Makes `name` the profile in use with a new record (gate 1, level 1, no times) and saves it.
    static void newUserProfile(const std::string& name);
    /// Writes "lastProfileName" and the record in use, then flushes the store; never a record under the
    /// key "lastProfileName". Does not look at
    /// `saveCookie` of `AchiState`: the callers do.
    static void saveUserProfile();

    static inline std::string currentUserName;
    static inline std::shared_ptr<UserProfile> userProfile;
    static inline std::shared_ptr<rt::SharedObject> profileObject;
    static inline std::string lastProfileName;

    /// Forgets everything loaded (a new run).
    static void reset();
};

}  // namespace game
