// The air-data and performance values of the AirDataBlock, which the connect
// service publishes at CockpitStateRecord +0x218 for the AFDS, the systems and
// the FMC: refreshed by the 100-ms cycle from the simulator's raw variables.
//
// UpdateAirData runs every cycle (steps of the block marked 7 below);
// UpdatePerformanceValues only once flight data exist (on the ground, or a Mach
// number above 0). The block is zero at load and keeps its last values between.
#pragma once

#include "gaugekit/records/air_data_block.h"

extern AirDataBlock airData;
// Degrees C: token 350 x 256, the temperature the engine model and the climb,
// continuous and cruise N1 tables take. Written here and by the 200-ms cycle.
extern float engineModelTempC;

// The radio altitude from the height above ground: metres to feet, less the
// 17 ft of the gear (so -17 ft on the ground).
double RadioAltitudeFt(double heightAboveGroundM);

void UpdateAirData();
void UpdatePerformanceValues();
// Post-install: the calibrated airspeed from the tokens, without the 450 kt limit.
void SeedCalibratedAirspeed();

void ResetAirData();
