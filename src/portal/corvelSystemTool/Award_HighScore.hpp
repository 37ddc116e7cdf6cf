#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Template/FrameworkVersion.hpp"
#include "framework/utils/SharedInstance.hpp"
#include "portal/corvelSystemTool/CorvelSetting.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/events/Listener.hpp"
#include "runtime/storage/SharedObject.hpp"

namespace portal {

/// Submits scores and awards to the publisher's services whenever they report themselves available,
/// each award id at most once per run.
class Award_HighScore : public framework::SharedInstance<Award_HighScore> {
  public:
    // The events of the services connection, under this class's names.
    static constexpr const char* AWORD_HIGHSCORE_TOOL_INITIALIZED_COMPONENT =
        CorvelSetting::ZIDAZORAREZSERVICS_INITIALIZED_COMPONENT;
    static constexpr const char* AWORD_HIGHSCORE_TOOL_INITIALIZED_FAILED =
        CorvelSetting::ZIDAZORAREZSERVICS_INITIALIZED_FAILED;
    static constexpr const char* AWARD_STORE = "zadirudurirUroru";

    /// Submits the score when the score service is available, else logs "No...isAvailable".
    void submitScore(std::int32_t score);
    /// The score of a text such as the score counter shows: leading blanks and a sign allowed, digits
    /// up to the first other character, 0 without digits, clamped to the 32-bit range.
    [[nodiscard]] static std::int32_t scoreOf(std::string_view text);
    /// Submits an award id once per run. Refused while the awards service is unavailable (the id is not
    /// listed then). With `resubmit` and `runOnly` both true an id already submitted goes again. With
    /// `runOnly` false the id is also kept in the award store, when `init` opened it.
    void submitAchievement(const std::string& id, bool resubmit = false, bool runOnly = true);

    [[nodiscard]] bool isAwardsServiceAvailable() const;
    [[nodiscard]] bool isScoreServiceAvailable() const;
    [[nodiscard]] bool isComponentInitialized() const;
    [[nodiscard]] bool isDomainAllowed() const { return isComponentInitialized(); }
    /// The finish flag of the services connection once `CorvelSetting` exists, else true.
    [[nodiscard]] static bool initializedFinish();

    // Passed to `CorvelSetting`, which refuses them while no connection exists.
    void addEventListener(const std::string& type, const rt::Listener& listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    void removeEventListener(const std::string& type, const rt::Listener& listener, bool useCapture = false);
    bool dispatchEvent(rt::Event& event);
    [[nodiscard]] bool hasEventListener(const std::string& type) const;
    [[nodiscard]] bool willTrigger(const std::string& type) const;

    void requestHighScoreList() {}
    void requestUserHighScoreList(const std::string& /*name*/) {}
    void requestAchievementList() {}
    void requestAchievementInfo(int /*id*/) {}
    void destroy() {}

    /// Sets the services connection up, starts a new submitted list from the award store
    /// "zadirudurirUroru" (its ids count as submitted), and in debug builds lets Ctrl with a digit 1 to
    /// 9 on the container's stage submit that award.
    void init(const std::string& gameId, const std::shared_ptr<rt::DisplayObjectContainer>& container,
              bool debug = false, bool unused = true, const std::string& text = "");

    /// The ids submitted in this run, in order.
    [[nodiscard]] const std::vector<std::string>& submitted() const { return submitted_; }

  private:
    std::vector<std::string> submitted_;
    std::shared_ptr<rt::SharedObject> awardStore_;  // award ids to 1; open only after `init`
    rt::Listener debugKeys_;
    static constexpr std::string_view VERSION = framework::framework_internal::VERSION;
};

}  // namespace portal
