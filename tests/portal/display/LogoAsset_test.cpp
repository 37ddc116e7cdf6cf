/*
 * Holds the "Logo" clip of the portal assets against the country table and against the box the
 * menu shows it in. The clip has one frame for each distinct host, labelled with the host's name,
 * and Logo picks its frame through that label. A host added to the table without a matching frame
 * therefore fails here.
 */
#include <gtest/gtest.h>

#include <set>

#include "assets/portal/PortalAssets.hpp"
#include "portal/country/Countries.hpp"
#include "portal/data/CountriesData.hpp"
#include "portal/data/PortalSettings.hpp"
#include "portal/display/Logo.hpp"
#include "portal/display/PortalClasses.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Runtime.hpp"
#include "support/PortalWorld.hpp"

namespace portal {
namespace {

class LogoAsset : public ::testing::Test {
  protected:
    void SetUp() override { assets::registerPortalAssets(library); }
    // A library for each test, so registering the assets does not touch the shared instance.
    rt::AssetLibrary library;
};

TEST_F(LogoAsset, HasOneLabelledFrameForEveryHostOfTheTable) {
    Countries table(CountriesData::DATA());
    // Several rows may name the same host, so each is kept at its first appearance. The order
    // matters, because the labels are compared as a list.
    std::vector<std::string> hosts;
    for (const auto& section : table.sections())
        for (const auto& row : table.rows(section))
            if (std::find(hosts.begin(), hosts.end(), row.domain) == hosts.end()) hosts.push_back(row.domain);
    EXPECT_NE(std::find(hosts.begin(), hosts.end(), PortalSettings::embedded().cnPortalHost), hosts.end());

    auto clip = library.createClip("Logo");
    std::vector<std::string> labels;
    for (const auto& [frame, label] : clip->labels()) labels.push_back(label);
    EXPECT_EQ(labels, hosts);
    EXPECT_EQ(clip->totalFrames(), static_cast<int>(hosts.size()));
    EXPECT_EQ(assets::portalHosts(), hosts);
}

TEST_F(LogoAsset, EachFrameHasItsArtAtTheBottomWithItsOriginTopLeft) {
    auto clip = library.createClip("Logo");
    ASSERT_TRUE(clip->getChildByName("displayArea_mc"));
    for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
        SCOPED_TRACE(frame);
        clip->gotoAndStop(frame);
        auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(clip->getChildAt(0));
        ASSERT_TRUE(art);
        // Measured in the art's own coordinates, so where the clip places it plays no part.
        rt::Rectangle bounds = art->getBounds(art.get());
        EXPECT_DOUBLE_EQ(bounds.x, 0);
        EXPECT_DOUBLE_EQ(bounds.y, 0);
        EXPECT_GT(bounds.width, bounds.height);
        // The badge's words are in the game's label face, not the default one.
        int lines = 0;
        for (const auto& child : art->children())
            if (auto* text = dynamic_cast<rt::TextField*>(child.get())) {
                ++lines;
                EXPECT_EQ(text->defaultTextFormat().font, "Quicksand") << text->text();
                EXPECT_TRUE(text->defaultTextFormat().bold) << text->text();
            }
        EXPECT_EQ(lines, 2) << "the brand and the host";
        if (frame > 1) {
            EXPECT_FALSE(clip->getChildByName("displayArea_mc"));
        }
    }
}

TEST_F(LogoAsset, TheMenuLogoShowsTheCurrentHostFittedIntoItsBox) {
    rt::Runtime runtime;
    for (const auto& [portal, country] : std::vector<std::pair<std::string, std::string>>{
             {"family", "en_us"}, {"girl", "cn"}, {"pibbon", "de"}, {"wendle", "nl"}}) {
        SCOPED_TRACE(portal + " " + country);
        // Built anew for each case, so a selection does not carry over to the next.
        testing::PortalWorld world;
        world.select(portal, country);
        auto logo = std::make_shared<Logo>(library.clipDefinition("Logo"));
        EXPECT_FALSE(logo->getChildByName("displayArea_mc")->visible());
        runtime.stage().addChild(logo);
        // The label is read once the logo is on the stage, with the host taken from the selection
        // made above.
        EXPECT_EQ(logo->currentFrameLabel(), CountryInfo::instance().domain());
        auto art = logo->getChildAt(0);
        EXPECT_LE(art->width(), 150 + 1e-9);
        EXPECT_LE(art->height(), 40 + 1e-9);
        // Centring in a 200 by 50 area means x = (200 - width) / 2. Art that fills the full 150
        // sits at x = 25, and 25 * 2 + 150 = 200.
        EXPECT_NEAR(art->x() * 2 + art->width(), 200, 1e-9);
        EXPECT_NEAR(art->y() * 2 + art->height(), 50, 1e-9);
        // The runtime outlives the loop, so the logo is taken off before the next one arrives.
        runtime.stage().removeChild(logo.get());
    }
}

}  // namespace
}  // namespace portal
