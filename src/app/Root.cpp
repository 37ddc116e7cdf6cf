/*
 * Supplies what the framework's start-up needs from the concrete game: a table of constants, the
 * banner request and the portal settings. The table is registered as the class's statics, where
 * the base finds it through the class name set in the constructor. The base then calls the
 * overridden hooks in its own order, with the banner first and the portal settings after the
 * constants are checked.
 */
#include "app/Root.hpp"

#include "framework/Trace.hpp"
#include "portal/Admobad.hpp"
#include "portal/data/PortalSettings.hpp"
#include "runtime/registry/Registry.hpp"

namespace app {

const framework::BuildConstants& Root::constants() {
    // The table is built on the first call, so the identifier taken from the portal settings is
    // fixed from then on. Text is wrapped in std::string because the start-up check accepts no
    // other text type.
    static const framework::BuildConstants table = {
        {"GAME_FRAMERATE", GAME_FRAMERATE},
        {"GAME_NAME", std::string(GAME_NAME)},
        {"STAGE_WIGHT", STAGE_WIGHT},
        {"STAGE_HEIGHT", STAGE_HEIGHT},
        {"PORTAL_TYPE", std::string(PORTAL_TYPE)},
        {"LOADING_CLASS_NAME", std::string(LOADING_CLASS_NAME)},
        {"GAME_CLASS_NAME", std::string(GAME_CLASS_NAME)},
        {"VERSION_NUM", std::string(VERSION_NUM)},
        {"__debug__", __debug__},
        {"CORVEL_ID", CORVEL_ID()},
    };
    return table;
}

const std::string& Root::CORVEL_ID() {
    return portal::PortalSettings::embedded().corvelId;
}

void Root::registerClass() {
    rt::ClassRegistry::instance().registerClass(
        QUALIFIED_NAME, {.factory = [](const std::any&) -> std::shared_ptr<rt::DisplayObject> {
                             return std::make_shared<Root>();
                         },
                         .bases = {framework::AbstractRootClass::QUALIFIED_NAME, "MovieClip"},
                         .statics = constants()});
}

Root::Root() {
    setClassName(QUALIFIED_NAME);
}

void Root::requestBanner() {
    portal::Admobad::admobshow();
}

void Root::initSettingBeforeLoading() {
    // shared_from_this needs a root already owned by a shared_ptr, as the factory's make_shared
    // provides, so this cannot run from the constructor. The two names come out as
    // "vellumbra_fizz" and "Vellumbra-Fizz.html".
    gameSetting_ = std::make_unique<portal::GameSetting>(
        shared_from_this(), PORTAL_TYPE, cutGameName(GAME_NAME), cutGameName(GAME_NAME, "-", true) + ".html",
        STAGE_WIGHT, STAGE_HEIGHT);
}

void Root::script0() {
    showVersion(VERSION_NUM);
    framework::Trace("script0");
}

void Root::script1() {
    framework::Trace("script1");
}

void Root::script2() {
    framework::Trace("script2");
}

}  // namespace app
