#include "assets/editor/EditorAssets.hpp"

#include <memory>

#include "runtime/display/Shape.hpp"

namespace assets {
namespace {

constexpr double kBallRadius = 9;

// A small sphere lit from the top left: a shadow down-right, an indigo body shading from a light tint to
// a dark rim, a crisp white highlight up-left and a faint reflection down-right.
std::shared_ptr<rt::DisplayObject> handleBall() {
    auto shape = std::make_shared<rt::Shape>();
    rt::Graphics& g = shape->graphics();
    const double r = kBallRadius;

    g.beginFill(0x000000, 0.32);
    g.drawCircle(1.5, 2, r);
    g.endFill();

    const double spread = r * 1.5;  // the gradient's reach from its centre up-left of the ball's
    g.beginGradientFill(
        rt::Graphics::GradientType::Radial, {0xC5CAE9, 0x3F51B5, 0x1A237E}, {1, 1, 1}, {0, 150, 255},
        rt::Graphics::gradientBox(2 * spread, 2 * spread, 0, -r * 0.35 - spread, -r * 0.35 - spread));
    g.drawCircle(0, 0, r);
    g.endFill();

    g.lineStyle(1, 0x1A237E, 0.9);
    g.drawCircle(0, 0, r - 0.5);
    g.lineStyle();

    g.beginFill(0xFFFFFF, 0.85);
    g.drawEllipse(-r * 0.78, -r * 0.74, r * 0.56, r * 0.36);
    g.endFill();

    g.beginFill(0xFFFFFF, 0.22);
    g.drawEllipse(r * 0.1, r * 0.42, r * 0.5, r * 0.26);
    g.endFill();
    return shape;
}

// A warm glowing ring around the pressed ball: a wide faint halo under a crisp yellow line with a thin
// dark edge, so it reads on the pale editor background as well as over the red curves.
std::shared_ptr<rt::DisplayObject> highlightRing() {
    auto shape = std::make_shared<rt::Shape>();
    rt::Graphics& g = shape->graphics();
    const double r = kBallRadius + 3.5;

    g.lineStyle(6, 0xFFD54F, 0.35);
    g.drawCircle(0, 0, r);
    g.lineStyle(3.5, 0xE65100, 0.9);
    g.drawCircle(0, 0, r);
    g.lineStyle(2, 0xFFD54F, 1);
    g.drawCircle(0, 0, r);
    g.lineStyle();
    return shape;
}

rt::ClipDefinition oneShapeClip(std::shared_ptr<rt::DisplayObject> (*make)()) {
    rt::ClipDefinition clip;
    clip.frames.resize(1);
    clip.frames[0].children.push_back({1, "", make});
    return clip;
}

}  // namespace

void registerEditorAssets(rt::AssetLibrary& library) {
    library.addClip("BezierBall", oneShapeClip(&handleBall));
    library.addClip("MaskBezierBall", oneShapeClip(&highlightRing));
}

}  // namespace assets
