/*
 * Checks the addresses that CountryInfo builds and that Handler's actions open. The hosting domain
 * given to PortalWorld decides whether a campaign tag may be added, and select picks the portal
 * and country whose base addresses are used. A click takes its address from there, may add a
 * utm_content value, and passes it to the installed navigation, whose opened list the tests read.
 * One test removes that navigation, so the same clicks run on to rt::Navigator and its launcher.
 */
#include <gtest/gtest.h>

#include "portal/country/CountryInfo.hpp"
#include "portal/data/GameInfo.hpp"
#include "portal/data/PortalSettings.hpp"
#include "portal/navigate/Handler.hpp"
#include "portal/navigate/Links.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/services/Navigator.hpp"
#include "runtime/services/ScriptBridge.hpp"
#include "support/PortalWorld.hpp"

namespace portal {
namespace {

using testing::PortalWorld;

const std::string kPage = "Vellumbra-Fizz.html";
// utm_source is the last two labels of kOutside, so changing that host means changing this text
// too.
const std::string kTag =
    "?utm_medium=brandedgames_external&utm_campaign=vellumbra_fizz&utm_source=games-site.example";
const std::string kOutside = "www.games-site.example";

// The first four texts are read from CountryInfo and the last four are opened by Handler's clicks.
// linkCases fills them by position, so a new field must keep that order.
struct Expected {
    std::string more, thisGame, home, sendToFriend;
    std::string clickMoregames, clickThisgame, clickHome, clickGamecn;
};

struct LinkCase {
    std::string portal, country;
    bool internal;
    Expected expected;
};

// Each portal and country pair comes twice, inside and outside the internal hosts. For de from
// outside, the game link is base, "spiel/", page and kTag, and the preloader button adds its
// utm_content. The cn rows stay untagged except for the home link; there click_thisgame opens the
// more-games address and click_home the cn root.
std::vector<LinkCase> linkCases() {
    const std::string cnMore = "http://cn.zidazo-games.example/moregames/";
    const std::string cnRoot = "http://cn.zidazo-games.example";
    const std::string pibMore = "http://www.pibbon.example/moregames/";
    const std::string home = "http://www.zidazorarez.example/";
    const std::string homeTagged = home + kTag + "&utm_content=Mainscreen";
    const std::string de = "http://de.zidazo-family.example/";
    const std::string us = "http://www.zidazo-family.example/";
    return {
        {"family",
         "cn",
         true,
         {cnMore, "http://cn.zidazo-games.example/moregames/" + kPage, home,
          "http://cn.zidazo-games.example/moregames/" + kPage, cnMore, cnMore, cnRoot, cnRoot}},
        {"family",
         "cn",
         false,
         {cnMore, "http://cn.zidazo-games.example/moregames/" + kPage, homeTagged,
          "http://cn.zidazo-games.example/moregames/" + kPage, cnMore, cnMore, cnRoot, cnRoot}},
        {"pibbon",
         "cn",
         true,
         {pibMore, "http://www.pibbon.example/game/" + kPage, home, "http://www.pibbon.example/game/" + kPage,
          pibMore, pibMore, cnRoot, cnRoot}},
        {"pibbon",
         "cn",
         false,
         {pibMore, "http://www.pibbon.example/game/" + kPage, homeTagged,
          "http://www.pibbon.example/game/" + kPage, pibMore, pibMore, cnRoot, cnRoot}},
        {"family",
         "de",
         true,
         {de, de + "spiel/" + kPage, home, de + "spiel/" + kPage, de, de + "spiel/" + kPage, home, cnRoot}},
        {"family",
         "de",
         false,
         {de + kTag, de + "spiel/" + kPage + kTag, homeTagged,
          de + "spiel/" + kPage + kTag + "&utm_content=send_to_friend",
          de + kTag + "&utm_content=logo_preloader",
          de + "spiel/" + kPage + kTag + "&utm_content=button_preloader", homeTagged, cnRoot}},
        {"family",
         "en_us",
         true,
         {us, us + "game/" + kPage, home, us + "game/" + kPage, us, us + "game/" + kPage, home, cnRoot}},
        {"family",
         "en_us",
         false,
         {us + kTag, us + "game/" + kPage + kTag, homeTagged,
          us + "game/" + kPage + kTag + "&utm_content=send_to_friend",
          us + kTag + "&utm_content=logo_preloader",
          us + "game/" + kPage + kTag + "&utm_content=button_preloader", homeTagged, cnRoot}},
    };
}

TEST(Links, AddressesByRowAndHostingDomain) {
    for (const auto& c : linkCases()) {
        SCOPED_TRACE(c.portal + " " + c.country + (c.internal ? " internal" : " outside"));
        PortalWorld world(c.internal ? PortalSettings::embedded().internalHosts[1] : kOutside);
        world.select(c.portal, c.country);
        const CountryInfo& info = CountryInfo::instance();
        EXPECT_EQ(info.moreGameLink(), c.expected.more);
        EXPECT_EQ(info.thisGameLink(), c.expected.thisGame);
        EXPECT_EQ(info.homeLink(), c.expected.home);
        EXPECT_EQ(info.sendToFriendLink(), c.expected.sendToFriend);

        // logged is false for click_gamecn alone, which opens its address without writing a line.
        struct Action {
            std::function<void()> run;
            std::string address;
            bool logged;
        };
        const std::vector<Action> actions = {
            {[] { Handler::click_moregames("logo_preloader"); }, c.expected.clickMoregames, true},
            {[] { Handler::click_thisgame("button_preloader"); }, c.expected.clickThisgame, true},
            {[] { Handler::click_home(); }, c.expected.clickHome, true},
            {[] { Handler::click_gamecn(); }, c.expected.clickGamecn, false},
        };
        for (const auto& action : actions) {
            SCOPED_TRACE(action.address);
            // The actions share one world, so the list is emptied to let the size check below
            // count this action's address by itself.
            world.navigation->opened.clear();
            rt::LogCapture log;
            action.run();
            ASSERT_EQ(world.navigation->opened.size(), 1u);
            EXPECT_EQ(world.navigation->opened[0], std::make_pair(action.address, std::string("_blank")));
            EXPECT_EQ(log.lines(), action.logged ? std::vector<std::string>{"|Tester|" + action.address}
                                                 : std::vector<std::string>{});
        }

        // The desktop has no hosting page: refurbish opens and logs nothing.
        world.navigation->opened.clear();
        rt::LogCapture log;
        Handler::refurbish();
        EXPECT_TRUE(world.navigation->opened.empty());
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(Links, HomeNeedsNoRowWhileTheOtherAddressesAndActionsDo) {
    // select is not called, so there is no row. homeLink still works, as its base is the same for
    // the rows tested above, but click_home throws, since its target depends on the row: the cn
    // root or the home link.
    PortalWorld world(kOutside);
    const CountryInfo& info = CountryInfo::instance();
    EXPECT_EQ(info.homeLink(), "http://www.zidazorarez.example/" + kTag + "&utm_content=Mainscreen");
    // The unary plus turns these captureless lambdas into plain function pointers, giving the
    // braced list one element type that auto can deduce.
    for (auto read : {+[] { (void)CountryInfo::instance().moreGameLink(); },
                      +[] { (void)CountryInfo::instance().thisGameLink(); },
                      +[] { (void)CountryInfo::instance().sendToFriendLink(); },
                      +[] { Handler::click_moregames("logo_preloader"); }, +[] { Handler::click_home(); }}) {
        EXPECT_THROW(read(), rt::ArgumentError);
    }
    EXPECT_TRUE(world.navigation->opened.empty());
}

TEST(Links, QueryValuesAreEncodedSoTheyCannotChangeTheAddress) {
    // This host has a single dot, so its short form is the whole text. Unencoded, its & would
    // start a second utm_source and its # would cut off the rest of the query as a fragment.
    PortalWorld world("evil.site&utm_source=x#frag");
    world.select("family", "de");
    GameInfo::name = "vellumbra fizz&more";
    const std::string tag =
        "?utm_medium=brandedgames_external&utm_campaign=vellumbra%20fizz%26more&utm_source=evil.site%26utm_"
        "source%3Dx%23frag";
    EXPECT_EQ(CountryInfo::instance().moreGameLink(), "http://de.zidazo-family.example/" + tag);
    // The é is two bytes in UTF-8, C3 and A9, and each is encoded by itself; the slash becomes
    // %2F.
    Handler::click_moregames("a&b c#d/é");
    ASSERT_EQ(world.navigation->opened.size(), 1u);
    EXPECT_EQ(world.navigation->opened[0].first,
              "http://de.zidazo-family.example/" + tag + "&utm_content=a%26b%20c%23d%2F%C3%A9");
    EXPECT_EQ(links::percentEncode("AZaz09-._~"), "AZaz09-._~");
}

TEST(Links, AFailedNavigationIsLoggedAndPlayGoesOn) {
    PortalWorld world(kOutside);
    world.select("family", "cn");
    // From here the navigation reports failure. click_moregames logs its address first and then
    // the failure, while click_gamecn has just the failure line, which makes three lines for two
    // clicks.
    world.navigation->succeeds = false;
    rt::LogCapture log;
    Handler::click_moregames("logo_preloader");
    Handler::click_gamecn();
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"|Tester|http://cn.zidazo-games.example/moregames/",
                                        "Could not open http://cn.zidazo-games.example/moregames/",
                                        "Could not open http://cn.zidazo-games.example"}));
}

TEST(Links, RefurbishFollowsOnlyAWebAddressOfTheHostingPage) {
    // page holds the hosting page's answers by script call, and a missing key means no answer.
    // calls is the expected order of questions, opened the expected pairs of address and window.
    struct Case {
        std::map<std::string, std::string> page;
        std::vector<std::string> calls;
        std::vector<std::pair<std::string, std::string>> opened;
    };
    const std::vector<Case> cases = {
        {{}, {"location.reload"}, {}},
        {{{"location.reload", ""}}, {"location.reload", "window.location.href.toString"}, {}},
        {{{"location.reload", ""}, {"window.location.href.toString", "https://host.example/game.html"}},
         {"location.reload", "window.location.href.toString"},
         {{"https://host.example/game.html", "_top"}}},
        {{{"location.reload", ""}, {"window.location.href.toString", "http://host.example/"}},
         {"location.reload", "window.location.href.toString"},
         {{"http://host.example/", "_top"}}},
        {{{"location.reload", ""}, {"window.location.href.toString", "javascript:alert(1)"}},
         {"location.reload", "window.location.href.toString"},
         {}},
        {{{"location.reload", ""}, {"window.location.href.toString", "file:///etc/passwd"}},
         {"location.reload", "window.location.href.toString"},
         {}},
        {{{"location.reload", ""}, {"window.location.href.toString", "http://host.example/\n-x"}},
         {"location.reload", "window.location.href.toString"},
         {}},
    };
    for (const auto& c : cases) {
        PortalWorld world;
        world.navigation->page = c.page;
        rt::LogCapture log;
        Handler::refurbish();
        EXPECT_EQ(world.navigation->calls, c.calls);
        EXPECT_EQ(world.navigation->opened, c.opened);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(Links, OnTheDesktopActionsGoToTheBrowserAndTheMissingPageIsIgnored) {
    PortalWorld world(kOutside);
    world.select("family", "en_us");
    // With no navigation installed the clicks reach rt::Navigator, whose launcher is replaced
    // below so that no real browser starts.
    Navigation::install(nullptr);
    std::vector<std::vector<std::string>> launched;
    bool launches = true;
    // The launcher records its arguments before answering, so a failed launch is listed too. A
    // number means started and nullopt means failed.
    rt::Navigator::setLauncher([&](const std::vector<std::string>& argv) -> std::optional<int> {
        launched.push_back(argv);
        return launches ? std::optional<int>(1) : std::nullopt;
    });
    rt::Navigator::clearRequests();
    rt::ScriptBridge::clearCalls();

    const std::string address = "http://www.zidazo-family.example/" + kTag + "&utm_content=logo_preloader";
    rt::LogCapture log;
    Handler::click_moregames("logo_preloader");
    launches = false;
    Handler::click_moregames("logo_preloader");
    Handler::refurbish();
    EXPECT_EQ(launched,
              (std::vector<std::vector<std::string>>{{"xdg-open", address}, {"xdg-open", address}}));
    ASSERT_EQ(rt::Navigator::requests().size(), 2u);
    EXPECT_EQ(rt::Navigator::requests()[0].window, "_blank");
    // The reload got no answer, so the page's address is not asked for and refurbish adds no third
    // request.
    EXPECT_EQ(rt::ScriptBridge::calls(), std::vector<std::string>{"location.reload"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"|Tester|" + address, "|Tester|" + address,
                                                     "Could not open " + address}));
    // The launcher holds references to launched and launches, so it must be removed before they go
    // out of scope.
    rt::Navigator::setLauncher(nullptr);
    rt::Navigator::clearRequests();
}

}  // namespace
}  // namespace portal
