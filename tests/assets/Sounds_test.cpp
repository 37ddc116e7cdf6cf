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

namespace {

constexpr double kRate = rt::PcmSound::kSampleRate;

double seconds(const rt::PcmSound& s) {
    return static_cast<double>(s.samples.size()) / kRate;
}

double rms(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += static_cast<double>(x) * x;
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(v.size(), 1)));
}

/// The largest step from one sample to the next anywhere in `v`.
double largestStep(const std::vector<float>& v) {
    double most = 0;
    for (std::size_t i = 1; i < v.size(); ++i)
        most = std::max(most, std::abs(static_cast<double>(v[i]) - v[i - 1]));
    return most;
}

/// What is heard when the game's player restarts a track at 0.999 of its length: the old pass plays on
/// to its end while the new one starts.
std::vector<float> twoPassesAsTheGamePlaysThem(const std::vector<float>& s) {
    const auto restart = static_cast<std::size_t>(std::ceil(0.999 * static_cast<double>(s.size())));
    std::vector<float> out(restart + s.size(), 0.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        out[i] += s[i];
        out[restart + i] += s[i];
    }
    return out;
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
    EXPECT_EQ(library.sound("sound_menu_touch"), first) << "made once and kept";
    library.clear();
}

TEST(Sounds, WhileTheWorkerMakesThemEverySoundIsMadeOnceWhoeverAsksFirst) {
    const auto& names = assets::soundNames();
    assets::prepareSoundsInBackground();
    // Two threads of their own ask from opposite ends while the worker goes through the list, so each
    // sound is asked for while another thread may be making it.
    std::vector<std::shared_ptr<const rt::PcmSound>> backwards(names.size());
    std::thread other([&] {
        for (std::size_t i = names.size(); i-- > 0;) backwards[i] = assets::synthesisedSound(names[i]);
    });
    std::vector<std::shared_ptr<const rt::PcmSound>> forwards;
    for (const auto& name : names) forwards.push_back(assets::synthesisedSound(name));
    other.join();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_NE(forwards[i], nullptr);
        EXPECT_FALSE(forwards[i]->samples.empty());
        EXPECT_EQ(forwards[i], backwards[i]) << "one sound object, whichever thread made it";
    }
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
        {"sound_tevrin_menu", 15, 40, true},  {"sound_tevrin_map", 15, 40, true},
        {"sound_tevrin_game2", 15, 40, true}, {"sound_tevrin_lose", 2, 4, false},
        {"sound_tevrin_win", 3, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sound = assets::synthesisedSound(c.name);
        EXPECT_GE(seconds(*sound), c.minSeconds);
        EXPECT_LE(seconds(*sound), c.maxSeconds);
        const auto& s = sound->samples;
        const double level = rms(s);
        EXPECT_GT(level, 0.05) << "music, not near-silence";
        EXPECT_LT(*std::max_element(s.begin(), s.end()), 0.8f) << "headroom for the effects on top";
        if (c.loops) {
            // Across the restart the sound steps no more than it does inside the music itself.
            const auto played = twoPassesAsTheGamePlaysThem(s);
            const std::size_t seam =
                static_cast<std::size_t>(std::ceil(0.999 * static_cast<double>(s.size())));
            const std::vector<float> aroundSeam(
                played.begin() + static_cast<std::ptrdiff_t>(seam - 4000),
                played.begin() + static_cast<std::ptrdiff_t>(s.size() + 4000));
            EXPECT_LE(largestStep(aroundSeam), largestStep(s) * 1.05);
            EXPECT_LT(rms(aroundSeam), level * 2.5) << "the overlap does not double the music";
        } else {
            EXPECT_LT(std::abs(s.back()), 0.01f) << "a jingle ends in silence";
        }
    }
}

TEST(Sounds, EffectsAreShortFinishedSoundsAndTheRollingLoopIsSeamless) {
    for (const auto& name : assets::soundNames()) {
        if (name.starts_with("sound_tevrin")) continue;
        SCOPED_TRACE(name);
        const auto sound = assets::synthesisedSound(name);
        const auto& s = sound->samples;
        ASSERT_FALSE(s.empty());
        EXPECT_LE(seconds(*sound), name == "sound_circle_sound" ? 8.0 : 3.0);
        const float peak =
            std::max(*std::max_element(s.begin(), s.end()), -*std::min_element(s.begin(), s.end()));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.95f);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
        if (name == "sound_ballslow_sound") {
            EXPECT_GE(seconds(*sound), 1.0);
            EXPECT_LE(std::abs(static_cast<double>(s.front()) - s.back()), largestStep(s));
        } else {
            EXPECT_LT(std::abs(s.front()), 0.05f) << "no click at the start";
            EXPECT_LT(std::abs(s.back()), 0.01f) << "no click at the end";
        }
    }
}

}  // namespace
