// The bed of the navigation cycle and the FMS-cycle upkeep, for its tests and
// its benchmark: the shared hub fixture's records and the FMC's records as plain
// statics bound into the module's pointer globals and FmcDataTable, the
// module's routes (RTE 1, RTE 2, the pre-modification copy) built with the route
// code's own leg operations, and the simulator's variables and key events as a
// small fake. Binding starts from the state at load.
#pragma once

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "gaugekit/records/air_data_block.h"
#include "fmc/cycle/fms_upkeep.h"
#include "fmc/cycle/irs_position_monitor.h"
#include "fmc/cycle/navigation_cycle.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/lateral_guidance.h"
#include "fmc/nav/nav_state.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"
#include "gaugekit/tests/hub_fixture_records.h"
#include "win32/host.h"

namespace cycle_test {

// The shared hub fixture's records, the FMC's hub slots, the thrust module's air
// data, and the FMC's own records that the FmcDataTable points at.
struct Records : HubFixtureRecords, FmcHubFixtureRecords {
    AirDataBlock airData;
    FmcStateRecord state;
    PerformanceRecord performance;
    NavRadioRecord navRadio;
    RouteLeg navigationLeg;
    char scratchpad[25];
    char savedEntry[25];
    int32_t scratchpadLength;
    int32_t pageId;
};

inline Records hub;
inline std::map<GAUGE_TOKEN, double> tokens;
inline std::vector<std::pair<ID32, UINT32>> keyEvents;

inline void FSAPI LookupVar(PMODULE_VAR var) {
    var->var_old = var->var_value;
    var->var_value.n = tokens[var->id];
}
inline BOOL FSAPI TriggerKeyEvent(ID32 event, UINT32 value) {
    keyEvents.emplace_back(event, value);
    return TRUE;
}
inline PANELS panels = [] {
    PANELS table = {};
    table.lookup_var = LookupVar;
    table.initialize_var = LookupVar;
    table.trigger_key_event = TriggerKeyEvent;
    return table;
}();

// The tokens the cycle reads.
enum Token : GAUGE_TOKEN {
    ON_GROUND = 0x3c,
    MAGNETIC_HEADING = 0x51,
    VARIATION = 0x52,
    TRUE_HEADING = 0x56,
    ALTITUDE = 0x4a,
    WIND_EAST = 0x159,
    WIND_NORTH = 0x15b,
};

// Near Seattle.
inline constexpr double kLat = 47.0;
inline constexpr double kLon = -122.0;
inline constexpr double kNmPerDegreeLat = 60.0;

struct Waypoint {
    const char* ident;
    double lat;
    double lon;
};

struct CycleBed {
    // Everything back to load, the records bound, the aircraft in steady flight.
    static void Bind() {
        win32host::Reset();
        ResetHubRecords();
        ResetRouteModel();
        InitNavState();
        InitNavigationCycle();
        InitIrsPositionMonitor();
        tokens.clear();
        keyEvents.clear();
        hub = Records{};
        ImportTable.PANELSentry.fnptr = &panels;

        afdsRecord = &hub.afds;
        hubMainRecord = &hub.hubMain;
        cockpitStateRecord = &hub.cockpit;
        overheadRecord = &hub.overhead;
        radioAudioRecord = &hub.radio;
        fmcSessionRecord = &hub.session;
        fmcDataTable = &hub.fmcData;
        hub.session.navigationLeg = &hub.navigationLeg;
        hub.cockpit.airDataBlock = &hub.airData;
        hub.fmcData.route1 = &Rte1;
        hub.fmcData.route2 = &Rte2;
        hub.fmcData.routeBeforeModification = &PreModificationCopy;
        hub.fmcData.fmcState = &hub.state;
        hub.fmcData.cduPageId = &hub.pageId;
        hub.fmcData.scratchpad = hub.scratchpad;
        hub.fmcData.savedEntry = hub.savedEntry;
        hub.fmcData.scratchpadLength = &hub.scratchpadLength;
        hub.fmcData.performance = &hub.performance;
        hub.state.navRadioRecord = &hub.navRadio;
        for (FmcRoute* route : {&Rte1, &Rte2, &PreModificationCopy, &WorkRouteA, &WorkRouteB, &WorkRouteC}) {
            ClearRoute(route);
        }
        RouteChangedFlag = 0;
        RouteStartFlag = 0;
        Airborne(kLat, kLon, 0.0, 250.0);
    }

    static void Release() {
        ResetRouteModel();
        ResetHubRecords();
        ImportTable.PANELSentry.fnptr = nullptr;
    }

    // The aircraft in steady flight: FMC position, true heading, TAS; no wind, no
    // variation, 6000 ft above the ground.
    static void Airborne(double lat, double lon, double trueHeadingDeg, double tasKt) {
        hub.state.fmcLatitude = lat;
        hub.state.fmcLongitude = lon;
        hub.state.onGround = 0;
        tokens[ON_GROUND] = 0.0;
        tokens[TRUE_HEADING] = trueHeadingDeg;
        tokens[MAGNETIC_HEADING] = trueHeadingDeg;
        tokens[ALTITUDE] = 6000.0;
        hub.airData.trueAirspeedKt = tasKt;
        hub.airData.calibratedAirspeedKt = tasKt;
        hub.afds.radioHeight = 6000.0;
    }

    static void EngageLnav() { hub.afds.rollModeActive = ROLL_LNAV; }

    // Legs appended in order, courses computed, leg 1 active.
    static void BuildRoute(FmcRoute* route, std::initializer_list<Waypoint> waypoints) {
        for (const Waypoint& w : waypoints) AppendLeg(route, w.lat, w.lon, 0.0f, w.ident);
        for (RouteLeg* leg = FirstLeg(route); leg != nullptr && leg->next != nullptr; leg = leg->next) {
            DistanceAndCourse(leg->latitude, leg->longitude, leg->next->latitude, leg->next->longitude, &leg->distance,
                              &leg->course);
        }
        if (RouteLeg* first = FirstLeg(route)) first->isActiveStart = 1;
    }

    // RTE 1 active, flown from a start point.
    static void ActivateRte1(double startLat, double startLon) {
        hub.state.routeState = ROUTE_STATE_RTE1_ACTIVE;
        Rte1.startLatitude = startLat;
        Rte1.startLongitude = startLon;
    }

    static RouteLeg* Leg(FmcRoute* route, int index) { return FindLeg(route->legs, static_cast<int16_t>(index)); }

    static const char* Scratchpad() { return hub.scratchpad; }
    static void ClearMessage() {
        hub.state.messageShowing = 0;
        std::memset(hub.scratchpad, 0, sizeof(hub.scratchpad));
    }

    static double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
        float distance = 0.0f, course = 0.0f;
        DistanceAndCourse(lat1, lon1, lat2, lon2, &distance, &course);
        return course * 180.0 / kPi12;
    }
    static double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
        return GreatCircleDistance(lat1, lon1, lat2, lon2);
    }
    static double Wrap360(double deg) {
        while (deg >= 360.0) deg -= 360.0;
        while (deg < 0.0) deg += 360.0;
        return deg;
    }
};


}  // namespace cycle_test
