/*
 * Pins the country table and settings that ship with the program, then feeds the settings parser
 * documents with one attribute spoiled at a time. The family rows are compared with a list kept
 * here, and the other large sections are compared with family, so a change to the list's codes or
 * languages has to be made in all of them. The host of the cn rows is also held in the settings,
 * and the two copies must agree.
 */
#include <gtest/gtest.h>

#include <set>

#include "portal/country/Countries.hpp"
#include "portal/data/CountriesData.hpp"
#include "portal/data/PortalSettings.hpp"
#include "runtime/base/Errors.hpp"

namespace portal {
namespace {

// The host is left out because family, tween and girl share these values but differ in their
// hosts, except for cn.
struct Row {
    std::string code, game;
    int language;
};
// The 19 rows of family, tween and girl without their hosts, in table order.
const std::vector<Row> kRows = {
    {"arg", "game", 18},       {"mx", "game", 19},   {"ar", "game", 1},    {"br", "jogo", 7},
    {"cn", "moregames", 17},   {"de", "spiel", 5},   {"es", "juego", 6},   {"fr", "jeu", 4},
    {"id", "permainanme", 14}, {"in", "game", 2},    {"it", "gioco", 9},   {"jp", "game", 16},
    {"nl", "spel", 3},         {"pl", "gra", 11},    {"pt", "jogo", 8},    {"ru", "igra", 12},
    {"se", "spel_", 10},       {"en_uk", "game", 2}, {"en_us", "game", 1},
};

TEST(ShippedCountryTable, HoldsTheSixSectionsWithTheirRows) {
    Countries table(CountriesData::DATA());
    const PortalSettings& settings = PortalSettings::embedded();
    ASSERT_EQ(table.sections(),
              (std::vector<std::string>{"family", "tween", "girl", "teen", "pibbon", "wendle"}));
    // Runs parallel to the section names asserted above, so a section added or moved there needs
    // its size changed at the same index.
    const std::vector<std::size_t> sizes = {19, 19, 19, 1, 19, 1};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto& rows = table.rows(table.sections()[i]);
        EXPECT_EQ(rows.size(), sizes[i]) << table.sections()[i];
        std::set<std::string> codes;
        for (const auto& row : rows) {
            // insert reports false for a code already in the set, which exposes a repeated row
            // even when the row count is right.
            EXPECT_TRUE(codes.insert(row.name).second) << row.name << " twice in " << table.sections()[i];
            EXPECT_TRUE(isBareHost(row.domain)) << row.domain;
        }
    }

    const auto& family = table.rows("family");
    // Stops the test on a wrong size, because the loop below indexes both lists with the same i.
    ASSERT_EQ(family.size(), kRows.size());
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        SCOPED_TRACE(kRows[i].code);
        EXPECT_EQ(family[i].name, kRows[i].code);
        EXPECT_EQ(family[i].game, kRows[i].game);
        EXPECT_EQ(family[i].language, kRows[i].language);
    }

    // Comparing with family, itself just checked against kRows, ties these two sections to the
    // same codes, games and languages in the same order.
    for (const char* other : {"tween", "girl"}) {
        const auto& rows = table.rows(other);
        ASSERT_EQ(rows.size(), family.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(std::string(other) + " " + rows[i].name);
            EXPECT_EQ(rows[i].name, family[i].name);
            EXPECT_EQ(rows[i].game, family[i].game);
            EXPECT_EQ(rows[i].language, family[i].language);
            // The cn row is exempt because all three sections share one host there, which the next
            // loop compares with the settings.
            if (rows[i].name != "cn") {
                EXPECT_NE(rows[i].domain, family[i].domain);
            }
        }
    }
    for (const char* section : {"family", "tween", "girl"}) {
        for (const auto& row : table.rows(section)) {
            if (row.name == "cn") {
                EXPECT_EQ(row.domain, settings.cnPortalHost) << section;
            }
        }
    }

    // pibbon repeats the codes and languages of family but uses "game" in every row, even where
    // family has a local word such as "spiel". Its hosts go into a set, so 19 equal hosts collapse
    // to a size of 1.
    const auto& pibbon = table.rows("pibbon");
    std::set<std::string> pibbonHosts;
    for (std::size_t i = 0; i < pibbon.size(); ++i) {
        EXPECT_EQ(pibbon[i].name, family[i].name);
        EXPECT_EQ(pibbon[i].language, family[i].language);
        EXPECT_EQ(pibbon[i].game, "game");
        pibbonHosts.insert(pibbon[i].domain);
    }
    EXPECT_EQ(pibbonHosts.size(), 1u);

    EXPECT_EQ(table.rows("teen"),
              (std::vector<CountryItem>{{"en_us", "www.zidazo-teen.example", "game", 1}}));
    ASSERT_EQ(table.rows("wendle").size(), 1u);
    EXPECT_EQ(table.rows("wendle")[0].name, "nl");
    EXPECT_EQ(table.rows("wendle")[0].game, "game");
    EXPECT_EQ(table.rows("wendle")[0].language, 3);
}

TEST(ShippedSettings, AreWellFormed) {
    const PortalSettings& s = PortalSettings::embedded();
    EXPECT_EQ(s.scheme, "http");
    EXPECT_TRUE(isBareHost(s.cnPortalHost));
    EXPECT_TRUE(isBareHost(s.homeHost));
    // The parser demands the same count of four and the same identifier lengths of 15 and 32, so
    // these checks and the parser's rules have to change together.
    EXPECT_EQ(s.internalHosts.size(), 4u);
    EXPECT_TRUE(isLowerHex(s.adPublisherId, 15));
    EXPECT_TRUE(isLowerHex(s.corvelId, 32));
    // The embedded list of internal hosts must not contain the local machine's name.
    EXPECT_EQ(std::count(s.internalHosts.begin(), s.internalHosts.end(), "localhost"), 0);
}

// Builds a settings document that is valid except for the one attribute given, so a refusal can be
// traced to that attribute. The value "<absent>" drops the attribute instead of setting it. Values
// are written without XML escaping, so they must not contain quotes, ampersands or angle brackets.
std::string settingsDocument(const std::string& attribute, const std::string& value) {
    std::map<std::string, std::string> attributes = {
        {"scheme", "http"},
        {"cnPortalHost", "cn.example"},
        {"homeHost", "home.example"},
        {"internalHosts", "a.example,b.example,c.example,d.example"},
        {"adPublisherId", "0123456789abcde"},
        {"corvelId", "0123456789abcdef0123456789abcdef"},
    };
    if (value == "<absent>")
        attributes.erase(attribute);
    else
        attributes[attribute] = value;
    std::string doc = "<data";
    for (const auto& [k, v] : attributes) doc += " " + k + "=\"" + v + "\"";
    return doc + "/>";
}

TEST(PortalSettings, EachSettingIsCheckedInFormWhenRead) {
    struct Case {
        std::string attribute, value, message;
    };
    // Each value misses by one property. "a.example,,c.example,d.example" still splits into four
    // names, so it passes the count and fails on the empty second one. "0123456789ABCDE" has the
    // right 15 characters but in upper case, "0123456789abcd" is one digit short, and the long
    // corvelId has its 32 characters but ends in g.
    const std::vector<Case> cases = {
        {"scheme", "ftp", "Portal settings: scheme must be http or https"},
        {"scheme", "<absent>", "Portal settings: missing scheme"},
        {"cnPortalHost", "http://cn.example",
         "Portal settings: cnPortalHost is not a bare host name: \"http://cn.example\""},
        {"homeHost", "home.example/", "Portal settings: homeHost is not a bare host name: \"home.example/\""},
        {"homeHost", "home example", "Portal settings: homeHost is not a bare host name: \"home example\""},
        {"homeHost", "-home.example", "Portal settings: homeHost is not a bare host name: \"-home.example\""},
        {"homeHost", "home..example", "Portal settings: homeHost is not a bare host name: \"home..example\""},
        {"internalHosts", "a.example,b.example,c.example",
         "Portal settings: internalHosts must name four hosts"},
        {"internalHosts", "a.example,,c.example,d.example",
         "Portal settings: internalHosts holds a name that is not a bare host: \"\""},
        {"adPublisherId", "0123456789ABCDE",
         "Portal settings: adPublisherId must be 15 lowercase hexadecimal digits"},
        {"adPublisherId", "0123456789abcd",
         "Portal settings: adPublisherId must be 15 lowercase hexadecimal digits"},
        {"adPublisherId", "<absent>", "Portal settings: missing adPublisherId"},
        {"corvelId", "0123456789abcdef0123456789abcdeg",
         "Portal settings: corvelId must be 32 lowercase hexadecimal digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute + "=" + c.value);
        try {
            (void)PortalSettings::parse(settingsDocument(c.attribute, c.value));
            // Reached when parse throws nothing; without it an accepted document would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const rt::ArgumentError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // Shows that the unspoiled attributes are accepted, so the refusals above come from the
    // changed value. It also covers the second allowed scheme and the order of the split hosts.
    PortalSettings ok = PortalSettings::parse(settingsDocument("scheme", "https"));
    EXPECT_EQ(ok.scheme, "https");
    EXPECT_EQ(ok.internalHosts,
              (std::vector<std::string>{"a.example", "b.example", "c.example", "d.example"}));
}

}  // namespace
}  // namespace portal
