#include "game/view/railmap/Bezier2.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/base/Errors.hpp"

namespace game {
namespace {

constexpr int kMaxNewtonSteps = 50;
constexpr int kBisectionSteps = 100;
constexpr int kPanels = 8;

// Wraps like a 32-bit integer conversion: truncated toward zero, taken modulo 2^32.
std::int32_t toInt32(double v) {
    if (!std::isfinite(v)) return 0;
    double m = std::fmod(std::trunc(v), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    if (m >= 2147483648.0) m -= 4294967296.0;
    return static_cast<std::int32_t>(m);
}

// Five-point Gauss-Legendre rule on [-1, 1].
constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                              0.9061798459386640};
constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                0.2369268850561891, 0.2369268850561891};

}  // namespace

unsigned Bezier2::init(rt::Point p0, rt::Point p1, rt::Point p2, double stepLength) {
    if (!(stepLength > 0)) throw rt::ArgumentError("Bezier2: the step length must be above 0");
    p0_ = p0;
    p1_ = p1;
    p2_ = p2;
    ax_ = toInt32(p0.x - 2 * p1.x + p2.x);
    ay_ = toInt32(p0.y - 2 * p1.y + p2.y);
    bx_ = toInt32(2 * p1.x - 2 * p0.x);
    by_ = toInt32(2 * p1.y - 2 * p0.y);
    const double ax = ax_, ay = ay_, bx = bx_, by = by_;
    A_ = 4 * (ax * ax + ay * ay);
    B_ = 4 * (ax * bx + ay * by);
    C_ = bx * bx + by * by;

    // On one line with the control point not between the middle and the begin point, a logarithm in
    // the closed form meets zero; with A = 0 it divides by zero. Those segments are measured
    // numerically, as is anything else the closed form cannot give a length for.
    const double cross = ax * by - ay * bx;
    degenerate_ = A_ == 0 || (cross == 0 && B_ <= 0);
    if (!degenerate_) {
        length_ = closedLength(1);
        if (!std::isfinite(length_) || length_ < 0) degenerate_ = true;
    }
    if (degenerate_) length_ = numericLength(1);

    count_ = sampleCount(length_, stepLength);
    return count_;
}

unsigned Bezier2::sampleCount(double length, double stepLength) {
    auto n = static_cast<unsigned>(std::floor(length / stepLength));
    if (std::fmod(length, stepLength) > stepLength / 2) ++n;
    return n;
}

double Bezier2::closedLength(double t) const {
    const double A = A_, B = B_, C = C_;
    const double S = std::sqrt(C + t * (B + A * t));
    const double sqrtA = std::sqrt(A);
    const double sqrtC = std::sqrt(C);
    return (2 * sqrtA * (2 * A * t * S + B * (S - sqrtC)) +
            (B * B - 4 * A * C) *
                (std::log(B + 2 * sqrtA * sqrtC) - std::log(B + 2 * A * t + 2 * sqrtA * S))) /
           (8 * std::pow(A, 1.5));
}

double Bezier2::speed(double t) const {
    // Rounding can take the radicand a hair below zero where the speed vanishes.
    return std::sqrt(std::max(0.0, A_ * t * t + B_ * t + C_));
}

double Bezier2::numericLength(double t) const {
    // The speed is smooth except where it touches zero, at its minimum: integrate on each side of it.
    auto integrate = [this](double from, double to) {
        double sum = 0;
        const double h = (to - from) / kPanels;
        for (int p = 0; p < kPanels; ++p) {
            const double mid = from + (p + 0.5) * h;
            for (int i = 0; i < 5; ++i) sum += kWeights[i] * speed(mid + kNodes[i] * h / 2);
        }
        return sum * h / 2;
    };
    if (t <= 0) return 0;
    const double tMin = A_ > 0 ? -B_ / (2 * A_) : 0;
    if (tMin > 0 && tMin < t) return integrate(0, tMin) + integrate(tMin, t);
    return integrate(0, t);
}

double Bezier2::arcLength(double t) const {
    return degenerate_ ? numericLength(t) : closedLength(t);
}

double Bezier2::solveNewton(double u, double target) const {
    double t = u;
    for (int i = 0; i < kMaxNewtonSteps; ++i) {
        double next = t - (closedLength(t) - target) / speed(t);
        if (!std::isfinite(next)) break;
        next = std::clamp(next, 0.0, 1.0);
        if (std::abs(next - t) < 0.000001) return next;
        t = next;
    }
    return solveBisection(target);
}

double Bezier2::solveBisection(double target) const {
    double lo = 0, hi = 1;
    for (int i = 0; i < kBisectionSteps && hi - lo > 1e-15; ++i) {
        const double mid = (lo + hi) / 2;
        if (arcLength(mid) < target) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return (lo + hi) / 2;
}

PathEntry Bezier2::entryAt(double t) const {
    const double x = (1 - t) * (1 - t) * p0_.x + 2 * (1 - t) * t * p1_.x + t * t * p2_.x;
    const double y = (1 - t) * (1 - t) * p0_.y + 2 * (1 - t) * t * p1_.y + t * t * p2_.y;
    const double q0x = (1 - t) * p0_.x + t * p1_.x;
    const double q0y = (1 - t) * p0_.y + t * p1_.y;
    const double q1x = (1 - t) * p1_.x + t * p2_.x;
    const double q1y = (1 - t) * p1_.y + t * p2_.y;
    return {x, y, std::atan2(q1y - q0y, q1x - q0x) * 180 / M_PI};
}

std::optional<PathEntry> Bezier2::getAnchorPoint(int k) const {
    if (k < 0 || static_cast<unsigned>(k) > count_) return std::nullopt;
    const double u = count_ == 0 ? 0 : static_cast<double>(k) / count_;
    const double target = u * length_;
    return entryAt(degenerate_ ? solveBisection(target) : solveNewton(u, target));
}

}  // namespace game
