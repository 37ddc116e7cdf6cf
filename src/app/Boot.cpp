/*
 * Fills the program's registries with sounds, art, backgrounds and classes, installs the game's
 * hooks, and starts the root on a stage. startRoot runs the registration before it builds the
 * root, so start-up finds those entries in place.
 */
#include "app/Boot.hpp"

#include "app/Main.hpp"
#include "assets/editor/EditorAssets.hpp"
#include "assets/play/PlayArt.hpp"
#include "assets/portal/PortalAssets.hpp"
#include "assets/props/PropAssets.hpp"
#include "assets/screens/Screens.hpp"
#include "assets/sounds/Sounds.hpp"
#include "game/control/proplogic/PropManage.hpp"
#include "game/utils/ExtButton.hpp"
#include "game/view/level/LevelBackgrounds.hpp"
#include "game/view/railmap/EditRail.hpp"
#include "portal/display/PortalClasses.hpp"

namespace app {

void registerProgram() {
    assets::registerSounds();
    assets::registerPlayArt();
    game::registerLevelBackgrounds(rt::AssetLibrary::instance());
    assets::registerPortalAssets();
    assets::registerEditorAssets();
    assets::registerPropAssets();
    portal::registerPortalClasses();
    game::ExtButton::registerClass();
    game::ExtGatePassButton::registerClass();
    assets::registerScreenAssets();
    Root::registerClass();
    Main::registerClass();
    game::installGapShotsAndProps();
    game::EditRail::install();
}

std::shared_ptr<Root> startRoot(rt::Stage& stage) {
    registerProgram();
    auto root = std::make_shared<Root>();
    stage.addChild(root);
    // The root is already on the stage when boot() runs; an error raised here leaves startRoot
    // before the root is returned.
    root->boot();
    return root;
}

}  // namespace app
