// The aircraft's weight-dependent flight data, compiled in as constant tables and
// looked up with linear interpolation in single precision: takeoff and reference
// speeds, optimum and maximum cruise altitudes (with a short-trip rule), the
// weight above which an altitude cannot be held, and the ECON and long-range
// cruise Mach schedule. Weights in 1000 lb unless a name says lb.
#pragma once

#include <cstdint>

// out[0..2] V1, VR, V2 for the takeoff flap setting (flaps 5, or the other
// group), out[3..5] VREF for flaps 20, 25 and 30; knots.
void LookupApproachSpeeds(int32_t out[6], int32_t takeoffFlaps, int32_t grossWeightLb);
// Optimum and maximum altitude in hundreds of feet. A trip under 300 nm with a
// nonzero selector takes the short-trip table (and maximum = optimum).
void LookupWeightAltitudeTable(float grossWeightLb, float tripDistanceNm, float* optimum, float* maximum,
                               int32_t selector);
// Distance (nm) to the point where the weight has burnt down to what the next
// step altitude can hold; 0 when it can already, or without a fuel flow.
float LookupCruiseTable(float grossWeightLb, float fuelFlowKlbPerHour, float groundSpeedKt, int32_t altitudeFt,
                        int32_t stepFt);

inline constexpr int kEconMachTableCount = 15;
inline constexpr int kEconRows = 12;          // 11 cost-index rows and the LRC row
inline constexpr int kEconLrcRow = 11;
inline constexpr int kEconMaxWeights = 6;

struct EconMachTableData {
    int32_t altitudeFt;
    int32_t weightCount;
    float weightKeys[kEconMaxWeights];
    float rows[kEconRows][kEconMaxWeights + 1];   // [0] cost-index key, then Mach by weight
};
extern const EconMachTableData kEconMachTables[kEconMachTableCount];   // 43000 ft down to 5000 ft

// The ECON (or, with the long-range flag, LRC) Mach of one altitude's table; 0
// for an altitude that has no table.
float EconMachTable(int32_t tableAltitudeFt, float grossWeightKlb, int32_t costIndex, int32_t longRange);
// The same at any altitude, between the tables above and below it.
float InterpolatePerformanceByAltitude(float grossWeightKlb, int32_t costIndex, int32_t altitudeFt,
                                       int32_t longRange);
