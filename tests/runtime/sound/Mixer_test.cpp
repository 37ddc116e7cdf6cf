// The mixing itself: master level and limiter, the fades of stopped and part-way voices, and a sound
// restarted in the last moment of its pass following on from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "runtime/events/Event.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/sound/SoundChannel.hpp"
#include "runtime/sound/SoundData.hpp"

namespace {

using rt::Mixer;

// With a constant sample value, the output shows the gain directly: a fade, a gap or two voices
// overlapping each appear as a change of level.
std::shared_ptr<rt::PcmSound> flat(std::size_t samples, float value) {
    auto sound = std::make_shared<rt::PcmSound>();
    sound->samples.assign(samples, value);
    return sound;
}

// Rendering is what moves the voices on, so tests use it to let time pass, sometimes ignoring the
// result. The buffer has room for one float per frame, which fits the single channel asked for in
// the last argument.
std::vector<float> render(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(frames);
    mixer.render(out.data(), frames, 1);
    return out;
}

// Gives the largest distance from zero on either side, and 0 for an empty buffer.
double peakOf(const std::vector<float>& v) {
    double peak = 0;
    for (float x : v) peak = std::max(peak, static_cast<double>(std::abs(x)));
    return peak;
}

TEST(MixerLevels, ALoudSumIsHeldUnderFullScaleAndTheLevelComesBackAfterIt) {
    Mixer mixer;
    // Four full-scale square waves in step: four times full scale before the master level.
    auto square = std::make_shared<rt::PcmSound>();
    // The sign flips every 50 samples. The sound is as long as the first render below, so the loud
    // voices end exactly where that render does.
    for (int i = 0; i < 44100; ++i) square->samples.push_back((i / 50) % 2 == 0 ? 1.0f : -1.0f);
    for (int i = 0; i < 4; ++i) mixer.play(square, 0, 0, 1);
    // Lasts 132300 samples while the two renders take 88200, so this voice is still sounding at
    // the end and its level can be followed throughout.
    auto quiet = flat(44100 * 3, 0.25f);
    mixer.play(quiet, 0, 0, 1);
    const auto loud = render(mixer, 44100);
    // Checked from the very first frame, so the limiter may not let the start through while it is
    // still reacting.
    EXPECT_LE(peakOf(loud), Mixer::kCeiling);
    // Settled, the peaks sit at the limiter's level, a little under full scale.
    std::vector<float> settled(loud.begin() + 22050, loud.end());
    // The first half of the render is left out to give the limiter time to settle.
    EXPECT_NEAR(peakOf(settled), Mixer::kLimit, 0.01);
    // Once the loud voices have ended, the quiet one comes back up to its own level within a second.
    const auto after = render(mixer, 44100);
    EXPECT_LT(after.front(), 0.25f * Mixer::kMasterLevel * 0.99f) << "turned down at first";
    EXPECT_NEAR(after.back(), 0.25f * Mixer::kMasterLevel, 0.005f);
    // The quiet sound is constant, so any dip here would come from the limiter's gain. The small
    // margin allows for float rounding.
    for (std::size_t i = 1; i < after.size(); ++i)
        ASSERT_GE(after[i], after[i - 1] - 1e-6f) << "rises smoothly";
}

TEST(MixerEdges, AStoppedVoiceFadesOutInAFewMillisecondsAndSendsNothing) {
    Mixer mixer;
    auto sound = flat(44100, 0.5f);
    auto channel = mixer.play(sound, 0, 0, 1);
    int reports = 0;
    rt::Listener onDone([&](rt::Event&) { ++reports; });
    channel->addEventListener(rt::Event::SOUND_COMPLETE, onDone);
    render(mixer, 1000);
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
    // The position stays where the voice was stopped: 1000 frames, turned into milliseconds.
    EXPECT_DOUBLE_EQ(channel->position(), 1000 * 1000.0 / rt::PcmSound::kSampleRate);
    EXPECT_EQ(mixer.activeVoices(), 0u) << "a fading voice takes no place";
    // The loops below index up to kEdgeFrames, so this render has to be longer than the fade.
    const auto out = render(mixer, 400);
    const float full = 0.5f * Mixer::kMasterLevel;
    // The fade has begun in the first frame but has taken off less than 5 %, so the stop makes no
    // audible jump.
    EXPECT_LT(out.front(), full);
    EXPECT_GT(out.front(), full * 0.95f);
    for (std::size_t i = 1; i < Mixer::kEdgeFrames; ++i) {
        ASSERT_LT(out[i], out[i - 1]) << "frame " << i;
        // An even fade would drop by full / kEdgeFrames per frame. Twice that is allowed, which
        // leaves room for a curved fade but not for a sudden step.
        ASSERT_LT(out[i - 1] - out[i], 2 * full / Mixer::kEdgeFrames) << "no step at frame " << i;
    }
    for (std::size_t i = Mixer::kEdgeFrames; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << "frame " << i;
    // Reports would go out in this call, so without it the count would be zero whether or not one
    // was pending.
    mixer.deliverCompletions();
    EXPECT_EQ(reports, 0);
}

TEST(MixerEdges, AVoiceStoppedBeforeItSoundedIsGoneAtOnce) {
    Mixer mixer;
    auto channel = mixer.play(flat(1000, 0.5f), 0, 0, 1);
    // No frame was rendered since play, so there is no sounding level to fade from and the output
    // is silent from its first frame.
    channel->stop();
    const auto out = render(mixer, 100);
    EXPECT_EQ(peakOf(out), 0.0);
}

TEST(MixerEdges, AVoiceStartedPartWayFadesInAndOneFromTheStartDoesNot) {
    Mixer mixer;
    auto sound = flat(44100, 0.5f);
    // Starting at 100 ms means starting in the middle of the samples, where the level would
    // otherwise jump from silence to full.
    mixer.play(sound, 100, 0, 1);
    auto partWay = render(mixer, 400);
    const float full = 0.5f * Mixer::kMasterLevel;
    EXPECT_LT(partWay.front(), full * 0.05f);
    for (std::size_t i = 1; i < Mixer::kEdgeFrames; ++i)
        ASSERT_GT(partWay[i], partWay[i - 1]) << "frame " << i;
    // The fade takes frames 0 to kEdgeFrames - 1, so this is the first frame at full level.
    EXPECT_FLOAT_EQ(partWay[Mixer::kEdgeFrames], full);
    // A second mixer is used because the first one still has a voice playing, which would add to
    // the level.
    Mixer other;
    other.play(sound, 0, 0, 1);
    EXPECT_FLOAT_EQ(render(other, 1).front(), full);
}

TEST(MixerFollowOn, ASoundRestartedInTheLastMomentOfItsPassFollowsOnFromItsLastSample) {
    // A pass of 10000 samples of 0.25: followed on, the two passes make one flat stretch; started at once,
    // they overlap at twice the level for what is left of the first.
    struct Case {
        const char* what;
        std::size_t playedBefore;  // samples of the first pass played when the sound starts again
        bool sameSound, firstLoopsForever;
        double startMs;
        bool followsOn;
    };
    // The first three cases satisfy all the conditions for following on. Each of the others breaks
    // just one: time left, same sound, not looping, or starting at 0.
    const std::vector<Case> cases = {
        {"10 samples before the end", 9990, true, false, 0, true},
        {"20 samples before the end (the last 0.2 %)", 9980, true, false, 0, true},
        {"a sample before the end", 9999, true, false, 0, true},
        {"30 samples before the end: too early to be a restart", 9970, true, false, 0, false},
        {"another sound with the same samples", 9990, false, false, 0, false},
        {"over a voice that loops by itself", 9990, true, true, 0, false},
        {"from a position, not the beginning", 9990, true, false, 1, false},
    };
    // The level of one voice alone. Two voices at once give twice this, and a gap between passes
    // gives 0.
    const float one = 0.25f * Mixer::kMasterLevel;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer mixer;
        auto sound = flat(10000, 0.25f);
        mixer.play(sound, 0, c.firstLoopsForever ? Mixer::kLoopForever : 0, 1);
        render(mixer, c.playedBefore);
        // The other sound has equal samples but is a separate object, so the case shows that the
        // sounds are matched by identity and not by content.
        auto again = mixer.play(c.sameSound ? sound : flat(10000, 0.25f), c.startMs, 0, 1);
        ASSERT_TRUE(again);
        // With 9990 samples played, 10 are left and 210 frames are rendered: 10 finish the first
        // pass and 200 belong to the second.
        const std::size_t left = 10000 - c.playedBefore;
        const auto out = render(mixer, left + 200);
        if (c.followsOn) {
            for (std::size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], one) << "frame " << i;
            EXPECT_DOUBLE_EQ(again->position(), 200 * 1000.0 / rt::PcmSound::kSampleRate)
                << "the new pass counts from its own first sample";
        } else {
            // This is the last frame of the first pass. The bound is far below double because the
            // voice started from 1 ms is still fading in after so few frames.
            EXPECT_GT(out[left - 1], 1.02f * one) << "both sound together";
        }
    }
}

}  // namespace

namespace {

// Plays the same wave in both forms through two separate mixers and compares the outputs frame by
// frame.
TEST(MixerSamples, SixteenBitSamplesMixAsTheFloatsTheyStandForAtHalfTheMemory) {
    std::vector<float> wave(4410);
    for (std::size_t i = 0; i < wave.size(); ++i)
        wave[i] = static_cast<float>(0.9 * std::sin(static_cast<double>(i) * 0.05));
    auto wide = std::make_shared<rt::PcmSound>(rt::PcmSound::in16Bit(wave));
    auto floats = std::make_shared<rt::PcmSound>();
    floats->samples = wave;
    ASSERT_TRUE(wide->is16Bit());
    EXPECT_EQ(wide->size(), wave.size());
    EXPECT_EQ(wide->bytes() * 2, floats->bytes());
    EXPECT_DOUBLE_EQ(wide->lengthMs(), floats->lengthMs());
    // Mixed from the start, part-way (through the fade-in) and at half volume, the 16-bit sound gives what
    // its float version gives, to within half a 16-bit step at the master level.
    for (const double startMs : {0.0, 20.0}) {
        for (const double volume : {1.0, 0.5}) {
            SCOPED_TRACE("from " + std::to_string(startMs) + " ms at volume " + std::to_string(volume));
            Mixer a, b;
            auto ca = a.play(wide, startMs, 0, volume);
            auto cb = b.play(floats, startMs, 0, volume);
            const auto outA = render(a, 4000), outB = render(b, 4000);
            double worst = 0;
            for (std::size_t i = 0; i < outA.size(); ++i)
                worst = std::max(worst, static_cast<double>(std::abs(outA[i] - outB[i])));
            // Rounding to 16 bits is off by at most half a step, which the master level then
            // scales. The extra 1e-7 is for float arithmetic. At half volume the error halves too,
            // so one bound serves both.
            EXPECT_LE(worst, 0.5 / rt::PcmSound::k16BitScale * Mixer::kMasterLevel + 1e-7);
            // Guards against two silent outputs, which would agree perfectly.
            EXPECT_GT(peakOf(outA), 0.5 * volume * Mixer::kMasterLevel);
            EXPECT_DOUBLE_EQ(ca->position(), cb->position());
        }
    }
    const auto back = wide->floats();
    for (std::size_t i = 0; i < wave.size(); ++i) ASSERT_NEAR(back[i], wave[i], 0.5 / 32767 + 1e-7) << i;
}

TEST(MixerPending, MusicWaitsSilentAtItsStartForSamplesBeingMadeAndAnEffectIsDropped) {
    struct Case {
        const char* what;
        Mixer::IfNotReady ifNotReady;
        double startMs;
    };
    const std::vector<Case> cases = {
        {"an effect", Mixer::IfNotReady::Drop, 0},
        {"music from its beginning", Mixer::IfNotReady::Wait, 0},
        {"music from a position", Mixer::IfNotReady::Wait, 100},
    };
    const float full = 0.5f * Mixer::kMasterLevel;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer mixer;
        auto data = std::make_shared<rt::SoundData>();
        auto channel = mixer.play(data, c.startMs, 0, 1, c.ifNotReady);
        if (c.ifNotReady == Mixer::IfNotReady::Drop) {
            EXPECT_EQ(channel, nullptr) << "dropped rather than late";
            EXPECT_EQ(mixer.activeVoices(), 0u);
            // The play that was dropped is not revived when the samples arrive. It takes a new
            // call to start the sound.
            data->fulfil(flat(1000, 0.5f));
            EXPECT_NE(mixer.play(data, 0, 0, 1, c.ifNotReady), nullptr) << "once made, it plays";
            continue;
        }
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(mixer.activeVoices(), 1u) << "it holds its voice while it waits";
        EXPECT_EQ(peakOf(render(mixer, 2000)), 0.0) << "silent while the samples are made";
        EXPECT_DOUBLE_EQ(channel->position(), c.startMs) << "the time waited does not count";
        // The samples arrive between two renders, so the next render is the first that can use
        // them and its first frame shows how the voice starts.
        data->fulfil(flat(44100, 0.5f));
        const auto out = render(mixer, 1000);
        if (c.startMs == 0) {
            EXPECT_FLOAT_EQ(out.front(), full) << "starts from its first sample, as it would have";
        } else {
            EXPECT_LT(out.front(), full * 0.05f) << "fades in from part-way";
            EXPECT_FLOAT_EQ(out[Mixer::kEdgeFrames], full);
        }
        EXPECT_DOUBLE_EQ(channel->position(), c.startMs + 1000 * 1000.0 / rt::PcmSound::kSampleRate);
        int reports = 0;
        rt::Listener onDone([&](rt::Event&) { ++reports; });
        channel->addEventListener(rt::Event::SOUND_COMPLETE, onDone);
        // 1000 of the 44100 samples have been played, so this render is long enough to reach the
        // end from either starting position.
        render(mixer, 44100);
        mixer.deliverCompletions();
        EXPECT_EQ(reports, 1) << "and completes after its whole pass";
    }
}

TEST(MixerPending, MusicStoppedWhileItWaitsNeverSounds) {
    Mixer mixer;
    auto data = std::make_shared<rt::SoundData>();
    // Set to loop forever, so if the stop were forgotten when the samples arrive, the voice would
    // be heard in the render below.
    auto channel = mixer.play(data, 0, Mixer::kLoopForever, 1, Mixer::IfNotReady::Wait);
    ASSERT_NE(channel, nullptr);
    render(mixer, 500);
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(mixer.activeVoices(), 0u);
    data->fulfil(flat(1000, 0.5f));
    EXPECT_EQ(peakOf(render(mixer, 2000)), 0.0);
}

}  // namespace
