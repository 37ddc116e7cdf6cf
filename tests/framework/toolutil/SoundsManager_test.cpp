/*
 * Checks two sound players that share the SoundPlayer interface, one for the game and one for the
 * framework, against a mixer driven by a virtual clock. Music goes through fades, a queued next
 * track and a pass count, while effects live in a list of records that can be stopped by label.
 * Players, mixer and asset library are shared instances, so tests that loop over cases destroy the
 * players and stop all voices after each round. Expected tick counts follow from 6 ms frames, and
 * most tracks last 1000 ms.
 */
#include "framework/toolutil/SoundsManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/SoundsManager.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/sound/SoundData.hpp"
#include "runtime/time/Runtime.hpp"

using GamePlayer = framework::toolutil::SoundsManager;
using FrameworkPlayer = framework::utils::SoundsManager;

namespace {

constexpr int kForever = framework::SoundPlayer::FOREVER;

// Builds a sound of the given length, so 1000 ms gives kSampleRate samples. Zeros are enough
// because the tests look at positions, volumes and voices, not at what is heard.
std::shared_ptr<const rt::PcmSound> silence(double ms) {
    auto pcm = std::make_shared<rt::PcmSound>();
    pcm->samples.assign(static_cast<std::size_t>(ms * rt::PcmSound::kSampleRate / 1000.0), 0.0f);
    return pcm;
}

/// A runtime on the virtual clock with two one-second tracks and a few effects in the asset library.
/// `tick(n)` runs n frames of 6 ms, which is exactly one fade tick each.
class SoundPlayerTest : public ::testing::Test {
  public:
    void SetUp() override {
        auto& library = rt::AssetLibrary::instance();
        library.addSound("track_a", silence(1000));
        library.addSound("track_b", silence(1000));
        library.addSound("sound_menu_press", silence(400));
        library.addSound("sound_shootin", silence(400));
        library.addSound("sound_ballslow_sound", silence(1500));
    }
    void TearDown() override {
        // The players go before the mixer is stopped and the library cleared, so none is left to
        // start another pass from a cleared library.
        GamePlayer::destroyInstance();
        FrameworkPlayer::destroyInstance();
        rt::Mixer::instance().stopAll();
        rt::AssetLibrary::instance().clear();
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.frame(6);
    }
    /// Runs fade ticks until the music channel reaches `volume` (at most `limit`); answers how many ran.
    int ticksUntilVolume(framework::SoundPlayer& p, double volume, int limit = 200) {
        for (int n = 1; n <= limit; ++n) {
            tick();
            // Exact comparison is intended: a fade has to land on its target value, not merely
            // close to it.
            if (p.musicChannel() && p.musicChannel()->volume() == volume) return n;
        }
        // Successful counts start at 1, so -1 fails against any expected number of ticks.
        return -1;
    }
    /// Runs fade ticks until the recorded track is `name` with a fresh channel (after a fade-out).
    int ticksUntilTrack(framework::SoundPlayer& p, const std::string& name, int limit = 200) {
        for (int n = 1; n <= limit; ++n) {
            tick();
            // The check on fadingOut matters when a track is asked for again: its name is already
            // the recorded one while the old channel is still fading.
            if (p.recordedTrack() == name && p.musicChannel() && !p.fadingOut()) return n;
        }
        return -1;
    }

    // Declared before the player reference, so the runtime exists by the time the instance is
    // first asked for.
    rt::Runtime runtime;
    GamePlayer& player = GamePlayer::instance();
};

// The scenarios get the fixture as an argument and use its helpers from outside the class, which
// is why those are public.
struct Scenario {
    const char* name;
    std::function<void(SoundPlayerTest&, framework::SoundPlayer&)> run;
};

TEST_F(SoundPlayerTest, MusicScenarios) {
    const std::vector<Scenario> scenarios = {
        {"a first track starts at 0.3 and reaches the music volume after 35 ticks",
         [](SoundPlayerTest& t, framework::SoundPlayer& p) {
             p.fadeInMusic("track_a");
             ASSERT_TRUE(p.musicChannel());
             EXPECT_EQ(p.musicChannel()->volume(), 0.3);
             // From 0.3 to 1 is 0.7, and 35 ticks make that 0.02 a tick. The same pace gives 50
             // ticks for a full fade between 0 and 1, the number used throughout these scenarios.
             EXPECT_EQ(t.ticksUntilVolume(p, 1), 35);
             EXPECT_FALSE(p.fadingIn());
         }},
        {"a cross-fade runs 50 ticks out, then the new track 50 ticks in from silence",
         [](SoundPlayerTest& t, framework::SoundPlayer& p) {
             p.fadeInMusic("track_a");
             t.ticksUntilVolume(p, 1);
             auto outgoing = p.musicChannel();
             p.fadeInMusic("track_b");
             // The new track only waits in the queue for now; it becomes the recorded one when the
             // fade-out ends.
             EXPECT_EQ(p.queuedTrack(), "track_b");
             EXPECT_EQ(t.ticksUntilTrack(p, "track_b"), 50);
             EXPECT_FALSE(outgoing->isPlaying());
             EXPECT_EQ(p.musicChannel()->volume(), 0) << "the new track starts silent";
             EXPECT_EQ(t.ticksUntilVolume(p, 1), 50);
         }},
        {"asking for the track that plays fades it out and starts it again from its beginning",
         [](SoundPlayerTest& t, framework::SoundPlayer& p) {
             p.fadeInMusic("track_a");
             // More than the 35 ticks of the first fade-in, so the fade-out starts from full
             // volume and takes all 50 ticks.
             t.tick(60);
             auto first = p.musicChannel();
             p.fadeInMusic("track_a");
             EXPECT_EQ(t.ticksUntilTrack(p, "track_a"), 50);
             // A new channel proves a restart; the old one merely turned up again would keep its
             // pointer and its position.
             EXPECT_NE(p.musicChannel(), first);
             // Leaves room for at most one 6 ms frame of the new pass.
             EXPECT_LT(p.musicChannel()->position(), 7);
         }},
        {"two requests during one fade-out: only the second starts, with its pass count",
         [](SoundPlayerTest& t, framework::SoundPlayer& p) {
             p.fadeInMusic("track_a");
             t.ticksUntilVolume(p, 1);
             p.fadeInMusic("track_b", 3);
             t.tick(10);
             p.fadeInMusic("track_a", 1);
             // 10 of the 50 ticks have passed, so 40 remain; a fade-out begun afresh by the second
             // request would take 50.
             EXPECT_EQ(t.ticksUntilTrack(p, "track_a"), 40) << "the fade-out went on from where it was";
             // The count belongs to the queued request, so the 3 given with track_b must be
             // replaced along with its name.
             EXPECT_EQ(p.passesLeft(), 1);
         }},
        {"music off and on while a track plays resumes it where it stopped, at the music volume",
         [](SoundPlayerTest& t, framework::SoundPlayer& p) {
             p.fadeInMusic("track_a");
             t.tick(50);
             // Read before switching off, because the channel is gone afterwards.
             const double at = p.musicChannel()->position();
             p.MusicEnable(false);
             EXPECT_FALSE(p.musicChannel());
             EXPECT_EQ(p.recordedTrack(), "track_a");
             // 180 ms pass while music is off; the position checked after switching on must not
             // include them.
             t.tick(30);
             p.MusicEnable(true);
             ASSERT_TRUE(p.musicChannel());
             EXPECT_NEAR(p.musicChannel()->position(), at, 0.1);
             EXPECT_EQ(p.musicChannel()->volume(), 1);
         }},
        {"music off during a cross-fade: the outgoing track resumes, fades on, and the queued one follows",
         [](SoundPlayerTest& t, framework::SoundPlayer& p) {
             p.fadeInMusic("track_a");
             t.ticksUntilVolume(p, 1);
             p.fadeInMusic("track_b");
             t.tick(10);
             const double at = p.musicChannel()->position();
             p.MusicEnable(false);
             t.tick(20);  // the fade-out timer runs on and does nothing
             p.MusicEnable(true);
             EXPECT_NEAR(p.musicChannel()->position(), at, 0.1);
             // Ten ticks had lowered the volume to about 0.8, but resuming sets it back to the
             // music volume. The fade-out therefore needs 50 ticks again, not the 40 that were
             // left.
             EXPECT_EQ(p.musicChannel()->volume(), 1);
             EXPECT_EQ(t.ticksUntilTrack(p, "track_b"), 50) << "lowered again from the music volume";
             EXPECT_EQ(t.ticksUntilVolume(p, 1), 50);
         }},
        {"fadeInMusic while music is off only records; switching on starts it without a fade",
         [](SoundPlayerTest& t, framework::SoundPlayer& p) {
             p.MusicEnable(false);
             p.fadeInMusic("track_b", 1);
             EXPECT_FALSE(p.musicChannel());
             EXPECT_EQ(p.recordedTrack(), "track_b");
             t.tick(5);
             p.MusicEnable(true);
             ASSERT_TRUE(p.musicChannel());
             EXPECT_EQ(p.musicChannel()->volume(), 1);
             EXPECT_LT(p.musicChannel()->position(), 0.1);
             EXPECT_FALSE(p.fadingIn());
             // The count of 1 passed while music was off is not kept; only the track name is.
             EXPECT_EQ(p.passesLeft(), kForever) << "a start from the beginning plays the default count";
         }},
        {"stopMusic with no channel current keeps the recorded track; during a fade-out it ends the music",
         [](SoundPlayerTest& t, framework::SoundPlayer& p) {
             p.MusicEnable(false);
             p.fadeInMusic("track_a");
             // With no channel there is nothing to stop, so the recorded track survives and the
             // next MusicEnable(true) can start it.
             p.stopMusic();
             EXPECT_EQ(p.recordedTrack(), "track_a");
             p.MusicEnable(true);
             p.fadeInMusic("track_b");
             t.tick(5);
             p.stopMusic();
             EXPECT_FALSE(p.musicChannel());
             EXPECT_FALSE(p.recordedTrack());
             // Longer than the 50 ticks of a fade-out, so a queued track_b that had survived
             // stopMusic would have started by now.
             t.tick(80);
             EXPECT_FALSE(p.musicChannel()) << "nothing plays until the next request";
         }},
        {"writing MusicEnable with the value it has changes nothing",
         [](SoundPlayerTest& t, framework::SoundPlayer& p) {
             p.fadeInMusic("track_a");
             t.tick(40);
             auto channel = p.musicChannel();
             p.MusicEnable(true);
             EXPECT_EQ(p.musicChannel(), channel);
             // The voice count catches a second channel that the player itself no longer points
             // to.
             EXPECT_EQ(rt::Mixer::instance().activeVoices(), 1u) << "no second copy of the music";
         }},
    };
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s.name);
        // The instance is fetched anew each round, since the fixture's player reference was bound
        // before the first destroyInstance.
        s.run(*this, GamePlayer::instance());
        GamePlayer::destroyInstance();
        // Voices left playing would spoil the voice count that a later scenario checks.
        rt::Mixer::instance().stopAll();
    }
}

TEST_F(SoundPlayerTest, PassCountsWithTheEarlyCompletionPoll) {
    struct Case {
        int repeats;
        int passes;  // how many passes start within 5 s
    };
    // With hand-overs near 999 ms, endless passes start at about 0, 999, 1998, 2997 and 3996 ms. A
    // sixth would be due near 4995, just after the loop ends at 4990, which gives 5.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{kForever, 5}}) {
        SCOPED_TRACE(testing::Message() << "repeats " << c.repeats);
        auto& p = GamePlayer::instance();
        p.playMusic("track_a", 1, c.repeats);
        // The first pass starts inside playMusic, before the loop can see a change of channel.
        int passes = 1;
        auto channel = p.musicChannel();
        double positionAtHandOver = 0;
        for (int ms = 0; ms < 4990; ++ms) {
            // Read before each frame because the frame may replace the channel. Steps of 1 ms are
            // fine enough to place the hand-over between 998 and 1000.
            const double before = channel->position();
            runtime.frame(1);
            if (p.musicChannel() != channel) {
                ++passes;
                positionAtHandOver = before;
                channel = p.musicChannel();
            }
        }
        EXPECT_EQ(passes, c.passes);
        if (c.passes > 1) {
            EXPECT_GE(positionAtHandOver, 998.0) << "the next pass starts in the last thousandth";
            EXPECT_LT(positionAtHandOver, 1000.0);
        }
        EXPECT_GE(p.passesLeft(), 0) << "the count never drops below 0";
        if (c.repeats != kForever) {
            EXPECT_EQ(p.passesLeft(), 0);
            EXPECT_EQ(p.currentMusic_sc(), "track_a") << "a played-out last pass still counts as current";
        }
        GamePlayer::destroyInstance();
        rt::Mixer::instance().stopAll();
    }
}

// The outgoing track of a cross-fade: one channel, never restarted, its volume only falling, until the
// queued track starts. Answers the fade-out's length in ticks.
int fadeOutTicks(SoundPlayerTest& t, framework::SoundPlayer& p, const std::string& next) {
    // Holding the pointer keeps the old channel alive, so it can still be compared after the
    // player has dropped it.
    const auto outgoing = p.musicChannel();
    double volume = outgoing->volume();
    double position = outgoing->position();
    for (int n = 1; n <= 200; ++n) {
        t.tick();
        // All conditions are needed: the name alone would match early if the same track were asked
        // for again, and the channel must be a new one with the fade-out over.
        if (p.recordedTrack() == next && p.musicChannel() && p.musicChannel() != outgoing && !p.fadingOut())
            return n;
        EXPECT_EQ(p.musicChannel().get(), outgoing.get())
            << "tick " << n << ": a new pass of the outgoing track started";
        // The expectation above does not stop the function, so it leaves here; going on would
        // compare volumes of a channel that is no longer current.
        if (p.musicChannel() != outgoing) return -1;
        EXPECT_LE(outgoing->volume(), volume) << "tick " << n << ": the outgoing track got louder";
        EXPECT_GE(outgoing->position(), position) << "tick " << n << ": the outgoing track went back";
        volume = outgoing->volume();
        position = outgoing->position();
    }
    return -1;
}

TEST_F(SoundPlayerTest, TheOutgoingTrackOfACrossFadeIsNeverPlayedAgain) {
    struct Case {
        const char* what;
        bool gamePlayer;
        int repeats;
        // On the 1000 ms track, 200 ticks are 1200 ms, so a single pass is already over. 160 ticks
        // are 960 ms, so a looping pass has 40 ms left and ends inside the 300 ms fade-out. Both
        // are past the fade-in, so the volume starts at its full value.
        int ticksBeforeNext;  // of 6 ms, on a 1 s track
    };
    for (const Case c :
         {Case{"a played-out one-pass track, game's player", true, 1, 200},
          Case{"a played-out one-pass track, framework player", false, 1, 200},
          Case{"a looping track whose pass ends in the fade, game's player", true, kForever, 160},
          Case{"a looping track whose pass ends in the fade, framework player", false, kForever, 160}}) {
        SCOPED_TRACE(c.what);
        // The two players are different classes, so one side is cast to the shared base to give
        // the conditional expression a common type.
        framework::SoundPlayer& p = c.gamePlayer
                                        ? static_cast<framework::SoundPlayer&>(GamePlayer::instance())
                                        : FrameworkPlayer::instance();
        p.fadeInMusic("track_a", c.repeats);
        tick(c.ticksBeforeNext);
        // A played-out last pass still keeps its channel. That is why the next request fades it
        // out first instead of starting at once.
        ASSERT_TRUE(p.musicChannel());
        p.fadeInMusic("track_b");
        // The silent (or fading) channel is faded out in full: 50 ticks from the music volume.
        EXPECT_EQ(fadeOutTicks(*this, p, "track_b"), 50);
        EXPECT_EQ(p.passesLeft(), kForever) << "the new track plays the new request's count";
        // The new track starts on the last tick counted, before any frame has advanced it.
        EXPECT_EQ(p.musicChannel()->position(), 0);
        GamePlayer::destroyInstance();
        FrameworkPlayer::destroyInstance();
        rt::Mixer::instance().stopAll();
    }
}

TEST_F(SoundPlayerTest, TheFrameworkPlayerStartsFurtherPassesOnlyOnThePlatformsCompletion) {
    auto& p = FrameworkPlayer::instance();
    p.playMusic("track_a", 1, 2);
    auto first = p.musicChannel();
    // Frame by frame up to 999 ms, the point where the game's player would already have started
    // the next pass.
    for (int ms = 0; ms < 999; ++ms) runtime.frame(1);
    EXPECT_EQ(p.musicChannel(), first) << "no early hand-over at 0.999";
    // The completion may arrive a little after the end of the sound, so up to 40 ms more are
    // allowed; the loop ends as soon as the channel changes.
    for (int ms = 0; ms < 40 && p.musicChannel() == first; ++ms) runtime.frame(1);
    EXPECT_NE(p.musicChannel(), first);
    // The count includes the pass that is playing: 2 at the start, 1 once the second pass has
    // begun.
    EXPECT_EQ(p.passesLeft(), 1);
}

TEST_F(SoundPlayerTest, StopAllSoundSparesThePressSoundInTheGamesPlayerOnly) {
    auto& framework = FrameworkPlayer::instance();
    // The local variable named framework does not get in the way here, because a name before :: is
    // looked up only among namespaces, types and templates.
    for (auto* p : std::vector<framework::SoundPlayer*>{&player, &framework}) {
        p->playSound("sound_shootin", 1);
        // The press sound sits between other records, so removing its neighbours while walking the
        // list must neither skip one nor take the wrong one.
        p->playSound("sound_menu_press", 1);
        p->playSound("sound_shootin", 1);
        p->playSound("sound_ballslow_sound", 1, kForever);
        p->playSound("sound_shootin", 1);
        ASSERT_EQ(p->soundArr().size(), 5u);
    }
    player.stopAllSound();
    framework.stopAllSound();
    ASSERT_EQ(player.soundArr().size(), 1u);
    EXPECT_EQ(player.soundArr()[0]->label, "sound_menu_press");
    EXPECT_TRUE(framework.soundArr().empty());
    // Counts over both players: the framework's press sound has stopped and only the game's is
    // still sounding.
    EXPECT_EQ(rt::Mixer::instance().activeVoices(), 1u);
    // 80 ticks are 480 ms, more than the 400 ms of the press sound.
    tick(80);
    EXPECT_TRUE(player.soundArr().empty()) << "the press sound played to its end and left the list";
}

TEST_F(SoundPlayerTest, StopSoundRemovesTheOldestRecordOfTheLabel) {
    player.playSound("sound_ballslow_sound", 1, kForever);
    tick(10);
    player.playSound("sound_ballslow_sound", 1, kForever);
    // The channel is kept because its record moves from index 1 to 0 once the older one is
    // removed.
    auto newer = player.soundArr()[1]->soundChannel;
    player.stopSound("sound_ballslow_sound");
    ASSERT_EQ(player.soundArr().size(), 1u);
    EXPECT_EQ(player.soundArr()[0]->soundChannel, newer);
    EXPECT_TRUE(newer->isPlaying());
}

TEST_F(SoundPlayerTest, EffectsSwitchedOffStopAndDoNotComeBack) {
    player.playSound("sound_ballslow_sound", 1, kForever);
    player.Enabled(false);
    EXPECT_TRUE(player.soundArr().empty());
    // An effect asked for while effects are off is dropped, not queued, so switching on later has
    // nothing to start.
    player.playSound("sound_shootin", 1);
    EXPECT_TRUE(player.soundArr().empty());
    player.Enabled(true);
    // Unlike music, which resumes from where it stopped, even a looping effect stays gone.
    EXPECT_TRUE(player.soundArr().empty());
    EXPECT_EQ(rt::Mixer::instance().activeVoices(), 0u);
}

TEST_F(SoundPlayerTest, AnEffectThatGetsNoChannelIsNotRecorded) {
    // Looping effects hold their voices, so after kMaxVoices of them the mixer has none left for
    // the next request.
    for (std::size_t i = 0; i < rt::Mixer::kMaxVoices; ++i)
        player.playSound("sound_ballslow_sound", 1, kForever);
    player.playSound("sound_shootin", 1);  // every voice is taken
    EXPECT_EQ(player.soundArr().size(), rt::Mixer::kMaxVoices);
    // A label that is not found must not take some other record out of the list, such as the last
    // one.
    player.stopSound("sound_shootin");  // nothing of that label is listed
    EXPECT_EQ(player.soundArr().back()->label, "sound_ballslow_sound");
    player.stopAllSound();
    player.playSound("sound_ballslow_sound", 1, kForever);
    player.stopSound("sound_ballslow_sound");
    // Had the refused effect been recorded without a channel, the list and the mixer would
    // disagree; here one stop empties the list.
    EXPECT_TRUE(player.soundArr().empty()) << "a looping effect can always be stopped";
}

TEST_F(SoundPlayerTest, AMusicVolumeOfZeroStillGivesAFadeThatTicks) {
    player.ValueMusic(0);
    // With a volume of 0 the tick length must still be positive and finite, or the fade timer
    // would run without pause or not come round at all.
    EXPECT_GT(player.fadeTickMs(), 0);
    EXPECT_LT(player.fadeTickMs(), 1e6);
    player.fadeInMusic("track_a");
    // One frame of exactly one tick is enough to end the fade-in, because there is no volume left
    // to climb to.
    runtime.frame(player.fadeTickMs());
    EXPECT_EQ(player.musicChannel()->volume(), 0) << "the fade-in ends at the music volume";
    EXPECT_FALSE(player.fadingIn());
}

}  // namespace

namespace {

TEST_F(SoundPlayerTest, ATrackStillBeingMadeStartsFromItsBeginningOnceMadeAndAnEffectIsLeftOut) {
    auto& library = rt::AssetLibrary::instance();
    // Neither sound has its samples yet. The suppliers below hand out these same objects, so
    // fulfilling them later reaches the player that already holds the track.
    auto track = std::make_shared<rt::SoundData>();
    auto effect = std::make_shared<rt::SoundData>();
    library.addSoundData("track_late", [track] { return track; });
    library.addSoundData("effect_late", [effect] { return effect; });

    player.fadeInMusic("track_late");
    player.playSound("effect_late", 1);
    EXPECT_TRUE(player.soundArr().empty()) << "the effect would only sound late";
    ASSERT_NE(player.musicChannel(), nullptr) << "the track is the current one while it is made";
    EXPECT_EQ(player.currentMusic_sc(), "track_late");
    const double startVolume = player.musicChannel()->volume();
    // 600 ms, far more than the 35 ticks of a first fade-in, so a fade that did not wait would
    // have finished by now.
    tick(100);
    EXPECT_DOUBLE_EQ(player.musicChannel()->position(), 0) << "nothing of it has played";
    EXPECT_DOUBLE_EQ(player.musicChannel()->volume(), startVolume) << "the fade-in waits for the track";
    EXPECT_EQ(player.passesLeft(), kForever);

    track->fulfil(silence(1000));
    effect->fulfil(silence(400));
    tick(10);
    // 10 ticks of 6 ms are 60 ms. Time spent waiting before the samples arrived must not count
    // towards the position.
    EXPECT_NEAR(player.musicChannel()->position(), 60, 1) << "played from its beginning for 10 ticks";
    EXPECT_NEAR(player.musicChannel()->volume(), startVolume + 10 * framework::SoundPlayer::VALUE_FADE, 1e-9)
        << "and faded in from there";
    player.playSound("effect_late", 1);
    EXPECT_EQ(player.soundArr().size(), 1u) << "once made, the effect plays";
    // The pass count and the early completion poll work on the track as made.
    tick(170);
    EXPECT_EQ(player.recordedTrack(), "track_late");
    EXPECT_LT(player.musicChannel()->position(), 100) << "the next pass started from the beginning";
}

}  // namespace
