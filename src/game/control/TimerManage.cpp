/*
 * Counts a level's elapsed seconds and turns them into a time bonus, display texts and saved best
 * times. `init` starts a one-second timer whose ticks raise `_timeCount`, and the bonus, text and
 * record methods all read that count. Best times go through `ISavedProgress::current()`, which may
 * be null, so each use checks it first.
 */
#include "game/control/TimerManage.hpp"

#include "game/control/ScoreManage.hpp"
#include "game/control/interfaces/ISavedProgress.hpp"
#include "game/main/Config.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/events/Event.hpp"

namespace game {
namespace {

constexpr unsigned kNoTime = 10000;

/// The whole number the leading decimal digits make; 0 without any (or with too many to be a time).
std::int64_t wholeNumber(const std::string& text) {
    std::int64_t value = 0;
    for (std::size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // A tenth digit gives 0, so at most nine digits are accumulated and the later
        // multiplication by 60 fits in 64 bits.
        if (i == 9) return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

TimerManage::TimerManage(const Token* token) {
    if (token == nullptr) throw rt::Error("单例不可实例化!");
    tick_ = rt::Listener([this](rt::Event&) { ++_timeCount; });
}

TimerManage::~TimerManage() {
    destroy();
}

ITimerManage& TimerManage::instance() {
    static const Token token;
    static TimerManage service(&token);
    return service;
}

// Repeated calls are harmless. `_timeCount` is kept, so the level time can still be read once the
// clock is gone.
void TimerManage::destroy() {
    if (!_timer) return;
    _timer->stop();
    _timer->removeEventListener(rt::TimerEvent::TIMER, tick_);
    _timer.reset();
}

void TimerManage::pauseEnd() {
    if (_timer) _timer->start(_resumeInMs);
}

void TimerManage::pauseBegin() {
    // A second pause in a row stops here and keeps the remainder saved by the first.
    if (!_timer || !_timer->running()) return;
    // The second being counted goes on from where it stopped, so frequent pauses do not stop the clock.
    _resumeInMs = _timer->remaining();
    _timer->stop();
}

std::string TimerManage::levelTimeAwardScore() {
    const auto t = static_cast<std::int64_t>(_timeCount);
    // With a par of 90 seconds, 45 or less earns the first award, 46 to 90 the second, and 91
    // nothing.
    if (2 * t <= _bestTimeSecondsFormat) return std::to_string(ScoreManage::instance().bestTimeAward1());
    if (t <= _bestTimeSecondsFormat) return std::to_string(ScoreManage::instance().bestTimeAward2());
    return "0";
}

std::string TimerManage::secondsToString(unsigned seconds) {
    const unsigned s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

std::int64_t TimerManage::parSeconds(const std::string& par) {
    const auto colon = par.find(':');
    const std::string minutes = par.substr(0, colon);
    // Without a colon the whole text counts as minutes: "1:30" gives 90, "2" gives 120.
    const std::string seconds = colon == std::string::npos ? std::string() : par.substr(colon + 1);
    return wholeNumber(minutes) * 60 + wholeNumber(seconds);
}

std::string TimerManage::levelTimeSecondsToString() const {
    return secondsToString(_timeCount);
}

void TimerManage::init(const std::string& par) {
    destroy();
    _bestTimeStringFormat = par;
    _bestTimeSecondsFormat = parSeconds(par);
    _timeCount = 0;
    _timer = std::make_unique<rt::Timer>(1000);
    // Gives `pauseEnd` a full second to start with until a pause has saved a remainder.
    _resumeInMs = _timer->delay();
    _timer->addEventListener(rt::TimerEvent::TIMER, tick_);
    _timer->start();
}

unsigned TimerManage::getYourBestTime(int gate, int level) const {
    const ISavedProgress* record = ISavedProgress::current();
    if (!record) return kNoTime;
    return record->bestTime(gate, level).value_or(kNoTime);
}

std::string TimerManage::yourBestTimeString() const {
    const ISavedProgress* record = ISavedProgress::current();
    const auto cell = record ? record->bestTime(Config::CurrGateId, Config::CurrLevelId) : std::nullopt;
    return secondsToString(cell ? *cell : _timeCount);
}

void TimerManage::refreshYourBestTime() {
    ISavedProgress* record = ISavedProgress::current();
    if (!record) return;
    const auto cell = record->bestTime(Config::CurrGateId, Config::CurrLevelId);
    // Only a strictly faster time is written; a tie leaves the record untouched.
    if (cell && _timeCount < *cell) record->setBestTime(Config::CurrGateId, Config::CurrLevelId, _timeCount);
}

}  // namespace game
