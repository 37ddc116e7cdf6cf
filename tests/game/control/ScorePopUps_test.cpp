#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/control/ScoreManage.hpp"
#include "game/support/ChainWorld.hpp"

namespace game {
namespace {

// Score pop-ups as wide as the real words and, like them, swelling and rising over their frames: frame 1
// a 120 by 24 box about the origin, frame 2 swollen to 150 by 30, then rising 12 a frame.
class ScorePopUpsTest : public chaintest::ChainWorld {
  protected:
    void SetUp() override {
        ChainWorld::SetUp();
        for (const char* name : {"PlusScore", "ComboScore", "ChainScore", "GapShotScore"}) {
            rt::ClipDefinition popUp;
            popUp.frames.resize(5);
            for (std::size_t f = 0; f < popUp.frames.size(); ++f) {
                const double w = f == 1 ? 150 : 120, h = f == 1 ? 30 : 24;
                const double rise = f < 2 ? 0 : 12.0 * static_cast<double>(f - 1);
                auto& art = popUp.frames[f].art;
                art.beginFill(0xffffff);
                art.drawRect(-w / 2, -h / 2 - rise, w, h);
                art.endFill();
            }
            popUp.frames.back().stop = true;
            rt::AssetLibrary::instance().addClip(name, std::move(popUp));
        }
    }

    /// The pop-ups of `linkage` on the view.
    std::vector<std::shared_ptr<rt::DisplayObject>> shown(const std::string& linkage) const {
        std::vector<std::shared_ptr<rt::DisplayObject>> out;
        for (const auto& child : view->children())
            if (child->className() == linkage) out.push_back(child);
        return out;
    }

    /// Plays the pop-ups of `linkage` out, checking on every frame that each lies whole on the playfield
    /// below the banner; returns where the first one stood.
    std::optional<rt::Point> playOut(const std::string& linkage) {
        const auto popUps = shown(linkage);
        if (popUps.empty()) return std::nullopt;
        const rt::Point at{popUps.front()->x(), popUps.front()->y()};
        for (int frame = 0; frame < 8 && !shown(linkage).empty(); ++frame) {
            for (const auto& popUp : shown(linkage)) {
                const rt::Rectangle box = popUp->getBounds(view.get());
                EXPECT_GE(box.x, 0) << linkage << " frame " << frame;
                EXPECT_LE(box.right(), 700) << linkage << " frame " << frame;
                EXPECT_GE(box.y, 36) << linkage << " frame " << frame;
                EXPECT_LE(box.bottom(), 510) << linkage << " frame " << frame;
            }
            step();
        }
        EXPECT_TRUE(shown(linkage).empty()) << linkage << " still shown";
        return at;
    }

    BallPtr clearingBall(double x, double y, unsigned shootId) {
        auto ball = std::make_shared<Ball>(nullptr, "Red");
        ball->x(x);
        ball->y(y);
        ball->shootId = shootId;
        return ball;
    }
};

TEST_F(ScorePopUpsTest, ComboAndChainPopUpsStayWholeOnThePlayfield) {
    const struct {
        const char* what;
        double x, y;
        std::optional<rt::Point> stays;  // a place the words fit at is kept
    } cases[] = {
        {"the right edge under the banner", 690, 40, std::nullopt},
        {"the left edge", 4, 300, std::nullopt},
        {"the bottom corner", 698, 509, std::nullopt},
        {"mid-field", 350, 300, rt::Point{350, 300}},
    };
    IScoreManage& score = ScoreManage::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreManage::resetRun();
        score.init(nullptr);
        score.plusCombo(clearingBall(c.x, c.y, 0), view);  // a ball never shot: the combo
        const auto combo = playOut("ComboScore");
        ASSERT_TRUE(combo.has_value());
        for (unsigned shot = 1; shot <= 5; ++shot) score.plusCombo(clearingBall(c.x, c.y, shot), view);
        const auto chain = playOut("ChainScore");  // the fifth clearing shot in a row
        ASSERT_TRUE(chain.has_value());
        if (c.stays) {
            EXPECT_EQ(*combo, *c.stays);
            EXPECT_EQ(*chain, *c.stays);
        }
    }
}

TEST_F(ScorePopUpsTest, GapAndRailBonusPopUpsStayWholeOnThePlayfield) {
    // A gap shot by the bottom left corner.
    auto low = chaintest::straightRail(200, 505, 0);
    Car preceding, following, middle;
    for (Car* car : {&preceding, &following, &middle}) low->addCar(*car);
    preceding.setDistance(0);
    following.setDistance(6 * 14);
    middle.setDistance(3 * 14);
    ScoreManage::instance().plusGap(following, preceding, view, middle);
    EXPECT_TRUE(playOut("GapShotScore").has_value());

    // The rail bonus at a rail's end in the top right corner, over the banner.
    auto manager = addRail(chaintest::straightRail(100, 20, 600));
    manager->arriveScoreBar();
    manager->railWinOverRun();
    ASSERT_TRUE(manager->completeFlag());
    EXPECT_TRUE(playOut("PlusScore").has_value());
}

}  // namespace
}  // namespace game
