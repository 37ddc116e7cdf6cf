/*
 * Checks that assets asked for by name come back as new objects, that a wrong name or kind raises
 * an error, and that bitmap data can be shared through a cache on request. The fixture fills the
 * asset library before each test and empties library and cache after it, since both are shared by
 * the process. A last test counts requests for garbage collection.
 */
#include "framework/utils/Attach.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/utils/GC.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/services/System.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/time/Runtime.hpp"
#include "support/TestAssets.hpp"

namespace framework {
namespace {

class AttachTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_assets::installTestAssets();
        // The library is given a function that makes the data, so each request that reaches it
        // yields a new 3 by 2 object. The cache test relies on this to tell cached from fresh data
        // by pointer.
        rt::AssetLibrary::instance().addBitmap("TestBits",
                                               [] { return std::make_shared<rt::BitmapData>(3, 2); });
    }
    void TearDown() override {
        Attach::clearBitmapDataCache();
        rt::AssetLibrary::instance().clear();
    }
    rt::Runtime runtime;
};

TEST_F(AttachTest, EveryClipIsFreshAtItsFirstFrameAndOnNoContainer) {
    auto first = Attach::getClip("TestClip");
    // Moving the first clip off its first frame would show in the second if the two shared a
    // playhead.
    first->gotoAndStop(3);
    auto second = Attach::getClip("TestClip");
    ASSERT_NE(first, second);
    EXPECT_EQ(second->currentFrame(), 1);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_NE(second->getChildByName("ball"), nullptr);

    // A clip asset serves where a container is asked for.
    auto asSprite = Attach::getSprite("TestClip");
    // The cast proves that the object is still a full MovieClip behind the sprite pointer.
    EXPECT_NE(std::dynamic_pointer_cast<rt::MovieClip>(asSprite), nullptr);
    EXPECT_NE(Attach::getSprite("TestSprite")->getChildByName("label"), nullptr);
    EXPECT_NE(Attach::getDisplayObject("TestSprite"), Attach::getDisplayObject("TestSprite"));
    EXPECT_GT(Attach::getSound("TestBeep")->lengthMs(), 99.0);
}

TEST_F(AttachTest, UnknownNamesAndWrongKindsRaise) {
    // The calls are wrapped in lambdas so that they run inside EXPECT_THROW and not while the
    // table is built. Kinds convert one way only: a clip passes as a sprite, a sprite does not
    // pass as a clip.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"unknown clip", [] { (void)Attach::getClip("NoSuchClip"); }},
        {"unknown sprite", [] { (void)Attach::getSprite("NoSuchClip"); }},
        {"sprite as clip", [] { (void)Attach::getClip("TestSprite"); }},
        {"sound as clip", [] { (void)Attach::getClip("TestBeep"); }},
        {"sound as display object", [] { (void)Attach::getDisplayObject("TestBeep"); }},
        {"bitmap as sprite", [] { (void)Attach::getSprite("TestBits"); }},
        {"clip as sound", [] { (void)Attach::getSound("TestClip"); }},
        {"clip as bitmap", [] { (void)Attach::getBitmapData("TestClip", true); }},
    };
    for (const auto& [name, call] : cases) EXPECT_THROW(call(), rt::ArgumentError) << name;
}

TEST_F(AttachTest, BitmapDataCache) {
    auto cached = Attach::getBitmapData("TestBits", true);
    EXPECT_EQ(cached->width(), 3);
    EXPECT_EQ(Attach::getBitmapData("TestBits", true), cached);
    // Without the flag the cache is left alone in both directions: the cached object is not handed
    // out, and the fresh one does not replace it, as the next request shows.
    auto fresh = Attach::getBitmapData("TestBits");
    EXPECT_NE(fresh, cached);
    EXPECT_EQ(Attach::getBitmapData("TestBits", true), cached);

    Attach::clearBitmapDataCache();
    auto remade = Attach::getBitmapData("TestBits", true);
    // cached still holds the old data here, so new data cannot land at the same address and the
    // comparison is reliable.
    EXPECT_NE(remade, cached) << "the cleared cache still answered";

    std::weak_ptr<rt::BitmapData> watch = remade;
    // From here the cache is the only owner, so the weak pointer expires only if clearing really
    // releases the data.
    remade.reset();
    Attach::clearBitmapDataCache();
    EXPECT_TRUE(watch.expired()) << "the cleared cache kept its data";
}

TEST(GC, AsksTheRuntimeForACollection) {
    // The count is shared by the process; starting from zero makes the expected value exactly 1.
    rt::System::resetRecords();
    GC::clear();
    EXPECT_EQ(rt::System::gcRequests(), 1);
    rt::System::resetRecords();
}

}  // namespace
}  // namespace framework
