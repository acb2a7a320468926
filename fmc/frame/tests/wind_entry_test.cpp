// WIND's keys on a route of six legs: wind altitudes common to every leg, winds
// carried forward and back from where they were entered, their removal and the
// gap filled again, the temperature carried to the legs behind, the refusals,
// and the modification an entry begins on the active route.
#include "fmc/entry/wind_entry.h"

#include "fmc/route/tests/entry_fixture.h"

namespace {

using namespace entrytest;

class WindEntryTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        b = FmcRoute{};
        copy = FmcRoute{};
        MakeRoute(&a, {"L1", "L2", "L3", "L4", "L5", "L6"});
        ActivateRte1();
        ShowLeg(1);
    }
    void TearDown() override {
        ClearRoute(&b);
        ClearRoute(&copy);
        EntryTest::TearDown();
    }
    void ShowLeg(int32_t index) { state.windPageLeg = index; }
    RouteLeg* Leg(int32_t index) { return FindLeg(a.legs, static_cast<int16_t>(index)); }
    void Altitude(int32_t line, const char* text) {
        Type(text);
        WindAltitudeEntry(&a, &b, &copy, &state, scratchpad, saved, line, &length);
    }
    void Wind(int32_t line, const char* text) {
        Type(text);
        WindDirSpeedEntry(&a, &b, &copy, &state, scratchpad, saved, line, &length);
    }
    void Oat(const char* text) {
        Type(text);
        WindOatEntry(&a, &b, &copy, &state, scratchpad, saved, &length);
    }
    // "ddd/ss" of slot k on every leg, "-" where there is no wind, "*" marking an entered one.
    std::string Winds(int32_t k) {
        std::string out;
        for (int32_t i = 1; i <= a.legCount; ++i) {
            const LegWindSlot& s = Leg(i)->winds[k];
            if (!out.empty()) out += " ";
            if (s.speedKt == kNoWindSpeed) out += "-";
            else out += std::to_string(s.directionDeg) + "/" + std::to_string(s.speedKt) + (s.isPropagated ? "" : "*");
        }
        return out;
    }
    FmcRoute b{}, copy{};
};

TEST_F(WindEntryTest, AltitudesAreTheRoutesAndSortedFromTheLowest) {
    Altitude(1, "350");
    for (int32_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(Leg(i)->windAltitudeCount, 1);
        EXPECT_EQ(Leg(i)->winds[0].altitudeFt, 35000);
    }
    EXPECT_EQ(Scratchpad(), "");
    // The first change began the modification of the active route.
    EXPECT_EQ(state.routeState, ROUTE_STATE_RTE1_MODIFIED);
    EXPECT_EQ(state.pendingKind, PENDING_MODIFY_RTE1);
    EXPECT_EQ(copy.legCount, 6);

    Altitude(1, "100");
    EXPECT_EQ(Leg(4)->winds[0].altitudeFt, 10000);
    EXPECT_EQ(Leg(4)->winds[1].altitudeFt, 35000);
    EXPECT_EQ(Leg(4)->winds[2].altitudeFt, kNoWindAltitude);

    for (const char* bad : {"350", "FL35", "350A", ""}) {
        Altitude(1, bad);
        EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << bad;
    }
    Altitude(2, "200");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    Altitude(1, "FL200");
    Altitude(1, "05000");
    EXPECT_EQ(Leg(6)->windAltitudeCount, 4);
    EXPECT_EQ(Leg(6)->winds[0].altitudeFt, 5000);
    Altitude(1, "300");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");   // a fifth
    Altitude(5, "300");
    EXPECT_EQ(Scratchpad(), "");   // 5L and 6L only clear
}

TEST_F(WindEntryTest, DeletingAnAltitudeTakesItsWindsAndAtTheLastTheTemperatures) {
    Altitude(1, "350");
    Altitude(1, "100");
    Wind(4, "270/45");
    Oat("100/-05");
    Altitude(4, "DELETE");   // line 4: 10000 ft
    EXPECT_EQ(Leg(1)->windAltitudeCount, 1);
    EXPECT_EQ(Leg(1)->winds[0].altitudeFt, 35000);
    EXPECT_EQ(Leg(1)->enteredWindCount, 0);
    EXPECT_EQ(Leg(3)->oat, -5);
    Altitude(2, "DELETE");   // line 2 shows nothing
    EXPECT_EQ(Scratchpad(), "INVALID DELETE");
    Altitude(4, "DELETE");
    for (int32_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(Leg(i)->windAltitudeCount, 0);
        EXPECT_EQ(Leg(i)->oat, -2000);
        EXPECT_EQ(Leg(i)->oatAltitude, -2000);
    }
}

TEST_F(WindEntryTest, AWindIsCarriedToEveryLegUpToTheNextEntry) {
    Altitude(1, "350");
    ShowLeg(3);
    Wind(4, "270/45");
    EXPECT_EQ(Winds(0), "270/45 270/45 270/45* 270/45 270/45 270/45");
    EXPECT_EQ(Leg(3)->enteredWindCount, 1);
    ShowLeg(5);
    Wind(4, "300/20");
    EXPECT_EQ(Winds(0), "270/45 270/45 270/45* 270/45 300/20* 300/20");
    Wind(4, "DELETE");
    EXPECT_EQ(Winds(0), "270/45 270/45 270/45* 270/45 270/45 270/45");
    EXPECT_EQ(Leg(5)->enteredWindCount, 0);
    // A carried wind is not this leg's to delete.
    Wind(4, "DELETE");
    EXPECT_EQ(Scratchpad(), "INVALID DELETE");
    // The lines above the altitudes in use take nothing.
    Wind(3, "090/10");
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(Winds(1), "- - - - - -");
}

TEST_F(WindEntryTest, WindFormsAndTheRecall) {
    Altitude(1, "350");
    for (const char* bad : {"270/251", "27/45", "270/", "270", "361/10"}) {
        Wind(4, bad);
        EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << bad;
    }
    Wind(4, "360/45");
    EXPECT_EQ(Leg(1)->winds[0].directionDeg, 0);
    Wind(4, "");
    EXPECT_EQ(Scratchpad(), "   /45");   // a direction of 0 prints no digits
    EXPECT_EQ(length, 6);
    Wind(4, "090/5");
    Wind(4, "");
    EXPECT_EQ(Scratchpad(), " 90/5");
}

TEST_F(WindEntryTest, TheTemperatureIsCarriedToTheLegsBehindWithoutTheirOwn) {
    Oat("350/-50");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");   // no wind altitudes yet
    Altitude(1, "350");
    Oat("DELETE");
    EXPECT_EQ(Scratchpad(), "INVALID DELETE");
    for (const char* bad : {"350/59F", "350", "350/", "35A/-50", "350/-500"}) {
        Oat(bad);
        EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << bad;
    }
    ShowLeg(2);
    Oat("350/-50");
    for (int32_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(Leg(i)->oat, -50) << i;
        EXPECT_EQ(Leg(i)->oatAltitude, 35000) << i;
    }
    EXPECT_EQ(Leg(2)->hasEnteredOat, 1);
    EXPECT_EQ(Leg(3)->hasEnteredOat, 0);
    ShowLeg(5);
    Oat("050/10");
    EXPECT_EQ(Leg(4)->oat, -50);
    EXPECT_EQ(Leg(6)->oat, 10);
    EXPECT_EQ(Leg(6)->oatAltitude, 5000);
}

TEST_F(WindEntryTest, ACountBeyondTheSlotsFromADamagedRouteIsHeldToThem) {
    Leg(1)->windAltitudeCount = 9;
    Altitude(1, "350");
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");   // four in use already
    Altitude(4, "DELETE");
    EXPECT_EQ(Leg(1)->windAltitudeCount, 3);
    EXPECT_EQ(Leg(2)->windAltitudeCount, 0);
}

TEST(WindSlotOrder, FreeSlotsGoBehindAndNothingComparesEqual) {
    LegWindSlot free{kNoWindAltitude, -1, 0, kWindReservedValue, 1};
    LegWindSlot low{10000, -1, 0, kWindReservedValue, 1};
    LegWindSlot high{35000, -1, 0, kWindReservedValue, 1};
    EXPECT_EQ(CompareWindSlots(&free, &low), 1);
    EXPECT_EQ(CompareWindSlots(&low, &free), -1);
    EXPECT_EQ(CompareWindSlots(&free, &free), 1);
    EXPECT_EQ(CompareWindSlots(&high, &low), 1);
    EXPECT_EQ(CompareWindSlots(&low, &high), -1);
    EXPECT_EQ(CompareWindSlots(&low, &low), -1);
}

}  // namespace
