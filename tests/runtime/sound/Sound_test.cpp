/*
 * Plays short constant sounds and checks positions, loops, completion reports, volumes and the
 * limit on voices. In the SoundTest fixture, stepping the runtime moves playback on and delivers
 * the reports, so results depend on frame counts and not on real time. The first MixerTest cases
 * use a Mixer of their own: render() moves its voices on and queues reports, and
 * deliverCompletions() sends them. The last case lets an audio device pull the samples while the
 * test calls pump() until the report arrives. Library and shared mixer outlive each fixture, which
 * empties both when it ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "runtime/base/Errors.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/sound/Sound.hpp"
#include "runtime/sound/SoundChannel.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

using rt::Event;
using rt::Mixer;
using rt::Sound;
using rt::SoundChannel;

// The count is cut down to whole samples, so a length in milliseconds is exact only if it comes to
// a whole number of them.
std::shared_ptr<rt::PcmSound> pcm(double ms, float value = 0.5f) {
    auto sound = std::make_shared<rt::PcmSound>();
    sound->samples.assign(static_cast<std::size_t>(ms * rt::PcmSound::kSampleRate / 1000.0), value);
    return sound;
}

constexpr double kFrame = rt::Runtime::kFrameMs;

class SoundTest : public ::testing::Test {
  protected:
    SoundTest() {
        auto& library = rt::AssetLibrary::instance();
        library.addSound("test_second", pcm(1000));
        library.addSound("test_tenth", pcm(100));  // three frames
    }
    ~SoundTest() override {
        // The mixer is shared, so a voice left playing, such as an endless loop, would still take
        // up a place in the next test.
        Mixer::instance().stopAll();
        rt::AssetLibrary::instance().clear();
    }

    /// Counts the completions a channel sends.
    struct Counter {
        int count = 0;
        // The runtime's frame count at the latest completion.
        std::uint64_t frame = 0;
        rt::Listener listener;
    };
    std::shared_ptr<Counter> count(const std::shared_ptr<SoundChannel>& channel) {
        auto counter = std::make_shared<Counter>();
        // The listener holds a plain pointer because the counter owns the listener; a shared one
        // would make a cycle that is never freed. The caller must therefore keep the returned
        // counter for as long as the channel can still report.
        counter->listener = rt::Listener([c = counter.get(), this](Event&) {
            ++c->count;
            c->frame = runtime.frameCount();
        });
        channel->addEventListener(Event::SOUND_COMPLETE, counter->listener);
        return counter;
    }

    rt::Runtime runtime;
};

TEST_F(SoundTest, LengthComesFromTheLibraryAndAnUnknownNameRaises) {
    EXPECT_DOUBLE_EQ(Sound("test_second").length(), 1000);
    EXPECT_DOUBLE_EQ(Sound("test_tenth").length(), 100);
    // The name is looked up on construction, so the error comes before any play().
    EXPECT_THROW(Sound("sound_nothing_here"), rt::ArgumentError);
}

TEST_F(SoundTest, PositionsAdvanceWithTheClock) {
    auto channel = Sound("test_second").play();
    ASSERT_TRUE(channel);
    EXPECT_DOUBLE_EQ(channel->position(), 0);
    // The steps end at frames 1, 3, 13 and 27. The last is at 900 ms, still inside the one-second
    // sound.
    for (int frames : {1, 2, 10, 14}) {
        const auto before = runtime.frameCount();
        runtime.step(frames);
        EXPECT_NEAR(channel->position(), (before + frames) * kFrame, 1e-6)
            << "after frame " << before + frames;
    }
    // Begins at 250 ms, and three frames add 100 ms. The 27 frames that have already run must not
    // count.
    auto late = Sound("test_second").play(250);
    runtime.step(3);
    EXPECT_NEAR(late->position(), 350, 1e-6);
}

TEST_F(SoundTest, CompletionComesOnceAndThePositionStaysAtTheEnd) {
    auto channel = Sound("test_tenth").play();
    auto done = count(channel);
    runtime.step(2);
    EXPECT_EQ(done->count, 0);
    // Two frames reach 66.7 ms of 100; the third reaches the end, and the report comes in that
    // same frame.
    runtime.step(1);
    EXPECT_EQ(done->count, 1);
    EXPECT_EQ(done->frame, 3u);
    EXPECT_DOUBLE_EQ(channel->position(), 100);
    EXPECT_FALSE(channel->isPlaying());
    runtime.step(30);
    EXPECT_EQ(done->count, 1);
    EXPECT_DOUBLE_EQ(channel->position(), 100);
}

TEST_F(SoundTest, LoopsReplayFromTheStartPosition) {
    struct Case {
        double startMs;
        int loops;
        // The number of passes times what is left after startMs, in frames of 33.3 ms: four passes
        // from 50 ms take 200 ms, or six frames. From 100 ms there is nothing left to play, yet
        // the completion waits for the first frame.
        int framesToEnd;
    };
    // 0 and 1 play once; each pass runs from the start position to the end.
    for (const Case c : {Case{0, 0, 3}, Case{0, 1, 3}, Case{0, 3, 9}, Case{50, 4, 6}, Case{100, 5, 1}}) {
        auto channel = Sound("test_tenth").play(c.startMs, c.loops);
        auto done = count(channel);
        // For the case that ends in one frame this steps zero frames, so the check below shows
        // that play() itself sends no report.
        runtime.step(c.framesToEnd - 1);
        EXPECT_EQ(done->count, 0) << c.startMs << " " << c.loops;
        runtime.step(1);
        EXPECT_EQ(done->count, 1) << c.startMs << " " << c.loops;
    }
    auto channel = Sound("test_tenth").play(0, 3);
    runtime.step(4);
    // Four frames are 133.3 ms; less the finished pass of 100 ms, that leaves 33.3 ms.
    EXPECT_NEAR(channel->position(), 4 * kFrame - 100, 1e-6) << "the position is within the current pass";
}

TEST_F(SoundTest, TheEndlessLoopRunsUntilStopped) {
    auto channel = Sound("test_tenth").play(0, Sound::kLoopForever);
    auto done = count(channel);
    // One minute, or 600 passes of the sound.
    runtime.step(30 * 60);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_EQ(done->count, 0);
    channel->stop();
    const double stoppedAt = channel->position();
    runtime.step(30);
    EXPECT_EQ(done->count, 0);
    EXPECT_EQ(channel->position(), stoppedAt);
    EXPECT_EQ(Mixer::instance().activeVoices(), 0u);
}

TEST_F(SoundTest, ACompletionSentByTheProgramReachesTheListeners) {
    auto channel = Sound("test_tenth").play();
    auto done = count(channel);
    Event report(Event::SOUND_COMPLETE);
    channel->dispatchEvent(report);
    EXPECT_EQ(done->count, 1);
    EXPECT_TRUE(channel->isPlaying()) << "playback goes on";
    runtime.step(3);
    EXPECT_EQ(done->count, 2) << "the sound's own report still comes";
}

TEST_F(SoundTest, VolumeIsKeptAsADouble) {
    // This sum differs from 0.3 only in its last bits and does not fit a float, so the exact
    // comparison would fail if the volume were narrowed on the way. The loop below builds up
    // similar rounding errors.
    const double odd = 0.1 + 0.2;
    auto channel = Sound("test_second").play(0, 0, odd);
    EXPECT_EQ(channel->volume(), odd);
    double v = 0.3;
    for (int i = 0; i < 35; ++i) v += 0.02;
    channel->setVolume(v);
    EXPECT_EQ(channel->volume(), v);
    channel->stop();
    // A stopped channel still accepts and returns a volume.
    channel->setVolume(0.7);
    EXPECT_EQ(channel->volume(), 0.7);
}

TEST_F(SoundTest, ACompletionListenerMayStartAnotherSound) {
    auto first = Sound("test_tenth").play();
    std::shared_ptr<SoundChannel> second;
    // The new sound starts while the first one's report is being delivered, so the mixer must
    // accept a voice at that moment. It then plays its full three frames.
    rt::Listener next([&](Event&) { second = Sound("test_tenth").play(); });
    first->addEventListener(Event::SOUND_COMPLETE, next);
    runtime.step(3);
    ASSERT_TRUE(second);
    auto done = count(second);
    runtime.step(3);
    EXPECT_EQ(done->count, 1);
}

TEST_F(SoundTest, NoChannelWhenEveryVoiceIsTaken) {
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (std::size_t i = 0; i < Mixer::kMaxVoices; ++i) {
        // Endless loops never give up their places, so the mixer stays full until one is stopped.
        channels.push_back(Sound("test_second").play(0, Sound::kLoopForever));
        ASSERT_TRUE(channels.back());
    }
    // A full mixer answers with a null channel: it neither throws nor cuts off a playing voice.
    // Callers have to check for it.
    EXPECT_EQ(Sound("test_second").play(), nullptr);
    channels.front()->stop();
    EXPECT_NE(Sound("test_second").play(), nullptr);
}

TEST(MixerTest, MixesTwoVoicesWithTheirVolumesAtTheMasterLevel) {
    Mixer mixer;  // no output: only what the test renders
    auto flat = std::make_shared<rt::PcmSound>();
    flat->samples.assign(100, 0.5f);
    auto ramp = std::make_shared<rt::PcmSound>();
    for (int i = 0; i < 50; ++i) ramp->samples.push_back(static_cast<float>(i) / 100.0f);

    auto a = mixer.play(flat, 0, 0, 0.5);
    auto b = mixer.play(ramp, 0, 0, 0.25);
    std::vector<float> out(2 * 60);
    mixer.render(out.data(), 60, 2);
    for (int i = 0; i < 60; ++i) {
        // The constant voice gives 0.5 * 0.5 = 0.25 and the ramp 0.25 * i / 100, so frame 49 adds
        // up to 0.3725 before the master level. From frame 50 only the constant is left. Both
        // output channels carry the same value, interleaved.
        const float expected =
            (0.25f + (i < 50 ? 0.25f * static_cast<float>(i) / 100.0f : 0.0f)) * Mixer::kMasterLevel;
        EXPECT_FLOAT_EQ(out[2 * i], expected) << "frame " << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], expected) << "frame " << i;
    }
    EXPECT_EQ(mixer.activeVoices(), 1u) << "the ramp has played out";
    EXPECT_DOUBLE_EQ(b->position(), 50 * 1000.0 / rt::PcmSound::kSampleRate) << "at its end";

    // The new volume holds in full from the first frame of the next render. Sixty of the 100
    // samples are used up, so 40 remain at 0.5, followed by silence.
    a->setVolume(1.0);
    std::vector<float> rest(60);
    mixer.render(rest.data(), 60, 1);
    for (int i = 0; i < 40; ++i) EXPECT_FLOAT_EQ(rest[i], 0.5f * Mixer::kMasterLevel) << "frame " << 60 + i;
    for (int i = 40; i < 60; ++i) EXPECT_FLOAT_EQ(rest[i], 0.0f) << "frame " << 60 + i;

    int reports = 0;
    rt::Listener onDone([&](Event&) { ++reports; });
    // Both voices have already played out, but listeners added now still hear of it, because the
    // reports wait in the queue.
    a->addEventListener(Event::SOUND_COMPLETE, onDone);
    b->addEventListener(Event::SOUND_COMPLETE, onDone);
    EXPECT_EQ(reports, 0) << "render only queues completions";
    mixer.deliverCompletions();
    EXPECT_EQ(reports, 2);
    // A report leaves the queue when it is sent, so a second delivery adds nothing.
    mixer.deliverCompletions();
    EXPECT_EQ(reports, 2);
}

TEST(MixerTest, AChannelStoppedAfterItPlayedOutButBeforeItsReportSendsNone) {
    Mixer mixer;
    auto sound = pcm(1);
    auto channel = mixer.play(sound, 0, 0, 1);
    int reports = 0;
    rt::Listener onDone([&](Event&) { ++reports; });
    channel->addEventListener(Event::SOUND_COMPLETE, onDone);
    std::vector<float> out(100);
    mixer.render(out.data(), out.size(), 1);  // the device played it out; the report waits for the game
    // stop() withdraws the report that is already waiting, while the position stays at the end of
    // the sound.
    channel->stop();
    mixer.deliverCompletions();
    EXPECT_EQ(reports, 0);
    EXPECT_DOUBLE_EQ(channel->position(), sound->lengthMs());
    EXPECT_FALSE(channel->isPlaying());
}

TEST(MixerTest, TheSumIsHeldUnderFullScaleAndVolumesBelowZeroAreSilent) {
    Mixer mixer;
    auto loud = std::make_shared<rt::PcmSound>();
    loud->samples.assign(10, 0.9f);
    mixer.play(loud, 0, 0, 1.0);
    mixer.play(loud, 0, 0, 1.0);
    mixer.play(loud, 0, 0, -3.0);  // would pull the sum to -0.9 if it counted
    std::vector<float> out(10);
    mixer.render(out.data(), 10, 1);
    // Two voices of 0.9 add up to 1.8 before the master level. All ten samples are checked, so the
    // limiter must hold from the very first one, without time to settle.
    for (float s : out) {
        EXPECT_LT(s, 1.0f);
        EXPECT_GT(s, Mixer::kLimit * 0.95f) << "turned down, not silenced";
    }
}

TEST(MixerTest, FeedsTheAudioDeviceFromItsOwnThread) {
    // SDL's dummy driver pulls like a device without making a sound.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver name is set before this mixer opens its device, since SDL reads it when its audio
    // starts.
    Mixer mixer;
    if (!mixer.openDevice()) GTEST_SKIP() << "SDL offers no audio driver here";
    auto channel = mixer.play(pcm(50), 0, 0, 1);
    int reports = 0;
    rt::Listener onDone([&](Event&) { ++reports; });
    channel->addEventListener(Event::SOUND_COMPLETE, onDone);
    // Waits at most 500 times 10 ms, about five seconds, and stops at the first report. pump()
    // sends the reports on this thread, so a plain int can count them.
    for (int i = 0; i < 500 && reports == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer.pump();
    }
    EXPECT_EQ(reports, 1);
    EXPECT_DOUBLE_EQ(channel->position(), 50);
    // Detaches the output so that the device stops pulling from the mixer before the test's
    // objects go away.
    mixer.setOutput(nullptr);
}

}  // namespace
