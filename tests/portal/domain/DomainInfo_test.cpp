/*
 * Runs DomainInfo over a table of host names and checks the name it keeps, its short form and
 * whether it counts as allowed, then checks what the shared instance holds by default.
 */
#include <gtest/gtest.h>

#include "portal/domain/DomainData.hpp"
#include "portal/domain/DomainInfo.hpp"

namespace portal {
namespace {

TEST(DomainInfo, ShortFormAndInternalTestOfHostingDomains) {
    const auto& internal = DomainData::allowedDomain();
    ASSERT_EQ(internal.size(), 4u);
    struct Case {
        std::string domain, shortForm;
        bool allowed;
    };
    // The short form is the last two labels between dots, so a trailing dot leaves "example." with
    // an empty last label. An allowed name must equal a list entry exactly: other capitals, an
    // added dot or a subdomain fail.
    const std::vector<Case> cases = {
        {"localhost", "offline_play", false},
        {"", "offline_play", false},
        {"LOCALHOST", "LOCALHOST", false},
        {"intranet", "intranet", false},
        {"a.b.c", "b.c", false},
        {"b.c", "b.c", false},
        {"www.games.site.example", "site.example", false},
        {internal[0], "zidazorarez.example", true},
        {internal[1], "tevrin-studio.example", true},
        {internal[2], "zidazorarez.example", true},
        {internal[3], "zidazorarez.example", true},
        {"GAMES.zidazorarez.example", "zidazorarez.example", false},
        {internal[0] + ".", "example.", false},
        {"x." + internal[0], "zidazorarez.example", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.domain + "\"");
        DomainInfo info(c.domain, internal);
        EXPECT_EQ(info.domain(), c.domain);
        EXPECT_EQ(info.domainAb(), c.shortForm);
        EXPECT_EQ(info.allowed(), c.allowed);
    }
}

TEST(DomainInfo, TheDesktopRunsOfflineAndOutsideTheInternalHosts) {
    // Dropping the instance keeps one left by an earlier test from deciding the result.
    DomainInfo::destroyInstance();
    EXPECT_EQ(DomainInfo::instance().domain(), "localhost");
    EXPECT_EQ(DomainInfo::instance().domainAb(), "offline_play");
    EXPECT_FALSE(DomainInfo::instance().allowed());
}

}  // namespace
}  // namespace portal
