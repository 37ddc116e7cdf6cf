/*
 * Turns id attributes into numbers in two strengths: `wholeIdOf` builds on `idOf`, so it fails on
 * the same input and then adds its own range check.
 */
#include "game/model/LevelIds.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "game/model/LevelDataError.hpp"
#include "game/model/NumberText.hpp"

namespace game {

double idOf(const pugi::xml_node& node, const char* attribute, std::string_view file) {
    pugi::xml_attribute attr = node.attribute(attribute);
    auto value = parseDecimal(attr.value());
    // pugixml gives empty text for a missing attribute, so the message then ends in an empty pair
    // of quotes.
    if (!attr || !value) {
        throw LevelDataError(std::string(file) + ": \"" + attribute + "\" of a \"" + node.name() +
                             "\" element is not a number: \"" + attr.value() + "\"");
    }
    return *value;
}

int wholeIdOf(const pugi::xml_node& node, const char* attribute, std::string_view file) {
    // Cuts toward zero: "3.9" gives 3 and "-3.9" gives -3. The range is tested on the double
    // because converting an out-of-range double to `int` is undefined.
    double whole = std::trunc(idOf(node, attribute, file));
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        throw LevelDataError(std::string(file) + ": \"" + attribute + "\" is out of range: \"" +
                             node.attribute(attribute).value() + "\"");
    }
    return static_cast<int>(whole);
}

}  // namespace game
