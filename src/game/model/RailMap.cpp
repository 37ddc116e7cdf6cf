/*
 * Reads one rail's curves and tunnel stretches from XML, then serves as the owner of a shared path
 * table. Construction checks that the three point lists exist, then that their lengths agree, and
 * only then reads coordinates; `paint` and the sampling in `MapData` rely on this when they use
 * one index for all three. Cursors share the table itself, so samples added after `addCar` are
 * visible to them, and `destroy` gives up only the rail's own share.
 */
#include "game/model/RailMap.hpp"

#include "game/model/LevelDataError.hpp"
#include "game/model/NumberText.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/Sprite.hpp"

namespace game {
namespace {

// Keeps empty parts and returns at least one part, even for empty text, so callers may read
// `parts[0]` untested. "5|" gives "5" and "". The views point into `text`, which must outlive
// them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::vector<rt::Point> readPoints(const pugi::xml_node& list, std::string_view where) {
    std::vector<rt::Point> points;
    for (pugi::xml_node point : list.children("point")) {
        std::string_view text = point.child_value();
        // Only the first comma separates: "3,4,5" leaves "4,5" for y, which is no number and
        // raises the error below.
        std::size_t comma = text.find(',');
        std::optional<double> x, y;
        if (comma != std::string_view::npos) {
            x = parseDecimal(text.substr(0, comma));
            y = parseDecimal(text.substr(comma + 1));
        }
        if (!x || !y) {
            throw LevelDataError(std::string(where) + ": a point of \"" + list.name() +
                                 "\" is not two numbers: \"" + std::string(text) + "\"");
        }
        points.push_back({*x, *y});
    }
    return points;
}

std::size_t countPoints(const pugi::xml_node& list) {
    std::size_t n = 0;
    for ([[maybe_unused]] pugi::xml_node point : list.children("point")) ++n;
    return n;
}

}  // namespace

RailMap::RailMap(const pugi::xml_node& rail, std::string_view where) {
    const std::string_view tunnels = rail.attribute("tunel-postion").value();
    const char* names[] = {"begin-points", "control-points", "end-points"};
    pugi::xml_node lists[3];
    for (int i = 0; i < 3; ++i) {
        lists[i] = rail.child(names[i]);
        if (!lists[i]) throw LevelDataError(std::string(where) + ": no \"" + names[i] + "\" element");
    }
    // Counting comes before any coordinate is read, so lists of unequal length are reported as
    // such even if one also holds a malformed point.
    const std::size_t begin = countPoints(lists[0]), control = countPoints(lists[1]),
                      end = countPoints(lists[2]);
    if (begin != control || begin != end) {
        rt::logRaw("begin-points: " + std::to_string(begin) +
                   " ; control-points: " + std::to_string(control) + " ; end-points: " + std::to_string(end));
        throw LevelDataError("配置文件中,begin-points、control-points、end-points长度不一致!");
    }
    beginPoints_ = readPoints(lists[0], where);
    controlPoints_ = readPoints(lists[1], where);
    endPoints_ = readPoints(lists[2], where);
    // A missing attribute reads as empty text, and `split` would turn that into one blank stretch.
    if (!tunnels.empty()) {
        for (std::string_view item : split(tunnels, ',')) {
            // "10|50,80|120" gives the stretches 10 to 50 and 80 to 120. An item without a bar
            // gets an empty end, and anything after a second bar is dropped. The numbers are not
            // checked here, so bad text does not stop the load.
            auto parts = split(item, '|');
            tunnelPosition_.push_back({std::string(parts[0]), parts.size() > 1 ? std::string(parts[1]) : ""});
        }
    }
}

// Leaves the point lists empty, so `numPoints` is 0 and `paint` draws nothing for such a rail.
RailMap::RailMap(PathTable table, std::vector<Tunnel> tunnels)
    : tunnelPosition_(std::move(tunnels)), table_(std::make_shared<PathTable>(std::move(table))) {}

const PathTable& RailMap::mapDataArr() const {
    // One static empty table stands in for every destroyed rail, so the returned reference is
    // valid even without a table.
    static const PathTable empty;
    return table_ ? *table_ : empty;
}

bool RailMap::isInner(const Car& car) const {
    for (const Tunnel& stretch : tunnelPosition_) {
        auto begin = parseDecimal(stretch.begin);
        auto end = parseDecimal(stretch.end);
        // With "10|50", the distances 10 and 50 are inside and 50.5 is not. A stretch whose begin
        // exceeds its end matches nothing.
        if (begin && end && *begin <= car.distance && car.distance <= *end) return true;
    }
    return false;
}

void RailMap::paint(rt::Sprite& container) const {
    // The first begin point is read below, which needs a list that is not empty.
    if (beginPoints_.empty()) return;
    rt::Graphics& g = container.graphics();
    g.lineStyle(1, 0xFFFF00);
    g.moveTo(beginPoints_[0].x, beginPoints_[0].y);
    // Later begin points are not used: each curve continues from where the pen stands after the
    // one before.
    for (std::size_t i = 0; i < beginPoints_.size(); ++i) {
        g.curveTo(controlPoints_[i].x, controlPoints_[i].y, endPoints_[i].x, endPoints_[i].y);
    }
}

void RailMap::destroy() {
    // From here on `addCar` attaches no table, and `table()` must not be called because it
    // dereferences this pointer.
    table_.reset();
    tunnelPosition_.clear();
    beginPoints_.clear();
    controlPoints_.clear();
    endPoints_.clear();
}

}  // namespace game
