// The engine side of the performance model, on the engine tables of the
// AircraftDataRecord: the engine value slots the 100-ms cycle fills from the
// simulator (with the model's fuel flow for a running engine), the N1 a throttle
// lever position gives and its inverse for the autothrottle, and the APU's start
// profile.
//
// Table 1504 gives an intermediate speed value by lever fraction (rows) at two
// pressure levels (columns 1 and 2, mixed by the pressure factor); table 1502 the
// corrected N1 by that value (rows) at two Mach numbers (column 2 at Mach H2, the
// key in row 0).
#pragma once

#include <cstdint>

#include "gaugekit/records/aircraft_data_record.h"

// One engine's values as the simulator gives them, converted; unit 0 is the left
// engine, unit 1 the right.
struct EngineValues {
    float n1Percent;
    float n2Percent;
    float egtDegC;
    float fuelFlowLbPerHr;    // the model's while N1 is above 0
    float temperatureDegC;    // tokens 561 / 571
    float pressureValue;      // tokens 562 / 572, / 288
    float modelValue;         // tokens 642 / 661, / 2.6
    float throttleLeverPercent;
    float thrustLbf;
    int32_t combustion;       // the simulator's flag: nonzero while the engine burns
};
inline constexpr int kEngineCount = 2;
extern EngineValues engineValues[kEngineCount];

// Fuel flow limits of the model, lb/h.
inline constexpr double kMinimumFuelFlowLbPerHr = 1321.0;
inline constexpr double kMaximumFuelFlowLbPerHr = 34000.0;

// The pressure factor of the lever tables at an altitude: (1/delta - 1) / 21.75.
double LeverPressureFactor(double altitudeFt);

void UpdateEngineValues();
// Fuel flow (lb/h) of one engine at an N1 in the present air data.
double ModelFuelFlow(double n1Percent);

double N1ForLever(double leverPercent, double mach, double temperatureDegC, double altitudeFt, double* correctedN1,
                  double* intermediate, const AircraftDataRecord* data);
double LeverForN1(double n1Percent, double mach, double temperatureDegC, double altitudeFt,
                  const AircraftDataRecord* data);

// The APU's speed and exhaust temperature at a start progress x (0..80); the
// EGT is read (the start of its curve follows the present value) and written.
void ApuStartProfile(float x, float* apuSpeed, float* apuEgt);

void ResetEngineModel();
