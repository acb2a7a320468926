// Procedure legs joining a route: transitions at their common waypoint or behind
// a "temp" discontinuity, departures and arrivals in front of and behind the
// route's legs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fmc/entry/procedure_splicing.h"
#include "fmc/route/tests/route_builder.h"

namespace {

// Each ident has its own place, the same in every route, so that equal idents
// are the same waypoint.
void Build(FmcRoute* route, const std::vector<std::string>& idents, int32_t kind = LEG_DATABASE) {
    for (const std::string& ident : idents) {
        double place = 0.0;
        for (char c : ident) place = place * 7.0 + c;
        RouteLeg* leg = AppendLeg(route, 40.0 + std::fmod(place, 9.0), -120.0 - std::fmod(place, 5.0), 0.0f,
                                  ident == "-" ? "DISCO" : ident.c_str());
        leg->kind = kind;
        if (ident == "-") leg->isDiscontinuity = 1;
    }
}

void SetKind(FmcRoute* route, int32_t from, int32_t to, int32_t kind) {
    for (int32_t i = from; i <= to; ++i) FindLeg(route->legs, static_cast<int16_t>(i))->kind = kind;
}

std::vector<std::string> Idents(const FmcRoute* route) {
    std::vector<std::string> idents;
    for (const RouteLeg* leg = FirstLeg(route); leg != nullptr; leg = leg->next) {
        idents.push_back(leg->isDiscontinuity != 0 ? "-" : std::string(leg->ident));
    }
    return idents;
}

class ProcedureSplicing : public routetest::RouteTest {
protected:
    void TearDown() override {
        ClearRoute(&route);
        ClearRoute(&work);
        routetest::RouteTest::TearDown();
    }
    void Check(const std::vector<std::string>& expected) {
        EXPECT_EQ(Idents(&route), expected);
        routetest::ExpectChainValid(&route);
        EXPECT_EQ(work.legs, nullptr);
    }
    FmcRoute route{};
    FmcRoute work{};
};

TEST_F(ProcedureSplicing, StarTransitionReplacesTheLegsFromItsFirstFixToTheStar) {
    Build(&route, {"A", "B", "C", "D", "E", "F", "G", "H", "S1", "S2"});
    SetKind(&route, 9, 10, LEG_STAR);
    Build(&work, {"E", "T1", "T2"}, LEG_STAR);
    InsertProcedure(&work, &route);
    Check({"A", "B", "C", "D", "E", "T1", "T2", "S1", "S2"});
}

TEST_F(ProcedureSplicing, TransitionsWithoutACommonWaypointGoBehindATemp) {
    Build(&route, {"RW", "S1", "S2", "X"});
    SetKind(&route, 2, 3, LEG_SID);
    Build(&work, {"T1", "T2"}, LEG_SID);
    InsertSidTransition(&work, &route);
    Check({"RW", "S1", "S2", "T1", "T2", "-", "X"});

    ClearRoute(&route);
    Build(&route, {"A", "B", "S1"});
    SetKind(&route, 3, 3, LEG_STAR);
    Build(&work, {"T1"}, LEG_STAR);
    InsertProcedure(&work, &route);
    Check({"A", "B", "-", "T1", "S1"});
}

TEST_F(ProcedureSplicing, DepartureJoinsAtItsLastWaypointOrInFrontBehindATemp) {
    Build(&route, {"A", "B", "C", "D", "E"});
    Build(&work, {"S1", "S2", "D"}, LEG_SID);
    AttachDeparture(&work, &route);
    Check({"S1", "S2", "D", "E"});

    ClearRoute(&route);
    Build(&route, {"A", "B"});
    Build(&work, {"S1", "S2"}, LEG_SID);
    AttachDeparture(&work, &route);
    Check({"S1", "S2", "-", "A", "B"});
}

TEST_F(ProcedureSplicing, ArrivalInFrontOfTheApproach) {
    // Joined at its first waypoint: the legs up to the approach go, a temp in front of it.
    Build(&route, {"A", "B", "C", "D", "P1", "P2"});
    SetKind(&route, 5, 6, LEG_APPROACH);
    Build(&work, {"B", "S1"}, LEG_STAR);
    AttachArrival(&work, &route);
    Check({"A", "B", "S1", "-", "P1", "P2"});

    // No common waypoint: temp, arrival, temp, approach.
    ClearRoute(&route);
    Build(&route, {"A", "P1"});
    SetKind(&route, 2, 2, LEG_APPROACH);
    Build(&work, {"S1"}, LEG_STAR);
    AttachArrival(&work, &route);
    Check({"A", "-", "S1", "-", "P1"});

    // Joined in front of a runway without approach legs: no temp is wanted, none is put.
    ClearRoute(&route);
    Build(&route, {"A", "B", "RW10"});
    SetKind(&route, 3, 3, LEG_RUNWAY);
    Build(&work, {"B", "S1"}, LEG_STAR);
    AttachArrival(&work, &route);
    Check({"A", "B", "S1", "RW10"});
}

TEST_F(ProcedureSplicing, ApproachAppendedAtItsCommonWaypointOrBehindATemp) {
    Build(&route, {"A", "S1"});
    Build(&work, {"S1", "P1", "RW"}, LEG_APPROACH);
    work.arrivalRunwayRecord.runwayLength = 9000;
    AppendArrivalToRoute(&work, &route);
    Check({"A", "S1", "P1", "RW"});
    EXPECT_EQ(route.arrivalRunwayRecord.runwayLength, 9000);

    ClearRoute(&route);
    Build(&route, {"A"});
    Build(&work, {"P1"}, LEG_APPROACH);
    AppendArrivalToRoute(&work, &route);
    Check({"A", "-", "P1"});
}

}  // namespace
