#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/display/DisplayObject.hpp"
#include "runtime/render/RenderGeometry.hpp"

namespace rt::render {

/// A whole-pixel box of a picture, right and bottom edges excluded.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool operator==(const PixelBox&) const = default;
};

/// How a pass draws, where it matters to what it draws: the quality and the scale of glows.
struct DrawSetting {
    bool lowQuality = false;
    double filterScaleX = 1, filterScaleY = 1;
};

/// The state a drawing of `o`'s subtree under `m` and `ct` depends on, as one number: transforms, colour
/// transforms, contents, filters, masks, clip rectangles and children, in drawing order.
[[nodiscard]] std::uint64_t subtreeHash(const DisplayObject& o, const Matrix& m, const ColorTransform& ct);

/// How far a glow reaches past what it glows, in device pixels along each axis.
void glowPadding(const DisplayObject& o, const DrawSetting& setting, double& padX, double& padY);

/// Finds what changed on the stage between two renders: it goes through the display list as the tree walk
/// draws it and notes, per drawn object, what its drawing depends on and the device box it covers. The
/// boxes of objects that appeared, went, changed or changed places in the drawing order since the last
/// survey (and for one survey after that, while kept rasters settle) are the part of the picture to draw
/// again, kept as bands of whole rows of the picture.
class ChangeTracker {
  public:
    /// Surveys the stage drawn under `stageMatrix` into a picture of `width` by `height`; `all` marks the
    /// whole picture changed (a first picture, or a new size).
    void survey(const DisplayObject& stage, const Matrix& stageMatrix, const ColorTransform& ct, int width,
                int height, const DrawSetting& setting, bool all);

    /// The changed part of the picture as few boxes, none when nothing changed.
    [[nodiscard]] const std::vector<PixelBox>& changed() const { return boxes_; }
    /// Whether a draw of the changed part may leave `o` out: nothing it draws meets the changed part, and
    /// it is not settling. Objects the survey did not reach are never left out.
    [[nodiscard]] bool skips(const DisplayObject& o) const;
    /// Forgets the last survey: the next one marks everything changed.
    void reset();

  private:
    struct Record {
        std::uint64_t serial = 0;
        std::uint64_t hash = 0;
        Box box;
    };
    struct Seen {
        std::uint64_t hash = 0;
        Box box;
        std::size_t order = 0;
        bool changed = false;  // changed in the survey it is from
    };
    struct Reach {
        Box box;
        bool live = false;  // itself or something under it changed now or in the last survey
    };

    // Surveys `o` (as drawNode would draw it); answers whether anything in it is live.
    Reach visit(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Box& clip);

    // The bands `b` covers, from `first` to `last`; false when it covers none of the picture.
    bool bandsOf(const Box& b, int& first, int& last) const;
    void mark(const Box& b);
    [[nodiscard]] bool marked(const Box& b) const;
    void collectBoxes();
    // Notes a record now and answers whether it is live.
    bool note(const Record& r);

    DrawSetting setting_;
    int width_ = 0, height_ = 0;
    std::unordered_map<std::uint64_t, Seen> last_;  // by serial, from the last survey
    std::unordered_map<std::uint64_t, Seen> now_;
    std::unordered_map<const DisplayObject*, Reach> reach_;
    std::vector<std::uint64_t> order_;  // serials in drawing order
    int bands_ = 0;
    std::vector<unsigned char> rows_;  // per band of rows: changed
    std::vector<PixelBox> boxes_;
};

}  // namespace rt::render
