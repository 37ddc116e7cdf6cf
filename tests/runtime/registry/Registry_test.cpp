/*
 * Checks how named assets become display objects, sounds and code classes. RegistryTest works on a
 * library of its own and covers fresh instances, error messages, lifetime and clips built on
 * demand, while the ClassRegistry test registers a class in the shared registry and removes it
 * again. InstantiateTest fills the shared library instead, because rt::instantiate takes an asset
 * name but no library. Its small classes record in their constructors what art they found, which
 * shows that the art is in place before a constructor body runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/base/Errors.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/time/Runtime.hpp"
#include "support/TestAssets.hpp"

namespace {

// The library is a plain member, so each test starts with a new one and may clear it or add to it
// without affecting other tests.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { testing_assets::installTestAssets(library); }
    rt::AssetLibrary library;
};

TEST_F(RegistryTest, EveryCreateGivesAFreshInstanceAtFrameOneWithoutAParent) {
    auto first = library.createClip("TestClip");
    // Moving the first clip shows that the position belongs to the instance: the second must still
    // start at frame 1.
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
    EXPECT_NEAR(library.sound("TestBeep")->lengthMs(), 100, 1e-9);
    EXPECT_EQ(library.kindOf("TestSprite"), rt::AssetLibrary::Kind::Sprite);
}

TEST_F(RegistryTest, UnknownNamesAndAssetsOfAnotherKindRaiseArgumentErrorsThatSayWhy) {
    // Pairs a call that must fail with its exact message. The calls capture the fixture by
    // reference, so they run against the library that SetUp filled.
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
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached when the call returns normally; without it a missing error would pass
            // unnoticed. An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const rt::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(RegistryTest, ASpriteOutlivesTheLibraryEntryThatMadeIt) {
    auto sprite = library.createSprite("TestSprite");
    // The sprite is held across the clear, so its art must stay alive through the sprite and not
    // through the library entry.
    library.clear();
    EXPECT_FALSE(library.has("TestSprite"));
    EXPECT_EQ(sprite->contentBounds().width, 40);  // its art is still there
}

TEST_F(RegistryTest, ADeferredClipIsBuiltOnFirstUseSharedWhileInUseAndBuiltAgainAfter) {
    int built = 0;
    // The builder counts its runs through a reference to built, which tells a definition that is
    // reused from one that is built again.
    library.addDeferredClip("LateClip", [&built] {
        ++built;
        rt::ClipDefinition d;
        d.frames.resize(3);
        return d;
    });
    // Asking whether the name exists, what kind it is and what names there are must not run the
    // builder, so the count is still 0 afterwards.
    EXPECT_TRUE(library.has("LateClip"));
    EXPECT_EQ(library.kindOf("LateClip"), rt::AssetLibrary::Kind::Clip);
    (void)library.names();
    EXPECT_EQ(built, 0);

    auto clip = library.createClip("LateClip");
    EXPECT_EQ(built, 1);
    EXPECT_EQ(clip->totalFrames(), 3);
    EXPECT_EQ(clip->className(), "LateClip");
    auto again = library.createClip("LateClip");
    // Both lookups must give the same definition while the two clips are alive, and neither may
    // raise the count above 1.
    EXPECT_EQ(library.clipDefinition("LateClip"), library.artFor("LateClip", true));
    EXPECT_EQ(built, 1);
    try {
        (void)library.artFor("LateClip", false);
        ADD_FAILURE() << "a sprite took a clip of three frames";
    } catch (const rt::ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()), "The asset \"LateClip\" is a clip of 3 frames; a sprite shows one.");
    }

    // Once nothing shows it, its definition is gone and the next use builds it again.
    clip.reset();
    // Both clips have to be released: either one left alive would keep the definition in use, and
    // the count would stay at 1.
    again.reset();
    EXPECT_EQ(library.createClip("LateClip")->totalFrames(), 3);
    EXPECT_EQ(built, 2);
}

TEST(ClassRegistry, FindsClassesByQualifiedNameAndTestsTheirBases) {
    auto& registry = rt::ClassRegistry::instance();
    // The registry is shared by the whole process, so this entry stays visible to later tests
    // until the test unregisters it.
    registry.registerClass("test.Child", {[](const std::any&) { return std::make_shared<rt::Sprite>(); },
                                          {"test.Base", "flash.display.Sprite"},
                                          {}});
    EXPECT_TRUE(registry.isA("test.Child", "test.Base"));
    // A class counts as its own base although its list of bases does not name it.
    EXPECT_TRUE(registry.isA("test.Child", "test.Child"));
    EXPECT_FALSE(registry.isA("test.Child", "test.Other"));
    // An unknown class answers false here, while get below raises for the same name.
    EXPECT_FALSE(registry.isA("test.Missing", "test.Base"));
    EXPECT_NE(registry.get("test.Child").factory(std::any{}), nullptr);
    try {
        (void)registry.get("test.Missing");
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Variable test.Missing is not defined.");
    }
    registry.unregisterClass("test.Child");
    EXPECT_EQ(registry.find("test.Child"), nullptr);
}

}  // namespace

// Code classes built on library art, as the game's own balls, buttons and screens are.
class InstantiateTest : public ::testing::Test {
  protected:
    // Fills the process-wide library, the one that instantiate reads; TearDown empties it so that
    // no test asset reaches the next test.
    void SetUp() override { testing_assets::installTestAssets(rt::AssetLibrary::instance()); }
    void TearDown() override { rt::AssetLibrary::instance().clear(); }
};

// Records what its constructor body found of the art, as a game class looking up its children would.
class Orb : public rt::MovieClip {
  public:
    // The MovieClip base is complete before this body runs, so the lookups can see children and
    // frames only if the base constructor already took the asset's art.
    explicit Orb(int colour) : colour(colour) {
        ballInConstructor = getChildByName("ball") != nullptr;
        framesInConstructor = totalFrames();
    }
    int colour;
    bool ballInConstructor = false;
    int framesInConstructor = 0;
};

class Badge : public rt::Sprite {
  public:
    Badge() { labelInConstructor = getChildByName("label") != nullptr; }
    bool labelInConstructor = false;
};

class Exploding : public rt::MovieClip {
  public:
    // Throws after the Sprite and MovieClip bases have been built, so art has already been handed
    // over when the construction fails.
    Exploding() { throw std::runtime_error("refused"); }
};

TEST_F(InstantiateTest, ACodeClassFindsTheAssetsFramesAndChildrenInItsConstructor) {
    rt::Runtime runtime;
    auto orb = rt::instantiate<Orb>("TestClip", 7);
    EXPECT_EQ(orb->colour, 7);
    EXPECT_TRUE(orb->ballInConstructor);
    EXPECT_EQ(orb->framesInConstructor, 3);
    EXPECT_EQ(orb->className(), "TestClip");
    EXPECT_EQ(orb->frameOfLabel("outro"), 3);
    EXPECT_EQ(orb->width(), 100);
    // It plays as the asset does: on to frame 3, where the timeline stops it.
    runtime.step(3);
    // The orb was not added to the stage, yet the runtime advances it. Two steps lead from frame 1
    // to frame 3, and the third shows that it stays there.
    EXPECT_EQ(orb->currentFrame(), 3);
    EXPECT_NE(orb->getChildByName("star"), nullptr);
    EXPECT_FALSE(orb->isPlaying());

    auto badge = rt::instantiate<Badge>("TestSprite");
    EXPECT_TRUE(badge->labelInConstructor);
    EXPECT_EQ(badge->width(), 40);
    // A clip class may show a sprite asset, as a one-frame clip.
    EXPECT_EQ(rt::instantiate<Orb>("TestSprite", 1)->totalFrames(), 1);
}

TEST_F(InstantiateTest, AssetsTheClassCannotShowRaiseAndLeaveNothingForTheNextObject) {
    EXPECT_THROW((void)rt::instantiate<Badge>("TestClip"), rt::ArgumentError);  // three frames
    EXPECT_THROW((void)rt::instantiate<Orb>("TestBeep", 0), rt::ArgumentError);
    EXPECT_THROW((void)rt::instantiate<Orb>("NoSuchAsset", 0), rt::ArgumentError);
    // Unlike the refusals above, this failure comes from the class's own constructor and must
    // reach the caller with its type unchanged.
    EXPECT_THROW((void)rt::instantiate<Exploding>("TestClip"), std::runtime_error);
    // Art refused or left over by a constructor that raised never lands on an object made later.
    auto plainClip = std::make_shared<rt::MovieClip>();
    // Both objects are made without instantiate, right after the failures, so any art still
    // waiting to be picked up would show on them.
    auto plainSprite = std::make_shared<rt::Sprite>();
    EXPECT_EQ(plainClip->definition(), nullptr);
    EXPECT_EQ(plainClip->numChildren(), 0);
    EXPECT_EQ(plainSprite->art(), nullptr);
}

TEST_F(InstantiateTest, TimelineChildrenBuiltByInstantiateGetTheirOwnArt) {
    // A clip whose timeline child is itself a code class on another asset.
    rt::ClipDefinition holder;
    holder.frames.resize(1);
    // The factory calls instantiate while the outer instantiate is still constructing the Orb, so
    // two requests for art are open at once and must not be mixed up.
    holder.frames[0].children.push_back({1, "badge", [] { return rt::instantiate<Badge>("TestSprite"); }});
    rt::AssetLibrary::instance().addClip("Holder", std::move(holder));
    auto orb = rt::instantiate<Orb>("Holder", 2);
    auto badge = std::dynamic_pointer_cast<Badge>(orb->getChildByName("badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->labelInConstructor);
    // The two class names prove that each object took the asset meant for it: the outer one
    // Holder, the nested one TestSprite.
    EXPECT_EQ(orb->className(), "Holder");
    EXPECT_EQ(badge->className(), "TestSprite");
}
