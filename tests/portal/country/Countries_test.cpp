/*
 * Checks how a country table is read from XML and how a portal name and then a country code select
 * one of its rows. The portal picks the section and the code picks a row inside it, so most tests
 * call setPortal, then setCountry, then read the current row. A refused portal, an early read or a
 * malformed table shows up as an rt::ArgumentError whose text is compared, while an unknown
 * country code logs two lines and falls back. Each test builds its own Countries, so no selection
 * carries over from one to the next.
 */
#include <gtest/gtest.h>

#include "portal/country/Countries.hpp"
#include "portal/data/CountriesData.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"

namespace portal {
namespace {

// The codes of the family section in row order, as the fallback message lists them. The girl case
// expects the same text, so both sections must keep the same codes in the same order.
const std::string kFamilyCodes = "arg,mx,ar,br,cn,de,es,fr,id,in,it,jp,nl,pl,pt,ru,se,en_uk,en_us";

// Turns a refusal into text that can be compared. An exception of another type passes through and
// fails the test, and a call that throws nothing yields the marker, which matches no expected
// message.
template <typename F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const rt::ArgumentError& e) {
        return e.what();
    }
    return "<no error>";
}

TEST(Countries, CountryCodesSelectTheirRowOrFallBackToTheFirstRowWithTwoLines) {
    struct Case {
        std::string portal, code;
        std::string row;
        int language;
        std::vector<std::string> lines;
    };
    // A code missing from the section selects that section's first row: "tr" in family gives arg
    // with language 18, and "de" in teen gives en_us, its single row. The empty code and "EN_US"
    // fall back too, so matching is exact and depends on case.
    const std::vector<Case> cases = {
        {"family", "en_us", "en_us", 1, {}},
        {"family", "en_uk", "en_uk", 2, {}},
        {"family", "cn", "cn", 17, {}},
        {"pibbon", "se", "se", 10, {}},
        {"family",
         "tr",
         "arg",
         18,
         {"|MFW|Error in the country value,set country with default value : arg",
          "|MFW|Please set country with value : " + kFamilyCodes}},
        {"family",
         "",
         "arg",
         18,
         {"|MFW|Error in the country value,set country with default value : arg",
          "|MFW|Please set country with value : " + kFamilyCodes}},
        {"girl",
         "EN_US",
         "arg",
         18,
         {"|MFW|Error in the country value,set country with default value : arg",
          "|MFW|Please set country with value : " + kFamilyCodes}},
        {"teen",
         "de",
         "en_us",
         1,
         {"|MFW|Error in the country value,set country with default value : en_us",
          "|MFW|Please set country with value : en_us"}},
        {"wendle",
         "en_us",
         "nl",
         3,
         {"|MFW|Error in the country value,set country with default value : nl",
          "|MFW|Please set country with value : nl"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portal + " / \"" + c.code + "\"");
        Countries countries(CountriesData::DATA());
        countries.setPortal(c.portal);
        // Capturing starts after setPortal, so the compared lines come from setCountry alone.
        rt::LogCapture log;
        countries.setCountry(c.code);
        EXPECT_EQ(countries.current().name, c.row);
        EXPECT_EQ(countries.current().language, c.language);
        EXPECT_EQ(log.lines(), c.lines);
    }
}

TEST(Countries, AnUnknownPortalIsRefusedWithTheSectionNamesAndKeepsTheSelection) {
    Countries countries(CountriesData::DATA());
    countries.setPortal("girl");
    // "Family" differs from a real section in case alone and is still refused. The check comes
    // before the switch, so girl stays selected.
    EXPECT_EQ(errorOf([&] { countries.setPortal("Family"); }),
              "Please set portal with value : family,tween,girl,teen,pibbon,wendle");
    EXPECT_EQ(countries.portal(), "girl");
}

TEST(Countries, ASectionLackingTheCurrentCodeStaysSelectedAndAsksForANewCountry) {
    Countries countries(CountriesData::DATA());
    countries.setPortal("family");
    countries.setCountry("fr");
    // Unlike an unknown portal, this error is thrown after the section has changed. A caller that
    // catches it is already in teen, holding the code fr that teen lacks, and must set a country
    // before reading a row.
    EXPECT_EQ(errorOf([&] { countries.setPortal("teen"); }), "Please reset country with value : en_us");
    EXPECT_EQ(countries.portal(), "teen");
    EXPECT_EQ(countries.countryGroup(), std::vector<std::string>{"en_us"});
    // The old code has no row in teen: reading the row asks for a country instead of failing.
    EXPECT_EQ(errorOf([&] { (void)countries.current(); }), "Please set country");
    countries.setCountry("en_us");
    EXPECT_EQ(countries.current().domain, "www.zidazo-teen.example");
}

TEST(Countries, ReadsBeforeAPortalOrACountryAreRefused) {
    Countries countries(CountriesData::DATA());
    // With neither value set, the missing portal is reported first; the country is asked for once
    // a portal is there.
    EXPECT_EQ(errorOf([&] { (void)countries.current(); }), "Please set portal");
    EXPECT_EQ(errorOf([&] { (void)countries.countryGroup(); }), "Please set portal");
    countries.setPortal("family");
    EXPECT_EQ(errorOf([&] { (void)countries.current(); }), "Please set country");
}

TEST(Countries, ACodeSetBeforeAnyPortalIsTakenAsItIs) {
    Countries countries(CountriesData::DATA());
    rt::LogCapture log;
    // No section exists to check against yet, so the code is kept without a fallback or a log
    // line. It is looked up when setPortal selects tween, which has a de row.
    countries.setCountry("de");
    countries.setPortal("tween");
    EXPECT_EQ(countries.current().game, "spiel");
    EXPECT_TRUE(log.lines().empty());
}

TEST(Countries, MalformedTablesAreRefusedWhenRead) {
    // Each document breaks one rule, and the message names the row and section where there is one.
    // The duplicate rows have different domains, so the name alone makes them clash.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<data><family><country name=\"de\" domain=\"http://de.example\" game=\"spiel\" language=\"5\"/>"
         "</family></data>",
         "Country table: row \"de\" of family has a host that is not bare: \"http://de.example\""},
        {"<data><family><country name=\"de\" domain=\"de.example/x\" game=\"g\" "
         "language=\"5\"/></family></data>",
         "Country table: row \"de\" of family has a host that is not bare: \"de.example/x\""},
        {"<data><family><country name=\"de\" domain=\"de.example\" game=\"g\" "
         "language=\"five\"/></family></data>",
         "Country table: row \"de\" of family has no valid language number"},
        {"<data><family><country name=\"de\" domain=\"a.example\" game=\"g\" language=\"5\"/>"
         "<country name=\"de\" domain=\"b.example\" game=\"g\" language=\"5\"/></family></data>",
         "Country table: row \"de\" of family appears twice"},
        {"<data><family>", "Country table: the document is not well-formed XML"},
    };
    for (const auto& [doc, message] : cases) {
        SCOPED_TRACE(doc);
        // Construction alone must throw; no portal is set and no row is read.
        EXPECT_EQ(errorOf([&] { Countries c(doc); }), message);
    }
}

TEST(Countries, CommentsAreNotRows) {
    // One comment stands beside the section and the other hides a complete row, so counting either
    // as an element would add a section or a row.
    Countries countries(
        "<data><!-- a note --><family><!-- <country name=\"xx\" domain=\"x.example\" game=\"g\" "
        "language=\"1\"/> -->"
        "<country name=\"de\" domain=\"de.example\" game=\"spiel\" language=\"5\"/></family></data>");
    EXPECT_EQ(countries.sections(), std::vector<std::string>{"family"});
    ASSERT_EQ(countries.rows("family").size(), 1u);
    EXPECT_EQ(countries.rows("family")[0], (CountryItem{"de", "de.example", "spiel", 5}));
}

}  // namespace
}  // namespace portal
