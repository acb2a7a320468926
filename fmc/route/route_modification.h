// Route modification, activation and EXEC. Every change of the active route is
// made on the route itself after a copy of it has been put aside (the first
// change makes the copy and turns ACT into MOD); EXEC keeps the change, ERASE or
// leaving the pages on which it may go on puts the copy back. Activating an
// inactive route is a pending action that EXEC completes as well.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"
#include "gaugekit/records/afds_record.h"

// The route number of the route state: 1 or 2 for an active or modified route,
// 0 for none.
int32_t ActiveRouteNumber(const FmcStateRecord* state);
// 1 when route number n is the active route (modified or not).
int32_t IsActiveRoute(const FmcStateRecord* state, int32_t routeNumber);
// 1 when route number n is the modified route (state n + 2).
int32_t IsModifiedRoute(const FmcStateRecord* state, int32_t routeNumber);

// The first-change step: when no copy is held, copies route into copy, turns the
// route state from n into n + 2 and makes the pending kind the modification of
// RTE n. Answers 1 when it took the copy now, 0 when one was held already. The
// callers call it only for the active route.
int32_t BeginRouteModification(FmcRoute* route, FmcRoute* copy, FmcStateRecord* state);
// Drops the copy that an entry took when the entry then changed nothing: the
// route state back to n, no pending kind, the copy cleared.
void UndoRouteModification(FmcRoute* copy, FmcStateRecord* state);

// ERASE of the modified route: the route takes back the copy's header and legs,
// the route state goes back to n, nothing is pending and EXEC goes out.
void RestoreRouteFromCopy(FmcStateRecord* state, FmcRoute* route, FmcRoute* copy, int32_t* execLightWord);

// The EXEC key: applies the pending performance change, activates the route
// waiting for activation, or keeps the modification of the active route.
void ExecuteRouteModification(FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModification,
                              FmcRoute* workRouteB, int32_t* execLightWord, RouteLeg* navigationLegCopy,
                              PerformanceRecord* performance, PerformanceRecord* pending, AlternateBlock* alternates,
                              AfdsRecord* afds);

// Every FMS cycle: drops a pending activation or undoes a modification once the
// page shown is none on which it may go on, or shows the other route.
void EndModificationOnPageChange(FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModification,
                                 int32_t* execLightWord, int32_t* pageId, AlternateBlock* alternates);

// Arms the ILS tuning from the route's arrival runway when that runway has an ILS.
void SetArrivalIlsTuning(const FmcRoute* route, FmcStateRecord* state, int32_t routeNumber);
