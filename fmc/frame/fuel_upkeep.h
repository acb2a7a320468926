// The FMS cycle's takeoff, fuel and weight upkeep (UpdateReferenceData,
// TrackFuelAndWeight and its fuel integration TrackFuelQuantity), run every
// powered cycle after the route upkeep, on the FMC module's own records.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "win32/win32.h"

// What the upkeep keeps from one cycle to the next.
struct FuelUpkeepState {
    int32_t started;              // the engine words were taken once
    int32_t leftRunning;          // the engines of the previous cycle
    int32_t rightRunning;
    int32_t leftRan;              // an engine ran since the last shutdown clearing
    int32_t rightRan;
    int32_t shutdownCycles;       // cycles both engines stood still on the ground
    double previousTotalKlb;      // the totalizer of the previous cycle
    int32_t previousTotalSet;
    int32_t firstAfterLoad;       // no jump test on the first cycle after a state file
    int32_t checkTimerRunning;    // FUEL DISAGREE every 90 s
    DWORD lastCheckTick;
};

extern FuelUpkeepState fuelUpkeep;

void InitFuelUpkeep();
// The totalizer jump is not believed on the cycle after a state file was read.
void FuelUpkeepAfterLoad();
void UpdateReferenceData();
void TrackFuelAndWeight();
// One step of the fuel on board from the engines' flows over the time since the
// last step (timeHours as the FmcStateRecord keeps it); keeps the gross weight
// at zero fuel weight plus fuel.
void TrackFuelQuantity(const FuelQuantityBlock* tanks, FuelTrackingBlock* fuel, PerformanceRecord* performance,
                       double timeHours);
