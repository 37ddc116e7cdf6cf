#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/QuenbyUtilsInternal.hpp"
#include "framework/utils/debug/TC_Tab.hpp"
#include "framework/utils/debug/TcShow.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Sprite.hpp"

namespace framework::debug {

/// The on-screen debug console: a half-transparent panel above the game with
/// one tab for every line
/// ("*"), one for lines without a channel ("&NT&") and one per log channel.
/// Ctrl+D or Shift+D, the close control or a double-click on a title opens and
/// closes it with a short slide of its title bar.
class TC {
  public:
    static constexpr int TITLE_HEIGHT = 20;
    static constexpr const char* ALL_TAB = "*";
    static constexpr const char* NO_CHANNEL_TAB = "&NT&";
    /// The name under which the log function finds the console.
    static constexpr std::string_view QUALIFIED_NAME = framework::TC_CLASS_NAME;

    /// Builds the console on `container`, which must be on the stage (else
    /// nothing happens). A width or height of 0 means two thirds of the stage's.
    /// With `open` false the console starts sliding shut.
    static void InitTC(const std::shared_ptr<rt::DisplayObjectContainer>& container, int width = 0,
                       int height = 0, bool open = true);
    /// Shows one log line: the channel as the log function passes it ("" for
    /// none) and the remaining arguments as text. Lines before the console is
    /// built are dropped.
    static void SHOW(const std::string& channel, const std::vector<std::string>& args);
    /// Makes the named tab's body the only visible one.
    static void onTabTitle(const std::string& name);
    /// Opens a closed console or closes an open one; ignored while a slide runs.
    static void toggle();

    [[nodiscard]] static bool built();
    [[nodiscard]] static bool isOpen();
    [[nodiscard]] static bool sliding();
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    [[nodiscard]] static std::vector<std::string> tabNames();
    /// The tab of that name, or null.
    [[nodiscard]] static TC_Tab* tab(const std::string& name);
    [[nodiscard]] static std::shared_ptr<rt::Sprite> consoleRoot();
    [[nodiscard]] static std::shared_ptr<rt::Sprite> panel();
    [[nodiscard]] static std::shared_ptr<rt::Sprite> smallBar();
    [[nodiscard]] static std::shared_ptr<rt::Sprite> closeControl();
    [[nodiscard]] static std::shared_ptr<rt::Sprite> titleBar();

    /// Takes the console down and clears `TcShow` (a new runtime).
    static void reset();

  private:
    static constexpr std::string_view VERSION = quenby_utils_internal::VERSION;
};

}  // namespace framework::debug
