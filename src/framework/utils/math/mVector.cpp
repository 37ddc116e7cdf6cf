/*
 * Implements the vector arithmetic on two plain doubles, leaving degree conversions to TF_Class.
 * The rotations all reduce to rotateRadian: the degree forms convert first, the forms with a
 * target shift the origin, and the in-place forms copy back a finished result.
 */
#include "framework/utils/math/mVector.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/utils/math/TF_Class.hpp"
#include "runtime/base/TextForm.hpp"

namespace framework {

const double mVector::PI_OVER_ONE_EIGHTY = std::numbers::pi / 180.0;

mVector& mVector::copyFrom(const mVector& v) {
    x = v.x;
    y = v.y;
    return *this;
}

mVector& mVector::plusEquals(const mVector& v) {
    x += v.x;
    y += v.y;
    return *this;
}

mVector& mVector::minusEquals(const mVector& v) {
    x -= v.x;
    y -= v.y;
    return *this;
}

void mVector::negateEquals() {
    x = -x;
    y = -y;
}

mVector& mVector::multEquals(double f) {
    x *= f;
    y *= f;
    return *this;
}

// Only an exact zero is replaced, so 2 / 0 gives 20000, while a tiny non-zero divisor is used as
// it is.
mVector mVector::div(double f) const {
    if (f == 0) f = 0.0001;
    return {x / f, y / f};
}

mVector& mVector::divEquals(double f) {
    if (f == 0) f = 0.0001;
    x /= f;
    y /= f;
    return *this;
}

double mVector::length() const {
    return std::sqrt(x * x + y * y);
}

// The old length is read once, before x changes, because both components need the same factor: (3,
// 4) set to length 10 is scaled by 2 to (6, 8).
void mVector::length(double l) {
    double current = length();
    if (current == 0) {
        x = l;
        return;
    }
    x *= l / current;
    y *= l / current;
}

double mVector::angle() const {
    return TF_Class::atan2D(y, x);
}

// The length has to be taken before x is overwritten, or y would be scaled by a mixed value.
void mVector::angle(double a) {
    double l = length();
    x = l * TF_Class::cosD(a);
    y = l * TF_Class::sinD(a);
}

mVector mVector::normalize() const {
    double l = length();
    if (l == 0) l = 0.0001;
    return mult(1 / l);
}

// Divides the dot product by both lengths to get the cosine, so the result carries no sign and the
// order of the vectors does not matter: (1, 0) and (0, 2) give 0 and thus 90 degrees.
double mVector::angleBetween(const mVector& v) const {
    // Rounding can carry the ratio of parallel vectors just past ±1; the clamp keeps NaN for zero vectors.
    double ratio = dot(v) / (length() * v.length());
    if (!std::isnan(ratio)) ratio = std::clamp(ratio, -1.0, 1.0);
    return TF_Class::acosD(ratio);
}

double mVector::radianBetween(const mVector& v) const {
    return TF_Class::degreesToRadians(angleBetween(v));
}

mVector mVector::rotateRadian(double a) const {
    double c = std::cos(a), s = std::sin(a);
    return {x * c - y * s, y * c + x * s};
}

mVector& mVector::rotateRadianEquals(double a) {
    return copyFrom(rotateRadian(a));
}

// Rotates the offset from c and adds c back: (2, 1) about (1, 1) by a quarter turn has offset (1,
// 0), which turns to (0, 1) and lands on (1, 2).
mVector mVector::rotateRadianForTarget(double a, const mVector& c) const {
    return c.plus(minus(c).rotateRadian(a));
}

mVector& mVector::rotateRadianForTargetEquals(double a, const mVector& c) {
    return copyFrom(rotateRadianForTarget(a, c));
}

mVector mVector::rotateAngle(double a) const {
    return rotateRadian(TF_Class::degreesToRadians(a));
}
mVector& mVector::rotateAngleEquals(double a) {
    return copyFrom(rotateAngle(a));
}

mVector mVector::rotateAngleForTarget(double a, const mVector& c) const {
    return rotateRadianForTarget(TF_Class::degreesToRadians(a), c);
}

mVector& mVector::rotateAngleForTargetEquals(double a, const mVector& c) {
    return copyFrom(rotateAngleForTarget(a, c));
}

std::string mVector::toString() const {
    // Adding a half before floor sends ties upwards for negative values too: 0.0625 becomes 0.063,
    // but -0.0625 becomes -0.062.
    auto rounded = [](double v) { return std::floor(v * 1000 + 0.5) / 1000; };
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "[" + std::string in optimised builds.
    std::string out = "[";
    out += rt::textOf(rounded(x));
    out += ", ";
    out += rt::textOf(rounded(y));
    out += ']';
    return out;
}

}  // namespace framework
