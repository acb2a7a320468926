// Procedure legs entering a route: the legs of a SID, STAR, approach or
// transition fetched from the procedures module into a work route, a transition
// spliced in at its common waypoint (or behind a "temp" discontinuity), the
// runway transitions of a STAR, the STAR's answer to a runway change, and the
// joins of a departure or arrival to the route. The joins move the work route's
// legs into the route; the work route is left empty.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

// LoadTransitionLegs' transition types.
enum TransitionType : int32_t {
    TRANSITION_STAR = 1,
    TRANSITION_SID = 2,
    TRANSITION_APPROACH = 3,
    TRANSITION_SID_RUNWAY = 4,
    TRANSITION_STAR_RUNWAY = 5,
};

// Each fills the zeroed work route from the procedures module (nothing while it
// is not bound) and names its legs (ProcedureLegName).
void LoadSidLegs(FmcRoute* work, const char* airport, const char* sid);
void LoadStarLegs(FmcRoute* work, const char* airport, const char* star);
// Also the work route's destination and the arrival runway record of its runway leg.
void LoadApproachLegs(FmcRoute* work, const char* airport, const char* approach);
void LoadTransitionLegs(FmcRoute* work, const char* airport, const char* procedure, const char* transition,
                        int32_t transitionType);

// 1 when joined at a common waypoint, else 0 with the route unchanged.
int32_t SpliceProcedureLegs(FmcRoute* route, FmcRoute* procedure, int32_t anchorIndex);
int32_t SpliceApproachTransitionLegs(FmcRoute* route, FmcRoute* procedure, int32_t anchorIndex);
int32_t SpliceSidTransitionLegs(FmcRoute* route, FmcRoute* procedure, int32_t anchorIndex);
// A STAR, approach or SID transition into the route: spliced, or behind a "temp"
// discontinuity at its procedure's legs.
void InsertProcedure(FmcRoute* procedure, FmcRoute* route);
void InsertApproachTransition(FmcRoute* procedure, FmcRoute* route);
void InsertSidTransition(FmcRoute* procedure, FmcRoute* route);

// The STAR's runway transition for the route's runway, behind the STAR's last leg.
void AddStarRunwayTransition(FmcRoute* route);
// After the arrival runway of a route with a STAR changed: the STAR's runway
// transition for it, or the STAR dropped when it does not serve the runway.
void ApplyArrivalRunwayChange(FmcRoute* route, FmcRoute* preModificationCopy, FmcStateRecord* state,
                              int32_t isShownActive);

int32_t JoinDepartureToRoute(FmcRoute* route, FmcRoute* departure);
int32_t JoinArrivalToRoute(FmcRoute* route, FmcRoute* arrival, int32_t index);
void AttachDeparture(FmcRoute* departure, FmcRoute* route);
void AttachArrival(FmcRoute* arrival, FmcRoute* route);
void AppendArrivalToRoute(FmcRoute* arrival, FmcRoute* route);
