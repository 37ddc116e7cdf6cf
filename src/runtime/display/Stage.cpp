#include "runtime/display/Stage.hpp"

#include <algorithm>
#include <cctype>

namespace rt {

Stage::Stage() {
    setClassName("Stage");
}

void Stage::setQuality(std::string q) {
    std::transform(q.begin(), q.end(), q.begin(), [](unsigned char c) { return std::toupper(c); });
    // The platform ignores a quality it does not know.
    if (q == "LOW" || q == "MEDIUM" || q == "HIGH" || q == "BEST") quality_ = std::move(q);
}

}  // namespace rt
