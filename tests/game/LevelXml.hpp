/*
 * Helpers for tests of the game's configuration: they turn segment lists into rail XML, parse XML
 * text into the static documents of `Config`, and compare the parameters held there with a level
 * of gate 1. What they load stays in those static members after a test ends, so a test that needs
 * certain data should load it itself.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/main/Config.hpp"
#include "game/model/SpeedMotor.hpp"

namespace game::test {

/// A rail element with the given segments, each "bx,by cx,cy ex,ey".
struct Seg {
    // Listed as start, control point, end, whereas `railXml` writes the lists as begin, end,
    // control.
    double bx, by, cx, cy, ex, ey;
};

// `std::to_string` writes six decimals, so 12.5 arrives as "12.500000" and leaves as "12.5". For
// 100 the trimming stops at the point, which keeps the zeros of the whole part. Digits past the
// sixth decimal are lost.
inline std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

inline std::string railXml(const std::vector<Seg>& segs, const std::string& attributes = "") {
    // The three lists grow together, so the nth point of each belongs to the nth segment.
    std::string begin, end, control;
    for (const Seg& s : segs) {
        begin += "<point>" + num(s.bx) + "," + num(s.by) + "</point>";
        control += "<point>" + num(s.cx) + "," + num(s.cy) + "</point>";
        end += "<point>" + num(s.ex) + "," + num(s.ey) + "</point>";
    }
    // `attributes` follows the tag name directly, so a non-empty one must start with a space.
    return "<rail" + attributes + "><begin-points>" + begin + "</begin-points><end-points>" + end +
           "</end-points><control-points>" + control + "</control-points></rail>";
}

inline void loadRailFile(const std::string& xml) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on unless it
    // checks for the failure.
    ASSERT_TRUE(Config::XMLRailData.load_string(xml.c_str())) << xml;
}

inline void loadStrategyFile(const std::string& xml) {
    ASSERT_TRUE(Config::XMLStrategy.load_string(xml.c_str())) << xml;
}

/// What tells the three levels of gate 1 apart; every other parameter is the same in all three.
struct GateOneLevel {
    double moveSpeed, shooterX, shooterY;
    std::uint32_t scoreBar;
    const char* fruit;
};

/// Checks all 26 parameters in `Config` against a level of gate 1.
inline void expectGateOneParameters(const GateOneLevel& level) {
    // EXPECT rather than ASSERT, so one run reports every parameter that differs.
    EXPECT_EQ(Config::Ball_Radius, 14);
    EXPECT_EQ(Config::Ball_RushRollNum, 35);
    EXPECT_EQ(Config::Ball_TotalNum, 10000);
    EXPECT_EQ(Config::AttractSpeed, -3);
    EXPECT_EQ(Config::AttractForce, -4);
    EXPECT_EQ(Config::RushSpeed, 3);
    // The move speed is the one value read from `SpeedMotor` instead of `Config`.
    EXPECT_EQ(SpeedMotor::instance().configMoveSpeed(), level.moveSpeed);
    EXPECT_EQ(Config::HitForce, -1);
    EXPECT_EQ(Config::ShootSpeed, 28);
    EXPECT_EQ(Config::ShooterX, level.shooterX);
    EXPECT_EQ(Config::ShooterY, level.shooterY);
    EXPECT_EQ(Config::BestTime, "0:35");
    EXPECT_EQ(Config::FruitPos, level.fruit);
    EXPECT_EQ(Config::MaxScoreBarVal, level.scoreBar);
    EXPECT_EQ(Config::PropTime, 4000);
    EXPECT_EQ(Config::BlinkSpeed, 3);
    EXPECT_EQ(Config::MaxSeriesCount, 5);
    EXPECT_EQ(Config::FruitLiveTime, 10);
    EXPECT_EQ(Config::DecreaseSpeedStep, 0.4);
    EXPECT_EQ(Config::DecreaseTime, 5);
    EXPECT_EQ(Config::DecreaseLiveTime, 10);
    EXPECT_EQ(Config::BombLiveTime, 10);
    EXPECT_EQ(Config::ScoreBarFullSpeed, -1);
    EXPECT_EQ(Config::BallClass, "0,1,2,3");
    EXPECT_EQ(Config::DownAreaSpeed, 0.12);
    EXPECT_EQ(Config::DownAreaBallNum, 20);
}

}  // namespace game::test
