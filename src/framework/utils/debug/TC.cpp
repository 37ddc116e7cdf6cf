/*
 * Builds and runs a single on-screen log console, held in `slot()`; while the slot is empty, the
 * public calls do nothing or answer with empty values. `InitTC` puts together the panel, the small
 * bar and the listeners, and registers `SHOW` in the class registry. `SHOW` writes each line to
 * its channel's tab and to the tab for all lines. `toggle` starts a slide of the small bar through
 * `MoveEffect`, and the bar's finish event leads to `finishSlide`, which swaps bar and panel.
 * `reset` undoes the setup, so `InitTC` can build again.
 */
#include "framework/utils/debug/TC.hpp"

#include <algorithm>
#include <map>

#include "framework/utils/Tools.hpp"
#include "framework/utils/animationEffect/MoveEffect.hpp"
#include "framework/utils/debug/TcShow.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/events/Keys.hpp"
#include "runtime/events/Listener.hpp"
#include "runtime/registry/Registry.hpp"

namespace framework::debug {

namespace {
constexpr std::uint32_t kBarColor = 0xAAB3FF;
constexpr std::uint32_t kCrossColor = 0x3E51FF;
constexpr unsigned kSlideFrames = 5;
// One title height above the console root's origin, at y = -20.
const mVector kBarRest{0, -TC::TITLE_HEIGHT};

// All state of the built console. `tabs` finds a tab by name, while `tabOrder` keeps the order of
// creation for laying out the titles; the two must hold the same names.
struct Console {
    int w = 0, h = 0;
    std::shared_ptr<rt::Sprite> root;
    std::shared_ptr<rt::Sprite> panel;
    std::shared_ptr<rt::Sprite> titleBar;
    std::shared_ptr<rt::Sprite> closeControl;
    std::shared_ptr<rt::Sprite> smallBar;
    std::map<std::string, std::unique_ptr<TC_Tab>> tabs;
    std::vector<std::string> tabOrder;
    bool sliding = false;
    bool opening = false;
    rt::Stage* stage = nullptr;
    rt::Listener keyListener;
    rt::Listener keepOnTop;
    rt::Listener slideFinished;
};

std::unique_ptr<Console>& slot() {
    static std::unique_ptr<Console> console;
    return console;
}

std::shared_ptr<rt::TextField> caption(const std::string& text, double width) {
    auto field = std::make_shared<rt::TextField>();
    field->setSelectable(false);
    // The text ignores the mouse so that clicks go to the bar, which carries the listeners.
    field->setMouseEnabled(false);
    field->setBoxSize(width, TC::TITLE_HEIGHT);
    field->setText(text);
    return field;
}

void fillBar(rt::Sprite& bar, double width) {
    bar.graphics().beginFill(kBarColor);
    bar.graphics().drawRect(0, 0, width, TC::TITLE_HEIGHT);
    bar.graphics().endFill();
}

void bringToTop(rt::DisplayObject& object) {
    auto* parent = object.parent();
    // This runs every frame, so an object already on top is left alone.
    if (parent && parent->getChildIndex(&object) != parent->numChildren() - 1)
        parent->setChildIndex(&object, parent->numChildren() - 1);
}

TC_Tab& addTab(Console& c, const std::string& name) {
    const std::size_t index = c.tabOrder.size();
    auto tab = std::make_unique<TC_Tab>(name, c.w, c.h, index, index + 1);
    TC_Tab& ref = *tab;
    ref.setVisible(false);
    c.panel->addChild(ref.body());
    c.panel->addChild(ref.title());
    // The listener keeps only the name and looks the tab up when clicked, so it holds no pointer
    // into the console.
    ref.title()->addEventListener(rt::MouseEvent::CLICK,
                                  rt::Listener([name](rt::Event&) { TC::onTabTitle(name); }));
    c.tabOrder.push_back(name);
    c.tabs.emplace(name, std::move(tab));
    // The titles share the panel's width, so one more tab changes the width and place of the
    // others too.
    for (std::size_t i = 0; i < c.tabOrder.size(); ++i)
        c.tabs.at(c.tabOrder[i])->updateTabTitle(i, c.tabOrder.size());
    return ref;
}

void buildPanel(Console& c) {
    c.panel = std::make_shared<rt::Sprite>();
    c.titleBar = std::make_shared<rt::Sprite>();
    fillBar(*c.titleBar, c.w);
    c.titleBar->addChild(caption("Debug Text ('ctrl + d' open and close it)", c.w));
    c.titleBar->setDoubleClickEnabled(true);
    c.titleBar->addEventListener(rt::MouseEvent::DOUBLE_CLICK,
                                 rt::Listener([](rt::Event&) { TC::toggle(); }));
    // The panel owns the title bar and the bar owns these listeners; a strong pointer back to the
    // panel would close a cycle and nothing would be freed.
    std::weak_ptr<rt::Sprite> weakPanel = c.panel;
    c.titleBar->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener([weakPanel](rt::Event&) {
                                     if (auto p = weakPanel.lock()) p->startDrag();
                                 }));
    c.titleBar->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener([weakPanel](rt::Event&) {
                                     if (auto p = weakPanel.lock()) p->stopDrag();
                                 }));
    c.panel->addChild(c.titleBar);

    c.closeControl = std::make_shared<rt::Sprite>();
    auto& g = c.closeControl->graphics();
    // The fill has alpha 0: it cannot be seen, but it gives the thin cross a full 18 by 18 square
    // to click on.
    g.beginFill(0xFFFFFF, 0);
    g.drawRect(0, 0, 18, 18);
    g.endFill();
    g.lineStyle(2, kCrossColor);
    g.moveTo(6, 6);
    g.lineTo(12, 12);
    g.moveTo(12, 6);
    g.lineTo(6, 12);
    // The control is 18 wide, so 19 leaves one pixel free at the right edge.
    c.closeControl->setX(c.w - 19);
    c.closeControl->setY(1);
    c.closeControl->setButtonMode(true);
    c.closeControl->addEventListener(rt::MouseEvent::CLICK, rt::Listener([](rt::Event&) { TC::toggle(); }));
    c.panel->addChild(c.closeControl);

    addTab(c, TC::ALL_TAB);
    addTab(c, TC::NO_CHANNEL_TAB).setVisible(true);
}

void buildSmallBar(Console& c) {
    c.smallBar = std::make_shared<rt::Sprite>();
    fillBar(*c.smallBar, c.w / 2.0);
    c.smallBar->addChild(caption("Debug Text", c.w / 2.0));
    c.smallBar->setDoubleClickEnabled(true);
    c.smallBar->addEventListener(rt::MouseEvent::DOUBLE_CLICK,
                                 rt::Listener([](rt::Event&) { TC::toggle(); }));
    c.smallBar->setX(kBarRest.x);
    c.smallBar->setY(kBarRest.y);
}

void finishSlide() {
    Console* c = slot().get();
    // A running move holds the small bar by its own pointer, so a slide can end after the console
    // was taken down.
    if (!c) return;
    // `toggle` adds this listener anew for each slide.
    c->smallBar->removeEventListener(MoveEffect::Move_EFFECT_FINISH, c->slideFinished);
    c->sliding = false;
    if (c->opening) {
        c->panel->setVisible(true);
        c->root->addChild(c->panel);  // on top of the console root
        // Once the panel is open the bar leaves the display list; after closing it stays there, as
        // the thing to double-click.
        if (c->smallBar->parent()) c->smallBar->parent()->removeChild(c->smallBar.get());
    } else if (c->panel->parent()) {
        c->panel->parent()->removeChild(c->panel.get());
    }
}

void onKeyDown(rt::Event& e) {
    auto& key = rt::eventAs<rt::KeyboardEvent>(e);
    if ((key.ctrlKey || key.shiftKey) && key.keyCode == rt::Key::D) TC::toggle();
}

}  // namespace

void TC::InitTC(const std::shared_ptr<rt::DisplayObjectContainer>& container, int width, int height,
                bool open) {
    // A second call while a console exists changes nothing.
    if (!container || container->stage() == nullptr || slot()) return;
    rt::Stage* stage = container->stage();
    framework::TcShow = true;
    rt::ClassRegistry::instance().registerClass(
        std::string(QUALIFIED_NAME), {.factory = {}, .bases = {}, .statics = TCStatics{&TC::SHOW}});

    auto console = std::make_unique<Console>();
    Console& c = *console;
    // A stage 900 wide gives a console 600 wide.
    c.w = width != 0 ? width : stage->stageWidth() * 2 / 3;
    c.h = height != 0 ? height : stage->stageHeight() * 2 / 3;
    c.root = std::make_shared<rt::Sprite>();
    c.root->setAlpha(0.5);
    container->addChild(c.root);
    buildPanel(c);
    c.root->addChild(c.panel);
    c.stage = stage;
    c.keyListener = rt::Listener(onKeyDown);
    stage->addEventListener(rt::KeyboardEvent::KEY_DOWN, c.keyListener);
    buildSmallBar(c);
    c.slideFinished = rt::Listener([](rt::Event&) { finishSlide(); });
    // Weak for the same reason as the panel pointer: the root owns the listener that would hold
    // it.
    std::weak_ptr<rt::Sprite> weakRoot = c.root;
    c.keepOnTop = rt::Listener([weakRoot](rt::Event&) {
        if (auto r = weakRoot.lock()) bringToTop(*r);
    });
    c.root->addEventListener(rt::Event::ENTER_FRAME, c.keepOnTop);
    // Must come before `toggle`, which finds the console through the slot.
    slot() = std::move(console);
    if (!open) toggle();
}

void TC::SHOW(const std::string& channel, const std::vector<std::string>& args) {
    Console* c = slot().get();
    if (!c) return;
    std::string line = utils::Tools::getNowTimeAndMileSecond_1() + ": ";
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Arguments "a" and "b" give the time, then ": a b" and a line break.
        if (i > 0) line += ' ';
        line += args[i];
    }
    line += '\n';
    TC_Tab* target = nullptr;
    if (channel.empty()) {
        target = c->tabs.at(NO_CHANNEL_TAB).get();
    } else {
        auto it = c->tabs.find(channel);
        // The first line on a new channel creates its tab, which stays hidden until its title is
        // clicked.
        target = it != c->tabs.end() ? it->second.get() : &addTab(*c, channel);
    }
    target->show(line);
    c->tabs.at(ALL_TAB)->show(line);
    bringToTop(*c->root);
}

void TC::onTabTitle(const std::string& name) {
    Console* c = slot().get();
    if (!c) return;
    for (auto& [tabName, tab] : c->tabs) tab->setVisible(tabName == name);
}

void TC::toggle() {
    Console* c = slot().get();
    if (!c || c->sliding) return;
    // The panel can be dragged, so the slide starts or ends wherever it stands now.
    const mVector panelAt{c->panel->x(), c->panel->y()};
    // The direction depends on whether the panel has a parent, not on its visible flag, since
    // closing hides it at once but detaches it only in `finishSlide`.
    c->opening = c->panel->parent() == nullptr;
    if (c->opening) {
        if (!c->smallBar->parent()) c->root->addChild(c->smallBar);
        c->smallBar->addEventListener(MoveEffect::Move_EFFECT_FINISH, c->slideFinished);
        MoveEffect::push(c->smallBar, kBarRest, panelAt, 0, kSlideFrames);
    } else {
        c->panel->setVisible(false);
        c->root->addChild(c->smallBar);  // on top of the console root
        c->smallBar->addEventListener(MoveEffect::Move_EFFECT_FINISH, c->slideFinished);
        // With the panel at (0, 0) the bar goes from y = 0 to y = -20 in 5 frames, 4 pixels each.
        MoveEffect::push(c->smallBar, panelAt, kBarRest, 0, kSlideFrames);
    }
    // Set after the push without risk of a lost finish, because the finish event comes from a
    // later frame tick. Until then further toggles are ignored.
    c->sliding = true;
}

bool TC::built() {
    return slot() != nullptr;
}
bool TC::isOpen() {
    // False during a slide in either direction: when opening, the panel has no parent yet, and
    // when closing it is already invisible.
    return slot() && slot()->panel->parent() != nullptr && slot()->panel->visible();
}
bool TC::sliding() {
    return slot() && slot()->sliding;
}
int TC::width() {
    return slot() ? slot()->w : 0;
}
int TC::height() {
    return slot() ? slot()->h : 0;
}

std::vector<std::string> TC::tabNames() {
    return slot() ? slot()->tabOrder : std::vector<std::string>{};
}

TC_Tab* TC::tab(const std::string& name) {
    if (!slot()) return nullptr;
    auto it = slot()->tabs.find(name);
    return it != slot()->tabs.end() ? it->second.get() : nullptr;
}

std::shared_ptr<rt::Sprite> TC::consoleRoot() {
    return slot() ? slot()->root : nullptr;
}
std::shared_ptr<rt::Sprite> TC::panel() {
    return slot() ? slot()->panel : nullptr;
}
std::shared_ptr<rt::Sprite> TC::smallBar() {
    return slot() ? slot()->smallBar : nullptr;
}
std::shared_ptr<rt::Sprite> TC::closeControl() {
    return slot() ? slot()->closeControl : nullptr;
}
std::shared_ptr<rt::Sprite> TC::titleBar() {
    return slot() ? slot()->titleBar : nullptr;
}

void TC::reset() {
    framework::TcShow = false;
    auto& console = slot();
    if (!console) return;
    // The stage outlives the console, so its key listener has to be taken off by hand.
    if (console->stage)
        console->stage->removeEventListener(rt::KeyboardEvent::KEY_DOWN, console->keyListener);
    if (console->root->parent()) console->root->parent()->removeChild(console->root.get());
    rt::ClassRegistry::instance().unregisterClass(std::string(QUALIFIED_NAME));
    // `console` refers to the slot itself, so this empties it and lets `InitTC` build again.
    console.reset();
}

}  // namespace framework::debug
