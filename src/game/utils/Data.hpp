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

    /// Opens the store and loads the record named by "lastProfileName". An empty or missing name loads
    /// a readable "default" record, or else creates and saves a new "default". A named record that is
    /// missing or unreadable gives a fresh record in memory, one log line, and leaves the store alone;
    /// a store that cannot be opened gives a fresh record in memory and saves nothing for the run. The
    /// loaded gate and level are clamped to the levels of the rail file.
    static void init();
    /// Makes `name` the profile in use with a new record (gate 1, level 1, no times) and saves it.
    static void newUserProfile(const std::string& name);
    /// Writes "lastProfileName" and the record in use, then flushes the store. Does not look at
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
