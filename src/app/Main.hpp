#pragma once

#include <memory>

#include "framework/Template/AbstractMainClass.hpp"
#include "game/main/Game.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/services/DisplayListViewer.hpp"

namespace app {

/// The game's main class, built by the root on its first frame: applies the framework profile's sound
/// flags and builds the game in the game container; in debug builds it also shows the version label,
/// the debug console, the display-list inspector and the frame-rate meter.
class Main : public framework::AbstractMainClass {
  public:
    static constexpr const char* QUALIFIED_NAME = "Main";

    /// Registers "Main" in the class registry as a main class, built with the main container.
    static void registerClass();
    /// The main class, once built.
    [[nodiscard]] static Main* instance();

    Main();
    ~Main() override;

    /// The stage of the game container.
    rt::Stage* stage = nullptr;

    [[nodiscard]] const std::unique_ptr<game::Game>& game() const { return game_; }
    [[nodiscard]] const rt::DisplayListViewer& inspector() const { return inspector_; }

  protected:
    void initGameSetting() override {}
    void construct() override;

  private:
    std::unique_ptr<game::Game> game_;
    rt::DisplayListViewer inspector_;
};

}  // namespace app
