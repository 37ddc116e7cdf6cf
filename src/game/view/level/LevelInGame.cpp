/*
 * Runs the screen of one level: `construct` builds the scene, registers the listeners and starts
 * the controller, and `run` then steps the controller and the shooter. Pause requests from the
 * menu button or a lost focus are sent through the stage as key codes, so they meet real key
 * presses in `keyDownHandler`, which opens a menu over the level, stops play or sets a link
 * target. `nextUIScene` turns that target into the next screen, and `destroy` reads it to decide
 * how far the teardown goes.
 */
#include "game/view/level/LevelInGame.hpp"

#include <cmath>
#include <map>
#include <string>

#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "framework/utils/Attach.hpp"
#include "framework/view/Global.hpp"
#include "game/control/LevelInGameCoreReceiver.hpp"
#include "game/control/LifeValueManage.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/control/TimerManage.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/main/Config.hpp"
#include "game/model/BallFactory.hpp"
#include "game/view/level/LevelScreens.hpp"
#include "game/view/level/ShooterDevice.hpp"
#include "portal/Admobad.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/base/Random.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/time/World.hpp"

namespace game {
namespace {

// The pictures of the last level's background, by frame: a retry of the level shows them again rather
// than drawing the background anew.
struct BakedBackgrounds {
    // Names the background that `frames` belongs to; `buildScene` empties the map when the name
    // changes, so the pictures of one background at most are held.
    std::string name;
    std::map<int, std::shared_ptr<rt::BitmapData>> frames;
};

// `keyDownHandler` turns this key into F7, the pause code.
constexpr unsigned kLetterP = 80;

framework::toolutil::SoundsManager& sounds() {
    return framework::toolutil::SoundsManager::instance();
}

// Null when the child is absent and also when it has another type, so callers have to test the
// result.
template <typename T>
std::shared_ptr<T> childOf(const rt::DisplayObjectContainer& parent, std::string_view name) {
    return std::dynamic_pointer_cast<T>(parent.getChildByName(name));
}

// A link target holds its key code as a double, hence the conversion; a target of any other kind
// matches no code.
bool targetIs(const framework::LinkTarget& target, unsigned keyCode) {
    const double* number = std::get_if<double>(&target);
    return number && *number == double(keyCode);
}

void addScreen(const std::shared_ptr<rt::DisplayObjectContainer>& container,
               const LevelScreens::Maker& make) {
    if (!container || !make) return;
    if (auto screen = make()) container->addChild(screen);
}

}  // namespace

LevelScreens& LevelScreens::instance() {
    static LevelScreens screens;
    return screens;
}

// Gate 5 becomes (5 - 1) % 4 + 1 = 1 and gate 8 becomes 4, so level 5-2 shares its background, and
// its cached pictures, with level 1-2.
std::string LevelInGame::backgroundName(int gate, int level) {
    // Backgrounds exist for gates 1 to 4; every later gate shows the one four gates earlier.
    const int folded = gate > 4 ? (gate - 1) % 4 + 1 : gate;
    return "RV_ingame_level_" + std::to_string(folded) + "_" + std::to_string(level);
}

LevelInGame::LevelInGame(Token token) : AbstractGeneralView(token) {
    setName("UI_LevelInGame");
    setClassName("LevelInGame");
}

LevelInGame::~LevelInGame() = default;

void LevelInGame::construct() {
    // `shared_from_this` needs an owning shared pointer, which does not exist yet while the
    // constructor runs; that is why this work is done in a separate step.
    auto self = std::static_pointer_cast<LevelInGame>(shared_from_this());
    portal::Admobad::setVisibility(false);
    if (auto stage = Config::stage.lock()) stage->setFocus(self);
    Config::pauseState = false;

    // Comes before the listeners because it finds `_menuButton`, which is hooked up and handed to
    // the audio buttons below.
    buildScene();

    using framework::EventManager;
    _onKeyDown = rt::bindListener(self, &LevelInGame::keyDownHandler);
    _onDeactivate = rt::bindListener(self, &LevelInGame::deactivateHandler);
    _onMenuDown = rt::bindListener(self, &LevelInGame::menuButtonDown);
    _onBlinkComplete = rt::bindListener(self, &LevelInGame::blinkComplete);
    _onNoticeDel = rt::bindListener(self, &LevelInGame::noticeDelHandle);
    EventManager::addEventListener(self, rt::Event::DEACTIVATE, _onDeactivate, true);
    EventManager::addEventListener(Config::stage.lock(), rt::KeyboardEvent::KEY_DOWN, _onKeyDown, false);
    EventManager::addEventListener(Config::GameMc.lock(), LabelEvent::NOTICED_DEL, _onNoticeDel, false);
    EventManager::addEventListener(self, LabelEvent::BLINK_COMPLETE, _onBlinkComplete, false);
    // Priority 1 runs this handler ahead of the button's listeners of priority 0, and
    // `menuButtonDown` then stops the press from reaching them.
    if (_menuButton) _menuButton->addEventListener(rt::MouseEvent::MOUSE_DOWN, _onMenuDown, false, 1);
    if (_menuButton) _bannerButtons.add(_menuButton);
    AudioBtnManage::instace().init(_bannerButtons);
    BallFactory::instance().initEvent();

    sounds().fadeInMusic("sound_tevrin_game2");

    // The controller comes last, so its `init` is given a screen whose scene is built and whose
    // listeners are in place.
    _coreReceiver = std::make_shared<LevelInGameCoreReceiver>();
    _coreReceiver->init(self);
}

void LevelInGame::buildScene() {
    _banner = framework::Attach::getClip("RV_ingame_banner");
    _banner->setName("menuBanner");

    auto background = framework::Attach::getClip(backgroundName(Config::CurrGateId, Config::CurrLevelId));
    const int frames = background->totalFrames();
    // Picks one of the colour frames, counted from 1: with 3 frames, a draw of 0.5 gives 1 +
    // floor(1.5) = 2.
    background->gotoAndStop(1 + int(std::floor(rt::random(rt::RandomStream::Cosmetic) * frames)));

    auto placeholder = background->getChildByName("menuBanner");
    if (placeholder) background->removeChild(placeholder.get());
    hole.reset();
    hole2.reset();
    // The holes come off before the background is drawn to pixels; left in, their look at that
    // moment would be fixed in the picture beneath the live clips.
    auto firstHole = childOf<rt::MovieClip>(*background, "hole");
    auto secondHole = childOf<rt::MovieClip>(*background, "hole2");
    if (firstHole) background->removeChild(firstHole.get());
    if (secondHole) background->removeChild(secondHole.get());
    hole = firstHole;
    hole2 = secondHole;
    auto tunnel = background->getChildByName("tunnel");

    auto& baked = rt::World::current().service<BakedBackgrounds>();
    const std::string name = backgroundName(Config::CurrGateId, Config::CurrLevelId);
    if (baked.name != name) {
        baked.name = name;
        baked.frames.clear();
    }
    // Indexing the map creates an empty entry for a frame not drawn yet, and since `pixels` is a
    // reference, the assignment below fills the cache itself.
    auto& pixels = baked.frames[background->currentFrame()];
    if (!pixels) {
        const rt::Rectangle box = background->getBounds(background.get());
        // The bitmap starts at the origin, so its size is the far edge of the box and not the
        // box's own width: x = -5 with width 705 gives 700. The lower bound of 1 below keeps an
        // empty background from asking for a bitmap without area.
        const int width = int(std::ceil(box.x + box.width)), height = int(std::ceil(box.y + box.height));
        pixels = std::make_shared<rt::BitmapData>(std::max(width, 1), std::max(height, 1), false, 0xffffffff);
        pixels->draw(*background);
    }
    auto picture = std::make_shared<rt::Bitmap>(pixels, true);

    auto layer = std::make_shared<rt::MovieClip>();
    layer->setName("UI_ingame");
    layer->addChild(picture);
    if (firstHole) {
        firstHole->gotoAndStop(1);
        layer->addChild(firstHole);
    }
    if (secondHole) {
        secondHole->gotoAndStop(1);
        layer->addChild(secondHole);
    }
    // Added after the picture and the holes, so the tunnel is drawn over them.
    if (tunnel) layer->addChild(tunnel);
    _background = background;

    if (placeholder) {
        _banner->setX(placeholder->x());
        _banner->setY(placeholder->y());
    }
    _menuButton = _banner->getChildByName("btn_mainmenu");
    if (auto button = std::dynamic_pointer_cast<rt::Sprite>(_menuButton)) {
        button->setButtonMode(true);
        button->setUseHandCursor(true);
        // Makes the button itself the target of pointer events, not the parts it is made of.
        button->setMouseChildren(false);
    }
    if (auto label = childOf<rt::TextField>(*_banner, "txt_level"))
        label->setText(std::to_string(Config::CurrGateId) + "-" + std::to_string(Config::CurrLevelId));

    ScoreManage::instance().init(childOf<rt::TextField>(*_banner, "txt_score"));
    LifeValueManage::instance().init(childOf<rt::DisplayObjectContainer>(*_banner, "con_lifes"));
    TimerManage::instance().init(Config::BestTime);

    // The indexes fix the stacking: scenery at the bottom, the shooter over it, the banner on top.
    addChildAt(layer, 0);
    _shooter = std::make_shared<ShooterDevice>();
    addChildAt(_shooter, 1);
    addChildAt(_banner, 2);
}

void LevelInGame::run() {
    if (Config::pauseState) return;
    auto self = std::static_pointer_cast<LevelInGame>(shared_from_this());
    // The controller is held for the step: a key code it sends may end this screen meanwhile.
    auto controller = _coreReceiver;
    if (controller) {
        if (!_introOver) {
            // Until `blinkComplete` sets `_introOver` the controller gets `update`; from then on
            // it gets `execute`.
            controller->update(self);
        } else {
            // Called on every step after the intro, not just the first, so the shooter's
            // `initEvent` has to bear repeated calls.
            if (_shooter) _shooter->initEvent();
            controller->execute(self);
        }
    }
    // Tested anew because the controller's step may have ended the screen, and `destroy` empties
    // `_shooter`.
    if (_shooter) _shooter->run();
}

void LevelInGame::blinkComplete(rt::Event& /*event*/) {
    _introOver = true;
    sounds().stopSound("sound_circle_sound");
}

void LevelInGame::deactivateHandler(rt::Event& /*event*/) {
    if (!framework::Global::pause2howtoplay) sendKey(Config::KeyDown_F7);
}

void LevelInGame::menuButtonDown(rt::Event& event) {
    event.stopImmediatePropagation();
    sendKey(Config::KeyDown_F7);
}

void LevelInGame::keyDownHandler(rt::Event& event) {
    auto& key = rt::eventAs<rt::KeyboardEvent>(event);
    // Changes the event itself, so listeners that get it later also see F7 in place of P.
    if (key.keyCode == kLetterP) key.keyCode = Config::KeyDown_F7;
    switch (key.keyCode) {
        case Config::KeyDown_F1:
            linkBtnChangeUI(double(Config::KeyDown_F1));
            break;
        case Config::KeyDown_F5:
            if (_shooter) {
                const auto flying = *_shooter->ballShootedList();
                // Counting down keeps the indexes still to be visited valid should destroying a
                // ball shorten the list.
                for (int i = flying.length(); i-- > 0;)
                    if (flying[i]) flying[i]->destroy();
            }
            linkBtnChangeUI(double(Config::KeyDown_F5));
            break;
        case Config::KeyDown_F6:
            linkBtnChangeUI(double(Config::KeyDown_F6));
            break;
        case Config::KeyDown_F7:
            // Without this test a second F7, such as P pressed twice, would put another pause menu
            // on top of the first.
            if (!Config::pauseState) {
                portal::Admobad::setVisibility(true);
                Config::pauseState = true;
                addScreen(Config::GameMc.lock(), LevelScreens::instance().pauseMenu);
            }
            break;
        case Config::KeyDown_F8:
            linkBtnChangeUI(double(Config::KeyDown_F8));
            break;
        case Config::KeyDown_F11:
            // Setting the flag halts `run` and also makes F7 do nothing, so no pause menu opens
            // over this one.
            Config::pauseState = true;
            addScreen(Config::GameMc.lock(), LevelScreens::instance().youLostMenu);
            break;
        case Config::KeyDown_F10:
            linkBtnChangeUI(double(Config::KeyDown_F10));
            break;
        case Config::KeyDown_F9:
            // Stops the clock and the shooter's input but sets no link target, so the screen stays
            // up.
            TimerManage::instance().destroy();
            if (_shooter) _shooter->destroyAllEvent();
            break;
        default:
            rt::logRaw("[default] keycode: " + std::to_string(key.keyCode));
            break;
    }
}

void LevelInGame::nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    // Without an argument the call reads the target that `keyDownHandler` set; one that matches
    // none of the codes below ends in the exception.
    const auto& target = linkBtnChangeUI();
    auto& screens = LevelScreens::instance();
    if (targetIs(target, Config::KeyDown_F1)) {
        addScreen(container, screens.editRail);
    } else if (targetIs(target, Config::KeyDown_F5)) {
        portal::Admobad::setVisibility(true);
        addScreen(container, screens.levelWinMenu);
        // Cleared last, as `target` may refer to the stored value. Once it is cleared, a later
        // `destroy` no longer takes its early return and goes on to the base class.
        linkBtnChangeUI(nullptr);
    } else if (targetIs(target, Config::KeyDown_F6)) {
        portal::Admobad::setVisibility(true);
        addScreen(container, screens.overMenu);
    } else if (targetIs(target, Config::KeyDown_F8)) {
        rt::logRaw("应该一直不会执行了");
        // Sent before the new screen is created, so nothing that screen registers can hear it.
        LabelEvent reset(LabelEvent::RESET, true);
        container->dispatchEvent(reset);
        container->addChild(create<LevelInGame>());
    } else if (targetIs(target, Config::KeyDown_F10)) {
        portal::Admobad::setVisibility(true);
        addScreen(container, screens.lifeOverMenu);
        linkBtnChangeUI(nullptr);
    } else {
        throw rt::Error("xxx");
    }
}

void LevelInGame::noticeDelHandle(rt::Event& /*event*/) {
    rt::logRaw("noticeDelHandl");
    destroy();
}

// Undoes the `EventManager` registrations of `construct`, with the same targets and listener
// objects; a listener added there needs its removal here. The menu button's own listener is taken
// off in `destroy`.
void LevelInGame::removeOwnListeners() {
    using framework::EventManager;
    auto self = shared_from_this();
    EventManager::removeEventListener(self, std::string(rt::Event::DEACTIVATE), _onDeactivate);
    EventManager::removeEventListener(Config::GameMc.lock(), std::string(LabelEvent::NOTICED_DEL),
                                      _onNoticeDel);
    EventManager::removeEventListener(Config::stage.lock(), std::string(rt::KeyboardEvent::KEY_DOWN),
                                      _onKeyDown);
    EventManager::removeEventListener(self, std::string(LabelEvent::BLINK_COMPLETE), _onBlinkComplete);
}

void LevelInGame::destroy() {
    // Holds the screen until the end of the teardown, even if a step below drops the last other
    // reference.
    auto self = std::static_pointer_cast<LevelInGame>(shared_from_this());
    if (_coreReceiver) {
        // Moved to a local first, so the member is already null if the controller's teardown leads
        // back into this method. The shooter is handled the same way below.
        auto controller = std::move(_coreReceiver);
        controller->destroy(self);
    }
    BallFactory::instance().destroy();
    TimerManage::instance().destroy();
    if (_menuButton) _menuButton->removeEventListener(rt::MouseEvent::MOUSE_DOWN, _onMenuDown);
    removeOwnListeners();
    _banner.reset();
    _background.reset();
    if (_shooter) {
        auto shooter = std::move(_shooter);
        shooter->destroy();
    }
    sounds().stopAllSound();
    AudioBtnManage::instace().destroy(_bannerButtons);
    // Let go only now, after its press listener is off and the audio buttons have been released.
    _menuButton.reset();

    const auto& target = linkBtnChangeUI();
    // With an F5 or F10 target the base class teardown is skipped: the level has stopped and its
    // listeners are removed, but `AbstractGeneralView::destroy` is left to a later call, made once
    // the target is cleared.
    if (targetIs(target, Config::KeyDown_F5) || targetIs(target, Config::KeyDown_F10)) {
        framework::EventManager::removeEventListener(self);
        return;
    }
    AbstractGeneralView::destroy();
}

// Going through the stage gives the game's own commands the same path as real keys. Without a
// stage the code is dropped. The handlers run before `dispatchEvent` returns, so the screen's
// state may have changed by then.
void LevelInGame::sendKey(unsigned keyCode) {
    auto stage = Config::stage.lock();
    if (!stage) return;
    rt::KeyboardEvent key(rt::KeyboardEvent::KEY_DOWN);
    key.keyCode = keyCode;
    stage->dispatchEvent(key);
}

}  // namespace game
