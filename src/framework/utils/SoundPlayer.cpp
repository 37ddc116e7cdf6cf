/*
 * Plays short effects and one music track over runtime sound channels. Effects live as records in
 * soundArr_ from playSound until their channel completes or something stops them, and several may
 * share a label. Music is a single current track (name, sound, channel, passes left) whose passes
 * are chained by onMusicComplete, reached by the channel's own completion event or early through
 * pollTick. Fades are timer ticks that move the current channel's volume by VALUE_FADE, and a
 * track requested with fadeInMusic over another waits in fadeInLabel_ until the fade-out has
 * dropped the old channel.
 */
#include "framework/utils/SoundPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/events/Event.hpp"

namespace framework {

namespace {
constexpr double kPollDelayMs = 1.0 / 30.0;
// Share of a pass after which the poll hands over to the next one: with a length of 100000,
// position 99899 still waits and 99900 triggers.
constexpr double kPassDone = 0.999;

std::shared_ptr<rt::Sound> makeSound(const std::string& name) {
    return std::make_shared<rt::Sound>(name);
}
}  // namespace

// The listeners are kept as members because removing one later needs the same object that was
// added.
SoundPlayer::SoundPlayer(Options options)
    : options_(std::move(options)),
      fadeInListener_([this](rt::Event&) { fadeInTick(); }),
      fadeOutListener_([this](rt::Event&) { fadeOutTick(); }),
      pollListener_([this](rt::Event&) { pollTick(); }),
      musicCompleteListener_([this](rt::Event& e) { onMusicComplete(e); }),
      soundCompleteListener_([this](rt::Event& e) { onSoundComplete(e); }) {
    fadeInTimer_.addEventListener(rt::TimerEvent::TIMER, fadeInListener_);
    fadeOutTimer_.addEventListener(rt::TimerEvent::TIMER, fadeOutListener_);
    if (options_.earlyCompletionPoll) {
        _currLengthTimer = std::make_unique<rt::Timer>(kPollDelayMs);
        _currLengthTimer->addEventListener(rt::TimerEvent::TIMER, pollListener_);
    }
}

// The listeners capture this, so a channel that outlives the player must no longer hold them.
// Music channels replaced earlier were already unhooked when they were let go.
SoundPlayer::~SoundPlayer() {
    if (curMusic_sc_) curMusic_sc_->removeEventListener(rt::Event::SOUND_COMPLETE, musicCompleteListener_);
    for (const auto& record : soundArr_)
        if (record->soundChannel)
            record->soundChannel->removeEventListener(rt::Event::SOUND_COMPLETE, soundCompleteListener_);
}

// ---- effects

void SoundPlayer::playSound(const std::string& name, double volume, int loops) {
    if (!enabled_) return;
    auto record = std::make_shared<SoundRecord>();
    record->label = name;
    record->sound = makeSound(name);
    record->soundChannel = record->sound->play(0, loops, volume);
    // A record without a channel would never complete and could never be stopped.
    if (!record->soundChannel) return;
    record->soundChannel->addEventListener(rt::Event::SOUND_COMPLETE, soundCompleteListener_);
    soundArr_.push_back(record);
}

// Matches by channel, not by label, since several records can carry the same label.
void SoundPlayer::onSoundComplete(rt::Event& event) {
    auto it = std::find_if(soundArr_.begin(), soundArr_.end(), [&](const auto& r) {
        return static_cast<rt::EventDispatcher*>(r->soundChannel.get()) == event.currentTarget();
    });
    if (it != soundArr_.end()) removeRecord(*it);
}

void SoundPlayer::removeRecord(const std::shared_ptr<SoundRecord>& record) {
    if (record->soundChannel) {
        // Unhooked before stop, so that stopping cannot lead back into onSoundComplete for a
        // record already being removed.
        record->soundChannel->removeEventListener(rt::Event::SOUND_COMPLETE, soundCompleteListener_);
        record->soundChannel->stop();
    }
    record->soundChannel.reset();
    record->sound.reset();
    std::erase(soundArr_, record);
}

// Ends only the oldest record with that label; if it was started twice, the second goes on
// playing.
void SoundPlayer::stopSound(const std::string& name) {
    auto it =
        std::find_if(soundArr_.begin(), soundArr_.end(), [&](const auto& r) { return r->label == name; });
    if (it != soundArr_.end()) removeRecord(*it);
}

void SoundPlayer::stopAllSound() {
    // Walks a copy, because removeRecord erases from soundArr_ and would invalidate the loop's
    // iterators.
    for (const auto& record : std::vector(soundArr_))
        if (record->label != options_.sparedLabel) removeRecord(record);
}

// The new request wins: the oldest sound of that label is cut off and started afresh.
void SoundPlayer::overOldSound(const std::string& name, double volume, int loops) {
    if (!enabled_) return;
    stopSound(name);
    playSound(name, volume, loops);
}

// The running sound wins: while a record with that label exists, the request is dropped.
void SoundPlayer::overNewSound(const std::string& name, double volume, int loops) {
    if (!enabled_) return;
    if (std::any_of(soundArr_.begin(), soundArr_.end(), [&](const auto& r) { return r->label == name; }))
        return;
    playSound(name, volume, loops);
}

void SoundPlayer::setOneValueSound(const std::string& name, double volume) {
    for (const auto& record : soundArr_)
        if (record->label == name && record->soundChannel) record->soundChannel->setVolume(volume);
}

// Turning sound off ends the effects for good, except the spared label; turning it on again only
// lets new ones start.
void SoundPlayer::Enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!on) stopAllSound();
}

void SoundPlayer::ValueSound(double volume) {
    valueSound_ = volume;
    for (const auto& record : soundArr_)
        if (record->soundChannel) record->soundChannel->setVolume(volume);
}

void SoundPlayer::ValueGroupSound(double volume) {
    valueGroupSound_ = volume;
    for (const auto& record : groupSoundArr_)
        if (record->soundChannel) record->soundChannel->setVolume(volume);
}

void SoundPlayer::stopGroupSound() {
    for (const auto& record : groupSoundArr_)
        if (record->soundChannel) record->soundChannel->stop();
    groupSoundArr_.clear();
    currGroupSoundId_ = 0;
}

// ---- music

void SoundPlayer::startTrack(const std::string& name, double volume, int repeats) {
    curMusic_st_ = name;
    curMusic_rp_ = repeats;
    curMusic_so_ = makeSound(name);
    curMusic_sc_ = curMusic_so_->playWhenReady(0, 0, volume);
    if (curMusic_sc_) listenToMusic(curMusic_sc_);
    if (_currLengthTimer && !_currLengthTimer->running()) _currLengthTimer->start();
}

void SoundPlayer::listenToMusic(const std::shared_ptr<rt::SoundChannel>& channel) {
    channel->addEventListener(rt::Event::SOUND_COMPLETE, musicCompleteListener_);
}

void SoundPlayer::dropMusicChannel() {
    if (!curMusic_sc_) return;
    curMusic_sc_->removeEventListener(rt::Event::SOUND_COMPLETE, musicCompleteListener_);
    curMusic_sc_->stop();
    curMusic_sc_.reset();
}

// The name and pass count are recorded even while music is off, so that MusicEnable(true) finds a
// track to start. With a channel present the new name is queued, and a further call during the
// same fade-out replaces it, so the last request wins.
void SoundPlayer::fadeInMusic(const std::string& name, int repeats) {
    curMusic_st_ = name;
    curMusic_rp_ = repeats;
    if (!musicEnabled_) return;
    if (curMusic_sc_) {
        fadeInLabel_ = name;
        startFadeOut();
    } else {
        startTrack(name, 0.3, repeats);
        startFadeIn();
    }
}

void SoundPlayer::playMusic(const std::string& name, double volume, int repeats) {
    curMusic_st_ = name;
    curMusic_rp_ = repeats;
    if (!musicEnabled_) return;
    dropMusicChannel();
    startTrack(name, volume, repeats);
}

// The name outlives a pause and a track that has played out, so asking for that same track again
// does nothing in those states.
void SoundPlayer::overNewMusic(const std::string& name, double volume) {
    if (curMusic_st_ != name && musicEnabled_) playMusic(name, volume);
}

void SoundPlayer::stopMusic() {
    if (!curMusic_sc_) return;
    dropMusicChannel();
    curMusic_st_.reset();
    curMusic_so_.reset();
}

void SoundPlayer::fadeOutMusic() {
    if (curMusic_sc_) startFadeOut();
}

// Keeps the sound and its name along with the position; restartMusic resumes only when the paused
// name is still the current one.
void SoundPlayer::pauseMusic() {
    if (!curMusic_sc_) return;
    pausePos_ = curMusic_sc_->position();
    pauseMusic_st_ = curMusic_st_;
    dropMusicChannel();
}

void SoundPlayer::restartMusic() {
    if (!curMusic_st_) return;
    if (pauseMusic_st_ == curMusic_st_ && curMusic_so_) {
        const double from = std::isnan(pausePos_) ? 0 : pausePos_;
        dropMusicChannel();
        curMusic_sc_ = curMusic_so_->playWhenReady(from, 0, valueMusic_);
        if (curMusic_sc_) listenToMusic(curMusic_sc_);
        // The saved position serves once: after a pause at 42000 the first restart resumes there,
        // and a second one without a new pause starts from 0.
        pausePos_ = std::numeric_limits<double>::quiet_NaN();
    } else {
        dropMusicChannel();
        startTrack(*curMusic_st_, valueMusic_, FOREVER);
    }
}

void SoundPlayer::MusicEnable(bool on) {
    if (on == musicEnabled_) return;
    musicEnabled_ = on;
    if (!curMusic_st_) return;
    if (on)
        restartMusic();
    else
        pauseMusic();
}

void SoundPlayer::ValueMusic(double volume) {
    valueMusic_ = volume;
    if (curMusic_sc_) curMusic_sc_->setVolume(volume);
}

// A paused track reads as none, while one that has played out is still reported because its
// channel stays current.
std::optional<std::string> SoundPlayer::currentMusic_sc() const {
    return curMusic_sc_ ? curMusic_st_ : std::nullopt;
}

void SoundPlayer::onMusicComplete(rt::Event&) {
    // A track being faded out is going away: another pass of it would start at the music volume in the
    // middle of the fade (and the pass count may already be the queued track's). The channel that has
    // played out stays current, silent, until the fade-out ends.
    if (fadeOutOn_) return;
    // Counts the pass just ended: with 3 repeats the count goes 2, 1, 0 and the track is heard
    // three times; 0 and 1 both give a single pass.
    if (curMusic_rp_ > 0) --curMusic_rp_;
    if (curMusic_rp_ <= 0 || !curMusic_so_) return;  // the played-out channel stays current
    auto previous = curMusic_sc_;
    // Without this the old channel's real end, just after an early handover, would count as
    // another pass.
    if (previous) previous->removeEventListener(rt::Event::SOUND_COMPLETE, musicCompleteListener_);
    // The previous channel is left to play out its last moment by itself.
    curMusic_sc_ = curMusic_so_->playWhenReady(0, 0, valueMusic_);
    if (curMusic_sc_) listenToMusic(curMusic_sc_);
}

void SoundPlayer::pollTick() {
    if (!curMusic_so_ || !curMusic_sc_ || curMusic_rp_ <= 0 || fadeOutOn_) return;
    const double length = curMusic_so_->length();
    // The length test also guards the division while no length is known.
    if (length <= 0 || curMusic_sc_->position() / length < kPassDone) return;
    // The local reference keeps the channel alive during the dispatch, in which onMusicComplete
    // may replace curMusic_sc_.
    auto channel = curMusic_sc_;
    rt::Event complete(rt::Event::SOUND_COMPLETE);
    channel->dispatchEvent(complete);
}

// ---- fades

double SoundPlayer::fadeTickMs() const {
    // A music volume of 0 would make the tick endless; a fade then takes one tick of the whole length.
    const double steps = std::max(valueMusic_ / VALUE_FADE, 1.0);
    return fadeTimes_ / steps;
}

void SoundPlayer::makeFadeTimer(rt::Timer& timer, bool& on) {
    timer.reset();
    // Worked out once per fade, so a music volume changed midway does not alter the tick of the
    // running fade.
    timer.setDelay(fadeTickMs());
    timer.start();
    on = true;
}

void SoundPlayer::forgetTimer(rt::Timer& timer, bool& on) {
    timer.stop();
    on = false;
}

// A fade-out already running is left alone instead of starting over. A running fade-in is ended
// first, as the two would pull the volume in opposite directions.
void SoundPlayer::startFadeOut() {
    if (fadeOutOn_) return;
    forgetTimer(fadeInTimer_, fadeInOn_);
    makeFadeTimer(fadeOutTimer_, fadeOutOn_);
}

void SoundPlayer::startFadeIn() {
    if (fadeInOn_) return;
    forgetTimer(fadeOutTimer_, fadeOutOn_);
    makeFadeTimer(fadeInTimer_, fadeInOn_);
}

void SoundPlayer::fadeOutTick() {
    if (!fadeOutOn_ || !curMusic_sc_) return;
    const double volume = curMusic_sc_->volume() - VALUE_FADE;
    curMusic_sc_->setVolume(volume);
    if (volume > 0) return;
    forgetTimer(fadeOutTimer_, fadeOutOn_);
    dropMusicChannel();
    curMusic_st_.reset();
    curMusic_so_.reset();
    if (fadeInLabel_) {
        const std::string next = *fadeInLabel_;
        // fadeInMusic has already stored the queued track's pass count in curMusic_rp_, so it is
        // passed on unchanged. The track starts silent and the fade-in raises it.
        startTrack(next, 0, curMusic_rp_);
        startFadeIn();
        fadeInLabel_.reset();
    }
}

void SoundPlayer::fadeInTick() {
    if (!fadeInOn_ || !curMusic_sc_) return;
    if (curMusic_so_ && !curMusic_so_->ready()) return;  // the fade starts with the track, once it is made
    const double volume = curMusic_sc_->volume() + VALUE_FADE;
    // The last step is cut to exactly the music volume. A track started at 0.3 under a music
    // volume of 0.2 drops to 0.2 on the first tick and the fade ends.
    if (volume >= valueMusic_) {
        curMusic_sc_->setVolume(valueMusic_);
        forgetTimer(fadeInTimer_, fadeInOn_);
    } else {
        curMusic_sc_->setVolume(volume);
    }
}

// Ends both fades where they stand; the channel keeps the volume of the last tick.
void SoundPlayer::delAllTimer() {
    forgetTimer(fadeInTimer_, fadeInOn_);
    forgetTimer(fadeOutTimer_, fadeOutOn_);
}

void SoundPlayer::addAllTimer() {
    if (!fadeInOn_) makeFadeTimer(fadeInTimer_, fadeInOn_);
    if (!fadeOutOn_) makeFadeTimer(fadeOutTimer_, fadeOutOn_);
}

}  // namespace framework
