#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace framework {

/// A build constant of a root class, as its type is tested at start-up: an Int, a Number, a String or a
/// Boolean.
using BuildConstant = std::variant<int, double, std::string, bool>;
/// The static constants of a root class by name: what the class registry holds as the class's statics.
using BuildConstants = std::map<std::string, BuildConstant, std::less<>>;

}  // namespace framework
