// The project's real navigation data: the region the simulator folder ships, and
// the world's, which the benchmarks read (skipped when it is not there).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "fmc/route/company_routes.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"
#include "navdb_reference.h"
#include "win32/host.h"

namespace {

// The navigation database and the work routes are global, so both are cleared before a test as
// well as after it; otherwise records or legs left by another test in the same process would
// change the counts. TearDown also resets the current directory that the first test sets.
class NavdataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        FreeNavDatabase();
        ResetRouteModel();
    }
    void TearDown() override {
        FreeNavDatabase();
        ResetRouteModel();
        win32host::SetCurrentDirectory("");
    }
};

// Walks the loaded list beside the expected vector and compares raw bytes up to the next pointer,
// padding included. The links themselves cannot agree, because the expected records stand in a
// vector and are not chained.
template <class Record>
void ExpectSameRecords(const Record* first, const std::vector<Record>& expected) {
    size_t i = 0;
    for (const Record* r = first; r != nullptr && i < expected.size(); r = r->next, ++i) {
        ASSERT_EQ(std::memcmp(r, &expected[i], offsetof(Record, next)), 0) << "record " << i;
    }
    EXPECT_EQ(i, expected.size());
}

TEST_F(NavdataFiles, TheShippedRegionLoadsFromTheSimulatorFolder) {
    win32host::SetCurrentDirectory(FMCROUTE_SIMROOT);
    LoadAirports();
    LoadNavaids();
    LoadFixes();
    EXPECT_EQ(navDatabase.airportCount, 1132);
    EXPECT_EQ(navDatabase.navaidCount, 168);
    EXPECT_EQ(navDatabase.fixCount, 2851);
    RunwayRecord runway;
    FindRunwayRecord(&runway, "KSEA", "16L");
    // The name keeps all 24 columns of its field, so the five trailing blanks belong to the
    // expected text.
    EXPECT_STREQ(runway.name, "SEATTLE TACOMA INTL     ");
    EXPECT_EQ(runway.runwayLength, 11901);
    // The frequency is held as a float; against the double 110.30 the comparison would fail on
    // rounding.
    EXPECT_EQ(runway.ilsFrequency, 110.30f);
    EXPECT_EQ(runway.elevation, 433);
    EXPECT_EQ(AirportHasRunway("KPDX", "03"), 1);
    IdentMatchRecord match;
    EXPECT_GE(LookupIdent("SEA", &match), 1);
    EXPECT_EQ(match.navaidCounts[NavaidTypeIndex("VORT")], 1);
    // An airport has a record for each runway but counts as one match, so the total is 1 and
    // FindSingleMatch below has a single place to return.
    EXPECT_EQ(LookupIdent("KSEA", &match), 1);
    double lat = 0.0;
    double lon = 0.0;
    ASSERT_NE(FindSingleMatch(&match, &lat, &lon), nullptr);
    EXPECT_NEAR(lat, 47.46, 0.01);

    // The line found here is handed to LoadCompanyRoute, so a wrong line would show up in the leg
    // count and the first ident too.
    const int32_t line = FindCompanyRoute("V23");
    EXPECT_EQ(line, 1236);
    LoadCompanyRoute("V23", &WorkRouteB, line);
    EXPECT_EQ(WorkRouteB.legCount, 79);
    EXPECT_STREQ(FirstLeg(&WorkRouteB)->ident, "YCD");
}

TEST_F(NavdataFiles, TheWorldLoadsAsThePlainReadingReadsIt) {
    const std::filesystem::path world = FMCROUTE_WORLD_NAVDATA;
    // The fix file stands for the whole set: if it is there, the other two are expected as well.
    if (!std::filesystem::exists(world / "wpNavFIX.txt")) GTEST_SKIP() << "no world navigation data at " << world;
    const std::string apt = (world / "wpNavAPT.txt").string();
    const std::string aid = (world / "wpNavAID.txt").string();
    const std::string fix = (world / "wpNavFIX.txt").string();
    LoadAirportsFile(apt.c_str());
    LoadNavaidsFile(aid.c_str());
    LoadFixesFile(fix.c_str());
    EXPECT_EQ(navDatabase.airportCount, 57874);
    EXPECT_EQ(navDatabase.navaidCount, 15054);
    EXPECT_EQ(navDatabase.fixCount, 119720);
    ExpectSameRecords(FirstAirportRecord(), reference::ReadAirports(apt.c_str()));
    ExpectSameRecords(FirstNavaidRecord(), reference::ReadNavaids(aid.c_str()));
    ExpectSameRecords(FirstFixRecord(), reference::ReadFixes(fix.c_str()));
}

}  // namespace
