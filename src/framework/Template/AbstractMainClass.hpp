#pragma once

#include <memory>
#include <string>

#include "framework/Template/FrameworkVersion.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Sprite.hpp"

namespace framework {

/// The base of a game's main class, which the root builds by name on its first frame with the main
/// container. It adds the game container "GameMc" to the main container; the game is drawn into it.
class AbstractMainClass : public rt::Sprite {
  public:
    static constexpr const char* QUALIFIED_NAME = "mirvo.Template.AbstractMainClass";
    static constexpr const char* GAME_CONTAINER_NAME = "GameMc";

    AbstractMainClass();
    ~AbstractMainClass() override;

    /// The base construction: refuses the base itself ("can't be constructed"), records the main
    /// container, adds the game container and calls `initGameSetting`; then the concrete class's own
    /// construction (`construct`) runs.
    void build(const std::shared_ptr<rt::DisplayObjectContainer>& mainContainer);

    /// The underscore form of the game name.
    [[nodiscard]] std::string gameNameUnderline() const;
    void showVersion(const std::string& text);
    void hideVersion();

    [[nodiscard]] const std::shared_ptr<rt::Sprite>& gameContainer() const { return __GameMc; }
    [[nodiscard]] const std::shared_ptr<rt::DisplayObjectContainer>& mainContainer() const {
        return mainContainer_;
    }

  protected:
    /// Adds the frame-rate meter to the main container.
    void showFPS();
    /// Called last in the base construction.
    virtual void initGameSetting() {}
    /// The concrete class's construction after the base's.
    virtual void construct() {}

    std::shared_ptr<rt::Sprite> __GameMc;

  private:
    static constexpr std::string_view VERSION = framework_internal::VERSION;
    std::string childClass_;
    std::shared_ptr<rt::DisplayObjectContainer> mainContainer_;
};

}  // namespace framework
