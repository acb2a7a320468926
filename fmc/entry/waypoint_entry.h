// Waypoint entry: what kind of waypoint a scratchpad text names, the waypoints
// made from it (database, latitude/longitude, place-bearing/distance,
// place-bearing/place-bearing, along-track, runway, a held leg made again) and
// the three ways they go into a route: behind its last leg (Append...), in front
// of a leg of the LEGS page (Insert...) and at the TO of an RTE VIA/TO line
// (RouteTo...). An inserted waypoint already on the line changes nothing, one
// further down closes the route up to it, and one followed by a waypoint gets a
// discontinuity behind it. The callers take the modification copy, show the
// messages and recompute the courses.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/records/route_records.h"

// The kinds the classifiers store.
enum WaypointEntryKind : int16_t {
    ENTRY_NONE = 0,
    ENTRY_DATABASE = 1,
    ENTRY_LAT_LON = 2,
    ENTRY_PLACE_BEARING_DISTANCE = 3,
    ENTRY_PLACE_BEARING_PLACE_BEARING = 4,
    ENTRY_RUNWAY = 5,
    ENTRY_ALONG_TRACK = 7,
    // Typed procedure legs (ClassifyProcedureLegEntry): 200 + path type, .WPT 401.
    ENTRY_PROCEDURE_DMI = 201,
    ENTRY_PROCEDURE_VRI = 202,
    ENTRY_PROCEDURE_INT = 203,
    ENTRY_PROCEDURE_CHA = 204,
    ENTRY_PROCEDURE_VEC = 205,
    ENTRY_PROCEDURE_DAR = 207,
    ENTRY_PROCEDURE_WPT = 401,
};

// What the operations answer.
enum WaypointResult : int32_t {
    WAYPOINT_DONE = 0,             // put in, closed up, or (database, lat/lon, held) already there
    WAYPOINT_UNCHANGED = 1,        // nothing put in: parked for SELECT DESIRED WAYPOINT, or already there
    WAYPOINT_NO_INTERSECTION = 2,  // the two bearings do not meet within 700 nm
    WAYPOINT_NOT_FOUND = 3,        // the database no longer holds the match: NOT IN DATABASE
};

// The classifiers: nonzero when a kind was found (stored in *kind).
int32_t ClassifyWaypointEntry(const char* entry, int16_t* kind, const FmcRoute* route);
int32_t ClassifyHoldFixEntry(const char* entry, int16_t* kind);
// 1 and kind 7 when the entry moves the leg's waypoint along its track
// ("SEA/-10"), with the distance short of the neighbouring waypoint.
int32_t ClassifyAlongTrackEntry(const char* entry, const RouteLeg* leg, int16_t* kind, const FmcRoute* route);

// The held leg: a leg copied into the scratchpad by its line key, kept in the
// FmcStateRecord until it is put in or the scratchpad changes.
struct HeldLeg {
    char ident[8];
    double latitude;
    double longitude;
    float frequency;
    int32_t kind;
    float refBearing;
    float refDistance;
};
// Holds leg for copying (RTE 1 or RTE 2 by routeNumber) and writes the text that
// shows it into text (at least 25 bytes); answers the text's length.
int32_t HoldLegForCopy(FmcStateRecord* state, const RouteLeg* leg, int32_t routeNumber, char* text);
HeldLeg HeldLegOf(const FmcStateRecord* state);

int32_t AppendDatabaseWaypoint(FmcRoute* route, const IdentMatchRecord* match, const char* ident);
int32_t AppendLatLonWaypoint(FmcRoute* route, const char* entry);
int32_t AppendPlaceBearingDistance(FmcRoute* route, IdentMatchRecord* placeMatch, const char* entry, int32_t* pageId,
                                   FmcStateRecord* state);
int32_t AppendPlaceBearingPlaceBearing(FmcRoute* route, IdentMatchRecord* placeMatch, IdentMatchRecord* secondMatch,
                                       const char* entry, int32_t* pageId, FmcStateRecord* state);
// WAYPOINT_UNCHANGED for a held runway, which cannot be put in again.
int32_t AppendHeldLeg(FmcRoute* route, const HeldLeg* held);

int32_t InsertDatabaseWaypoint(FmcRoute* route, const IdentMatchRecord* match, RouteLeg* leg, const char* ident,
                               const FmcStateRecord* state);
int32_t InsertLatLonWaypoint(FmcRoute* route, RouteLeg* leg, const char* entry, const FmcStateRecord* state);
int32_t InsertPlaceBearingDistance(FmcRoute* route, IdentMatchRecord* placeMatch, RouteLeg* leg, const char* entry,
                                   int32_t* pageId, FmcStateRecord* state);
int32_t InsertPlaceBearingPlaceBearing(FmcRoute* route, IdentMatchRecord* placeMatch, IdentMatchRecord* secondMatch,
                                       RouteLeg* leg, const char* entry, int32_t* pageId, FmcStateRecord* state);
int32_t InsertHeldLeg(FmcRoute* route, RouteLeg* leg, const HeldLeg* held, const FmcStateRecord* state);
void InsertAlongTrackWaypoint(FmcRoute* route, RouteLeg* leg, const char* entry);
// The destination's runway: appended (append 1) or inserted in front of leg.
// 1 done or closed up; 0 refused (the route has a runway leg, or the runway is
// not in the database). editingActive arms the ILS of the active route.
int32_t InsertRunwayWaypoint(FmcRoute* route, RouteLeg* leg, const char* entry, int32_t editingActive, int32_t append,
                             FmcStateRecord* state);

// The RTE VIA/TO counterparts: at the TO leg of the line, or appended when the
// line has none (toLeg NULL).
int32_t RouteToDatabaseWaypoint(FmcRoute* route, const IdentMatchRecord* match, RouteLeg* toLeg, const char* ident,
                                const FmcStateRecord* state);
int32_t RouteToLatLonWaypoint(FmcRoute* route, RouteLeg* toLeg, const char* entry, const FmcStateRecord* state);
int32_t RouteToPlaceBearingDistance(FmcRoute* route, IdentMatchRecord* placeMatch, RouteLeg* toLeg, const char* entry,
                                    int32_t* pageId, FmcStateRecord* state);
int32_t RouteToPlaceBearingPlaceBearing(FmcRoute* route, IdentMatchRecord* placeMatch, IdentMatchRecord* secondMatch,
                                        RouteLeg* toLeg, const char* entry, int32_t* pageId, FmcStateRecord* state);
int32_t RouteToHeldLeg(FmcRoute* route, RouteLeg* toLeg, const HeldLeg* held, const FmcStateRecord* state);

// "%1.3s%02.2d": the first three characters of the reference and the serial the
// route gives them, into name (8 bytes).
void CreatedWaypointName(char* name, const char* reference, const FmcRoute* route);
// A magnetic bearing at a place made true with the variation there, in [0, 360).
double TrueBearingAt(double latitude, double longitude, double magneticBearingDeg);
// The closing of the route up to its leg k, which is the waypoint just entered in
// front of leg i: the legs i .. k-1 go (leg 1 keeps the course to it as its
// intercept course).
void CloseUpRoute(FmcRoute* route, int32_t i, RouteLeg* k);
