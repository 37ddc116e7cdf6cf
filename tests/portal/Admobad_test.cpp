/*
 * Tests Admobad against the runtime's own rt::AdExtension instance, which records calls, tracks
 * whether the banner is visible and can report a failed load. Both that instance and the error
 * flag are shared across the process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "portal/Admobad.hpp"
#include "portal/data/PortalSettings.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/services/AdExtension.hpp"

namespace portal {
namespace {

class AdmobadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Admobad::admoberr = 0;
        extension.reset();
    }
    void TearDown() override {
        extension.reset();
        Admobad::admoberr = 0;
    }
    // This is a reference to the shared instance, so reset() on it clears the extension's state
    // and does not release a pointer.
    rt::AdExtension& extension = rt::AdExtension::instance();
};

TEST_F(AdmobadTest, ShowStartsTheExtensionAndShowsTheBannerAtTheBottomCentre) {
    rt::LogCapture log;
    Admobad::admobshow();
    // Further calls are allowed; only the first two and their order are fixed.
    ASSERT_GE(extension.calls().size(), 2u);
    EXPECT_EQ(extension.calls()[0], "init");
    EXPECT_EQ(extension.calls()[1], "showBanner center bottom");
    EXPECT_TRUE(extension.publisherIdWellFormed());
    EXPECT_TRUE(extension.hasEventListener(rt::AdExtension::FAILED_TO_RECEIVE_AD));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdmobadTest, VisibilityWritesTwoRawLinesAndStopsForGoodAfterAFailedLoad) {
    rt::LogCapture log;
    Admobad::admobshow();
    Admobad::setVisibility(false);
    EXPECT_FALSE(extension.bannerVisible());
    Admobad::setVisibility(true);
    EXPECT_TRUE(extension.bannerVisible());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"0", "false", "0", "true"}));

    extension.reportFailedLoad();
    EXPECT_EQ(Admobad::admoberr, 1);
    log.clear();
    // Takes a copy of the list, so the comparison below would notice a call added later.
    const auto callsBefore = extension.calls();
    Admobad::setVisibility(false);
    Admobad::setVisibility(true);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"1", "false", "1", "true"}));
    EXPECT_EQ(extension.calls(), callsBefore);
    // The hide request was logged but not passed on, so the banner keeps its last state.
    EXPECT_TRUE(extension.bannerVisible());

    extension.reportFailedLoad();
    EXPECT_EQ(Admobad::admoberr, 1);
}

TEST_F(AdmobadTest, VisibilityBeforeTheBannerIsShownNeverThrowsAndTheIdentifierIsNeverLogged) {
    rt::LogCapture log;
    EXPECT_NO_THROW(Admobad::setVisibility(true));
    EXPECT_NO_THROW(Admobad::admobshow());
    EXPECT_NO_THROW(Admobad::admobshow());
    extension.reportFailedLoad();
    Admobad::setVisibility(false);
    const std::string& id = PortalSettings::embedded().adPublisherId;
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(id), std::string::npos) << line;
    // Neither of the two shows nor the failure adds a line; the flag reads 0 before the failure
    // and 1 after it.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"0", "true", "1", "false"}));
}

}  // namespace
}  // namespace portal
