/*
 * Keeps a ball's rail cursor, clips and prop mark in step, and reports its fate by events
 * dispatched from the container clip. Those events bubble through the clip's parents, so the clip
 * has to be in the display tree for listeners above it to hear them. Explosion and mark removal
 * finish in later callbacks that hold the ball weakly, and every ending runs through destroy.
 */
#include "game/model/Ball.hpp"

#include "framework/toolutil/EventManager.hpp"
#include "framework/utils/Attach.hpp"
#include "game/evt/GroupBallEvent.hpp"
#include "game/evt/LevelInFailEvent.hpp"
#include "game/evt/ThroughEvent.hpp"
#include "game/view/level/ShooterDevice.hpp"
#include "game/view/movieffect/CharMovie.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/tween/Timeline.hpp"
#include "runtime/tween/Tween.hpp"

namespace game {

// The clip is fetched before the name is moved into the last member. Members initialise in
// declaration order, so declaring color before srcBall would make getClip read a moved-from
// string.
Ball::Ball(const std::shared_ptr<rt::DisplayObjectContainer>& container, std::string colourName)
    : srcBall(framework::Attach::getClip(colourName)),
      ballMc(std::make_shared<rt::MovieClip>()),
      color(std::move(colourName)) {
    srcBall->gotoAndStop(1);
    // The container has one frame and nothing to play; a playing clip costs the frame loop a visit.
    ballMc->stop();
    ballMc->addChild(srcBall);
    if (container) addedByPmc(container);
}

Ball::~Ball() = default;

void Ball::setPos(double distance) {
    // The cursor keeps the fraction but takes the nearest sample: 12.5 stays the distance while
    // the clip goes to entry 13. Without an attached table this throws before the clip moves.
    car.setDistance(distance);
    ballMc->setX(car.x);
    ballMc->setY(car.y);
}

void Ball::mask(const std::shared_ptr<rt::DisplayObject>& maskClip) {
    ballMc->setMask(maskClip);
}

void Ball::addedByPmc(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (!container) return;
    // Removed first, so that the indices found below are not shifted by the ball's own old place
    // in the same container.
    if (ballMc->parent()) ballMc->parent()->removeChild(ballMc.get());
    // Just beneath the shooter, which is not always right under the banner: a fruit stands between them.
    for (int i = container->numChildren(); i-- > 0;) {  // from the top: the balls lie beneath it
        if (dynamic_cast<ShooterDevice*>(container->getChildAt(i).get())) {
            // Taking the shooter's index pushes the shooter up by one, which leaves the ball
            // directly under it.
            container->addChildAt(ballMc, i);
            return;
        }
    }
    if (auto banner = container->getChildByName("menuBanner")) {
        const int index = container->getChildIndex(banner.get()) - 1;
        container->addChildAt(ballMc, index < 0 ? 0 : index);
    } else {
        container->addChild(ballMc);
    }
}

void Ball::setState(const std::string& value) {
    // Common_State is not accepted here; the way back to it is toCommon.
    if (value == Bomb_State || value == Decrease_State) {
        state_ = value;
        return;
    }
    rt::logRaw("===> " + value);
}

void Ball::toCommon(const std::shared_ptr<rt::Timeline>& timeline) {
    if (timeline) {
        timeline->clear();
        timeline->kill();
    }
    std::weak_ptr<Ball> weak = weak_from_this();
    // The frame change is relative: from 41 it runs back to 21, and completion then jumps to 1.
    // Until then the state keeps its mark.
    rt::Tween::by(srcBall, 1.0, {.frame = -20, .onComplete = [weak] {
                                     auto ball = weak.lock();
                                     if (!ball || ball->destroyed_) return;
                                     ball->state_ = Common_State;
                                     ball->srcBall->gotoAndStop(1);
                                 }});
}

void Ball::explode() {
    // destroyed_ stays false while the blast plays, so exploding_ is what stops a second call from
    // starting another.
    if (destroyed_ || exploding_) return;
    exploding_ = true;
    srcBall->setVisible(false);
    auto blast = framework::Attach::getClip("Explosion" + color);
    std::weak_ptr<Ball> weak = weak_from_this();
    rt::Listener onComplete([weak](rt::Event&) {
        if (auto ball = weak.lock()) ball->destroy();
    });
    blast->addEventListener(rt::Event::COMPLETE, onComplete);
    CharMovie::play(ballMc, blast);
}

void Ball::dispacther(const std::shared_ptr<Group>& group, unsigned railId) {
    GroupBallEvent event(GroupBallEvent::Check_Clear, railId, group, shared_from_this(), true);
    ballMc->dispatchEvent(event);
}

void Ball::dispatchGameOver(unsigned railId) {
    LevelInFailEvent event(LevelInFailEvent::LevelInFail_Event, true, static_cast<int>(railId));
    ballMc->dispatchEvent(event);
}

void Ball::destroy() {
    if (destroyed_) return;
    // Set before the event goes out, so a listener that calls destroy again returns at once.
    destroyed_ = true;
    angle = 0;
    auto self = shared_from_this();  // a listener below may drop the last other reference
    ThroughEvent event(ThroughEvent::ThroughName, self, true);
    // Sent before the teardown, while the clip still has the parents the event bubbles through.
    ballMc->dispatchEvent(event);
    ballMc->setFilters({});
    ballMc->setMask(nullptr);
    framework::EventManager::destory(ballMc);
}

}  // namespace game
