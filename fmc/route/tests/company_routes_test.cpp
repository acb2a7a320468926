/*
 * Tests the reading of the company-route file and of the ident file against small files written
 * into a simulator folder. A route is found by name, which gives its line number counted from 1,
 * and loaded from that line into a route of the base fixture. The tests fix where a load begins
 * and ends, how names and idents are cut, and the clock stamp that marks the legs of one load. The
 * clock moves only when a test advances it, which makes the stamps exact. The ident tests check
 * the buffer limits and the defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fmc/route/company_routes.h"
#include "fmc/route/route_legs.h"
#include "navdata_writer.h"
#include "route_builder.h"
#include "win32/host.h"
#include "win32/win32.h"

using namespace navtest;
using routetest::Idents;
using Strings = std::vector<std::string>;

namespace {

// GoogleTest builds a new fixture object for each test, so every test has its own folder member
// and writes the files it needs.
class CompanyRoutes : public routetest::RouteTest {
protected:
    void WriteRoutes(const std::vector<std::string>& lines) { folder.WriteNavdata("wpNavRTE.txt", JoinLines(lines)); }
    SimFolder folder;
};

const std::vector<std::string> kAirways = {
    "ABC 001 FIXA 47.000000 -122.000000",
    "ABC 002 FIXB 47.500000 -122.500000",
    "ABCD 001 FIXC 48.000000 -123.000000",
    "ABC 003 FIXD 49.000000 -124.000000",
    "J5 001 LONGIDENTNAME 45.000000 -120.000000",
    "J5 002 SHORT",
    "J5 003 FIXE 46.000000 -121.000000",
};

TEST_F(CompanyRoutes, FindCompanyRouteMatchesTheWholeFirstWordOnly) {
    WriteRoutes(kAirways);
    EXPECT_EQ(FindCompanyRoute("ABC"), 1);
    EXPECT_EQ(FindCompanyRoute("ABCD"), 3);
    EXPECT_EQ(FindCompanyRoute("J5"), 5);
    EXPECT_EQ(FindCompanyRoute("AB"), 0);
    EXPECT_EQ(FindCompanyRoute("abc"), 0);
    EXPECT_EQ(FindCompanyRoute(""), 0);
}

TEST_F(CompanyRoutes, AMissingFileHoldsNoRoute) {
    EXPECT_EQ(FindCompanyRoute("ABC"), 0);
    LoadCompanyRoute("ABC", &a, 1);
    EXPECT_EQ(a.legCount, 0);
}

TEST_F(CompanyRoutes, LoadCompanyRouteTakesOneRunAndStampsItsLegs) {
    WriteRoutes(kAirways);
    LoadCompanyRoute("ABC", &a, FindCompanyRoute("ABC"));
    // The later ABC line stands behind another route: it is not part of this one.
    EXPECT_EQ(Idents(&a), (Strings{"FIXA", "FIXB"}));
    const RouteLeg* first = FirstLeg(&a);
    EXPECT_EQ(first->kind, LEG_COMPANY_ROUTE);
    EXPECT_STREQ(first->groupName, "ABC");
    EXPECT_EQ(first->frequency, 0.0f);
    EXPECT_EQ(first->next->latitude, 47.5);
    // The clock starts above 2^31 ms: the stamp is its unsigned value.
    EXPECT_EQ(first->pathStartLatitude, static_cast<double>(win32host::Now()));
    EXPECT_EQ(first->next->pathStartLatitude, first->pathStartLatitude);
    LoadCompanyRoute("ABC", &a, 0);
    EXPECT_EQ(a.legCount, 2);
}

// One reading of the file finds the route and loads it as the two readings do.
TEST_F(CompanyRoutes, OneReadingFindsAndLoadsWhatTwoReadingsGive) {
    WriteRoutes(kAirways);
    for (const char* name : {"ABC", "ABCD", "J5", "AB", "abc", ""}) {
        // Both routes are emptied for each name, so that legs of the previous name cannot make a
        // failed load look right.
        ClearRoute(&a);
        ClearRoute(&b);
        const int32_t line = FindCompanyRoute(name);
        LoadCompanyRoute(name, &a, line);
        EXPECT_EQ(FindAndLoadCompanyRoute(name, &b), line) << name;
        EXPECT_EQ(Idents(&b), Idents(&a)) << name;
        if (b.legCount > 0) {
            // The clock stands still between the two loads, so the stamps can be compared exactly.
            EXPECT_EQ(FirstLeg(&b)->pathStartLatitude, FirstLeg(&a)->pathStartLatitude);
        }
    }
    // A file that is there but empty must give the same answer as an unknown name.
    folder.WriteNavdata("wpNavRTE.txt", "");
    ClearRoute(&b);
    EXPECT_EQ(FindAndLoadCompanyRoute("ABC", &b), 0);
    EXPECT_EQ(b.legCount, 0);
}

TEST_F(CompanyRoutes, TwoLoadsGetTwoStamps) {
    WriteRoutes(kAirways);
    LoadCompanyRoute("ABCD", &a, 3);
    // Without this step both loads would fall on the same clock value and get equal stamps.
    win32host::AdvanceClock(100);
    LoadCompanyRoute("ABCD", &b, 3);
    EXPECT_EQ(FirstLeg(&b)->pathStartLatitude - FirstLeg(&a)->pathStartLatitude, 100.0);
}

// LONGIDENTNAME keeps its first seven characters. The line without coordinates adds no leg but
// does not end the run either, as FIXE behind it is still loaded.
TEST_F(CompanyRoutes, ALongIdentIsCutAndAnIncompleteLineSkipped) {
    WriteRoutes(kAirways);
    LoadCompanyRoute("J5", &a, 5);
    EXPECT_EQ(Idents(&a), (Strings{"LONGIDE", "FIXE"}));
    // The name of a long route is cut to the group field.
    WriteRoutes({"VERYLONGROUTENAME123 001 FIXA 1.0 2.0"});
    LoadCompanyRoute("VERYLONGROUTENAME123", &b, 1);
    EXPECT_STREQ(FirstLeg(&b)->groupName, "VERYLONGROUTENA");
}

TEST_F(CompanyRoutes, ALoadStopsAtTheRouteLimit) {
    std::vector<std::string> lines;
    // Ten lines more than a route can hold, all of one name, so that only the limit can end the
    // load.
    for (int i = 0; i < kMaxRouteLegs + 10; ++i) lines.push_back("LONG " + std::to_string(i) + " W" + std::to_string(i) + " 1.0 2.0");
    WriteRoutes(lines);
    LoadCompanyRoute("LONG", &a, 1);
    EXPECT_EQ(a.legCount, kMaxRouteLegs);
}

// Windows drops only the trailing blanks of a default; the first two defaults
// begin with a blank that the IDENT page shows.
bool ProfileKeepsLeadingBlanksOfDefaults() {
    char text[8];
    GetPrivateProfileStringA("Ident", "None", " x", text, sizeof(text), "/nonexistent/fmc_ident.txt");
    return std::string(text) == " x";
}

// The 16 letters of CoData are cut to nine, and EngData to twelve characters, the last of them a
// blank. The key opprogram in small letters is found too.
TEST_F(CompanyRoutes, ReadIdentFileTakesTheFileCutToTheBuffers) {
    char navData[kNavDataTextSize];
    char opProgram[kOpProgramTextSize];
    char coData[kCoDataTextSize];
    char engData[kEngDataTextSize];
    folder.WriteNavdata("fmc_ident.txt",
                        "[Ident]\r\nNavData=PNW1310\r\nopprogram=OP-7\r\nCoData=ABCDEFGHIJKLMNOP\r\nEngData=ENGINE TEXT TOO LONG\r\n");
    ReadIdentFile(navData, opProgram, coData, engData);
    EXPECT_STREQ(navData, "PNW1310");
    EXPECT_STREQ(opProgram, "OP-7");
    EXPECT_STREQ(coData, "ABCDEFGHI");
    EXPECT_STREQ(engData, "ENGINE TEXT ");
}

TEST_F(CompanyRoutes, ReadIdentFileGivesTheDefaultsOfMissingKeys) {
    // The expected defaults begin with blanks, so the test means something only where the profile
    // function keeps them.
    if (!ProfileKeepsLeadingBlanksOfDefaults()) {
        GTEST_SKIP() << "the Win32 layer's GetPrivateProfileStringA drops a default's leading blanks";
    }
    char navData[kNavDataTextSize];
    char opProgram[kOpProgramTextSize];
    char coData[kCoDataTextSize];
    char engData[kEngDataTextSize];
    ReadIdentFile(navData, opProgram, coData, engData);
    EXPECT_STREQ(navData, " EE_WC_PS_H001");
    EXPECT_STREQ(opProgram, " BF-PFD-H06");
    EXPECT_STREQ(coData, "ZMSQ52");
    // The engine text's buffer holds 12 characters: its own default is cut there.
    EXPECT_STREQ(engData, "GE CF6-80C2B");
    // With one key in the file, that value is taken and the missing key still gets its default.
    folder.WriteNavdata("fmc_ident.txt", "[Ident]\r\nNavData=PNW1310\r\n");
    ReadIdentFile(navData, opProgram, coData, engData);
    EXPECT_STREQ(navData, "PNW1310");
    EXPECT_STREQ(opProgram, " BF-PFD-H06");
}

}  // namespace
