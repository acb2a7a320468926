// The test bed of the entry handlers: a small navigation database around Seattle
// and Portland written by the fixed-column writer (with an ident held twice), a
// company-route file, and the records an entry handler is given (state,
// scratchpad, saved entry, performance and nav radio records).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fmc/records/cdu_codes.h"
#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"
#include "navdata_writer.h"
#include "route_builder.h"

namespace entrytest {

using namespace navtest;

// One course serves as both the ILS course and the runway heading. An ilsMhz of 0.0, as for KSEA
// 34R below, gives a runway without an ILS frequency.
inline RunwayLine Runway(const char* ident, const char* runway, double lat, double lon, double ilsMhz, int course,
                         int elevationFt) {
    RunwayLine r;
    r.ident = ident;
    r.runway = runway;
    r.latitude = lat;
    r.longitude = lon;
    r.ilsMhz = ilsMhz;
    r.ilsCourseDeg = course;
    r.headingDeg = course;
    r.elevationFt = elevationFt;
    return r;
}

// The frequency is given in MHz, 116.8 for SEA.
inline NavaidLine Navaid(const char* ident, const char* type, double lat, double lon, double mhz) {
    NavaidLine n;
    n.ident = ident;
    n.type = type;
    n.latitude = lat;
    n.longitude = lon;
    n.frequency = mhz;
    return n;
}

// Positions used by the tests.
inline constexpr double kSeaLat = 47.435;
inline constexpr double kSeaLon = -122.310;
// The nearer of the two DUPE fixes, about a third of a degree of latitude south of the FMC
// position that SetUp gives.
inline constexpr double kDupeNearLat = 47.1;
inline constexpr double kDupeNearLon = -122.1;

// Gives each test a freshly loaded database and zeroed records. The routes come from the base
// fixture and start without the database's help: a test adds legs with MakeRoute, types with Type
// and then calls the handler.
class EntryTest : public routetest::RouteTest {
protected:
    // The base fixture comes first, then the files, then the loads that read them, and last the
    // records. A test that needs other data has to write its file and load again.
    void SetUp() override {
        routetest::RouteTest::SetUp();
        // The database is shared by the whole program, so what an earlier test left is dropped
        // before the new files are loaded.
        FreeNavDatabase();
        folder.WriteNavdata("wpNavAPT.txt",
                            JoinLines({AptLine(Runway("KPDX", "10R", 45.595, -122.621, 110.50, 99, 30)),
                                       AptLine(Runway("KPDX", "28L", 45.580, -122.584, 110.50, 279, 30)),
                                       AptLine(Runway("KSEA", "16L", 47.4638, -122.3078, 110.30, 161, 433)),
                                       AptLine(Runway("KSEA", "34R", 47.4312, -122.3080, 0.0, 341, 433))}));
        // ABC stands twice, once in the area and once in the southern hemisphere, so an entry of
        // ABC has two candidates.
        folder.WriteNavdata("wpNavAID.txt", JoinLines({AidLine(Navaid("SEA", "VORT", kSeaLat, kSeaLon, 116.8)),
                                                       AidLine(Navaid("BTG", "VORT", 45.748, -122.592, 116.6)),
                                                       AidLine(Navaid("OLM", "VORT", 46.972, -122.902, 113.4)),
                                                       AidLine(Navaid("ABC", "VORT", 47.0, -121.0, 112.0)),
                                                       AidLine(Navaid("ABC", "VORT", -33.9, 151.2, 113.1))}));
        // The far DUPE is written before the near one, so taking the first in the file and taking
        // the nearest give different answers.
        folder.WriteNavdata("wpNavFIX.txt", JoinLines({FixLineText({"ALDER", "ALDER", 46.8216, -122.4142}),
                                                       FixLineText({"DEF", "DEF", 46.0, -122.0}),
                                                       FixLineText({"GHI", "GHI", 45.5, -122.0}),
                                                       FixLineText({"JKL", "JKL", 45.0, -122.0}),
                                                       FixLineText({"DUPE", "DUPE", 10.0, 10.0}),
                                                       FixLineText({"DUPE", "DUPE", kDupeNearLat, kDupeNearLon}),
                                                       FixLineText({"FAR", "FAR", 10.0, 100.0})}));
        // J1 and B5 share BTG, and ABCR and B5 share JKL, which gives junctions at a common
        // waypoint. V9 shares none with J1, but its stretch from OLM to XRAY crosses J1 between
        // ALDER and BTG. XRAY and YANK are in no other file written here.
        folder.WriteNavdata("wpNavRTE.txt", JoinLines({
                                                "J1 001 SEA 47.435 -122.310",
                                                "J1 002 ALDER 46.8216 -122.4142",
                                                "J1 003 BTG 45.748 -122.592",
                                                "ABCR 001 ABC 47.0 -121.0",
                                                "ABCR 002 DEF 46.0 -122.0",
                                                "ABCR 003 GHI 45.5 -122.0",
                                                "ABCR 004 JKL 45.0 -122.0",
                                                "V9 001 OLM 46.972 -122.902",
                                                "V9 002 XRAY 46.0 -121.0",
                                                "V9 003 YANK 45.0 -120.0",
                                                "B5 001 BTG 45.748 -122.592",
                                                "B5 002 JKL 45.0 -122.0",
                                            }));
        // Airports, navaids and fixes are loaded here; the company-route file is only written, as
        // it is read when a route is looked up.
        LoadAirports();
        LoadNavaids();
        LoadFixes();
        // Everything not set below is zero, so there is no active route, no message showing and no
        // held leg.
        std::memset(&state, 0, sizeof(state));
        std::memset(&performance, 0, sizeof(performance));
        std::memset(&radio, 0, sizeof(radio));
        state.rtePageRoute = 1;
        state.rtePageNumber = 1;
        state.legsPageRoute = 1;
        state.legsPageNumber = 1;
        state.selectPageNumber = 1;
        state.onGround = 1;
        // The state points at the fixture's own radio record, so a test can read from radio what a
        // handler wrote through the state.
        state.navRadioRecord = &radio;
        // The FMC position is that of the SEA navaid; choices by distance are to be judged from
        // there.
        state.fmcLatitude = kSeaLat;
        state.fmcLongitude = kSeaLon;
        performance.transitionAltitude = 18000;
        std::memset(scratchpad, 0, sizeof(scratchpad));
        std::memset(saved, 0, sizeof(saved));
        length = 0;
        pageId = PAGE_LEGS;
    }
    void TearDown() override {
        // The database is released before the base fixture is taken down, so nothing loaded here
        // reaches the next test.
        FreeNavDatabase();
        routetest::RouteTest::TearDown();
    }

    // As the keys type it: a change of the scratchpad drops a held leg.
    void Type(const char* text) {
        state.rte1LegHeld = 0;
        state.rte2LegHeld = 0;
        std::memset(scratchpad, 0, sizeof(scratchpad));
        // At most 24 characters go into the zeroed buffer of 25, so a closing zero remains. The
        // length is counted afterwards and fits the cut text.
        std::strncpy(scratchpad, text, 24);
        length = static_cast<int32_t>(std::strlen(scratchpad));
        // With a message still showing, ShowScratchpadMessage would return at once and the test
        // would miss the message of its own entry.
        state.messageShowing = 0;
    }
    std::string Scratchpad() const { return std::string(scratchpad, strnlen(scratchpad, 24)); }
    // A route of database waypoints from the fixture (or any name at a made-up place).
    void MakeRoute(FmcRoute* route, const std::vector<std::string>& idents) { routetest::AppendLegs(route, idents); }
    // RTE 1 made the active route.
    void ActivateRte1() {
        // Sets only the state and the pages shown: no EXEC runs, no copy is taken and no legs are
        // made, so the test has to fill the route itself.
        state.routeState = ROUTE_STATE_RTE1_ACTIVE;
        state.rtePageRoute = 1;
        state.legsPageRoute = 1;
    }

    SimFolder folder;
    FmcStateRecord state{};
    PerformanceRecord performance{};
    NavRadioRecord radio{};
    // 24 characters and a closing zero, as for the saved entry below.
    char scratchpad[25]{};
    char saved[25]{};
    int32_t length = 0;
    int32_t pageId = 0;
};

}  // namespace entrytest
