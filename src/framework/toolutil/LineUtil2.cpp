/*
 * Works out plane geometry from pairs of points without keeping any state. Most functions deal in
 * a rate t along a line, 0 at a and 1 at b, which getValue turns back into a point. The
 * closest-point rate is held to the segment, while crossing, side and mirror treat the line as
 * unbounded.
 */
#include "framework/toolutil/LineUtil2.hpp"

#include <cmath>

namespace framework {

mVector LineUtil2::getValue(const mVector& a, const mVector& b, double t) {
    return a.plus(b.minus(a).mult(t));
}

double LineUtil2::getRateForClosestPoint(const mVector& a, const mVector& b, const mVector& p) {
    mVector d = b.minus(a);
    double dd = d.dot(d);
    // A chord shrunk to a point would give 0/0, and NaN passes any clamp into the caller's geometry.
    if (dd == 0) return 0;
    // Projects p onto the chord: with a (0,0), b (10,0) and p (3,4) this gives 30 / 100 = 0.3.
    double t = p.minus(a).dot(d) / dd;
    if (t < 0) return 0;
    if (t > 1) return 1;
    return t;
}

std::optional<mVector> LineUtil2::getPointFromLines(const mVector& a1, const mVector& a2, const mVector& b1,
                                                    const mVector& b2) {
    bool firstVertical = a1.x == a2.x;
    bool secondVertical = b1.x == b2.x;
    if (firstVertical && secondVertical) return std::nullopt;
    // A vertical line has no finite slope, so its x is fixed and put into the other line's
    // equation.
    if (firstVertical) {
        double m2 = (b1.y - b2.y) / (b1.x - b2.x);
        double c2 = b1.y - m2 * b1.x;
        return mVector(a1.x, m2 * a1.x + c2);
    }
    double m1 = (a1.y - a2.y) / (a1.x - a2.x);
    double c1 = a1.y - m1 * a1.x;
    if (secondVertical) return mVector(b1.x, m1 * b1.x + c1);
    double m2 = (b1.y - b2.y) / (b1.x - b2.x);
    double c2 = b1.y - m2 * b1.x;
    // Equal slopes must leave here, since the next step divides by their difference.
    if (m1 == m2) return std::nullopt;
    // For y = x and y = -x + 4 this is (4 - 0) / (1 + 1) = 2, crossing at (2, 2).
    double x = (c2 - c1) / (m1 - m2);
    return mVector(x, m1 * x + c1);
}

double LineUtil2::getRateForX(const mVector& a, const mVector& b, double x) {
    return std::abs(a.x - x) / std::abs(a.x - b.x);
}

double LineUtil2::getRateForY(const mVector& a, const mVector& b, double y) {
    return std::abs(a.y - y) / std::abs(a.y - b.y);
}

double LineUtil2::getRateForLength(const mVector& a, const mVector& b, double len) {
    return len / a.minus(b).length();
}

std::string_view LineUtil2::getLocaOfLine(const mVector& a, const mVector& b, const mVector& p) {
    if (b.x == a.x) {
        if (p.x < a.x) return UP_LINE;
        return p.x == a.x ? ON_LINE : DOWN_LINE;
    }
    // The signed parameter finds the line's point at p.x on either side of a; the unsigned getRateForX
    // would mirror it for points beyond a.
    double t = (p.x - a.x) / (b.x - a.x);
    mVector q = getValue(a, b, t);
    if (p.y < q.y) return UP_LINE;
    return p.y == q.y ? ON_LINE : DOWN_LINE;
}

mVector LineUtil2::getSymPoint(const mVector& a, const mVector& b, const mVector& p) {
    mVector d = b.minus(a);
    double t = p.minus(a).dot(d) / d.dot(d);
    mVector foot = a.plus(d.mult(t));
    // The foot lies midway between p and its image, so p (3,4) with foot (3,0) gives (3,-4).
    return foot.mult(2).minus(p);
}

}  // namespace framework
