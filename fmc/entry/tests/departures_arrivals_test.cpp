// The DEP ARR key's choice of page and airport, and the list helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "fmc/route/tests/entry_fixture.h"
#include "fmc/records/cdu_codes.h"
#include "fmc/entry/dep_arr_entry.h"

namespace {

using namespace entrytest;

// Drives the key and list functions through the shared entry fixture. A test sets up RTE 1 and the
// aircraft state, makes the call, then reads the page, the airport and the route number left in
// the state. The departure and arrival lists outlive a single call, so they are released here and
// not by the tests.
class DepArrTest : public EntryTest {
protected:
    void TearDown() override {
        FreeDepartureLists();
        FreeArrivalLists();
        EntryTest::TearDown();
    }
    // RTE 1 KSEA-KPDX active, its airports 1000 nm apart along a meridian.
    void LongRoute() {
        std::strcpy(Rte1.origin, "KSEA");
        std::strcpy(Rte1.destination, "KPDX");
        Rte1.originLatitude = 40.0;
        Rte1.originLongitude = -122.0;
        // One degree of latitude is 60 nm, so 1000 nm south of 40 N is 40 - 16.67 = 23.33 N.
        Rte1.destinationLatitude = 40.0 - 1000.0 / 60.0;
        Rte1.destinationLongitude = -122.0;
        MakeRoute(&Rte1, {"ALDER"});
        ActivateRte1();
    }
    int32_t Press() {
        // Starts from a page that is neither result, so a press that changes nothing cannot pass
        // on the page left by the press before.
        pageId = PAGE_LEGS;
        DepArrKeyOf(&state, &Rte1, &Rte2, &PreModificationCopy, &pageId, scratchpad, saved);
        return pageId;
    }
};

TEST_F(DepArrTest, OnTheGroundTheOriginsDepartures) {
    LongRoute();
    EXPECT_EQ(Press(), PAGE_DEPARTURES);
    EXPECT_EQ(std::string(state.depArrAirport, 4), "KSEA");
    EXPECT_EQ(state.departuresRoute, 1);
    EXPECT_EQ(state.departuresPageNumber, 1);
}

TEST_F(DepArrTest, AirborneTheArrivalsOfTheNearerEnd) {
    LongRoute();
    state.onGround = 0;
    struct {
        double fromOriginNm;
        const char* airport;
    } cases[] = {{150.0, "KSEA"}, {450.0, "KPDX"}, {600.0, "KPDX"}};
    // The change of airport comes before halfway: 450 nm out, at 32.5 N, the origin is still 100
    // nm nearer than the destination, yet KPDX is expected.
    for (const auto& c : cases) {
        state.fmcLatitude = 40.0 - c.fromOriginNm / 60.0;
        state.fmcLongitude = -122.0;
        EXPECT_EQ(Press(), PAGE_ARRIVALS) << c.fromOriginNm;
        EXPECT_EQ(std::string(state.depArrAirport, 4), c.airport) << c.fromOriginNm;
    }
}

TEST_F(DepArrTest, IndexChoices) {
    std::strcpy(Rte1.origin, "KSEA");
    std::strcpy(Rte1.destination, "KSEA");
    pageId = PAGE_DEP_ARR_INDEX;
    DepArrAirportEntry(&Rte1, &Rte2, &state, scratchpad, saved, &length, &pageId, 3);
    EXPECT_EQ(pageId, PAGE_DEP_ARR_INDEX);  // a destination equal to the origin: nothing
    Type("KS1");
    // Three characters fail on form, while KZZZ below has the right form and fails in the search.
    DepArrAirportEntry(&Rte1, &Rte2, &state, scratchpad, saved, &length, &pageId, 7);
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    Type("KZZZ");
    DepArrAirportEntry(&Rte1, &Rte2, &state, scratchpad, saved, &length, &pageId, 8);
    EXPECT_EQ(Scratchpad(), "NOT IN DATABASE");
    Type("KPDX");
    DepArrAirportEntry(&Rte1, &Rte2, &state, scratchpad, saved, &length, &pageId, 8);
    EXPECT_EQ(pageId, PAGE_ARRIVALS);
    // An airport typed on the index gives 3, not the number of a route.
    EXPECT_EQ(state.arrivalsRoute, 3);
    EXPECT_EQ(Scratchpad(), "");
}

TEST_F(DepArrTest, RunwayListsInOrderAndIndexedFromOne) {
    int32_t count = 0;
    RunwayChoiceList* runways = BuildDepartureRunwayList("KPDX", &count);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(GetRunwayByIndex(runways, 1)->ident, "10R");
    EXPECT_STREQ(GetRunwayByIndex(runways, 2)->ident, "28L");
    // Two runways make 1 and 2 the valid indexes; one past the end, zero and negative numbers give
    // null.
    EXPECT_EQ(GetRunwayByIndex(runways, 3), nullptr);
    EXPECT_EQ(GetRunwayByIndex(runways, 0), nullptr);
    EXPECT_EQ(GetRunwayByIndex(runways, -1), nullptr);
    FreeRunwayList(runways);
    // Without the procedures module: the RUNWAYS line, then the runways.
    ProcedureList* right = BuildArrivalRunwayList("KPDX", &count);
    // The heading counts as an entry, so 28L is at index 3 here and at 2 in the departure list.
    EXPECT_EQ(count, 3);
    EXPECT_STREQ(GetProcedureByIndex(right, 1)->name, "RUNWAYS");
    EXPECT_STREQ(GetProcedureByIndex(right, 3)->name, "28L");
    FreeProcedureList(right);
    // Names take 2 to 10 characters; digits and a point pass, lower case, a slash and a blank do
    // not.
    for (const char* name : {"AB", "HAROB6", "I10R.X", "ABCDEFGHIJ"}) EXPECT_EQ(IsValidProcedureName(name), 1) << name;
    for (const char* name : {"A", "ABCDEFGHIJK", "ab", "A/B", "A B"}) EXPECT_EQ(IsValidProcedureName(name), 0) << name;
}

}  // namespace
