// The RTE pages' entries: origin, destination, runway, flight number, CO ROUTE,
// and the VIA and TO of the VIA/TO lines.
#include <gtest/gtest.h>

#include <cstring>

#include "fmc/route/tests/entry_fixture.h"
#include "fmc/route/procedures_module.h"
#include "fmc/entry/company_route_entry.h"
#include "fmc/entry/route_entry.h"
#include "fmc/route/route_files.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_lines.h"

namespace {

using entrytest::EntryTest;
using routetest::Idents;
using Strings = std::vector<std::string>;

// The procedures module's answer to "which runways does this SID serve".
const char* sidRunways = "All";
int32_t FakeGetXmlFileInfo(void**, void**, void**, void*, FmcRoute*, int32_t*, int32_t*, int32_t*, void*, const char*,
                           const char*, const char*, char* text, int32_t, const char*, int32_t kind) {
    if (kind == 16 && text != nullptr) std::strcpy(text, sidRunways);
    return 1;
}

class RouteEntry : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        ClearRoute(&Rte1);
        ClearRoute(&Rte2);
        ClearRoute(&PreModificationCopy);
        GetXMLFileInfoProc = nullptr;
    }
    void TearDown() override {
        GetXMLFileInfoProc = nullptr;
        EntryTest::TearDown();
    }
    void Origin(const char* text) {
        Type(text);
        OriginDestEntry(scratchpad, Rte1.origin, saved, &length, &state, ENTRY_ORIGIN, &Rte1, &PreModificationCopy,
                        &performance);
    }
    void Destination(const char* text) {
        Type(text);
        OriginDestEntry(scratchpad, Rte1.destination, saved, &length, &state, ENTRY_DESTINATION, &Rte1,
                        &PreModificationCopy, &performance);
    }
    void Via(const char* text, int32_t row) {
        Type(text);
        RouteViaEntry(scratchpad, saved, &length, &state, &Rte1, &PreModificationCopy, row);
    }
    void To(const char* text, int32_t row) {
        Type(text);
        RouteToEntry(scratchpad, saved, &length, &state, &Rte1, &PreModificationCopy, row, &pageId, &EntryMatch,
                     &PlaceMatch, &SecondPlaceMatch);
    }
    void Runway(const char* text) {
        Type(text);
        DepartureRunwayEntry(scratchpad, Rte1.departureRunway, saved, &length, &state, &Rte1, &PreModificationCopy,
                             &performance);
    }
    std::vector<std::string> LineTexts() {
        std::vector<std::string> lines;
        for (int32_t n = 1; n <= GroupRouteLines(&Rte1); ++n) {
            RouteLeg* via = nullptr;
            RouteLeg* to = nullptr;
            char viaText[kRouteLineTextBuffer] = "";
            char toText[kRouteLineTextBuffer] = "";
            ProcedureDisplayName(Rte1.legs, &via, &to, n, &Rte1, viaText, toText);
            lines.push_back(std::string(viaText) + ">" + toText);
        }
        return lines;
    }
};

TEST_F(RouteEntry, AnOriginStartsAnEmptyRouteAtItsAirport) {
    Origin("KSEA");
    EXPECT_STREQ(Rte1.origin, "KSEA");
    EXPECT_NEAR(Rte1.originLatitude, 45.595, 3.0);
    EXPECT_EQ(Rte1.startLatitude, Rte1.originLatitude);
    EXPECT_EQ(Scratchpad(), "");
    Destination("KPDX");
    EXPECT_STREQ(Rte1.destination, "KPDX");
    EXPECT_EQ(Rte1.destinationElevation, 30);
    Type("");
    OriginDestEntry(scratchpad, Rte1.origin, saved, &length, &state, ENTRY_ORIGIN, &Rte1, &PreModificationCopy,
                    &performance);
    EXPECT_EQ(Scratchpad(), "KSEA");
    EXPECT_EQ(length, 4);
    for (const char* bad : {"KSE", "KSEA1", "K$EA"}) {
        Origin(bad);
        EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << bad;
    }
    Origin("KXXX");
    EXPECT_EQ(Scratchpad(), "NOT IN DATABASE");
    Origin("DELETE");
    EXPECT_EQ(Scratchpad(), "INVALID DELETE");
    EXPECT_EQ(std::string(saved), "") << "CLR leaves an empty scratchpad";
    EXPECT_STREQ(Rte1.origin, "KSEA");
}

TEST_F(RouteEntry, AnOriginOnTheActiveRouteOnTheGroundEndsTheActiveRoute) {
    Origin("KSEA");
    MakeRoute(&Rte1, {"OLM"});
    ActivateRte1();
    std::strcpy(performance.takeoffRunway, "16L");
    performance.runwayShift = 500;
    Origin("KPDX");
    EXPECT_EQ(state.routeState, ROUTE_STATE_NONE);
    EXPECT_EQ(state.pendingKind, PENDING_NONE);
    EXPECT_EQ(state.modificationCopyHeld, 0);
    EXPECT_EQ(Rte1.legCount, 0);
    EXPECT_STREQ(Rte1.origin, "KPDX");
    EXPECT_STREQ(performance.takeoffRunway, "");
    EXPECT_EQ(performance.runwayShift, 10000);
}

TEST_F(RouteEntry, InFlightTheActiveOriginStaysAndANewDestinationIsAModification) {
    Origin("KSEA");
    MakeRoute(&Rte1, {"OLM"});
    ActivateRte1();
    state.onGround = 0;
    Origin("KPDX");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    EXPECT_STREQ(Rte1.origin, "KSEA");
    Destination("KPDX");
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    EXPECT_STREQ(Rte1.destination, "KPDX");
    EXPECT_EQ(Idents(&Rte1), (Strings{"OLM"}));
}

TEST_F(RouteEntry, AViaAndAToOnItBuildTheAirwaysLegs) {
    Origin("KSEA");
    To("SEA", 1);
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA"}));
    Via("J1", 2);
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(LineTexts(), (Strings{">SEA", "J1>"}));
    EXPECT_EQ(LastLeg(&Rte1)->kind, LEG_VIA);
    To("BTG", 2);
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "ALDER", "BTG"}));
    EXPECT_EQ(LineTexts(), (Strings{">SEA", "J1>BTG"}));
    EXPECT_GT(FirstLeg(&Rte1)->distance, 30.0f) << "courses recomputed";
    // A VIA whose airway does not pass the line's start is refused.
    Via("ABCR", 3);
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    Via("NOPE", 3);
    EXPECT_EQ(Scratchpad(), "NOT IN DATABASE");
    // DIRECT on a line without VIA, or a key two lines below the last, only clears.
    Via("DIRECT", 1);
    EXPECT_EQ(Scratchpad(), "");
    To("OLM", 5);
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(Rte1.legCount, 3);
    // DELETE on the airway's line removes its legs.
    Via("DELETE", 2);
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA"}));
}

TEST_F(RouteEntry, AViaBehindAViaWaitingForItsToJoinsThem) {
    Origin("KSEA");
    To("SEA", 1);
    Via("J1", 2);
    Via("V9", 3);
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(Idents(&Rte1), (Strings{"SEA", "ALDER", "XV9", "XRAY"}));
    EXPECT_EQ(LineTexts(), (Strings{">SEA", "J1>XV9", "V9>"}));
    Via("B5", 4);
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << "V9 and B5 never meet, either way";
    Via("DELETE", 3);
    EXPECT_EQ(Scratchpad(), "INVALID DELETE") << "a VIA waiting for its TO";
}

TEST_F(RouteEntry, AViaJoinOnTheActiveRouteCopiesTheRouteOfBeforeTheEntry) {
    Origin("KSEA");
    To("SEA", 1);
    Via("J1", 2);
    ActivateRte1();
    Via("V9", 3);
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    EXPECT_EQ(Idents(&PreModificationCopy), (Strings{"SEA", "SEA"}));
}

TEST_F(RouteEntry, ToKeysCopyTheLineAndTheSelectionGoesInFrontOfTheLinesTo) {
    Origin("KSEA");
    To("N4712.3W12245.6", 1);
    To("OLM", 2);
    To("", 1);
    EXPECT_EQ(Scratchpad(), "N4712.3W12245.6");
    EXPECT_EQ(length, 15);
    EXPECT_EQ(state.selectionSource, 1);
    EXPECT_EQ(state.rte1LegHeld, 1);
    To("", 3);
    EXPECT_EQ(Scratchpad(), "") << "nothing to copy on the line after the last";
    To("DUPE", 2);
    EXPECT_EQ(pageId, PAGE_SELECT_WAYPOINT);
    EXPECT_EQ(EntryMatch.legNumber, FindLeg(Rte1.legs, 2)->index);
    EXPECT_EQ(Scratchpad(), "");
    To("DUPE", 3);
    EXPECT_EQ(EntryMatch.legNumber, 0) << "appended";
    To("DELETE", 2);
    EXPECT_EQ(Scratchpad(), "INVALID DELETE");
    To("DELETE", 3);
    EXPECT_EQ(Scratchpad(), "");
}

TEST_F(RouteEntry, ADepartureRunwayIsTheOriginsAndServedByTheSid) {
    Origin("KSEA");
    ActivateRte1();
    Runway("RW16L");
    EXPECT_STREQ(Rte1.departureRunway, "RW16L");
    EXPECT_STREQ(Rte1.departureRunwayRecord.runway, "16L");
    EXPECT_STREQ(performance.takeoffRunway, "16L");
    EXPECT_NE(Rte1.startLatitude, Rte1.departureRunwayRecord.latitude) << "the start is the runway's far end";
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    Runway("");
    EXPECT_EQ(Scratchpad(), "16L");
    Runway("28L");
    EXPECT_EQ(Scratchpad(), "NOT IN DATABASE");
    Runway("16X");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    // A SID that does not serve the runway refuses it.
    std::strcpy(Rte1.sidName, "SUMMA1");
    GetXMLFileInfoProc = FakeGetXmlFileInfo;
    sidRunways = "16L,16C";
    Runway("34R");
    EXPECT_EQ(Scratchpad(), "RUNWAY N/A FOR SID");
    EXPECT_STREQ(Rte1.departureRunway, "RW16L");
    Runway("16L");
    EXPECT_EQ(Scratchpad(), "");
    sidRunways = "All";
    Runway("34R");
    EXPECT_STREQ(Rte1.departureRunway, "RW34R");
    EXPECT_STREQ(Rte1.sidName, "SUMMA1");
    Runway("DELETE");
    EXPECT_STREQ(Rte1.departureRunway, "");
    EXPECT_EQ(Rte1.departureRunwayRecord.runwayLength, 0);
}

TEST_F(RouteEntry, TheFlightNumberAndTheCompanyRouteName) {
    Type("QX2345");
    FlightNumberEntry(scratchpad, state.flightNumber, saved, &length, &state);
    EXPECT_STREQ(state.flightNumber, "QX2345");
    Type("TOOLONG12345");
    FlightNumberEntry(scratchpad, state.flightNumber, saved, &length, &state);
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    Type("DELETE");
    FlightNumberEntry(scratchpad, state.flightNumber, saved, &length, &state);
    EXPECT_STREQ(state.flightNumber, "");

    Origin("KSEA");
    MakeRoute(&Rte1, {"OLM"});
    ActivateRte1();
    auto coRoute = [&](const char* text) {
        Type(text);
        CompanyRouteEntry(scratchpad, Rte1.companyRoute, saved, &length, &state, &Rte1, &PreModificationCopy, &Rte1,
                          &Rte2, 1);
    };
    state.onGround = 0;
    coRoute("DELETE");
    EXPECT_EQ(Scratchpad(), "INVALID DELETE");
    coRoute("SEAPDX1");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    EXPECT_EQ(Rte1.legCount, 1);
    state.onGround = 1;
    coRoute("SEAPDX1");
    EXPECT_STREQ(Rte1.companyRoute, "SEAPDX1");
    EXPECT_EQ(Rte1.legCount, 0) << "no stored route of that name: the route is empty";
    EXPECT_EQ(state.routeState, ROUTE_STATE_NONE);
    coRoute("");
    EXPECT_EQ(Scratchpad(), "SEAPDX1");
    coRoute("DELETE");
    EXPECT_STREQ(Rte1.companyRoute, "");
}

// CO ROUTE on the RTE page finds the saved route by its name.
TEST_F(RouteEntry, CompanyRouteEntryLoadsASavedRoute) {
    std::strcpy(Rte1.origin, "KSEA");
    std::strcpy(Rte1.destination, "KPDX");
    std::strcpy(Rte1.departureRunway, "RW16L");
    std::strcpy(Rte1.companyRoute, "SEAPDX");
    MakeRoute(&Rte1, {"ALDER", "-", "BTG", "JKL", "OLM"});
    ASSERT_EQ(LoadSaveRouteByName(&Rte1, &Rte2, &state, 1, 1, "SEAPDX", scratchpad, saved, 0), 1);
    ClearRoute(&Rte2);
    Type("SEAPDX");
    state.rtePageRoute = 2;
    CompanyRouteEntry(scratchpad, Rte2.companyRoute, saved, &length, &state, &Rte2, &PreModificationCopy, &Rte1, &Rte2, 2);
    EXPECT_EQ(Idents(&Rte2), (std::vector<std::string>{"ALDER", "BTG", "JKL", "OLM"}));
    EXPECT_STREQ(Rte2.companyRoute, "SEAPDX");
}

TEST_F(RouteEntry, TheWindPageStepsOverOneDiscontinuity) {
    MakeRoute(&Rte1, {"A", "-", "B", "C"});
    ActivateRte1();
    EXPECT_EQ(OpenLegWindPage(&Rte1, &Rte2, &state, &pageId, 2), 0);
    ASSERT_EQ(OpenLegWindPage(&Rte1, &Rte2, &state, &pageId, 1), 1);
    EXPECT_EQ(pageId, PAGE_WIND);
    EXPECT_EQ(state.windPageLeg, 1);
    StepSelectedLeg(&Rte1, &Rte2, &state, 0);
    EXPECT_EQ(state.windPageLeg, 3);
    StepSelectedLeg(&Rte1, &Rte2, &state, 1);
    EXPECT_EQ(state.windPageLeg, 1);
    StepSelectedLeg(&Rte1, &Rte2, &state, 1);
    EXPECT_EQ(state.windPageLeg, 4) << "PREV on the first leg goes to the last";
    StepSelectedLeg(&Rte1, &Rte2, &state, 0);
    EXPECT_EQ(state.windPageLeg, 1);
}

TEST_F(RouteEntry, RteCopyOfADirectToMakesTheOtherRouteTheOneOfBefore) {
    MakeRoute(&PreModificationCopy, {"A", "B"});
    FindLeg(PreModificationCopy.legs, 1)->altitude = 9000;
    LegsRouteCopyKey(&Rte1, &Rte2, &PreModificationCopy, 1, &state, scratchpad, saved);
    EXPECT_EQ(Idents(&Rte2), (Strings{"A", "B"}));
    EXPECT_EQ(FindLeg(Rte2.legs, 1)->altitude, 0) << "predictions cleared";
    EXPECT_EQ(state.legsRteCopyDone, 1);
    Type("X");
    LegsRouteCopyKey(&Rte1, &Rte2, &PreModificationCopy, 1, &state, scratchpad, saved);
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
}

}  // namespace
