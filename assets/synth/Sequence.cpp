/*
 * Reads the text notation of each track into events, then plays them through the track's
 * instrument and mixes the results into one signal. Parsing finishes for a track before its first
 * note sounds, and a bad token throws. Beats are the unit until the last moment, when the tempo
 * turns them into seconds. The loop version renders everything normally first, then wraps whatever
 * rings past the end back onto the start.
 */
#include "assets/synth/Sequence.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include "assets/synth/Pitch.hpp"

namespace assets::synth {
namespace {

constexpr double kGate = 0.9;

// One parsed token: a chord holds several frequencies that start together.
struct Event {
    std::vector<double> hz;  // empty: a rest
    double beats = 1;
    bool tied = false;
};

double number(std::string_view text, const std::string& token) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "1x" is refused as well as an empty length.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("not a number of beats in \"" + token + "\"");
    }
    return value;
}

double beatsIn(std::string_view text, const std::string& token) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return number(text, token);
    const double denominator = number(text.substr(slash + 1), token);
    if (denominator == 0) throw std::invalid_argument("a zero denominator in \"" + token + "\"");
    return number(text.substr(0, slash), token) / denominator;
}

std::vector<Event> parse(const std::string& notes, const Instrument* instrument) {
    std::vector<Event> events;
    std::istringstream in(notes);
    for (std::string token; in >> token;) {
        Event event;
        std::string_view body = token;
        // The tie mark is stripped first, because it follows the length: "C4:2~" leaves "C4:2".
        if (body.ends_with('~')) {
            event.tied = true;
            body.remove_suffix(1);
        }
        std::string_view pitch = body;
        if (const auto colon = body.find(':'); colon != std::string_view::npos) {
            pitch = body.substr(0, colon);
            event.beats = beatsIn(body.substr(colon + 1), token);
        }
        // Written as a negated test so that NaN, which from_chars accepts, is refused too.
        if (!(event.beats > 0)) throw std::invalid_argument("a length of no beats in \"" + token + "\"");
        if (pitch != "-") {
            std::size_t start = 0;
            // Allowing start to equal the size lets "C4+" yield an empty last name, which noteToHz
            // rejects.
            while (start <= pitch.size()) {
                const auto plus = pitch.find('+', start);
                const auto name = pitch.substr(start, plus == std::string_view::npos ? plus : plus - start);
                if (name == "x") {
                    // Without an instrument only the beats are counted, so the 0 is a placeholder
                    // that is not played.
                    event.hz.push_back(instrument ? instrument->hitHz : 0);
                } else {
                    try {
                        event.hz.push_back(noteToHz(name));
                    } catch (const std::invalid_argument&) {
                        throw std::invalid_argument("not a note in \"" + token + "\"");
                    }
                }
                if (plus == std::string_view::npos) break;
                start = plus + 1;
            }
        }
        events.push_back(std::move(event));
    }
    return events;
}

}  // namespace

double beatsOf(const std::string& notes) {
    double beats = 0;
    for (const auto& event : parse(notes, nullptr)) beats += event.beats;
    return beats;
}

Signal render(const Sequence& sequence) {
    const double secondsPerBeat = 60.0 / sequence.bpm;
    Signal out;
    for (const auto& track : sequence.tracks) {
        double beat = 0;
        for (const auto& event : parse(track.notes, &track.instrument)) {
            const double length = event.beats * secondsPerBeat;
            const double held = event.tied ? length : length * kGate;
            for (double hz : event.hz) {
                mixInto(out, track.instrument.play(hz, held), beat * secondsPerBeat, track.gain);
            }
            // The position moves by the full length, not the held one, so the gate shortens a note
            // without pulling the next one earlier.
            beat += event.beats;
        }
        // A track that ends in rests still lasts its full length.
        if (out.size() < samplesIn(beat * secondsPerBeat)) out.resize(samplesIn(beat * secondsPerBeat), 0.0f);
    }
    return out;
}

Signal renderLoop(const Sequence& sequence) {
    double beats = 0;
    for (const auto& track : sequence.tracks) beats = std::max(beats, beatsOf(track.notes));
    // Eight beats at 120 bpm last 4 seconds, or 176400 samples.
    const std::size_t length = samplesIn(beats * 60.0 / sequence.bpm);
    Signal full = render(sequence);
    if (length == 0) return {};
    Signal loop(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(std::min(length, full.size())));
    loop.resize(length, 0.0f);
    // The remainder lets a ring-out longer than the loop wrap more than once: with a length of
    // 100, sample 250 is added to sample 50.
    for (std::size_t i = length; i < full.size(); ++i) loop[i % length] += full[i];
    return loop;
}

}  // namespace assets::synth
