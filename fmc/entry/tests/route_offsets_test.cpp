// The intercept course and the lateral offset entries.
#include <gtest/gtest.h>

#include <string>

#include "fmc/route/tests/entry_fixture.h"
#include "fmc/route/route_geometry.h"
#include "fmc/entry/route_offsets.h"

namespace {

using namespace entrytest;

class RouteOffsetsTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        MakeRoute(&Rte1, {"ALDER", "BTG"});
        ActivateRte1();
        state.onGround = 0;
    }
    void Intercept(const char* text) {
        Type(text);
        InterceptCourseEntry(&Rte1, &PreModificationCopy, &state, scratchpad, saved, &length);
    }
    void Offset(const char* text) {
        Type(text);
        LateralOffsetEntry(&Rte1, &PreModificationCopy, &state, scratchpad, saved, &length);
    }
};

TEST_F(RouteOffsetsTest, InterceptCourse) {
    for (const char* bad : {"360", "09A", "90", "", "0900"}) {
        Intercept(bad);
        EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << bad;
    }
    Intercept("000");
    EXPECT_EQ(Rte1.interceptCourse, 0);
    Intercept("090");
    EXPECT_EQ(Rte1.interceptCourse, 90);
    EXPECT_EQ(state.interceptKept, 1);
    // The start moved 300 nm back along the reciprocal of 090 (true = magnetic plus variation).
    const RouteLeg* first = FirstLeg(&Rte1);
    EXPECT_NEAR(GreatCircleDistance(Rte1.startLatitude, Rte1.startLongitude, first->latitude, first->longitude),
                kInterceptStartNm, 3.0);
    EXPECT_LT(Rte1.startLongitude, first->longitude);
    Intercept("");
    EXPECT_EQ(Scratchpad(), "090");
    Intercept("DELETE");
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(Rte1.interceptCourse, 90);
}

TEST_F(RouteOffsetsTest, LateralOffset) {
    Offset("L05");
    EXPECT_EQ(Rte1.lateralOffset, 5);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    Offset("R12");
    EXPECT_EQ(Rte1.lateralOffset, -12);
    Offset("");
    EXPECT_EQ(Scratchpad(), "R12");
    for (const char* none : {"R0", "L0", "0", "DELETE", "L00"}) {
        Offset("L05");
        Offset(none);
        EXPECT_EQ(Rte1.lateralOffset, 0) << none;
        EXPECT_EQ(Scratchpad(), "") << none;
    }
    Offset("L5");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    Offset("X05");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
}

}  // namespace
