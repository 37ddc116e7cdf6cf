/*
 * Runs the turret from loading its balls to the end of a shot's flight. initEvent() attaches the
 * input and fills both windows; a press goes through onPress() to fire(), which moves the next
 * ball up, fetches another and puts the shot into the shared list that run() advances. ready_ is
 * the gate between these steps: it drops when a shot leaves and rises when the tween in slideIn()
 * ends, so firing, swapping and colour replacement wait for the reload.
 */
#include "game/view/level/ShooterDevice.hpp"

#include <cmath>
#include <numbers>

#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "framework/utils/Attach.hpp"
#include "game/main/Config.hpp"
#include "game/model/BallFactory.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/events/Keys.hpp"
#include "runtime/tween/Tween.hpp"

namespace game {

ShooterDevice::ShooterDevice() : shotVector_(Config::ShootSpeed, 0) {
    setClassName("ShooterDevice");
    stop();
    shooter_ = framework::Attach::getClip("Shooter");
    addChild(shooter_);
    shooter_->setX(Config::ShooterX);
    shooter_->setY(Config::ShooterY);
    rt::Tween::from(shooter_, 1.0, {.x = -10, .y = -10, .rotation = 360, .ease = rt::Ease::SineInOut});
    currentmask_ = shooter_->getChildByName("currentmask");
    nextmask_ = shooter_->getChildByName("nextmask");
    // The windows are made transparent because they act only as masks and as anchors for seat().
    // Either may be absent from the clip.
    if (currentmask_) currentmask_->setAlpha(0);
    if (nextmask_) nextmask_->setAlpha(0);
}

ShooterDevice::~ShooterDevice() = default;

// Keeps the first parent found for as long as that one lives. run() calls this too, so a shooter
// added late still learns its screen.
void ShooterDevice::recordParent() {
    if (parent_.lock() || !parent()) return;
    parent_ = std::static_pointer_cast<rt::DisplayObjectContainer>(parent()->shared_from_this());
}

void ShooterDevice::initEvent() {
    if (started_ || !shooter_) return;
    recordParent();
    auto screen = parent_.lock();
    // Leaving before started_ is set lets a later call succeed once the shooter has a parent.
    if (!screen) return;
    started_ = true;
    // The listeners are members of the shooter, so a strong pointer captured in them would form a
    // cycle and keep it alive.
    std::weak_ptr<ShooterDevice> weak = std::static_pointer_cast<ShooterDevice>(shared_from_this());
    pressListener_ = rt::Listener([weak](rt::Event& e) {
        if (auto s = weak.lock()) s->onPress(e);
    });
    keyListener_ = rt::Listener([weak](rt::Event& e) {
        if (auto s = weak.lock()) s->onKey(e);
    });
    framework::EventManager::addEventListener(screen.get(), rt::MouseEvent::MOUSE_DOWN, pressListener_, true);
    if (stage())
        framework::EventManager::addEventListener(stage(), rt::KeyboardEvent::KEY_DOWN, keyListener_, true);

    current_ = BallFactory::instance().getShootBall(shooter_);
    seat(current_, true);
    next_ = BallFactory::instance().getShootBall(shooter_);
    seat(next_, false);
    slideIn();
}

// The offset is what slideIn() takes off again. With a window at (5, 8) the loaded ball starts at
// (25, 8) and the next ball at (5, 28).
void ShooterDevice::seat(const BallPtr& ball, bool loaded) {
    const auto& window = loaded ? currentmask_ : nextmask_;
    const double wx = window ? window->x() : 0;
    const double wy = window ? window->y() : 0;
    ball->x(wx + (loaded ? SLIDE : 0));
    ball->y(wy + (loaded ? 0 : SLIDE));
    ball->mask(window);
}

// Both moves are relative, so they end on the windows only if seat() has just placed both balls.
// The two tweens last equally long, and the second one alone reopens the gate.
void ShooterDevice::slideIn() {
    std::weak_ptr<ShooterDevice> weak = std::static_pointer_cast<ShooterDevice>(shared_from_this());
    rt::Tween::by(current_->ballMc, RELOAD_TIME, {.x = -SLIDE});
    rt::Tween::by(next_->ballMc, RELOAD_TIME, {.y = -SLIDE, .onComplete = [weak] {
                                                   if (auto s = weak.lock()) s->ready_ = true;
                                               }});
}

rt::Point ShooterDevice::centreOnStage() const {
    return shooter_->localToGlobal({0, 0});
}

void ShooterDevice::onPress(rt::Event& event) {
    auto* press = dynamic_cast<rt::MouseEvent*>(&event);
    if (!press) return;
    fire(press->stageX, press->stageY);
}

void ShooterDevice::fire(double stageX, double stageY) {
    if (!ready_ || !enabled_ || !current_ || !next_) return;
    const rt::Point centre = centreOnStage();
    const framework::mVector aim(stageX - centre.x, stageY - centre.y);
    // The ball keeps its angle in radians, while mVector works in degrees, so run() converts back:
    // 90 degrees is stored as about 1.571.
    const double a = aim.angle() * std::numbers::pi / 180;
    // A press exactly on the centre, or a point that is not a number, has no direction to fire in.
    if (!std::isfinite(a) || (aim.x == 0 && aim.y == 0)) return;
    ready_ = false;

    const BallPtr shot = current_;
    current_ = next_;
    seat(current_, true);
    next_ = BallFactory::instance().getShootBall(shooter_);
    seat(next_, false);
    slideIn();

    // A slide still acting on the shot would go on shifting its x in flight, and the window's mask
    // would hide it outside the window.
    rt::Tween::killTweensOf(shot->ballMc.get());
    shot->mask(nullptr);
    shot->angle = a;
    auto screen = parent_.lock();
    if (screen) shot->addedByPmc(screen);
    // The shot starts on a circle of 60 units round the turret: at angle 0 it is 60 to the right,
    // at a quarter turn 60 below, since y grows downwards.
    shot->x(shooter_->x() + MUZZLE * std::cos(a));
    shot->y(shooter_->y() + MUZZLE * std::sin(a));
    ++shotCount_;
    shot->shootId = shotCount_;
    ballShootedList_->push(shot);
    framework::toolutil::SoundsManager::instance().playSound("sound_shootball_sound", 1);
}

void ShooterDevice::onKey(rt::Event& event) {
    auto* key = dynamic_cast<rt::KeyboardEvent*>(&event);
    if (!key || key->keyCode != rt::Key::Space || !ready_ || !current_ || !next_) return;
    // Only a real swap consumes the key; during a reload the space bar still reaches later
    // listeners.
    event.stopImmediatePropagation();
    // The places are read before the swap, so that each ball takes over the other's position and
    // then its mask.
    const double cx = current_->x(), cy = current_->y();
    const double nx = next_->x(), ny = next_->y();
    std::swap(current_, next_);
    current_->x(cx);
    current_->y(cy);
    current_->mask(currentmask_);
    next_->x(nx);
    next_->y(ny);
    next_->mask(nextmask_);
}

void ShooterDevice::run() {
    if (!shooter_) return;
    const double width = rt::Stage::kWidth;
    const double height = rt::Stage::kHeight;
    // A copy is walked because removeByItem() changes the shared list inside the loop.
    const std::vector<BallPtr> flying = ballShootedList_->items();
    for (auto it = flying.rbegin(); it != flying.rend(); ++it) {
        const BallPtr& ball = *it;
        framework::mVector step = shotVector_;
        step.angle(ball->angle * 180 / std::numbers::pi);
        ball->x(ball->x() + step.x);
        ball->y(ball->y() + step.y);
        // A ball exactly on an edge stays in play; it goes once its position is past the edge.
        if (ball->x() < 0 || ball->x() > width || ball->y() < 0 || ball->y() > height) {
            ball->destroy();
            ballShootedList_->removeByItem(ball);
        }
    }

    recordParent();
    if (!parent_.lock()) return;
    if (auto* st = stage()) {
        const rt::Point centre = centreOnStage();
        // The vector runs from the pointer to the centre, the reverse of the aim in fire(). With
        // the pointer straight to the right, the clip is turned by 180 degrees.
        const framework::mVector away(centre.x - st->pointer().x, centre.y - st->pointer().y);
        if (away.x != 0 || away.y != 0) shooter_->setRotation(away.angle());
    }
    if (!enabled_) return;

    const auto& pool = BallFactory::instance().shootBallColors();
    // Waiting for ready_ means the old ball is at rest, so its position can be copied. An empty
    // pool replaces nothing, and the next ball is tested only once it is the loaded one.
    if (ready_ && current_ && !pool.empty() && !pool.contains(current_->color)) {
        const BallPtr fresh = BallFactory::instance().getShootBall(shooter_);
        fresh->x(current_->x());
        fresh->y(current_->y());
        current_->destroy();
        current_ = fresh;
        current_->mask(currentmask_);
    }
}

void ShooterDevice::removeInput() {
    if (auto screen = parent_.lock())
        framework::EventManager::removeEventListener(screen.get(), std::string(rt::MouseEvent::MOUSE_DOWN),
                                                     pressListener_);
    if (auto* st = stage())
        framework::EventManager::removeEventListener(st, std::string(rt::KeyboardEvent::KEY_DOWN),
                                                     keyListener_);
}

void ShooterDevice::enable(bool value) {
    enabled_ = value;
    if (value) return;
    if (auto screen = parent_.lock())
        framework::EventManager::removeEventListener(screen.get(), std::string(rt::MouseEvent::MOUSE_DOWN),
                                                     pressListener_);
    // The 30 units are more than the 20 of the slide, so a resting ball ends beyond the point
    // where it came in.
    if (current_) rt::Tween::by(current_->ballMc, 0.2, {.x = 30});
    if (next_) rt::Tween::by(next_->ballMc, 0.2, {.y = 30});
}

// The balls in flight are left alone, and run() still moves them.
void ShooterDevice::destroyAllEvent() {
    removeInput();
    if (current_) current_->destroy();
    if (next_) next_->destroy();
    // Holding no balls, neither a reload that ends now nor the colour refresh can load a new one.
    current_.reset();
    next_.reset();
    ready_ = false;
}

void ShooterDevice::destroy() {
    auto self = shared_from_this();  // the tear-down below detaches us from the parent that owns us
    removeInput();
    // The key listener sits on the stage, which the tear-down below does not reach.
    pressListener_ = rt::Listener();
    keyListener_ = rt::Listener();
    framework::EventManager::destory(std::static_pointer_cast<rt::EventDispatcher>(shared_from_this()));
    const std::vector<BallPtr> flying = ballShootedList_->items();
    for (auto it = flying.rbegin(); it != flying.rend(); ++it) (*it)->destroy();
    ballShootedList_->clear();
    currentmask_.reset();
    nextmask_.reset();
    // Without the clip, initEvent() and run() return at once, so a late call does nothing.
    shooter_.reset();
    ready_ = false;
    if (current_) current_->destroy();
    if (next_) next_->destroy();
    current_.reset();
    next_.reset();
    parent_.reset();
}

}  // namespace game
