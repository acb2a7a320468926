/*
 * Runs the periodic FMS cycle, which turns simulator tokens and cockpit records into the FMC's
 * state record and drives the module's steps through fmcSteps in a fixed order. A pass first does
 * the work that does not depend on power, then takes either the powered or the unpowered branch,
 * and ends with the leg predictions, the after-flight reset and the alternates. What must last
 * between passes sits in `cycle`; the results go to fmcData. InitFmsCycle has to run before the
 * first pass, because it sets up the tokens.
 */
#include "fmc/frame/fms_cycle.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmc/frame/cdu_keys.h"
#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_module.h"
#include "fmc/frame/key_sources.h"
#include "fmc/frame/fmc_steps.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/pages/page_frame.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/page_routes.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/records/air_data_block.h"
#include "gaugekit/panel_calls.h"

namespace {

// The FMS cycle's state between cycles, at its values at load.
struct FmsCycleState {
    // The MCP-altitude watch.
    int32_t mcpWatchCounter = 0;
    // 0.0 means no altitude has been sampled since VNAV engaged, so the first sample sets a
    // baseline and writes nothing.
    double mcpAltitudeSeen = 0.0;
    // Starting on an RTE page makes a first cycle on any other page count as leaving RTE, which
    // removes temporary legs.
    int32_t previousPageId = PAGE_RTE_VIA_TO;
    // The power-loss reset: when the unpowered time began, and whether it reset.
    int32_t unpoweredTickTaken = 0;
    // Meaningful only while unpoweredTickTaken is set; 0 is a valid tick count, so it cannot serve
    // as the "not started" mark.
    DWORD unpoweredStartTick = 0;
    // Limits the reset to one per outage; the next powered cycle clears it.
    int32_t powerLossResetDone = 0;
    // Set once the request for a position has been dealt with, shown or not; cleared when all
    // three IRUs reach NAV.
    int32_t irsPositionRequested = 0;
    // The after-flight reset's timer.
    int32_t afterFlightTimerRunning = 0;
    DWORD afterFlightStartTick = 0;
    // The alternates: computed with a result, and when.
    int32_t alternatesComputed = 0;
    DWORD alternatesTick = 0;
    int32_t lastEfisMode = 0;
    int32_t radioLossWord = 0;
    float cycleHeadingDeg = 0.0f;
};
FmsCycleState cycle = {};

// Halves to the even neighbour.
int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// A text into a fixed field of the state record, cut to the field.
void CopyField(char* field, size_t fieldBytes, const char* text) {
    // The field must have at least one byte, or the subtraction wraps to a huge length.
    const size_t length = strnlen(text, fieldBytes - 1);
    memcpy(field, text, length);
    // Clears the rest of the field as well as ending the text. In a 4-byte field, "12" written
    // over "345" leaves 1, 2, 0, 0 and no stale 5, which matters because the record is saved raw.
    memset(field + length, 0, fieldBytes - length);
}

void SetAlive() {
    if (fmcAliveWord != nullptr) fmcAliveWord->alive = 1;
}

// VNAV engaged, the MCP altitude raised above the cruise altitude: the new
// altitude goes into the scratchpad.
void WatchMcpAltitude() {
    // Losing VNAV drops the baseline, so a change made while it was off is not reported on
    // engaging again.
    if (cockpitStateRecord->navGuidance.verticalState == VERTICAL_GUIDANCE_NONE) {
        cycle.mcpAltitudeSeen = 0.0;
        return;
    }
    // Samples on every kMcpWatchCycles-th pass: with a count of 5, four passes return here and the
    // fifth reads the window.
    if (++cycle.mcpWatchCounter < kMcpWatchCycles) return;
    cycle.mcpWatchCounter = 0;
    if (afdsRecord == nullptr) return;
    const double mcpAltitudeFt = afdsRecord->altitudeWindow;
    // With 31000 seen before, 35000 now and a cruise altitude of 33000, the scratchpad gets
    // "35000". A change to 32000 writes nothing, being below cruise.
    if (cycle.mcpAltitudeSeen != 0.0 && cycle.mcpAltitudeSeen != mcpAltitudeFt &&
        mcpAltitudeFt > fmcData.performanceRecord.cruiseAltitude) {
        // The window is a double: printed as the whole number it holds.
        snprintf(fmcData.Scratchpad, sizeof(fmcData.Scratchpad), "%d", static_cast<int>(mcpAltitudeFt));
        // The next key writes at this length, so it must match the new text.
        fmcData.scratchpadLength = static_cast<int32_t>(strlen(fmcData.Scratchpad));
    }
    // Stored whether or not a text was written, so one change is offered once and a cleared
    // scratchpad is not refilled by the same altitude.
    cycle.mcpAltitudeSeen = mcpAltitudeFt;
}

void KeyboardModeOffWhenPanelHidden() {
    PPANELS panels = ImportTable.PANELSentry.fnptr;
    // Without the panel service visibility is unknown, and the keyboard mode stays as it is.
    if (panels == nullptr || panels->is_panel_window_visible_ident == nullptr) return;
    if (!panels->is_panel_window_visible_ident(kCduPanelWindowIdent)) fmcData.keyboardEntryMode = 0;
}

// The two RTE pages count as one place, so moving between them keeps the temporary legs. A page
// change made by a key later in this cycle is noticed on the next one.
void RemoveTemporaryLegsOnLeavingRte() {
    const bool wasRtePage = cycle.previousPageId == PAGE_RTE || cycle.previousPageId == PAGE_RTE_VIA_TO;
    const bool isRtePage = fmcData.CduPageId == PAGE_RTE || fmcData.CduPageId == PAGE_RTE_VIA_TO;
    if (wasRtePage && !isRtePage) RemoveTemporaryLegs(&Rte1, &Rte2, &PreModificationCopy);
    cycle.previousPageId = fmcData.CduPageId;
}

RouteLeg* NavigationCycleLeg() { return fmcSessionRecord != nullptr ? fmcSessionRecord->navigationLeg : nullptr; }

void RestoreNavigationLeg() {
    RouteLeg* leg = NavigationCycleLeg();
    // Without a leg to copy into, the flag stays clear and the next cycle tries again.
    if (leg == nullptr || legCopyRestored) return;
    // The session's leg may be the saved leg itself, and memcpy must not be given overlapping
    // memory.
    if (leg != &fmcData.savedNavigationLeg) memcpy(leg, &fmcData.savedNavigationLeg, sizeof(*leg));
    legCopyRestored = 1;
}

void ServeSaveRequest() {
    if (cockpitStateRecord->saveFlightRequest == 0) return;
    RouteLeg* leg = NavigationCycleLeg();
    // The state file stores savedNavigationLeg, so the live leg has to be copied there before the
    // save step runs.
    if (leg != nullptr && leg != &fmcData.savedNavigationLeg) memcpy(&fmcData.savedNavigationLeg, leg, sizeof(fmcData.savedNavigationLeg));
    fmcSteps.saveFmcState(1);
}

bool FmcPowered() {
    // The two missing records count differently: no electrical record means the bus is taken as
    // powered, while no AFDS record means the FMC is off.
    const int32_t displayWord = electricalRecord != nullptr ? electricalRecord->leftMainAcBus : BUS_POWERED;
    return BusPowered(displayWord) && afdsRecord != nullptr && afdsRecord->navigationFailure != NAVIGATION_FAILURE_FMC;
}

void KeepTimeAndTexts() {
    const double hour = FmsTokenValue(TOKEN_ZULU_HOUR);
    const double minute = FmsTokenValue(TOKEN_ZULU_MINUTE);
    const double second = FmsTokenValue(TOKEN_ZULU_SECOND);
    const double day = FmsTokenValue(TOKEN_ZULU_DAY_OF_YEAR);
    // Converting a double outside the target's range is undefined, so such a day counts as 0. A
    // NaN fails both comparisons and also gives 0.
    const uint32_t wholeDays = day > 0.0 && day < 4294967296.0 ? static_cast<uint32_t>(day) : 0u;
    // Counting the days keeps differences right across midnight: day 32 at 06:30 is 6.5 + 768 =
    // 774.5, and 23:45 to 00:15 the next day is 0.5 hours.
    fmcData.fmcStateRecord.timeHours = hour + minute / 60.0 + second / 3600.0 + 24.0 * wholeDays;
    // Each text is cut to its field: a value out of range cannot run past it.
    char text[16];
    snprintf(text, sizeof(text), "%2.2d", static_cast<int>(hour) % 100);
    CopyField(fmcData.fmcStateRecord.zuluHourText, sizeof(fmcData.fmcStateRecord.zuluHourText), text);
    snprintf(text, sizeof(text), "%2.2d", static_cast<int>(minute) % 100);
    CopyField(fmcData.fmcStateRecord.zuluMinuteText, sizeof(fmcData.fmcStateRecord.zuluMinuteText), text);
    // Despite the field's name this is the tens digit of the seconds: 47 gives "4".
    snprintf(text, sizeof(text), "%1.1d", static_cast<int>(second / 10.0) % 10);
    CopyField(fmcData.fmcStateRecord.zuluTenthText, sizeof(fmcData.fmcStateRecord.zuluTenthText), text);
}

void KeepFuelBlocks() {
    // Fills just the fields fed by tokens; calculated and used fuel keep their values. It runs
    // ahead of the upkeep steps, so fuel tracking can work on this cycle's quantities.
    fmcData.fuelQuantityBlock.tank12fGallons = static_cast<float>(FmsTokenValue(TOKEN_TANK_12F_GALLONS));
    fmcData.fuelQuantityBlock.tank131Gallons = static_cast<float>(FmsTokenValue(TOKEN_TANK_131_GALLONS));
    fmcData.fuelQuantityBlock.tank130Gallons = static_cast<float>(FmsTokenValue(TOKEN_TANK_130_GALLONS));
    fmcData.fuelQuantityBlock.fuelLbPerGallon = static_cast<float>(FmsTokenValue(TOKEN_FUEL_LB_PER_GALLON));
    fmcData.fuelQuantityBlock.WeightInKilograms = static_cast<int32_t>(FmsTokenValue(TOKEN_WEIGHT_UNIT));
    fmcData.fuelTrackingBlock.token27e = static_cast<float>(FmsTokenValue(TOKEN_FUEL_27E));
    fmcData.fuelTrackingBlock.token291 = static_cast<float>(FmsTokenValue(TOKEN_FUEL_291));
    fmcData.fuelTrackingBlock.token196 = static_cast<int32_t>(FmsTokenValue(TOKEN_FUEL_196));
    fmcData.fuelTrackingBlock.token1bd = static_cast<int32_t>(FmsTokenValue(TOKEN_FUEL_1BD));
}

void KeepPositionTexts() {
    char degrees[kDegreeTextBuffer];
    char minutes[kMinuteTextBuffer];
    FormatLatitude(degrees, minutes, fmcData.fmcStateRecord.lastLatitude);
    // Both texts must be copied out before FormatLongitude reuses the buffers.
    CopyField(fmcData.fmcStateRecord.lastLatitudeDegreeText, sizeof(fmcData.fmcStateRecord.lastLatitudeDegreeText), degrees);
    CopyField(fmcData.fmcStateRecord.lastLatitudeMinuteText, sizeof(fmcData.fmcStateRecord.lastLatitudeMinuteText), minutes);
    FormatLongitude(degrees, minutes, fmcData.fmcStateRecord.lastLongitude);
    CopyField(fmcData.fmcStateRecord.lastLongitudeDegreeText, sizeof(fmcData.fmcStateRecord.lastLongitudeDegreeText), degrees);
    CopyField(fmcData.fmcStateRecord.lastLongitudeMinuteText, sizeof(fmcData.fmcStateRecord.lastLongitudeMinuteText), minutes);
}

void KeepFirstLegCourse() {
    FmcRoute* route = RouteOfNumber(fmcData.fmcStateRecord.legsPageRoute);
    // With no route or no leg, the last distance and course stay in the record.
    if (route == nullptr || route->legCount <= 0) return;
    const RouteLeg* leg = FirstLeg(route);
    if (leg == nullptr) return;
    // The FMC position goes in at float precision.
    const double latitude = static_cast<float>(fmcData.fmcStateRecord.fmcLatitude);
    const double longitude = static_cast<float>(fmcData.fmcStateRecord.fmcLongitude);
    DistanceAndCourse(latitude, longitude, leg->latitude, leg->longitude, &fmcData.fmcStateRecord.firstLegDistanceNm,
                      &fmcData.fmcStateRecord.firstLegCourseRad);
}

void KeepEfisMode() {
    fmcData.fmcStateRecord.efisMode = cockpitStateRecord->hsiMode;
    if (fmcData.fmcStateRecord.efisMode != cycle.lastEfisMode) SetAlive();
    cycle.lastEfisMode = fmcData.fmcStateRecord.efisMode;
}

void KeyboardModeOffWhenWindowChanged() {
    if (!fmcData.keyboardEntryMode) return;
    // GetActiveWindow answers for the calling thread alone and gives null when none of its windows
    // is active, so switching to another application ends the mode if a window was kept.
    const HWND kept = cduScreenBuffer != nullptr ? cduScreenBuffer->keyboardEntryWindow : nullptr;
    if (GetActiveWindow() != kept) fmcData.keyboardEntryMode = 0;
}

void ResetApproachHead() {
    // This runs on each powered cycle, so these approach entries last only while APPROACH REF is
    // shown.
    if (fmcData.CduPageId == PAGE_APPROACH_REF) return;
    reinterpret_cast<uint8_t*>(&fmcData.approachRecord.approachRunway)[0] = 0;
    fmcData.approachRecord.vref20 = 400;
    fmcData.approachRecord.approachGrossWeight = 0.0f;
    fmcData.approachRecord.approachWeightEntered = 0;
}

void WatchIrs() {
    if (overheadRecord == nullptr) return;
    // The absolute difference also expires the entry when the simulator clock is set back by the
    // hold time or more.
    if (fmcData.fmcStateRecord.irsHeadingEntryDeg != kNoIrsHeading &&
        std::fabs(fmcData.fmcStateRecord.timeHours - fmcData.fmcStateRecord.irsHeadingEntryTime) >= kIrsHeadingHoldHours) {
        fmcData.fmcStateRecord.irsHeadingEntryDeg = kNoIrsHeading;
    }
    const int32_t* states = overheadRecord->iruState;
    if (states[0] == IRU_STATE_NAV && states[1] == IRU_STATE_NAV && states[2] == IRU_STATE_NAV) {
        // With all three in NAV the entered position is dropped and the request is armed again for
        // the next alignment.
        cycle.irsPositionRequested = 0;
        fmcData.fmcStateRecord.irsEntryLatitude = kNoIrsPosition;
        fmcData.fmcStateRecord.irsEntryLongitude = kNoIrsPosition;
        return;
    }
    if (cycle.irsPositionRequested) return;
    bool waitingForPosition = false;
    for (int i = 0; i < kIruCount; ++i) waitingForPosition |= states[i] == 4 || states[i] == 7;
    if (waitingForPosition && fmcData.fmcStateRecord.irsEntryLatitude == kNoIrsPosition &&
        fmcData.fmcStateRecord.irsEntryLongitude == kNoIrsPosition) {
        // In the air no message is shown, yet the request still counts as made, so landing alone
        // does not bring it up.
        if (fmcData.fmcStateRecord.onGround) {
            ShowScratchpadMessage(MSG_ENTER_IRS_POSITION, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.fmcStateRecord);
        }
        cycle.irsPositionRequested = 1;
    }
}

void RunUpkeepSteps() {
    ReadRemoteCduKey();
    fmcSteps.updateNavRadios();
    fmcSteps.updateVorTuning();
    fmcSteps.readTunedFrequencies();
    fmcSteps.updateOriginDestPositions(fmcData.fmcStateRecord.fmcLatitude, fmcData.fmcStateRecord.fmcLongitude);
    fmcSteps.updateReferenceData();
    fmcSteps.trackFuelAndWeight();
    // Runs before the keys are processed, so a page change made by a key this cycle is handled on
    // the next.
    EndModificationOnPageChange(&fmcData.fmcStateRecord, &Rte1, &Rte2, &PreModificationCopy, &fmcData.execLight, &fmcData.CduPageId,
                                &fmcData.alternateBlock);
    ProcessCduKeys();
    // Taken after the keys, which can start or end a modification. Should a later step change
    // pendingKind, the light follows one cycle later.
    fmcData.execLight = fmcData.fmcStateRecord.pendingKind != PENDING_NONE ? 1 : 0;
    fmcSteps.cleanupOnPageLeave();
    fmcSteps.updateModificationState();
    fmcSteps.updateActiveRoute();
    SyncRouteSideRecords(&Rte1, &Rte2);
}

// Answers false when the simulator has no position yet: the cycle ends there.
bool PoweredCycle() {
    // A single powered cycle ends the outage, so the next one is timed from its own start.
    cycle.unpoweredTickTaken = 0;
    cycle.powerLossResetDone = 0;
    // The load comes before the tokens are read, so this cycle's live values are written over the
    // loaded ones. The load step clears the request itself.
    if (cockpitStateRecord->loadFlightRequest != 0) {
        fmcSteps.loadFmcState(1);
        SetStateRecordPointers();
        // Makes the next cycle's RestoreNavigationLeg copy the loaded leg into the session's leg.
        legCopyRestored = 0;
    }
    // This unit refreshes the tokens only here; heading, altitude and engine values used on an
    // unpowered cycle come from an earlier read.
    ReadFmsTokens();
    double longitude = FmsTokenValue(TOKEN_LONGITUDE) / kLongitudeTokenPerDegree;
    // Brings 0 to 360 into the signed range: 270 becomes -90, while 180 stays.
    if (longitude > 180.0) longitude -= 360.0;
    const double latitude = FmsTokenValue(TOKEN_LATITUDE) / kLatitudeTokenPerDegree;
    // Both must be exactly zero, so a position on the equator or on the prime meridian still
    // passes.
    if (FmsTokenValue(TOKEN_LONGITUDE) == 0.0 && FmsTokenValue(TOKEN_LATITUDE) == 0.0) return false;

    fmcData.fmcStateRecord.roundedToken4a = RoundHalfEven(FmsTokenValue(TOKEN_ALTITUDE_4A));
    fmcSteps.irsPositionMonitor(latitude, longitude, &fmcData.fmcStateRecord, &cycle.radioLossWord, fmcData.Scratchpad, fmcData.savedEntry);
    fmcSteps.computeWind();
    // Set before the steps below that test it; the position monitor above still sees the previous
    // cycle's value.
    fmcData.fmcStateRecord.onGround = static_cast<int32_t>(FmsTokenValue(TOKEN_FMS_ON_GROUND));
    KeepTimeAndTexts();
    float variation = static_cast<float>(FmsTokenValue(TOKEN_VARIATION));
    if (variation > 180.0f) variation -= 360.0f;
    fmcData.fmcStateRecord.magneticVariationDeg = variation;
    KeepFuelBlocks();
    if (!fmcData.fmcStateRecord.onGround) fmcData.fmcStateRecord.refAirportLine[0] = '\0';
    KeepPositionTexts();
    KeepFirstLegCourse();
    KeepEfisMode();
    KeyboardModeOffWhenWindowChanged();
    ResetApproachHead();
    if (fmcData.CduPageId == PAGE_LEGS || fmcData.CduPageId == PAGE_PERF_INIT || fmcData.CduPageId == PAGE_TAKEOFF_REF) SetAlive();
    WatchIrs();
    RunUpkeepSteps();
    return true;
}

void UnpoweredCycle(DWORD now, double keptLatitude, double keptLongitude) {
    fmcData.keyboardEntryMode = 0;
    fmcData.functionKeyCode = 0;
    fmcData.fmcStateRecord.lastLatitude = keptLatitude;
    fmcData.fmcStateRecord.lastLongitude = keptLongitude;
    if (cycle.powerLossResetDone) return;
    // The first unpowered cycle just starts the clock.
    if (!cycle.unpoweredTickTaken) {
        cycle.unpoweredTickTaken = 1;
        cycle.unpoweredStartTick = now;
        return;
    }
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100 is
    // 512 ms.
    if (now - cycle.unpoweredStartTick > kPowerLossResetMs) {
        fmcSteps.resetFmcData();
        cycle.powerLossResetDone = 1;
        cycle.unpoweredStartTick = now;
        // Put back after the reset, so the last position survives whatever the reset does to the
        // record.
        fmcData.fmcStateRecord.lastLatitude = keptLatitude;
        fmcData.fmcStateRecord.lastLongitude = keptLongitude;
    }
}

void KeepHeading() {
    float heading = static_cast<float>(FmsTokenValue(TOKEN_HEADING)) + static_cast<float>(FmsTokenValue(TOKEN_VARIATION));
    // One correction each way is enough for these sums: 350 + 20 gives 10, 10 - 20 gives 350, and
    // 350 with a variation of 350 gives 340.
    if (heading >= 360.0f) heading -= 360.0f;
    if (heading < 0.0f) heading += 360.0f;
    cycle.cycleHeadingDeg = heading;
}

float AirDataAirspeedKt() {
    // Relies on RunFmsCycle having checked both pointers.
    return static_cast<float>(cockpitStateRecord->airDataBlock->trueAirspeedKt);
}

void ResetAfterFlight(DWORD now) {
    const bool enginesStopped =
        FmsTokenValue(TOKEN_LEFT_ENGINE_RUNNING) == 0.0 && FmsTokenValue(TOKEN_RIGHT_ENGINE_RUNNING) == 0.0;
    // An aircraft whose engines have not run since the last reset is left alone, so entries made
    // before the first start are kept.
    const bool latched = fmcData.fmcStateRecord.leftEngineRan || fmcData.fmcStateRecord.rightEngineRan;
    if (!fmcData.fmcStateRecord.onGround || !enginesStopped || !latched) return;
    if (!cycle.afterFlightTimerRunning) {
        cycle.afterFlightTimerRunning = 1;
        cycle.afterFlightStartTick = now;
        return;
    }
    if (now - cycle.afterFlightStartTick <= kAfterFlightResetMs) return;
    // With the latches cleared, the reset cannot repeat until an engine runs again.
    fmcData.fmcStateRecord.leftEngineRan = 0;
    fmcData.fmcStateRecord.rightEngineRan = 0;
    fmcSteps.clearFmcDataForLoad();
    fmcData.CduPageId = PAGE_RTE;
    cycle.afterFlightTimerRunning = 0;
}

void ComputeAlternates(DWORD now) {
    FmcRoute* route = fmcData.fmcStateRecord.routeState == ROUTE_STATE_RTE1_ACTIVE ||
                              fmcData.fmcStateRecord.routeState == ROUTE_STATE_RTE1_MODIFIED
                          ? &Rte1
                          : &Rte2;
    fmcSteps.computePredictions(fmcDataTable, cockpitStateRecord, &fmcData.alternateBlock, route);
    // An empty first ident means no result, and RefreshAlternates then tries again on the next
    // cycle instead of waiting out the refresh time.
    cycle.alternatesComputed = fmcData.alternateBlock.alternates[0].ident[0] != '\0';
    cycle.alternatesTick = now;
}

void RefreshAlternates(DWORD now) {
    const bool altnPage = fmcData.CduPageId == PAGE_ALTN_LIST || fmcData.CduPageId == PAGE_ALTN;
    if (fmcData.fmcStateRecord.routeState <= ROUTE_STATE_NONE) {
        // The alternate pages need a route, so without one the display falls back to RTE.
        if (altnPage) fmcData.CduPageId = PAGE_RTE;
        return;
    }
    // Once the alternate pages are left after an executed diversion, the choice returns to the FMC
    // and the list is computed anew.
    if (!altnPage && fmcData.alternateBlock.state == ALTN_DIVERSION_EXECUTED) {
        fmcData.alternateBlock.state = ALTN_FMC_CHOICE;
        fmcData.alternateBlock.recompute = 1;
    }
    // On the ALTN page a recompute request stays pending, so the list is not replaced under the
    // reader; there a missing result, the refresh time or `force` still computes it.
    if ((!cycle.alternatesComputed || fmcData.alternateBlock.recompute) && fmcData.CduPageId != PAGE_ALTN) {
        ComputeAlternates(now);
        fmcData.alternateBlock.recompute = 0;
    } else if (!cycle.alternatesComputed || now - cycle.alternatesTick > kAlternatesRefreshMs || fmcData.alternateBlock.force) {
        fmcData.alternateBlock.force = 0;
        ComputeAlternates(now);
    }
}

}  // namespace

void RunFmsCycle() {
    // The helpers below use both pointers without checking them again.
    if (cockpitStateRecord == nullptr || cockpitStateRecord->airDataBlock == nullptr) return;
    WatchMcpAltitude();
    KeyboardModeOffWhenPanelHidden();
    const DWORD now = GetTickCount();
    RemoveTemporaryLegsOnLeavingRte();
    // Must come before the save: the save copies the session's leg over savedNavigationLeg and
    // would lose a loaded leg not yet restored.
    RestoreNavigationLeg();
    ServeSaveRequest();
    // Taken before either branch runs, because the power-loss reset may change the record.
    const double keptLatitude = fmcData.fmcStateRecord.lastLatitude;
    const double keptLongitude = fmcData.fmcStateRecord.lastLongitude;

    if (FmcPowered()) {
        if (!PoweredCycle()) return;
    } else {
        UnpoweredCycle(now, keptLatitude, keptLongitude);
    }

    KeepHeading();
    const float airspeedKt = AirDataAirspeedKt();
    const float altitudeFt = static_cast<float>(FmsTokenValue(TOKEN_ALTITUDE_4A));
    fmcSteps.updateLegPredictionTexts(&Rte1, cockpitStateRecord, &fmcData.performanceRecord, altitudeFt, airspeedKt, &fmcData.fmcStateRecord,
                             afdsRecord, cycle.cycleHeadingDeg);
    fmcSteps.updateLegPredictionTexts(&Rte2, cockpitStateRecord, &fmcData.performanceRecord, altitudeFt, airspeedKt, &fmcData.fmcStateRecord,
                             afdsRecord, cycle.cycleHeadingDeg);
    // Latched rather than copied, so ResetAfterFlight can tell a shutdown after running from
    // engines not yet started.
    if (FmsTokenValue(TOKEN_LEFT_ENGINE_RUNNING) > 0.0) fmcData.fmcStateRecord.leftEngineRan = 1;
    if (FmsTokenValue(TOKEN_RIGHT_ENGINE_RUNNING) > 0.0) fmcData.fmcStateRecord.rightEngineRan = 1;
    ResetAfterFlight(now);
    RefreshAlternates(now);
}

void CALLBACK FmsCycle(HWND, UINT, UINT_PTR, DWORD) { RunFmsCycle(); }

void InitFmsCycle() {
    // Puts timers, latches and the remembered page back to their load values, so nothing carries
    // over from an earlier run.
    cycle = {};
    InitFmsTokens();
}
