/*
 * Looks up takeoff speeds by turning the gross weight into a fractional row number and
 * interpolating between the two rows around it, for the flap setting's triple and the third triple
 * alike.
 */
#include "afds/takeoff_speeds.h"

// The row is calculated from the weight and column 0 is not searched, so rows must stay in
// descending order, 20 apart.
const int32_t kTakeoffSpeedTable[kTakeoffSpeedRows][kTakeoffSpeedColumns] = {
    {420, 166, 170, 175, 160, 163, 169, 179, 171, 179},
    {400, 161, 166, 171, 155, 158, 164, 174, 167, 172},
    {380, 155, 161, 167, 150, 154, 160, 169, 162, 166},
    {360, 150, 156, 163, 145, 149, 156, 164, 158, 159},
    {340, 144, 151, 158, 139, 144, 151, 159, 154, 151},
    {320, 138, 145, 153, 134, 139, 147, 154, 149, 145},
    {300, 132, 140, 148, 128, 133, 142, 149, 144, 140},
    {280, 126, 134, 143, 122, 128, 138, 144, 139, 135},
    {260, 120, 127, 138, 116, 122, 133, 139, 134, 130},
    {240, 113, 121, 133, 110, 116, 127, 134, 129, 124},
    {220, 106, 114, 127, 104, 109, 122, 128, 123, 119},
};

void TakeoffSpeedTable(int32_t speeds[6], int32_t flaps, int32_t weightLb) {
    const int column = flaps == 5 ? 1 : 4;
    // Rows are 20,000 lb apart from 420,000 lb down; computed in single precision.
    const float row = static_cast<float>(420 - weightLb / 1000) * 0.05f;
    int lower = static_cast<int>(row);
    int upper = lower + 1;
    float fraction = row - static_cast<float>(lower);
    if (row < 0.0f) {
        lower = upper = 0;
        fraction = 0.0f;
    } else if (row >= 10.0f) {
        // Holds the last row for lighter weights. At exactly 220,000 lb it also keeps upper from
        // pointing one past the table.
        lower = upper = kTakeoffSpeedRows - 1;
        fraction = 0.0f;
    }
    auto interpolate = [&](int c) {
        const int32_t low = kTakeoffSpeedTable[lower][c];
        const int32_t high = kTakeoffSpeedTable[upper][c];
        // Adding 0.5 before truncation rounds to nearest: 132.3 gives 132 and 132.7 gives 133.
        return static_cast<int32_t>(low + (high - low) * fraction + 0.5f);
    };
    for (int k = 0; k < 3; ++k) {
        speeds[k] = interpolate(column + k);
        speeds[k + 3] = interpolate(7 + k);
    }
}
