/*
 * Checks how an ident that stands for several places is looked up, turned into a list of
 * candidates and sorted by distance. LookupIdent fills a match record with counts for each kind of
 * record, FindIdentCandidates uses that record to append one leg per match to a route, and
 * SortCandidatesByDistance reorders those legs. The calls depend on each other in that order. The
 * candidate lists are the global work routes, so the fixture resets the route model and the
 * database on both sides of each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "fmc/route/ident_candidates.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"
#include "navdata_writer.h"

using namespace navtest;

namespace {

// The type has to be given as the four characters of the data file, with a blank behind short ones
// such as "NDB ".
NavaidLine Navaid(const std::string& ident, const std::string& type, double lat, double lon, double mhz) {
    NavaidLine n;
    n.ident = ident;
    n.type = type;
    n.latitude = lat;
    n.longitude = lon;
    n.frequency = mhz;
    return n;
}

struct Candidate {
    std::string ident;
    std::string type;
    double latitude;
    float frequency;
    // The comparison is exact, also for latitude and frequency, so expected frequencies are
    // written as float literals.
    bool operator==(const Candidate&) const = default;
};

// GoogleTest finds this function by its argument type and uses it to print readable candidates
// when a comparison fails.
void PrintTo(const Candidate& c, std::ostream* out) {
    *out << c.ident << " " << c.type << " " << c.latitude << " " << c.frequency;
}

std::vector<Candidate> Candidates(const FmcRoute* list) {
    std::vector<Candidate> out;
    // The walk begins at FirstLeg because the legs pointer of a list need not point at its head,
    // as the sorting test shows.
    for (const RouteLeg* leg = FirstLeg(list); leg != nullptr; leg = leg->next) {
        out.push_back({leg->ident, leg->groupName, leg->latitude, leg->frequency});
    }
    return out;
}

class IdentCandidates : public ::testing::Test {
protected:
    void SetUp() override {
        FreeNavDatabase();
        ResetRouteModel();
        RunwayLine airport;
        airport.ident = "ABCD";
        airport.latitude = 10.0;
        airport.longitude = 10.0;
        // A second runway line for the same airport, at another latitude. The airport must still
        // count once, with the position of the first line.
        RunwayLine second = airport;
        second.runway = "34R";
        second.latitude = 11.0;
        folder.WriteNavdata("wpNavAPT.txt", JoinLines({AptLine(airport), AptLine(second)}));
        // File order is not type order; two VORTACs of one ident on two continents.
        folder.WriteNavdata("wpNavAID.txt",
                            JoinLines({AidLine(Navaid("SEA", "VORT", 47.4, -122.3, 116.8)),
                                       AidLine(Navaid("SEA", "NDB ", 47.5, -122.5, 350.0)),
                                       AidLine(Navaid("SEA", "DME ", 47.4, -122.3, 116.8)),
                                       AidLine(Navaid("SEA", "VORT", -33.9, 151.2, 113.1)),
                                       AidLine(Navaid("SEA", "XYZ ", 0.0, 0.0, 1.0)),
                                       AidLine(Navaid("ABCD", "VORD", 12.0, 12.0, 112.0))}));
        folder.WriteNavdata("wpNavFIX.txt", JoinLines({FixLineText({"SEA", "SEA", 40.0, -100.0}),
                                                       FixLineText({"ABCD", "ABCD", 13.0, 13.0}),
                                                       FixLineText({"ABCDE", "ABCDE", 14.0, 14.0})}));
        LoadAirports();
        LoadNavaids();
        LoadFixes();
    }
    void TearDown() override {
        FreeNavDatabase();
        ResetRouteModel();
    }

    SimFolder folder;
};

TEST_F(IdentCandidates, LookupIdentCountsEveryMatchingRecord) {
    IdentMatchRecord match;
    // Two VORTACs of one ident count two, so that the crew chooses between them.
    EXPECT_EQ(LookupIdent("SEA", &match), 5);
    // The ident is stored padded with blanks to five characters.
    EXPECT_STREQ(match.ident, "SEA  ");
    EXPECT_EQ(match.legNumber, 0);
    EXPECT_EQ(match.airportFound, 0);
    // The total of 5 is two VORT, one NDB, one DME and one fix. The record of type "XYZ " is in
    // the file under the same ident but adds nothing.
    EXPECT_EQ(match.navaidCounts[NavaidTypeIndex("VORT")], 2);
    EXPECT_EQ(match.navaidCounts[NavaidTypeIndex("NDB ")], 1);
    EXPECT_EQ(match.navaidCounts[NavaidTypeIndex("DME ")], 1);
    EXPECT_EQ(match.fixCount, 1);
    EXPECT_EQ(CountIdentMatches(&match), 5);
}

TEST_F(IdentCandidates, OnlyAnIdentOfAtMostFourCharactersMatchesAnAirport) {
    IdentMatchRecord match;
    // One airport, one VORD and one fix make 3; the two runway lines do not add up.
    EXPECT_EQ(LookupIdent("ABCD", &match), 3);
    EXPECT_EQ(match.airportFound, 1);
    // The same record is used again without clearing, so each lookup has to reset it: airportFound
    // must go back from 1 to 0.
    EXPECT_EQ(LookupIdent("ABCDE", &match), 1);
    EXPECT_EQ(match.airportFound, 0);
    EXPECT_EQ(match.fixCount, 1);
    EXPECT_EQ(LookupIdent("NONE", &match), 0);
    EXPECT_STREQ(match.ident, "NONE ");
}

TEST_F(IdentCandidates, CandidatesStandAirportFirstThenByTypeThenFixes) {
    IdentMatchRecord match;
    LookupIdent("SEA", &match);
    FindIdentCandidates(&WorkRouteA, &match);
    // The two VORTACs keep their file order, while the DME comes ahead of the NDB although the
    // file has them the other way round. The list shows longer type names than the file, VORTAC
    // for VORT. Fixes carry 1000 in the frequency field and airports 2000.
    const std::vector<Candidate> expected = {
        {"SEA", "DME", 47.4, 116.8f},   {"SEA", "NDB", 47.5, 350.0f}, {"SEA", "VORTAC", 47.4, 116.8f},
        {"SEA", "VORTAC", -33.9, 113.1f}, {"SEA", "WPT", 40.0, 1000.0f},
    };
    EXPECT_EQ(Candidates(&WorkRouteA), expected);
    // Empties the list so that the second comparison sees only the candidates for ABCD.
    ClearRoute(&WorkRouteA);
    LookupIdent("ABCD", &match);
    FindIdentCandidates(&WorkRouteA, &match);
    const std::vector<Candidate> withAirport = {
        {"ABCD", "ARPT", 10.0, 2000.0f}, {"ABCD", "VORDME", 12.0, 112.0f}, {"ABCD", "WPT", 13.0, 1000.0f}};
    EXPECT_EQ(Candidates(&WorkRouteA), withAirport);
}

TEST_F(IdentCandidates, SortCandidatesByDistancePutsTheNearestFirstAndKeepsTies) {
    IdentMatchRecord match;
    LookupIdent("SEA", &match);
    FindIdentCandidates(&WorkRouteA, &match);
    // Kept to show that sorting relinks the legs but leaves the list's own pointer on the leg it
    // had, wherever that leg ends up.
    RouteLeg* current = WorkRouteA.legs;
    // From 47.4, -122.0 the DME and the first VORTAC lie 0.3 degrees of longitude away. The NDB is
    // a little farther, at 0.5 degrees of longitude and 0.1 of latitude, then come the fix at 40,
    // -100 and the southern VORTAC.
    SortCandidatesByDistance(&WorkRouteA, static_cast<float>(47.4), static_cast<float>(-122.0));
    std::vector<std::string> order;
    for (const RouteLeg* leg = FirstLeg(&WorkRouteA); leg != nullptr; leg = leg->next) {
        order.push_back(std::string(leg->groupName) + "@" + std::to_string(static_cast<int>(leg->latitude)));
        // The legs are renumbered from one in their new order; the size just after the push is
        // that position.
        EXPECT_EQ(leg->index, static_cast<int16_t>(order.size()));
    }
    // The DME and the VORTAC at one place keep the candidate order.
    EXPECT_EQ(order, (std::vector<std::string>{"DME@47", "VORTAC@47", "NDB@47", "WPT@40", "VORTAC@-33"}));
    EXPECT_EQ(WorkRouteA.legs, current);
    EXPECT_EQ(FirstLeg(&WorkRouteA)->prev, nullptr);
    // An empty list must pass through the sort without a leg being made or read.
    SortCandidatesByDistance(&WorkRouteB, 0.0, 0.0);
    EXPECT_EQ(WorkRouteB.legs, nullptr);
}

TEST_F(IdentCandidates, CompareCandidateDistanceOrdersByDistanceFromTheReference) {
    // The coordinate pairs differ by 1 degree on both axes in the first entry and by 5 in the
    // second, so the order is clear without working out a distance.
    CandidateDistanceEntry nearer = {nullptr, 1.0, 1.0, 0.0, 0.0};
    CandidateDistanceEntry farther = {nullptr, 5.0, 5.0, 0.0, 0.0};
    EXPECT_EQ(CompareCandidateDistance(&farther, &nearer), 1);
    EXPECT_EQ(CompareCandidateDistance(&nearer, &farther), -1);
    EXPECT_EQ(CompareCandidateDistance(&nearer, &nearer), 0);
}

TEST_F(IdentCandidates, ACandidateListStopsAtTheRouteLimit) {
    std::vector<std::string> fixes;
    // Twenty fixes more than a route can hold, all under one ident and spread out in latitude.
    for (int i = 0; i < kMaxRouteLegs + 20; ++i) fixes.push_back(FixLineText({"MANY", "MANY", i / 10.0, 0.0}));
    folder.WriteNavdata("wpNavFIX.txt", JoinLines(fixes));
    LoadFixes();
    IdentMatchRecord match;
    // The lookup counts past the limit; only the list is cut. The count can therefore be larger
    // than the number of legs that follow from it.
    EXPECT_EQ(LookupIdent("MANY", &match), kMaxRouteLegs + 20);
    FindIdentCandidates(&WorkRouteA, &match);
    EXPECT_EQ(WorkRouteA.legCount, kMaxRouteLegs);
}

}  // namespace
