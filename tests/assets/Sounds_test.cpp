/*
 * Checks the game's synthesised sounds against limits on length, level and how they start and end.
 * The sounds are reached either by name through the asset library or straight from the
 * synthesiser, and both ways must give the same object, also when several threads ask at once. The
 * library is one instance shared by the process, so the test that fills it clears it before and
 * after. Limits in seconds rest on the fixed sample rate, and sample values are compared as floats
 * although sounds are stored in 16 bits.
 */
#include "assets/sounds/Sounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "runtime/registry/Registry.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/sound/SoundData.hpp"

namespace {

constexpr double kRate = rt::PcmSound::kSampleRate;

double seconds(const rt::PcmSound& s) {
    return static_cast<double>(s.size()) / kRate;
}

double rms(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += static_cast<double>(x) * x;
    // The divisor is at least 1, so an empty vector gives 0 and not a division of zero by zero.
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(v.size(), 1)));
}

/// The largest step from one sample to the next anywhere in `v`.
double largestStep(const std::vector<float>& v) {
    double most = 0;
    for (std::size_t i = 1; i < v.size(); ++i)
        most = std::max(most, std::abs(static_cast<double>(v[i]) - v[i - 1]));
    return most;
}

TEST(Sounds, TheLibraryHoldsEveryOneOfTheTwentyEightAndKeepsEachOnceMade) {
    const auto& names = assets::soundNames();
    EXPECT_EQ(names.size(), 28u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    auto& library = rt::AssetLibrary::instance();
    library.clear();
    assets::registerSounds();
    for (const auto& name : names) {
        ASSERT_TRUE(library.has(name)) << name;
        EXPECT_EQ(library.kindOf(name), rt::AssetLibrary::Kind::Sound) << name;
    }
    const auto first = library.sound("sound_menu_touch");
    // Shared pointers compare by address, so this fails if a second request makes an equal but
    // separate sound.
    EXPECT_EQ(library.sound("sound_menu_touch"), first) << "made once and kept";
    // Without waiting, the library gives the promise of the samples; the worker makes the very same ones.
    const auto data = library.soundData("sound_tevrin_map");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(library.soundData("sound_tevrin_map"), data);
    EXPECT_EQ(data->wait(), assets::synthesisedSound("sound_tevrin_map"));
    library.clear();
}

TEST(Sounds, WhileTheWorkerMakesThemEverySoundIsMadeOnceWhoeverAsksFirst) {
    const auto& names = assets::soundNames();
    assets::prepareSoundsInBackground();
    // Two threads of their own ask from opposite ends while the worker goes through the list, so each
    // sound is asked for while another thread may be making it.
    std::vector<std::shared_ptr<const rt::PcmSound>> backwards(names.size());
    // The thread writes only to its own vector, which already has its full size, so no element
    // moves while the main thread fills the other one. Nothing reads `backwards` before the join.
    std::thread other([&] {
        // The index is unsigned, so it is tested before it is lowered: with three names it visits
        // 2, 1 and 0 and then stops, without wrapping.
        for (std::size_t i = names.size(); i-- > 0;) backwards[i] = assets::synthesisedSound(names[i]);
    });
    std::vector<std::shared_ptr<const rt::PcmSound>> forwards;
    for (const auto& name : names) forwards.push_back(assets::synthesisedSound(name));
    other.join();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_NE(forwards[i], nullptr);
        EXPECT_GT(forwards[i]->size(), 0u);
        EXPECT_EQ(forwards[i], backwards[i]) << "one sound object, whichever thread made it";
    }
    // Asking for the preparation again must do no harm: sounds already handed out stay the same
    // objects.
    assets::prepareSoundsInBackground();
    EXPECT_EQ(assets::synthesisedSound(names.front()), forwards.front());
}

TEST(Sounds, MusicLoopsAndJinglesHaveTheirLengthsAndSeamlessEnds) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
        bool loops;
    };
    const std::vector<Case> cases = {
        {"sound_tevrin_menu", 60, 70, true},  {"sound_tevrin_map", 60, 70, true},
        {"sound_tevrin_game2", 60, 70, true}, {"sound_tevrin_lose", 2, 4, false},
        {"sound_tevrin_win", 3, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sound = assets::synthesisedSound(c.name);
        EXPECT_EQ(sound->bytes(), sound->size() * 2) << "kept as 16-bit samples";
        EXPECT_GE(seconds(*sound), c.minSeconds);
        EXPECT_LE(seconds(*sound), c.maxSeconds);
        const auto s = sound->floats();
        const double level = rms(s);
        EXPECT_GT(level, 0.025) << "music, not near-silence";
        // Only the upper peak is measured here; the effects' test below takes both signs.
        EXPECT_LT(*std::max_element(s.begin(), s.end()), 0.5f) << "headroom for the effects on top";
        if (c.loops) {
            // Whole periods of the tune, at least 60 ms in the last thousandth (the restart test in
            // SoundMix_test plays the seam), each the same: the file is the period repeated.
            const std::size_t half = s.size() / 2;
            EXPECT_GE(seconds(*sound), 59.999);
            EXPECT_TRUE(
                std::equal(s.begin(), s.begin() + 1000, s.begin() + static_cast<std::ptrdiff_t>(half)))
                << "two periods";
        } else {
            EXPECT_LT(std::abs(s.back()), 0.01f) << "a jingle ends in silence";
        }
    }
}

TEST(Sounds, EffectsAreShortFinishedSoundsAndTheRollingLoopIsSeamless) {
    for (const auto& name : assets::soundNames()) {
        // Names with this prefix are held to the limits of the test above instead.
        if (name.starts_with("sound_tevrin")) continue;
        SCOPED_TRACE(name);
        const auto sound = assets::synthesisedSound(name);
        const auto s = sound->floats();
        // An assertion and not an expectation, because the peak and the end samples below are read
        // through iterators and references that an empty vector doesn't have.
        ASSERT_FALSE(s.empty());
        EXPECT_LE(seconds(*sound), name == "sound_circle_sound" ? 8.0 : 3.0);
        // The peak counts both directions: samples from -0.6 to 0.4 give 0.6.
        const float peak =
            std::max(*std::max_element(s.begin(), s.end()), -*std::min_element(s.begin(), s.end()));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.95f);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
        if (name == "sound_ballslow_sound") {
            EXPECT_GE(seconds(*sound), 1.0);
            // When the loop wraps, the last sample is followed by the first. That step may be as
            // large as the largest one inside the sound, since a step of that size already occurs
            // in it.
            EXPECT_LE(std::abs(static_cast<double>(s.front()) - s.back()), largestStep(s));
        } else {
            EXPECT_LT(std::abs(s.front()), 0.05f) << "no click at the start";
            EXPECT_LT(std::abs(s.back()), 0.01f) << "no click at the end";
        }
    }
}

}  // namespace
