// The FMS cycle's upkeep of the takeoff and fuel data: the reference V speeds,
// the takeoff runway and its wind components, the temperatures, the fuel on
// board (integrated from the engines' flows, or following the totalizer), the
// gross weight, the clearing of the flight's entries after engine shutdown on
// the ground, and the FUEL DISAGREE check.
#include "fmc/frame/fuel_upkeep.h"

#include <cmath>
#include <cstring>

#include "fmc/frame/cdu_keys.h"
#include "fmc/records/fmc_data.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/nav/weight_tables.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

// Starts out as zeros, the same state InitFuelUpkeep restores. With previousTotalSet at 0 the
// first totalizer reading is recorded without being compared with a previous total of 0.0.
FuelUpkeepState fuelUpkeep;

namespace {

constexpr GAUGE_TOKEN kTokenOutsideTemperature = 0x155;
// A step longer than a minute (a pause, a reload) burns nothing.
constexpr double kLongestFuelStepHours = 1.0 / 60.0;
// The fuel follows the totalizer when they differ by more than this, 1000 lb.
constexpr double kFuelJumpKlb = 3.0;
// In thousands of pounds, like the fuel weight, and tested with a strict greater-than: a totalizer
// of 120.0 against a calculated 115.4 raises the message, against 115.6 it does not.
constexpr double kFuelDisagreeKlb = 4.5;
constexpr DWORD kFuelDisagreeCheckMs = 90000;
// The engines must have stood still this many cycles before the flight's entries go.
constexpr int32_t kShutdownCycles = 11;

// Without the panel import the zeroed variable is returned as it is, and KeepTemperatures reads
// that 0.0 as no temperature.
double OutsideTemperature() {
    MODULE_VAR var = {};
    var.id = kTokenOutsideTemperature;
    if (ImportTable.PANELSentry.fnptr != nullptr) lookup_var(&var);
    return var.var_value.n;
}

// The first tank is cast to double so that the whole sum is made in double. 5000 gallons in all at
// 6.7 lb each give 33.5. TrackFuelQuantity repeats this formula on the tanks it is given, so a
// change here belongs there too.
double TotalizerKlb() {
    const FuelQuantityBlock& q = fmcData.fuelQuantityBlock;
    return (static_cast<double>(q.tank12fGallons) + q.tank131Gallons + q.tank130Gallons) * q.fuelLbPerGallon / 1000.0;
}

// The route of the takeoff data: RTE 1 in state 1 (in state 3 only with an
// origin), RTE 2 in state 2 (in 4 only with an origin).
FmcRoute* TakeoffRoute() {
    switch (fmcData.fmcStateRecord.routeState) {
        case ROUTE_STATE_RTE1_ACTIVE: return &Rte1;
        case ROUTE_STATE_RTE2_ACTIVE: return &Rte2;
        case ROUTE_STATE_RTE1_MODIFIED: return Rte1.origin[0] != '\0' ? &Rte1 : nullptr;
        case ROUTE_STATE_RTE2_MODIFIED: return Rte2.origin[0] != '\0' ? &Rte2 : nullptr;
        default: return nullptr;
    }
}

// Unlike TakeoffRoute this asks for no origin, so a modified route without one still counts as a
// route and does not wipe the takeoff runway.
FmcRoute* RouteOfRouteState() {
    const int32_t state = fmcData.fmcStateRecord.routeState;
    if (state == ROUTE_STATE_RTE1_ACTIVE || state == ROUTE_STATE_RTE1_MODIFIED) return &Rte1;
    if (state == ROUTE_STATE_RTE2_ACTIVE || state == ROUTE_STATE_RTE2_MODIFIED) return &Rte2;
    return nullptr;
}

void KeepRunwayWind(PerformanceRecord& p) {
    const bool windSet = p.windDirection != kNoWindValue && p.windSpeed != kNoWindValue;
    if (p.takeoffRunway[0] != '\0' && windSet) {
        // Components already worked out are kept. A new wind or runway is therefore taken up here
        // only after one of the two components was set back to kNoWindValue.
        if (p.headwind != kNoWindValue && p.crosswind != kNoWindValue) return;
    } else {
        p.headwind = p.crosswind = kNoWindValue;
    }
    const FmcRoute* route = TakeoffRoute();
    if (route == nullptr || p.takeoffRunway[0] == '\0') return;
    // One byte longer than the field and zeroed, so a name that fills its field completely still
    // ends in a null for the lookup.
    char runway[sizeof(p.takeoffRunway) + 1] = {};
    std::memcpy(runway, p.takeoffRunway, sizeof(p.takeoffRunway));
    char origin[sizeof(route->origin) + 1] = {};
    std::memcpy(origin, route->origin, sizeof(route->origin));
    RunwayRecord record;
    FindRunwayRecord(&record, origin, runway);
    // A length of 0 counts as no runway found, and both components stay as they were.
    if (record.runwayLength == 0) return;
    int32_t components[2] = {p.headwind, p.crosswind};
    WindComponents(components, record.runwayHeading, p.windDirection, p.windSpeed);
    p.headwind = components[0];
    p.crosswind = components[1];
}

void KeepTemperatures(PerformanceRecord& p) {
    const double oat = OutsideTemperature();
    // A reading of exactly 0.0 is treated as no reading, so nothing is filled in during that
    // cycle.
    if (oat == 0.0) return;
    if (p.takeoffOat == kNoTakeoffOat) {
        // The cast cuts toward zero: 15.8 becomes 15 and -3.7 becomes -3. A temperature already
        // present is not overwritten.
        p.takeoffOat = static_cast<int32_t>(oat);
        p.takeoffOatUnit = 0;
    }
    if (p.assumedTemperature == kNoAssumedTemperature && fmcData.fmcStateRecord.onGround != 0) p.assumedTemperatureUnit = 0;
}

void KeepTakeoffRunway(PerformanceRecord& p) {
    const FmcRoute* route = RouteOfRouteState();
    if (route == nullptr) {
        std::memset(p.takeoffRunway, 0, sizeof(p.takeoffRunway));
        p.runwayShift = kNoRunwayShift;
        p.runwayFromRoute = 0;
        return;
    }
    if (route->departureRunway[0] == '\0') return;
    // The route's runway is "RW" + the runway.
    char routeRunway[sizeof(route->departureRunway) + 1] = {};
    std::memcpy(routeRunway, route->departureRunway, sizeof(route->departureRunway));
    // Skips the two-character prefix, so "RW16R" gives "16R".
    const char* runway = strnlen(routeRunway, sizeof(routeRunway)) > 2 ? routeRunway + 2 : "";
    const int32_t state = fmcData.fmcStateRecord.routeState;
    if (p.takeoffRunway[0] == '\0') {
        // Only an active route fills an empty takeoff runway; while the route is being modified
        // the field stays empty.
        if (state == ROUTE_STATE_RTE1_ACTIVE || state == ROUTE_STATE_RTE2_ACTIVE) {
            std::memset(p.takeoffRunway, 0, sizeof(p.takeoffRunway));
            std::memcpy(p.takeoffRunway, runway, strnlen(runway, sizeof(p.takeoffRunway) - 1));
        }
        return;
    }
    // The cycle that fills the runway returns before this line, so the flag follows one cycle
    // later. A runway that differs from the route's is kept and just marked 0.
    p.runwayFromRoute = std::strncmp(p.takeoffRunway, runway, sizeof(p.takeoffRunway)) == 0 ? 1 : 0;
}

// The flight's entries go once both engines stood still on the ground after running.
void ClearFlightEntries(PerformanceRecord& p) {
    // Zero means that the integration has no starting point, so the next start takes its fuel
    // afresh instead of burning over the time since shutdown.
    fmcData.fuelTrackingBlock.lastUpdateHours = 0.0;
    p.fuelSource = kFuelSourceCalc;
    p.takeoffOat = kNoTakeoffOat;
    p.grossWeight = 0.0f;
    p.zeroFuelWeight = 0.0f;
    p.selectedV1 = p.selectedVr = p.selectedV2 = 0;
    p.takeoffCg = 0.0f;
    p.cruiseAltitude = 0;
    p.reserves = 0.0f;
    p.costIndex = kNoCostIndex;
    p.stepSize = kStepSizeIcao;
    p.assumedTemperature = kNoAssumedTemperature;
    p.takeoffFlaps = 0;
}

void WatchShutdown(PerformanceRecord& p) {
    const bool onGround = fmcData.fmcStateRecord.onGround != 0;
    const int32_t left = fmcData.fuelTrackingBlock.token196 != 0;
    const int32_t right = fmcData.fuelTrackingBlock.token1bd != 0;
    // Only the change from stopped to running on the ground zeroes an engine's used fuel. A
    // restart in the air keeps its count.
    if (onGround && left && !fuelUpkeep.leftRunning) fmcData.fuelTrackingBlock.fuelUsedLeftKlb = 0.0;
    if (onGround && right && !fuelUpkeep.rightRunning) fmcData.fuelTrackingBlock.fuelUsedRightKlb = 0.0;
    if (left) fuelUpkeep.leftRan = 1;
    if (right) fuelUpkeep.rightRan = 1;
    fuelUpkeep.leftRunning = left;
    fuelUpkeep.rightRunning = right;
    if (onGround && !left && !right && (fuelUpkeep.leftRan || fuelUpkeep.rightRan)) {
        // The still cycles must be consecutive, since any other state resets the count. At 100 ms
        // a cycle, eleven take about 1.1 s.
        if (++fuelUpkeep.shutdownCycles >= kShutdownCycles) {
            ClearFlightEntries(p);
            // Forgetting that the engines ran makes the clearing happen once; entries made
            // afterwards stay until an engine has run and stopped again.
            fuelUpkeep.leftRan = fuelUpkeep.rightRan = 0;
            fuelUpkeep.shutdownCycles = 0;
        }
    } else {
        fuelUpkeep.shutdownCycles = 0;
    }
}

void FollowTotalizer(PerformanceRecord& p, double total) {
    // A manually entered fuel weight is never overwritten here, but the total is still recorded
    // below, so a later return to the calculated source compares with a recent value.
    if (p.fuelSource != kFuelSourceManual) {
        const bool jettison = engineFuelRecord != nullptr && (engineFuelRecord->leftJettisonValveSwitch != 0 ||
                                                              engineFuelRecord->rightJettisonValveSwitch != 0);
        // The change is measured from one cycle to the next: 40.0 to 43.5 is a jump, 40.0 to 42.5
        // is not. Fuel loaded slowly stays under the limit.
        const bool jumped = !fuelUpkeep.firstAfterLoad && fuelUpkeep.previousTotalSet &&
                            std::fabs(total - fuelUpkeep.previousTotalKlb) > kFuelJumpKlb;
        if (jettison || jumped) {
            p.fuelWeight = total;
            fmcData.fuelTrackingBlock.lastUpdateHours = 0.0;
        }
    }
    fuelUpkeep.previousTotalKlb = total;
    fuelUpkeep.previousTotalSet = 1;
    fuelUpkeep.firstAfterLoad = 0;
}

void CheckFuelDisagree(const PerformanceRecord& p, double total) {
    const DWORD now = GetTickCount();
    if (!fuelUpkeep.checkTimerRunning) {
        // The first call just starts the timer, so the first comparison comes 90 s later.
        fuelUpkeep.checkTimerRunning = 1;
        fuelUpkeep.lastCheckTick = now;
        return;
    }
    // Unsigned modular time: a wrap of the tick count changes nothing.
    if (now - fuelUpkeep.lastCheckTick < kFuelDisagreeCheckMs) return;
    fuelUpkeep.lastCheckTick = now;
    if (p.fuelSource == kFuelSourceCalc && std::fabs(total - p.fuelWeight) > kFuelDisagreeKlb) {
        ShowScratchpadMessage(MSG_FUEL_DISAGREE, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.fmcStateRecord);
    }
}

}  // namespace

void InitFuelUpkeep() { fuelUpkeep = FuelUpkeepState{}; }

void UpdateReferenceData() {
    PerformanceRecord& p = fmcData.performanceRecord;
    // One nonzero reference speed is enough to stop here. New speeds are looked up only after all
    // three were set to 0.
    if (p.refV1 != 0 || p.refVr != 0 || p.refV2 != 0) return;
    if (fmcData.fmcStateRecord.onGround == 0 || fmcData.fmcStateRecord.routeState == ROUTE_STATE_NONE) return;
    if (p.zeroFuelWeight == 0.0f || p.grossWeight == 0.0f || p.takeoffOat == kNoTakeoffOat) return;
    if (p.takeoffRunway[0] == '\0' || p.takeoffFlaps == 0) return;
    int32_t speeds[6] = {};
    // The weight is cut to whole thousands before scaling, so 612.7 is looked up as 612000.
    LookupApproachSpeeds(speeds, p.takeoffFlaps, static_cast<int32_t>(std::trunc(p.grossWeight)) * 1000);
    p.refV1 = speeds[0];
    p.refVr = speeds[1];
    p.refV2 = speeds[2];
    // A speed that was already selected stays; just the empty ones take the reference value.
    if (p.selectedV1 == 0) p.selectedV1 = p.refV1;
    if (p.selectedVr == 0) p.selectedVr = p.refVr;
    if (p.selectedV2 == 0) p.selectedV2 = p.refV2;
}

void TrackFuelQuantity(const FuelQuantityBlock* tanks, FuelTrackingBlock* f, PerformanceRecord* p, double timeHours) {
    const double total = (static_cast<double>(tanks->tank12fGallons) + tanks->tank131Gallons + tanks->tank130Gallons) *
                         tanks->fuelLbPerGallon / 1000.0;
    const bool running = f->token196 != 0 || f->token1bd != 0;
    bool integrate = false;
    // With a manual entry the integration starts from the entered weight, and with the engines
    // stopped that weight stands. Otherwise it starts from the totalizer, which is also followed
    // directly while no engine runs.
    if (p->fuelSource == kFuelSourceManual) {
        if (running) {
            if (f->lastUpdateHours == 0.0) {
                f->lastUpdateHours = timeHours;
                f->calculatedFuelKlb = p->fuelWeight;
            } else {
                integrate = true;
            }
        }
    } else if (running) {
        p->fuelSource = kFuelSourceCalc;
        if (f->lastUpdateHours == 0.0) {
            f->lastUpdateHours = timeHours;
            p->fuelWeight = f->calculatedFuelKlb = total;
        } else {
            integrate = true;
        }
    } else {
        f->calculatedFuelKlb = 0.0;
        f->lastUpdateHours = 0.0;
        p->fuelWeight = total;
    }
    if (integrate) {
        const double dt = timeHours - f->lastUpdateHours;
        // The absolute value also catches a clock set back by more than a minute. The step is
        // dropped, and the integration goes on from the new time unless the totalizer is too far
        // away, in which case the next cycle starts over from it.
        if (std::fabs(dt) > kLongestFuelStepHours) {
            f->lastUpdateHours = timeHours;
            if (std::fabs(p->fuelWeight - total) > kFuelJumpKlb) {
                p->fuelWeight = total;
                f->lastUpdateHours = 0.0;
            }
            return;
        }
        // Flow per hour times hours, with 0.001 turning pounds into thousands: 9000 over 0.1 s
        // (1/36000 h) burns 0.25 lb, or 0.00025.
        const double burnLeft = f->token27e * dt * 0.001;
        const double burnRight = f->token291 * dt * 0.001;
        f->calculatedFuelKlb -= burnLeft + burnRight;
        f->fuelUsedLeftKlb += burnLeft;
        f->fuelUsedRightKlb += burnRight;
        p->fuelWeight = f->calculatedFuelKlb;
        f->lastUpdateHours = timeHours;
    }
    // A gross weight of 0 means none is known, and it stays so. Otherwise 400.0 without fuel plus
    // 120.5 of fuel give 520.5.
    if (p->grossWeight != 0.0f && p->fuelWeight >= 0.0) {
        p->grossWeight = static_cast<float>(p->zeroFuelWeight + p->fuelWeight);
    }
    if (p->fuelWeight < 0.0) p->fuelWeight = 0.0;
}

void TrackFuelAndWeight() {
    PerformanceRecord& p = fmcData.performanceRecord;
    // Engines already running on the first cycle are taken as the previous state, so WatchShutdown
    // does not mistake them for a start and zero their used fuel.
    if (!fuelUpkeep.started) {
        fuelUpkeep.started = 1;
        fuelUpkeep.leftRunning = fmcData.fuelTrackingBlock.token196 != 0;
        fuelUpkeep.rightRunning = fmcData.fuelTrackingBlock.token1bd != 0;
    }
    KeepRunwayWind(p);
    KeepTemperatures(p);
    KeepTakeoffRunway(p);
    if (p.fuelSource == 0) p.fuelSource = kFuelSourceCalc;
    TrackFuelQuantity(&fmcData.fuelQuantityBlock, &fmcData.fuelTrackingBlock, &p, fmcData.fmcStateRecord.timeHours);
    WatchShutdown(p);
    const double total = TotalizerKlb();
    // Must follow the integration: it may replace the weight just calculated, and the zero it
    // leaves in lastUpdateHours makes the next running cycle start from the totalizer.
    FollowTotalizer(p, total);
    // A small step back in time gives a negative burn, which could take a fresh count below zero.
    if (fmcData.fuelTrackingBlock.fuelUsedLeftKlb < 0.0) fmcData.fuelTrackingBlock.fuelUsedLeftKlb = 0.0;
    if (fmcData.fuelTrackingBlock.fuelUsedRightKlb < 0.0) fmcData.fuelTrackingBlock.fuelUsedRightKlb = 0.0;
    CheckFuelDisagree(p, total);
}

void FuelUpkeepAfterLoad() { fuelUpkeep.firstAfterLoad = 1; }
