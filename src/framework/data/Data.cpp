#include "framework/data/Data.hpp"

#include "framework/utils/LocalStoreUtil.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/storage/ClassAlias.hpp"

namespace framework::data {

std::string Data::currentUserName;
std::shared_ptr<UserProfile> Data::userProfile;
std::shared_ptr<rt::SharedObject> Data::profileObject;
std::string Data::lastProfileName;

void Data::init() {
    rt::registerClassAlias<UserProfile>(UserProfile::ALIAS);
    profileObject = LocalStoreUtil::getLocal(STORE_NAME);
    if (!profileObject) {
        // getLocal has logged "create error"; the run goes on with the default settings.
        currentUserName = DEFAULT_PROFILE;
        userProfile = std::make_shared<UserProfile>();
        return;
    }
    const auto& data = profileObject->data();
    const auto last = data.find(LAST_PROFILE_KEY);
    lastProfileName = last != data.end() && last->is_string() ? last->get<std::string>() : std::string();
    if (lastProfileName.empty()) {
        // Without a last name the default profile is the one in use: a readable record of it is kept
        // (its music and sound flags and unlocked levels are the player's), only a missing or
        // unreadable one is made anew.
        if (auto kept = profileObject->record<UserProfile>(DEFAULT_PROFILE)) {
            currentUserName = DEFAULT_PROFILE;
            userProfile = std::move(kept);
            return;
        }
        // The settings that could not be read are kept beside the store before the new ones are saved.
        if (data.contains(DEFAULT_PROFILE))
            profileObject->keepAside(nlohmann::json{{DEFAULT_PROFILE, data[DEFAULT_PROFILE]}},
                                     "the profile \"default\" could not be read, a new one replaces it");
        newUserProfile(DEFAULT_PROFILE);
        return;
    }
    currentUserName = lastProfileName;
    userProfile = profileObject->record<UserProfile>(currentUserName);
    if (!userProfile) {
        // What the store holds under that name is kept as it is; this run uses the default settings.
        rt::logRaw("UserData: no readable profile \"" + rt::shownName(currentUserName) +
                   "\", using the default settings");
        userProfile = std::make_shared<UserProfile>();
    }
}

void Data::newUserProfile(const std::string& name) {
    currentUserName = name;
    userProfile = std::make_shared<UserProfile>();
    saveUserProfile();
}

void Data::saveUserProfile() {
    if (!profileObject) return;
    profileObject->data()[LAST_PROFILE_KEY] = currentUserName;
    profileObject->setRecord(currentUserName, userProfile);
    LocalStoreUtil::save(profileObject);
}

void Data::reset() {
    currentUserName.clear();
    userProfile.reset();
    profileObject.reset();
    lastProfileName.clear();
}

}  // namespace framework::data
