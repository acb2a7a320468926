/*
 * Checks what happens to winds and temperatures carried along a route when the leg they were
 * entered on goes away, and how temperatures fill empty legs. An entered value belongs to its leg,
 * and a carried one is a copy from a neighbouring entry. The tests set up six legs from short
 * texts, mostly delete one with DeleteLeg, which has to update the carried values itself, and read
 * the route back as the same kind of texts. Only the withdrawal test calls RetractLegWinds
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fmc/route/leg_winds.h"
#include "route_builder.h"

using routetest::AppendLegs;

namespace {

// What slot 0 of a leg holds: "270/45" entered, "270/45c" carried, "-" none.
std::string SlotText(const RouteLeg* leg) {
    // Only the first slot is looked at, since the setup uses a single wind altitude. The speed
    // alone decides whether a wind is there.
    const LegWindSlot& slot = leg->winds[0];
    if (slot.speedKt == kNoWindSpeed) return "-";
    return std::to_string(slot.directionDeg) + "/" + std::to_string(slot.speedKt) + (slot.isPropagated ? "c" : "");
}

// The same notation for temperatures, as value@altitude. The flag works the other way round from
// the wind slot: it marks entered values, so the "c" appears when it is not set.
std::string OatText(const RouteLeg* leg) {
    if (leg->oat == kNoTemperature) return "-";
    return std::to_string(leg->oat) + "@" + std::to_string(leg->oatAltitude) + (leg->hasEnteredOat ? "" : "c");
}

class LegWinds : public routetest::RouteTest {
protected:
    // Six legs with one wind altitude; each text sets slot 0 as SlotText shows it.
    void SetWinds(const std::vector<std::string>& slots) {
        ClearRoute(&a);
        AppendLegs(&a, {"A", "B", "C", "D", "E", "F"});
        RouteLeg* leg = FirstLeg(&a);
        for (const std::string& text : slots) {
            // A leg with "-" still gets the wind altitude, so it has a slot without a wind in it
            // rather than no slot.
            leg->windAltitudeCount = 1;
            LegWindSlot& slot = leg->winds[0];
            slot.altitudeFt = 35000;
            if (text != "-") {
                // The scan stops after the second number, so a trailing "c" is ignored here and
                // read separately below.
                std::sscanf(text.c_str(), "%d/%d", &slot.directionDeg, &slot.speedKt);
                slot.isPropagated = text.back() == 'c' ? 1 : 0;
                // The count covers entered winds only; carried ones must not raise it.
                if (!slot.isPropagated) ++leg->enteredWindCount;
            }
            leg = leg->next;
        }
    }

    void SetOats(const std::vector<std::string>& oats) {
        ClearRoute(&a);
        AppendLegs(&a, {"A", "B", "C", "D", "E", "F"});
        RouteLeg* leg = FirstLeg(&a);
        for (const std::string& text : oats) {
            if (text != "-") {
                std::sscanf(text.c_str(), "%d@%d", &leg->oat, &leg->oatAltitude);
                // The "c" of a carried value clears the flag, and any other ending marks an entry.
                leg->hasEnteredOat = text.back() == 'c' ? 0 : 1;
            }
            leg = leg->next;
        }
    }

    std::vector<std::string> Winds() {
        std::vector<std::string> texts;
        for (const RouteLeg* leg = FirstLeg(&a); leg != nullptr; leg = leg->next) texts.push_back(SlotText(leg));
        return texts;
    }

    std::vector<std::string> Oats() {
        std::vector<std::string> texts;
        for (const RouteLeg* leg = FirstLeg(&a); leg != nullptr; leg = leg->next) texts.push_back(OatText(leg));
        return texts;
    }
};

using Texts = std::vector<std::string>;

TEST_F(LegWinds, DeletingAWindsLegGivesItsLegsTheWindInFrontAgain) {
    // Legs C and E have entries. With E deleted, F loses the 300/20 it carried from there and
    // takes 270/45, the wind that now lies in front of it.
    SetWinds({"270/45c", "270/45c", "270/45", "270/45c", "300/20", "300/20c"});
    DeleteLeg(&a, 5);
    EXPECT_EQ(Winds(), (Texts{"270/45c", "270/45c", "270/45", "270/45c", "270/45c"}));
}

TEST_F(LegWinds, DeletingTheFirstWindsLegFillsTheLeadingGapFromTheNext) {
    // With B gone no entry is left in front of C and D, so they and A take 300/20 backwards from
    // E, marked as carried.
    SetWinds({"270/45c", "270/45", "270/45c", "270/45c", "300/20", "300/20c"});
    DeleteLeg(&a, 2);
    EXPECT_EQ(Winds(), (Texts{"300/20c", "300/20c", "300/20c", "300/20", "300/20c"}));
}

TEST_F(LegWinds, DeletingTheOnlyWindsLegLeavesNoWind) {
    // Carried winds do not outlive their only source, neither in front of it nor behind it.
    SetWinds({"270/45c", "270/45c", "270/45", "270/45c", "270/45c", "270/45c"});
    DeleteLeg(&a, 3);
    EXPECT_EQ(Winds(), (Texts{"-", "-", "-", "-", "-"}));
}

TEST_F(LegWinds, ACarriedWindOfAnotherValueStopsTheWithdrawal) {
    // Leg 4 carries a wind that leg 3's is not: the clearing stops in front of it.
    SetWinds({"-", "-", "270/45", "200/10c", "200/10", "-"});
    // The leg itself stays in the route here, so its entered count can be checked after the
    // withdrawal.
    RetractLegWinds(FindLeg(a.legs, 3), &a);
    EXPECT_EQ(Winds()[3], "200/10c");
    EXPECT_EQ(FindLeg(a.legs, 3)->enteredWindCount, 0);
}

TEST_F(LegWinds, DeletingATemperatureLegCarriesTheOneInFront) {
    // The entry on E is deleted, and F changes both its temperature and its altitude to those
    // entered on B.
    SetOats({"-50@35000c", "-50@35000", "-50@35000c", "-50@35000c", "-40@30000", "-40@30000c"});
    DeleteLeg(&a, 5);
    EXPECT_EQ(Oats(), (Texts{"-50@35000c", "-50@35000", "-50@35000c", "-50@35000c", "-50@35000c"}));
}

TEST_F(LegWinds, DeletingTheOnlyTemperatureLegKeepsTheCarriedValues) {
    // This differs from the winds: when the last entry goes, the carried temperatures stay on the
    // remaining legs and are still marked as carried.
    SetOats({"-50@35000c", "-50@35000", "-50@35000c", "-50@35000c", "-50@35000c", "-50@35000c"});
    DeleteLeg(&a, 2);
    EXPECT_EQ(Oats(), (Texts{"-50@35000c", "-50@35000c", "-50@35000c", "-50@35000c", "-50@35000c"}));
}

TEST_F(LegWinds, PropagateLegOatFillsAGapInFrontOfTheFirstEntry) {
    // With a leading gap, one call fills only that gap, from the first entry backwards. The empty
    // legs D and F behind the entries remain empty.
    SetOats({"-", "-", "-50@35000", "-", "-40@30000", "-"});
    PropagateLegOat(&a);
    EXPECT_EQ(Oats(), (Texts{"-50@35000c", "-50@35000c", "-50@35000", "-", "-40@30000", "-"}));
    // A route without a leading gap has each gap filled from the entry in front.
    SetOats({"-50@35000", "-", "-", "-40@30000", "-", "-"});
    PropagateLegOat(&a);
    EXPECT_EQ(Oats(), (Texts{"-50@35000", "-50@35000c", "-50@35000c", "-40@30000", "-40@30000c", "-40@30000c"}));
}

}  // namespace
