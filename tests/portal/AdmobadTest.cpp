/*
 * Tests Admobad against a fake extension that records its calls, so calls and log lines can be
 * compared in order. Showing the banner starts the extension, shows the ad and registers a failure
 * listener. Each visibility call logs the error flag and the requested value, and reaches the
 * extension only while the flag is 0. A failed load sets that static flag to 1, so the fixture
 * clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "portal/AdExtension.hpp"
#include "portal/Admobad.hpp"
#include "portal/data/PortalSettings.hpp"
#include "runtime/base/Log.hpp"

namespace portal {
namespace {

/// Records the calls it gets, in order, and can report a failed ad load.
class FakeAdExtension : public AdExtension {
  public:
    // The exception text carries the publisher id on purpose: the test with a failing start checks
    // that the id does not reach the log.
    void init(const std::string& publisherId) override {
        calls.push_back("init " + publisherId);
        if (failInit) throw std::runtime_error("no extension for " + publisherId);
    }
    void showAd(Horizontal h, Vertical v) override {
        calls.push_back(std::string("showAd ") + (h == Horizontal::Center ? "center" : "other") + " " +
                        (v == Vertical::Bottom ? "bottom" : "other"));
    }
    void setVisibility(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
    void addFailedListener(const rt::Listener& listener) override {
        calls.push_back("listen");
        failed.push_back(listener);
    }
    // Plays the ad service's part by handing a failure event to each registered listener; with
    // none registered it does nothing.
    void failAdLoad() {
        rt::ErrorEvent event(FAILED_RECEIVE_AD, "no fill");
        for (const auto& l : failed) l(event);
    }

    bool failInit = false;
    std::vector<std::string> calls;
    std::vector<rt::Listener> failed;
};

class AdmobadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Admobad::admoberr = 0;
        AdExtension::install(extension);
    }
    // The installed extension is global, so it is removed here to keep this fake out of later
    // tests.
    void TearDown() override {
        AdExtension::install(nullptr);
        Admobad::admoberr = 0;
    }
    std::shared_ptr<FakeAdExtension> extension = std::make_shared<FakeAdExtension>();
    const std::string id = PortalSettings::embedded().adPublisherId;
};

TEST_F(AdmobadTest, ShowStartsTheExtensionShowsTheBannerAtTheBottomCentreAndListensForFailures) {
    rt::LogCapture log;
    Admobad::admobshow();
    EXPECT_EQ(extension->calls, (std::vector<std::string>{"init " + id, "showAd center bottom", "listen"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdmobadTest, VisibilityWritesTwoRawLinesAndStopsForGoodAfterAFailedLoad) {
    Admobad::admobshow();
    extension->calls.clear();
    rt::LogCapture log;
    Admobad::setVisibility(false);
    Admobad::setVisibility(true);
    // Each call writes two lines, first the flag and then the requested value.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"0", "false", "0", "true"}));
    EXPECT_EQ(extension->calls, (std::vector<std::string>{"hide", "show"}));

    extension->failAdLoad();
    EXPECT_EQ(Admobad::admoberr, 1);
    log.clear();
    extension->calls.clear();
    Admobad::setVisibility(true);
    Admobad::setVisibility(false);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"1", "true", "1", "false"}));
    EXPECT_TRUE(extension->calls.empty());

    // The flag is not a counter: a second failure leaves it at 1.
    extension->failAdLoad();
    EXPECT_EQ(Admobad::admoberr, 1);
}

TEST_F(AdmobadTest, AnExtensionThatCannotStartNeitherThrowsNorLeaksTheIdentifier) {
    extension->failInit = true;
    rt::LogCapture log;
    EXPECT_NO_THROW(Admobad::admobshow());
    EXPECT_EQ(Admobad::admoberr, 0);
    // The failed start is reported in a single line that leaves out the id.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].find(id), std::string::npos);
    // Visibility calls still reach the extension: only the failure event makes them stop.
    Admobad::setVisibility(false);
    EXPECT_EQ(extension->calls.back(), "hide");
}

TEST_F(AdmobadTest, WithoutAnExtensionNothingThrows) {
    AdExtension::install(nullptr);
    rt::LogCapture log;
    EXPECT_NO_THROW(Admobad::admobshow());
    EXPECT_NO_THROW(Admobad::setVisibility(true));
    // The two lines are written even when there is no extension to call.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"0", "true"}));
}

}  // namespace
}  // namespace portal
