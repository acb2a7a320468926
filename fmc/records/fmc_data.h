// The FMC module's own data: the records it publishes through the hub's FMC
// slots, the key words behind the CduKeyTable, the scratchpad, the page id and
// the IDENT texts. One struct, `fmcData`, that lives from load to unload;
// InitFmcData puts it back to its values at load (`fmcData = {}`; tests call it
// before each case). Every layer above the records reads and writes it; the
// frame publishes its addresses. The members keep the names the hub's tables
// and the scenarios know them by.
#pragma once

#include <cstdint>

#include "fmc/records/cdu_codes.h"
#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"

// The brightness knob of the CDU: the brightness keys step it within these.
inline constexpr uint32_t kBrightnessMax = 32;
inline constexpr uint32_t kBrightnessMin = 16;

// The twelve line-select flags in the order of the CduKeyTable: 1R, 1L, 2R, ... 6L.
inline constexpr int kLineSelectKeys = 12;
inline int LineSelectSlot(int row, bool left) { return 2 * (row - 1) + (left ? 1 : 0); }

// The navigation cycle's 128-byte record (its layout is the navigation side's).
inline constexpr int kNavigationCycleRecordBytes = 128;
// The state file's reserved block: read and written back unchanged, zero after a
// reset of the FMC data.
inline constexpr int kStateFileReservedBytes = 456;

struct FmcData {
    FmcStateRecord fmcStateRecord = {};
    PerformanceRecord performanceRecord = {};
    PerformanceRecord PendingPerformanceRecord = {};
    ApproachRecord approachRecord = {};
    NavRadioRecord navRadioRecord = {};
    FixInfoRecord fixInfoRecord1 = {};
    FixInfoRecord fixInfoRecord2 = {};
    int32_t FixInfoPageNumber = 0;
    // FIX INFO's draws since its crossings were computed; 0 while it shows no fix.
    uint32_t FixInfoDrawCount = 0;
    AlternateBlock alternateBlock = {};
    FuelQuantityBlock fuelQuantityBlock = {};
    FuelTrackingBlock fuelTrackingBlock = {};
    // The leg the navigation cycle works on (FmcSessionRecord word 0 points at it
    // once XNAV connects), and the copy of it that the state file keeps.
    RouteLeg navigationLeg = {};
    RouteLeg savedNavigationLeg = {};
    uint8_t navigationCycleRecord[kNavigationCycleRecordBytes] = {};
    uint8_t stateFileReservedBlock[kStateFileReservedBytes] = {};

    int32_t CduPageId = 0;
    char Scratchpad[kScratchpadBytes] = {};
    char savedEntry[kScratchpadBytes] = {};
    int32_t scratchpadLength = 0;

    // The words the CduKeyTable points at.
    int32_t keyboardEntryMode = 0;
    int32_t lineSelectFlags[kLineSelectKeys] = {};
    int32_t functionKeyCode = 0;
    int32_t execLight = 0;
    uint32_t brightnessKnob = kBrightnessMax;
    char typedCharacter = ' ';                 // a space is never consumed

    // The IDENT page texts read from fmc_ident.txt when the timers start.
    char navDataText[kNavDataTextSize] = {};
    char opProgramText[kOpProgramTextSize] = {};
    char coDataText[kCoDataTextSize] = {};

    // IRS POS / ORIGIN DISAGREE shown once for the route's origin (POS INIT).
    int32_t irsOriginDisagreeShown = 0;
};

extern FmcData fmcData;

void InitFmcData();
