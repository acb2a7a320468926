// The FMC module's own data: the records it publishes through the hub's FMC
// slots, the key words behind the CduKeyTable, the scratchpad, the page id and
// the IDENT texts. They live from load to unload; InitFmcData puts every one back
// to its value at load (tests call it before each case).
#pragma once

#include <cstdint>

#include "fmc/records/cdu_codes.h"
#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/route/company_routes.h"
#include "fmc/records/route_records.h"

// The brightness knob of the CDU: the brightness keys step it within these.
inline constexpr uint32_t kBrightnessMax = 32;
inline constexpr uint32_t kBrightnessMin = 16;

// The twelve line-select flags in the order of the CduKeyTable: 1R, 1L, 2R, ... 6L.
inline constexpr int kLineSelectKeys = 12;
inline int LineSelectSlot(int row, bool left) { return 2 * (row - 1) + (left ? 1 : 0); }

// The navigation cycle's 128-byte record (its layout is the navigation side's).
inline constexpr int kNavigationCycleRecordBytes = 128;

extern FmcStateRecord fmcStateRecord;
extern PerformanceRecord performanceRecord;
extern PerformanceRecord PendingPerformanceRecord;
extern ApproachRecord approachRecord;
extern NavRadioRecord navRadioRecord;
extern FixInfoRecord fixInfoRecord1;
extern FixInfoRecord fixInfoRecord2;
extern int32_t FixInfoPageNumber;
// FIX INFO's draws since its crossings were computed; 0 while it shows no fix.
extern uint32_t FixInfoDrawCount;
extern AlternateBlock alternateBlock;
extern FuelQuantityBlock fuelQuantityBlock;
extern FuelTrackingBlock fuelTrackingBlock;
// The leg the navigation cycle works on (FmcSessionRecord word 0 points at it
// once XNAV connects), and the copy of it that the state file keeps.
extern RouteLeg navigationLeg;
extern RouteLeg savedNavigationLeg;
extern uint8_t navigationCycleRecord[kNavigationCycleRecordBytes];
// The state file's reserved block: read and written back unchanged, zero after a
// reset of the FMC data.
inline constexpr int kStateFileReservedBytes = 456;
extern uint8_t stateFileReservedBlock[kStateFileReservedBytes];

extern int32_t CduPageId;
extern char Scratchpad[kScratchpadBytes];
extern char savedEntry[kScratchpadBytes];
extern int32_t scratchpadLength;

// The words the CduKeyTable points at.
extern int32_t keyboardEntryMode;
extern int32_t lineSelectFlags[kLineSelectKeys];
extern int32_t functionKeyCode;
extern int32_t execLight;
extern uint32_t brightnessKnob;
extern char typedCharacter;                    // a space is never consumed

// The IDENT page texts read from fmc_ident.txt when the timers start.
extern char navDataText[kNavDataTextSize];
extern char opProgramText[kOpProgramTextSize];
extern char coDataText[kCoDataTextSize];

void InitFmcData();
