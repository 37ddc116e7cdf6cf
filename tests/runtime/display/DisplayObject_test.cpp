/*
 * Exercises the display tree through sprites and shapes: which notices go out, and in what order,
 * when subtrees are added, moved or removed; what remains when a listener changes the tree in the
 * middle of a notice; and how transforms, bounds, hit tests, masks and clipping get their results.
 * Tests that need a stage build a Runtime first and attach objects to its stage. NoticeLog turns
 * stage notices into lines, so a single comparison checks type, receiver, order and whether the
 * stage was still reachable. The tests hold their objects by shared_ptr, so a removed child can
 * still be inspected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/Errors.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

using rt::Event;
using rt::Listener;

std::shared_ptr<rt::Sprite> named(const std::string& name) {
    auto s = std::make_shared<rt::Sprite>();
    s->setName(name);
    return s;
}

std::shared_ptr<rt::Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(0xffffff);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// Records stage notices as "<type> <name> <on stage during the notice>".
struct NoticeLog {
    std::vector<std::string> lines;
    void watch(const std::shared_ptr<rt::DisplayObject>& o) {
        for (const char* type : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
            // The listener captures a raw pointer because a shared_ptr kept inside an object's own
            // listener could hold that object alive forever.
            rt::DisplayObject* raw = o.get();
            // The lambda also captures this, so a log that is watching objects must not be copied
            // or moved. The stage is read while the listener runs, not afterwards, which is what
            // the " on" and " off" endings record.
            handles.push_back(Listener([this, raw, type](Event&) {
                lines.push_back(std::string(type) + " " + raw->name() + (raw->stage() ? " on" : " off"));
            }));
            o->addEventListener(type, handles.back());
        }
    }
    std::vector<Listener> handles;
};

// Walking this tree with parents before children gives a, b, c, d, so the expected logs can be
// read alphabetically. A depth of three shows that notices go further than direct children.
struct Subtree {
    std::shared_ptr<rt::Sprite> a = named("a"), b = named("b"), c = named("c"), d = named("d");
    Subtree() {  // a > (b > c), d
        a->addChild(b);
        b->addChild(c);
        a->addChild(d);
    }
};

TEST(StageNotices, ReachEveryObjectOfASubtreeThatJoinsOrLeavesTheStage) {
    rt::Runtime runtime;
    Subtree t;
    NoticeLog log;
    for (const auto& o : {t.a, t.b, t.c, t.d}) log.watch(o);
    auto holder = named("holder");
    holder->addChild(t.a);  // off the stage: no notice
    EXPECT_TRUE(log.lines.empty());

    // One addChild on the holder brings in four watched objects. Parents are told before their
    // children, and stage() already answers when the listeners run.
    runtime.stage().addChild(holder);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"addedToStage a on", "addedToStage b on",
                                                   "addedToStage c on", "addedToStage d on"}));
    log.lines.clear();
    holder->removeChild(t.a.get());
    // Sent while the subtree is being detached: every object still has its stage.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"removedFromStage a on", "removedFromStage b on",
                                                   "removedFromStage c on", "removedFromStage d on"}));
    // The stage was still there during the notices, so it has to be gone once removeChild has
    // returned, even for c, which kept its own parent b.
    EXPECT_EQ(t.c->stage(), nullptr);
    EXPECT_EQ(t.a->parent(), nullptr);
}

TEST(StageNotices, AddedAndRemovedGoToTheSubtreeRootAndBubble) {
    rt::Runtime runtime;
    Subtree t;
    std::vector<std::string> seen;
    Listener note([&](Event& e) {
        seen.push_back(e.type() + " " + static_cast<rt::DisplayObject*>(e.target())->name() + " at " +
                       static_cast<rt::DisplayObject*>(e.currentTarget())->name());
    });
    auto holder = named("holder");
    holder->addEventListener(Event::ADDED, note);
    holder->addEventListener(Event::REMOVED, note);
    // This listener must stay silent: the notice goes to a, the root of the added subtree, and
    // travels up to holder, never down to c. If descendants got their own added notice, a line for
    // c would appear in the list.
    t.c->addEventListener(Event::ADDED, note);
    holder->addChild(t.a);
    holder->removeChildAt(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"added a at holder", "removed a at holder"}));
}

TEST(StageNotices, MovingAnObjectBetweenParentsOnTheStageSendsBothNotices) {
    rt::Runtime runtime;
    auto left = named("left"), right = named("right"), item = named("item");
    runtime.stage().addChild(left);
    runtime.stage().addChild(right);
    left->addChild(item);
    NoticeLog log;
    log.watch(item);
    // An object has one parent at a time, so adding it to right first takes it out of left. The
    // log therefore shows the removal before the addition, with the stage reachable both times.
    right->addChild(item);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"removedFromStage item on", "addedToStage item on"}));
    EXPECT_EQ(left->numChildren(), 0);
    EXPECT_EQ(item->parent(), right.get());
}

TEST(StageNotices, ARemovalListenerThatRemovesOtherChildrenLeavesTheContainerSound) {
    rt::Runtime runtime;
    auto parent = named("parent");
    runtime.stage().addChild(parent);
    auto first = named("first"), second = named("second"), third = named("third");
    parent->addChild(first);
    parent->addChild(second);
    parent->addChild(third);
    // Removing "second" makes its listener clear out the rest, itself included.
    second->addEventListener(Event::REMOVED_FROM_STAGE, Listener([&](Event&) {
                                 parent->removeChild(first.get());
                                 parent->removeChild(second.get());
                                 parent->removeChild(third.get());
                             }));
    // The listener runs inside this call and removes second again, along with its siblings. The
    // nested call must not start the notices over without end, and the outer call must not reuse
    // an index found earlier: second began at 1 and moves to 0 once first is gone.
    parent->removeChild(second.get());
    EXPECT_EQ(parent->numChildren(), 0);
    for (const auto& o : {first, second, third}) {
        EXPECT_EQ(o->parent(), nullptr) << o->name();
        EXPECT_EQ(o->stage(), nullptr) << o->name();
    }
}

TEST(StageNotices, ARemovalListenerThatMovesTheChildElsewhereWins) {
    rt::Runtime runtime;
    auto from = named("from"), to = named("to"), item = named("item");
    runtime.stage().addChild(from);
    runtime.stage().addChild(to);
    from->addChild(item);
    item->addEventListener(Event::REMOVED_FROM_STAGE, Listener([&](Event&) { to->addChild(item); }));
    // The nested addChild completes before this removal resumes. The removal then has to notice
    // that item belongs to another parent; clearing the link regardless would leave item in the
    // child list of to with a null parent.
    from->removeChild(item.get());
    EXPECT_EQ(from->numChildren(), 0);
    ASSERT_EQ(to->numChildren(), 1);
    EXPECT_EQ(item->parent(), to.get());
    EXPECT_EQ(item->stage(), &runtime.stage());
}

TEST(StageNotices, ARemovalListenerThatPutsTheChildBackInTheSameParentKeepsItThere) {
    // The two notices are separate points at which a listener can interrupt a removal, so both are
    // tried, each with a fresh runtime and tree.
    for (const char* type : {Event::REMOVED_FROM_STAGE, Event::REMOVED}) {
        SCOPED_TRACE(type);
        rt::Runtime runtime;
        Subtree t;
        auto parent = named("parent"), sibling = named("sibling");
        runtime.stage().addChild(parent);
        parent->addChild(t.a);
        parent->addChild(sibling);
        NoticeLog log;
        for (const auto& o : {t.a, t.b}) log.watch(o);
        bool putBack = false;
        Listener back([&](Event& e) {
            // The target check ignores notices that concern other objects. std::exchange returns
            // the old flag while setting it, so the child is put back once and the notices caused
            // by putting it back cannot trigger another round.
            if (e.target() == t.a.get() && !std::exchange(putBack, true)) parent->addChild(t.a);
        });
        t.a->addEventListener(type, back);
        parent->removeChild(t.a.get());
        EXPECT_EQ(t.a->parent(), parent.get());
        // A count of 2 rules out both a lost child and a duplicate entry for a. It started below
        // sibling at index 0 and returns through addChild, which places it at the top, index 1.
        ASSERT_EQ(parent->numChildren(), 2);
        EXPECT_EQ(parent->getChildAt(1), t.a) << "put back on top";
        EXPECT_EQ(t.c->stage(), &runtime.stage());
        // The subtree hears that it came back, and no stale removal after that.
        ASSERT_FALSE(log.lines.empty());
        EXPECT_EQ(log.lines.back(), "addedToStage b on");
        // It can still leave for good.
        t.a->removeEventListener(type, back);
        // A removal that was overridden must leave no state behind that blocks the next one, so
        // this one, without the listener, has to go through.
        parent->removeChild(t.a.get());
        EXPECT_EQ(t.a->parent(), nullptr);
        EXPECT_EQ(parent->numChildren(), 1);
    }
}

TEST(StageNotices, AnAddedToStageListenerThatMovesTheSubtreeEndsTheFirstRoundOfNotices) {
    rt::Runtime runtime;
    Subtree t;
    auto from = named("from"), to = named("to");
    runtime.stage().addChild(from);
    runtime.stage().addChild(to);
    NoticeLog log;
    for (const auto& o : {t.a, t.b}) log.watch(o);
    bool moved = false;
    // The log was registered on a before this listener, so a's first line is written before the
    // move begins. The flag is set before addChild, because the move sends addedToStage to a
    // again.
    t.a->addEventListener(Event::ADDED_TO_STAGE, Listener([&](Event&) {
                              if (!std::exchange(moved, true)) to->addChild(t.a);
                          }));
    // The add to from tells a, whose listener moves the subtree at once. The move tells a and b
    // that they leave, then that they arrive under to. When the first round resumes it must stop;
    // going on to b would log a second arrival for it.
    from->addChild(t.a);
    // b hears of the move, and nothing twice: its notice of the first add is taken over by the move's.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"addedToStage a on", "removedFromStage a on", "removedFromStage b on",
                                        "addedToStage a on", "addedToStage b on"}));
    EXPECT_EQ(t.a->parent(), to.get());
}

TEST(StageNotices, AThrowingRemovalListenerStillLetsTheChildGo) {
    rt::Runtime runtime;
    auto parent = named("parent"), item = named("item");
    runtime.stage().addChild(parent);
    parent->addChild(item);
    Listener thrower([](Event&) { throw rt::Error("listener failed"); });
    item->addEventListener(Event::REMOVED_FROM_STAGE, thrower);
    // The exception reaches the caller, but only after the detachment is finished, so the tree is
    // the same as after a normal removal.
    EXPECT_THROW(parent->removeChild(item.get()), rt::Error);
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(item->parent(), nullptr);
    // Without this the later removeChild would throw again from the same listener and end the
    // test.
    item->removeEventListener(Event::REMOVED_FROM_STAGE, thrower);
    parent->addChild(item);  // and it can come back and leave again
    parent->removeChild(item.get());
    EXPECT_EQ(parent->numChildren(), 0);
}

TEST(DisplayTree, ChildOperationsAndTheirErrors) {
    auto p = named("p");
    auto a = named("a"), b = named("b"), c = named("c");
    p->addChild(a);
    p->addChild(b);
    // The order is now c, a, b, which puts b at index 2. Adding c again makes it a, b, c, and
    // setChildIndex brings back c, a, b.
    p->addChildAt(c, 0);
    EXPECT_EQ(p->getChildAt(0), c);
    EXPECT_EQ(p->getChildIndex(b.get()), 2);
    EXPECT_EQ(p->getChildByName("a"), a);
    EXPECT_EQ(p->getChildByName("zz"), nullptr);
    p->addChild(c);  // already a child: moves to the top
    EXPECT_EQ(p->getChildIndex(c.get()), 2);
    p->setChildIndex(c.get(), 0);
    EXPECT_EQ(p->getChildAt(0), c);
    // An object counts as contained in itself, and the check below reaches grandchildren as well.
    EXPECT_TRUE(p->contains(p.get()));
    a->addChild(named("deep"));
    EXPECT_TRUE(p->contains(a->getChildAt(0).get()));

    auto stranger = named("stranger");
    EXPECT_THROW(p->removeChild(stranger.get()), rt::ArgumentError);
    EXPECT_THROW((void)p->getChildIndex(stranger.get()), rt::ArgumentError);
    // With three children the valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW((void)p->getChildAt(3), rt::Error);
    EXPECT_THROW(p->removeChildAt(-1), rt::Error);
    EXPECT_THROW(p->addChildAt(stranger, 5), rt::Error);
    // Accepting p here would make a cycle, since a is already a child of p, and walks toward the
    // root would never end.
    EXPECT_THROW(a->addChild(p), rt::ArgumentError);  // an ancestor
    EXPECT_THROW(p->addChild(p), rt::ArgumentError);
    EXPECT_THROW(p->addChild(nullptr), rt::ArgumentError);
    // The failed calls must leave the child list as it was, so checks have to come before changes.
    EXPECT_EQ(p->numChildren(), 3);

    p->removeChildren();
    EXPECT_EQ(p->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayTree, RootAndStage) {
    rt::Runtime runtime;
    auto top = named("top"), inner = named("inner");
    top->addChild(inner);
    EXPECT_EQ(inner->root(), top.get());
    EXPECT_EQ(inner->stage(), nullptr);
    runtime.stage().addChild(top);
    // The root is the topmost object below the stage, so joining the stage does not change it from
    // top to the stage itself.
    EXPECT_EQ(inner->root(), top.get());
    EXPECT_EQ(inner->stage(), &runtime.stage());
    EXPECT_EQ(runtime.stage().stage(), &runtime.stage());
}

TEST(Transforms, LocalAndGlobalPointsAndBoundsInAnySpace) {
    rt::Runtime runtime;
    auto outer = named("outer");
    outer->setX(100);
    outer->setY(50);
    outer->setScaleX(2);
    outer->setScaleY(2);
    auto inner = named("inner");
    inner->setX(10);
    inner->setRotation(90);
    outer->addChild(inner);
    runtime.stage().addChild(outer);
    auto shape = box(0, 0, 20, 10);
    inner->addChild(shape);

    // Inner's quarter turn takes (5, 0) to (0, 5) and its offset makes that (10, 5). Outer doubles
    // it to (20, 10) and adds (100, 50), giving (120, 60). globalToLocal has to undo these steps
    // in reverse order.
    rt::Point g = inner->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 120, 1e-9);
    EXPECT_NEAR(g.y, 60, 1e-9);
    rt::Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    struct Case {
        const rt::DisplayObject* space;
        rt::Rectangle expected;
    };
    // The 20 by 10 box turns into x -10 to 0 and y 0 to 20, and inner's x of 10 shifts it to start
    // at 0. On the stage the sides double to 20 by 40 and the corner lands on outer's position.
    const Case cases[] = {
        {nullptr, {0, 0, 20, 10}},              // own space
        {outer.get(), {0, 0, 10, 20}},          // rotated a quarter turn, shifted by 10
        {&runtime.stage(), {100, 50, 20, 40}},  // then doubled and moved
    };
    for (const auto& c : cases) {
        rt::Rectangle b = inner->getBounds(c.space);
        EXPECT_NEAR(b.x, c.expected.x, 1e-9);
        EXPECT_NEAR(b.y, c.expected.y, 1e-9);
        EXPECT_NEAR(b.width, c.expected.width, 1e-9);
        EXPECT_NEAR(b.height, c.expected.height, 1e-9);
    }
    // Width and height are measured in the parent's space, after the rotation, so the 20 by 10
    // content reports 10 by 20.
    EXPECT_NEAR(inner->width(), 10, 1e-9);
    EXPECT_NEAR(inner->height(), 20, 1e-9);
}

TEST(Transforms, RotationIsNormalisedAndSizeSettersScale) {
    struct Case {
        double in, out;
    };
    // Angles are brought into the range above -180 up to and including 180 by whole turns: 270 -
    // 360 is -90, and -450 + 360 is -90. Both -180 and 540 end at 180, the end of the range that
    // is included.
    for (const Case c : {Case{270, -90}, Case{180, 180}, Case{-180, 180}, Case{540, 180}, Case{-450, -90}}) {
        rt::Sprite s;
        s.setRotation(c.in);
        EXPECT_DOUBLE_EQ(s.rotation(), c.out) << c.in;
    }
    auto s = std::make_shared<rt::Sprite>();
    s->addChild(box(0, 0, 50, 20));
    // The setter stores a scale and not a size: content 50 wide needs a scale of 100 / 50 = 2, and
    // a height of 10 over 20 gives 0.5.
    s->setWidth(100);
    s->setHeight(10);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(s->width(), 100);

    rt::Sprite empty;
    // The content width is zero, so no scale can reach 30; the old scale stays instead of becoming
    // the result of a division by zero.
    empty.setWidth(30);  // nothing to scale
    EXPECT_DOUBLE_EQ(empty.scaleX(), 1);
}

TEST(HitTests, BoundsAgainstShapeForRectsCirclesAndEllipses) {
    rt::Runtime runtime;
    auto holder = std::make_shared<rt::Sprite>();
    // Test points are in stage coordinates, so the shift means 100 has to be taken off x to get
    // the position inside the holder.
    holder->setX(100);
    runtime.stage().addChild(holder);
    auto circle = std::make_shared<rt::Shape>();
    circle->graphics().beginFill(0xff0000);
    circle->graphics().drawCircle(0, 0, 20);
    auto ellipse = std::make_shared<rt::Shape>();
    ellipse->graphics().beginFill(0x00ff00);
    ellipse->graphics().drawEllipse(200, 0, 40, 10);
    holder->addChild(circle);
    holder->addChild(ellipse);

    struct Case {
        const rt::DisplayObject* object;
        double x, y;
        bool bounds, shape;
    };
    // Stage point (117, 17) is (17, 17) from the circle's centre, about 24 away and so beyond the
    // radius of 20, yet inside the 40 by 40 box. For the ellipse, (302, 1) is 18 and 4 from the
    // centre; with radii 20 and 5 that gives 0.81 + 0.64, which is more than 1.
    const Case cases[] = {
        {circle.get(), 100, 0, true, true},    // centre
        {circle.get(), 117, 17, true, false},  // a corner of the box, outside the circle
        {circle.get(), 125, 0, false, false},  // outside both
        {ellipse.get(), 320, 5, true, true},   // centre of the ellipse
        {ellipse.get(), 302, 1, true, false},  // corner
        {holder.get(), 117, 17, true, false},  // a container tests its children's shapes
        {holder.get(), 100, 10, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.object->hitTestPoint(c.x, c.y), c.bounds) << c.x << "," << c.y;
        EXPECT_EQ(c.object->hitTestPoint(c.x, c.y, true), c.shape) << c.x << "," << c.y;
    }
}

TEST(Masks, OneMaskServesOneObjectAtATime) {
    auto a = named("a"), b = named("b");
    auto m = box(0, 0, 10, 10);
    a->setMask(m);
    EXPECT_EQ(a->mask(), m);
    EXPECT_EQ(m->maskedObject(), a.get());
    // The link runs both ways, so giving the mask to b must also clear it on a; otherwise two
    // objects would claim a mask that points back to only one of them.
    b->setMask(m);
    EXPECT_EQ(a->mask(), nullptr);
    EXPECT_EQ(b->mask(), m);
    EXPECT_EQ(m->maskedObject(), b.get());
    b->setMask(nullptr);
    EXPECT_EQ(m->maskedObject(), nullptr);
    EXPECT_THROW(a->setMask(a), rt::ArgumentError);

    {
        auto temp = named("temp");
        // When temp is destroyed at the closing brace it has to clear the mask's pointer back to
        // it, because m lives on and maskedObject() would otherwise return a dead address.
        temp->setMask(m);
    }
    EXPECT_EQ(m->maskedObject(), nullptr);  // the masked object is gone
}

TEST(Bounds, ClipRectangleCutsTheBounds) {
    auto s = std::make_shared<rt::Sprite>();
    s->addChild(box(-50, -50, 200, 200));
    // The child covers -50 to 150 on both axes, so the rectangle lies wholly inside it and becomes
    // the bounds unchanged.
    s->setScrollRect(rt::Rectangle{0, 0, 70, 51});
    rt::Rectangle b = s->getBounds(nullptr);
    EXPECT_EQ(b, (rt::Rectangle{0, 0, 70, 51}));
}

}  // namespace
