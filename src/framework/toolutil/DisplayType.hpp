#pragma once

#include <functional>
#include <string>

#include "runtime/display/DisplayObject.hpp"

namespace framework {

/// A class of display objects for the type searches: its name (which also keys the search results) and
/// its is-a test.
class DisplayType {
  public:
    DisplayType(std::string name, std::function<bool(const rt::DisplayObject&)> test)
        : name_(std::move(name)), test_(std::move(test)) {}

    /// Instances of the C++ class `T` (and of classes derived from it).
    template <typename T>
    [[nodiscard]] static DisplayType of(std::string name) {
        return {std::move(name),
                [](const rt::DisplayObject& o) { return dynamic_cast<const T*>(&o) != nullptr; }};
    }
    /// Objects whose class name is `className` or a class registered as extending it (asset classes such
    /// as "BezierBall").
    [[nodiscard]] static DisplayType named(const std::string& className);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] bool matches(const rt::DisplayObject& object) const { return test_(object); }
    /// The class's text form, "[class Name]".
    [[nodiscard]] std::string toString() const { return "[class " + name_ + "]"; }

  private:
    std::string name_;
    std::function<bool(const rt::DisplayObject&)> test_;
};

}  // namespace framework
