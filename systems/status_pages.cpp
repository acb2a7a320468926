/*
 * Fills the status list with one of two sets: the normal status messages, judged from pressures,
 * failures and tests, or a block of maintenance lines with live autopilot and cabin values.
 * EvaluateStatusPages chooses by the maintenance flag and compares it with the flag of the
 * previous call, so that the set being left is taken off the list at the change.
 */
#include <cmath>
#include <cstdio>

#include "gaugekit/gauge_common.h"
#include "gaugekit/logic/edge_detector.h"
#include "systems/alert_conditions.h"
#include "systems/alert_lists.h"

namespace {

constexpr uint16_t kHydraulicNormalPsi = 2800;
constexpr float kEnginesRunningSpeed = 50.0f;
constexpr int32_t kFirstFireTestStatus = 8;
constexpr int32_t kLastFireTestStatus = 15;
// Opening the maintenance pages removes 1 to this number; a normal status added above it would
// stay on the list beside them.
constexpr int32_t kLastNormalStatus = 19;
// These numbers serve both as status messages and as indexes into statusTexts, and
// WriteMaintenancePages spells them out, so the range and its lines must change together.
constexpr int32_t kFirstMaintenanceLine = 30;
constexpr int32_t kLastMaintenanceLine = 39;
constexpr char kAutoCoordinationExpression[] = "(A:AUTO COORDINATION, number)";
enum StatusNumber : int32_t {
    STATUS_LEFT_PRESSURE = 4,
    STATUS_CENTER_PRESSURE = 5,
    STATUS_RIGHT_PRESSURE = 6,
    STATUS_FUEL_INDICATOR = 7,
    STATUS_AUTO_COORDINATION = 16,
    STATUS_PRESSURIZATION_LEFT = 18,
    STATUS_PRESSURIZATION_RIGHT = 19,
};

struct StatusPageState {
    EdgeDetector maintenancePages;
};

StatusPageState state;

void RemoveStatusRange(int32_t first, int32_t last) {
    for (int32_t number = first; number <= last; ++number) {
        if (StatusMessageShown(number)) RemoveStatusMessage(number);
    }
}

// Values of any size go into 16 characters: clamped to an int, then cut.
int32_t ClampedInt(double value) {
    // Converting a double outside the int range is undefined, hence the limits: 3e9 becomes
    // 2147483647. NaN has no order to clamp by and gives 0, as do the infinities.
    if (!std::isfinite(value)) return 0;
    constexpr double kLimit = 2147483647.0;
    return static_cast<int32_t>(value > kLimit ? kLimit : (value < -kLimit ? -kLimit : value));
}

// The format may use value once or not at all; plain text lines pass a 0 that is ignored.
void WriteLine(int32_t entry, const char* format, int32_t value) {
    std::snprintf(alertRecord->statusTexts[entry], kAlertTextBytes, format, value);
}

void EvaluateNormalStatus(const AlertFrame& f) {
    const bool enginesRunning = f.leftEngineSpeed > kEnginesRunningSpeed && f.rightEngineSpeed > kEnginesRunningSpeed;
    // Not the exact opposite of enginesRunning: at exactly 50.0 neither may hold, so a low
    // pressure message is then neither added nor removed on account of the engines.
    const bool eitherStopped = f.leftEngineSpeed < kEnginesRunningSpeed || f.rightEngineSpeed < kEnginesRunningSpeed;
    const uint16_t pressures[3] = {f.leftPressure, f.centerPressure, f.rightPressure};
    for (int32_t i = 0; i < 3; ++i) {
        // Left, center and right give 4, 5 and 6, so the array must keep the order of the enum.
        const int32_t number = STATUS_LEFT_PRESSURE + i;
        if (!StatusMessageShown(number) && pressures[i] < kHydraulicNormalPsi && enginesRunning) {
            AddStatusMessage(number);
        } else if (StatusMessageShown(number) && (pressures[i] >= kHydraulicNormalPsi || eitherStopped)) {
            RemoveStatusMessage(number);
        }
    }
    ShowStatusMessage(STATUS_FUEL_INDICATOR, engineFuelRecord->fuelFailure == FUEL_FAILURE_INDICATOR);
    for (int32_t number = kFirstFireTestStatus; number <= kLastFireTestStatus; ++number) ShowStatusMessage(number, f.fireTest);
    const int32_t coordination = ExecuteCalculatorValue(kAutoCoordinationExpression);
    // Refreshed only while the normal status is evaluated; during the maintenance pages the record
    // keeps its last value.
    doorsGroundRecord->autoCoordination = coordination;
    ShowStatusMessage(STATUS_AUTO_COORDINATION, coordination != 0);
    const PressurizationRecord* p = pressurizationRecord;
    // AUTO INOP shows both messages, a single failure only the one of its own side.
    ShowStatusMessage(STATUS_PRESSURIZATION_LEFT, p->autoInop != 0 || p->pressurizationFailure == PRESSURIZATION_FAILURE_AUTO_1);
    ShowStatusMessage(STATUS_PRESSURIZATION_RIGHT, p->autoInop != 0 || p->pressurizationFailure == PRESSURIZATION_FAILURE_AUTO_2);
}

void WriteMaintenancePages() {
    const AfdsRecord* afds = afdsRecord;
    WriteLine(30, "AFDS DATA", 0);
    WriteLine(31, "  TAlt :%5d", ClampedInt(afds->targetAltitude));
    WriteLine(32, "  TTrim:%5d", ClampedInt(afds->targetTrim));
    WriteLine(33, "  HTrim:%2d", afds->pitchTrimHold);
    WriteLine(34, "  TVSpd:%5d", ClampedInt(afds->targetVerticalSpeed));
    WriteLine(35, "  TAil :%5d", ClampedInt(afds->targetAileron));
    WriteLine(36, "  LOC : Sub %1d", afds->localizerSubMode);
    WriteLine(37, "   ", 0);
    WriteLine(38, "AIR/GROUND LOGIC", 0);
    const int32_t target = ClampedInt(pressurizationRecord->targetCabinAltitudeFt);
    switch (pressurizationRecord->flightPhase) {
        case CABIN_PHASE_GROUND: WriteLine(39, "  GROUND", 0); break;
        case CABIN_PHASE_TAKEOFF: WriteLine(39, "  TAKEOFF", 0); break;
        case CABIN_PHASE_CLIMB: WriteLine(39, "  CLB (%5d)", target); break;
        case CABIN_PHASE_CRUISE: WriteLine(39, "  CRZ (%5d)", target); break;
        case CABIN_PHASE_DESCENT: WriteLine(39, "  DESC (%5d)", target); break;
        case CABIN_PHASE_LANDING: WriteLine(39, "  LANDING", 0); break;
        default: break;
    }
}

}  // namespace

void EvaluateStatusPages(const AlertFrame& f) {
    const bool maintenance = doorsGroundRecord->maintenancePages != 0;
    // Has to be read before RisingEdge below stores the present flag as the previous one.
    const bool wasShown = state.maintenancePages.previous;
    if (!maintenance) {
        if (wasShown) RemoveStatusRange(kFirstMaintenanceLine, kLastMaintenanceLine);
        EvaluateNormalStatus(f);
    } else {
        if (!wasShown) RemoveStatusRange(1, kLastNormalStatus);
        // Taken off, rewritten and added again on every call, in ascending order.
        RemoveStatusRange(kFirstMaintenanceLine, kLastMaintenanceLine);
        WriteMaintenancePages();
        for (int32_t line = kFirstMaintenanceLine; line <= kLastMaintenanceLine; ++line) AddStatusMessage(line);
    }
    RisingEdge(state.maintenancePages, maintenance);
}

void ResetStatusPageState() { state = {}; }
