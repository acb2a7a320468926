// The takeoff speed table: 11 rows by gross weight from 420,000 lb down to
// 220,000 lb in steps of 20,000 lb, interpolated between rows.
#pragma once

#include <cstdint>

inline constexpr int kTakeoffSpeedRows = 11;
inline constexpr int kTakeoffSpeedColumns = 10;

// Column 0 the weight in 1000 lb; 1-3 V1, VR, V2 for flaps 5; 4-6 V1, VR, V2 for
// the other flap settings; 7-9 a third triple, of which column 9 is the reference
// speed (the same numbers as the FMC's VREF table).
extern const int32_t kTakeoffSpeedTable[kTakeoffSpeedRows][kTakeoffSpeedColumns];

// speeds[0..2] = V1, VR, V2 of the flap column, speeds[3..5] = columns 7, 8, 9.
void TakeoffSpeedTable(int32_t speeds[6], int32_t flaps, int32_t weightLb);
