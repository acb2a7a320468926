/*
 * Settles one FMC position per call. IrsPositionMonitor first has SumAlignedUnits total the
 * inertial units, then takes one path: on the ground the inertial or frozen position; in the air a
 * live radio update, else a frozen position if no unit is usable, else the timed radio hold, else
 * the corrected inertial mean. RadioPosition stores a bias per unit in the state record, which
 * later sums apply. irsMonitor and the loss word carry the hold and the message latch between
 * calls.
 */
#include "fmc/cycle/irs_position_monitor.h"

#include <cmath>
#include <cstring>

#include "fmc/cycle/fms_upkeep.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/records/cdu_codes.h"
#include "gaugekit/hub_records.h"

IrsMonitorState irsMonitor;

namespace {

// The radio and inertial positions disagree beyond this.
constexpr double kVerifyPositionNm = 12.0;
// The radio position stands in this long after the radios were lost (12 minutes).
constexpr DWORD kRadioLossHoldMs = 720000;
// Longitudes beyond these on both sides of the date line are averaged as one side.
constexpr double kDateLineWestDeg = -179.0;
constexpr double kDateLineEastDeg = 179.0;
constexpr char kVerifyPositionText[] = "VERIFY POSITION";
constexpr char kIrsNavOnlyText[] = "IRS NAV ONLY";

struct IruSums {
    int32_t used;               // n
    double correctedLat, correctedLon;
    double rawLat, rawLon;
};

double Wrap180(double lon) { return lon > 180.0 ? lon - 360.0 : lon; }

bool Aligned(const OverheadRecord& overhead, int unit) { return overhead.iruState[unit] == IRU_STATE_NAV; }

void AddUnit(IruSums& sums, const OverheadRecord& overhead, const FmcStateRecord& state, int unit, bool shift) {
    double lon = overhead.iruLongitudeOutput[unit];
    if (shift && lon < kDateLineWestDeg) lon += 360.0;
    const double lat = overhead.iruLatitudeOutput[unit];
    sums.used += 1;
    sums.correctedLat += lat + state.irsLatitudeCorrection[unit];
    sums.correctedLon += lon + state.irsLongitudeCorrection[unit];
    sums.rawLat += lat;
    sums.rawLon += lon;
}

// The units used, their sums, and the mean the pages show.
IruSums SumAlignedUnits(FmcStateRecord* state) {
    IruSums sums = {};
    const OverheadRecord* overhead = overheadRecord;
    // With no overhead record the old mean and irsSource stay in the state, and used remains 0,
    // which callers read as no inertial position.
    if (overhead == nullptr) return sums;
    bool west = false, east = false;
    int aligned = 0;
    for (int unit = 0; unit < kIrsUnitCount; ++unit) {
        if (!Aligned(*overhead, unit)) {
            // Keeps an old bias from being applied when the unit aligns again. A radio update
            // later in the same call still writes a new one.
            state->irsLatitudeCorrection[unit] = 0.0f;
            state->irsLongitudeCorrection[unit] = 0.0f;
            continue;
        }
        ++aligned;
        west |= overhead->iruLongitudeOutput[unit] < kDateLineWestDeg;
        east |= overhead->iruLongitudeOutput[unit] > kDateLineEastDeg;
    }
    // Without the shift, 179.6 and -179.2 would average to 0.2. Shifted, they are 179.6 and 180.8,
    // the mean is 180.2 and Wrap180 makes it -179.8.
    const bool shift = west && east;
    if (aligned == kIrsUnitCount) {
        for (int unit = 0; unit < kIrsUnitCount; ++unit) AddUnit(sums, *overhead, *state, unit, shift);
        state->irsSource = IRS_SET_ALL;
    } else if (aligned > 0 && Aligned(*overhead, 0)) {
        // A partial set is not averaged: unit 0 is used alone, else unit 1, and with neither
        // aligned the result is none.
        AddUnit(sums, *overhead, *state, 0, shift);
        state->irsSource = IRS_SET_LEFT;
    } else if (aligned > 0 && Aligned(*overhead, 1)) {
        AddUnit(sums, *overhead, *state, 1, shift);
        state->irsSource = IRS_SET_CENTRE;
    } else {
        state->irsSource = IRS_SET_NONE;
        return sums;
    }
    state->irsLatitude = static_cast<float>(sums.rawLat / sums.used);
    state->irsLongitude = static_cast<float>(Wrap180(sums.rawLon / sums.used));
    return sums;
}

void SetFmcPosition(FmcStateRecord* state, double latitude, double longitude) {
    state->fmcLatitude = state->lastLatitude = latitude;
    state->fmcLongitude = state->lastLongitude = longitude;
}

void KeepLastPosition(FmcStateRecord* state) {
    state->fmcLatitude = state->lastLatitude;
    state->fmcLongitude = state->lastLongitude;
}

// Divides by sums.used, so the caller must have ruled out zero first.
void InertialPosition(FmcStateRecord* state, const IruSums& sums) {
    SetFmcPosition(state, sums.correctedLat / sums.used, Wrap180(sums.correctedLon / sums.used));
    state->fmcPositionSource = POSITION_SOURCE_IRS;
}

// The monitor's own messages: the entry is put aside as ShowScratchpadMessage
// puts it, and nothing is shown over another message.
void ShowMonitorMessage(FmcStateRecord* state, char* scratchpad, char* savedEntry, const char* text) {
    if (scratchpad == nullptr || savedEntry == nullptr || state->messageShowing != 0) return;
    std::memcpy(savedEntry, scratchpad, kScratchpadChars);
    std::memset(scratchpad, 0, kScratchpadChars);
    state->messageShowing = 1;
    std::memcpy(scratchpad, text, strnlen(text, kScratchpadChars));
    state->messageShownWord = 0;
}

// Without an aligned unit there is no inertial mean to compare with.
void CheckAgainstInertialMean(FmcStateRecord* state, const IruSums& sums, char* scratchpad, char* savedEntry) {
    if (irsMonitor.verifyLatched != 0 || sums.used == 0) return;
    // Uses the uncorrected mean that SumAlignedUnits has just written; the biases pull the
    // corrected one toward earlier radio positions and would hide drift. Exactly 12.0 nm stays
    // quiet.
    const double distanceNm =
        GreatCircleDistance(state->fmcLatitude, state->fmcLongitude, state->irsLatitude, state->irsLongitude);
    if (!(distanceNm > kVerifyPositionNm)) return;
    ShowMonitorMessage(state, scratchpad, savedEntry, kVerifyPositionText);
    // Latched even if another message kept the text off the scratchpad, so it is not tried again
    // until a call ends with no position source or the monitor is initialised.
    irsMonitor.verifyLatched = 1;
}

// The radio position is the FMC position, and every unit learns its bias.
void RadioPosition(FmcStateRecord* state, const IruSums& sums, double latitude, double longitude, char* scratchpad,
                   char* savedEntry) {
    irsMonitor.radioUpdating = 1;
    if (const OverheadRecord* overhead = overheadRecord) {
        for (int unit = 0; unit < kIrsUnitCount; ++unit) {
            // Radio 47.12 and raw 47.10 give a bias of +0.02, which AddUnit adds on a later call;
            // the sums passed in here still hold the previous biases.
            state->irsLatitudeCorrection[unit] = static_cast<float>(latitude - overhead->iruLatitudeOutput[unit]);
            state->irsLongitudeCorrection[unit] = static_cast<float>(longitude - overhead->iruLongitudeOutput[unit]);
        }
    }
    SetFmcPosition(state, latitude, longitude);
    state->radioLatitude = static_cast<float>(latitude);
    state->radioLongitude = static_cast<float>(longitude);
    state->fmcPositionSource = POSITION_SOURCE_RADIO;
    CheckAgainstInertialMean(state, sums, scratchpad, savedEntry);
}

// After the radio is lost, its last position stands in for 12 minutes. True while it does.
bool RadioPositionHeld(FmcStateRecord* state, const IruSums& sums, double latitude, double longitude,
                       int32_t* lossWord, char* scratchpad, char* savedEntry) {
    // A hold needs an earlier radio update in flight: the ground branch clears this flag, so
    // without one the inertial mean is used at once.
    if (irsMonitor.radioUpdating == 0) return false;
    const DWORD now = GetTickCount();
    if (*lossWord == RADIO_LOSS_IDLE) {
        *lossWord = RADIO_LOSS_TIMING;
        irsMonitor.radioLossStartTick = now;
    }
    // Once ended, the hold does not restart and its message is not repeated until the ground, a
    // radio update or the loss of usable units resets the word.
    if (*lossWord != RADIO_LOSS_TIMING) return false;
    // Unsigned elapsed time: the tick count may wrap during the 12 minutes.
    if (now - irsMonitor.radioLossStartTick < kRadioLossHoldMs) {
        // Takes the full radio path with this call's coordinates, so biases and the distance check
        // stay current during the hold. It still runs at 719999 ms elapsed and ends at 720000.
        RadioPosition(state, sums, latitude, longitude, scratchpad, savedEntry);
        return true;
    }
    ShowMonitorMessage(state, scratchpad, savedEntry, kIrsNavOnlyText);
    *lossWord = RADIO_LOSS_ENDED;
    return false;
}

}  // namespace

void IrsPositionMonitor(double radioLatitude, double radioLongitude, FmcStateRecord* state, int32_t* radioLossWord,
                        char* scratchpad, char* savedEntry) {
    if (state == nullptr) return;
    // Static, because the timing phase must survive between calls when the caller passes no word.
    static int32_t ownLossWord;
    int32_t* lossWord = radioLossWord != nullptr ? radioLossWord : &ownLossWord;
    const IruSums sums = SumAlignedUnits(state);

    if (state->onGround != 0) {
        irsMonitor.radioUpdating = 0;
        *lossWord = RADIO_LOSS_IDLE;
        if (sums.used == 0) {
            state->fmcPositionSource = POSITION_SOURCE_NONE;
            KeepLastPosition(state);
            irsMonitor.verifyLatched = 0;
        } else {
            InertialPosition(state, sums);
        }
        return;
    }
    if (RadioUpdateAvailable() != 0) {
        *lossWord = RADIO_LOSS_IDLE;
        RadioPosition(state, sums, radioLatitude, radioLongitude, scratchpad, savedEntry);
        return;
    }
    // Tested before the hold, so losing the last usable unit ends a running hold at once and
    // freezes the position.
    if (sums.used == 0) {
        *lossWord = RADIO_LOSS_IDLE;
        KeepLastPosition(state);
        state->fmcPositionSource = POSITION_SOURCE_NONE;
        irsMonitor.radioUpdating = 0;
        irsMonitor.verifyLatched = 0;
        return;
    }
    if (RadioPositionHeld(state, sums, radioLatitude, radioLongitude, lossWord, scratchpad, savedEntry)) return;
    InertialPosition(state, sums);
}

// With radioUpdating back at zero, no hold can start until a radio update arrives in the air.
void InitIrsPositionMonitor() { irsMonitor = IrsMonitorState{}; }
