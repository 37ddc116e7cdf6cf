/*
 * Fills the statistics texts of the level-won screen from the score and timer services when the
 * screen is initialised. If the clip or a field is not found, just the writing is dropped: the
 * services are still called, so the bonus is paid and the best time saved either way.
 */
#include "game/control/MenuCoreReceivers.hpp"

#include <string>

#include "game/control/ScoreManage.hpp"
#include "game/control/TimerManage.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/TextField.hpp"

namespace game {

void LevelWinMenuCoreReceiver::init(framework::AbstractGeneralView& view) {
    auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(view.getChildByName("levelWinMenu"));
    auto stats = clip
                     ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(clip->getChildByName("ui_stats"))
                     : nullptr;
    auto write = [&stats](const char* name, const std::string& text) {
        if (!stats) return;
        if (auto field = std::dynamic_pointer_cast<rt::TextField>(stats->getChildByName(name)))
            field->setText(text);
    };
    auto& score = ScoreManage::instance();
    auto& timer = TimerManage::instance();
    write("txt_chain", std::to_string(score.maxChain()));
    write("txt_combo", std::to_string(score.maxCombo()));
    write("txt_besttime", timer.bestTimeSecondsToString());
    write("txt_leveltime", timer.levelTimeSecondsToString());
    // Runs before the best time is read, so that a time just beaten shows the new value. With a
    // saved 80 and a level time of 72, the text is "1:12".
    timer.refreshYourBestTime();
    write("txt_yourbesttime", timer.yourBestTimeString());
    write("txt_time", timer.levelTimeAwardScore());
    write("txt_gaps", std::to_string(score.gapShotsScore()));
    write("txt_fruit", std::to_string(score.fruitScore()));
    write("txt_total", std::to_string(score.totalPoints()));
}

}  // namespace game
