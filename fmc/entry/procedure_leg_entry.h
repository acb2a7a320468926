// The procedure legs the crew types on the LEGS page: the seven keyword forms
// (.DMI, .VRI, .INT, .CHA, .VEC, .DAR and .WPT), their checks, and the leg each
// one makes or changes.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

// The entry code of a typed procedure leg: 200 + its path type (201 .DMI, 202
// .VRI, 203 .INT, 204 .CHA, 205 .VEC, 207 .DAR), 401 .WPT, 0 none.
int32_t ClassifyProcedureLegEntry(const char* text);
// "FL120" (at least FL100) gives 12000, "5000" (four characters at most, at least
// 10) gives 5000; 1 when accepted.
int32_t ParseProcedureAltitude(const char* text, int32_t* feet);
int32_t IsDmiDistance(double distanceNm);

// Names and completes the legs the procedures module made (the chain of
// anyLeg): conditional paths get their names, a course-and-distance leg becomes
// a place-bearing/distance point. A NULL chain is ignored.
void ProcedureLegName(RouteLeg* anyLeg);

// Makes or changes the leg of an accepted entry; code is the entry code less 200
// (1 to 7, 201 for .WPT). .CHA and .VEC make a new leg, appended (append 1) or in
// front of leg; the others change leg itself.
void BuildProcedureLegEntry(FmcRoute* route, RouteLeg* leg, const char* text, int32_t code, int32_t append,
                            FmcStateRecord* state);
