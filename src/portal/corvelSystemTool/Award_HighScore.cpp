/*
 * Hands scores and awards to the publisher's services, asking before each submission whether the
 * service is available. `init` fills the list of submitted ids from the award store;
 * `submitAchievement` checks that list to hold back repeats and appends what it sends. Event calls
 * are passed through to the `CorvelSetting` singleton.
 */
#include "portal/corvelSystemTool/Award_HighScore.hpp"

#include <algorithm>
#include <limits>

#include "framework/Trace.hpp"
#include "framework/utils/LocalStoreUtil.hpp"
#include "portal/corvelSystemTool/CorvelSetting.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/services/PublisherServices.hpp"

namespace portal {

// Unlike awards, scores are not compared with earlier ones: each call goes out while the service
// is available.
void Award_HighScore::submitScore(std::int32_t score) {
    rt::ScoreService& service = rt::PublisherServices::score();
    if (!service.isAvailable()) {
        framework::Trace("||MFW||", "No...isAvailable");
        return;
    }
    service.submitScore(score);
    framework::Trace("||MFW||", "submitScore:", score);
}

std::int32_t Award_HighScore::scoreOf(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    // One sign at most is taken, so "--5" stops at the second minus and gives 0, while " -12x"
    // gives -12.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kMax + 1) value = kMax + 1;  // enough to clamp either way, and no overflow
    }
    // The cap of 2147483648 is one above the largest result, so its negative is exactly the
    // smallest: "-9999999999" gives -2147483648, and without the minus the clamp gives 2147483647.
    if (negative) value = -value;
    return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

void Award_HighScore::submitAchievement(const std::string& id, bool resubmit, bool runOnly) {
    rt::AwardsService& service = rt::PublisherServices::awards();
    if (!service.isAvailable()) {
        framework::Trace("||MFW||", "No...isAvailable");
        return;
    }
    bool listed = std::find(submitted_.begin(), submitted_.end(), id) != submitted_.end();
    // Only both flags together let a listed id through; `resubmit` with `runOnly` false is still
    // held back. An id sent again is appended again, so the list can hold it twice.
    if (!(resubmit && runOnly) && listed) return;
    // Only `init` opens the award store; without it nothing is stored.
    if (!runOnly && awardStore_) {
        // The id is the key and the 1 only marks it; `init` reads back just the keys.
        awardStore_->data()[id] = 1;
        framework::LocalStoreUtil::save(awardStore_);
    }
    submitted_.push_back(id);
    service.submitAward(id);
    framework::Trace("||MFW||", "submitAward:", id);
}

bool Award_HighScore::isAwardsServiceAvailable() const {
    return rt::PublisherServices::awards().isAvailable();
}

bool Award_HighScore::isScoreServiceAvailable() const {
    return rt::PublisherServices::score().isAvailable();
}

bool Award_HighScore::isComponentInitialized() const {
    return isAwardsServiceAvailable() && isScoreServiceAvailable();
}

// Asks `exists` first, because `instance` would create the singleton merely to answer.
bool Award_HighScore::initializedFinish() {
    if (!CorvelSetting::exists()) return true;
    return CorvelSetting::instance().initZidazoRarezServices_finish();
}

void Award_HighScore::addEventListener(const std::string& type, const rt::Listener& listener, bool useCapture,
                                       int priority, bool useWeakReference) {
    CorvelSetting::instance().addEventListener(type, listener, useCapture, priority, useWeakReference);
}

void Award_HighScore::removeEventListener(const std::string& type, const rt::Listener& listener,
                                          bool useCapture) {
    CorvelSetting::instance().removeEventListener(type, listener, useCapture);
}

bool Award_HighScore::dispatchEvent(rt::Event& event) {
    return CorvelSetting::instance().dispatchEvent(event);
}

bool Award_HighScore::hasEventListener(const std::string& type) const {
    return CorvelSetting::instance().hasEventListener(type);
}

bool Award_HighScore::willTrigger(const std::string& type) const {
    return CorvelSetting::instance().willTrigger(type);
}

void Award_HighScore::init(const std::string& gameId,
                           const std::shared_ptr<rt::DisplayObjectContainer>& container, bool debug,
                           bool /*unused*/, const std::string& text) {
    // The connection is set up once. A later `init` still rebuilds the list below, but its game
    // id, container and text are not passed on.
    if (!CorvelSetting::exists()) CorvelSetting::instance().init(container, gameId, debug, text);
    // A repeated `init` also forgets ids sent with `runOnly`, since those were not stored, and
    // they can then be submitted again.
    submitted_.clear();
    awardStore_ = framework::LocalStoreUtil::getLocal(AWARD_STORE);
    // Data that is not a JSON object adds no ids.
    if (awardStore_ && awardStore_->data().is_object())
        for (const auto& entry : awardStore_->data().items()) submitted_.push_back(entry.key());
#ifdef VF_DEBUG_BUILD
    if (debug && container && container->stage()) {
        // Key codes 49 to 57 are the digits 1 to 9, so Ctrl+3 arrives as 51 and submits "award3".
        debugKeys_ = rt::Listener([this](rt::Event& event) {
            auto* key = dynamic_cast<rt::KeyboardEvent*>(&event);
            if (key && key->ctrlKey && key->keyCode >= 49 && key->keyCode <= 57)
                submitAchievement("award" + std::to_string(key->keyCode - 48));
        });
        // Weak, so that the stage lets go of it with this object.
        container->stage()->addEventListener(rt::KeyboardEvent::KEY_DOWN, debugKeys_, false, 0, true);
    }
#endif
}

}  // namespace portal
