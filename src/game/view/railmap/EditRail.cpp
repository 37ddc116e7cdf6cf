/*
 * Builds a stage-sized screen on which curves are added, dragged, deleted and printed to the log.
 * The construct method lays out the background, a first curve and the buttons, then binds the
 * listeners. Curves are tracked in two orders: the curve list keeps creation order, used for
 * chaining and printing, while the display order decides which curve a delete takes. An F2 press
 * hands its key value to linkBtnChangeUI, where nextUIScene reads it to choose the next screen,
 * and destroy takes off the listeners that construct put on.
 */
#include "game/view/railmap/EditRail.hpp"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "framework/toolutil/EventManager.hpp"
#include "game/main/Config.hpp"
#include "game/view/level/LevelInGame.hpp"
#include "game/view/level/LevelScreens.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/ButtonStates.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/events/Event.hpp"

namespace game {
namespace {

using framework::EventManager;

constexpr double kButtonWidth = 80;
constexpr double kButtonHeight = 40;
// Measured from the stage's bottom edge to a button's top edge: with a height of 40, 10 units stay
// free below.
constexpr double kButtonsFromBottom = 50;

}  // namespace

EditRail::EditRail(Token token) : AbstractGeneralView(token) {
    setClassName("EditRail");
}

EditRail::~EditRail() = default;

void EditRail::install() {
    // Stores a factory, not a screen, so each call makes a new editor.
    LevelScreens::instance().editRail = [] {
        return std::static_pointer_cast<rt::DisplayObject>(create<EditRail>());
    };
}

void EditRail::construct() {
    // Needs a shared pointer to already own this object, so this work cannot move into the
    // constructor.
    auto self = std::static_pointer_cast<EditRail>(shared_from_this());
    const double width = rt::Stage::kWidth;
    const double height = rt::Stage::kHeight;

    auto background = std::make_shared<rt::Shape>();
    background->graphics().beginFill(0xFFCCCC);
    background->graphics().drawRect(0, 0, width, height);
    background->graphics().endFill();
    background_ = background;
    // Children added later lie higher, so the background must come first; the first curve then
    // lies below the buttons.
    addChild(background_);

    addCurve();

    const double y = height - kButtonsFromBottom;
    addButton_ = makeButton("addcurve", 10, y);
    deleteButton_ = makeButton("deletecurve", 100, y);
    saveButton_ = makeButton("save", width - 100, y);

    receiver_ = std::make_shared<EditRailCoreReceiver>();

    // The bound listeners are kept in members because destroy has to pass the same ones to take
    // them off.
    addClick_ = rt::bindListener(self, &EditRail::onAddCurve);
    deleteClick_ = rt::bindListener(self, &EditRail::onDeleteCurve);
    saveClick_ = rt::bindListener(self, &EditRail::onSave);
    EventManager::addEventListener(addButton_, rt::MouseEvent::CLICK, addClick_, true);
    EventManager::addEventListener(deleteButton_, rt::MouseEvent::CLICK, deleteClick_, true);
    EventManager::addEventListener(saveButton_, rt::MouseEvent::CLICK, saveClick_, true);

    // Without a stage the editor still builds, but F2 and releases that miss a ball go unheard.
    if (auto stage = Config::stage.lock()) {
        stage_ = stage;
        keyDown_ = rt::bindListener(self, &EditRail::onKeyDown);
        pointerUp_ = rt::bindListener(self, &EditRail::onPointerUp);
        EventManager::addEventListener(stage, rt::KeyboardEvent::KEY_DOWN, keyDown_);
        EventManager::addEventListener(stage, rt::MouseEvent::MOUSE_UP, pointerUp_);
    }
}

// The looks are built on the first call and shared by all buttons; only the label, the name and
// the position differ.
std::shared_ptr<rt::Sprite> EditRail::makeButton(const std::string& label, double x, double y) {
    // Three looks, up, over and down, that follow the pointer like every other button of the game.
    static const rt::ClipDefinitionPtr looks = [] {
        auto definition = std::make_shared<rt::ClipDefinition>();
        definition->frames.resize(3);
        const std::uint32_t fills[3] = {0xFFFF00, 0xFFFF8C, 0xE6CF00};
        const std::uint32_t borders[3] = {0xC8A400, 0xD4B21A, 0x9E8100};
        // Frame, fill and border share one index: 0 is up, 1 is over, 2 is down.
        for (std::size_t i = 0; i < 3; ++i) {
            rt::Graphics& g = definition->frames[i].art;
            g.lineStyle(2, borders[i]);
            g.beginFill(fills[i]);
            g.drawRoundRect(0, 0, kButtonWidth, kButtonHeight, 16);
            g.endFill();
        }
        return definition;
    }();
    auto button = std::make_shared<rt::MovieClip>(looks);
    button->setName(label);

    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.font = "Quicksand";
    format.bold = true;
    format.size = 12;
    format.color = 0x5D4037;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setAutoSize(rt::TextField::AutoSize::Left);  // the box is the text plus its 2-unit gutters
    field->setMouseEnabled(false);
    field->setText(label);
    button->addChild(field);

    button->setMouseChildren(false);
    button->setButtonMode(true);
    rt::followPointerStates(*button);
    button->setX(x);
    button->setY(y);
    addChild(button);
    return button;
}

void EditRail::addCurve() {
    std::shared_ptr<BezierItem> curve;
    if (curves_.empty()) {
        curve = BezierItem::create();
    } else {
        // The last curve in creation order counts, wherever it lies on screen. If the first curve
        // is untouched, its end is (140, 100), so the second runs from there to (180, 100).
        const rt::Point from = curves_[curves_.length() - 1]->endLocation();
        curve = BezierItem::create(from.x, from.y);
    }
    curves_.push(curve);
    addChild(curve);
}

void EditRail::onAddCurve(rt::Event& /*event*/) {
    addCurve();
}

void EditRail::onDeleteCurve(rt::Event& /*event*/) {
    if (numChildren() == 0) return;
    // The top child is the curve last added or pressed, as a press raises its curve. Right after
    // construct it is the save button, so the cast gives null and nothing is deleted.
    auto curve = std::dynamic_pointer_cast<BezierItem>(getChildAt(numChildren() - 1));
    if (!curve) return;
    (void)curves_.removeByItem(curve);
    EventManager::destory(curve);
}

void EditRail::onSave(rt::Event& /*event*/) {
    const std::vector<std::string> lines = printout();
    // Even one curve yields the rules and tags, so an empty result can only mean that there are no
    // curves.
    if (lines.empty()) {
        rt::logRaw("EditRail: there is no curve to print; add one with \"addcurve\"");
        return;
    }
    for (const std::string& line : lines) rt::logRaw(line);
}

std::vector<std::string> EditRail::printout() const {
    std::vector<std::string> lines;
    if (curves_.empty()) return lines;
    const std::string rule(kRuleLength, '=');
    lines.push_back(rule);
    // Writes one tagged block, with the member pointer choosing which ball to read. Entry i of
    // each block belongs to the same curve, so the three blocks must walk the list in the same
    // order. One untouched curve gives 11 lines, with the points 100,100 then 140,100 then 120,60.
    auto list = [&](const std::string& name,
                    const std::shared_ptr<rt::MovieClip>& (BezierItem::*ball)() const) {
        lines.push_back("<" + name + ">");
        for (const auto& curve : curves_) {
            const rt::MovieClip& b = *((*curve).*ball)();
            lines.push_back("\t<point>" + coordinate(b.x()) + "," + coordinate(b.y()) + "</point>");
        }
        lines.push_back("</" + name + ">");
    };
    list("begin-points", &BezierItem::beginBall);
    list("end-points", &BezierItem::endBall);
    list("control-points", &BezierItem::controlBall);
    lines.push_back(rule);
    return lines;
}

std::string EditRail::coordinate(double value) {
    // Negative zero compares equal to 0, so it is replaced by plain zero here.
    if (value == 0) value = 0;  // no "-0"
    char text[64];
    // With no precision given, to_chars writes the fewest digits that read back as the same value:
    // 120.5 gives "120.5" and 100 gives "100". Text longer than the buffer is reported as an
    // error.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc{}) return "0";
    return {text, end};
}

void EditRail::onKeyDown(rt::Event& event) {
    auto* key = dynamic_cast<rt::KeyboardEvent*>(&event);
    if (!key || key->keyCode != Config::KeyDown_F2) return;
    // Taken off before the change is requested, so a repeated F2 does not request it again.
    if (auto stage = stage_.lock())
        EventManager::removeEventListener(stage, std::string(rt::KeyboardEvent::KEY_DOWN), keyDown_);
    // Passed as a double because nextUIScene looks for that type and ignores any other.
    linkBtnChangeUI(static_cast<double>(Config::KeyDown_F2));
}

// Every curve can be asked, since releaseDrag does nothing on one without a dragged ball.
void EditRail::onPointerUp(rt::Event& /*event*/) {
    // A release that missed the dragged ball (which stays inside the playfield while the pointer may
    // not) still drops it; one that reached the ball has already dropped it.
    for (const auto& curve : curves_) curve->releaseDrag();
}

void EditRail::nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    const auto* key = std::get_if<double>(&linkBtnChangeUI());
    if (!key || *key != Config::KeyDown_F2 || !container) return;
    container->addChild(create<LevelInGame>());
}

void EditRail::destroy() {
    EventManager::removeEventListener(addButton_, std::string(rt::MouseEvent::CLICK), addClick_);
    EventManager::removeEventListener(deleteButton_, std::string(rt::MouseEvent::CLICK), deleteClick_);
    EventManager::removeEventListener(saveButton_, std::string(rt::MouseEvent::CLICK), saveClick_);
    // The stage is held weakly, so there is nothing to take off if it is gone or was never found.
    if (auto stage = stage_.lock()) {
        EventManager::removeEventListener(stage, std::string(rt::KeyboardEvent::KEY_DOWN), keyDown_);
        EventManager::removeEventListener(stage, std::string(rt::MouseEvent::MOUSE_UP), pointerUp_);
    }
    AbstractGeneralView::destroy();
}

}  // namespace game
