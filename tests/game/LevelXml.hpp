#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/main/Config.hpp"

namespace game::test {

/// A rail element with the given segments, each "bx,by cx,cy ex,ey".
struct Seg {
    double bx, by, cx, cy, ex, ey;
};

inline std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

inline std::string railXml(const std::vector<Seg>& segs, const std::string& attributes = "") {
    std::string begin, end, control;
    for (const Seg& s : segs) {
        begin += "<point>" + num(s.bx) + "," + num(s.by) + "</point>";
        control += "<point>" + num(s.cx) + "," + num(s.cy) + "</point>";
        end += "<point>" + num(s.ex) + "," + num(s.ey) + "</point>";
    }
    return "<rail" + attributes + "><begin-points>" + begin + "</begin-points><end-points>" + end +
           "</end-points><control-points>" + control + "</control-points></rail>";
}

inline void loadRailFile(const std::string& xml) {
    ASSERT_TRUE(Config::XMLRailData.load_string(xml.c_str())) << xml;
}

inline void loadStrategyFile(const std::string& xml) {
    ASSERT_TRUE(Config::XMLStrategy.load_string(xml.c_str())) << xml;
}

}  // namespace game::test
