// The route pages, cell for cell where the layout is the point: RTE, RTE VIA/TO,
// LEGS and SELECT DESIRED WAYPOINT.
#include "fmc/frame/tests/fmc_test_bed.h"
#include "fmc/nav/magnetic_model.h"
#include "fmc/pages/tests/cdu_picture.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/tests/navdata_writer.h"

namespace fmc_test {
namespace {

using Strings = std::vector<std::string>;

// Fills Rte1 with legs, sets the route state and page numbers in fmcStateRecord, draws, and
// compares the rows of the route pages. SetUp starts from two empty routes, page 1 everywhere, on
// the ground, and Legs adds a simple line of waypoints running south. Several tests also read the
// state back after the draw, because drawing can move the map centre, or choose a waypoint and
// change the page. SelectPage adds a small fix file on top of this for the ident lookup.
class RoutePages : public FmcTest {
protected:
    void SetUp() override {
        FmcTest::SetUp();
        ClearRoute(&Rte1);
        ClearRoute(&Rte2);
        fmcData.fmcStateRecord.rtePageRoute = 1;
        fmcData.fmcStateRecord.rtePageNumber = 1;
        fmcData.fmcStateRecord.legsPageRoute = 1;
        fmcData.fmcStateRecord.legsPageNumber = 1;
        fmcData.fmcStateRecord.selectPageNumber = 1;
        fmcData.fmcStateRecord.onGround = 1;
        fmcData.performanceRecord.transitionAltitude = 18000;
    }
    static std::vector<std::string> Draw(int32_t page) {
        fmcData.CduPageId = page;
        DrawCduPage();
        return CduPicture(hub.screen);
    }
    static void Legs(FmcRoute* route, int n) {
        for (int i = 0; i < n; ++i) {
            const std::string ident = "WP" + std::to_string(i + 1);
            // The waypoints lie 0.1 degree of latitude apart on one meridian, which is 6 NM. Names
            // and latitudes start again at WP1 and 47.0 with each call, so a second call repeats
            // them.
            AppendLeg(route, 47.0 - i / 10.0, -122.0, 0.0f, ident.c_str());
        }
        // Runs once, after the last leg is in, and works on the whole route, including legs that
        // were there before the call.
        ComputeLegCourses(route);
    }
};

TEST_F(RoutePages, RtePageOfAnEmptyRoute) {
    const std::vector<std::string> expected = {
        "00 c2/0/6\"RTE 1\" c4/1/2\"1/2    \"",
        "01 c0/1/0\"  ORIGIN\" c4/1/2\"DEST  \"",
        "02 c0/0/4[#] c4/0/4[#]",
        "03 c0/1/0\"  RUNWAY\" c4/1/2\"FLT NO  \"",
        "04 c4/0/2\"- - - - - - - - - -  \"",
        "05 c4/1/2\"CO ROUTE  \"",
        "06 c4/0/2\"- - - - - - - - - -  \"",
        "07", "08",
        "09 c0/1/0\"  ROUTE \"",
        "10 c0/0/0\" < PRINT\"",
        "11",
        "12 c0/0/0\" < RTE 2\" c4/0/2\"ACTIVATE > \"",
        "13 c0/0/0\"\"",
    };
    std::vector<std::string> picture = Draw(PAGE_RTE);
    // Overwrites the scratchpad row with the expected text, which takes it out of the comparison.
    picture[13] = "13 c0/0/0\"\"";
    EXPECT_EQ(picture, expected);
}

TEST_F(RoutePages, RtePageOfTheActiveRoute) {
    strcpy(Rte1.origin, "KSEA");
    strcpy(Rte1.destination, "KPDX");
    strcpy(Rte1.departureRunway, "RW16L");
    strcpy(fmcData.fmcStateRecord.flightNumber, "QX123");
    Legs(&Rte1, 2);
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    const std::vector<std::string> picture = Draw(PAGE_RTE);
    EXPECT_EQ(picture[0], "00 c2/0/6\"ACT RTE 1\" c4/1/2\"1/2    \"");
    EXPECT_EQ(picture[2], "02 c0/0/0\" KSEA\" c4/0/2\"KPDX \"");
    EXPECT_EQ(picture[4], "04 c0/0/0\" RW16L\" c4/0/2\"QX123 \"");
    EXPECT_EQ(picture[8], "08 c4/0/2\"RTE COPY > \"");
    EXPECT_EQ(picture[10], "10 c0/0/0\" < PRINT\" c4/0/2\"ALTN > \"");
    EXPECT_EQ(picture[12], "12 c0/0/0\" < RTE 2\" c4/0/2\"PERF INIT > \"");
    fmcData.fmcStateRecord.onGround = 0;
    // A negative offset is to the right: -5 is drawn as R05. In the air this line takes the place
    // of the PERF INIT prompt.
    Rte1.lateralOffset = -5;
    const std::vector<std::string> airborne = Draw(PAGE_RTE);
    EXPECT_EQ(airborne[11], "11 c4/1/2\"OFFSET \"");
    EXPECT_EQ(airborne[12], "12 c0/0/0\" < RTE 2\" c4/0/2\"R05 > \"");
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_MODIFIED;
    // The page now shows RTE 2 while the modification belongs to RTE 1; ERASE and ACTIVATE must
    // still be offered.
    fmcData.fmcStateRecord.rtePageRoute = 2;
    EXPECT_EQ(Draw(PAGE_RTE)[12], "12 c0/0/0\" < ERASE\" c4/0/2\"ACTIVATE > \"") << "RTE 2 while RTE 1 is modified";
}

TEST_F(RoutePages, ViaToPagesShowTheLines) {
    std::vector<std::string> empty = Draw(PAGE_RTE_VIA_TO);
    EXPECT_EQ(empty[0], "00 c2/0/6\"RTE 1\" c4/1/2\"2/2    \"");
    EXPECT_EQ(empty[2], "02 c0/0/0\"  - - - - -\" c4/0/2\"  - - - - -\"");
    EXPECT_EQ(empty[4], "04");
    // A direct leg, an airway waiting for its TO with legs behind it.
    AppendLeg(&Rte1, 47.4, -122.3, 0.0f, "SEA");
    // The airway starts as a leg at the position of SEA and carries the airway name in groupName.
    // Having no end yet, it is drawn as J1 with boxes on the right, and a discontinuity before
    // OLM.
    RouteLeg* via = AppendLeg(&Rte1, 47.4, -122.3, 0.0f, "SEA");
    via->kind = LEG_VIA;
    strcpy(via->groupName, "J1");
    AppendLeg(&Rte1, 46.0, -122.0, 0.0f, "OLM");
    const std::vector<std::string> lines = Draw(PAGE_RTE_VIA_TO);
    EXPECT_EQ(lines[2], "02 c0/0/0\"  - - - - -\" c4/0/2\"SEA  \"");
    EXPECT_EQ(lines[3], "03 c2/1/6\"THEN\"");
    EXPECT_EQ(lines[4], "04 c0/0/0\" J1\" c4/0/5[#]");
    EXPECT_EQ(lines[5], "05 c2/1/6\" - - ROUTE DISCONTINUITY - - \"");
    EXPECT_EQ(lines[6], "06 c0/0/0\" DIRECT\" c4/0/2\"OLM  \"");
    // After the last leg comes one empty line, ready for the next VIA and TO.
    EXPECT_EQ(lines[8], "08 c0/0/0\"  - - - - -\" c4/0/2\"- - - - -  \"");
}

TEST_F(RoutePages, LegsPageOfNoRoute) {
    const std::vector<std::string> expected = {
        "00 c2/0/6\"RTE 1 LEGS\" c4/1/2\"1/1    \"",
        "01",
        "02 c0/0/0\" - - - - - - -\"",
        "03", "04", "05", "06", "07", "08", "09", "10", "11",
        "12 c0/0/0\" < RTE 2 LEGS\" c4/0/2\"ACTIVATE > \"",
        "13 c0/0/0\"\"",
    };
    std::vector<std::string> picture = Draw(PAGE_LEGS);
    // Leaves the scratchpad row out of the comparison, as in the RTE page test.
    picture[13] = "13 c0/0/0\"\"";
    EXPECT_EQ(picture, expected);
}

TEST_F(RoutePages, LegsPageShowsCourseDistanceNameAndConstraint) {
    // Five legs fit on a page, so seven make two pages, with WP6 and WP7 on the second.
    Legs(&Rte1, 7);
    // Legs are counted from 1 here: number 2 is WP2, whose constraint is expected on row 4.
    RouteLeg* second = FindLeg(Rte1.legs, 2);
    // Below the transition altitude of 18000, so it is drawn in feet and not as a flight level.
    second->altitude = 10000;
    second->altitudeState = 0;
    second->speed = 280.0f;
    // The first line takes its distance from this field, rounded to whole miles: 12.4 gives 12NM.
    fmcData.fmcStateRecord.firstLegDistanceNm = 12.4f;
    const std::vector<std::string> page1 = Draw(PAGE_LEGS);
    EXPECT_EQ(page1[0], "00 c2/0/6\"RTE 1 LEGS\" c4/1/2\"1/2    \"");
    EXPECT_EQ(page1[1], "01 c2/1/6\"    12NM\"") << "no course on a route that is not active";
    EXPECT_EQ(page1[2], "02 c0/0/0\" WP1\" c4/0/2\"- - -/- - - - -\"");
    // The course of the leg that ends here, made magnetic with the variation there.
    EXPECT_EQ(page1[3].substr(0, 12), "03 c1/1/2\"16");
    // WP1 and WP2 are 0.1 degree of latitude apart, 0.1 x 60 = 6 NM.
    EXPECT_NE(page1[3].find("c2/1/6\"     6NM\""), std::string::npos) << page1[3];
    EXPECT_EQ(page1[4], "04 c0/0/0\" WP2\" c4/104/2\"280/10000\"");
    // The lambda changes the page number just before the draw, so page2 can be const. It runs
    // after the checks of page 1.
    const std::vector<std::string> page2 = [&] {
        fmcData.fmcStateRecord.legsPageNumber = 2;
        return Draw(PAGE_LEGS);
    }();
    EXPECT_EQ(page2[0], "00 c2/0/6\"RTE 1 LEGS\" c4/1/2\"2/2    \"");
    EXPECT_NE(page2[2].find("\" WP6\""), std::string::npos);
    EXPECT_NE(page2[4].find("\" WP7\""), std::string::npos);
    // The line after the last leg shows dashes.
    EXPECT_EQ(page2[6], "06 c0/0/0\" - - - - - - -\"");
}

// The first line's course, from the route's start due north to WP1, is made
// magnetic with the field model's variation there, as every other line's: the
// simulator's variation of the aircraft (none in some worlds) does not change it.
TEST_F(RoutePages, TheFirstLegsCourseIsMagneticWhateverTheSimulatorsVariation) {
    Legs(&Rte1, 2);
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_ACTIVE;
    // South of WP1 on the same meridian, which makes the true course due north, 360.
    Rte1.startLatitude = 46.9;
    Rte1.startLongitude = -122.0;
    // East variation is positive and is subtracted: 15 degrees east would give 345.
    const double magnetic = 360.0 - StandardMagneticVariationDeg(46.9, -122.0);
    char expected[16];
    std::snprintf(expected, sizeof(expected), "%03.0f\xB0", magnetic);
    // The expected course is the same for both values. A page using the simulator's variation
    // would differ by 25 degrees between the two rounds.
    for (float simulatorVariationDeg : {0.0f, 25.0f}) {
        fmcData.fmcStateRecord.magneticVariationDeg = simulatorVariationDeg;
        const std::vector<std::string> page = Draw(PAGE_LEGS);
        EXPECT_NE(page[1].find(std::string("c1/1/2\"") + expected + "\""), std::string::npos)
            << simulatorVariationDeg << ": " << page[1];
    }
}

TEST_F(RoutePages, ADiscontinuityOnLineFiveLabelsLineOneOfTheNextPage) {
    Legs(&Rte1, 4);
    // The fifth leg, so it falls on the last line of page 1 (row 10), and the leg after it opens
    // page 2.
    RouteLeg* gap = AppendLeg(&Rte1, 0.0, 0.0, 0.0f, "DISCO");
    // Flagged before the next Legs call, which computes the courses of the whole route with the
    // gap in it.
    gap->isDiscontinuity = 1;
    Legs(&Rte1, 1);
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_RTE1_MODIFIED;
    const std::vector<std::string> page1 = Draw(PAGE_LEGS);
    EXPECT_EQ(page1[0], "00 c2/0/6\"MOD RTE 1 LEGS\" c4/1/2\"1/2    \"");
    EXPECT_EQ(page1[1], "01 c2/1/6\"     0NM\"") << "MOD: the distance but no course";
    // The label above line five reads THEN, and the boxes of the gap follow on row 10. The words
    // ROUTE DISCONTINUITY belong above the next leg, which is on page 2.
    EXPECT_EQ(page1[9], "09 c0/1/0\"     THEN\"");
    EXPECT_EQ(page1[10], "10 c0/0/5[#]");
    EXPECT_EQ(page1[12], "12 c0/0/0\" < ERASE\" c4/0/2\"RTE DATA > \"");
    fmcData.fmcStateRecord.legsPageNumber = 2;
    const std::vector<std::string> page2 = Draw(PAGE_LEGS);
    EXPECT_EQ(page2[1], "01 c2/1/6\" - - ROUTE DISCONTINUITY - - \"");
}

TEST_F(RoutePages, InPlanModeTheMapCentreMovesOffADiscontinuity) {
    Legs(&Rte1, 1);
    RouteLeg* gap = AppendLeg(&Rte1, 0.0, 0.0, 0.0f, "DISCO");
    gap->isDiscontinuity = 1;
    Legs(&Rte1, 1);
    fmcData.fmcStateRecord.efisMode = 6;
    // Points at the gap, the second of three legs. A gap has no position to centre on, so the draw
    // moves the index on to 3 and writes it back.
    fmcData.fmcStateRecord.rte1StepIndex = 2;
    const std::vector<std::string> picture = Draw(PAGE_LEGS);
    EXPECT_EQ(fmcData.fmcStateRecord.rte1StepIndex, 3);
    // Leg 3 stands on row 6, as line n is drawn on row 2 x n.
    EXPECT_NE(picture[6].find("c2/0/6\"<CTR>\""), std::string::npos) << picture[6];
    EXPECT_EQ(picture[11], "11 c4/1/2\"MAP CTR \"");
    EXPECT_NE(picture[12].find("\"STEP > \""), std::string::npos);
    // Past the end of the three-leg route.
    fmcData.fmcStateRecord.rte1StepIndex = 9;
    Draw(PAGE_LEGS);
    EXPECT_EQ(fmcData.fmcStateRecord.rte1StepIndex, 1) << "beyond the route: the first leg";
}

// Writes a fix file with thirteen fixes named MANY and a single ONE, loads it, and places the FMC
// at 60 north. The file runs from 47 to 59 north, so nearest first is the reverse of the file's
// order and cannot come about by chance. The file has to be written before LoadFixes, and the base
// SetUp has to run before both.
class SelectPage : public RoutePages {
protected:
    void SetUp() override {
        RoutePages::SetUp();
        std::vector<std::string> lines;
        for (int i = 0; i < 13; ++i) lines.push_back(navtest::FixLineText({"MANY", "MANY", 47.0 + i, -122.0}));
        lines.push_back(navtest::FixLineText({"ONE", "ONE", 45.0, -121.0}));
        navtest::WriteFile(folder / "Corvane" / "navdata" / "wpNavFIX.txt", navtest::JoinLines(lines));
        LoadFixes();
        fmcData.fmcStateRecord.fmcLatitude = 60.0;
        fmcData.fmcStateRecord.fmcLongitude = -122.0;
    }
};

TEST_F(SelectPage, ThirteenCandidatesMakeThreePagesNearestFirst) {
    LookupIdent("MANY", &EntryMatch);
    // Set after the lookup, so that nothing the lookup writes into EntryMatch can replace it.
    EntryMatch.legNumber = 1;
    const std::vector<std::string> page1 = Draw(PAGE_SELECT_WAYPOINT);
    EXPECT_EQ(page1[0], "00 c2/0/6\"SELECT DESIRED WAYPOINT\" c4/1/2\"1/3  \"");
    EXPECT_EQ(page1[1], "01 c0/1/0\"    MANY\" c1/1/0\"WPT\"");
    EXPECT_EQ(page1[2], "02 c1/0/0\"N59\xB0" "00.0 W122\xB0" "00.0\"") << "nearest the FMC position first";
    // Thirteen candidates fill two pages of six and leave one, the farthest at 47 north, for page
    // 3.
    fmcData.fmcStateRecord.selectPageNumber = 3;
    const std::vector<std::string> page3 = Draw(PAGE_SELECT_WAYPOINT);
    EXPECT_EQ(page3[0], "00 c2/0/6\"SELECT DESIRED WAYPOINT\" c4/1/2\"3/3  \"");
    EXPECT_EQ(page3[2], "02 c1/0/0\"N47\xB0" "00.0 W122\xB0" "00.0\"");
    EXPECT_EQ(page3[3], "03");
}

TEST_F(SelectPage, ALoneCandidateIsChosenOnTheFirstDraw) {
    // One leg is already there, so the chosen fix can be seen to land behind it and not in its
    // place.
    AppendLeg(&Rte1, 46.0, -122.0, 0.0f, "X");
    LookupIdent("ONE", &EntryMatch);
    EntryMatch.legNumber = 0;
    fmcData.fmcStateRecord.SelectionKind = 0;
    // No key is pressed: the draw finds a single candidate, puts it into the route and switches to
    // LEGS.
    Draw(PAGE_SELECT_WAYPOINT);
    EXPECT_EQ(fmcData.CduPageId, PAGE_LEGS);
    // Stops the test if the fix was not added, before the last leg is read.
    ASSERT_EQ(Rte1.legCount, 2);
    EXPECT_STREQ(LastLeg(&Rte1)->ident, "ONE");
}

}  // namespace
}  // namespace fmc_test
