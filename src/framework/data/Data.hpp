#pragma once

#include <memory>
#include <string>

#include "framework/data/UserProfile.hpp"
#include "runtime/storage/SharedObject.hpp"

namespace framework::data {

/// The framework profile store "UserData": the key "lastProfileName" names the profile used last, and
/// each profile's record is stored under its name (at first "default").
class Data {
  public:
    static constexpr const char* STORE_NAME = "UserData";
    static constexpr const char* LAST_PROFILE_KEY = "lastProfileName";
    static constexpr const char* DEFAULT_PROFILE = "default";

    Data() = delete;

    /// Loads the profile named by "lastProfileName", or creates and saves the default one. A store that
    /// cannot be opened, or a named record that is missing or unreadable, leaves a default profile in
    /// memory (nothing is written) and one line in the log.
    static void init();
    /// Makes `name` the current profile with the default settings and saves it.
    static void newUserProfile(const std::string& name);
    /// Writes "lastProfileName" and the current record, then flushes the store.
    static void saveUserProfile();

    static std::string currentUserName;
    static std::shared_ptr<UserProfile> userProfile;
    static std::shared_ptr<rt::SharedObject> profileObject;
    static std::string lastProfileName;

    /// Forgets everything loaded (a new run).
    static void reset();
};

}  // namespace framework::data
