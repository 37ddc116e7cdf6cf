#include "game/view/railmap/BezierItem.hpp"

#include <string>

#include "framework/toolutil/DisplayType.hpp"
#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/Tools.hpp"
#include "framework/utils/Attach.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/events/Event.hpp"

namespace game {
namespace {

using framework::EventManager;
using framework::toolutil::Tools;

const framework::DisplayType& ballType() {
    static const framework::DisplayType type = framework::DisplayType::named("BezierBall");
    return type;
}

const framework::DisplayType& highlightType() {
    static const framework::DisplayType type = framework::DisplayType::named("MaskBezierBall");
    return type;
}

std::shared_ptr<rt::MovieClip> makeBall(const std::string& label, double x, double y) {
    auto ball = framework::Attach::getClip("BezierBall");
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.font = "Quicksand";
    format.bold = true;
    format.size = 10;
    format.color = 0xFFFFFF;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setAutoSize(rt::TextField::AutoSize::Left);
    field->setMouseEnabled(false);
    field->setText(label);
    field->setX(-4);
    field->setY(-ball->height() / 2);
    ball->addChild(field);
    ball->setMouseChildren(false);
    ball->setX(x);
    ball->setY(y);
    return ball;
}

// The topmost visible object whose own drawing lies under the stage point, leaving out `skipped` and
// everything inside it: what a dragged ball is dropped onto. Curve lines do not count: the dragged
// ball's own line always ends under the pointer, and a line crossing a ball would hide it.
const rt::DisplayObject* drawnAt(const rt::DisplayObject& object, rt::Point stagePoint,
                                 const rt::DisplayObject* skipped) {
    if (&object == skipped || !object.visible() || object.maskedObject()) return nullptr;
    if (object.isContainer()) {
        const auto& children = static_cast<const rt::DisplayObjectContainer&>(object).children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (const rt::DisplayObject* hit = drawnAt(**child, stagePoint, skipped)) return hit;
        }
    }
    if (dynamic_cast<const BezierItem*>(&object)) return nullptr;
    const rt::Point local = object.globalToLocal(stagePoint);
    if (!object.contentBounds().isEmpty() && object.hitTestContent(local.x, local.y)) return &object;
    return nullptr;
}

}  // namespace

std::shared_ptr<BezierItem> BezierItem::create(double x, double y) {
    auto item = std::make_shared<BezierItem>(Token{}, x, y);
    item->listen();
    item->paint();
    return item;
}

BezierItem::BezierItem(Token, double x, double y)
    : begin_(makeBall("1", x, y)), end_(makeBall("2", x + 40, y)), control_(makeBall("3", x + 20, y - 40)) {
    setClassName("BezierItem");
    // The control ball lies lowest and the end ball on top.
    addChild(control_);
    addChild(begin_);
    addChild(end_);
    endLocation_ = {end_->x(), end_->y()};
}

void BezierItem::listen() {
    auto self = std::static_pointer_cast<BezierItem>(shared_from_this());
    press_ = rt::bindListener(self, &BezierItem::onPress);
    release_ = rt::bindListener(self, &BezierItem::onRelease);
    frame_ = rt::bindListener(self, &BezierItem::onFrame);
    for (const auto& ball : {begin_, end_, control_}) {
        EventManager::addEventListener(ball, rt::MouseEvent::MOUSE_DOWN, press_, true);
        EventManager::addEventListener(ball, rt::MouseEvent::MOUSE_UP, release_, true);
    }
    EventManager::addEventListener(self, rt::Event::ENTER_FRAME, frame_, true);
}

void BezierItem::paint() {
    rt::Graphics& g = graphics();
    g.clear();
    g.lineStyle(1, 0xFF0000);
    g.moveTo(begin_->x(), begin_->y());
    g.curveTo(control_->x(), control_->y(), end_->x(), end_->y());
}

void BezierItem::onFrame(rt::Event& /*event*/) {
    paint();
}

void BezierItem::onPress(rt::Event& event) {
    auto* ball = dynamic_cast<rt::MovieClip*>(event.currentTarget());
    if (!ball) return;
    if (rt::DisplayObjectContainer* editor = parent()) editor->setChildIndex(this, editor->numChildren() - 1);
    moveHighlightTo(*ball);

    // The playfield in the curve's space: a ball dragged past an edge stays on the edge.
    const rt::Point topLeft = globalToLocal({0, 0});
    const rt::Point bottomRight = globalToLocal({rt::Stage::kWidth, rt::Stage::kHeight});
    ball->startDrag(
        false, rt::Rectangle{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
    dragged_ = std::static_pointer_cast<rt::MovieClip>(ball->shared_from_this());
}

void BezierItem::onRelease(rt::Event& event) {
    // Only the dragged ball's release counts: a release over another ball of this curve is that of the
    // ball underneath the pointer, and the editor's own release handler drops the dragged one.
    auto dragged = dragged_.lock();
    if (dragged && dragged.get() == event.currentTarget()) drop(*dragged);
}

void BezierItem::releaseDrag() {
    if (auto dragged = dragged_.lock()) drop(*dragged);
}

void BezierItem::drop(rt::MovieClip& ball) {
    if (&ball == end_.get()) endLocation_ = {ball.x(), ball.y()};
    ball.stopDrag();
    dragged_.reset();
    snap(ball);
}

void BezierItem::moveHighlightTo(rt::MovieClip& ball) {
    rt::DisplayObjectContainer* editor = parent() ? parent() : this;
    auto& search = Tools::findObjectByType;
    const std::string key = highlightType().toString();
    search.results.erase(key);  // a result left by an earlier search is not this editor's
    search(*editor, highlightType());
    std::shared_ptr<rt::DisplayObject> highlight = search.results.get(key);
    if (highlight && highlight->parent()) highlight->parent()->removeChild(highlight.get());
    if (!highlight) highlight = framework::Attach::getClip("MaskBezierBall");
    ball.addChild(highlight);
}

void BezierItem::snap(rt::MovieClip& ball) {
    rt::Stage* stage = ball.stage();
    if (!stage) return;
    const rt::Point pointer = stage->pointer();
    const rt::DisplayObject* under = drawnAt(*stage, pointer, &ball);
    if (!under) return;
    auto target = Tools::getParentObjectByType(ballType(), under);
    if (!target || !ball.parent()) return;
    const rt::Point there = ball.parent()->globalToLocal(target->localToGlobal({0, 0}));
    ball.setX(there.x);
    ball.setY(there.y);
}

}  // namespace game
