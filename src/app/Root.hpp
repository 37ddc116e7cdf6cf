#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/Template/AbstractRootClass.hpp"
#include "framework/Template/BuildConstants.hpp"
#include "portal/GameSetting.hpp"

#ifndef VF_DEBUG_BUILD
#define VF_DEBUG_BUILD 0
#endif

namespace app {

/// The game's root: its build constants, the banner request, the portal settings and the hooks of the
/// web path's frames.
class Root : public framework::AbstractRootClass {
  public:
    static constexpr const char* QUALIFIED_NAME = "Root";

    static constexpr int GAME_FRAMERATE = 30;
    static constexpr const char* GAME_NAME = "vellumbra fizz";
    static constexpr int STAGE_WIGHT = 700;
    static constexpr int STAGE_HEIGHT = 510;
    static constexpr const char* PORTAL_TYPE = portal::GameSetting::PORTAL_TYPE_FAMILY;
    static constexpr const char* LOADING_CLASS_NAME = "mirvo.ui.UILoading";
    static constexpr const char* GAME_CLASS_NAME = "Main";
    static constexpr const char* VERSION_NUM = "v.1.00";
    static constexpr bool __debug__ = VF_DEBUG_BUILD != 0;
    /// The publisher's identifier of this game (nothing in the program reads it); it lives with the
    /// other portal settings, so there is one place to change it.
    [[nodiscard]] static const std::string& CORVEL_ID();

    /// The asset classes the root holds so that the library keeps them: the main class, the sound
    /// button clip and the 28 sounds.
    static constexpr const char* MAIN_CLASS = "Main";
    static constexpr const char* SOUND_BUTTON = "soundbtn";
    static constexpr std::array<const char*, 28> SOUNDS = {
        "sound_arriave_sound",
        "sound_ballblink_sound",
        "sound_ballclear1",
        "sound_ballclear2",
        "sound_ballfast_sound",
        "sound_ballslow_sound",
        "sound_bomb_sound",
        "sound_circle_sound",
        "sound_decreasespeed_sound",
        "sound_distanceaward_sound",
        "sound_distancewarn_sound",
        "sound_tevrin_game2",
        "sound_tevrin_lose",
        "sound_tevrin_map",
        "sound_tevrin_menu",
        "sound_tevrin_win",
        "sound_fruit_sound",
        "sound_gapaward_sound",
        "sound_hushin",
        "sound_mapselect_press",
        "sound_mapselect_touch",
        "sound_menu_press",
        "sound_menu_touch",
        "sound_partback",
        "sound_partbackhit",
        "sound_shootball_sound",
        "sound_shootin",
        "sound_shotfruit_sound",
    };

    /// The constants by name, as the start-up reads them.
    [[nodiscard]] static const framework::BuildConstants& constants();
    /// Registers "Root" with its constants in the class registry.
    static void registerClass();

    Root();

    [[nodiscard]] const std::unique_ptr<portal::GameSetting>& gameSetting() const { return gameSetting_; }

  protected:
    void requestBanner() override;
    void initSettingBeforeLoading() override;
    void script0() override;
    void script1() override;
    void script2() override;

  private:
    std::unique_ptr<portal::GameSetting> gameSetting_;
};

}  // namespace app
