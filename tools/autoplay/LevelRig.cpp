/*
 * Sets up a game level so that it can run without the program's menus, and takes it down again.
 * The constructor fills the shared asset library, puts a container on the runtime's stage, points
 * the game's global Config at both stage and container and reads the level files. After that,
 * load() has to choose a level before start() builds its screen, and clear() belongs between one
 * level and the next. The game's state sits in singletons and static Config fields, so two rigs
 * alive at once would overwrite each other's.
 */
#include "tools/autoplay/LevelRig.hpp"

#include <string>

#include "assets/play/PlayArt.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "game/control/LifeValue.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/control/TimerManage.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/main/Config.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/main/Strategy.hpp"
#include "game/model/BallFactory.hpp"
#include "game/model/MapData.hpp"
#include "game/model/SpeedMotor.hpp"
#include "game/view/level/LevelBackgrounds.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/tween/Tween.hpp"

namespace autoplay {
namespace {

const char* const kSounds[] = {
    "sound_arriave_sound",  "sound_ballclear1",   "sound_ballclear2",          "sound_ballfast_sound",
    "sound_ballslow_sound", "sound_circle_sound", "sound_distanceaward_sound", "sound_distancewarn_sound",
    "sound_gapaward_sound", "sound_hushin",       "sound_menu_press",          "sound_menu_touch",
    "sound_partback",       "sound_partbackhit",  "sound_shootball_sound",     "sound_shootin",
    "sound_tevrin_game2"};

// Returns a factory rather than a shape, so each call makes a new object and the two masks of
// "Shooter" do not share one. Colour and radius are captured by value because the factory runs
// after this function has returned.
std::function<std::shared_ptr<rt::DisplayObject>()> disc(std::uint32_t colour, double radius) {
    return [colour, radius] {
        auto s = std::make_shared<rt::Shape>();
        s->graphics().beginFill(colour);
        s->graphics().drawCircle(0, 0, radius);
        s->graphics().endFill();
        return s;
    };
}

void addStandIn(rt::AssetLibrary& library, const std::string& name, int frames,
                std::vector<rt::TimelineChild> children = {}) {
    if (library.has(name)) return;
    rt::ClipDefinition clip;
    clip.frames.resize(std::size_t(frames));
    // The children are repeated in each frame, so a named child is there whichever frame the clip
    // stands on.
    for (auto& frame : clip.frames) frame.children = children;
    library.addClip(name, std::move(clip));
}

void addBannerStandIn(rt::AssetLibrary& library) {
    if (library.has("RV_ingame_banner")) return;
    auto text = [](double width) {
        return [width] {
            auto field = std::make_shared<rt::TextField>();
            field->setWidth(width);
            field->setHeight(24);
            return std::static_pointer_cast<rt::DisplayObject>(field);
        };
    };
    auto button = [] {
        rt::ClipDefinition def;
        def.frames.resize(1);
        def.frames[0].art.beginFill(0x3949AB);
        def.frames[0].art.drawRoundRect(0, 0, 64, 28, 12);
        return std::make_shared<rt::MovieClip>(std::make_shared<const rt::ClipDefinition>(std::move(def)));
    };
    auto lives = [] {
        auto row = std::make_shared<rt::Sprite>();
        // Counts from 1 because the number becomes part of the name: life1, life2 and life3, at x
        // 20, 40 and 60 within the row. Each has a red first frame and a grey second one.
        for (int i = 1; i <= 3; ++i) {
            rt::ClipDefinition def;
            def.frames.resize(2);
            def.frames[0].art.beginFill(0xE53935);
            def.frames[0].art.drawCircle(0, 0, 8);
            def.frames[1].art.beginFill(0x777777);
            def.frames[1].art.drawCircle(0, 0, 8);
            auto life =
                std::make_shared<rt::MovieClip>(std::make_shared<const rt::ClipDefinition>(std::move(def)));
            life->setName("life" + std::to_string(i));
            life->setX(20.0 * i);
            row->addChild(life);
        }
        return row;
    };
    auto bar = [] {
        rt::ClipDefinition def;
        def.frames.resize(100);
        for (int f = 0; f < 100; ++f) {
            def.frames[std::size_t(f)].art.beginFill(0x222222);
            def.frames[std::size_t(f)].art.drawRect(0, 0, 200, 12);
            def.frames[std::size_t(f)].art.beginFill(0xFFD54F);
            // Dividing by 99, not 100, makes the last frame come out empty: f = 0 gives the full
            // width of 200, f = 49 about 101 and f = 99 gives 0.
            def.frames[std::size_t(f)].art.drawRect(0, 0, 200.0 * (99 - f) / 99, 12);
        }
        return std::make_shared<rt::MovieClip>(std::make_shared<const rt::ClipDefinition>(std::move(def)));
    };
    rt::ClipDefinition banner;
    banner.frames.resize(1);
    banner.frames[0].art.beginFill(0x283593, 0.9);
    banner.frames[0].art.drawRect(0, 0, 700, 36);
    banner.frames[0].children = {{1, "btn_mainmenu", button, 8, 4},
                                 {2, "txt_level", text(60), 84, 6},
                                 {3, "txt_score", text(120), 150, 6},
                                 {4, "con_lifes", lives, 300, 18},
                                 {5, "scoreMax", bar, 440, 12}};
    library.addClip("RV_ingame_banner", std::move(banner));
}

}  // namespace

void installLevelAssets() {
    auto& library = rt::AssetLibrary::instance();
    if (!library.has("Red")) assets::registerPlayArt(library);
    if (!library.has(game::backgroundLinkage(1, 1))) game::registerLevelBackgrounds(library);
    addBannerStandIn(library);
    addStandIn(library, "BlinkBall2", 4, {{1, "glow", disc(0xFFF59D, 12)}});
    addStandIn(library, "Shooter", 1,
               {{1, "currentmask", disc(0xffffff, 14), -40, 0}, {2, "nextmask", disc(0xffffff, 14), 8, 0}});
    for (const char* name : {"PlusScore", "ComboScore", "ChainScore", "GapShotScore"})
        addStandIn(library, name, 4);
    auto quiet = std::make_shared<rt::PcmSound>();
    // All names share this one buffer of zero samples, so its cost does not grow with the list.
    quiet->samples.assign(rt::PcmSound::kSampleRate / 10, 0.0f);
    for (const char* name : kSounds)
        if (!library.has(name)) library.addSound(name, quiet);
}

LevelRig::LevelRig(rt::Runtime& runtime) : runtime_(runtime), gameMc_(std::make_shared<rt::Sprite>()) {
    installLevelAssets();
    gameMc_->setName("GameMc");
    runtime_.stage().addChild(gameMc_);
    game::Config::stage = runtime_.stagePtr();
    // Config holds the container weakly, so the rig's own pointer is what keeps it alive if it
    // leaves the stage.
    game::Config::GameMc = gameMc_;
    game::loadLevelFiles();
    newRun();
}

// Clears first, while the container is still on the stage, and then detaches it. The parent is
// checked because the container may already have been taken off.
LevelRig::~LevelRig() {
    clear();
    if (gameMc_->parent()) gameMc_->parent()->removeChild(gameMc_.get());
}

void LevelRig::clear() {
    game::LabelEvent notice(game::LabelEvent::NOTICED_DEL);
    // Sent before the children are removed, so that the screens are still on the container when
    // they hear it.
    gameMc_->dispatchEvent(notice);
    gameMc_->removeChildren();
    game::BallFactory::instance().destroy();
    game::TimerManage::instance().destroy();
    rt::Tween::killAll(false);
    framework::toolutil::SoundsManager::instance().stopAllSound();
    // Without this, a level cleared while paused would leave the flag set for the next one.
    game::Config::pauseState = false;
}

void LevelRig::newRun() {
    game::ScoreManage::resetRun();
    game::LifeValue::instance().reset();
}

// The update calls take no arguments, so the ids must be in Config before them. If the level's
// data is missing and an error is raised, Config still holds the new ids.
void LevelRig::load(int gate, int level) {
    game::Config::CurrGateId = gate;
    game::Config::CurrLevelId = level;
    game::MapData::instance().updateMapData();
    game::Strategy::instance().updateConfig();
    game::SpeedMotor::instance().open();
    game::BallFactory::instance().updateColors();
}

// Leaves any earlier screen where it is. The new one goes on top, which is where screen() looks
// first.
std::shared_ptr<game::LevelInGame> LevelRig::start() {
    auto screen = framework::AbstractGeneralView::create<game::LevelInGame>();
    gameMc_->addChild(screen);
    return screen;
}

std::shared_ptr<game::LevelInGame> LevelRig::screen() const {
    // The test comes before the decrement: with three children i takes 2, 1 and 0, and with none
    // the body never runs. Children of other types lying above the level are passed over.
    for (int i = gameMc_->numChildren(); i-- > 0;)
        if (auto screen = std::dynamic_pointer_cast<game::LevelInGame>(gameMc_->getChildAt(i))) return screen;
    return nullptr;
}

}  // namespace autoplay
