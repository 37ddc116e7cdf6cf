#pragma once

#include <memory>

#include "runtime/display/Geometry.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

/// One curve of the rail editor: a quadratic segment given by three draggable "BezierBall" clips,
/// begin ("1"), end ("2") and control ("3"). The curve itself stays at the editor's origin, so ball
/// positions are editor coordinates. It redraws its line on every frame.
///
/// Pressing a ball raises the curve to the top of the editor, moves the editor's one highlight onto
/// the ball and drags it, kept inside the playfield. Releasing it drops it: a ball released over
/// another ball snaps to that ball's position. The end ball's release position (before any snap) is
/// the curve's end location, where the next added curve begins.
class BezierItem : public rt::MovieClip {
  public:
    class Token {
        Token() = default;
        friend class BezierItem;
    };

    static constexpr double kDefaultX = 100;
    static constexpr double kDefaultY = 100;

    /// A curve with its begin ball at (x, y), its end ball at (x + 40, y) and its control ball at
    /// (x + 20, y - 40).
    [[nodiscard]] static std::shared_ptr<BezierItem> create(double x = kDefaultX, double y = kDefaultY);
    BezierItem(Token, double x, double y);

    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& beginBall() const { return begin_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& endBall() const { return end_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& controlBall() const { return control_; }
    [[nodiscard]] rt::Point endLocation() const { return endLocation_; }

    /// Whether one of this curve's balls is being dragged.
    [[nodiscard]] bool dragging() const { return !dragged_.expired(); }
    /// Drops the dragged ball, if any, as a release on it would. The editor calls it for a release that
    /// the ball did not get (the pointer had left it, at the playfield's edge for one).
    void releaseDrag();

    /// Clears the curve's drawing and draws its line through the three balls.
    void paint();

  private:
    void listen();
    void onPress(rt::Event& event);
    void onRelease(rt::Event& event);
    void onFrame(rt::Event& event);
    void drop(rt::MovieClip& ball);
    void moveHighlightTo(rt::MovieClip& ball);
    void snap(rt::MovieClip& ball);

    std::shared_ptr<rt::MovieClip> begin_;
    std::shared_ptr<rt::MovieClip> end_;
    std::shared_ptr<rt::MovieClip> control_;
    rt::Point endLocation_;
    std::weak_ptr<rt::MovieClip> dragged_;
    rt::Listener press_;
    rt::Listener release_;
    rt::Listener frame_;
};

}  // namespace game
