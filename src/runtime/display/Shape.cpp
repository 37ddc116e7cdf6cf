/*
 * Gives a shape its class name; the header does the rest.
 */
#include "runtime/display/Shape.hpp"

namespace rt {

Shape::Shape() {
    setClassName("Shape");
}

}  // namespace rt
