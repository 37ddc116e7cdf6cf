/*
 * Checks the score, lives and level clock singletons through their interfaces, with frames stepped
 * by hand in place of real time. Thirty steps make one second, so clock tests turn seconds into
 * frames and usually add one frame to land just past the tick. The singletons outlive a single
 * case, so cases inside a test call resetRun(), init() or resetLifeVal() first, or compare against
 * a value read beforehand. Best times go through a small in-memory progress record that is
 * installed for one test and removed at its end.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/control/LifeValueManage.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/control/TimerManage.hpp"
#include "game/control/interfaces/ISavedProgress.hpp"
#include "game/support/ChainWorld.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/services/FakePublisherServices.hpp"

namespace game {
namespace {

class ServicesTest : public chaintest::ChainWorld {
  protected:
    // Only shootId matters to the chain rule: 0 marks a ball that was never shot, any other value
    // is the shot's number.
    BallPtr clearingBall(unsigned shootId) {
        auto ball = std::make_shared<Ball>(view, "Red");
        ball->shootId = shootId;
        return ball;
    }
    IScoreManage& score = ScoreManage::instance();
};

TEST_F(ServicesTest, SingletonsNeedTheirToken) {
    // The constructor can be called from here, so the guard works at run time: without a token it
    // throws.
    EXPECT_THROW(AchiState(nullptr), rt::Error);
    EXPECT_EQ(&ScoreManage::instance(), &ScoreManage::instance());
    EXPECT_EQ(&TimerManage::instance(), &TimerManage::instance());
    EXPECT_EQ(&LifeValueManage::instance(), &LifeValueManage::instance());
}

TEST_F(ServicesTest, TheFieldShowsTheScoreAndAResetOnlyAtTheNextInit) {
    auto field = std::make_shared<rt::TextField>();
    score.init(field);
    EXPECT_EQ(field->text(), "0");
    score.plusCommon();
    score.plusFruit();
    // 10 for the common ball and 500 for the fruit.
    EXPECT_EQ(field->text(), "510");
    EXPECT_EQ(score.totalScore(), "510");
    EXPECT_EQ(score.fruitScore(), 500u);
    score.resetScoreVal();
    EXPECT_EQ(score.totalPoints(), 0u);
    // The total is already 0 here, but the reset does not write the field; the old text stays
    // until init() runs.
    EXPECT_EQ(field->text(), "510");
    score.init(field);
    EXPECT_EQ(field->text(), "0");
    EXPECT_EQ(score.fruitScore(), 0u);
    // A field that went away is no longer written.
    field.reset();
    // Points must still be counted when there is no field left to show them.
    score.plusRailWin();
    EXPECT_EQ(score.totalPoints(), 100u);
}

// Shots 1 to 7 all clear. The chain bonus comes once five shots in a row have cleared after the first,
// so it depends on the number the previous level's last clearing shot left.
TEST_F(ServicesTest, ChainRuleAcrossLevels) {
    struct Case {
        const char* name;
        unsigned previousLastShot;  // 0: the first level after the app started
        std::vector<int> bonusShots;
    };
    // On a fresh run the last number is 0, so shot 1 already continues the row and shot 5 is the
    // fifth in sequence. After shot 37, shot 1 only starts a row, 2 to 6 continue it, and the
    // first bonus comes at shot 6.
    const Case cases[] = {{"first level of the run", 0, {5, 6, 7}},
                          {"after a level ending on shot 37", 37, {6, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreManage::resetRun();
        // Skipped for 0, because a ball with that id would score a combo. The init() that follows
        // clears the points but has to keep the last shot number, while resetRun() forgets it.
        if (c.previousLastShot) score.plusCombo(clearingBall(c.previousLastShot), view);
        score.init(nullptr);
        std::vector<int> bonusShots;
        for (unsigned shot = 1; shot <= 7; ++shot) {
            const auto before = score.maxChain();
            score.plusCombo(clearingBall(shot), view);
            if (score.maxChain() > before) bonusShots.push_back(static_cast<int>(shot));
        }
        EXPECT_EQ(bonusShots, c.bonusShots);
        // maxChain() is a sum of points, 100 for each bonus, not the length of the longest row.
        EXPECT_EQ(score.maxChain(), 100u * c.bonusShots.size());
        EXPECT_EQ(score.maxCombo(), 0u);
    }
    // A clear around a ball that was never shot is a combo and leaves the shot row alone.
    ScoreManage::resetRun();
    score.init(nullptr);
    for (unsigned shot = 1; shot <= 4; ++shot) score.plusCombo(clearingBall(shot), view);
    score.plusCombo(clearingBall(0), view);
    EXPECT_EQ(score.maxCombo(), 100u);
    score.plusCombo(clearingBall(5), view);
    EXPECT_EQ(score.maxChain(), 100u);
    // A shot that did not clear breaks the row: the next clearing shot starts it again.
    score.plusCombo(clearingBall(7), view);
    EXPECT_EQ(score.maxChain(), 100u);
    // One combo and one chain bonus, 100 each.
    EXPECT_EQ(score.totalPoints(), 200u);
}

TEST_F(ServicesTest, GapAwardByDistance) {
    rt::FakePublisherServices services;
    services.awards().setAvailable(true);
    auto rail = chaintest::straightRail(1000);
    std::vector<std::vector<std::string>> awardsAfter;
    struct Case {
        double radii;  // the gap in ball radii
        std::uint32_t points;
    };
    // Two radii make one ball of 28 units. The award is 500 less 50 for each whole ball of
    // distance after the first: 4.5 radii are 63 units, 2 whole balls, so 450; 19.9 radii hold 9
    // whole balls, so 100. From 20 radii on nothing is paid, although the formula would still give
    // 50.
    const Case cases[] = {{4.5, 450}, {6, 400}, {19.9, 100}, {20, 0}};
    std::uint32_t total = 0;
    for (const Case& c : cases) {
        Car preceding, following, middle;
        rail->addCar(preceding);
        rail->addCar(following);
        rail->addCar(middle);
        preceding.setDistance(100);
        following.setDistance(100 + c.radii * 14);
        middle.setDistance(100 + c.radii * 7);
        const auto before = score.gapShotsScore();
        const int soundsBefore = sounds.count("sound_gapaward_sound");
        score.plusGap(following, preceding, view, middle);
        step();
        EXPECT_EQ(score.gapShotsScore() - before, c.points) << c.radii;
        // A gap too wide to pay is also silent.
        EXPECT_EQ(sounds.count("sound_gapaward_sound") - soundsBefore, c.points ? 1 : 0) << c.radii;
        total += c.points;
        awardsAfter.push_back(services.awards().submitted());
    }
    EXPECT_EQ(score.totalPoints(), total);
    // The award goes out with the second gap shot of the run, once.
    const std::vector<std::string> none, award4{"award4"};
    // Whole lists are compared after each case, so a repeated submission would show up as a second
    // entry.
    EXPECT_EQ(awardsAfter, (std::vector<std::vector<std::string>>{none, award4, award4, award4}));
    EXPECT_TRUE(AchiState::instance().achi4);
}

TEST_F(ServicesTest, LifeIconsFollowTheCount) {
    auto banner = std::make_shared<rt::Sprite>();
    for (const char* name : {"life1", "life2", "life3"}) {
        // Two frames are enough: frame 1 shows a life still held, frame 2 a lost one.
        rt::ClipDefinition icon;
        icon.frames.resize(2);
        auto clip = std::make_shared<rt::MovieClip>(std::make_shared<rt::ClipDefinition>(icon));
        clip->setName(name);
        banner->addChild(clip);
    }
    auto frames = [&] {
        std::vector<int> out;
        for (const char* name : {"life1", "life2", "life3"})
            out.push_back(
                std::static_pointer_cast<rt::MovieClip>(banner->getChildByName(name))->currentFrame());
        return out;
    };
    ILifeValueManage& lives = LifeValueManage::instance();
    lives.resetLifeVal();
    lives.init(banner);
    EXPECT_EQ(frames(), (std::vector<int>{1, 1, 1}));
    // Icons go out from life3 back to life1. The fourth failure takes the count from 0 to -1 and
    // has no icon left to change.
    const std::vector<std::vector<int>> expected = {{1, 1, 2}, {1, 2, 2}, {2, 2, 2}, {2, 2, 2}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        lives.failLevel();
        EXPECT_EQ(frames(), expected[i]) << "lives " << lives.lifeVal();
    }
    EXPECT_EQ(lives.lifeVal(), -1);
    lives.resetLifeVal();
    // Resetting the count does not relight the icons; the next init() does.
    EXPECT_EQ(frames(), (std::vector<int>{2, 2, 2}));
    lives.init(banner);
    EXPECT_EQ(frames(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(score.lifeValueAward(), "150000");
}

TEST_F(ServicesTest, TimeTextAndPar) {
    const std::map<unsigned, std::string> texts = {{0, "0:00"},  {9, "0:09"},    {59, "0:59"},
                                                   {75, "1:15"}, {600, "10:00"}, {10000, "166:40"}};
    for (const auto& [seconds, text] : texts) EXPECT_EQ(TimerManage::secondsToString(seconds), text);
    // Each part is read as leading digits up to the first other character, and a part that starts
    // with anything else counts as 0. So "1.9:20" is 1 minute 20, " 1:05" loses its minute, and
    // "35" without a colon is 35 minutes. A third part is ignored, and a ten-digit seconds part
    // gives 0.
    const std::map<std::string, std::int64_t> pars = {
        {"0:35", 35}, {"2:05", 125}, {"35", 2100},   {":20", 20},        {"1:x", 60},  {"a:b", 0},
        {"", 0},      {" 1:05", 5},  {"1:05:9", 65}, {"-1:30", 30},      {"0:3.5", 3}, {"1.9:20", 80},
        {"0:7s", 7},  {"0:x7", 0},   {"2:", 120},    {"0:1234567890", 0}};
    for (const auto& [par, seconds] : pars) EXPECT_EQ(TimerManage::parSeconds(par), seconds) << par;
}

TEST_F(ServicesTest, TheClockCountsSecondsPausesAndPaysTheBonus) {
    ITimerManage& clock = TimerManage::instance();
    clock.init("0:35");
    EXPECT_EQ(clock.bestTimeSecondsToString(), "0:35");
    step(30);
    EXPECT_EQ(clock.timeCount(), 1u);
    clock.pauseBegin();
    step(150);
    EXPECT_EQ(clock.timeCount(), 1u);
    clock.pauseEnd();
    // 30 frames before the pause and 31 after it make 61 played, just past the second tick.
    step(31);
    EXPECT_EQ(clock.timeCount(), 2u);
    // A second init stops the first clock: one clock counts, from 0.
    clock.init("0:35");
    step(61);
    EXPECT_EQ(clock.timeCount(), 2u);
    clock.destroy();
    step(90);
    EXPECT_EQ(clock.timeCount(), 2u);
    // Ending a pause must not revive a destroyed clock.
    clock.pauseEnd();
    step(60);
    EXPECT_EQ(clock.timeCount(), 2u);

    struct Case {
        unsigned seconds;
        const char* bonus;
    };
    // Half the par is 17.5 seconds: 17 earns the large bonus, 18 up to and including the par of 35
    // the small one, and 36 nothing.
    for (const Case c : {Case{17, "10000"}, Case{18, "2000"}, Case{35, "2000"}, Case{36, "0"}}) {
        clock.init("0:35");
        step(static_cast<int>(c.seconds) * 30 + 1);
        ASSERT_EQ(clock.timeCount(), c.seconds);
        clock.destroy();
        // levelTimeAwardScore() also adds the bonus to the score, so the total is read before the
        // call.
        const auto before = score.totalPoints();
        EXPECT_EQ(clock.levelTimeAwardScore(), c.bonus) << c.seconds;
        EXPECT_EQ(std::to_string(score.totalPoints() - before), c.bonus) << c.seconds;
    }
}

// Continue resumes the second that the pause cut short: many pauses, each before a second is full,
// leave the clock within a second of the time played.
TEST_F(ServicesTest, ManyShortPausesKeepTheClockWithTheTimePlayed) {
    ITimerManage& clock = TimerManage::instance();
    clock.init("0:35");
    int played = 0;
    for (int round = 0; round < 24; ++round) {
        // Over 24 rounds this adds up to 373 frames, a little over 12 seconds. No stretch reaches
        // 30 frames, so a clock that dropped the unfinished second at each pause would stay at 0.
        const int frames = 5 + (round * 7) % 23;  // 5 to 27 frames of play, under a second each
        step(frames);
        played += frames;
        clock.pauseBegin();
        // Longer than a second, so any counting during the pause would be noticed.
        step(40);
        EXPECT_EQ(clock.timeCount(), unsigned(played / 30)) << "paused after " << played << " frames";
        clock.pauseEnd();
    }
    EXPECT_GE(played, 10 * 30);
    clock.pauseEnd();  // a second Continue adds nothing
    step(1);
    EXPECT_EQ(clock.timeCount(), unsigned((played + 1) / 30));
}

/// A progress record in memory with the table's shape: gates 1 to 8, levels 1 to 3.
class Record final : public ISavedProgress {
  public:
    // Fixed at 1, unlike the gate and level the test sets in Config, so a time landing in
    // cells[2][3] shows that the clock goes by Config.
    unsigned currGateId() const override { return 1; }
    unsigned currLevelId() const override { return 1; }
    std::optional<unsigned> bestTime(int gate, int level) const override {
        if (gate < 1 || gate > 8 || level < 1 || level > 3) return std::nullopt;
        return cells[gate][level];
    }
    void setBestTime(int gate, int level, unsigned seconds) override {
        // Tests whether the cell exists, not its value, so a stored 0 can be overwritten and a
        // write outside the table is dropped.
        if (bestTime(gate, level)) cells[gate][level] = seconds;
    }
    // Indexed directly by the 1-based ids; row 0 and column 0 stay unused.
    unsigned cells[9][4] = {};
};

TEST_F(ServicesTest, BestTimes) {
    auto record = std::make_shared<Record>();
    for (auto& gate : record->cells)
        for (auto& cell : gate) cell = 10000;
    ISavedProgress::install(record);
    ITimerManage& clock = TimerManage::instance();
    Config::CurrGateId = 2;
    Config::CurrLevelId = 3;
    EXPECT_EQ(clock.yourBestTimeString(), "166:40");
    struct Case {
        unsigned played;
        unsigned best;
    };
    // The first time beats the initial 10000, an equal and a slower one change nothing, and 12
    // replaces 40.
    for (const Case c : {Case{40, 40}, Case{40, 40}, Case{52, 40}, Case{12, 12}}) {
        clock.init("1:00");
        step(static_cast<int>(c.played) * 30 + 1);
        clock.destroy();
        // Runs after destroy(), which stops the clock but keeps its count.
        clock.refreshYourBestTime();
        EXPECT_EQ(record->cells[2][3], c.best) << c.played;
        EXPECT_EQ(clock.getYourBestTime(2, 3), c.best);
        EXPECT_EQ(clock.yourBestTimeString(), TimerManage::secondsToString(c.best));
    }
    // Outside the table: nothing stored, and the best shown is the time just played.
    Config::CurrGateId = 9;
    clock.init("1:00");
    step(5 * 30 + 1);
    clock.destroy();
    clock.refreshYourBestTime();
    EXPECT_EQ(clock.yourBestTimeString(), "0:05");
    // A place outside the table reads as 10000, the same value the cells started with.
    EXPECT_EQ(clock.getYourBestTime(9, 1), 10000u);
    // Takes the record out again so that it does not stay installed for later tests.
    ISavedProgress::install(nullptr);
}

}  // namespace
}  // namespace game
