/*
 * Filters a signal in place with a one-pole running average, which the low-pass outputs and the
 * high-pass subtracts from the input.
 */
#include "assets/synth/Filter.hpp"

#include <cmath>
#include <numbers>

namespace assets::synth {
namespace {

double coefficient(double cutoffHz) {
    const double x = std::exp(-2 * std::numbers::pi * cutoffHz / kSampleRate);
    return 1 - x;
}

}  // namespace

void lowPass(Signal& signal, double cutoffHz) {
    // Written as a negation so that a NaN cutoff, like zero or less, leaves the signal unchanged.
    if (!(cutoffHz > 0)) return;
    const double a = coefficient(cutoffHz);
    double y = 0;
    for (float& s : signal) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

void highPass(Signal& signal, double cutoffHz) {
    if (!(cutoffHz > 0)) return;
    const double a = coefficient(cutoffHz);
    double low = 0;
    for (float& s : signal) {
        low += a * (s - low);
        s = static_cast<float>(s - low);
    }
}

}  // namespace assets::synth
