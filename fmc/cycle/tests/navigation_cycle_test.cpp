/*
 * Places an aircraft relative to a short route, runs whole navigation cycles and checks the
 * steering left in navGuidance, the legs left in the route and the messages in the scratchpad. A
 * cycle takes its input from the hub records, the tokens and the flown route, so a test sets these
 * up, engages LNAV if steering is wanted, and then calls RunNavigationCycle. What a cycle
 * remembers, such as the leg last passed and whether LNAV was engaged before, carries over to the
 * next, which is why some tests run one merely to prepare another.
 */
#include "fmc/cycle/tests/cycle_test_bed.h"

namespace cycle_test {
namespace {

using NavigationCycleTest = CycleTest;

// The active leg runs north from (kLat - 0.5) to kLat; the next turns east.
constexpr double kFixLat = kLat;
constexpr double kFixLon = kLon;
constexpr double kNextLon = kLon + 0.7;

// The start lies 0.5 degree, some 30 nm, south of NORTH, and the second leg leaves that fix at
// about 90 degrees. With a third leg behind, one sequencing leaves a route of 2.
void NorthThenEast() {
    CycleTest::BuildRoute(&Rte1, {{"NORTH", kFixLat, kFixLon}, {"EAST", kFixLat, kNextLon}, {"FAR", kFixLat, -121.0}});
    CycleTest::ActivateRte1(kFixLat - 0.5, kFixLon);
}

// The aircraft on the leg, distanceNm before the fix.
void BeforeFix(double distanceNm, double trueHeadingDeg = 0.0) {
    CycleTest::Airborne(kFixLat - distanceNm / kNmPerDegreeLat, kFixLon, trueHeadingDeg, 250.0);
}

TEST_F(NavigationCycleTest, AtPositionZeroNothingIsUpdated) {
    NorthThenEast();
    EngageLnav();
    // 77 marks the block: finding it again shows that the cycle returned before writing. LNAV is
    // engaged, so its absence cannot be the cause.
    hub.cockpit.navGuidance.lateralState = 77;
    hub.state.fmcLatitude = 0.0;
    hub.state.fmcLongitude = 0.0;
    RunNavigationCycle();
    EXPECT_EQ(hub.cockpit.navGuidance.lateralState, 77);
    EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 0);
}

TEST_F(NavigationCycleTest, SlewingOrTheHubsHoldStopsTheCycle) {
    NorthThenEast();
    EngageLnav();
    BeforeFix(10.0);
    for (int which = 0; which < 2; ++which) {
        hub.cockpit.slewing = which == 0;
        hub.hubMain.holdFlag = which == 1;
        RunNavigationCycle();
        EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 0) << which;
    }
}

TEST_F(NavigationCycleTest, WithoutAnActiveRouteTheBlockSaysNoRoute) {
    EngageLnav();
    hub.cockpit.navGuidance.lateralValid = 1;
    RunNavigationCycle();
    EXPECT_EQ(hub.cockpit.navGuidance.lateralState, 4);
    EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 0);
}

TEST_F(NavigationCycleTest, OnTheFirstLegTheInterceptLawSteersBackToTheCourse) {
    NorthThenEast();
    EngageLnav();
    // 2 nm right of the course, 20 nm before the fix, heading north: the 1.4..15 nm
    // band of the intercept law turns 30 degrees back toward the course.
    const double lat = kFixLat - 20.0 / kNmPerDegreeLat;
    // A degree of longitude shrinks with the cosine of the latitude, so 2 nm east takes more than
    // 2 / 60 of a degree.
    const double lon = kFixLon + 2.0 / (kNmPerDegreeLat * std::cos(lat * kPi12 / 180.0));
    Airborne(lat, lon, 0.0, 250.0);
    RunNavigationCycle();
    const NavGuidanceBlock& g = hub.cockpit.navGuidance;
    EXPECT_EQ(g.lateralValid, 1);
    EXPECT_EQ(g.lateralState, 0);
    // The course to the fix is about atan(2 / 20) = 5.7 degrees left of north, near 354.3; less 30
    // that makes about 324.3.
    EXPECT_NEAR(g.desiredTrack, Wrap360(CourseDeg(lat, lon, kFixLat, kFixLon) - 30.0), 0.01);
    EXPECT_NEAR(navCycle.crossTrackNm, 2.0, 0.05);
}

TEST_F(NavigationCycleTest, TheSteeringCarriesTheLegsTurnDirectionAndTheVariation) {
    NorthThenEast();
    // The turn direction sits in pathFlags from bit 16 up, clear of bit 0, which marks a fly-over
    // fix.
    Leg(&Rte1, 1)->pathFlags = TURN_LEFT << 16;
    EngageLnav();
    BeforeFix(10.0);
    hub.state.magneticVariationDeg = 15.0f;   // east: magnetic = true - 15
    RunNavigationCycle();
    // Due north with 15 east gives 345 magnetic, and the left turn adds 1000 on top, so a reader
    // of the track has to take that off first.
    EXPECT_NEAR(hub.cockpit.navGuidance.desiredTrack, 1000.0 + 345.0, 0.05);
}

TEST_F(NavigationCycleTest, WithoutLnavNothingIsSteeredButLegsStillSequence) {
    NorthThenEast();
    BeforeFix(10.0);
    RunNavigationCycle();
    EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 0);
    // Not engaged, a leg sequences at 1.5 nm whatever the turn.
    BeforeFix(1.4);
    RunNavigationCycle();
    EXPECT_STREQ(Leg(&Rte1, 1)->ident, "EAST");
}

TEST_F(NavigationCycleTest, AFlyByFixSequencesWithinTheTurnAnticipation) {
    NorthThenEast();
    EngageLnav();
    // 250 kt at the AUTO bank of 25 degrees: R = 1.95 nm, so a 90 degree turn
    // starts tan(45) x R + 0.6 = 2.55 nm before the fix.
    BeforeFix(3.0);
    RunNavigationCycle();
    EXPECT_STREQ(Leg(&Rte1, 1)->ident, "NORTH");
    // Time and fuel get distinct values just before the passage, to show below that the values of
    // that moment are written into the leg passed.
    hub.state.timeHours = 2412.5;
    hub.performance.fuelWeight = 88.25;
    BeforeFix(2.4);
    RunNavigationCycle();
    ASSERT_STREQ(Leg(&Rte1, 1)->ident, "EAST");
    EXPECT_EQ(Rte1.legCount, 2);
    EXPECT_EQ(Leg(&Rte1, 1)->isActiveStart, 1);
    EXPECT_DOUBLE_EQ(Rte1.startLatitude, kFixLat);
    EXPECT_DOUBLE_EQ(Rte1.startLongitude, kFixLon);
    const RouteLeg* passed = LastPassedLeg();
    // The passed leg lives on in the hub's own record after the route has dropped it, with next
    // null so that nothing walks from it into the route's list.
    EXPECT_EQ(passed, &hub.navigationLeg);
    EXPECT_STREQ(passed->ident, "NORTH");
    EXPECT_FLOAT_EQ(passed->predictedEta, 2412.5f);
    EXPECT_FLOAT_EQ(passed->predictedFuel, 88.25f);
    EXPECT_EQ(passed->altitude, 6000);
    EXPECT_EQ(passed->next, nullptr);
    EXPECT_STREQ(Rte1.fromLeg.ident, "NORTH");
}

TEST_F(NavigationCycleTest, AFlyOverFixSequencesOnlyWhenReached) {
    NorthThenEast();
    // Bit 0 makes it a fly-over fix. At 1.0 nm a fly-by fix would already have sequenced, with its
    // 2.55 nm of anticipation.
    Leg(&Rte1, 1)->pathFlags = 1;
    EngageLnav();
    BeforeFix(1.0);
    RunNavigationCycle();
    EXPECT_STREQ(Leg(&Rte1, 1)->ident, "NORTH");
    BeforeFix(0.25);
    RunNavigationCycle();
    EXPECT_STREQ(Leg(&Rte1, 1)->ident, "EAST");
}

TEST_F(NavigationCycleTest, BelowFiftyFeetRadioHeightNothingSequences) {
    NorthThenEast();
    EngageLnav();
    BeforeFix(1.0);
    hub.afds.radioHeight = 40.0;
    RunNavigationCycle();
    EXPECT_STREQ(Leg(&Rte1, 1)->ident, "NORTH");
}

TEST_F(NavigationCycleTest, AnAltitudeLegSequencesOnlyAirborneAboveItsAltitude) {
    NorthThenEast();
    RouteLeg* leg = Leg(&Rte1, 1);
    leg->pathType = kTerminationAltitude;
    leg->altitude = 5000;
    EngageLnav();
    // Far from the fix, so that distance cannot end the leg; the altitudes tried below lie 100 ft
    // either side of its 5000.
    BeforeFix(20.0);
    hub.state.onGround = 1;
    RunNavigationCycle();
    EXPECT_STREQ(Leg(&Rte1, 1)->ident, "NORTH");
    hub.state.onGround = 0;
    tokens[ALTITUDE] = 4900.0;
    RunNavigationCycle();
    EXPECT_STREQ(Leg(&Rte1, 1)->ident, "NORTH");
    tokens[ALTITUDE] = 5100.0;
    RunNavigationCycle();
    EXPECT_STREQ(Leg(&Rte1, 1)->ident, "EAST");
}

TEST_F(NavigationCycleTest, AFixedCourseLegSteersItsCourseWindCorrected) {
    NorthThenEast();
    RouteLeg* leg = Leg(&Rte1, 1);
    leg->pathType = kTerminationAltitude;
    leg->altitude = 9000;
    leg->fixedCourse = 340;
    leg->hasFixedCourse = 1;
    EngageLnav();
    BeforeFix(20.0);
    // A 30 kt wind from the west (blowing east): the correction is to the left.
    tokens[WIND_EAST] = 30.0 / 1.9394;
    RunNavigationCycle();
    EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 1);
    // The crosswind is about 30 x sin(70) = 28 kt, which at 250 kt asks for some 6.5 degrees: near
    // 333.5, within the bounds.
    EXPECT_LT(hub.cockpit.navGuidance.desiredTrack, 340.0f);
    EXPECT_GT(hub.cockpit.navGuidance.desiredTrack, 330.0f);
}

TEST_F(NavigationCycleTest, TheLastLegEndsTheRouteWithEndOfRouteAndTheTrackHeld) {
    BuildRoute(&Rte1, {{"LAST", kFixLat, kFixLon}});
    ActivateRte1(kFixLat - 0.5, kFixLon);
    EngageLnav();
    BeforeFix(0.9, 10.0);
    RunNavigationCycle();
    EXPECT_EQ(Rte1.legCount, 0);
    EXPECT_STREQ(Scratchpad(), "END OF ROUTE");
    // The heading of 10 differs from the leg's course of 0, so the held value has to be what the
    // aircraft was flying.
    EXPECT_DOUBLE_EQ(hub.afds.holdHeading, 10.0);
    // From then on the cycle finds no leg and leaves the steering as it was.
    RunNavigationCycle();
    EXPECT_EQ(hub.cockpit.navGuidance.lateralState, 0);
}

TEST_F(NavigationCycleTest, EndOfRouteShowsOnlyWithLnavEngaged) {
    BuildRoute(&Rte1, {{"LAST", kFixLat, kFixLon}});
    ActivateRte1(kFixLat - 0.5, kFixLon);
    BeforeFix(0.9, 5.0);
    RunNavigationCycle();
    EXPECT_EQ(Rte1.legCount, 0);
    EXPECT_STREQ(Scratchpad(), "");
    EXPECT_DOUBLE_EQ(hub.afds.holdHeading, 5.0);
}

TEST_F(NavigationCycleTest, ARadialLegWithNothingAfterItEndsAtOnce) {
    BuildRoute(&Rte1, {{"RADIAL", kFixLat, kFixLon}});
    RouteLeg* leg = Leg(&Rte1, 1);
    leg->pathType = 2;
    leg->pathValue = 123.0f;
    ActivateRte1(kFixLat - 0.5, kFixLon);
    EngageLnav();
    // At 30 nm distance cannot end the leg: with no next leg to lead onto, it ends in its first
    // cycle.
    BeforeFix(30.0);
    RunNavigationCycle();
    EXPECT_EQ(Rte1.legCount, 0);
    EXPECT_STREQ(Scratchpad(), "END OF ROUTE");
}

TEST_F(NavigationCycleTest, ADiscontinuityAheadDropsTheLegAndStopsTheSteering) {
    BuildRoute(&Rte1, {{"BEFORE", kFixLat, kFixLon}, {"", kFixLat, kNextLon}, {"AFTER", kFixLat + 0.5, kNextLon}});
    Leg(&Rte1, 2)->isDiscontinuity = 1;
    ActivateRte1(kFixLat - 0.5, kFixLon);
    EngageLnav();
    BeforeFix(5.0);
    RunNavigationCycle();
    EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 1);
    BeforeFix(0.9);
    RunNavigationCycle();
    EXPECT_STREQ(Scratchpad(), "DISCONTINUITY");
    // The leg flown is dropped, but the discontinuity stays as leg 1 and takes the active mark, so
    // the next cycle finds no path to steer.
    ASSERT_EQ(Rte1.legCount, 2);
    EXPECT_EQ(Leg(&Rte1, 1)->isDiscontinuity, 1);
    EXPECT_EQ(Leg(&Rte1, 1)->isActiveStart, 1);
    // A copy, not a reference: the next cycle must withdraw the validity and leave the track value
    // untouched.
    const float heldTrack = hub.cockpit.navGuidance.desiredTrack;
    RunNavigationCycle();
    EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 0);
    EXPECT_FLOAT_EQ(hub.cockpit.navGuidance.desiredTrack, heldTrack);
}

TEST_F(NavigationCycleTest, LandingOnTheRunwayLegMakesTheDestinationTheOrigin) {
    BuildRoute(&Rte1, {{"RW34R", kFixLat, kFixLon}, {"MISSED", kFixLat + 0.3, kFixLon}});
    Leg(&Rte1, 1)->kind = LEG_RUNWAY;
    std::memcpy(Rte1.origin, "KSEA", 5);
    std::memcpy(Rte1.destination, "KPDX", 5);
    Rte1.destinationLatitude = 45.59;
    Rte1.destinationLongitude = -122.60;
    ActivateRte1(kFixLat - 0.5, kFixLon);
    EngageLnav();
    BeforeFix(1.5);
    // Below 50 ft an ordinary leg is held back; the runway leg works the other way and ends on
    // landing, here somewhere between 30 and 10 ft.
    hub.afds.radioHeight = 30.0;
    RunNavigationCycle();
    EXPECT_EQ(Rte1.legCount, 2);
    hub.afds.radioHeight = 10.0;
    RunNavigationCycle();
    EXPECT_EQ(Rte1.legCount, 1);
    EXPECT_STREQ(Rte1.origin, "KPDX");
    EXPECT_DOUBLE_EQ(Rte1.originLatitude, 45.59);
    EXPECT_EQ(Leg(&Rte1, 1)->isActiveStart, 1);
}

TEST_F(NavigationCycleTest, ADirectToFarOffTheHeadingStartsWithATurnLeg) {
    // The fix lies 20 nm north; the aircraft heads east.
    BuildRoute(&Rte1, {{"FIX", kFixLat, kFixLon}, {"NEXT", kFixLat + 0.5, kFixLon}});
    ActivateRte1(kFixLat - 1.0, kFixLon);
    Rte1.interceptPending = 1;
    EngageLnav();
    const double lat = kFixLat - 20.0 / kNmPerDegreeLat;
    Airborne(lat, kFixLon, 90.0, 250.0);
    RunNavigationCycle();
    EXPECT_EQ(Rte1.interceptPending, 0);
    EXPECT_STREQ(Rte1.fromLeg.ident, "DTOXX");
    EXPECT_EQ(Rte1.fromLeg.pathFlags, 1);
    EXPECT_EQ(Rte1.fromLeg.index, 1);
    // The turn does not begin at the aircraft but 0.5 nm ahead of it; fromLatitude keeps the
    // aircraft's own position.
    EXPECT_NEAR(DistanceNm(Rte1.fromLeg.latitude, Rte1.fromLeg.longitude, lat, kFixLon), 0.5, 0.01);
    EXPECT_DOUBLE_EQ(Rte1.fromLatitude, lat);
    // The turn to the left ends where the track to the fix leaves the circle: north
    // of the aircraft, within two turn radii, with the fix dead ahead on it.
    EXPECT_GT(Rte1.startLatitude, lat);
    EXPECT_LT(DistanceNm(Rte1.startLatitude, Rte1.startLongitude, lat, kFixLon), 4.0);
    EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 1);
}

TEST_F(NavigationCycleTest, ADirectToAlongTheHeadingNeedsNoTurnLeg) {
    BuildRoute(&Rte1, {{"FIX", kFixLat, kFixLon}, {"NEXT", kFixLat + 0.5, kFixLon}});
    ActivateRte1(kFixLat - 1.0, kFixLon);
    Rte1.interceptPending = 1;
    EngageLnav();
    BeforeFix(20.0, 0.0);
    RunNavigationCycle();
    EXPECT_EQ(Rte1.interceptPending, 0);
    EXPECT_EQ(Rte1.fromLeg.ident[0], '\0');
    EXPECT_NEAR(DistanceNm(Rte1.startLatitude, Rte1.startLongitude, kFixLat - 19.5 / kNmPerDegreeLat, kFixLon), 0.0,
                0.05);
}

TEST_F(NavigationCycleTest, AbeamTheLegOnAParallelHeadingLnavIsNotOnInterceptHeading) {
    NorthThenEast();
    // With no leg passed yet the intercept law would steer at once, as on the first leg; a passed
    // leg brings in the check of the intercept heading.
    hub.navigationLeg.index = 1;   // a leg was passed
    std::memcpy(hub.savedEntry, "KEPT", 5);
    std::memcpy(hub.scratchpad, "TYPED", 6);
    const double lat = kFixLat - 20.0 / kNmPerDegreeLat;
    const double lon = kFixLon + 3.0 / (kNmPerDegreeLat * std::cos(lat * kPi12 / 180.0));
    Airborne(lat, lon, 0.0, 250.0);
    // A cycle without LNAV comes first so that the next one sees the engagement as a change; the
    // message is tied to that change and not repeated.
    RunNavigationCycle();   // not engaged yet
    EngageLnav();
    RunNavigationCycle();
    EXPECT_STREQ(Scratchpad(), "NOT ON INTERCEPT HEADING");
    EXPECT_STREQ(hub.savedEntry, "TYPED");
    EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 0);
    // Once for this engagement.
    ClearMessage();
    RunNavigationCycle();
    EXPECT_STREQ(Scratchpad(), "");
    EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 0);

    // Raised again and then turned toward the leg: the message goes, the entry
    // comes back, and nothing is steered until the capture turn must start.
    std::memcpy(hub.scratchpad, "TYPED", 6);
    // Dropping LNAV for one cycle arms the message again.
    hub.afds.rollModeActive = ROLL_NONE;
    RunNavigationCycle();
    EngageLnav();
    RunNavigationCycle();
    EXPECT_STREQ(Scratchpad(), "NOT ON INTERCEPT HEADING");
    tokens[TRUE_HEADING] = 315.0;
    RunNavigationCycle();
    EXPECT_STREQ(Scratchpad(), "TYPED");
    // The length has to come back with the text, or it would no longer match the restored entry.
    EXPECT_EQ(hub.scratchpadLength, 5);
    EXPECT_EQ(hub.state.messageShowing, 0);
    EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 0);
    // Within 2.5 nm the intercept law takes over.
    Airborne(lat, kFixLon + 2.0 / (kNmPerDegreeLat * std::cos(lat * kPi12 / 180.0)), 315.0, 250.0);
    RunNavigationCycle();
    EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 1);
}

TEST_F(NavigationCycleTest, DisengagingRemovesNotOnInterceptHeading) {
    NorthThenEast();
    hub.navigationLeg.index = 1;
    std::memcpy(hub.scratchpad, "KEPT", 5);
    const double lat = kFixLat - 20.0 / kNmPerDegreeLat;
    Airborne(lat, kFixLon + 3.0 / (kNmPerDegreeLat * std::cos(lat * kPi12 / 180.0)), 0.0, 250.0);
    RunNavigationCycle();
    EngageLnav();
    RunNavigationCycle();
    ASSERT_STREQ(Scratchpad(), "NOT ON INTERCEPT HEADING");
    // Leaving LNAV takes the message away even though the heading is still parallel to the leg.
    hub.afds.rollModeActive = ROLL_HDG_HOLD;
    RunNavigationCycle();
    EXPECT_STREQ(Scratchpad(), "KEPT");
    EXPECT_EQ(hub.state.messageShowing, 0);
}

TEST_F(NavigationCycleTest, WhilePendingTheModificationThePreviousRouteIsFlown) {
    BuildRoute(&PreModificationCopy, {{"OLD", kFixLat, kFixLon}, {"OLD2", kFixLat, kNextLon}});
    PreModificationCopy.startLatitude = kFixLat - 0.5;
    PreModificationCopy.startLongitude = kFixLon;
    BuildRoute(&Rte1, {{"NEW", kFixLat - 0.2, kFixLon + 0.5}});
    hub.state.routeState = ROUTE_STATE_RTE1_MODIFIED;
    EngageLnav();
    BeforeFix(10.0);
    RunNavigationCycle();
    // North to the old fix, not south-east to the new one.
    const double track = hub.cockpit.navGuidance.desiredTrack;
    // A track due north may come out just above 0 or just below 360.
    EXPECT_TRUE(track < 1.0 || track > 359.0) << track;
    EXPECT_STREQ(Leg(&PreModificationCopy, 1)->ident, "OLD");
}

TEST_F(NavigationCycleTest, WithoutTheThrustModulesAirDataNothingIsSteeredOrSequenced) {
    NorthThenEast();
    EngageLnav();
    hub.cockpit.airDataBlock = nullptr;
    // 1.0 nm is inside the turn anticipation, so the leg would sequence if the air data were
    // there.
    BeforeFix(1.0);
    RunNavigationCycle();
    EXPECT_EQ(hub.cockpit.navGuidance.lateralValid, 0);
    EXPECT_STREQ(Leg(&Rte1, 1)->ident, "NORTH");
}

TEST_F(NavigationCycleTest, WithoutTheHubsRecordsTheCycleEndsQuietly) {
    NorthThenEast();
    EngageLnav();
    BeforeFix(10.0);
    // The records are taken away one after another and not given back, so each run faces one more
    // null pointer. Without the session record, LastPassedLeg turns to the cycle's own leg.
    fmcSessionRecord = nullptr;
    RunNavigationCycle();
    EXPECT_EQ(LastPassedLeg(), &navCycle.ownLastPassedLeg);
    afdsRecord = nullptr;
    RunNavigationCycle();
    fmcDataTable = nullptr;
    RunNavigationCycle();
    hubMainRecord = nullptr;
    RunNavigationCycle();
    cockpitStateRecord = nullptr;
    RunNavigationCycle();
    SUCCEED();
}

}  // namespace
}  // namespace cycle_test
