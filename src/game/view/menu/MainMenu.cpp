/*
 * Runs the title screen, the level map and the instructions page, and passes the player from one
 * to the next. Each screen builds its clip and wires its buttons in construct; a click only stores
 * a link target through linkBtnChangeUI, and nextUIScene later compares that target with the
 * screen's buttons and adds the following screen to the container. The screens share state through
 * statics: Global::preScn tells the instructions page who opened it, and Config carries the chosen
 * gate and level to the level screen.
 */
#include "game/view/menu/MainMenu.hpp"

#include <charconv>
#include <string>

#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "framework/utils/Attach.hpp"
#include "framework/view/Global.hpp"
#include "game/control/LifeValueManage.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/main/Config.hpp"
#include "game/utils/AchiState.hpp"
#include "game/utils/Data.hpp"
#include "game/utils/ExtButton.hpp"
#include "game/utils/IconManage.hpp"
#include "game/view/menu/ScreenFlow.hpp"
#include "portal/corvelSystemTool/GoogleEvent.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/events/Event.hpp"

namespace game {

using framework::EventManager;
using framework::Global;
using Sounds = framework::toolutil::SoundsManager;

namespace {

// The shared start of a run from the menus: a fresh score and three lives, back to the first level.
void startRun(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    ScoreManage::instance().resetScoreVal();
    LifeValueManage::instance().resetLifeVal();
    ScreenFlow::send(*container, LabelEvent::PLAY_AGAIN, true);
}

// Gives the owning pointer of an event's dispatcher, so that it can be stored as a link target and
// compared with the button members. A dispatcher that is no display object gives null.
std::shared_ptr<rt::DisplayObject> asObject(rt::EventDispatcher* dispatcher) {
    auto* object = dynamic_cast<rt::DisplayObject*>(dispatcher);
    return object ? object->shared_from_this() : nullptr;
}

}  // namespace

// ---- main menu

void MainMenu::construct() {
    // The flag is static, so coming back to the title screen later in the same run reports nothing
    // more.
    if (!shown) {
        portal::GoogleEvent::instance().gaTrackEvent("mainscreen viewed", true);
        shown = true;
    }
    ui_ = framework::Attach::getClip("MenuMain");
    play_ = childNamed(*ui_, "btn_play");
    howToPlay_ = childNamed(*ui_, "btn_howtoplay");
    takeEventsWhole(play_);
    takeEventsWhole(howToPlay_);
    IconManage::instance().init(childNamed<ExtButton>(*ui_, "btn_music"),
                                childNamed<ExtButton>(*ui_, "btn_sound"));
    addChild(ui_);

    // shared_from_this needs an object that a shared_ptr already owns, so this wiring would fail
    // in the constructor. The listener is kept in click_ because destroy must hand the same one
    // back to remove it.
    click_ = rt::bindListener(std::static_pointer_cast<MainMenu>(shared_from_this()), &MainMenu::clicked);
    EventManager::addEventListener(play_, rt::MouseEvent::CLICK, click_, true);
    EventManager::addEventListener(howToPlay_, rt::MouseEvent::CLICK, click_, true);

    // The more-games button joins the audio list but gets no click_ listener, so it never becomes
    // a link target through clicked.
    buttons_.add(play_, howToPlay_, childNamed(*ui_, "btn_moregames"));
    AudioBtnManage::instace().init(buttons_);
    Sounds::instance().fadeInMusic("sound_tevrin_menu");
    controller_.initi(*this);
}

void MainMenu::clicked(rt::Event& event) {
    linkBtnChangeUI(framework::LinkTarget{asObject(event.currentTarget())});
}

void MainMenu::nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (isTarget(linkBtnChangeUI(), play_)) {
        startRun(container);
        container->addChild(create<GatePassMenu>());
    } else if (isTarget(linkBtnChangeUI(), howToPlay_)) {
        container->addChild(create<UIHowToPlay>());
        // Set after the page is created, which is early enough: the page reads preScn only in its
        // click handler and in nextUIScene. The value 1 sends its back button on to the level map.
        Global::preScn = 1;
    } else {
        rt::logRaw(ScreenFlow::UNKNOWN_TARGET);
    }
}

// Listeners and helpers are released while the button members are still set; the base teardown
// comes last.
void MainMenu::destroy() {
    controller_.destroy(*this);
    EventManager::removeEventListener(play_, std::string(rt::MouseEvent::CLICK), click_);
    EventManager::removeEventListener(howToPlay_, std::string(rt::MouseEvent::CLICK), click_);
    IconManage::instance().destroy();
    AudioBtnManage::instace().destroy(buttons_);
    AbstractGeneralView::destroy();
}

// ---- level map

void GatePassMenu::construct() {
    ui_ = framework::Attach::getClip("UI_GatePass");
    addChild(ui_);
    // Must come before the two reads of userProfile below.
    Data::init();
    const auto gates = static_cast<int>(Data::userProfile->currGateId);
    const auto levels = static_cast<int>(Data::userProfile->currLevelId);

    auto self = std::static_pointer_cast<GatePassMenu>(shared_from_this());
    click_ = rt::bindListener(self, &GatePassMenu::clicked);
    touch_ = rt::Listener([](rt::Event&) { Sounds::instance().playSound("sound_mapselect_touch", 1); });
    std::shared_ptr<ExtGatePassButton> last;
    for (int gate = 1; gate <= gates; ++gate) {
        // Gates before the furthest one open all three levels, the furthest only those reached.
        // With gate 2 and level 2 the loop enables T1_1, T1_2, T1_3, T2_1 and T2_2, and last ends
        // as T2_2.
        const int upTo = gate < gates ? 3 : levels;
        for (int level = 1; level <= upTo; ++level) {
            std::string name = "T";  // appended: GCC 12 warns on "T" + string in Release
            name.append(std::to_string(gate)).append("_").append(std::to_string(level));
            auto button = childNamed<ExtGatePassButton>(*ui_, name);
            // A missing button is logged and skipped, so the rest of the map still works and last
            // stays at the latest button that was found.
            if (!button) {
                rt::logRaw("UI_GatePass: no level button " + name);
                continue;
            }
            EventManager::addEventListener(button, rt::MouseEvent::CLICK, click_, true);
            EventManager::addEventListener(button, rt::MouseEvent::ROLL_OVER, touch_, true);
            button->enable(true);
            last = button;
        }
    }
    // Stays null if no button was enabled; then neither marker is shown.
    if (last) {
        for (const char* marker : {"Arrow", "TipChar"}) {
            auto clip = framework::Attach::getClip(marker);
            // The markers lie over the button they point out, so they must not catch its clicks.
            clip->setMouseEnabled(false);
            clip->setMouseChildren(false);
            clip->setX(last->x());
            // The arrow sits 22 units above the button's own position: for a button at y 200 it
            // goes to 178, while TipChar stays at 200. The marker is made a string because
            // comparing two char pointers would compare addresses.
            clip->setY(std::string(marker) == "Arrow" ? last->y() - 22 : last->y());
            ui_->addChild(clip);
        }
    }
    mainMenu_ = childNamed(*ui_, "btn_mainmenu");
    takeEventsWhole(mainMenu_);
    EventManager::addEventListener(mainMenu_, rt::MouseEvent::CLICK, click_, true);
    buttons_.add(mainMenu_);
    AudioBtnManage::instace().init(buttons_);
    Sounds::instance().fadeInMusic("sound_tevrin_map");
    if (AchiState::instance().saveCookie) Data::saveUserProfile();
}

void GatePassMenu::clicked(rt::Event& event) {
    auto target = asObject(event.currentTarget());
    linkBtnChangeUI(framework::LinkTarget{target});
    // rfind with start position 0 can match only at the first character, so this is a starts-with
    // test: level buttons play the press sound and btn_mainmenu does not.
    if (target && target->name().rfind('T', 0) == 0) Sounds::instance().playSound("sound_mapselect_press", 1);
}

void GatePassMenu::nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (isTarget(linkBtnChangeUI(), mainMenu_)) {
        container->addChild(create<MainMenu>());
        return;
    }
    // The link can hold something other than an object. Then, or with an empty pointer, no screen
    // is added.
    const auto* target = std::get_if<std::shared_ptr<rt::DisplayObject>>(&linkBtnChangeUI());
    if (!target || !*target) return;
    // "T<gate>_<level>"
    const std::string ids = (*target)->name().substr(1);
    const auto split = ids.find('_');
    // from_chars leaves its output untouched when it finds no number, so an unreadable part stays
    // 0.
    unsigned gate = 0, level = 0;
    if (split == std::string::npos) return;
    std::from_chars(ids.data(), ids.data() + split, gate);
    std::from_chars(ids.data() + split + 1, ids.data() + ids.size(), level);
    // Stored before the event goes out and the level screen is added, so both already find the new
    // choice.
    Config::CurrGateId = static_cast<int>(gate);
    Config::CurrLevelId = static_cast<int>(level);
    ScreenFlow::send(*container, LabelEvent::RESET, false);
    ScreenFlow::addLevelScreen(container);
}

void GatePassMenu::destroy() {
    AudioBtnManage::instace().destroy(buttons_);
    AbstractGeneralView::destroy();
}

// ---- how to play

void UIHowToPlay::construct() {
    ui_ = framework::Attach::getClip("UI_HowToPlay");
    back_ = childNamed(*ui_, "btn_mainmenu");
    takeEventsWhole(back_);
    addChild(ui_);
    click_ =
        rt::bindListener(std::static_pointer_cast<UIHowToPlay>(shared_from_this()), &UIHowToPlay::clicked);
    EventManager::addEventListener(back_, rt::MouseEvent::CLICK, click_, true);
    buttons_.add(back_);
    AudioBtnManage::instace().init(buttons_);
    Global::howtoplay2pause = false;
}

void UIHowToPlay::clicked(rt::Event& /*event*/) {
    // 2 is what the pause menu stores before it opens this page.
    if (Global::preScn == 2) {
        // Back to the pause screen: this page goes by itself, the pause screen and the level stay.
        Global::howtoplay2pause = true;
        Global::pause2howtoplay = false;
        if (ui_ && ui_->parent() == this) removeChild(ui_.get());
        overPause_ = true;
        _justDeleteMe = true;
    }
    // Reached on both paths. Over the pause screen nextUIScene looks at overPause_ first, so the
    // stored button starts no new run there.
    linkBtnChangeUI(framework::LinkTarget{back_});
}

void UIHowToPlay::nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (overPause_) {
        // The flag is up only from the click until this point.
        Global::howtoplay2pause = false;
        return;
    }
    // Both conditions count: the back button with any other preScn is logged and leads nowhere.
    if (isTarget(linkBtnChangeUI(), back_) && Global::preScn == 1) {
        startRun(container);
        container->addChild(create<GatePassMenu>());
        return;
    }
    rt::logRaw(ScreenFlow::UNKNOWN_TARGET);
}

void UIHowToPlay::destroy() {
    AudioBtnManage::instace().destroy(buttons_);
    AbstractGeneralView::destroy();
}

}  // namespace game
