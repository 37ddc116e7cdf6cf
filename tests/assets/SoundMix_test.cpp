// The game's 28 sounds as they meet in the mixer: clean edges, no clicks, their places in the mix, music
// loops that survive a late restart, and no clipping when the loudest effect lands on the loudest music.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "assets/sounds/Instruments.hpp"
#include "assets/sounds/Sounds.hpp"
#include "assets/synth/Synth.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/sound/SoundChannel.hpp"
#include "tools/sound-dump/Measure.hpp"

namespace {

using rt::Mixer;

constexpr double kRate = rt::PcmSound::kSampleRate;

enum class Kind { Frequent, Reward, Warning, Other, Loop, Jingle };

struct Entry {
    const char* name;
    Kind kind;
    const char* music;  ///< for the frequent effects: the track they are heard over
};

const std::vector<Entry>& allSounds() {
    static const std::vector<Entry> entries = {
        {"sound_tevrin_menu", Kind::Loop, nullptr},
        {"sound_tevrin_map", Kind::Loop, nullptr},
        {"sound_tevrin_game2", Kind::Loop, nullptr},
        {"sound_tevrin_win", Kind::Jingle, nullptr},
        {"sound_tevrin_lose", Kind::Jingle, nullptr},
        {"sound_menu_press", Kind::Frequent, "sound_tevrin_menu"},
        {"sound_menu_touch", Kind::Frequent, "sound_tevrin_menu"},
        {"sound_mapselect_press", Kind::Frequent, "sound_tevrin_map"},
        {"sound_mapselect_touch", Kind::Frequent, "sound_tevrin_map"},
        {"sound_shootball_sound", Kind::Frequent, "sound_tevrin_game2"},
        {"sound_shootin", Kind::Frequent, "sound_tevrin_game2"},
        {"sound_ballclear1", Kind::Frequent, "sound_tevrin_game2"},
        {"sound_ballclear2", Kind::Frequent, "sound_tevrin_game2"},
        {"sound_gapaward_sound", Kind::Reward, nullptr},
        {"sound_distanceaward_sound", Kind::Reward, nullptr},
        {"sound_arriave_sound", Kind::Reward, nullptr},
        {"sound_shotfruit_sound", Kind::Reward, nullptr},
        {"sound_fruit_sound", Kind::Reward, nullptr},
        {"sound_ballblink_sound", Kind::Reward, nullptr},
        {"sound_distancewarn_sound", Kind::Warning, nullptr},
        {"sound_circle_sound", Kind::Other, nullptr},
        {"sound_hushin", Kind::Other, nullptr},
        {"sound_ballfast_sound", Kind::Other, nullptr},
        {"sound_ballslow_sound", Kind::Other, nullptr},
        {"sound_partback", Kind::Other, nullptr},
        {"sound_partbackhit", Kind::Other, nullptr},
        {"sound_bomb_sound", Kind::Other, nullptr},
        {"sound_decreasespeed_sound", Kind::Other, nullptr},
    };
    return entries;
}

std::vector<float> samplesOf(const std::string& name) {
    return assets::synthesisedSound(name)->floats();
}

bool isMusic(Kind kind) {
    return kind == Kind::Loop || kind == Kind::Jingle;
}

/// How loud a sound is heard: an effect by its loudest 400 ms, music by its gated mean.
double loudness(const std::string& name, Kind kind) {
    const auto l = soundcheck::loudnessOf(samplesOf(name));
    return isMusic(kind) ? l.integrated : l.maxMomentary;
}

double largestStep(const std::vector<float>& s) {
    double most = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        most = std::max(most, std::abs(static_cast<double>(s[i]) - s[i - 1]));
    return most;
}

TEST(SoundMix, TheTableCoversEveryOneOfTheTwentyEight) {
    std::vector<std::string> listed;
    for (const auto& e : allSounds()) listed.emplace_back(e.name);
    std::vector<std::string> names = assets::soundNames();
    std::sort(listed.begin(), listed.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(listed, names);
}

TEST(SoundMix, EverySoundHasCleanEdgesNoClicksAndNoClipping) {
    for (const auto& e : allSounds()) {
        SCOPED_TRACE(e.name);
        const auto& s = samplesOf(e.name);
        ASSERT_GT(s.size(), 100u);
        const double peak = soundcheck::peakOf(s);
        EXPECT_LE(peak, 0.95) << "a sound keeps its peaks off full scale";
        // Clipping shows as a run of samples held at the same extreme.
        std::size_t held = 0, longestHeld = 0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            held = (s[i] == s[i - 1] && std::abs(s[i]) > 0.5 * peak) ? held + 1 : 0;
            longestHeld = std::max(longestHeld, held);
        }
        EXPECT_LT(longestHeld, 2u) << "flat tops";
        EXPECT_LT(std::abs(s.front()), 0.01f) << "starts near silence";
        EXPECT_LT(std::abs(s.back()), 0.01f) << "ends near silence";
        const auto clicks = soundcheck::clicksIn(s, 2.2);
        for (const auto& c : clicks)
            ADD_FAILURE() << "a click at " << c.at * 1000 / kRate << " ms, " << c.ratio
                          << " times the steps around it, " << c.dBOfPeak << " dB of the peak";
        for (const auto& b : soundcheck::burstsIn(s))
            ADD_FAILURE() << "a burst at " << b.at * 1000 / kRate << " ms, " << b.overBefore
                          << " dB over the 20 ms before and " << b.overAfter << " dB over the 10 ms after";
        if (e.kind == Kind::Loop || std::string(e.name) == "sound_ballslow_sound") {
            // Looped, the end runs into the start: that step is one like any inside the sound.
            std::vector<float> seam(s.end() - 2000, s.end());
            seam.insert(seam.end(), s.begin(), s.begin() + 2000);
            EXPECT_TRUE(soundcheck::clicksIn(seam, 2.2).empty()) << "a click where the loop wraps";
            EXPECT_LE(std::abs(static_cast<double>(s.front()) - s.back()), largestStep(s));
        }
    }
}

TEST(SoundMix, TheBurstCheckFindsALayerThatStartsWithAStepAndPassesOneThatFadesIn) {
    // A low rumble (fading in) with a layer of noise added at 400 ms, shaped as the case says.
    struct Case {
        const char* what;
        double attack, tau;  ///< the layer's linear rise and the time constant of its fall, seconds
        bool burst;
    };
    const std::vector<Case> cases = {
        {"a spark that starts with a step", 0.0002, 0.003, true},
        {"the same spark fading in as it fades out", 0.004, 0.006, false},
        {"noise that starts with a step and stays", 0.0002, 10.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t n = static_cast<std::size_t>(0.8 * kRate),
                          at = static_cast<std::size_t>(0.4 * kRate);
        const auto noise = assets::synth::noise(0.8, assets::synth::NoiseColor::White, 7);
        std::vector<float> s(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            s[i] =
                static_cast<float>(0.5 * std::min(1.0, t / 0.05) * std::sin(2 * std::numbers::pi * 80 * t));
            if (i < at) continue;
            const double u = t - 0.4;
            s[i] += static_cast<float>(0.1 * noise[i] * std::min(1.0, u / c.attack) * std::exp(-u / c.tau));
        }
        const auto bursts = soundcheck::burstsIn(s);
        EXPECT_EQ(bursts.size(), c.burst ? 1u : 0u);
        if (c.burst && !bursts.empty()) {
            EXPECT_NEAR(static_cast<double>(bursts.front().at) / kRate, 0.4, 0.002);
        }
    }
}

TEST(SoundMix, EachKindOfSoundSitsInItsBandOfLoudness) {
    // LUFS: effects by their loudest 400 ms window, music by the gated mean (see Measure.hpp).
    struct Band {
        double low, high;
    };
    const std::map<Kind, Band> bands = {
        {Kind::Frequent, {-21.5, -16.5}}, {Kind::Reward, {-18.0, -14.0}}, {Kind::Warning, {-20.0, -16.0}},
        {Kind::Other, {-25.0, -14.5}},    {Kind::Loop, {-29.0, -24.5}},   {Kind::Jingle, {-24.0, -20.0}},
    };
    std::vector<double> effects;
    std::map<std::string, double> level;
    for (const auto& e : allSounds()) {
        level[e.name] = loudness(e.name, e.kind);
        if (!isMusic(e.kind)) effects.push_back(level[e.name]);
    }
    std::sort(effects.begin(), effects.end());
    const double median = effects[effects.size() / 2];
    for (const auto& e : allSounds()) {
        SCOPED_TRACE(std::string(e.name) + " at " + std::to_string(level[e.name]) + " LUFS");
        const Band band = bands.at(e.kind);
        EXPECT_GE(level[e.name], band.low);
        EXPECT_LE(level[e.name], band.high);
        if (e.kind == Kind::Frequent) {
            EXPECT_GE(level[e.name], level[e.music] + 6) << "clearly over " << e.music;
        }
        // No effect shouts over the rest; the chain's steady roll is left to sit under them.
        if (!isMusic(e.kind)) {
            EXPECT_LE(level[e.name], median + 3) << "the effects' median is " << median;
            if (std::string(e.name) != "sound_ballslow_sound") {
                EXPECT_GE(level[e.name], median - 4) << "the effects' median is " << median;
            }
        }
    }
}

/// What the mixer sends out (mono) while the game's player restarts a looping track: the first pass is
/// started 300 ms before its end, and the next pass `lateMs` after the moment the player's poll could
/// first see 0.999 of it played.
struct Seam {
    std::vector<float> out;  ///< from 100 ms before the restart on
    std::size_t from = 0;    ///< the sample of the first pass that `out` starts on
};

Seam restartLate(const std::shared_ptr<const rt::PcmSound>& sound, double lateMs) {
    const std::size_t size = sound->size();
    const std::size_t first = size - static_cast<std::size_t>(0.3 * kRate);
    const auto due = static_cast<std::size_t>(std::ceil(0.999 * static_cast<double>(size)));
    const std::size_t restart = due + static_cast<std::size_t>(std::llround(lateMs * kRate / 1000));
    const std::size_t lead = static_cast<std::size_t>(0.1 * kRate);
    Mixer mixer;
    auto pass = mixer.play(sound, static_cast<double>(first) * 1000 / kRate, 0, 1);
    std::vector<float> block(restart - lead - first);
    mixer.render(block.data(), block.size(), 1);
    Seam seam{std::vector<float>(lead + static_cast<std::size_t>(0.2 * kRate)), restart - lead};
    mixer.render(seam.out.data(), lead, 1);
    EXPECT_GE(pass->position() / sound->lengthMs(), 0.999) << "the poll would see the pass as done";
    auto next = mixer.play(sound, 0, 0, 1);
    mixer.render(seam.out.data() + lead, seam.out.size() - lead, 1);
    return seam;
}

TEST(SoundMix, MusicLoopsRestartedUpToSixtyMillisecondsLatePlayOnWithoutAGapOrASlip) {
    for (const char* name : {"sound_tevrin_menu", "sound_tevrin_map", "sound_tevrin_game2"}) {
        const auto sound = assets::synthesisedSound(name);
        const auto s = sound->floats();
        for (double late = 0; late <= 60; late += 2.5) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(late) + " ms late");
            const Seam seam = restartLate(sound, late);
            // What uninterrupted looping would sound: the track's samples on from the same point, wrapping.
            std::vector<float> expected(seam.out.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                expected[i] = s[(seam.from + i) % s.size()] * Mixer::kMasterLevel;
            double worstDifference = 0;
            for (std::size_t i = 0; i < expected.size(); ++i)
                worstDifference =
                    std::max(worstDifference, std::abs(static_cast<double>(seam.out[i]) - expected[i]));
            EXPECT_LT(worstDifference, 1e-5) << "the next pass begins on the sample after the last one";
            // And the level, 5 ms at a time, never falls by more than 1 dB against the uninterrupted music.
            constexpr std::size_t kWindow = 220;
            double worstDip = 0;
            for (std::size_t at = 0; at + kWindow <= expected.size(); at += kWindow / 2) {
                const double want = soundcheck::rmsOf(expected, at, at + kWindow);
                const double got = soundcheck::rmsOf(seam.out, at, at + kWindow);
                if (want > 1e-4) worstDip = std::min(worstDip, soundcheck::dB(got / want));
            }
            EXPECT_GT(worstDip, -1.0);
        }
    }
}

TEST(SoundMix, TheLoudestEffectOverTheLoudestMusicStaysUnderFullScale) {
    std::string loudestEffect, loudestMusic;
    double effectPeak = 0, musicPeak = 0;
    for (const auto& e : allSounds()) {
        const double peak = soundcheck::peakOf(samplesOf(e.name));
        double& best = isMusic(e.kind) ? musicPeak : effectPeak;
        if (peak > best) {
            best = peak;
            (isMusic(e.kind) ? loudestMusic : loudestEffect) = e.name;
        }
    }
    const auto music = assets::synthesisedSound(loudestMusic);
    const auto effect = assets::synthesisedSound(loudestEffect);
    ASSERT_GT(effectPeak + musicPeak, 1.0) << "together they would clip without the master level and limiter";
    {
        // Alone, an effect passes at the master level, untouched by the limiter.
        Mixer mixer;
        mixer.play(effect, 0, 0, 1);
        const auto e = effect->floats();
        std::vector<float> out(e.size());
        mixer.render(out.data(), out.size(), 1);
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_FLOAT_EQ(out[i], e[i] * Mixer::kMasterLevel) << "sample " << i;
    }
    // Over the music: the effect lands on 40 places, among them the music's loudest moment.
    const auto m = music->floats();
    const auto loudestAt = static_cast<std::size_t>(
        std::max_element(m.begin(), m.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }) -
        m.begin());
    std::vector<std::size_t> places = {loudestAt > 2000 ? loudestAt - 2000 : 0};
    for (std::size_t k = 1; k < 40; ++k) places.push_back(k * (m.size() / 2 - effect->size()) / 40);
    for (std::size_t at : places) {
        SCOPED_TRACE("the effect at " + std::to_string(at * 1000 / 44100) + " ms");
        Mixer mixer;
        mixer.play(music, static_cast<double>(at) * 1000 / kRate, 0, 1);
        // After the music's fade-in from a mid-way start, the effect starts with it on the same block.
        std::vector<float> out(effect->size() + 4410);
        mixer.play(effect, 0, 0, 1);
        mixer.render(out.data(), out.size(), 1);
        const double peak = soundcheck::peakOf(out);
        EXPECT_LT(peak, 1.0);
        std::size_t atTop = 0;
        for (float x : out) atTop += std::abs(x) >= 0.99f;
        EXPECT_EQ(atTop, 0u) << "nothing rides at full scale";
    }
}

/// The level of one frequency in a stretch of signal (Goertzel, Hann window), linear.
double levelAt(const std::vector<float>& s, std::size_t from, std::size_t length, double hz) {
    const double w = 2 * std::numbers::pi * hz / kRate;
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const double hann =
            0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / (length - 1));
        const double v = s[from + i] * hann + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = v;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2) / (static_cast<double>(length) / 4);
}

TEST(SoundMix, TheBellsHighNotesFoldNoPartialBackBelowTheTopOfHearing) {
    // The bell is a carrier modulated at 3.5 times its pitch; on these notes its partials of the plain
    // form reach past half the sample rate, and would come back mirrored at 44100 Hz less their pitch.
    for (const char* note : {"G6", "D7", "C7", "A6"}) {
        SCOPED_TRACE(note);
        const double hz = assets::synth::noteToHz(note);
        const auto bell = assets::sound::instrument::bell(hz, 0.05, 1.0);
        const std::size_t length = 8192;
        const double carrier = levelAt(bell, 0, length, hz);
        ASSERT_GT(carrier, 0.01);
        std::vector<double> real;  // the partials that belong: carrier +/- whole multiples, and the shimmer
        for (int k = -8; k <= 8; ++k) real.push_back(std::abs(hz + k * 3.5 * hz));
        real.push_back(2.76 * hz);
        int checked = 0;
        for (int k = -8; k <= 8; ++k) {
            const double f = std::abs(hz + k * 3.5 * hz);
            if (f <= kRate / 2 || f >= kRate) continue;
            const double mirrored = kRate - f;
            if (std::any_of(real.begin(), real.end(), [&](double r) { return std::abs(r - mirrored) < 60; }))
                continue;
            ++checked;
            EXPECT_LT(soundcheck::dB(levelAt(bell, 0, length, mirrored) / carrier), -60)
                << "a folded partial at " << mirrored << " Hz";
        }
        EXPECT_GT(checked, 0) << "the note reaches past half the sample rate";
    }
}

}  // namespace
