/*
 * Keeps effect clips inside the part of the level screen below the banner, and beneath the banner
 * in drawing order. For position, a clip's bounds are gathered over its frames and the wanted
 * point is then clamped until that union fits. Stacking is a separate step that works on child
 * indices alone. Nothing is stored between calls, but measuring moves the clip's playhead and then
 * puts it back.
 */
#include "game/view/movieffect/Playfield.hpp"

#include <algorithm>

namespace game::playfield {
namespace {

// Unions that ignore empty rectangles (a frame without art).
rt::Rectangle unite(const rt::Rectangle& a, const rt::Rectangle& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    const double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

double keepSpan(double at, double low, double high, double from, double to) {
    // The span [at + low, at + high] inside [from, to]; the low edge wins when it cannot fit.
    at = std::min(at, to - high);
    // Clamping the low edge last is what lets it win. With a span of -50 to 50 inside 36 to 510, a
    // wish of 20 passes the first clamp (at most 460) and is raised to 86 here.
    return std::max(at, from - low);
}

}  // namespace

rt::Rectangle area(double margin) {
    return {margin, kBannerHeight + margin, kWidth - 2 * margin, kHeight - kBannerHeight - 2 * margin};
}

framework::mVector keepInside(framework::mVector at, const rt::Rectangle& extent,
                              const rt::Rectangle& inside) {
    return {keepSpan(at.x, extent.x, extent.right(), inside.x, inside.right()),
            keepSpan(at.y, extent.y, extent.bottom(), inside.y, inside.bottom())};
}

rt::Rectangle lifeExtent(rt::MovieClip& clip) {
    const int frame = clip.currentFrame();
    const bool playing = clip.isPlaying();
    rt::Rectangle extent = clip.getBounds(&clip);
    for (int f = 1; f <= clip.totalFrames(); ++f) {
        if (f == frame) continue;
        clip.gotoAndStop(f);
        extent = unite(extent, clip.getBounds(&clip));
    }
    // Stepping through the frames stopped the clip, so a clip that was playing has to be started
    // again.
    if (playing)
        clip.gotoAndPlay(frame);
    else
        clip.gotoAndStop(frame);
    return extent;
}

void placeInside(rt::MovieClip& clip, double x, double y) {
    const rt::Rectangle extent = lifeExtent(clip);
    const framework::mVector at =
        extent.isEmpty() ? framework::mVector(x, y) : keepInside({x, y}, extent, area());
    clip.setX(at.x);
    clip.setY(at.y);
}

void addUnderBanner(rt::DisplayObjectContainer& screen, const std::shared_ptr<rt::DisplayObject>& clip) {
    const auto banner = screen.getChildByName("menuBanner");
    if (!banner || banner.get() == clip.get()) {
        screen.addChild(clip);
        return;
    }
    const int under = screen.getChildIndex(banner.get());
    if (clip->parent() != &screen) {
        screen.addChildAt(clip, under);
    } else if (screen.getChildIndex(clip.get()) > under) {
        // Taking the banner's index pushes the banner up by one; a clip already lower keeps its
        // place.
        screen.setChildIndex(clip.get(), under);  // a move within the screen: no stage notices
    }
}

}  // namespace game::playfield
