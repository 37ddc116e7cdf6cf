#include "game/utils/Data.hpp"

#include <algorithm>
#include <limits>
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

}  // namespace

void Data::init() {
    if (!dynamic_cast<ProfileInUse*>(ISavedProgress::current()))
        ISavedProgress::install(std::make_shared<ProfileInUse>());
    rt::registerClassAlias<UserProfile>(UserProfile::ALIAS);
    profileObject = LocalStoreUtils::getLocal(STORE_NAME);
    if (!profileObject) {
        // getLocal has logged "create error"; the run plays on a record in memory.
        currentUserName = DEFAULT_PROFILE;
        userProfile = std::make_shared<UserProfile>();
        return;
    }
    const auto& data = profileObject->data();
    const auto last = data.find(LAST_PROFILE_KEY);
    lastProfileName = last != data.end() && last->is_string() ? last->get<std::string>() : std::string();
    if (lastProfileName.empty()) {
        // A readable "default" is the progress of an earlier run: it is loaded, never overwritten.
        if (auto kept = profileObject->record<UserProfile>(DEFAULT_PROFILE)) {
            currentUserName = DEFAULT_PROFILE;
            userProfile = std::move(kept);
        } else {
            newUserProfile(DEFAULT_PROFILE);
        }
    } else {
        currentUserName = lastProfileName;
        userProfile = profileObject->record<UserProfile>(currentUserName);
        if (!userProfile) {
            rt::logRaw("Tevrin_fizz: no readable progress \"" + currentUserName +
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
