/*
 * Registers the main class by name and builds it in two steps. The factory's constructor call only
 * records the instance; `build` then runs the base construction, which ends in `construct`. There
 * the profile's sound flags are applied before the game is created in the game container.
 */
#include "app/Main.hpp"

#include "app/Root.hpp"
#include "assets/play/Banner.hpp"
#include "framework/data/Data.hpp"
#include "framework/utils/SoundsManager.hpp"
#include "framework/utils/debug/TC.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/services/FpsMeter.hpp"

namespace app {

namespace {
Main* mainInstance = nullptr;
}

void Main::registerClass() {
    rt::ClassRegistry::instance().registerClass(
        QUALIFIED_NAME, {.factory = [](const std::any& argument) -> std::shared_ptr<rt::DisplayObject> {
                             auto main = std::make_shared<Main>();
                             // The argument must hold exactly a shared_ptr to rt::Sprite; any_cast
                             // throws bad_any_cast even for a pointer to a derived type.
                             main->build(std::any_cast<std::shared_ptr<rt::Sprite>>(argument));
                             return main;
                         },
                         .bases = {framework::AbstractMainClass::QUALIFIED_NAME, "Sprite"},
                         .statics = {}});
}

Main* Main::instance() {
    return mainInstance;
}

Main::Main() {
    mainInstance = this;
    setClassName(QUALIFIED_NAME);
}

Main::~Main() {
    // If a newer object has already taken the pointer, destroying the older one must not clear it.
    if (mainInstance == this) mainInstance = nullptr;
}

void Main::construct() {
    stage = __GameMc->stage();
    if constexpr (Root::__debug__) {
        showVersion(Root::VERSION_NUM);
        framework::debug::TC::InitTC(__GameMc);
        inspector_.start(__GameMc);
        // Returns no handle, so the loop below finds the meter by type among the main container's
        // children.
        showFPS();
        // At the top right, just below the level banner: clear of the banner's controls, the version
        // label and every menu's buttons and texts.
        for (const auto& child : mainContainer()->children())
            if (auto* meter = dynamic_cast<rt::FpsMeter*>(child.get())) {
                meter->setX(Root::STAGE_WIGHT - rt::FpsMeter::kWidth);
                meter->setY(assets::play::kBannerHeight);
            }
    }
    // Runs before userProfile is dereferenced below.
    framework::data::Data::init();
    auto& sounds = framework::utils::SoundsManager::instance();
    sounds.Enabled(framework::data::Data::userProfile->soundEnable);
    sounds.MusicEnable(framework::data::Data::userProfile->musicEnable);
    game_ = std::make_unique<game::Game>(__GameMc);
}

}  // namespace app
