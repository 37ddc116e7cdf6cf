/*
 * Checks searches through display trees and the clearing of a subtree. Each test builds a small
 * tree of clips, calls one of the Tools functions and looks at the outcome. Downward searches
 * leave their match in a results table held by the function object itself, while upward searches
 * return the parent they found. Those tables outlive a test, so the fixture empties them.
 */
#include "framework/toolutil/Tools.hpp"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "runtime/base/Errors.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Runtime.hpp"

namespace framework::toolutil {
namespace {

// The class name set here is what DisplayType::named goes by, so a plain MovieClip can pass for
// any type without a C++ class of its own.
std::shared_ptr<rt::MovieClip> clip(const std::string& name, const std::string& className = "MovieClip") {
    auto c = std::make_shared<rt::MovieClip>();
    c->setName(name);
    c->setClassName(className);
    return c;
}

class ToolsTest : public ::testing::Test {
  protected:
    // The result tables and the class registry are shared by the whole process: an entry left
    // behind could answer in the next test. The unregister call also runs after tests that never
    // registered EditorBall.
    void TearDown() override {
        Tools::findObjectByType.results = {};
        Tools::findObjectByName.results = {};
        rt::ClassRegistry::instance().unregisterClass("EditorBall");
    }
    rt::Runtime runtime;
};

TEST_F(ToolsTest, FindObjectByTypeTakesTheFirstMatchDepthFirst) {
    // screen: first (holding a deep match) then second (a match itself).
    auto screen = clip("screen");
    auto first = clip("first");
    auto inner = clip("inner");
    auto deep = clip("deep", "BezierBall");
    auto second = clip("second", "BezierBall");
    screen->addChild(first);
    first->addChild(inner);
    inner->addChild(deep);
    screen->addChild(second);

    const auto ball = DisplayType::named("BezierBall");
    // deep lies three levels down and still wins over second, a direct child of screen, because
    // the whole branch under first is walked before second is reached. A breadth-first walk would
    // give second.
    Tools::findObjectByType(*screen, ball);
    EXPECT_EQ(Tools::findObjectByType.results.get("[class BezierBall]"), deep);

    // No match leaves the earlier entry in place.
    Tools::findObjectByType(*second, ball);
    // second has the wanted class itself, so this also shows that the object a search starts from
    // is not a candidate.
    EXPECT_EQ(Tools::findObjectByType.results.get(ball.toString()), deep);

    // The search tests an object before its descendants, and C++ classes serve as types too.
    auto shape = std::make_shared<rt::Shape>();
    deep->addChild(shape);
    Tools::findObjectByType(*screen, DisplayType::of<rt::Shape>("Shape"));
    EXPECT_EQ(Tools::findObjectByType.results.get("[class Shape]"), shape);

    // The table does not keep what it found alive.
    std::weak_ptr<rt::DisplayObject> watch = deep;
    // Both owners of deep must let go before the weak pointer can expire: the child list of inner
    // and the local variable.
    inner->removeChild(deep.get());
    deep.reset();
    shape.reset();
    EXPECT_TRUE(watch.expired());
    // Nobody removed this entry; contains answers false because the object behind it is gone.
    EXPECT_FALSE(Tools::findObjectByType.results.contains(ball.toString()));
}

TEST_F(ToolsTest, TypesMatchRegisteredSubclasses) {
    rt::ClassRegistry::ClassInfo info;
    // The link to the base is by name alone, and BezierBall itself is not registered here.
    info.bases = {"BezierBall"};
    rt::ClassRegistry::instance().registerClass("EditorBall", std::move(info));
    auto holder = clip("holder");
    auto editorBall = clip("e", "EditorBall");
    holder->addChild(editorBall);
    Tools::findObjectByType(*holder, DisplayType::named("BezierBall"));
    // The match is filed under the type asked for, not under the class of the object found.
    EXPECT_EQ(Tools::findObjectByType.results.get("[class BezierBall]"), editorBall);
}

TEST_F(ToolsTest, FindObjectByName) {
    auto screen = clip("screen");
    auto a = clip("a");
    auto target = clip("btn_play");
    auto later = clip("btn_play");
    screen->addChild(a);
    a->addChild(target);
    screen->addChild(later);
    Tools::findObjectByName(*screen, "btn_play");
    // target sits deeper than later but comes first in the depth-first walk.
    EXPECT_EQ(Tools::findObjectByName.results.get("btn_play"), target);
    Tools::findObjectByName(*screen, "missing");
    // A failed search adds no entry, so contains can tell a miss from a hit.
    EXPECT_FALSE(Tools::findObjectByName.results.contains("missing"));
}

TEST_F(ToolsTest, ParentSearchesNeverGiveTheRootOrTheTopmostContainer) {
    // On the stage: stage > root > editor > ball > hit.
    auto root = clip("root", "BezierBall");
    auto editor = clip("editor", "Editor");
    auto ball = clip("ball", "BezierBall");
    auto hit = clip("hit");
    runtime.stage().addChild(root);
    root->addChild(editor);
    editor->addChild(ball);
    ball->addChild(hit);
    const auto type = DisplayType::named("BezierBall");

    EXPECT_EQ(Tools::getParentObjectByType(type, hit.get()), ball);
    // The walk begins at the parent, so ball does not match itself; editor has another class and
    // the root is passed over.
    EXPECT_EQ(Tools::getParentObjectByType(type, ball.get()), nullptr) << "only the root matches";
    EXPECT_EQ(Tools::getParentObjectByType(type, nullptr), nullptr);
    EXPECT_EQ(Tools::getParentObjectByName("editor", hit.get()), editor);
    // A failed search by name raises an error, where the search by type returns null.
    try {
        (void)Tools::getParentObjectByName("root", hit.get());
        ADD_FAILURE() << "the root was returned";
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "No such parent type found");
    }

    // Off the stage the topmost container plays the root's part.
    runtime.stage().removeChild(root.get());
    root->removeChild(editor.get());
    // editor is now the topmost container, above ball and hit, and takes the matching class so
    // that skipping it can be seen.
    editor->setClassName("BezierBall");
    EXPECT_EQ(Tools::getParentObjectByType(type, hit.get()), ball);
    EXPECT_EQ(Tools::getParentObjectByType(type, ball.get()), nullptr);
}

TEST_F(ToolsTest, RemoveDisplayListEmptiesTheSubtree) {
    auto top = clip("top");
    auto sub = clip("sub");
    auto subChild = clip("subChild");
    auto shape = std::make_shared<rt::Shape>();
    auto bitmap = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(2, 2));
    top->addChild(sub);
    top->addChild(shape);
    sub->addChild(subChild);
    sub->addChild(bitmap);
    // All three get a drawing, so the checks below can tell whose graphics were cleared.
    top->graphics().drawCircle(0, 0, 2);
    sub->graphics().drawCircle(0, 0, 2);
    shape->graphics().drawCircle(0, 0, 2);

    Tools::removeDisplayList(*top);
    EXPECT_EQ(top->numChildren(), 0);
    EXPECT_EQ(sub->numChildren(), 0);
    EXPECT_EQ(bitmap->parent(), nullptr);
    // The bitmap is still held by the test, so its data was let go by the call and not by its
    // destruction.
    EXPECT_EQ(bitmap->bitmapData(), nullptr);
    EXPECT_TRUE(sub->graphics().empty());
    // Clearing of graphics reaches the container below top, while a shape is detached with its
    // drawing intact.
    EXPECT_FALSE(shape->graphics().empty());
    EXPECT_FALSE(top->graphics().empty()) << "the container itself keeps its drawing";
}

}  // namespace
}  // namespace framework::toolutil
