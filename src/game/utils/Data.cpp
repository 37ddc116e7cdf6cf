#include "game/utils/Data.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "game/control/interfaces/ISavedProgress.hpp"
#include "game/main/Config.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/utils/LocalStoreUtils.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/storage/ClassAlias.hpp"

namespace game {

namespace {

// Keeps a loaded gate and level among the levels that exist, so the map and the progression never ask
// for a level the rail file lacks. Before the rail file is read, the best-time table's bounds serve.
void clampToLevels(UserProfile& profile) {
    std::vector<std::pair<int, int>> levels;
    if (Config::XMLRailData.document_element()) {
        try {
            levels = levelIdsOf(Config::XMLRailData, "id");
        } catch (const std::exception&) {
            levels.clear();
        }
    }
    if (levels.empty()) {
        for (int gate = 1; gate <= UserProfile::GATES; ++gate)
            for (int level = 1; level <= UserProfile::LEVELS; ++level) levels.emplace_back(gate, level);
    }
    const auto [firstGate, lastGate] = std::minmax_element(
        levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto gate =
        static_cast<int>(std::clamp<std::int64_t>(profile.currGateId, firstGate->first, lastGate->first));
    int lowest = std::numeric_limits<int>::max(), highest = std::numeric_limits<int>::min();
    for (const auto& [g, l] : levels) {
        if (g != gate) continue;
        lowest = std::min(lowest, l);
        highest = std::max(highest, l);
    }
    if (lowest > highest) {  // gate ids with a hole: the nearest gate below that has levels
        profile.currGateId = static_cast<std::uint32_t>(std::max(1, firstGate->first));
        profile.currLevelId = static_cast<std::uint32_t>(std::max(1, levels.front().second));
        return;
    }
    profile.currGateId = static_cast<std::uint32_t>(std::max(1, gate));
    profile.currLevelId = static_cast<std::uint32_t>(
        std::max<std::int64_t>(1, std::clamp<std::int64_t>(profile.currLevelId, lowest, highest)));
}

// What the level's services see of the record in use: always the one `Data` holds at the time.
class ProfileInUse final : public ISavedProgress {
  public:
    [[nodiscard]] unsigned currGateId() const override {
        return Data::userProfile ? Data::userProfile->currGateId : 0;
    }
    [[nodiscard]] unsigned currLevelId() const override {
        return Data::userProfile ? Data::userProfile->currLevelId : 0;
    }
    [[nodiscard]] std::optional<unsigned> bestTime(int gate, int level) const override {
        const double* cell = Data::userProfile ? Data::userProfile->bestTimeCell(gate, level) : nullptr;
        if (cell == nullptr) return std::nullopt;
        return static_cast<unsigned>(std::clamp(*cell, 0.0, double(std::numeric_limits<unsigned>::max())));
    }
    void setBestTime(int gate, int level, unsigned seconds) override {
        if (double* cell = Data::userProfile ? Data::userProfile->bestTimeCell(gate, level) : nullptr)
            *cell = seconds;
    }
};

bool isOurRecord(const nlohmann::json& stored) {
    return stored.is_object() && stored.size() == 2 && stored.contains("$alias") &&
           stored.contains("$value") && stored["$alias"] == UserProfile::ALIAS;
}

// The record stored under `name`, repaired where it can be, or null when the store holds nothing
// there. Whatever the stored value was, if what the next save writes differs from it, it is kept aside
// first: a damaged record is never lost to the map's save.
std::shared_ptr<UserProfile> loadRecord(rt::SharedObject& store, const std::string& name) {
    const auto& data = store.data();
    const auto found = data.find(name);
    // Still in its stored form only at the first load of the run; afterwards the record is live.
    const std::optional<nlohmann::json> stored =
        found == data.end() ? std::nullopt : std::optional<nlohmann::json>(*found);
    auto live = store.record<UserProfile>(name);
    if (!stored) return live;
    std::string why;
    if (live) {
        clampToLevels(*live);
        if (nlohmann::json(*live) == stored->at("$value")) return live;
        why = "the progress \"" + rt::shownName(name) + "\" was damaged and is used repaired";
    } else {
        // Not a readable record of ours: the alias is missing, or what it wraps is not an object.
        const nlohmann::json& body = isOurRecord(*stored) ? stored->at("$value") : *stored;
        live = std::make_shared<UserProfile>();
        if (body.is_object() && !stored->contains("$alias")) {
            body.get_to(*live);
            why = "the progress \"" + rt::shownName(name) + "\" lacked its record tag and is used repaired";
        } else {
            why = "the progress \"" + rt::shownName(name) + "\" could not be read, a new one replaces it";
        }
        clampToLevels(*live);
        store.setRecord(name, live);
    }
    store.keepAside(nlohmann::json{{name, *stored}}, why);
    return live;
}

}  // namespace

void Data::init() {
    if (!dynamic_cast<ProfileInUse*>(ISavedProgress::current()))
        ISavedProgress::install(std::make_shared<ProfileInUse>());
    rt::registerClassAlias<UserProfile>(UserProfile::ALIAS);
    profileObject = LocalStoreUtils::getLocal(STORE_NAME);
    if (!profileObject) {
        // getLocal has logged "create error"; the run plays on the record in memory, which keeps the
        // levels won and the best times of the run from one opening of the map to the next.
        if (!userProfile) {
            currentUserName = DEFAULT_PROFILE;
            userProfile = std::make_shared<UserProfile>();
        }
        return;
    }
    const auto& data = profileObject->data();
    const auto last = data.find(LAST_PROFILE_KEY);
    lastProfileName = last != data.end() && last->is_string() ? last->get<std::string>() : std::string();
    if (lastProfileName == LAST_PROFILE_KEY) {
        // The key that names the profile cannot also hold it.
        rt::logRaw("Tevrin_fizz: the profile name \"lastProfileName\" cannot be used, \"default\" is used");
        lastProfileName.clear();
    }
    if (lastProfileName.empty()) {
        // A readable "default" is the progress of an earlier run: it is loaded, never overwritten.
        if (auto kept = loadRecord(*profileObject, DEFAULT_PROFILE)) {
            currentUserName = DEFAULT_PROFILE;
            userProfile = std::move(kept);
        } else {
            newUserProfile(DEFAULT_PROFILE);
        }
    } else {
        currentUserName = lastProfileName;
        userProfile = loadRecord(*profileObject, currentUserName);
        if (!userProfile) {
            rt::logRaw("Tevrin_fizz: no progress \"" + rt::shownName(currentUserName) +
                       "\", starting from gate 1, level 1");
            userProfile = std::make_shared<UserProfile>();
        }
    }
    clampToLevels(*userProfile);
}

void Data::newUserProfile(const std::string& name) {
    currentUserName = name;
    userProfile = std::make_shared<UserProfile>();
    saveUserProfile();
}

void Data::saveUserProfile() {
    if (!profileObject || !userProfile) return;
    if (currentUserName == LAST_PROFILE_KEY) return;  // init never makes it the name in use
    profileObject->data()[LAST_PROFILE_KEY] = currentUserName;
    profileObject->setRecord(currentUserName, userProfile);
    LocalStoreUtils::save(profileObject);
}

void Data::reset() {
    ISavedProgress::install(nullptr);
    currentUserName.clear();
    userProfile.reset();
    profileObject.reset();
    lastProfileName.clear();
}

}  // namespace game
