/*
 * Drives the upkeep functions by writing the shared hub records, the route globals and the tokens,
 * calling one function and reading back what it changed. UpdateOriginDestPositions takes the
 * position as arguments, consumes RouteStartFlag and raises RouteChangedFlag; UpdateActiveRoute
 * reads the position from hub.state and consumes RouteChangedFlag in turn. While a modification is
 * pending, PreModificationCopy stands for the flown route. The state lives in globals, so a second
 * call in a test builds on what the first one left, and the order of the calls matters.
 */
#include <string>

#include "fmc/cycle/tests/cycle_test_bed.h"
#include "fmc/nav/magnetic_model.h"
#include "fmc/nav/sphere_geometry.h"
#include "fmc/pages/page_frame.h"
#include "fmc/route/navdb.h"

namespace cycle_test {
namespace {

using FmsUpkeepTest = CycleTest;

constexpr double kFmcLat = 47.5;
constexpr double kFmcLon = -122.4;

// Legs run south from the FMC position along one meridian, 0.1 degree or about 6 nm apart: W1 at
// 47.5, W2 at 47.4, W3 at 47.3. They are appended to what the route holds, so a route used twice
// must be cleared first.
void SomeLegs(FmcRoute* route, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string ident = "W" + std::to_string(i + 1);
        AppendLeg(route, kFmcLat - 0.1 * i, kFmcLon, 0.0f, ident.c_str());
    }
}

// ---- The start point of a direct-to -------------------------------------------------------

TEST_F(FmsUpkeepTest, ADirectToInTheAirStartsFromTheFmcPosition) {
    SomeLegs(&Rte1, 3);
    hub.state.routeState = ROUTE_STATE_RTE1_ACTIVE;
    // A start that is set but wrong, so the checks below hold only if the flag made the function
    // overwrite it; an unset start would be filled without the flag.
    Rte1.startLatitude = 40.0;
    Rte1.startLongitude = -120.0;
    RouteStartFlag = 1;
    UpdateOriginDestPositions(kFmcLat, kFmcLon);
    EXPECT_EQ(RouteStartFlag, 0);
    EXPECT_EQ(RouteChangedFlag, 1);
    EXPECT_EQ(Rte1.interceptPending, 1);
    EXPECT_EQ(hub.state.directToRoute, 0);   // cleared again: no modification is pending
    EXPECT_DOUBLE_EQ(Rte1.startLatitude, kFmcLat);
    EXPECT_DOUBLE_EQ(Rte1.startLongitude, kFmcLon);
}

TEST_F(FmsUpkeepTest, ADirectToOfAModifiedRouteFollowsTheAircraftUntilExec) {
    SomeLegs(&Rte2, 3);
    hub.state.routeState = ROUTE_STATE_RTE2_MODIFIED;
    RouteStartFlag = 1;
    UpdateOriginDestPositions(kFmcLat, kFmcLon);
    EXPECT_EQ(Rte2.interceptPending, 1);
    // The number of the route whose start follows the aircraft, 2 for Rte2. It stays while the
    // modification is pending, so the next call moves the start without a new request.
    EXPECT_EQ(hub.state.directToRoute, 2);
    EXPECT_EQ(hub.state.interceptKept, 0);
    UpdateOriginDestPositions(kFmcLat + 0.1, kFmcLon);
    EXPECT_DOUBLE_EQ(Rte2.startLatitude, kFmcLat + 0.1);
    // An intercept course kept with the modification keeps the start.
    hub.state.interceptKept = 1;
    UpdateOriginDestPositions(kFmcLat + 0.2, kFmcLon);
    EXPECT_DOUBLE_EQ(Rte2.startLatitude, kFmcLat + 0.1);
}

// No start is requested here: legs with an unset start are reason enough, and the change flag goes
// up with the new start.
TEST_F(FmsUpkeepTest, ARouteWithLegsAndNoStartGetsTheFmcPosition) {
    SomeLegs(&Rte1, 2);
    UpdateOriginDestPositions(kFmcLat, kFmcLon);
    EXPECT_DOUBLE_EQ(Rte1.startLatitude, kFmcLat);
    EXPECT_EQ(RouteChangedFlag, 1);
    EXPECT_DOUBLE_EQ(Rte2.startLatitude, kNoPosition);   // no legs
}

// Puts the aircraft on the ground at KSEA with a direct-to requested on the active route, so one
// call shows which start is chosen. It needs real airport data and is skipped where that has no
// KSEA.
class GroundDirectTo : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        win32host::SetCurrentDirectory(FMCCYCLE_SIMROOT);
        LoadAirports();
        // GTEST_SKIP returns from SetUp at once, so the tokens and routes below stay unset; the
        // test body is not run, but TearDown still is.
        if (FindAirport("KSEA") == nullptr) GTEST_SKIP() << "no KSEA in the simulator folder's data";
        tokens[ON_GROUND] = 1.0;
        hub.state.onGround = 1;
        SomeLegs(&Rte1, 2);
        std::memcpy(Rte1.origin, "KSEA", 5);
        hub.state.routeState = ROUTE_STATE_RTE1_ACTIVE;
        RouteStartFlag = 1;
    }
    void TearDown() override {
        FreeNavDatabase();
        CycleTest::TearDown();
    }
};

TEST_F(GroundDirectTo, FromARunwayStartsAtItsFarEnd) {
    std::memcpy(Rte1.departureRunway, "RW16L", 6);
    // A mark to see what happens to the leg flown from: a start on a runway leaves the index at 3,
    // a start at the airport sets it to 0 in the next test.
    Rte1.fromLeg.index = 3;
    UpdateOriginDestPositions(kFmcLat, kFmcLon);
    RunwayRecord runway = {};
    FindRunwayRecord(&runway, "KSEA", "16L");
    // A zero length would put the far end on the threshold and shrink the tolerance below to
    // nothing, so the test stops here.
    ASSERT_NE(runway.runwayLength, 0);
    // The runway's length along its heading made true, from its threshold.
    const double lengthNm = runway.runwayLength / 6076.12;
    EXPECT_NEAR(DistanceNm(runway.latitude, runway.longitude, Rte1.startLatitude, Rte1.startLongitude), lengthNm,
                0.01 * lengthNm);
    // East variation counts positive and is added to the magnetic heading: 160 with 15 east gives
    // 175 true. The sum is not wrapped at 360, which a runway pointing south does not need.
    const double trueHeading = runway.runwayHeading + StandardMagneticVariationDeg(runway.latitude, runway.longitude);
    EXPECT_NEAR(CourseDeg(runway.latitude, runway.longitude, Rte1.startLatitude, Rte1.startLongitude), trueHeading,
                0.5);
    EXPECT_EQ(Rte1.interceptPending, 1);
    EXPECT_EQ(Rte1.fromLeg.index, 3);
}

TEST_F(GroundDirectTo, FromAnAirportWithoutRunwayStartsAtTheAirport) {
    Rte1.fromLeg.index = 3;
    UpdateOriginDestPositions(kFmcLat, kFmcLon);
    const AirportRecord* airport = FindAirport("KSEA");
    EXPECT_DOUBLE_EQ(Rte1.startLatitude, airport->latitude);
    EXPECT_DOUBLE_EQ(Rte1.startLongitude, airport->longitude);
    EXPECT_EQ(Rte1.fromLeg.index, 0);
}

// A named runway that is not found does not fall back to its airport, although KSEA itself is
// known; the start goes straight to the FMC position.
TEST_F(GroundDirectTo, AnUnknownRunwayOrAirportStartsAtTheFmcPosition) {
    std::memcpy(Rte1.departureRunway, "RW99", 5);
    UpdateOriginDestPositions(kFmcLat, kFmcLon);
    EXPECT_DOUBLE_EQ(Rte1.startLatitude, kFmcLat);
    std::memcpy(Rte1.origin, "XXXX", 5);
    Rte1.departureRunway[0] = '\0';
    // The first call used up the flag, so it is raised again. The position moves too, or the start
    // left by the first call would pass the check.
    RouteStartFlag = 1;
    UpdateOriginDestPositions(kFmcLat + 0.5, kFmcLon);
    EXPECT_DOUBLE_EQ(Rte1.startLatitude, kFmcLat + 0.5);
}

// ---- Pages left and the modification state --------------------------------------------------

TEST_F(FmsUpkeepTest, LeavingTheSavingPagesClearsTheirNames) {
    hub.state.saveKind = 5;
    std::memcpy(hub.state.saveAirport, "KSEA", 5);
    std::memcpy(hub.state.starRunwaysSaveName, "16L", 4);
    hub.pageId = PAGE_SAVE_ROUTE;
    CleanupOnPageLeave();
    EXPECT_EQ(hub.state.saveKind, 5);
    hub.pageId = PAGE_LEGS;
    CleanupOnPageLeave();
    EXPECT_EQ(hub.state.saveKind, 0);
    EXPECT_EQ(hub.state.saveAirport[0], '\0');
    EXPECT_EQ(hub.state.starRunwaysSaveName[0], '\0');
}

TEST_F(FmsUpkeepTest, LeavingSelectDesiredWaypointDropsTheCandidates) {
    SomeLegs(&WorkRouteA, 3);
    hub.state.selectPageNumber = 2;
    hub.pageId = PAGE_SELECT_WAYPOINT;
    CleanupOnPageLeave();
    EXPECT_EQ(WorkRouteA.legCount, 3);
    EXPECT_EQ(hub.state.selectPageNumber, 2);
    hub.pageId = PAGE_LEGS;
    CleanupOnPageLeave();
    EXPECT_EQ(WorkRouteA.legCount, 0);
    EXPECT_EQ(hub.state.selectPageNumber, 1);
}

// A page past the last goes to page 1, not to the last: 7 legs make 7 / 5 + 1 = 2 pages, so page 3
// becomes 1. An empty route still has 0 / 5 + 1 = 1 page.
TEST_F(FmsUpkeepTest, TheLegsPageNumberStaysWithinTheRoutesPages) {
    struct Case {
        int legs;
        int page;
        int expected;
    };
    // floor(n / 5) + 1 pages, as the LEGS page counts them: 5 legs make 2 pages
    // (the second holds the line to append), 4 make 1, 10 make 3.
    const Case cases[] = {{5, 1, 1}, {5, 2, 2}, {5, 3, 1}, {4, 2, 1}, {6, 2, 2}, {7, 3, 1},
                          {10, 3, 3}, {15, 4, 4}, {0, 1, 1}, {0, 2, 1}};
    hub.pageId = PAGE_LEGS;
    hub.state.legsPageRoute = 1;
    for (const Case& c : cases) {
        ClearRoute(&Rte1);
        SomeLegs(&Rte1, c.legs);
        hub.state.legsPageNumber = c.page;
        UpdateModificationState();
        EXPECT_EQ(hub.state.legsPageNumber, c.expected) << c.legs << " legs, page " << c.page;
    }
}

TEST_F(FmsUpkeepTest, WithoutAModificationTheAbeamRouteAndItsWordsGo) {
    SomeLegs(&WorkRouteB, 2);
    hub.pageId = PAGE_LEGS;
    hub.state.abeamPointsSelected = 1;
    hub.state.legsRteCopyDone = 1;
    hub.state.directToRoute = 1;
    // WorkRouteB and the words set above belong to a pending modification: the same call keeps
    // them in this state and drops them once the route is active, with the page unchanged.
    hub.state.routeState = ROUTE_STATE_RTE1_MODIFIED;
    UpdateModificationState();
    EXPECT_EQ(WorkRouteB.legCount, 2);
    EXPECT_EQ(hub.state.abeamPointsSelected, 1);
    hub.state.routeState = ROUTE_STATE_RTE1_ACTIVE;
    UpdateModificationState();
    EXPECT_EQ(WorkRouteB.legCount, 0);
    EXPECT_EQ(hub.state.abeamPointsSelected, 0);
    EXPECT_EQ(hub.state.legsRteCopyDone, 0);
    EXPECT_EQ(hub.state.directToRoute, 0);
}

TEST_F(FmsUpkeepTest, HoldAtWaitsWhileItsFixIsThere) {
    hub.pageId = PAGE_LEGS;
    hub.state.holdAtPending = 1;
    hub.state.legsHoldEntryMode = 1;
    // WorkRouteC carries the fix of the hold. Flag and fix depend on each other: the flag goes
    // when the fix is gone, and a fix without the flag is cleared. The entry mode is dropped at
    // once and waits for neither.
    SomeLegs(&WorkRouteC, 1);
    UpdateModificationState();
    EXPECT_EQ(hub.state.holdAtPending, 1);
    EXPECT_EQ(hub.state.legsHoldEntryMode, 0);
    EXPECT_EQ(WorkRouteC.legCount, 1);
    ClearRoute(&WorkRouteC);
    UpdateModificationState();
    EXPECT_EQ(hub.state.holdAtPending, 0);
    // A fix left behind without HOLD AT pending goes.
    SomeLegs(&WorkRouteC, 1);
    UpdateModificationState();
    EXPECT_EQ(WorkRouteC.legCount, 0);
}

TEST_F(FmsUpkeepTest, TheRouteShownForActivationIsKeptOnlyOnItsRtePage) {
    hub.state.routeState = ROUTE_STATE_RTE1_ACTIVE;
    hub.state.rtePageRoute = 1;
    hub.state.rtePageNumber = 1;
    hub.pageId = PAGE_RTE;
    hub.state.rteCopyDone = 1;
    UpdateModificationState();
    EXPECT_EQ(hub.state.rteCopyDone, 1);
    hub.pageId = PAGE_LEGS;
    UpdateModificationState();
    EXPECT_EQ(hub.state.rteCopyDone, 0);
}

TEST_F(FmsUpkeepTest, OnlyLegOneKeepsTheActiveMark) {
    SomeLegs(&Rte1, 3);
    SomeLegs(&Rte2, 2);
    for (FmcRoute* route : {&Rte1, &Rte2}) {
        for (RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) leg->isActiveStart = 1;
    }
    hub.pageId = PAGE_RTE;
    UpdateModificationState();
    EXPECT_EQ(Leg(&Rte1, 1)->isActiveStart, 1);
    EXPECT_EQ(Leg(&Rte1, 2)->isActiveStart, 0);
    EXPECT_EQ(Leg(&Rte1, 3)->isActiveStart, 0);
    EXPECT_EQ(Leg(&Rte2, 2)->isActiveStart, 0);
}

// ---- The active route ---------------------------------------------------------------------

TEST_F(FmsUpkeepTest, AnEditOfTheActiveRouteRecomputesItsOffsetPath) {
    BuildRoute(&Rte1, {{"A", 47.0, -122.0}, {"B", 47.5, -122.0}, {"C", 48.0, -122.0}});
    Rte1.startLatitude = 46.5;
    Rte1.startLongitude = -122.0;
    Rte1.lateralOffset = 2;
    hub.state.routeState = ROUTE_STATE_RTE1_ACTIVE;
    RouteChangedFlag = 1;
    UpdateActiveRoute();
    EXPECT_EQ(RouteChangedFlag, 0);
    // 2 nm left of a northbound route: west of its fixes.
    EXPECT_LT(Leg(&Rte1, 1)->offsetLongitude, -122.0);
    // The distance alone would also hold 2 nm to the east, so it needs the longitude check before
    // it. Together they show that a positive offset lies to the left of the course.
    EXPECT_NEAR(DistanceNm(47.0, -122.0, Leg(&Rte1, 1)->offsetLatitude, Leg(&Rte1, 1)->offsetLongitude), 2.0, 0.01);
    EXPECT_EQ(Rte1.lateralOffset, 2);
}

TEST_F(FmsUpkeepTest, TheOffsetStaysOnlyWithTheFlownRouteInTheAir) {
    Rte1.lateralOffset = 3;
    Rte2.lateralOffset = 4;
    Rte1.fromLeg.index = 5;
    // With RTE 2 being modified, the offset of Rte1 is dropped and that of Rte2 stays until the
    // aircraft is on the ground. The index of the leg flown from survives in the air and is
    // cleared on the ground.
    hub.state.routeState = ROUTE_STATE_RTE2_MODIFIED;
    UpdateActiveRoute();
    EXPECT_EQ(Rte1.lateralOffset, 0);
    EXPECT_EQ(Rte2.lateralOffset, 4);
    EXPECT_EQ(Rte1.fromLeg.index, 5);
    hub.state.onGround = 1;
    PreModificationCopy.fromLeg.index = 2;
    UpdateActiveRoute();
    EXPECT_EQ(Rte2.lateralOffset, 0);
    EXPECT_EQ(Rte1.fromLeg.index, 0);
    EXPECT_EQ(PreModificationCopy.fromLeg.index, 0);
}

TEST_F(FmsUpkeepTest, AnUnsetStartPointBecomesTheFmcPosition) {
    hub.state.fmcLatitude = kFmcLat;
    hub.state.fmcLongitude = kFmcLon;
    // Here the position comes from hub.state and not from arguments, and the start is filled even
    // for routes without legs, which UpdateOriginDestPositions leaves unset.
    UpdateActiveRoute();
    EXPECT_DOUBLE_EQ(Rte1.startLatitude, kFmcLat);
    EXPECT_DOUBLE_EQ(Rte2.startLongitude, kFmcLon);
}

TEST_F(FmsUpkeepTest, TheQueriesAnswerForTheFlownRoute) {
    // Origin and destination are put in different routes, so each answer tells which one was read:
    // Rte1 when active, the pre-modification copy while a modification is pending.
    std::memcpy(Rte1.origin, "KSEA", 5);
    std::memcpy(PreModificationCopy.destination, "KPDX", 5);
    hub.state.routeState = ROUTE_STATE_NONE;
    EXPECT_EQ(RouteHasOrigin(), 0);
    hub.state.routeState = ROUTE_STATE_RTE1_ACTIVE;
    EXPECT_EQ(RouteHasOrigin(), 1);
    EXPECT_EQ(RouteHasDestination(), 0);
    hub.state.routeState = ROUTE_STATE_RTE1_MODIFIED;
    EXPECT_EQ(RouteHasOrigin(), 0);
    EXPECT_EQ(RouteHasDestination(), 1);
    fmcDataTable = nullptr;
    EXPECT_EQ(RouteHasOrigin(), 0);
}

// ---- Radios ---------------------------------------------------------------------------------

TEST_F(FmsUpkeepTest, RadioUpdatingNeedsAutomaticTuningAndStations) {
    struct Case {
        int32_t leftSwitch, rightSwitch, leftKind, rightKind;
        int32_t expected;
    };
    // Switch 1 lets a side count and 2 leaves it out. With both sides counting, one VOR or a pair
    // of DMEs is enough; with one side, its own VOR is needed, so {1, 2, 1, 3} gives 0 although
    // the right side receives a station.
    const Case cases[] = {
        {1, 1, 1, 1, 1},   // two DMEs
        {1, 1, 2, 0, 1},   // a VOR on the left
        {1, 1, 1, 0, 0},   // one DME alone
        {1, 2, 2, 3, 1}, {1, 2, 1, 3, 0},   // left only: its VOR
        {2, 1, 0, 2, 1}, {2, 1, 3, 1, 0},   // right only
        {2, 2, 3, 3, 0},
    };
    for (const Case& c : cases) {
        hub.afds.nav1TuningMode = c.leftSwitch;
        hub.afds.nav2TuningMode = c.rightSwitch;
        hub.cockpit.dmeStationTable[0].kind = c.leftKind;
        hub.cockpit.dmeStationTable[1].kind = c.rightKind;
        EXPECT_EQ(RadioUpdateAvailable(), c.expected)
            << c.leftSwitch << c.rightSwitch << " kinds " << c.leftKind << c.rightKind;
    }
    afdsRecord = nullptr;
    EXPECT_EQ(RadioUpdateAvailable(), 0);
}

TEST_F(FmsUpkeepTest, TheTuningModesFollowTheAfdsSwitches) {
    struct Case {
        int32_t vorSwitch, mode, expected;
    };
    // Switch 2 gives mode 0, and 0 or 3 give mode 4, whatever mode is tried before. Switch 1 turns
    // mode 0 into 1 but keeps 3 and 4, so a switch that comes back to 1 does not undo a mode of 4.
    const Case cases[] = {{2, 1, 0}, {2, 3, 0}, {0, 1, 4}, {3, 0, 4}, {1, 0, 1}, {1, 3, 3}, {1, 4, 4}};
    for (const Case& c : cases) {
        hub.afds.nav1TuningMode = c.vorSwitch;
        hub.navRadio.vorLeftState = c.mode;
        UpdateNavRadios();
        EXPECT_EQ(hub.navRadio.vorLeftState, c.expected) << c.vorSwitch << " from " << c.mode;
    }
    afdsRecord = nullptr;
    hub.navRadio.vorRightState = VOR_AUTOMATIC;
    UpdateNavRadios();
    EXPECT_EQ(hub.navRadio.vorRightState, VOR_MANUAL);
}

TEST_F(FmsUpkeepTest, TheReceivedIdentsAreCutToThreeCharacters) {
    std::memcpy(hub.cockpit.dmeStationTable[0].ident, "SEAX", 5);
    hub.cockpit.dmeStationTable[0].kind = 3;
    std::memcpy(hub.navRadio.vorRightIdent, "OLM", 4);
    UpdateNavRadios();
    EXPECT_STREQ(hub.navRadio.vorLeftIdent, "SEA");
    EXPECT_STREQ(hub.navRadio.vorRightIdent, "");
}

// Arms the ILS for an approach on RTE 1. Rte1 and the pre-modification copy get the same
// destination, so a pending modification does not alter the distance to go.
struct IlsArmed : CycleTest {
    void SetUp() override {
        CycleTest::SetUp();
        for (FmcRoute* route : {&Rte1, &PreModificationCopy}) {
            std::memcpy(route->destination, "KPDX", 5);
            route->destinationLatitude = 45.59;
            route->destinationLongitude = -122.60;
        }
        hub.state.routeState = ROUTE_STATE_RTE1_ACTIVE;
        hub.navRadio.approachTuningState = APPROACH_TUNING_ARMED;
        hub.navRadio.approachRoute = 1;
        hub.navRadio.approachFrequencyMhz = 110.3f;
        hub.navRadio.approachCourseDeg = 281;
        hub.cockpit.optionBits = OPTION_AUTO_ILS_TUNING;
        hub.afds.nav1TuningMode = NAV_TUNING_FAILED;
    }
    static void At(double nmFromDestination) {
        hub.state.fmcLatitude = 45.59 + nmFromDestination / kNmPerDegreeLat;
        hub.state.fmcLongitude = -122.60;
    }
};

TEST_F(IlsArmed, TheIlsIsTunedOnceWithin25NmOfTheDestination) {
    At(26.0);
    UpdateNavRadios();
    EXPECT_TRUE(keyEvents.empty());
    At(24.0);
    UpdateNavRadios();
    ASSERT_EQ(keyEvents.size(), 2u);
    // The frequency goes first, as four BCD digits without the leading hundred: 110.30 becomes
    // 0x1030. The course follows as a plain integer.
    EXPECT_EQ(keyEvents[0], std::make_pair(ID32{0x100AC}, UINT32{0x1030}));
    EXPECT_EQ(keyEvents[1], std::make_pair(ID32{0x100B4}, UINT32{281}));
    EXPECT_EQ(hub.navRadio.approachTuningState, APPROACH_TUNING_DONE);
    UpdateNavRadios();
    EXPECT_EQ(keyEvents.size(), 2u);
}

TEST_F(IlsArmed, OnTheGroundOrWithoutTheOptionItWaits) {
    At(10.0);
    hub.state.onGround = 1;
    UpdateNavRadios();
    hub.state.onGround = 0;
    hub.cockpit.optionBits = 0;
    UpdateNavRadios();
    EXPECT_TRUE(keyEvents.empty());
    EXPECT_EQ(hub.navRadio.approachTuningState, APPROACH_TUNING_ARMED);
}

TEST_F(IlsArmed, AModificationOfTheRouteWaitsAndAnotherRouteCancels) {
    At(10.0);
    hub.state.routeState = ROUTE_STATE_RTE1_MODIFIED;
    UpdateNavRadios();
    EXPECT_EQ(hub.navRadio.approachTuningState, APPROACH_TUNING_ARMED);
    EXPECT_TRUE(keyEvents.empty());
    // The approach was armed for route 1, so it is stale once route 2 is active; its frequency is
    // cleared along with the state.
    hub.state.routeState = ROUTE_STATE_RTE2_ACTIVE;
    UpdateNavRadios();
    EXPECT_EQ(hub.navRadio.approachTuningState, APPROACH_TUNING_IDLE);
    EXPECT_EQ(hub.navRadio.approachFrequencyMhz, 0.0f);
}

TEST_F(FmsUpkeepTest, AutomaticVorsTakeTheReceivedStation) {
    hub.afds.nav1TuningMode = NAV_TUNING_AUTO;
    hub.navRadio.vorLeftState = VOR_AUTOMATIC;
    hub.cockpit.dmeStationTable[0].kind = 3;
    hub.cockpit.dmeStationTable[0].frequencyMhz = 116.8f;
    std::memcpy(hub.cockpit.dmeStationTable[0].ident, "SEA", 4);
    hub.navRadio.vorLeftCourseDeg = 90;
    hub.afds.nav2TuningMode = NAV_TUNING_AUTO;
    hub.navRadio.vorRightState = VOR_ENTERED;   // kept
    hub.navRadio.vorRightFrequencyMhz = 113.4f;
    hub.cockpit.dmeStationTable[1].kind = 3;
    hub.cockpit.dmeStationTable[1].frequencyMhz = 116.6f;
    UpdateVorTuning();
    EXPECT_FLOAT_EQ(hub.navRadio.vorLeftFrequencyMhz, 116.8f);
    // The course set for the former station does not carry over: 90 becomes 400, outside the 0 to
    // 360 of a real course.
    EXPECT_EQ(hub.navRadio.vorLeftCourseDeg, 400);
    EXPECT_STREQ(hub.navRadio.vorLeftIdent, "SEA");
    EXPECT_FLOAT_EQ(hub.navRadio.vorRightFrequencyMhz, 113.4f);
}

TEST_F(FmsUpkeepTest, ManualVorsAndTheAdfReadBackWhatIsTuned) {
    tokens[0x10] = 0x345;
    tokens[0x12] = 0x102;
    hub.navRadio.vorLeftState = VOR_MANUAL;
    hub.navRadio.vorRightState = VOR_AUTOMATIC;
    hub.navRadio.vorRightFrequencyMhz = 116.8f;
    hub.radio.nav1FrequencyMhz = 113;
    hub.radio.nav1FrequencyHundredths = 40.0;
    hub.radio.nav1Course = 156;
    hub.radio.nav2FrequencyMhz = 110;
    ReadTunedFrequencies();
    EXPECT_FLOAT_EQ(hub.navRadio.adfFrequencyKhz, 1345.2f);
    // 113 and 40.0 hundredths make 113.40, and a further 0.001 is added, which the comparison is
    // tight enough to see.
    EXPECT_FLOAT_EQ(hub.navRadio.vorLeftFrequencyMhz, static_cast<float>(113.401));
    EXPECT_EQ(hub.navRadio.vorLeftCourseDeg, 156);
    EXPECT_FLOAT_EQ(hub.navRadio.vorRightFrequencyMhz, 116.8f);
}

TEST(RadioServices, BcdAndRounding) {
    EXPECT_FLOAT_EQ(BcdToFrequency(0x345, 0x102), 1345.2f);
    EXPECT_FLOAT_EQ(BcdToFrequency(0x345, 5), 345.5f);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A value too large for an
    // integer gives 0 instead of an undefined conversion.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(RoundToInt(-1.6), -2);
    EXPECT_EQ(RoundToInt(1e300), 0);
}

// ---- Air data -----------------------------------------------------------------------------

TEST_F(FmsUpkeepTest, ComputeWindKeepsTheWindTrueAndMagnetic) {
    tokens[VARIATION] = 16.0;
    tokens[TRUE_HEADING] = 0.0;
    hub.airData.trueAirspeedKt = 250.25;
    // The air moves 40 kt toward the east: a wind from 270 true.
    tokens[WIND_EAST] = 40.0 / 1.9394;
    ComputeWind();
    const NavAirData& air = navState.air;
    EXPECT_DOUBLE_EQ(air.fmsTrueAirspeedKt, 250.25);
    EXPECT_NEAR(air.windSpeedKt, 40.0, 1e-9);
    EXPECT_NEAR(air.trueWindDirectionDeg, 270.0, 1e-4);
    EXPECT_NEAR(air.windDirectionDeg, 254.0, 1e-4);
    EXPECT_NEAR(air.groundSpeedKt, std::hypot(250.25, 40.0), 1e-6);
    // Drift is atan2(40, 250.25), about 9.1 degrees to the right of north; less 16 of variation
    // that is -6.9, wrapped to about 353.1.
    EXPECT_NEAR(air.trackDeg, std::atan2(40.0, 250.25) * 180.0 / kPi12 - 16.0 + 360.0, 1e-3);
    // Without the block the former values stay: the new airspeed of 100 must not get through.
    hub.cockpit.airDataBlock = nullptr;
    hub.airData.trueAirspeedKt = 100.0;
    ComputeWind();
    EXPECT_DOUBLE_EQ(air.fmsTrueAirspeedKt, 250.25);
}

}  // namespace
}  // namespace cycle_test
