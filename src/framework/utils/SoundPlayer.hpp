#pragma once

#include <climits>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/events/Listener.hpp"
#include "runtime/sound/Sound.hpp"
#include "runtime/sound/SoundChannel.hpp"
#include "runtime/time/Timer.hpp"

namespace framework {

/// The design both sound players share: one music track at a time, started with a cross-fade, played a
/// given number of passes, paused and resumed when music is switched off and on; and any number of
/// effects, each recorded until it ends or is stopped. Sounds come from the asset library by linkage name;
/// one still being made when it is asked for is not waited for: a track starts from its beginning once it
/// is made (its fade-in waits for it), an effect is left out.
///
/// Fades step the channel's volume by `VALUE_FADE` on a millisecond timer whose tick is `FadeTimes`
/// divided by (`ValueMusic` / `VALUE_FADE`): a fade between silence and the music volume takes
/// `FadeTimes` in all (50 ticks of 6 ms at the start values).
class SoundPlayer {
  public:
    static constexpr double VALUE_FADE = 0.02;
    static constexpr int FOREVER = INT_MAX;  ///< the pass and loop count that lasts for the rest of the run

    /// An effect that plays: its linkage name, its sound and its channel.
    struct SoundRecord {
        std::string label;
        std::shared_ptr<rt::Sound> sound;
        std::shared_ptr<rt::SoundChannel> soundChannel;
    };

    virtual ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    /// Starts the named effect from its beginning when effects are on; a sound that gets no channel is
    /// not recorded. `loops` goes to the platform: 0 plays one pass, FOREVER until stopped.
    void playSound(const std::string& name, double volume, int loops = 0);
    /// Stops and forgets the oldest effect with that label; later ones play on.
    void stopSound(const std::string& name);
    /// Stops and forgets every effect but those with the spared label, if the player has one.
    void stopAllSound();
    /// When effects are on: stops the oldest effect with that label, then plays it anew.
    void overOldSound(const std::string& name, double volume, int loops = 0);
    /// When effects are on and none has that label: plays it.
    void overNewSound(const std::string& name, double volume, int loops = 0);
    /// Sets the volume of every playing effect with that label.
    void setOneValueSound(const std::string& name, double volume);

    [[nodiscard]] bool Enabled() const { return enabled_; }
    /// Effects on or off; switching off stops them as `stopAllSound` does. Writing the value it already
    /// has does nothing.
    void Enabled(bool on);
    [[nodiscard]] bool MusicEnable() const { return musicEnabled_; }
    /// Music on or off: off pauses the recorded track, on resumes it where it was paused (or starts it
    /// from its beginning when it is another track). Writing the value it already has does nothing.
    void MusicEnable(bool on);

    /// Records the track and its passes; with music on, fades out what plays and fades the track in.
    void fadeInMusic(const std::string& name, int repeats = FOREVER);
    /// Records the track; with music on, stops what plays and starts it at once without a fade.
    void playMusic(const std::string& name, double volume, int repeats = FOREVER);
    /// `playMusic` when `name` is not the recorded track and music is on.
    void overNewMusic(const std::string& name, double volume);
    /// Stops the current channel and forgets it, the recorded name and the sound; fades are not touched.
    void stopMusic();
    /// Starts fading out the current channel.
    void fadeOutMusic();
    /// Remembers where the current channel is and stops it; the recorded track stays.
    void pauseMusic();
    /// Resumes the paused track at the music volume, or starts the recorded one from its beginning.
    void restartMusic();

    [[nodiscard]] double ValueSound() const { return valueSound_; }
    void ValueSound(double volume);
    [[nodiscard]] double ValueMusic() const { return valueMusic_; }
    void ValueMusic(double volume);
    [[nodiscard]] int FadeTimes() const { return fadeTimes_; }
    void FadeTimes(int ms) { fadeTimes_ = ms; }
    [[nodiscard]] double ValueGroupSound() const { return valueGroupSound_; }
    void ValueGroupSound(double volume);
    void stopGroupSound();

    /// The recorded name while a channel is current, else none.
    [[nodiscard]] std::optional<std::string> currentMusic_sc() const;
    /// The sound of the last started track, or null after a stop.
    [[nodiscard]] const std::shared_ptr<rt::Sound>& curMusic_sound() const { return curMusic_so_; }
    /// Detaches both fade timers and forgets them: a running fade stops where it is.
    void delAllTimer();
    /// Starts a fade-in and a fade-out timer, each where none exists.
    void addAllTimer();

    // Read-outs of the state, for tests and the inspector.
    [[nodiscard]] const std::optional<std::string>& recordedTrack() const { return curMusic_st_; }
    [[nodiscard]] const std::shared_ptr<rt::SoundChannel>& musicChannel() const { return curMusic_sc_; }
    [[nodiscard]] int passesLeft() const { return curMusic_rp_; }
    [[nodiscard]] const std::optional<std::string>& queuedTrack() const { return fadeInLabel_; }
    [[nodiscard]] bool fadingIn() const { return fadeInOn_; }
    [[nodiscard]] bool fadingOut() const { return fadeOutOn_; }
    [[nodiscard]] double fadeTickMs() const;
    [[nodiscard]] const std::vector<std::shared_ptr<SoundRecord>>& soundArr() const { return soundArr_; }

  protected:
    struct Options {
        bool earlyCompletionPoll = false;        ///< start the next pass at 0.999 of the length
        std::optional<std::string> sparedLabel;  ///< the effect that `stopAllSound` leaves playing
    };
    explicit SoundPlayer(Options options);

  private:
    void startTrack(const std::string& name, double volume, int repeats);
    void listenToMusic(const std::shared_ptr<rt::SoundChannel>& channel);
    void dropMusicChannel();
    void startFadeIn();
    void startFadeOut();
    void fadeInTick();
    void fadeOutTick();
    void pollTick();
    void onMusicComplete(rt::Event& event);
    void onSoundComplete(rt::Event& event);
    void removeRecord(const std::shared_ptr<SoundRecord>& record);
    void makeFadeTimer(rt::Timer& timer, bool& on);
    static void forgetTimer(rt::Timer& timer, bool& on);

    Options options_;
    int fadeTimes_ = 300;
    double valueMusic_ = 1;
    double valueSound_ = 1;
    double valueGroupSound_ = 1;
    bool enabled_ = true;
    bool musicEnabled_ = true;

    std::optional<std::string> curMusic_st_;
    std::shared_ptr<rt::Sound> curMusic_so_;
    std::shared_ptr<rt::SoundChannel> curMusic_sc_;
    int curMusic_rp_ = 0;
    std::optional<std::string> pauseMusic_st_;
    double pausePos_ = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> fadeInLabel_;

    // Each fade has one timer for the player's life, so a fade that ends inside its own tick never
    // destroys the timer that is firing; "forgetting" a fade stops its timer and clears its flag.
    rt::Timer fadeInTimer_{6};
    rt::Timer fadeOutTimer_{6};
    bool fadeInOn_ = false;
    bool fadeOutOn_ = false;
    std::unique_ptr<rt::Timer> _currLengthTimer;

    std::vector<std::shared_ptr<SoundRecord>> soundArr_;
    std::vector<std::shared_ptr<SoundRecord>> groupSoundArr_;
    int currGroupSoundId_ = 0;

    rt::Listener fadeInListener_;
    rt::Listener fadeOutListener_;
    rt::Listener pollListener_;
    rt::Listener musicCompleteListener_;
    rt::Listener soundCompleteListener_;
};

}  // namespace framework
