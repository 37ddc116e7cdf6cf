/*
 * Drives the rail editor through a headless backend as a user would, with presses, moves and
 * releases at stage coordinates, then checks ball positions, child order and the text that save
 * logs. The fixture puts a new EditRail on a sprite under the stage, and its helpers turn gestures
 * into frames. State chains from one gesture to the next: the place where the last curve's end was
 * dropped decides where the next curve begins, and the topmost child decides what delete removes.
 * One test feeds the printed text through MapData to show that the level loader builds the same
 * path from it.
 */
#include "game/view/railmap/EditRail.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/editor/EditorAssets.hpp"
#include "framework/toolutil/EventManager.hpp"
#include "game/main/Config.hpp"
#include "game/model/MapData.hpp"
#include "game/view/railmap/Bezier2.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/time/Runtime.hpp"
#include "support/FrameKitReset.hpp"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// Save prints this line before and after the lists, so the first and last lines of a printout are
// not markup.
const std::string kRule(102, '=');

// Builds the exact lines that save should log: the rule, the begin, end and control lists in that
// order, and the rule again. One curve gives 11 lines, and index 2 is the first begin point.
Lines printoutOf(const Lines& begin, const Lines& end, const Lines& control) {
    Lines lines{kRule};
    auto list = [&](const std::string& name, const Lines& points) {
        lines.push_back("<" + name + ">");
        for (const std::string& p : points) lines.push_back("\t<point>" + p + "</point>");
        lines.push_back("</" + name + ">");
    };
    list("begin-points", begin);
    list("end-points", end);
    list("control-points", control);
    lines.push_back(kRule);
    return lines;
}

// Walks the display tree and matches by class name, so a highlight counts at any depth below the
// object. The static_cast relies on the isContainer() test before it.
int countHighlights(const rt::DisplayObject& object) {
    int n = object.className() == "MaskBezierBall" ? 1 : 0;
    if (object.isContainer()) {
        for (const auto& child : static_cast<const rt::DisplayObjectContainer&>(object).children())
            n += countHighlights(*child);
    }
    return n;
}

rt::Point at(const std::shared_ptr<rt::MovieClip>& ball) {
    return {ball->x(), ball->y()};
}

// The backend is built on the runtime, so the runtime has to be declared before it. Members go in
// reverse order, which releases the editor and its container while the runtime still exists.
class EditRailTest : public ::testing::Test {
  protected:
    void SetUp() override {
        assets::registerEditorAssets();
        Config::stage = runtime.stagePtr();
        gameMc = std::make_shared<rt::Sprite>();
        gameMc->setName("GameMc");
        runtime.stage().addChild(gameMc);
        Config::GameMc = gameMc;
        editor = framework::AbstractGeneralView::create<EditRail>();
        gameMc->addChild(editor);
        headless.step();
    }
    // The Config values are globals that outlive the fixture, including the gate and level ids
    // that the read-back test sets. The table tests also call this and SetUp between cases, so the
    // pair has to work repeatedly on one runtime.
    void TearDown() override {
        runtime.stage().removeChild(gameMc.get());
        Config::stage.reset();
        Config::GameMc.reset();
        Config::CurrGateId = 0;
        Config::CurrLevelId = 0;
        vftest::resetFrameKit();
    }

    // Presses at `from`, moves the pointer to `to` and lets go there, a frame for each.
    void drag(rt::Point from, rt::Point to) {
        headless.pointerMove(from.x, from.y);
        headless.pointerDown(from.x, from.y);
        headless.step();
        headless.pointerMove(to.x, to.y);
        headless.step();
        headless.pointerUp(to.x, to.y);
        headless.step();
    }
    // A press without a drag, used to raise a curve to the top or to move the highlight to a ball.
    void press(rt::Point p) {
        headless.pointerMove(p.x, p.y);
        headless.click(p.x, p.y);
        headless.step();
    }
    // Aims at the middle of an 80 by 40 button. The button's own position serves as a stage
    // position because the editor and its container stay at the origin.
    void clickButton(const std::shared_ptr<rt::Sprite>& button) {
        headless.click(button->x() + 40, button->y() + 20);
        headless.step();
    }
    // The log is cleared first, so the result holds only what this click wrote.
    Lines save() {
        log.clear();
        clickButton(editor->saveButton());
        return log.lines();
    }
    // Lays out three joined curves by dragging, the third joined by a snap.
    void layOutThreeCurves() {
        // The default curve has its begin ball at (100,100), its control ball at (120,60) and its
        // end ball at (140,100); these three drags start on them.
        drag({100, 100}, {40, 300});
        drag({120, 60}, {150, 150});
        drag({140, 100}, {250, 300});
        // The new curve begins at the last drop point, (250,300). Its end ball is 40 to the right
        // at (290,300) and its control ball 20 right and 40 up at (270,260), where the next two
        // drags start.
        clickButton(editor->addButton());
        drag({290, 300}, {450, 350});
        drag({270, 260}, {350, 450});
        clickButton(editor->addButton());
        drag({490, 350}, {650, 200});
        drag({470, 310}, {600, 380});
        // Two balls lie at (450,350): the second curve's end and the third curve's begin. The
        // third curve is on top, so its ball takes the press.
        drag({450, 350}, {400, 420});  // pulled away, then dropped back on the second curve's end
        // The drop is 3 right and 4 up of the second curve's end ball, and the snap closes that
        // gap to give exactly (450,350).
        drag({400, 420}, {453, 346});
    }
    [[nodiscard]] const std::shared_ptr<BezierItem>& curve(int i) const { return editor->curves()[i]; }

    rt::Runtime runtime;
    rt::HeadlessBackend headless{runtime};
    rt::LogCapture log;
    std::shared_ptr<rt::Sprite> gameMc;
    std::shared_ptr<EditRail> editor;
};

TEST_F(EditRailTest, OpensWithOneDefaultCurveUnderTheButtonsOnThePinkField) {
    ASSERT_EQ(editor->curves().length(), 1);
    EXPECT_EQ(editor->getChildIndex(curve(0).get()), 1);  // above the background, below the buttons
    // With the save button as the topmost child, delete finds no curve to remove on a fresh
    // editor.
    EXPECT_EQ(editor->getChildAt(editor->numChildren() - 1), editor->saveButton());
    // Pixels are read as alpha, red, green, blue from the high byte down, so this is opaque with
    // red 255 and green and blue 204.
    EXPECT_EQ(headless.pixel(400, 300), 0xFFFFCCCCu);

    const struct {
        std::shared_ptr<rt::Sprite> button;
        const char* label;
        double x;
    } buttons[] = {{editor->addButton(), "addcurve", 10},
                   {editor->deleteButton(), "deletecurve", 100},
                   {editor->saveButton(), "save", 600}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.label);
        EXPECT_EQ(b.button->x(), b.x);
        EXPECT_EQ(b.button->y(), 460);
        ASSERT_EQ(b.button->numChildren(), 1);
        auto* label = dynamic_cast<rt::TextField*>(b.button->getChildAt(0).get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), b.label);
        // The label sits at the top left and fits inside the 80 by 40 button.
        EXPECT_EQ(label->x(), 0);
        EXPECT_EQ(label->y(), 0);
        EXPECT_LE(label->width(), 80);
        EXPECT_LE(label->height(), 40);
        // The button, not its label, takes the click.
        EXPECT_EQ(runtime.hitTarget(b.x + 8, 468), b.button);
    }
}

TEST_F(EditRailTest, SaveOnAFreshEditorPrintsTheDefaultCurveInTheRailFileForm) {
    EXPECT_EQ(save(), printoutOf({"100,100"}, {"140,100"}, {"120,60"}));
}

TEST_F(EditRailTest, AddCurveStartsAtTheLastEndLocationAndGoesOnTop) {
    clickButton(editor->addButton());
    ASSERT_EQ(editor->curves().length(), 2);
    // The default shape is repeated from the first curve's end: the end ball 40 to the right, the
    // control ball 20 right and 40 up.
    EXPECT_EQ(at(curve(1)->beginBall()), (rt::Point{140, 100}));
    EXPECT_EQ(at(curve(1)->endBall()), (rt::Point{180, 100}));
    EXPECT_EQ(at(curve(1)->controlBall()), (rt::Point{160, 60}));
    // The added curve lies above the buttons as well, which is what lets delete find it.
    EXPECT_EQ(editor->getChildAt(editor->numChildren() - 1), curve(1));
    EXPECT_EQ(save(), printoutOf({"100,100", "140,100"}, {"140,100", "180,100"}, {"120,60", "160,60"}));
}

// Delete takes the topmost child, and only if it is a curve. Pressing the older curve's control
// ball at (120,60) raises that curve above the added one, so the delete leaves the curve that
// begins at (140,100).
TEST_F(EditRailTest, DeleteRemovesOnlyTheCurveOnTop) {
    struct Case {
        const char* what;
        int adds;
        rt::Point pressed;  // a ball pressed before the delete, or none at (-1, -1)
        Lines printout;     // after the delete
    };
    const Case cases[] = {
        {"fresh: the save button is on top", 0, {-1, -1}, printoutOf({"100,100"}, {"140,100"}, {"120,60"})},
        {"the added curve is on top", 1, {-1, -1}, printoutOf({"100,100"}, {"140,100"}, {"120,60"})},
        {"a press raised the older curve", 1, {120, 60}, printoutOf({"140,100"}, {"180,100"}, {"160,60"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp for this test, so each case takes that world down
        // before it builds a new one.
        TearDown();
        SetUp();
        for (int i = 0; i < c.adds; ++i) clickButton(editor->addButton());
        if (c.pressed.x >= 0) press(c.pressed);
        const int children = editor->numChildren();
        clickButton(editor->deleteButton());
        EXPECT_EQ(save(), c.printout);
        // One child goes when a curve was on top, and none in the fresh case.
        EXPECT_EQ(editor->numChildren(), children - (c.pressed.x >= 0 || c.adds > 0 ? 1 : 0));
    }
}

TEST_F(EditRailTest, DeletingTheLastCurveLeavesAnEmptyRailThatSaveRefusesToPrint) {
    // The press raises the only curve above the buttons; without it, delete would find the save
    // button on top and remove nothing.
    press({100, 100});
    clickButton(editor->deleteButton());
    EXPECT_TRUE(editor->curves().empty());
    EXPECT_EQ(countHighlights(*editor), 0);  // it went with its curve

    clickButton(editor->deleteButton());  // nothing left to delete: the save button is on top
    // The background and the three buttons remain.
    EXPECT_EQ(editor->numChildren(), 4);
    EXPECT_EQ(save(), (Lines{"EditRail: there is no curve to print; add one with \"addcurve\""}));

    // The editor goes on: a new curve starts at the default place.
    clickButton(editor->addButton());
    EXPECT_EQ(save(), printoutOf({"100,100"}, {"140,100"}, {"120,60"}));
}

TEST_F(EditRailTest, ABallFollowsThePointerWithItsPressOffsetAndStaysInsideThePlayfield) {
    struct Case {
        rt::Point press, release, ball;
    };
    // The press offset is kept through the drag: (250,300) less 3 across and plus 2 down gives
    // (247,302). The ball's centre is held to 0..700 by 0..510, so a release at (-50,600) ends at
    // (0,510) and one at (900,-30) at (700,0).
    const Case cases[] = {
        {{100, 100}, {250.5, 300.25}, {250.5, 300.25}},
        {{103, 98}, {250, 300}, {247, 302}},  // pressed 3 right and 2 up of the centre
        {{100, 100}, {-50, 600}, {0, 510}},
        {{100, 100}, {900, -30}, {700, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "release at " << c.release.x << "," << c.release.y);
        TearDown();
        SetUp();
        drag(c.press, c.release);
        EXPECT_EQ(at(curve(0)->beginBall()), c.ball);
        EXPECT_FALSE(curve(0)->dragging());
        headless.pointerMove(400, 200);  // the drag is over, wherever the release was
        headless.step();
        EXPECT_EQ(at(curve(0)->beginBall()), c.ball);
    }
}

TEST_F(EditRailTest, FractionalPositionsPrintInShortestDecimalForm) {
    drag({100, 100}, {250.5, 300.25});
    EXPECT_EQ(save()[2], "\t<point>250.5,300.25</point>");

    // The printed form has no exponent and no negative zero: 1e-7 is written out in full and -0.0
    // becomes 0.
    const struct {
        double value;
        const char* text;
    } numbers[] = {{100, "100"}, {-40, "-40"}, {0.1, "0.1"}, {-0.0, "0"}, {1e-7, "0.0000001"}, {700, "700"}};
    for (const auto& n : numbers) EXPECT_EQ(EditRail::coordinate(n.value), n.text) << n.value;
}

// An end has two positions: the ball's own, which a snap moves to the centre of the ball below,
// and endLocation, which keeps the raw drop point. A drop at (104,97) puts the ball at (100,100),
// yet the next curve begins at (104,97).
TEST_F(EditRailTest, ADroppedEndBallSnapsToTheBallUnderItButTheNextCurveStartsWhereItWasLetGo) {
    drag({140, 100}, {300, 300});
    EXPECT_EQ(curve(0)->endLocation(), (rt::Point{300, 300}));
    clickButton(editor->addButton());
    ASSERT_EQ(at(curve(1)->beginBall()), (rt::Point{300, 300}));

    drag({340, 300}, {104, 97});  // dropped near the first curve's begin ball
    EXPECT_EQ(at(curve(1)->endBall()), (rt::Point{100, 100}));
    EXPECT_EQ(curve(1)->endLocation(), (rt::Point{104, 97}));

    clickButton(editor->addButton());
    EXPECT_EQ(at(curve(2)->beginBall()), (rt::Point{104, 97}));

    // Let go over empty field or a curve's line, a ball stays where it was dropped.
    drag({144, 97}, {200, 250});
    EXPECT_EQ(at(curve(2)->endBall()), (rt::Point{200, 250}));
    // The third curve begins at (104,97), so its control ball is at (124,57), 20 right and 40 up.
    drag({124, 57}, {200, 200});
    EXPECT_EQ(at(curve(2)->controlBall()), (rt::Point{200, 200}));
}

// One highlight is shared by all curves. The press at (120,60) marks the first curve's control
// ball, and the press at (180,100) has to take that mark away when it marks the second curve's end
// ball.
TEST_F(EditRailTest, PressingOneBallThenAnotherLeavesOneHighlightOnTheSecond) {
    clickButton(editor->addButton());
    press({120, 60});
    ASSERT_EQ(countHighlights(*editor), 1);
    press({180, 100});
    EXPECT_EQ(countHighlights(*editor), 1);
    const auto& end = curve(1)->endBall();
    EXPECT_EQ(end->getChildAt(end->numChildren() - 1)->className(), "MaskBezierBall");
    EXPECT_EQ(countHighlights(*curve(0)), 0);
}

TEST_F(EditRailTest, ALaidOutRailPrintsAndReadsBackIntoTheSamePathTable) {
    layOutThreeCurves();
    ASSERT_EQ(editor->curves().length(), 3);
    EXPECT_EQ(at(curve(2)->beginBall()), (rt::Point{450, 350}));

    const Lines printed = save();
    EXPECT_EQ(printed, printoutOf({"40,300", "250,300", "450,350"}, {"250,300", "450,350", "650,200"},
                                  {"150,150", "350,450", "600,380"}));

    std::string rail;
    // Skips the rule at each end, which is not XML; the three lists between them become the
    // content of a rail element.
    for (std::size_t i = 1; i + 1 < printed.size(); ++i) rail += printed[i] + "\n";
    const std::string file =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project name=\"ravelle\">"
        "<gate gate-id=\"1\"><level id=\"1\"><rails><rail num=\"0\">\n" +
        rail + "</rail></rails></level></gate></project>";
    ASSERT_TRUE(Config::XMLRailData.load_string(file.c_str()));
    // The ids match the gate and level written into the XML above, and must be set before
    // updateMapData() picks the rails.
    Config::CurrGateId = 1;
    Config::CurrLevelId = 1;
    MapData::instance().updateMapData();
    ASSERT_EQ(MapData::instance().currLevelRails().length(), 1);
    const PathTable& loaded = MapData::instance().currLevelRails()[0]->mapDataArr();

    // Each curve is sampled from anchor 1 to the count that init returns, and the samples are
    // joined in curve order. The loaded table has to equal this point for point, without
    // tolerance.
    PathTable expected;
    Bezier2 bezier;
    for (const auto& c : editor->curves()) {
        const unsigned n = bezier.init(at(c->beginBall()), at(c->controlBall()), at(c->endBall()), 1);
        for (unsigned k = 1; k <= n; ++k) expected.push_back(*bezier.getAnchorPoint(static_cast<int>(k)));
    }
    // Keeps the comparison below from passing on two empty or very short tables.
    EXPECT_GT(expected.size(), 600u);
    EXPECT_EQ(loaded, expected);
    EXPECT_NEAR(loaded.back().x, 650, 1e-9);
    EXPECT_NEAR(loaded.back().y, 200, 1e-9);
}

TEST_F(EditRailTest, ScreenshotOfARailOfSeveralCurves) {
    layOutThreeCurves();
    press({600, 380});  // the highlight on the last control ball
    headless.step();
    // VF_SHOT_DIR chooses where the picture goes; when it is unset, a folder under the system's
    // temporary directory is used.
    const char* dir = std::getenv("VF_SHOT_DIR");
    const std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path() / "vf-shots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(headless.saveScreenshot((folder / "rail-editor.png").string()));
    // The curves are drawn in red on the field: a point on the second curve's line.
    Bezier2 bezier;
    bezier.init({250, 300}, {350, 450}, {450, 350}, 1);
    const PathEntry mid = *bezier.getAnchorPoint(static_cast<int>(bezier.count() / 2));
    // The anchor has fractional coordinates, so the 3 by 3 pixels around it are searched and one
    // red pixel is enough. The pink field cannot pass, because its green value of 204 is not below
    // 150.
    bool red = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const std::uint32_t p =
                headless.pixel(static_cast<int>(mid.x) + dx, static_cast<int>(mid.y) + dy);
            red = red || (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 150);
        }
    EXPECT_TRUE(red);
}

}  // namespace
}  // namespace game
