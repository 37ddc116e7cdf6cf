/*
 * Checks the game's event classes: their type texts, their payloads and flags, and how they travel
 * through the display tree. The delivery tests put one sprite inside another, listen on the outer
 * one and dispatch on either. An event sent on the inner sprite reaches the outer listener only if
 * it was built with the bubbling flag. Listeners write into local vectors, which the tests then
 * compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/evt/BombAndDecreaseEvent.hpp"
#include "game/evt/GroupBallEvent.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/evt/LevelInFailEvent.hpp"
#include "game/evt/RailColorBallsEvent.hpp"
#include "game/evt/ThroughEvent.hpp"
#include "runtime/display/Sprite.hpp"

namespace game {
namespace {

// Balls and groups belong to the chain game; these tests only pass them along, so a distinct pointer
// that shares the life of a small object stands in for each (never dereferenced).
template <typename T>
std::shared_ptr<T> stand_in() {
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get()));
}

TEST(GameEventsTest, TypeStrings) {
    // Listeners are found by these texts. Two of them differ from the name of their constant:
    // RESET is "FAIL_RESET" and ThroughName is "ThroughName1".
    const std::pair<std::string, std::string> names[] = {
        {LabelEvent::NEXT_LEVEL, "NEXT_LEVEL"},
        {LabelEvent::PLAY_AGAIN, "PLAY_AGAIN"},
        {LabelEvent::NOTICED_DEL, "NOTICED_DEL"},
        {LabelEvent::RAIL_WIN_MOVIE_OVER, "RAIL_WIN_MOVIE_OVER"},
        {LabelEvent::RESET, "FAIL_RESET"},
        {LabelEvent::LIFE_OVER_TRY_AGAIN, "LIFE_OVER_TRY_AGAIN"},
        {LabelEvent::UPDATE_BLINK_RAILMANAGE_INDEX, "UPDATE_BLINK_RAILMANAGE_INDEX"},
        {LabelEvent::BLINK_COMPLETE, "BLINK_COMPLETE"},
        {LabelEvent::Pause_Event, "Pause_Event"},
        {RailColorBallsEvent::CheckRailColorBalls, "CheckRailColorBalls"},
        {LevelInFailEvent::LevelInFail_Event, "LevelInFail_Event"},
        {ThroughEvent::ThroughName, "ThroughName1"},
        {GroupBallEvent::Check_Clear, "Check_Clear"},
        {BombAndDecreaseEvent::BombAndDecreaseEventName, "BombAndDecreaseEventName"},
    };
    for (const auto& [name, text] : names) EXPECT_EQ(name, text);
}

TEST(GameEventsTest, PayloadsAndFlags) {
    auto ball = stand_in<Ball>();
    auto group = stand_in<Group>();

    LabelEvent label(LabelEvent::RESET, true);
    EXPECT_EQ(label.type(), "FAIL_RESET");
    EXPECT_TRUE(label.bubbles());
    EXPECT_FALSE(label.cancelable());

    LevelInFailEvent fail(LevelInFailEvent::LevelInFail_Event);
    // Without an id the event reports -1, which cannot be confused with rail 0.
    EXPECT_EQ(fail.railManageId(), -1);
    EXPECT_FALSE(fail.bubbles());
    EXPECT_EQ(LevelInFailEvent(LevelInFailEvent::LevelInFail_Event, true, 2).railManageId(), 2);

    RailColorBallsEvent colors(RailColorBallsEvent::CheckRailColorBalls, {"Red", "Blue"});
    EXPECT_EQ(colors.shootBallColors().length(), 2);
    EXPECT_FALSE(colors.bubbles());

    ThroughEvent through(ThroughEvent::ThroughName, ball, true);
    EXPECT_EQ(through.ball(), ball);

    GroupBallEvent check(GroupBallEvent::Check_Clear, 1, group, ball, true);
    EXPECT_EQ(check.railId(), 1u);
    EXPECT_EQ(check.group(), group);
    EXPECT_EQ(check.ball(), ball);
    EXPECT_FALSE(check.cancelable());

    BombAndDecreaseEvent bomb(BombAndDecreaseEvent::BombAndDecreaseEventName, {ball, ball});
    // The same ball given twice counts twice; the list does not merge duplicates.
    EXPECT_EQ(bomb.explodeBalls().length(), 2);
}

TEST(GameEventsTest, FlowEventsReachTheContainerSentOnItOrBubblingUpToIt) {
    auto container = std::make_shared<rt::Sprite>();
    auto overlay = std::make_shared<rt::Sprite>();
    container->addChild(overlay);
    std::vector<std::string> heard;
    // Holds a reference to the vector above and stores the type of each event, so the order of
    // delivery can be compared too.
    rt::Listener game([&heard](rt::Event& e) { heard.push_back(e.type()); });
    container->addEventListener(LabelEvent::RESET, game);
    container->addEventListener(LabelEvent::Pause_Event, game);

    LabelEvent reset(LabelEvent::RESET);  // as the level map sends it: on the container, not bubbling
    container->dispatchEvent(reset);
    EXPECT_EQ(heard, std::vector<std::string>{"FAIL_RESET"});

    LabelEvent quiet(LabelEvent::Pause_Event);
    overlay->dispatchEvent(quiet);
    // The event was sent on the child without bubbling, so the container's count stays at 1.
    EXPECT_EQ(heard.size(), 1u);
    LabelEvent pause(LabelEvent::Pause_Event, true);  // as the pause overlay sends it, on itself
    overlay->dispatchEvent(pause);
    EXPECT_EQ(heard, (std::vector<std::string>{"FAIL_RESET", "Pause_Event"}));
}

TEST(GameEventsTest, ABubblingBallEventReachesEveryRailListenerWithItsPayload) {
    auto view = std::make_shared<rt::Sprite>();
    auto clip = std::make_shared<rt::Sprite>();
    view->addChild(clip);
    std::vector<unsigned> acted;
    std::vector<rt::Listener> managers;
    // Both listeners sit on the same view and the same type, as one per rail. The rail number is
    // captured by value because the loop variable is gone after each turn.
    for (unsigned rail : {0u, 1u}) {
        managers.emplace_back([rail, &acted](rt::Event& e) {
            // The cast to a reference throws if an event of another class arrives under this type,
            // so a mismatch cannot pass unnoticed.
            auto& check = dynamic_cast<GroupBallEvent&>(e);
            if (check.railId() == rail) acted.push_back(rail);
        });
        view->addEventListener(GroupBallEvent::Check_Clear, managers.back());
    }
    auto ball = stand_in<Ball>();
    GroupBallEvent event(GroupBallEvent::Check_Clear, 1, stand_in<Group>(), ball, true);
    clip->dispatchEvent(event);
    // Both listeners are called, but only the one whose number equals the event's rail id acts on
    // it.
    EXPECT_EQ(acted, std::vector<unsigned>{1});

    // Without bubbling only the clip itself would hear it.
    GroupBallEvent still(GroupBallEvent::Check_Clear, 0, nullptr, ball);
    // This event names rail 0, so if it did reach the view, a 0 would be added to the list.
    clip->dispatchEvent(still);
    EXPECT_EQ(acted, std::vector<unsigned>{1});
}

}  // namespace
}  // namespace game
