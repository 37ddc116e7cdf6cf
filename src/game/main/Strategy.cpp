/*
 * Looks up the current gate and level in the parsed parameter file and copies the attributes of
 * its "param" element into Config. A table pairs each attribute name with a typed pointer to its
 * Config field; the pointer's type decides how the text is converted and checked. Conversion and
 * writing are separate passes, joined only by their common order. The file must be parsed and the
 * ids in Config set before updateConfig is called.
 */
#include "game/main/Strategy.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "game/main/Config.hpp"
#include "game/model/LevelDataError.hpp"
#include "game/model/LevelIds.hpp"
#include "game/model/NumberText.hpp"
#include "runtime/base/TextForm.hpp"

namespace game {
namespace {

using Field = std::variant<double*, int*, std::uint32_t*, std::string*>;
using Value = std::variant<double, int, std::uint32_t, std::string>;

// One table row. The pointer held in field selects the conversion, so changing a Config field to a
// type outside Field also needs a new alternative here and in Value, and a branch in convert.
struct Param {
    const char* attribute;
    Field field;
};

std::string where(int gate, int level) {
    return "level parameter file, gate " + std::to_string(gate) + " level " + std::to_string(level);
}

// A missing attribute, or one of blanks only, reads as 0; anything else must be a decimal number.
double numberOf(const pugi::xml_attribute& attr, const std::string& place) {
    // A missing attribute is treated as empty text, so it takes the same path to 0 as a blank one.
    std::string_view text = attr ? attr.value() : "";
    if (trimBlanks(text).empty()) return 0;
    auto value = parseDecimal(text);
    if (!value) {
        throw LevelDataError(place + ": attribute \"" + attr.name() + "\" is not a number: \"" +
                             std::string(text) + "\"");
    }
    return *value;
}

// Returns exactly the type the field points to, which the std::get in updateConfig depends on;
// another alternative would make it throw.
Value convert(const pugi::xml_node& param, const Param& p, const std::string& place) {
    pugi::xml_attribute attr = param.attribute(p.attribute);
    // Text is taken as written, without trimming or checking; a missing attribute gives an empty
    // string.
    if (std::holds_alternative<std::string*>(p.field)) return std::string(attr ? attr.value() : "");
    double value = numberOf(attr, place);
    if (std::holds_alternative<double*>(p.field)) return value;
    // Fractions are cut towards zero, so "3.9" becomes 3 and "-3.9" becomes -3. The range is
    // tested before the cast because converting a double that does not fit the integer type is
    // undefined.
    double whole = std::trunc(value);
    if (std::holds_alternative<int*>(p.field)) {
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
            throw LevelDataError(place + ": attribute \"" + p.attribute +
                                 "\" is out of range: " + rt::textOf(value));
        }
        return static_cast<int>(whole);
    }
    // Tests the value before truncation, so -0.5 is refused and does not slip through as 0.
    if (value < 0) {
        throw LevelDataError(place + ": attribute \"" + p.attribute + "\" is negative: " + rt::textOf(value));
    }
    if (whole > std::numeric_limits<std::uint32_t>::max()) {
        throw LevelDataError(place + ": attribute \"" + p.attribute +
                             "\" is out of range: " + rt::textOf(value));
    }
    return static_cast<std::uint32_t>(whole);
}

}  // namespace

Strategy& Strategy::instance() {
    static Strategy strategy;
    return strategy;
}

void Strategy::updateConfig() {
    // A further parameter needs a Config field and a row here. MoveSpeed is private in Config and
    // reachable only because Strategy is a friend.
    const Param params[] = {
        {"ballRadius", &Config::Ball_Radius},
        {"rushBall", &Config::Ball_RushRollNum},
        {"totalBall", &Config::Ball_TotalNum},
        {"attractSpeed", &Config::AttractSpeed},
        {"attractForce", &Config::AttractForce},
        {"rushSpeed", &Config::RushSpeed},
        {"moveSpeed", &Config::MoveSpeed},
        {"hitForce", &Config::HitForce},
        {"shootSpeed", &Config::ShootSpeed},
        {"shootX", &Config::ShooterX},
        {"shootY", &Config::ShooterY},
        {"bestTime", &Config::BestTime},
        {"fruitPos", &Config::FruitPos},
        {"maxScoreBarVal", &Config::MaxScoreBarVal},
        {"propTime", &Config::PropTime},
        {"blinkSpeed", &Config::BlinkSpeed},
        {"maxSeriesCount", &Config::MaxSeriesCount},
        {"fruitLiveTime", &Config::FruitLiveTime},
        {"decreaseSpeedStep", &Config::DecreaseSpeedStep},
        {"decreaseTime", &Config::DecreaseTime},
        {"decreaseLiveTime", &Config::DecreaseLiveTime},
        {"bombLiveTime", &Config::BombLiveTime},
        {"scoreBarFullSpeed", &Config::ScoreBarFullSpeed},
        {"ballClass", &Config::BallClass},
        {"downAreaSpeed", &Config::DownAreaSpeed},
        {"downAreaBallNum", &Config::DownAreaBallNum},
    };
    const std::string file = "level parameter file";
    pugi::xml_node root = Config::XMLStrategy.document_element();
    if (!root.child("gate")) throw LevelDataError("the level parameter file has no \"gate\" element");

    for (pugi::xml_node gate : root.children("gate")) {
        if (idOf(gate, "gate-id", file) != Config::CurrGateId) continue;
        for (pugi::xml_node level : gate.children("level")) {
            // With no match the loops simply run out and Config keeps the previous level's
            // parameters.
            if (idOf(level, "level-id", file) != Config::CurrLevelId) continue;
            const std::string place = where(Config::CurrGateId, Config::CurrLevelId);
            pugi::xml_node param = level.child("param");
            if (!param) throw LevelDataError(place + ": no \"param\" element");
            // Every value is converted before any is written, so a faulty level changes nothing.
            std::vector<Value> values;
            for (const Param& p : params) values.push_back(convert(param, p, place));
            for (std::size_t i = 0; i < values.size(); ++i) {
                // visit hands over the pointer in its real type; stripping the pointer, double* to
                // double for example, names the alternative to take from the value at the same
                // index.
                std::visit(
                    [&](auto* field) {
                        *field = std::get<std::remove_pointer_t<decltype(field)>>(values[i]);
                    },
                    params[i].field);
            }
            // The first match wins; a later entry with the same gate and level ids is not read.
            return;
        }
    }
}

}  // namespace game
