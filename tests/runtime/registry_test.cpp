/*
 * Checks the asset library and the class registry through their public calls. The library tests
 * share a fixture that installs the test assets into a new library for each test, then look at
 * fresh instances, error texts and the lifetime of art. The class registry test needs no assets;
 * it works on the process-wide registry and takes its entry out again at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/base/Errors.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "support/TestAssets.hpp"

namespace {

class RegistryTest : public ::testing::Test {
  protected:
    // Runs before each test, so a test that clears the library leaves the next one with a full set
    // of assets.
    void SetUp() override { testing_assets::installTestAssets(library); }
    rt::AssetLibrary library;
};

TEST_F(RegistryTest, EveryCreateGivesAFreshInstanceAtFrameOneWithoutAParent) {
    auto first = library.createClip("TestClip");
    // If two clips shared their playhead, the second would report frame 3 below instead of 1.
    first->gotoAndStop(3);
    auto second = library.createClip("TestClip");
    EXPECT_NE(first, second);
    EXPECT_EQ(second->currentFrame(), 1);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(second->className(), "TestClip");
    EXPECT_NE(second->getChildByName("ball"), nullptr);
    EXPECT_NE(first->getChildByName("star"), second->getChildByName("star"));

    auto sprite = library.createSprite("TestSprite");
    EXPECT_EQ(sprite->className(), "TestSprite");
    EXPECT_EQ(sprite->width(), 40);
    EXPECT_NE(sprite->getChildByName("label"), nullptr);
    // The length is a floating-point number of milliseconds, so it is compared with a tiny
    // tolerance and not for exact equality.
    EXPECT_NEAR(library.sound("TestBeep")->lengthMs(), 100, 1e-9);
    EXPECT_EQ(library.kindOf("TestSprite"), rt::AssetLibrary::Kind::Sprite);
}

TEST_F(RegistryTest, UnknownNamesAndAssetsOfAnotherKindRaiseArgumentErrorsThatSayWhy) {
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {[&] { (void)library.createClip("Nope"); }, "There is no asset named \"Nope\" in the library."},
        {[&] { (void)library.kindOf("Nope"); }, "There is no asset named \"Nope\" in the library."},
        {[&] { (void)library.createClip("TestBeep"); }, "The asset \"TestBeep\" is a sound, not a clip."},
        {[&] { (void)library.createSprite("TestClip"); }, "The asset \"TestClip\" is a clip, not a sprite."},
        {[&] { (void)library.sound("TestSprite"); }, "The asset \"TestSprite\" is a sprite, not a sound."},
        {[&] { (void)library.createBitmapData("TestClip"); },
         "The asset \"TestClip\" is a clip, not a bitmap."},
    };
    // Each call must throw ArgumentError with the full expected text. A call that returns is
    // reported by ADD_FAILURE, and the loop still goes on to the remaining cases.
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const rt::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(RegistryTest, ASpriteOutlivesTheLibraryEntryThatMadeIt) {
    auto sprite = library.createSprite("TestSprite");
    library.clear();
    // The name is gone from the library at this point, so the width read next can come only from
    // what the sprite itself holds.
    EXPECT_FALSE(library.has("TestSprite"));
    EXPECT_EQ(sprite->contentBounds().width, 40);  // its art is still there
}

TEST(ClassRegistry, FindsClassesByQualifiedNameAndTestsTheirBases) {
    auto& registry = rt::ClassRegistry::instance();
    // The factory ignores its argument, so the empty std::any passed below is enough to make an
    // object. The bases are given as names, and "test.Base" needs no entry of its own for isA to
    // find it.
    registry.registerClass("test.Child", {[](const std::any&) { return std::make_shared<rt::Sprite>(); },
                                          {"test.Base", "flash.display.Sprite"},
                                          {}});
    EXPECT_TRUE(registry.isA("test.Child", "test.Base"));
    EXPECT_TRUE(registry.isA("test.Child", "test.Child"));
    EXPECT_FALSE(registry.isA("test.Child", "test.Other"));
    EXPECT_FALSE(registry.isA("test.Missing", "test.Base"));
    EXPECT_NE(registry.get("test.Child").factory(std::any{}), nullptr);
    try {
        (void)registry.get("test.Missing");
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Variable test.Missing is not defined.");
    }
    // Removes the entry from the shared registry; afterwards find returns null, whereas get throws
    // for a missing name.
    registry.unregisterClass("test.Child");
    EXPECT_EQ(registry.find("test.Child"), nullptr);
}

}  // namespace
