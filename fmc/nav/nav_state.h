// The module state of the navigation functions: the air data that UpdateAirData
// leaves for the navigation cycle, the turn-passing detector, the identifier that
// UNABLE NEXT ALT was last raised for, and the records the speed schedules read.
// One init routine puts it back to its state at load.
#pragma once

#include "fmc/nav/nav_records.h"
#include "gaugekit/records/cockpit_state_record.h"

struct NavAirData {
    float trueAirspeedKt;
    double windSpeedKt;
    double windDirectionDeg;      // magnetic, blowing from, 0..360
    double groundSpeedKt;
    double trackDeg;              // magnetic, 0..360
    double lastCorrectionRad;     // last wind-correction angle
    // Kept by the FMS cycle's ComputeWind for the pages and predictions: the
    // true airspeed unrounded, and the wind direction before the variation.
    double fmsTrueAirspeedKt;
    double trueWindDirectionDeg;  // true, blowing from, 0..360
};

inline constexpr double kPassingDetectorReset = 9999.0;

struct NavState {
    NavAirData air;
    double previousFixDistanceNm;   // passing detector of TurnStartReached
    char unableAltitudeIdent[8];    // leg last warned of with UNABLE NEXT ALT
    // The FMC's PerformanceRecord (FmcDataTable entry 11), which the speed
    // schedules read, and the hub's CockpitStateRecord, which the constraint check
    // hands to the climb integrator; null while not bound.
    PerformanceRecord* performance;
    const CockpitStateRecord* cockpit;
    // Raises a numbered scratchpad message (ShowScratchpadMessage of the FMC
    // frame); null: the message is not shown.
    void (*showMessage)(int32_t number);
};

extern NavState navState;

void InitNavState();
