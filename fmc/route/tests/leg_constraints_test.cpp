/*
 * Checks the text and font code for a leg's speed and altitude, and the operations that repair a
 * chain of legs after a change. The text tests build a single leg, format it with
 * FormatLegConstraint and pass both leg and text to LegConstraintIsEntered. The chain tests fill
 * route a, and sometimes b, call one operation and compare the idents in order, often followed by
 * a check of the links. In the idents a "-" stands for a discontinuity. What a leg is to these
 * operations is set by its kind, so tests mark runway and transition legs by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fmc/route/leg_constraints.h"
#include "fmc/route/route_geometry.h"
#include "route_builder.h"

using routetest::AppendLegs;
using routetest::ExpectChainValid;
using routetest::Idents;
using Strings = std::vector<std::string>;

namespace {

// At this altitude and above the text shows a flight level: 18000 gives FL180 and 17999 stays in
// feet.
constexpr int32_t kTransitionFt = 18000;

class LegConstraints : public routetest::RouteTest {
protected:
    // A leg with its speed and altitude fields as the case gives them.
    RouteLeg* Leg(int16_t speedState, float speed, int16_t altitudeState, int32_t altitude, int16_t type = ALTITUDE_AT,
                  int32_t altitude2 = 0) {
        // Each call drops the leg made before it, so only the newest returned pointer may be used.
        ClearRoute(&a);
        RouteLeg* leg = AppendLeg(&a, 47.0, -122.0, 0.0f, "WPT");
        leg->speedState = speedState;
        leg->speed = speed;
        leg->altitudeState = altitudeState;
        leg->altitude = altitude;
        leg->altitudeType = type;
        leg->altitude2 = altitude2;
        return leg;
    }

    std::string Text(const RouteLeg* leg) {
        // The start text makes it visible when the formatter writes nothing at all.
        char buffer[kConstraintTextBuffer] = "untouched";
        FormatLegConstraint(leg, buffer, kTransitionFt);
        return buffer;
    }
};

constexpr int16_t kNone = kNoConstraint;
constexpr int16_t kSet = kConstraintSet;

TEST_F(LegConstraints, PredictionsOnlyShowInTheSmallFont) {
    struct Case {
        float speed;
        int32_t altitude;
        const char* text;
        int32_t size;
    };
    // A zero means no prediction and shows as dashes. A speed below one is written as a Mach
    // number with three decimals, 0.78 as .780. Altitudes up to 9990 have no leading zero, while
    // from 9991 on five digits are used, giving 09991.
    const Case cases[] = {
        {0.0f, 0, "- - -/- - - - -", kSizeLarge},
        {250.0f, 11000, "250/11000", kSizeSmall},
        {0.78f, 35000, ".780/FL350", kSizeSmall},
        {250.0f, 18000, "250/FL180", kSizeSmall},
        {250.0f, 17999, "250/17999", kSizeSmall},
        {250.0f, 9990, "250/9990", kSizeSmall},
        {250.0f, 9991, "250/09991", kSizeSmall},
    };
    for (const Case& c : cases) {
        const RouteLeg* leg = Leg(kNone, c.speed, kNone, c.altitude);
        const std::string text = Text(leg);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(LegConstraintIsEntered(leg, text.c_str()), c.size) << c.text;
    }
}

TEST_F(LegConstraints, ConstraintsShowWithTheirSuffixAndFontCode) {
    struct Case {
        int16_t speedState;
        float speed;
        int16_t altitudeState;
        int32_t altitude;
        int16_t type;
        const char* text;
        int32_t size;
    };
    // Where only one of the two fields is a constraint, the code also says how many characters the
    // first font covers: the speed and the slash. "280/" gives 1 + 3, and the dashes "- - -/" give
    // 1 + 5. With both fields set the whole text is large and no length is needed.
    const Case cases[] = {
        // An at-constraint with a predicted speed: speed small, altitude large.
        {kNone, 280.0f, kSet, 10000, ALTITUDE_AT, "280/10000", kSizeSmallFirst + 1 + 3},
        {kNone, 0.0f, kSet, 5000, ALTITUDE_AT_OR_ABOVE, "- - -/5000A", kSizeSmallFirst + 1 + 5},
        {kSet, 250.0f, kSet, 24000, ALTITUDE_AT_OR_BELOW, "250/FL240B", kSizeLarge},
        {kSet, 0.78f, kSet, 12000, ALTITUDE_AT_OR_BELOW, ".780/12000B", kSizeLarge},
        // A speed constraint with a predicted altitude: the speed large.
        {kSet, 250.0f, kNone, 9000, ALTITUDE_AT, "250/9000", kSizeLargeFirst + 1 + 3},
        {kSet, 250.0f, kNone, 0, ALTITUDE_AT, "250/- - - - -", kSizeLargeFirst + 1 + 3},
    };
    for (const Case& c : cases) {
        const RouteLeg* leg = Leg(c.speedState, c.speed, c.altitudeState, c.altitude, c.type);
        const std::string text = Text(leg);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(LegConstraintIsEntered(leg, text.c_str()), c.size) << c.text;
    }
}

TEST_F(LegConstraints, AWindowShowsBothLimits) {
    struct Case {
        int16_t speedState;
        float speed;
        int32_t upper;
        int32_t lower;
        const char* text;
    };
    // The upper limit comes from altitude and is written first with B, the lower one from
    // altitude2 with A. Each limit picks its own format, so FL240B can stand beside 12000A. The
    // limits are not put in order: 11000 over 20000 is written as given.
    const Case cases[] = {
        // Wholly in flight levels: no room for the predicted speed.
        {kNone, 280.0f, 24000, 20000, "- - -/FL240BFL200A"},
        {kNone, 280.0f, 11000, 20000, "280/11000BFL200A"},
        {kNone, 0.0f, 9000, 5000, "- - -/9000B5000A"},
        {kSet, 250.0f, 24000, 12000, "250/FL240B12000A"},
        {kSet, 0.74f, 9990, 9991, ".740/9990B09991A"},
    };
    for (const Case& c : cases) {
        const RouteLeg* leg = Leg(c.speedState, c.speed, kSet, c.upper, ALTITUDE_WINDOW, c.lower);
        EXPECT_EQ(Text(leg), c.text);
    }
}

TEST_F(LegConstraints, OtherStateValuesWriteNothing) {
    // The state 7 is neither of the two known values. One unknown state is enough to stop the
    // output, also when the other field is a valid constraint.
    EXPECT_EQ(Text(Leg(7, 250.0f, kSet, 5000)), "untouched");
    EXPECT_EQ(Text(Leg(kSet, 250.0f, 7, 5000)), "untouched");
    EXPECT_EQ(Text(Leg(7, 250.0f, kSet, 5000, ALTITUDE_WINDOW, 3000)), "untouched");
}

TEST_F(LegConstraints, AGarbageValueIsCutToTheBuffer) {
    // A float of this size would need 39 digits by itself. The text must stop one short of the
    // buffer size to leave room for the terminator.
    const std::string text = Text(Leg(kSet, 3.0e38f, kSet, 2000000000, ALTITUDE_WINDOW, -2000000000));
    EXPECT_EQ(text.size(), static_cast<size_t>(kConstraintTextBuffer - 1));
}

TEST_F(LegConstraints, ClearUnsetConstraintsZeroesOnlyPredictions) {
    AppendLegs(&a, {"A", "B"});
    RouteLeg* first = FirstLeg(&a);
    first->speed = 250.0f;
    first->altitude = 11000;
    RouteLeg* second = first->next;
    second->speedState = kSet;
    second->speed = 210.0f;
    second->altitudeState = kSet;
    second->altitude = 5000;
    // The first leg has values but no set state, so its values count as predictions. The second
    // leg must keep both of its numbers.
    ClearUnsetConstraints(&a);
    EXPECT_EQ(first->speed, 0.0f);
    EXPECT_EQ(first->altitude, 0);
    EXPECT_EQ(second->speed, 210.0f);
    EXPECT_EQ(second->altitude, 5000);
}

TEST_F(LegConstraints, ComputeLegCoursesPutsADiscontinuityBehindTheNextLeg) {
    AppendLeg(&a, 47.0, -122.0, 0.0f, "A");
    // The discontinuity starts at 0, 0 so that the position it is given later can only come from
    // the leg behind it.
    RouteLeg* disco = AppendLeg(&a, 0.0, 0.0, 0.0f, "DISCO");
    disco->isDiscontinuity = 1;
    RouteLeg* b = AppendLeg(&a, 46.0, -121.0, 0.0f, "B");
    b->course = 1.5f;
    b->distance = 7.0f;
    ComputeLegCourses(&a);
    // It is placed 0.0001 degrees from B on both axes: 46 becomes 46.0001 and -121 becomes
    // -120.9999. It thus lies close to B without sharing its exact position.
    EXPECT_DOUBLE_EQ(disco->latitude, 46.0001);
    EXPECT_DOUBLE_EQ(disco->longitude, -120.9999);
    float distance = 0.0f;
    float course = 0.0f;
    // The expected values come from the same geometry function, which is why the floats can be
    // compared exactly.
    DistanceAndCourse(47.0, -122.0, 46.0001, -120.9999, &distance, &course);
    const RouteLeg* first = FirstLeg(&a);
    EXPECT_EQ(first->distance, distance);
    EXPECT_EQ(first->course, course);
    // The last leg keeps its course and distance.
    EXPECT_EQ(b->course, 1.5f);
    EXPECT_EQ(b->distance, 7.0f);
    // The route has no lateral offset here; the next test sets one and expects the flag to be 1.
    EXPECT_EQ(RouteChangedFlag, 0);
}

TEST_F(LegConstraints, ComputeLegCoursesMeasuresAPathTypeFiveLegFromItsStart) {
    RouteLeg* first = AppendLeg(&a, 47.0, -122.0, 0.0f, "A");
    // The start point is well away from the leg's own position at 47, -122, so a distance measured
    // from the wrong point would not match.
    first->pathType = 5;
    first->pathStartLatitude = 45.0;
    first->pathStartLongitude = -120.0;
    AppendLeg(&a, 46.0, -121.0, 0.0f, "B");
    a.lateralOffset = 2;
    ComputeLegCourses(&a);
    float distance = 0.0f;
    float course = 0.0f;
    DistanceAndCourse(45.0, -120.0, 46.0, -121.0, &distance, &course);
    EXPECT_EQ(first->distance, distance);
    EXPECT_EQ(RouteChangedFlag, 1);
}

TEST_F(LegConstraints, ComputeLegCoursesOnOneLegChangesNothing) {
    // There is no next leg to measure to, and the early end also leaves the changed flag alone
    // although an offset is set.
    RouteLeg* only = AppendLeg(&a, 47.0, -122.0, 0.0f, "A");
    only->course = 2.0f;
    a.lateralOffset = 2;
    ComputeLegCourses(&a);
    EXPECT_EQ(only->course, 2.0f);
    EXPECT_EQ(RouteChangedFlag, 0);
}

TEST_F(LegConstraints, RemoveDoubleDiscontinuitiesRestartsAtTheSecondLeg) {
    // The first leg is not compared with the second, so of three leading discontinuities two
    // remain. Further along, a run of any length shrinks to one, as the run of three before C
    // shows.
    AppendLegs(&a, {"-", "-", "-", "A"});
    RemoveDoubleDiscontinuities(&a);
    EXPECT_EQ(Idents(&a), (Strings{"-", "-", "A"}));
    ClearRoute(&a);
    AppendLegs(&a, {"A", "-", "-", "B", "-", "-", "-", "C"});
    RemoveDoubleDiscontinuities(&a);
    EXPECT_EQ(Idents(&a), (Strings{"A", "-", "B", "-", "C"}));
    ExpectChainValid(&a);
}

TEST_F(LegConstraints, InsertRunwayExtensionGoesInFrontOfTheRunway) {
    std::strcpy(a.arrivalRunwayRecord.runway, "16L");
    AppendLegs(&a, {"A", "B", "RW16L"});
    // The ident RW16L alone does not make a runway leg; the kind does. FindLeg counts from one.
    FindLeg(a.legs, 3)->kind = LEG_RUNWAY;
    RouteLeg* extension = InsertRunwayExtension(&a, 47.5, -122.3);
    ASSERT_NE(extension, nullptr);
    // The new discontinuity separates the extension from B, so the route does not run straight
    // from B to it.
    EXPECT_EQ(Idents(&a), (Strings{"A", "B", "-", "RX16L", "RW16L"}));
    EXPECT_EQ(extension->kind, LEG_RUNWAY_EXTENSION);
    EXPECT_EQ(extension->latitude, 47.5);
    // The inserted discontinuity takes the position of the extension behind it.
    EXPECT_EQ(FindLeg(a.legs, 3)->latitude, 47.5);
    ExpectChainValid(&a);
}

TEST_F(LegConstraints, InsertRunwayExtensionGoesInFrontOfAnOlderDiscontinuity) {
    // A runway without a side letter gives an extension ident with a trailing blank, "RX34 ", so
    // that it is five characters long like RX16L.
    std::strcpy(a.arrivalRunwayRecord.runway, "34");
    AppendLegs(&a, {"A", "-", "RW34"});
    FindLeg(a.legs, 3)->kind = LEG_RUNWAY;
    InsertRunwayExtension(&a, 47.5, -122.3);
    // The extension goes between the old discontinuity, which now serves as the gap in front of
    // it, and a new one before the runway.
    EXPECT_EQ(Idents(&a), (Strings{"A", "-", "RX34 ", "-", "RW34"}));
}

TEST_F(LegConstraints, ARunwayExtensionAtLegOneStartsTheRoute) {
    std::strcpy(a.arrivalRunwayRecord.runway, "16L");
    AppendLegs(&a, {"RW16L", "A"});
    FirstLeg(&a)->kind = LEG_RUNWAY;
    // A null result does not mean that nothing was inserted. At leg one the extension is added and
    // null is still returned, so a caller has to look at the route to tell this from a route
    // without a runway leg.
    EXPECT_EQ(InsertRunwayExtension(&a, 47.5, -122.3), nullptr);
    EXPECT_EQ(Idents(&a), (Strings{"RX16L", "RW16L", "A"}));
    EXPECT_EQ(FirstLeg(&a)->kind, LEG_RUNWAY_EXTENSION);
    EXPECT_EQ(FirstLeg(&a)->isActiveStart, 1);
    // Without a runway leg nothing is inserted.
    EXPECT_EQ(InsertRunwayExtension(&b, 47.5, -122.3), nullptr);
    EXPECT_EQ(b.legCount, 0);
}

TEST_F(LegConstraints, RemoveStarRunwayTransitionLegsTidiesTheEnds) {
    // Without the three transition legs the chain reads -, A, -, -, B, -. The leading and trailing
    // discontinuities then go and the double one becomes single, which leaves A, -, B.
    AppendLegs(&a, {"-", "T1", "A", "T2", "-", "T3", "-", "B", "-"});
    for (int index : {2, 4, 6}) FindLeg(a.legs, static_cast<int16_t>(index))->kind = LEG_STAR_RUNWAY_TRANSITION;
    RemoveStarRunwayTransitionLegs(&a);
    EXPECT_EQ(Idents(&a), (Strings{"A", "-", "B"}));
    ExpectChainValid(&a);
    // When the only leg is a transition, the route must end up empty with a null legs pointer.
    AppendLegs(&b, {"T1"});
    FirstLeg(&b)->kind = LEG_STAR_RUNWAY_TRANSITION;
    RemoveStarRunwayTransitionLegs(&b);
    EXPECT_EQ(b.legs, nullptr);
}

TEST_F(LegConstraints, JoinRoutesAtSameWaypointJoinsAtTheCommonWaypointOnce) {
    AppendLeg(&a, 47.0, -122.0, 0.0f, "A");
    AppendLeg(&a, 46.0, -122.0, 0.0f, "JOIN");
    // The two JOIN legs lie 0.05 degrees apart on both axes and still count as one waypoint, so
    // positions need not be equal.
    AppendLeg(&b, 46.05, -122.05, 0.0f, "JOIN");
    AppendLeg(&b, 45.0, -122.0, 0.0f, "C");
    b.arrivalRunwayRecord.runwayLength = 8000;
    // Remembered to prove that the legs of b are moved into a and not copied.
    RouteLeg* bFirst = FirstLeg(&b);
    EXPECT_EQ(JoinRoutesAtSameWaypoint(&a, &b), 1);
    EXPECT_EQ(Idents(&a), (Strings{"A", "JOIN", "C"}));
    // a's own last leg went; b's stands for the waypoint.
    EXPECT_EQ(FindLeg(a.legs, 2), bFirst);
    EXPECT_EQ(a.arrivalRunwayRecord.runwayLength, 8000);
    // The legs now belong to a; b must let go of them, or both routes would own the same chain.
    EXPECT_EQ(b.legs, nullptr);
    ExpectChainValid(&a);
}

TEST_F(LegConstraints, JoinRoutesAtSameWaypointRefusesOtherEnds) {
    AppendLegs(&a, {"A", "B"});
    AppendLegs(&b, {"C", "D"});
    EXPECT_EQ(JoinRoutesAtSameWaypoint(&a, &b), 0);
    EXPECT_EQ(Idents(&a), (Strings{"A", "B"}));
    ClearRoute(&b);
    // Same ident and same position as the last leg of a, so only the hold set on the next line can
    // cause the refusal.
    AppendLeg(&b, LastLeg(&a)->latitude, LastLeg(&a)->longitude, 0.0f, "B");
    LastLeg(&a)->hasHold = 1;
    EXPECT_EQ(JoinRoutesAtSameWaypoint(&a, &b), 0);
    // A refused join leaves b as it was.
    EXPECT_EQ(b.legCount, 1);
    // An empty a after the common waypoint went takes b's chain.
    ClearRoute(&a);
    AppendLeg(&a, FirstLeg(&b)->latitude, FirstLeg(&b)->longitude, 0.0f, "B");
    EXPECT_EQ(JoinRoutesAtSameWaypoint(&a, &b), 1);
    EXPECT_EQ(Idents(&a), Strings{"B"});
    ExpectChainValid(&a);
}

}  // namespace
