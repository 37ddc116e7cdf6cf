/*
 * Finds the rows of the picture to redraw by comparing a survey of the display tree with the
 * previous one. visit walks the tree and gives note a hash and a device box for each drawn object;
 * note marks the bands under what is new, changed or settling. survey then marks what went away or
 * changed order, makes the new records the last ones and joins marked bands into boxes. skips
 * reads the reach stored by visit together with those bands, so it answers for the latest survey
 * only.
 */
#include "runtime/render/Changes.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/display/Bitmap.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/render/Glow.hpp"
#include "runtime/render/TreeWalk.hpp"

namespace rt::render {
namespace {

// The changed part is kept as bands of whole rows of the picture, this many pixels high. Whole rows,
// because a gradient is worked out along each row from its left end: a clip that cut rows in two would
// change its pixels by a shade.
constexpr int kBand = 8;
// Antialiasing and round joins reach this far past an object's bounds.
constexpr double kEdge = 2;

// Folds a sequence of words into one 64-bit number. Each word is mixed with the running value, so
// the order of the calls matters as much as the values.
struct Hasher {
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    void add(std::uint64_t v) {
        // splitmix64 over the running value and the next word
        std::uint64_t z = h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        h = z ^ (z >> 31);
    }
    void add(double d) {
        std::uint64_t bits = 0;
        // Doubles are compared by their bits: 0.0 and -0.0 count as different, which costs at most
        // a needless redraw.
        std::memcpy(&bits, &d, sizeof bits);
        add(bits);
    }
    void add(const Matrix& m) {
        for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) add(v);
    }
    void add(const ColorTransform& ct) {
        for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier,
                         ct.redOffset, ct.greenOffset, ct.blueOffset, ct.alphaOffset})
            add(v);
    }
    void add(const Box& b) {
        for (double v : {b.x0, b.y0, b.x1, b.y1}) add(v);
    }
};

bool invisible(const ColorTransform& ct) {
    // The offset counts too: with multiplier 0 and offset 40 an object still shows.
    return ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0;
}

// What an object's own drawing depends on besides its transforms.
void addOwn(Hasher& h, const DisplayObject& o) {
    h.add(o.serial());
    h.add(o.contentVersion());
    // Smoothing decides the filter a bitmap is painted with, so switching it changes the pixels.
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) h.add(std::uint64_t{bitmap->smoothing()});
}

void addFilters(Hasher& h, const DisplayObject& o) {
    for (const GlowFilter& f : o.filters()) {
        h.add(std::uint64_t{f.color});
        for (double v : {f.alpha, f.blurX, f.blurY, f.strength}) h.add(v);
        // The two flags take the low two bits below the quality, so settings cannot collide:
        // quality 3 with inner and no knockout is 14.
        h.add(std::uint64_t(f.quality) * 4 + (f.inner ? 2 : 0) + (f.knockout ? 1 : 0));
    }
}

void addSubtree(Hasher& h, const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    addOwn(h, o);
    h.add(m);
    h.add(ct);
    addFilters(h, o);
    if (const auto& scroll = o.scrollRect())
        h.add(Box{scroll->x, scroll->y, scroll->right(), scroll->bottom()});
    if (auto mask = o.mask()) {
        // Takes the mask's space to the stage, back into the object's own space and then through
        // m, so the mask stays in place relative to the object whatever matrix it is drawn under.
        Matrix maskMatrix = mask->concatenatedMatrix().then(o.concatenatedMatrix().inverted()).then(m);
        addSubtree(h, *mask, maskMatrix, {});
    }
    if (!o.isContainer()) return;
    for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children()) {
        // Hidden children add nothing, so showing or hiding one changes the hash. A child that
        // serves as a mask is hashed with the object it masks.
        if (!child || !child->visible() || child->maskedObject()) continue;
        addSubtree(h, *child, child->localMatrix().then(m), ct.concat(ownColorTransform(*child)));
    }
    // Without this mark, a container holding B and C could feed the same words as one where C sits
    // inside B.
    h.add(std::uint64_t{0xfeed});  // the end of the children
}

Box grow(const Box& b, double x, double y) {
    return {b.x0 - x, b.y0 - y, b.x1 + x, b.y1 + y};
}

Box unite(const Box& a, const Box& b) {
    // An empty box must not take part, or its coordinates would stretch the result towards them.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

std::uint64_t subtreeHash(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    Hasher h;
    addSubtree(h, o, m, ct);
    return h.h;
}

void glowPadding(const DisplayObject& o, const DrawSetting& setting, double& padX, double& padY) {
    padX = padY = 0;
    for (const GlowFilter& f : o.filters()) {
        const int passes = glowPasses(f.quality);
        // Padding adds up over the filters, since a later glow spreads from what the earlier one
        // produced. A radius of 3 over 2 passes gives 3 * 2 + 2 = 8, and two such filters 16.
        padX += glowRadius(f.blurX * setting.filterScaleX) * passes + 2;
        padY += glowRadius(f.blurY * setting.filterScaleY) * passes + 2;
    }
}

void ChangeTracker::reset() {
    last_.clear();
    // The zero size differs from that of any real picture, which makes the next survey mark
    // everything.
    width_ = height_ = 0;
}

void ChangeTracker::survey(const DisplayObject& stage, const Matrix& stageMatrix, const ColorTransform& ct,
                           int width, int height, const DrawSetting& setting, bool all) {
    all = all || width != width_ || height != height_;
    width_ = width;
    height_ = height;
    setting_ = setting;
    // Rounded up so that leftover rows get a band: a height of 20 gives 3 bands, the last 4 rows
    // high.
    bands_ = (height + kBand - 1) / kBand;
    rows_.assign(static_cast<std::size_t>(bands_), 0);
    now_.clear();
    reach_.clear();
    order_.clear();
    // A hidden stage leaves no records, so everything seen last time counts as gone below.
    if (stage.visible()) visit(stage, stageMatrix, ct, Box{0, 0, double(width), double(height)});

    // Gone since the last survey.
    for (const auto& [serial, seen] : last_)
        if (!now_.count(serial)) mark(seen.box);
    // Drawn in another order: an object now drawn after one it was drawn before changes what shows where
    // the two meet.
    std::size_t latest = 0;
    bool any = false;
    for (std::uint64_t serial : order_) {
        auto was = last_.find(serial);
        // An object new to this survey has no earlier place, and note has already marked it.
        if (was == last_.end()) continue;
        // latest is the highest old place met so far. If A, B, C become B, C, A, then A with old
        // place 0 comes after 2 and is marked, while B and C are not.
        if (any && was->second.order < latest) {
            mark(was->second.box);
            mark(now_[serial].box);
        }
        latest = std::max(latest, was->second.order);
        any = true;
    }
    // Even when everything is redrawn the records are gathered first, because the next survey
    // compares against them.
    if (all) std::fill(rows_.begin(), rows_.end(), 1);
    // Must follow the comparisons above, which need both maps; the old records are cleared when
    // the next survey begins.
    last_.swap(now_);
    collectBoxes();
}

// An object is live in the survey that finds it changed and in the one after. If it changes in
// survey 5 and then rests, it is marked in 5 and 6 and left alone from 7.
bool ChangeTracker::note(const Record& r) {
    Seen seen{r.hash, r.box, order_.size(), false};
    auto was = last_.find(r.serial);
    bool live = false;
    if (was == last_.end() || was->second.hash != r.hash) {
        seen.changed = true;
        live = true;
        mark(r.box);
        // The old box is marked as well, so that what the object used to cover is drawn again.
        if (was != last_.end()) mark(was->second.box);
    } else if (was->second.changed) {
        // Unchanged now but changed last time: its kept raster is made now, so it is drawn once more.
        live = true;
        mark(r.box);
    }
    order_.push_back(r.serial);
    now_[r.serial] = seen;
    return live;
}

ChangeTracker::Reach ChangeTracker::visit(const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                                          const Box& outer) {
    // Leaving early stores no record for the object or anything under it, so whatever was drawn
    // there last time is marked as gone.
    if (invisible(ct) || !drawable(m)) return {};
    const auto& scroll = o.scrollRect();
    if (scroll && scroll->isEmpty()) return {};
    Box clip = outer;
    if (scroll) clip = intersect(clip, transformBox(*scroll, m));

    Reach reach;
    if (!o.filters().empty() || o.mask()) {
        // Drawn as one layer: one record for the whole subtree.
        Box b = transformBox(o.getBounds(&o), m);
        if (!o.filters().empty()) {
            double padX = 0, padY = 0;
            glowPadding(o, setting_, padX, padY);
            b = grow(b, padX, padY);
        }
        if (auto mask = o.mask()) {
            Matrix maskMatrix = mask->concatenatedMatrix().then(o.concatenatedMatrix().inverted()).then(m);
            // The mask cuts after the glow padding is added, so the box does not reach past the
            // mask by the width of the glow.
            b = intersect(b, transformBox(mask->getBounds(mask.get()), maskMatrix));
        }
        b = intersect(grow(b, kEdge, kEdge), clip);
        Hasher h;
        h.add(subtreeHash(o, m, ct));
        // The clip comes from the ancestors and is not part of the subtree's hash, yet moving it
        // changes what shows.
        h.add(clip);
        reach.box = b.empty() ? Box{} : b;
        reach.live = note({o.serial(), h.h, reach.box});
        // Objects inside a layer get no reach of their own, so skips never leaves them out once
        // the layer itself is drawn.
        reach_[&o] = reach;
        return reach;
    }

    Rectangle content = o.contentBounds();
    if (!content.isEmpty()) {
        Hasher h;
        addOwn(h, o);
        h.add(m);
        h.add(ct);
        h.add(clip);
        Box b = intersect(grow(transformBox(content, m), kEdge, kEdge), clip);
        // An object that is clipped away keeps its record with an empty box, which mark ignores.
        if (b.empty()) b = {};
        reach.box = b;
        reach.live = note({o.serial(), h.h, b});
    }
    if (o.isContainer()) {
        for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children()) {
            if (!child || !child->visible() || child->maskedObject()) continue;
            Reach r = visit(*child, child->localMatrix().then(m), ct.concat(ownColorTransform(*child)), clip);
            // A container's reach takes in all its surveyed children, because skipping it leaves
            // them out too.
            reach.box = unite(reach.box, r.box);
            reach.live = reach.live || r.live;
        }
    }
    reach_[&o] = reach;
    return reach;
}

bool ChangeTracker::bandsOf(const Box& b, int& first, int& last) const {
    if (b.empty() || rows_.empty() || b.x1 <= 0 || b.y1 <= 0 || b.x0 >= width_ || b.y0 >= height_)
        return false;
    first = std::max(0, static_cast<int>(std::floor(b.y0)) / kBand);
    // The bottom edge is excluded, so the last row is the one above it: a box from 5.5 to 16
    // covers rows 5 to 15, bands 0 and 1, while one ending at 16.2 also touches band 2.
    last = std::min(bands_ - 1, static_cast<int>(std::ceil(b.y1) - 1) / kBand);
    return true;
}

void ChangeTracker::mark(const Box& b) {
    int r0 = 0, r1 = -1;
    if (!bandsOf(b, r0, r1)) return;
    // Bands span the full width, so a small change also brings back whatever lies beside it in
    // those rows.
    for (int r = r0; r <= r1; ++r) rows_[static_cast<std::size_t>(r)] = 1;
}

bool ChangeTracker::marked(const Box& b) const {
    int r0 = 0, r1 = -1;
    if (!bandsOf(b, r0, r1)) return false;
    for (int r = r0; r <= r1; ++r)
        if (rows_[static_cast<std::size_t>(r)]) return true;
    return false;
}

bool ChangeTracker::skips(const DisplayObject& o) const {
    auto it = reach_.find(&o);
    if (it == reach_.end()) return false;
    // An unchanged object is still drawn if its box meets a marked band, since those rows are
    // redrawn as a whole.
    return !it->second.live && !marked(it->second.box);
}

// Runs of changed bands, each run one box of whole rows.
void ChangeTracker::collectBoxes() {
    boxes_.clear();
    for (int r = 0; r < bands_;) {
        if (!rows_[static_cast<std::size_t>(r)]) {
            ++r;
            continue;
        }
        int start = r;
        while (r < bands_ && rows_[static_cast<std::size_t>(r)]) ++r;
        // The last band may be cut short: at height 20 with bands 1 and 2 marked, the box runs
        // from row 8 to 20, not 24.
        boxes_.push_back({0, start * kBand, width_, std::min(height_, r * kBand)});
    }
}

}  // namespace rt::render
