#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/toolutil/SoundsManager.hpp"

namespace chaintest {

/// Records every sound started, by polling the game's sound player after each frame (a sound of the
/// chain fixture lasts 100 ms, so none ends unseen between two polls).
class SoundLog {
  public:
    void poll() {
        for (const auto& record : framework::toolutil::SoundsManager::instance().soundArr()) {
            if (seen_.insert(record.get()).second) {
                kept_.push_back(record);
                names_.push_back(record->label);
            }
        }
    }
    [[nodiscard]] const std::vector<std::string>& names() const { return names_; }
    [[nodiscard]] int count(const std::string& name) const {
        int n = 0;
        for (const auto& s : names_) n += s == name;
        return n;
    }
    void clear() { names_.clear(); }

  private:
    std::set<const void*> seen_;
    std::vector<std::shared_ptr<framework::SoundPlayer::SoundRecord>> kept_;  // keeps addresses unique
    std::vector<std::string> names_;
};

/// Whether the game's sound player is playing a sound of that name.
[[nodiscard]] inline bool playing(const std::string& name) {
    for (const auto& record : framework::toolutil::SoundsManager::instance().soundArr())
        if (record->label == name) return true;
    return false;
}

}  // namespace chaintest
