// The VIA/TO lines of a route: which legs a line groups, its VIA text and its TO,
// and the line and page counts of the RTE pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fmc/route/route_legs.h"
#include "fmc/route/route_lines.h"
#include "route_builder.h"

namespace {

using Strings = std::vector<std::string>;

// Builds a route leg by leg in a and reads it back as the text of its VIA/TO lines.
class RouteLines : public routetest::RouteTest {
protected:
    // Each leg lies a tenth of a degree north of the one before, 47.0, then 47.1. The group is the
    // airway or transition name, and the stamp, stored in pathStartLatitude, marks the legs that
    // were loaded together.
    RouteLeg* Add(const char* ident, int32_t kind, const char* group = "", double stamp = 0.0) {
        RouteLeg* leg = AppendLeg(&a, 47.0 + a.legCount / 10.0, -122.0, 0.0f, ident);
        leg->kind = kind;
        std::strncpy(leg->groupName, group, sizeof(leg->groupName) - 1);
        leg->pathStartLatitude = stamp;
        return leg;
    }
    void AddGap() {
        RouteLeg* leg = AppendLeg(&a, 0.0, 0.0, 0.0f, "DISCO");
        // The flag is what makes the gap; the ident is only its text.
        leg->isDiscontinuity = 1;
    }
    // Each line as "VIA>TO" ("-" for none).
    Strings Lines() {
        Strings lines;
        for (int32_t n = 1;; ++n) {
            RouteLeg* via = nullptr;
            RouteLeg* to = nullptr;
            char viaText[kRouteLineTextBuffer] = "-";
            char toText[kRouteLineTextBuffer] = "-";
            ProcedureDisplayName(a.legs, &via, &to, n, &a, viaText, toText);
            // A line may lack its VIA or its TO, so only both missing marks the end of the route.
            if (via == nullptr && to == nullptr) break;
            lines.push_back(std::string(viaText) + ">" + toText);
        }
        return lines;
    }
};

TEST_F(RouteLines, DirectLegsAreALineEachAndAnAirwayIsOneLine) {
    Add("SEA", LEG_DATABASE);
    Add("ALDER", LEG_COMPANY_ROUTE, "J1", 5.0);
    Add("BTG", LEG_COMPANY_ROUTE, "J1", 5.0);
    Add("OLM", LEG_DATABASE);
    // The two J1 legs share stamp 5.0 and form one line, whose TO is the last of them.
    EXPECT_EQ(Lines(), (Strings{"->SEA", "J1>BTG", "->OLM"}));
    EXPECT_EQ(GroupRouteLines(&a), 3);
    EXPECT_EQ(CountViaLines(&a), 1);
}

TEST_F(RouteLines, TwoLoadsOfOneAirwayAreTwoLinesAndAnOpenViaHasNoTo) {
    Add("SEA", LEG_DATABASE);
    Add("ALDER", LEG_COMPANY_ROUTE, "J1", 5.0);
    Add("BTG", LEG_COMPANY_ROUTE, "J1", 6.0);
    Add("BTG", LEG_VIA, "V23");
    // Stamps 5.0 and 6.0 keep the J1 legs apart although the airway name is the same.
    EXPECT_EQ(Lines(), (Strings{"->SEA", "J1>ALDER", "J1>BTG", "V23>-"}));
    RouteLeg* via = nullptr;
    RouteLeg* to = nullptr;
    // The texts are optional: null buffers still give the two leg pointers.
    ProcedureDisplayName(a.legs, &via, &to, 4, &a, nullptr, nullptr);
    EXPECT_EQ(via, LastLeg(&a));
    EXPECT_EQ(to, nullptr);
}

TEST_F(RouteLines, ACompanyRouteLegBehindADiscontinuityStartsWithoutVia) {
    Add("SEA", LEG_DATABASE);
    AddGap();
    Add("DEF", LEG_COMPANY_ROUTE, "ABCR", 1.0);
    Add("GHI", LEG_COMPANY_ROUTE, "ABCR", 1.0);
    // The first leg behind the gap has nothing to be flown from along ABCR, so it is shown as a
    // direct leg and only the rest carries the VIA.
    EXPECT_EQ(Lines(), (Strings{"->SEA", "->DISCO", "->DEF", "ABCR>GHI"}));
}

TEST_F(RouteLines, ASidWithATransitionNamesBoth) {
    std::strcpy(a.sidName, "SUMMA1");
    Add("RW16L", LEG_RUNWAY);
    Add("SUMMA", LEG_SID);
    Add("MID", LEG_SID);
    // The transition's name is the part behind the dot of the group name.
    Add("ONE", LEG_SID, "@Sd.BLAKO");
    Add("BLAKO", LEG_SID, "@Sd.BLAKO");
    EXPECT_EQ(Lines(), (Strings{"->RW16L", "SUMMA1.BLAKO>BLAKO"}));
    // A single plain leg in front of the transition is a line of its own.
    ClearRoute(&a);
    Add("SUMMA", LEG_SID);
    Add("ONE", LEG_SID, "@Sd.BLAKO");
    Add("BLAKO", LEG_SID, "@Sd.BLAKO");
    EXPECT_EQ(Lines(), (Strings{"->SUMMA", "BLAKO TRANS>BLAKO"}));
}

TEST_F(RouteLines, AnApproachEndsAtItsRunwayAndALoneApproachLegCountsTwice) {
    std::strcpy(a.approachName, "I16R");
    Add("OLM", LEG_DATABASE);
    Add("FF16R", LEG_APPROACH);
    Add("CF16R", LEG_APPROACH);
    Add("RW16R", LEG_RUNWAY);
    EXPECT_EQ(Lines(), (Strings{"->OLM", "I16R>RW16R"}));
    EXPECT_EQ(GroupRouteLines(&a), 2);
    ClearRoute(&a);
    // ClearRoute wiped the name together with the legs, so it is set again.
    std::strcpy(a.approachName, "I16R");
    Add("FF16R", LEG_APPROACH);
    Add("RW16R", LEG_RUNWAY);
    EXPECT_EQ(Lines(), (Strings{"I16R>RW16R"}));
    // The count and the shown lines differ here, 2 against 1, so neither can stand in for the
    // other.
    EXPECT_EQ(GroupRouteLines(&a), 2) << "the approach leg, then the runway";
}

TEST_F(RouteLines, AnEmptyRouteHasNoLinesAndOnePage) {
    EXPECT_EQ(GroupRouteLines(&a), 0);
    EXPECT_TRUE(Lines().empty());
    struct Case {
        int32_t n;
        int32_t pages;
    };
    // Pages are n / 5 + 1 in whole numbers: 4 lines give 1, but 5 give 2, since a full page is
    // followed by one with room for the next entry.
    for (const Case c : {Case{0, 1}, Case{4, 1}, Case{5, 2}, Case{6, 2}, Case{9, 2}, Case{10, 3}, Case{200, 41}}) {
        EXPECT_EQ(RouteListPageCount(c.n), c.pages) << c.n;
    }
}

}  // namespace
