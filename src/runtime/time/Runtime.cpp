#include "runtime/time/Runtime.hpp"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>

#include "runtime/base/Errors.hpp"
#include "runtime/base/FramePump.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/events/Broadcast.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/events/Keys.hpp"
#include "runtime/time/Timer.hpp"

namespace rt {
namespace {

// The live runtimes, oldest first; the last is current. A runtime running a frame is pushed again for
// the frame, so that what the frame does reaches its own world.
std::vector<Runtime*>& runtimes() {
    static auto* live = new std::vector<Runtime*>();  // never destroyed: runtimes may end during exit
    return *live;
}

// Removes the last occurrence of `runtime`.
void popRuntime(Runtime* runtime) {
    auto& live = runtimes();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        if (*it == runtime) {
            live.erase(std::next(it).base());
            return;
        }
    }
}

constexpr unsigned kShiftKey = Key::Shift;
constexpr unsigned kControlKey = Key::Control;
constexpr double kDoubleClickMs = 500;

struct Input {
    enum class Kind { Move, Down, Up, Wheel, KeyDown, KeyUp, Deactivate, Activate } kind;
    double x = 0, y = 0;
    int delta = 0;
    unsigned keyCode = 0, charCode = 0;
    bool ctrl = false, shift = false;
};

// The object under the pointer that receives pointer events. A shape (or a disabled interactive object)
// under the pointer makes its nearest mouse-enabled container the target, unless an interactive object
// further down takes the pointer first: so a disabled overlay lets clicks through to what lies below,
// and a disabled label inside a button gives its clicks to the button.
struct Probe {
    enum class Kind { Miss, Hit, ToParent };
    struct Result {
        Kind kind = Kind::Miss;
        const DisplayObject* target = nullptr;
    };

    // Whether the drawn shape of `o` (and its subtree) covers the point, `local` in o's space.
    static bool covers(const DisplayObject& o, Point local, Point stagePoint) {
        if (!o.visible() || o.maskedObject()) return false;
        if (o.scrollRect() && !o.scrollRect()->contains(local.x, local.y)) return false;
        if (auto m = o.mask(); m && !m->hitTestPoint(stagePoint.x, stagePoint.y, true)) return false;
        if (o.isContainer()) {
            const auto& children = static_cast<const DisplayObjectContainer&>(o).children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if (covers(**it, (*it)->localMatrix().inverted().apply(local), stagePoint)) return true;
        }
        return o.hitTestContent(local.x, local.y);
    }

    // For an interactive object `o`.
    static Result target(const DisplayObject& o, Point local, Point stagePoint) {
        if (!o.visible() || o.maskedObject()) return {};
        if (o.scrollRect() && !o.scrollRect()->contains(local.x, local.y)) return {};
        if (auto m = o.mask(); m && !m->hitTestPoint(stagePoint.x, stagePoint.y, true)) return {};
        const Result self = o.mouseEnabled() ? Result{Kind::Hit, &o} : Result{Kind::ToParent};
        bool passedUp = false;
        if (o.isContainer()) {
            const auto& c = static_cast<const DisplayObjectContainer&>(o);
            const auto& children = c.children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                const DisplayObject& child = **it;
                Point childLocal = child.localMatrix().inverted().apply(local);
                if (child.isInteractive()) {
                    Result r = target(child, childLocal, stagePoint);
                    if (r.kind == Kind::Hit) return c.mouseChildren() ? r : self;
                    if (r.kind == Kind::ToParent) passedUp = true;
                } else if (covers(child, childLocal, stagePoint)) {
                    if (o.mouseEnabled()) return self;
                    passedUp = true;
                }
            }
        }
        if (passedUp || o.hitTestContent(local.x, local.y)) return self;
        return {};
    }
};

}  // namespace

struct Runtime::Impl {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::function<double()> wallClock;  // replaces the steady clock when set
    std::deque<Input> queue;
    std::weak_ptr<DisplayObject> pressed;
    std::vector<std::weak_ptr<DisplayObject>> hover;  // the object under the pointer, then its ancestors
    bool buttonDown = false;
    bool pointerSeen = false;  // no pointer input yet: it is over nothing
    bool ctrlHeld = false, shiftHeld = false;
    std::weak_ptr<DisplayObject> lastClick;
    double lastClickAt = -1e300;

    struct Drag {
        std::weak_ptr<DisplayObject> sprite;
        Point offset;
        std::optional<Rectangle> bounds;
    } drag;

    std::map<int, std::shared_ptr<std::function<void()>>> hooks;  // by id, so in order of addition
    int nextHookId = 1;

    // A pointer event at a stage point, with the button and the modifiers as the input so far left them.
    void sendPointer(DisplayObject& to, const char* type, bool bubbles, double x, double y,
                     int delta = 0) const {
        MouseEvent e(type, bubbles);
        e.stageX = x;
        e.stageY = y;
        e.buttonDown = buttonDown;
        e.ctrlKey = ctrlHeld;
        e.shiftKey = shiftHeld;
        e.delta = delta;
        to.dispatchEvent(e);
    }
};

Runtime::Runtime(Clock clock)
    : impl_(std::make_unique<Impl>()),
      world_(std::make_unique<World>()),
      stage_(std::make_shared<Stage>()),
      clock_(clock) {
    runtimes().push_back(this);
    pumpRuntimeChanged();
}

Runtime::Runtime(std::function<double()> wallClockMs) : Runtime(Clock::Real) {
    impl_->wallClock = std::move(wallClockMs);
    impl_->started = {};
    stalledMs_ = impl_->wallClock ? impl_->wallClock() : 0;  // the run starts at 0
}

Runtime::~Runtime() {
    // This runtime is current while its world ends, so what ends there reaches this world only.
    runtimes().push_back(this);
    world_->endAll();
    impl_->hooks.clear();
    { auto stage = std::move(stage_); }
    world_->endAll();  // what the display tree's end made
    pumpRuntimeChanged();
    popRuntime(this);
    popRuntime(this);
}

Runtime& Runtime::current() {
    if (runtimes().empty()) throw Error("No runtime is running.");
    return *runtimes().back();
}

bool Runtime::exists() {
    return !runtimes().empty();
}

double Runtime::wallMs() const {
    if (impl_->wallClock) return impl_->wallClock();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - impl_->started)
        .count();
}

double Runtime::clockTime() const {
    if (clock_ == Clock::Virtual) return now_;
    return std::max(now_, wallMs() - stalledMs_);
}

bool Runtime::buttonDown() const {
    return impl_->buttonDown;
}

void Runtime::frame(double elapsedMs) {
    // Current for the whole frame, also when a later runtime is alive.
    runtimes().push_back(this);
    struct Pop {
        Runtime* self;
        ~Pop() { popRuntime(self); }
    } pop{this};

    ++frameCount_;
    if (clock_ == Clock::Virtual) {
        now_ += elapsedMs;
    } else {
        const double step = wallMs() - stalledMs_ - now_;
        if (step > kMaxFrameStepMs) stalledMs_ += step - kMaxFrameStepMs;
        now_ = std::max(now_, wallMs() - stalledMs_);
    }

    // 1. input
    deliverInput();

    // 2. timers, each fire in time order (ties in start order); a timer of less than 1 ms fires at most
    //    once in this pump, the others once for every delay that has passed.
    TimerSet& timers = world_->service<TimerSet>();
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : timers.timers) {
            if (!t->running_ || t->dueAt_ > now_) continue;
            if (t->delay_ < 1 && t->firedInPump_ == frameCount_) continue;
            if (!next || t->dueAt_ < next->dueAt_ ||
                (t->dueAt_ == next->dueAt_ && t->startOrder_ < next->startOrder_))
                next = t;
        }
        if (!next) break;
        next->dueAt_ = next->delay_ < 1 ? now_ + next->delay_ : next->dueAt_ + next->delay_;
        next->firedInPump_ = frameCount_;
        next->fire();
    }

    // 3. clips move on and run the scripts of the frames they entered
    MovieClip::runTimelines(frameCount_);

    // 4. the frame event, to every listening object on the display list or not
    Broadcast::send(Event::ENTER_FRAME);

    // 5. the runtime's own work (tweens, sound completions, storage reports), then the frame hooks; the
    //    backend renders after this returns
    runFramePump();
    std::vector<int> ids;
    for (const auto& [id, hook] : impl_->hooks) ids.push_back(id);
    for (int id : ids) {
        auto found = impl_->hooks.find(id);
        if (found == impl_->hooks.end()) continue;
        auto hook = found->second;
        (*hook)();
    }
}

void Runtime::step(int n) {
    for (int i = 0; i < n; ++i) frame(kFrameMs);
}

void Runtime::pointerMove(double x, double y) {
    impl_->queue.push_back({Input::Kind::Move, x, y});
}
void Runtime::pointerDown(double x, double y) {
    impl_->queue.push_back({Input::Kind::Down, x, y});
}
void Runtime::pointerUp(double x, double y) {
    impl_->queue.push_back({Input::Kind::Up, x, y});
}

void Runtime::click(double x, double y) {
    pointerDown(x, y);
    pointerUp(x, y);
}

void Runtime::wheel(double x, double y, int delta) {
    Input in{Input::Kind::Wheel, x, y};
    in.delta = delta;
    impl_->queue.push_back(in);
}

void Runtime::keyDown(unsigned keyCode, bool ctrl, bool shift, unsigned charCode) {
    Input in{Input::Kind::KeyDown};
    in.keyCode = keyCode;
    in.charCode = charCode;
    in.ctrl = ctrl;
    in.shift = shift;
    impl_->queue.push_back(in);
}

void Runtime::keyUp(unsigned keyCode, bool ctrl, bool shift) {
    Input in{Input::Kind::KeyUp};
    in.keyCode = keyCode;
    in.ctrl = ctrl;
    in.shift = shift;
    impl_->queue.push_back(in);
}

void Runtime::deactivate() {
    impl_->queue.push_back({Input::Kind::Deactivate});
}
void Runtime::activate() {
    impl_->queue.push_back({Input::Kind::Activate});
}

int Runtime::addFrameHook(std::function<void()> hook) {
    const int id = impl_->nextHookId++;
    impl_->hooks.emplace(id, std::make_shared<std::function<void()>>(std::move(hook)));
    return id;
}

void Runtime::removeFrameHook(int id) {
    impl_->hooks.erase(id);
}

std::shared_ptr<DisplayObject> Runtime::hitTarget(double x, double y) const {
    Probe::Result r = Probe::target(*stage_, stage_->globalToLocal({x, y}), {x, y});
    if (r.kind != Probe::Kind::Hit || r.target == stage_.get()) return nullptr;
    return const_cast<DisplayObject*>(r.target)->shared_from_this();
}

std::shared_ptr<DisplayObject> Runtime::pointerTarget() const {
    return impl_->hover.empty() ? nullptr : impl_->hover.front().lock();
}

void Runtime::startDrag(Sprite& sprite, bool lockCenter, std::optional<Rectangle> bounds) {
    auto& d = impl_->drag;
    d.sprite = sprite.weak_from_this();
    d.bounds = bounds;
    d.offset = {};
    if (!lockCenter) {
        Point p = stage_->pointer();
        if (sprite.parent()) p = sprite.parent()->globalToLocal(p);
        d.offset = {sprite.x() - p.x, sprite.y() - p.y};
    }
}

void Runtime::stopDrag(const Sprite& sprite) {
    if (impl_->drag.sprite.lock().get() == &sprite) impl_->drag.sprite.reset();
}

void Runtime::registerTimer(Timer* timer) {
    timer->join(world_->service<TimerSet>());
}

void Runtime::unregisterTimer(Timer* timer) {
    timer->leave();
}

void Runtime::registerFrameListener(DisplayObject* object) {
    Broadcast::subscribe(Event::ENTER_FRAME, object);
}
void Runtime::unregisterFrameListener(DisplayObject* object) {
    Broadcast::unsubscribe(Event::ENTER_FRAME, object);
}

void Runtime::deliverInput() {
    bool pointerMoved = false;
    while (!impl_->queue.empty()) {
        Input in = impl_->queue.front();
        impl_->queue.pop_front();
        switch (in.kind) {
            case Input::Kind::Move:
            case Input::Kind::Down:
            case Input::Kind::Up:
            case Input::Kind::Wheel:
                pointerMoved = true;
                deliverPointer(in.kind == Input::Kind::Move   ? MouseEvent::MOUSE_MOVE
                               : in.kind == Input::Kind::Down ? MouseEvent::MOUSE_DOWN
                               : in.kind == Input::Kind::Up   ? MouseEvent::MOUSE_UP
                                                              : MouseEvent::MOUSE_WHEEL,
                               in.x, in.y, in.delta);
                break;
            case Input::Kind::KeyDown:
            case Input::Kind::KeyUp: {
                const bool down = in.kind == Input::Kind::KeyDown;
                if (in.keyCode == kControlKey) impl_->ctrlHeld = down;
                if (in.keyCode == kShiftKey) impl_->shiftHeld = down;
                KeyboardEvent e(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP);
                e.keyCode = in.keyCode;
                e.charCode = in.charCode;
                e.ctrlKey = in.ctrl || impl_->ctrlHeld;
                e.shiftKey = in.shift || impl_->shiftHeld;
                if (down && keyHook_) keyHook_(e);
                std::shared_ptr<DisplayObject> target = stage_->focus();
                if (!target || target->stage() != stage_.get()) target = stage_;
                target->dispatchEvent(e);
                break;
            }
            case Input::Kind::Deactivate:
                // Keys released while another window has the focus never reach us.
                impl_->ctrlHeld = impl_->shiftHeld = false;
                Broadcast::send(Event::DEACTIVATE);
                break;
            case Input::Kind::Activate:
                Broadcast::send(Event::ACTIVATE);
                break;
        }
    }
    // Objects that move, appear or go under a still pointer change what it is over, as a move would.
    if (!pointerMoved && impl_->pointerSeen) {
        const Point p = stage_->pointer();
        updateHover(hitTarget(p.x, p.y), p.x, p.y);
    }
}

void Runtime::deliverPointer(const char* type, double x, double y, int delta) {
    stage_->setPointer({x, y});
    impl_->pointerSeen = true;
    const std::string kind = type;
    if (kind == MouseEvent::MOUSE_DOWN) impl_->buttonDown = true;
    if (kind == MouseEvent::MOUSE_UP) impl_->buttonDown = false;

    if (auto dragged = impl_->drag.sprite.lock(); dragged && kind == MouseEvent::MOUSE_MOVE) {
        Point p = dragged->parent() ? dragged->parent()->globalToLocal({x, y}) : Point{x, y};
        p = {p.x + impl_->drag.offset.x, p.y + impl_->drag.offset.y};
        if (const auto& b = impl_->drag.bounds) {
            p.x = std::clamp(p.x, std::min(b->x, b->right()), std::max(b->x, b->right()));
            p.y = std::clamp(p.y, std::min(b->y, b->bottom()), std::max(b->y, b->bottom()));
        }
        dragged->setX(p.x);
        dragged->setY(p.y);
    }

    std::shared_ptr<DisplayObject> target = hitTarget(x, y);
    updateHover(target, x, y);
    if (!target) target = stage_;

    auto send = [&](const std::shared_ptr<DisplayObject>& to, const char* eventType, bool bubbles) {
        impl_->sendPointer(*to, eventType, bubbles, x, y, delta);
    };

    send(target, type, true);
    if (kind == MouseEvent::MOUSE_WHEEL) {
        // The platform's own wheel action: a text field under the pointer scrolls by the wheel's lines.
        if (auto* field = dynamic_cast<TextField*>(target.get()); field && field->mouseWheelEnabled())
            field->setScrollV(field->scrollV() - delta);
    }
    if (kind == MouseEvent::MOUSE_DOWN) impl_->pressed = target;
    if (kind == MouseEvent::MOUSE_UP) {
        auto pressed = impl_->pressed.lock();
        impl_->pressed.reset();
        if (pressed && pressed == target) {
            auto* sprite = dynamic_cast<Sprite*>(target.get());
            const bool isDouble = sprite && sprite->doubleClickEnabled() &&
                                  impl_->lastClick.lock() == target &&
                                  now_ - impl_->lastClickAt <= kDoubleClickMs;
            if (isDouble) {
                impl_->lastClick.reset();
                send(target, MouseEvent::DOUBLE_CLICK, true);
            } else {
                impl_->lastClick = target;
                impl_->lastClickAt = now_;
                send(target, MouseEvent::CLICK, true);
            }
        }
    }
}

void Runtime::updateHover(const std::shared_ptr<DisplayObject>& target, double x, double y) {
    std::vector<std::shared_ptr<DisplayObject>> now;
    for (DisplayObject* o = target.get(); o && o != stage_.get(); o = o->parent())
        now.push_back(o->shared_from_this());
    std::vector<std::shared_ptr<DisplayObject>> before;
    for (const auto& w : impl_->hover)
        if (auto o = w.lock()) before.push_back(std::move(o));
    impl_->hover.assign(now.begin(), now.end());

    const DisplayObject* oldTarget = before.empty() ? nullptr : before.front().get();
    if (oldTarget == target.get()) return;
    auto in = [](const std::vector<std::shared_ptr<DisplayObject>>& chain, const DisplayObject* o) {
        return std::any_of(chain.begin(), chain.end(), [o](const auto& c) { return c.get() == o; });
    };
    auto send = [&](const std::shared_ptr<DisplayObject>& to, const char* type, bool bubbles) {
        impl_->sendPointer(*to, type, bubbles, x, y);
    };
    if (!before.empty()) send(before.front(), MouseEvent::MOUSE_OUT, true);
    for (const auto& o : before)
        if (!in(now, o.get())) send(o, MouseEvent::ROLL_OUT, false);
    if (!now.empty()) send(now.front(), MouseEvent::MOUSE_OVER, true);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!in(before, it->get())) send(*it, MouseEvent::ROLL_OVER, false);
}

}  // namespace rt
