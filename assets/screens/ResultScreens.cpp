/*
 * Builds the pause, lost-life, game-over, level-won and game-finished screens as clip definitions
 * and adds them to the asset library. A builder makes one stopped frame, draws the fixed
 * background into the frame's art, then pushes children: titles, buttons, and text fields that
 * start without a value. Children that code must reach later carry an instance name such as
 * "txt_score", and those names are the only link between the layout here and the code that fills
 * it in. numberChildren comes after the last push, because it is handed the frame as filled so
 * far.
 */
#include <array>
#include <cmath>

#include "assets/kit/Palette.hpp"
#include "assets/screens/Common.hpp"
#include "assets/screens/Screens.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Sprite.hpp"

namespace assets {

namespace {

using Align = rt::TextFormat::Align;

// A big number in the title face, with the title's dark outline.
std::shared_ptr<rt::TextField> bigNumber(double width, double size, Align align) {
    // The box is 1.4 times the type size, so size 40 gets a field 56 high.
    auto field = ui::valueField(width, size * 1.4, size, ui::kTitle, align, "Cherry Bomb");
    field->setFilters({rt::GlowFilter{ui::kInk, 1, 3, 3, 12, 2, false, false}});
    return field;
}

// The layout mirrors around x = 350, the middle of the panel (200 + 300 / 2). The two toggles
// stand 34 to either side of it, at 316 and 384. Moving the panel means moving the children too,
// since they are placed in stage coordinates and not relative to it.
rt::ClipDefinition pauseMenu() {
    rt::ClipDefinition clip;
    clip.frames.resize(1);
    auto& frame = clip.frames[0];
    frame.stop = true;
    ui::dim(frame.art);
    ui::panel(frame.art, 200, 80, 300, 350);
    frame.children.push_back(screens::art([] { return ui::title("Paused", 42); }, 350, 92));
    frame.children.push_back(
        screens::button("btn_continue", ui::pillButton("Continue", 220, 50, ui::kGreen, 23), 350, 198));
    frame.children.push_back(
        screens::button("btn_newgame", ui::pillButton("New game", 220, 44, ui::kOrange, 20), 350, 258));
    frame.children.push_back(
        screens::button("btn_howtoplay", ui::pillButton("How to play", 220, 44, ui::kBlue, 20), 350, 314));
    frame.children.push_back(screens::toggle("btn_music", ui::Icon::Music, 316, 380));
    frame.children.push_back(screens::toggle("btn_sound", ui::Icon::Sound, 384, 380));
    screens::numberChildren(frame);
    return clip;
}

// Has no buttons, so nothing on this screen itself lets the player dismiss it. The one part that
// varies is the "mc_lives" clip, which is nested so that its frame can change while this frame
// stays put.
rt::ClipDefinition youLost() {
    rt::ClipDefinition clip;
    clip.frames.resize(1);
    auto& frame = clip.frames[0];
    frame.stop = true;
    ui::dim(frame.art);
    ui::panel(frame.art, 170, 160, 360, 190);
    // The three lives, frame n + 1 showing n of them left (the screen picks the frame).
    frame.children.push_back(screens::art(
        [] {
            // For left = 2 the loop fills index 2, which is frame 3: the balls at x = -36 and 0
            // are coloured and the one at 36 is grey. Four frames are needed for three lives,
            // because zero is a state too.
            auto lives = std::make_shared<rt::ClipDefinition>();
            lives->frames.resize(4);
            for (int left = 0; left < 4; ++left) {
                auto& f = lives->frames[static_cast<std::size_t>(left)];
                f.stop = true;
                for (int i = 0; i < 3; ++i)
                    ui::ball(f.art, (i - 1) * 36, 0, 11, i < left ? kit::ballColours()[0].base : 0x9e9e9e);
            }
            // This clip is the lambda's own and not the screen definition outside. It starts on
            // frame 1, with three grey balls, until the screen moves it.
            auto clip = std::make_shared<rt::MovieClip>(lives);
            clip->gotoAndStop(1);
            clip->setMouseEnabled(false);
            return clip;
        },
        350, 312, "mc_lives"));
    frame.children.push_back(screens::art([] { return ui::title("Oops!", 46, 0xff8a80); }, 350, 168));
    frame.children.push_back(screens::art(
        [] {
            // The width is known only once the label exists, so the centring offset is set here.
            // It goes on the text inside a holder, which leaves the holder's own position free for
            // the placement at 350.
            auto text = ui::label("You lost a life", 22);
            text->setX(-text->width() / 2);
            auto holder = std::make_shared<rt::Sprite>();
            holder->addChild(text);
            return holder;
        },
        350, 250));
    screens::numberChildren(frame);
    return clip;
}

// A centred line of label text.
rt::TimelineChild centred(const std::string& text, double size, double y, std::uint32_t colour = ui::kLabel) {
    // The captures are copies, because the callable leaves this function inside the returned child
    // while the caller's string may be a temporary that dies at the end of the call.
    return screens::art(
        [text, size, colour] {
            auto field = ui::label(text, size, colour);
            field->setX(-field->width() / 2);
            auto holder = std::make_shared<rt::Sprite>();
            holder->setMouseEnabled(false);
            holder->addChild(field);
            return holder;
        },
        350, y);
}

// Number fields are placed by their left edge, unlike the titles and buttons: 300 wide at x = 200
// puts the centre at 350. A change of width needs a matching change of x.
rt::ClipDefinition lifeOver() {
    rt::ClipDefinition clip;
    clip.frames.resize(1);
    auto& frame = clip.frames[0];
    frame.stop = true;
    ui::dim(frame.art, 0.6);
    ui::panel(frame.art, 170, 62, 360, 386);
    frame.children.push_back(screens::art([] { return ui::title("Game over", 44, 0xff8a80); }, 350, 74));
    frame.children.push_back(centred("Your score", 17, 150));
    frame.children.push_back(
        screens::art([] { return bigNumber(300, 40, Align::Center); }, 200, 172, "txt_score"));
    frame.children.push_back(
        screens::button("btn_playagain", ui::pillButton("Try again", 220, 50, ui::kGreen, 23), 350, 274));
    frame.children.push_back(
        screens::button("btn_mainmenu", ui::pillButton("Main menu", 220, 44, ui::kBlue, 20), 350, 334));
    frame.children.push_back(screens::moreGames("btn_moregames", 350, 392));
    screens::numberChildren(frame);
    return clip;
}

// The table, the bands behind it and the rule above the total are placed separately, so they agree
// only through shared numbers: rows start at (168, 104) and step by 30.
rt::ClipDefinition levelWin() {
    struct Row {
        const char* text;
        const char* field;
    };
    // Static, so that the captureless lambda further down can read it. The order here is the order
    // on screen. Mind that labels and field names differ: "Par time" shows txt_besttime, while
    // "Best time" shows txt_yourbesttime.
    static const std::array<Row, 8> rows = {{
        {"Chain bonus", "txt_chain"},
        {"Combo bonus", "txt_combo"},
        {"Gap shots", "txt_gaps"},
        {"Fruit", "txt_fruit"},
        {"Par time", "txt_besttime"},
        {"Your time", "txt_leveltime"},
        {"Best time", "txt_yourbesttime"},
        {"Time bonus", "txt_time"},
    }};
    rt::ClipDefinition clip;
    clip.frames.resize(1);
    auto& frame = clip.frames[0];
    frame.stop = true;
    ui::dim(frame.art);
    ui::panel(frame.art, 140, 24, 420, 462);
    auto& g = frame.art;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Only odd rows get a band, at y = 134, 194, 254 and 314. The last one ends at 342, just
        // above the rule at 354.
        if (i % 2 == 0) continue;
        g.beginFill(0xe8cfa4, 0.45);
        g.drawRoundRect(168, 104 + 30 * static_cast<double>(i), 364, 28, 12, 12);
        g.endFill();
    }
    g.lineStyle(2, 0xd9b98a);
    g.moveTo(176, 354);
    g.lineTo(524, 354);
    g.lineStyle();
    // A festive ribbon under the title, carrying a word of praise.
    g.beginFill(0xb8322a);
    // The side factor mirrors one ribbon tail around x = 350. The inner edges, 58 from the middle,
    // lie under the band, which reaches 64 and is drawn afterwards to hide the joins.
    for (const double side : {-1.0, 1.0}) {
        g.moveTo(350 + side * 58, 81);
        g.lineTo(350 + side * 84, 81);
        g.lineTo(350 + side * 75, 88.5);
        g.lineTo(350 + side * 84, 96);
        g.lineTo(350 + side * 58, 96);
        g.lineTo(350 + side * 58, 81);
    }
    g.endFill();
    ui::verticalFill(g, 286, 74, 128, 24, 0xf2715f, 0xd8432f);
    // A curve passes halfway between its ends and its control point, so the top edge peaks at y =
    // 75 and the bottom edge at 91. The band therefore stays 16 high while it arches by 4.
    g.moveTo(286, 79);
    g.curveTo(350, 71, 414, 79);
    g.lineTo(414, 95);
    g.curveTo(350, 87, 286, 95);
    g.lineTo(286, 79);
    g.endFill();
    g.lineStyle(1.5, 0xffffff, 0.45);
    g.moveTo(292, 81);
    g.curveTo(350, 74.5, 408, 81);
    g.lineStyle();
    for (const double side : {-1.0, 1.0}) {
        g.beginFill(0xffca28, 0.9);
        g.drawCircle(350 + side * 98, 88, 3);
        g.drawCircle(350 + side * 110, 82, 2);
        g.endFill();
    }
    frame.children.push_back(screens::art([] { return ui::title("Level complete!", 36); }, 350, 30));
    frame.children.push_back(screens::art(
        [] {
            auto holder = std::make_shared<rt::Sprite>();
            holder->setMouseEnabled(false);
            auto shade = ui::label("Well done!", 13, 0x7a1c14);
            auto words = ui::label("Well done!", 13, 0xffffff);
            for (const auto& f : {shade, words}) {
                f->setX(-f->width() / 2);
                f->setY(-f->height() / 2);
                holder->addChild(f);
            }
            // Moved after both lines are centred, so the dark copy peeks out one pixel right and
            // below. It was added first and so lies under the white one.
            shade->setX(shade->x() + 1);
            shade->setY(shade->y() + 1);
            return holder;
        },
        350, 86));
    frame.children.push_back(screens::art(
        [] {
            // Rows use local coordinates from (168, 104), the same origin as the bands. Values end
            // at x = 182 + 170 = 352, and the total at 132 + 220 = 352, which keeps the digits in
            // one right-aligned column.
            auto stats = std::make_shared<rt::Sprite>();
            stats->setName("ui_stats");
            stats->setMouseEnabled(false);
            stats->setMouseChildren(false);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const double y = 30 * static_cast<double>(i);
                auto text = ui::label(rows[i].text, 16);
                text->setX(12);
                text->setY(y + 3);
                stats->addChild(text);
                auto value = ui::valueField(170, 26, 17, 0x3b2412, Align::Right);
                value->setName(rows[i].field);
                value->setX(182);
                value->setY(y + 2);
                stats->addChild(value);
            }
            auto total = ui::label("Total", 22, 0x8a3b16);
            total->setX(12);
            total->setY(254);
            stats->addChild(total);
            auto value = bigNumber(220, 32, Align::Right);
            value->setName("txt_total");
            value->setX(132);
            value->setY(248);
            stats->addChild(value);
            return stats;
        },
        168, 104, "ui_stats"));
    frame.children.push_back(
        screens::button("btn_ok", ui::pillButton("OK", 170, 48, ui::kGreen, 24), 350, 434));
    frame.children.push_back(centred("or press Space", 12, 462, 0x8a6a4a));
    screens::numberChildren(frame);
    return clip;
}

// Paints a full background where the other screens dim what is behind them.
rt::ClipDefinition over() {
    rt::ClipDefinition clip;
    clip.frames.resize(1);
    auto& frame = clip.frames[0];
    frame.stop = true;
    auto& g = frame.art;
    ui::verticalFill(g, 0, 0, ui::kStageW, ui::kStageH, 0x6a4bb0, 0x2b2f6e);
    g.drawRect(0, 0, ui::kStageW, ui::kStageH);
    g.endFill();
    // Confetti of balls and stars, placed by a fixed rule so the picture never changes.
    const auto& colours = kit::ballColours();
    for (int i = 0; i < 34; ++i) {
        const double x = std::fmod(37.0 + i * 211.0, 700.0), y = std::fmod(23.0 + i * 97.0, 510.0);
        // Leaves out confetti in the panel's area plus a margin of 10. For i = 1 the spot is (248,
        // 120), so it is skipped; i = 0 gives (37, 23) and is drawn. The panel is painted later
        // and covers the edge of a ball that still reaches in.
        if (x > 150 && x < 550 && y > 60 && y < 450) continue;
        if (i % 3 == 0)
            ui::star(g, x, y, 9, 4, 0xfff59d, 0.9);
        else
            ui::ball(g, x, y, 8 + i % 4 * 2, colours[static_cast<std::size_t>(i % 7)].base);
    }
    ui::panel(g, 160, 70, 380, 370);
    frame.children.push_back(screens::art([] { return ui::title("You did it!", 48); }, 350, 82));
    frame.children.push_back(centred("Every gate is open and every level cleared.", 15, 160));
    frame.children.push_back(centred("Total score", 17, 196));
    frame.children.push_back(
        screens::art([] { return bigNumber(320, 42, Align::Center); }, 190, 218, "txt_total"));
    frame.children.push_back(
        screens::button("btn_mainmenu", ui::pillButton("Main menu", 220, 48, ui::kBlue, 21), 350, 330));
    frame.children.push_back(screens::moreGames("btn_moregames", 350, 392));
    screens::numberChildren(frame);
    return clip;
}

}  // namespace

namespace screens {

// The builders run here, at registration. The strings are the keys under which the library holds
// the screens, so they must match what the game asks for.
void registerResultScreens(rt::AssetLibrary& library) {
    library.addClip("UI_PauseMenu", pauseMenu());
    library.addClip("UI_YouLost", youLost());
    library.addSprite("UI_LifeOver", lifeOver());
    library.addClip("UI_LevelWinMenu", levelWin());
    library.addClip("UI_OVER", over());
}

}  // namespace screens

void registerScreenAssets(rt::AssetLibrary& library) {
    screens::registerMenuScreens(library);
    screens::registerResultScreens(library);
}

}  // namespace assets
