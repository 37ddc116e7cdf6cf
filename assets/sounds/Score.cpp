#include "assets/sounds/Score.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace assets::sound {

namespace {
/// Runs `job(0)` ... `job(count - 1)` on up to eight threads (this one among them), each index once, and
/// returns when all are done; the first exception a job raises is raised here.
void renderAll(std::size_t count, const std::function<void(std::size_t)>& job) {
    const std::size_t threads =
        std::min<std::size_t>({count, 8, std::max(1u, std::thread::hardware_concurrency())});
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto work = [&] {
        for (std::size_t k; (k = next.fetch_add(1)) < count;) {
            try {
                job(k);
            } catch (...) {
                std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
    }
    if (failure) std::rethrow_exception(failure);
}

/// A length in beats: a decimal or a fraction ("0.5", ".5", "1/3").
double beatsOf(std::string_view text) {
    const auto slash = text.find('/');
    if (slash != std::string_view::npos)
        return beatsOf(text.substr(0, slash)) / beatsOf(text.substr(slash + 1));
    std::string s(text);
    if (!s.empty() && s.front() == '.') s.insert(s.begin(), '0');
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}
}  // namespace

std::vector<Note> notes(std::string_view line, double startBeat, double velocity) {
    std::vector<Note> out;
    double beat = startBeat;
    double length = 1;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        std::string_view token = line.substr(i, j - i);
        i = j;
        if (token.empty()) continue;
        bool accent = false;
        if (token.back() == '!') {
            accent = true;
            token.remove_suffix(1);
        }
        const auto colon = token.find(':');
        if (colon != std::string_view::npos) length = beatsOf(token.substr(colon + 1));
        const std::string_view pitch = token.substr(0, colon);
        if (pitch != "-")
            out.push_back(
                {beat, length, synth::noteToMidi(pitch), accent ? std::min(1.0, velocity + 0.2) : velocity});
        beat += length;
    }
    return out;
}

std::vector<double> chord(std::string_view name, int octave) {
    const std::size_t rootLength = name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1;
    const std::string_view quality = name.substr(rootLength);
    const double base = synth::noteToMidi(std::string(name.substr(0, rootLength)) + std::to_string(octave));
    std::vector<double> intervals = {0, 4, 7};
    if (quality == "m")
        intervals = {0, 3, 7};
    else if (quality == "7")
        intervals = {0, 4, 7, 10};
    else if (quality == "m7")
        intervals = {0, 3, 7, 10};
    else if (quality == "maj7")
        intervals = {0, 4, 7, 11};
    else if (quality == "sus4")
        intervals = {0, 5, 7};
    else if (quality == "add9")
        intervals = {0, 4, 7, 14};
    std::vector<double> out;
    for (double i : intervals) out.push_back(base + i);
    return out;
}

std::vector<double> every(double from, double to, double step, double offset) {
    std::vector<double> out;
    for (double b = from + offset; b < to - 1e-9; b += step) out.push_back(b);
    return out;
}

Arrangement::Arrangement(double bpm, double beats, double tailSeconds)
    : bpm_(bpm),
      beats_(beats),
      mix_(sampleAt(beats) + synth::samplesIn(tailSeconds), 0.0f),
      send_(mix_.size(), 0.0f) {}

void Arrangement::play(const Voice& voice, const std::vector<Note>& part, double gain, double roomSend) {
    // Parts repeat their notes (a chord struck on every off-beat), and each voice is deterministic, so
    // every distinct note is rendered once. The notes are independent of each other, so they are rendered
    // side by side on a few threads; they are mixed in afterwards in the part's order, which keeps the mix
    // the same to the last bit however the rendering was shared out.
    std::map<std::tuple<double, double, double>, Signal> rendered;
    std::vector<std::pair<const Note*, Signal*>> toRender;
    for (const Note& n : part) {
        auto [it, added] = rendered.try_emplace(std::make_tuple(n.midi, n.beats, n.velocity));
        if (added) toRender.emplace_back(&n, &it->second);
    }
    renderAll(toRender.size(), [&](std::size_t k) {
        const Note& n = *toRender[k].first;
        *toRender[k].second = voice(synth::midiToHz(n.midi), n.beats * secondsPerBeat(), n.velocity);
    });
    for (const Note& n : part) {
        const Signal& note = rendered.at(std::make_tuple(n.midi, n.beats, n.velocity));
        synth::mixInto(mix_, note, secondsAt(n.beat), gain);
        if (roomSend > 0) synth::mixInto(send_, note, secondsAt(n.beat), gain * roomSend);
    }
}

void Arrangement::hits(const Signal& sound, const std::vector<double>& beats, double gain, double roomSend) {
    for (double b : beats) {
        synth::mixInto(mix_, sound, secondsAt(b), gain);
        if (roomSend > 0) synth::mixInto(send_, sound, secondsAt(b), gain * roomSend);
    }
}

void Arrangement::finish(Signal& out, double peak) {
    // Levelled first, so the limiter only rounds off the few loudest hits.
    synth::normalize(out, 1.0);
    softClip(out, 0.8);
    synth::normalize(out, peak);
}

Signal Arrangement::withRoom(double roomLevel) const {
    Signal out = mix_;
    if (roomLevel > 0) {
        Signal room = send_;
        reverb(room, -1.0);
        synth::mixInto(out, room, 0, roomLevel);
    }
    return out;
}

Signal Arrangement::loop(double roomLevel, double peak) {
    Signal out = withRoom(roomLevel);
    foldLoop(out, sampleAt(beats_));
    finish(out, peak);
    return out;
}

Signal Arrangement::oneShot(double roomLevel, double peak, double maxSeconds) {
    Signal out = withRoom(roomLevel);
    float loudest = 0;
    for (float s : out) loudest = std::max(loudest, std::abs(s));
    // The quiet end of the tail (below -50 dB) is cut, and nothing runs past the longest allowed length.
    std::size_t end = out.size();
    while (end > 0 && std::abs(out[end - 1]) < loudest * 0.003f) --end;
    out.resize(std::min(end, synth::samplesIn(maxSeconds)));
    finish(out, peak);
    synth::fadeEdges(out, 0.001, 0.25);
    return out;
}

}  // namespace assets::sound
