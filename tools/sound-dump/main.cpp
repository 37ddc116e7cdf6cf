// Writes every synthesised sound of the game to a WAV file (16 bits, mono, 44100 Hz), for listening and
// for spectrograms, and prints a table of each one's length, peak, RMS, loudness, clicks and the memory its
// samples take in the game.
//
//   sound-dump <folder>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/sounds/Sounds.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "tools/sound-dump/Measure.hpp"

namespace {

// Writes the low byte first, as WAV fields require, whatever the byte order of the machine: 44100
// (0xAC44) in 4 bytes goes out as 44 AC 00 00.
void put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The sizes in the header come from the sample count, so the file is written front to back without
// seeking. An existing file of that name is overwritten.
bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of the data
    // chunk's header, then the samples. One second of sound gives 88200 + 36 = 88236.
    put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, 44100, 4);
    // Bytes a second, then bytes a frame: one channel of two bytes.
    put(out, 44100 * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, data, 4);
    for (float s : samples) {
        // Clamping comes before scaling so that a sample beyond full scale flattens at ±32767; 1.2
        // would otherwise become 39321 and wrap to a negative value in 16 bits.
        const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767);
        put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xffff, 2);
    }
    // A failed open leaves the error state set through the later writes, so it shows here too.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound-dump <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::printf(
        "| sound | length s | peak dBFS | RMS dBFS | integrated LUFS | max momentary LUFS | clicks | bursts "
        "| held kB |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    int failures = 0;
    std::size_t held = 0;
    for (const auto& name : assets::soundNames()) {
        const auto sound = assets::synthesisedSound(name);
        const auto s = sound->floats();
        held += sound->bytes();
        // A failed write doesn't end the run: the sound is still measured and gets its row, and
        // the exit status becomes 1.
        if (!writeWav(folder / (name + ".wav"), s)) {
            std::fprintf(stderr, "cannot write %s\n", (folder / (name + ".wav")).c_str());
            ++failures;
        }
        const auto loudness = soundcheck::loudnessOf(s);
        const auto clicks = soundcheck::clicksIn(s);
        std::string where;
        for (const auto& c : clicks) {
            // Tested before appending, so the text may pass 60 characters by one entry. The count
            // in the row still covers the clicks left out here.
            if (where.size() > 60) break;
            char text[64];
            std::snprintf(text, sizeof text, " %.0fms(x%.1f,%.0fdB)", c.at * 1000.0 / 44100, c.ratio,
                          c.dBOfPeak);
            where += text;
        }
        const auto bursts = soundcheck::burstsIn(s);
        std::string burstsAt;
        for (const auto& b : bursts) {
            if (burstsAt.size() > 60) break;
            char text[64];
            std::snprintf(text, sizeof text, " %.0fms(+%.0f/+%.0fdB)", b.at * 1000.0 / 44100, b.overBefore,
                          b.overAfter);
            burstsAt += text;
        }
        std::printf("| %s | %.3f | %.1f | %.1f | %.1f | %.1f | %zu%s | %zu%s | %.1f |\n", name.c_str(),
                    s.size() / 44100.0, soundcheck::dB(soundcheck::peakOf(s)),
                    soundcheck::dB(soundcheck::rmsOf(s)), loudness.integrated, loudness.maxMomentary,
                    clicks.size(), where.c_str(), bursts.size(), burstsAt.c_str(), sound->bytes() / 1e3);
    }
    std::printf("| all | | | | | | | | %.1f |\n", held / 1e3);
    return failures == 0 ? 0 : 1;
}
