// SAVE ROUTE and DELETE PROCEDURE of the MENU page: RTE 1 or RTE 2 saved as a
// route file, the active route's legs saved as a SID, STAR, approach, one of
// their transitions or runway legs through the procedures module, and a SID,
// STAR or approach cut out of its airport's procedure file. The lists they act
// on are fmc/route's route_saving.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"
#include "fmc/route/procedures_module.h"

void SaveRoutePageEntry(FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2, int32_t line, char* scratchpad,
                        char* savedEntry, int32_t* pageId);
void ProcedureNameEntry(FmcStateRecord* state, char* scratchpad, char* savedEntry, int32_t* length);
void SaveRouteOrProcedure(FmcRoute* rte1, FmcRoute* rte2, FmcStateRecord* state, char* scratchpad, char* savedEntry,
                          int32_t* length, ProcedureList* runwayList);
void PickTransitionName(ProcedureList* procedureList, char* scratchpad, char* savedEntry, int32_t* length,
                        FmcStateRecord* state, int32_t line);
void ToggleSidRunway(ProcedureList* list, char* scratchpad, char* savedEntry, int32_t* length, FmcStateRecord* state,
                     int32_t line);
void ToggleStarRunway(ProcedureList* list, char* scratchpad, char* savedEntry, int32_t* length, FmcStateRecord* state,
                      int32_t line);
void ProcedureFileExists(char* scratchpad, char* savedEntry, int32_t* length, FmcStateRecord* state);
// line 1..5 chooses, 0 deletes the chosen procedure, -1 cancels.
void DeleteProcedureFromFile(ProcedureList* procedureList, char* scratchpad, char* savedEntry, int32_t* length,
                             FmcStateRecord* state, int32_t line);

// The first offset of text in the file, -1 when none or when it cannot be read.
int32_t FindTextInFile(const char* path, const char* text);
// The file's bytes without the first element from start to its end text; 1 when
// written, 0 (target not written) when the file cannot be read, or an element
// starts and never ends.
int32_t CopyFileWithoutElement(const char* source, const char* start, const char* end, const char* target);
