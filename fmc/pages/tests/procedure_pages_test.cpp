// The HOLD, DEP/ARR INDEX and DEPARTURES pages where their layout or a restored
// record's odd value is the point.
#include "fmc/frame/tests/fmc_test_bed.h"
#include "fmc/pages/tests/cdu_picture.h"
#include "fmc/route/departures_arrivals.h"
#include "fmc/entry/holds.h"
#include "fmc/route/leg_constraints.h"

namespace fmc_test {
namespace {

// Builds routes and hold data directly in Rte1 and fmcStateRecord, then draws the procedure pages
// and checks both the picture and what the draw changed in the state. Drawing is not read-only
// here: the hold page corrects a bad hold number and leaves for LEGS when no hold remains. SetUp
// empties both routes and points the pages at route 1. TearDown frees the departure and arrival
// lists before the base fixture is taken down.
class ProcedurePages : public FmcTest {
protected:
    void SetUp() override {
        FmcTest::SetUp();
        ClearRoute(&Rte1);
        ClearRoute(&Rte2);
        fmcData.fmcStateRecord.legsPageRoute = 1;
        fmcData.fmcStateRecord.holdPageRoute = 1;
        fmcData.fmcStateRecord.holdNumber = 1;
        fmcData.performanceRecord.transitionAltitude = 18000;
    }
    void TearDown() override {
        FreeDepartureLists();
        FreeArrivalLists();
        FmcTest::TearDown();
    }
    static std::vector<std::string> Draw(int32_t page) {
        fmcData.CduPageId = page;
        DrawCduPage();
        return CduPicture(hub.screen);
    }
    // RTE 1: ALDER and a hold at BTG (inbound 225, left turns, 1.5 min).
    static RouteLeg* RouteWithHold() {
        AppendLeg(&Rte1, 46.8, -122.4, 0.0f, "ALDER");
        AppendLeg(&Rte1, 45.7, -122.6, 0.0f, "BTG");
        // The hold is a leg of its own, at the same place and with the same name as the BTG leg
        // before it.
        RouteLeg* hold = AppendLeg(&Rte1, 45.7, -122.6, 0.0f, "BTG");
        hold->hasHold = 1;
        hold->holdData.quadrant = QUADRANT_NE;
        hold->holdData.radial = 45;
        // The inbound course is the reciprocal of the radial: 45 + 180 = 225.
        hold->holdData.inboundCourse = 225;
        hold->holdData.turnDirection = 1;
        hold->holdData.legTimeMin = 1.5f;
        hold->holdData.efcTime = kNoEfcTime;
        // Runs after the last append so that the courses cover the hold leg too.
        ComputeLegCourses(&Rte1);
        // The leg still belongs to Rte1; callers change it in place and must not use it after the
        // route is cleared.
        return hold;
    }
};

TEST_F(ProcedurePages, HoldPage) {
    RouteLeg* hold = RouteWithHold();
    const std::vector<std::string> picture = Draw(PAGE_HOLD);
    EXPECT_EQ(picture[0], "00 c2/0/6\"RTE 1 HOLD\" c4/1/2\"1/1    \"");
    // rfind from position 0 tests the start of the row only, and the rest of row 2 is left open.
    EXPECT_EQ(picture[2].rfind("02 c0/0/0\"BTG\"", 0), 0u) << picture[2];
    EXPECT_EQ(picture[4], "04 c0/0/0\"NE/045\xB0\"");
    EXPECT_EQ(picture[6], "06 c0/0/0\"225\xB0/L TURN\" c4/0/2\"- - - - z\"");
    EXPECT_EQ(picture[8], "08 c0/0/0\" 1.5 MIN\"");
    EXPECT_EQ(picture[10], "10 c0/0/0\"  - -.-\"");
    EXPECT_EQ(picture[12], "12 c0/0/0\" < NEXT HOLD\"");

    // A state file's odd values: no quadrant of the table, hold number 0.
    hold->holdData.quadrant = 12;
    // Hold numbers start at 1, and the draw must write the corrected number back into the record,
    // not just show another hold.
    fmcData.fmcStateRecord.holdNumber = 0;
    const std::vector<std::string> odd = Draw(PAGE_HOLD);
    // A quadrant outside the table turns the whole field into dashes, although the radial is still
    // 45.
    EXPECT_EQ(odd[4], "04 c0/0/0\"- - / - - -\"");
    EXPECT_EQ(fmcData.fmcStateRecord.holdNumber, 1);

    // The hold gone: LEGS page 1.
    hold->hasHold = 0;
    // Any page but 1 would do; it lets the return to page 1 be seen.
    fmcData.fmcStateRecord.legsPageNumber = 3;
    // The picture is not needed: the draw itself changes the page id.
    Draw(PAGE_HOLD);
    EXPECT_EQ(fmcData.CduPageId, PAGE_LEGS);
    EXPECT_EQ(fmcData.fmcStateRecord.legsPageNumber, 1);
}

TEST_F(ProcedurePages, DepArrIndexShowsADestinationEqualToTheOriginOnce) {
    std::strcpy(Rte1.origin, "KABC");
    std::strcpy(Rte1.destination, "KABC");
    const std::vector<std::string> picture = Draw(PAGE_DEP_ARR_INDEX);
    // DEP and ARR share the one line for KABC, so row 4 has no second line for the same airport.
    EXPECT_EQ(picture[2], "02 c0/0/0\" < DEP\" c2/0/6\"KABC\" c4/0/2\"ARR > \"");
    EXPECT_EQ(picture[4], "04");
}

// A departure runway of one character is shown as it stands, never past its end.
TEST_F(ProcedurePages, DeparturesPageWithAShortRunwayText) {
    std::strcpy(Rte1.origin, "KSEA");
    // Shorter than a prefix such as the RW of RW16L: stepping over two characters without a length
    // check would pass the terminator.
    std::strcpy(Rte1.departureRunway, "R");
    fmcData.fmcStateRecord.departuresRoute = 1;
    fmcData.fmcStateRecord.departureRunwayChosen = 1;
    // Copies the four letters without a terminator, unlike the strcpy calls above.
    std::memcpy(fmcData.fmcStateRecord.depArrAirport, "KSEA", 4);
    const std::vector<std::string> picture = Draw(PAGE_DEPARTURES);
    EXPECT_EQ(picture[0].rfind("00 c2/0/6\"KSEA DEPARTURES\"", 0), 0u) << picture[0];
    EXPECT_NE(picture[2].find("c4/0/2\"R\""), std::string::npos) << picture[2];
}

}  // namespace
}  // namespace fmc_test
