// The twin-engine wide-body's airframe and engine numbers: the aircraft's flight
// model gives none, so these are chosen for a twin of about 400,000 lb with two
// 60,000 lbf engines, and checked against what the FMC's tables expect of it:
// climbs with positive vertical speed at climb thrust up to the cruise levels,
// idle descents at a gradient near 0.05, and cruise fuel flows of the holding
// table's order (13,000 to 15,000 lb/h at heavy weights).
#include "fmc/nav/twin_aircraft_data.h"

#include <cstring>

const TwinAircraftData kTwinAircraftData = {
    2,        // engines
    0.5236,   // flap limit: 30 degrees
    // Lift factor by Mach (the lift curve steepens towards the drag rise, then falls).
    {{0.0, 1.0}, {0.5, 1.0}, {0.7, 1.03}, {0.8, 1.05}, {0.9, 1.0}, {1.0, 0.92}, {1.5, 0.85}},
    // Zero-lift drag rise by Mach (1/2048 over the base): wave drag from Mach 0.8.
    {0, 0, 0, 2, 6, 40, 50, 46, 42, 40, 38, 36, 34, 33, 32, 31, 30},
    0.0175,    // zero-lift drag coefficient below the drag rise
    0.08,      // flap drag per radian of flap limit
    198000.0,  // empty weight, lb
    3050.0,    // wing area, ft^2
    156.1,     // wing span, ft
    0.82,      // Oswald efficiency
    60000.0,   // static thrust of one engine, lbf
    48.0,      // engine inlet area, ft^2
    // Engine table A: gross thrust as a fraction of static thrust by corrected N1
    // (rows) and Mach (columns). Made from a static thrust of (N1/108)^3.5, a net
    // thrust lapse of 1 - 0.55 M + 0.05 M^2, and the ram drag of table B added back.
    {
        {  0.0,    0.00,    0.20,    0.40,    0.60,    0.80,    0.90,    1.00},
        {  0.0,  0.0000,  0.0000,  0.0000,  0.0000,  0.0000,  0.0000,  0.0000},
        { 20.0,  0.0027,  0.0244,  0.0463,  0.0688,  0.0920,  0.1041,  0.1164},
        { 30.0,  0.0113,  0.0473,  0.0837,  0.1211,  0.1599,  0.1799,  0.2004},
        { 40.0,  0.0309,  0.0816,  0.1331,  0.1860,  0.2410,  0.2694,  0.2986},
        { 50.0,  0.0675,  0.1325,  0.1985,  0.2666,  0.3376,  0.3744,  0.4122},
        { 60.0,  0.1278,  0.2056,  0.2849,  0.3670,  0.4529,  0.4975,  0.5436},
        { 70.0,  0.2192,  0.3074,  0.3978,  0.4918,  0.5907,  0.6423,  0.6957},
        { 80.0,  0.3498,  0.4451,  0.5434,  0.6463,  0.7553,  0.8127,  0.8721},
        { 90.0,  0.5283,  0.6263,  0.7284,  0.8362,  0.9517,  1.0129,  1.0767},
        {100.0,  0.7639,  0.8592,  0.9598,  1.0677,  1.1850,  1.2478,  1.3137},
        {105.0,  0.9061,  0.9978,  1.0953,  1.2010,  1.3172,  1.3798,  1.4459},
        {110.0,  1.0663,  1.1525,  1.2454,  1.3473,  1.4607,  1.5224,  1.5879},
        {115.0,  1.2458,  1.3246,  1.4109,  1.5073,  1.6163,  1.6763,  1.7404},
        {120.0,  1.4459,  1.5152,  1.5930,  1.6820,  1.7848,  1.8422,  1.9040},
        {125.0,  1.6680,  1.7256,  1.7927,  1.8722,  1.9668,  2.0207,  2.0794},
    },
    // Engine table B: corrected airflow per ft^2 of inlet (lb/s) by corrected N1 and
    // Mach: 32 (N1/100)^1.3 (1 + 0.15 M^2).
    {
        {  0.0,    0.00,    0.20,    0.40,    0.60,    0.80,    0.90,    1.00},
        {  0.0,  0.0000,  0.0000,  0.0000,  0.0000,  0.0000,  0.0000,  0.0000},
        { 20.0,  3.9490,  3.9727,  4.0438,  4.1623,  4.3281,  4.4288,  4.5414},
        { 30.0,  6.6897,  6.7299,  6.8503,  7.0510,  7.3319,  7.5025,  7.6932},
        { 40.0,  9.7236,  9.7820,  9.9570, 10.2487, 10.6571, 10.9050, 11.1822},
        { 50.0, 12.9960, 13.0740, 13.3079, 13.6978, 14.2437, 14.5751, 14.9454},
        { 60.0, 16.4720, 16.5708, 16.8673, 17.3615, 18.0533, 18.4734, 18.9428},
        { 70.0, 20.1269, 20.2477, 20.6100, 21.2138, 22.0591, 22.5723, 23.1460},
        { 80.0, 23.9424, 24.0860, 24.5170, 25.2352, 26.2408, 26.8514, 27.5337},
        { 90.0, 27.9039, 28.0713, 28.5736, 29.4107, 30.5827, 31.2942, 32.0895},
        {100.0, 32.0000, 32.1920, 32.7680, 33.7280, 35.0720, 35.8880, 36.8000},
        {105.0, 34.0954, 34.3000, 34.9137, 35.9366, 37.3686, 38.2380, 39.2097},
        {110.0, 36.2210, 36.4383, 37.0903, 38.1769, 39.6982, 40.6219, 41.6542},
        {115.0, 38.3758, 38.6060, 39.2968, 40.4481, 42.0599, 43.0384, 44.1321},
        {120.0, 40.5588, 40.8022, 41.5323, 42.7490, 44.4525, 45.4867, 46.6427},
        {125.0, 42.7694, 43.0260, 43.7958, 45.0789, 46.8752, 47.9659, 49.1848},
    },
};

void FillTwinAircraftData(AircraftDataRecord* record) {
    const TwinAircraftData& d = kTwinAircraftData;
    std::memset(record, 0, sizeof(*record));
    record->engineCount = d.engineCount;
    record->flapLimit = d.flapLimitRad;
    record->liftMachFactor.count = kTwinLiftMachPoints;
    for (int k = 0; k < kTwinLiftMachPoints; ++k) {
        record->liftMachFactor.points[k][0] = d.liftMachFactor[k][0];
        record->liftMachFactor.points[k][1] = d.liftMachFactor[k][1];
    }
    std::memcpy(record->zeroLiftDrag, d.zeroLiftDrag, sizeof(record->zeroLiftDrag));
    record->zeroLiftDragBase = d.zeroLiftDragBase;
    record->flapDragCoefficient = d.flapDragCoefficient;
    record->emptyWeightLb = d.emptyWeightLb;
    record->wingAreaSqFt = d.wingAreaSqFt;
    record->wingSpanFt = d.wingSpanFt;
    record->oswaldEfficiency = d.oswaldEfficiency;
    record->aspectRatio = d.wingSpanFt * d.wingSpanFt / d.wingAreaSqFt;
    record->staticThrustLbf = d.staticThrustLbf;
    record->inletAreaSqFt = d.inletAreaSqFt;
    record->fuelFlowFactor = 0.578;
    AircraftGridTable* tables[2] = {&record->thrustByN1, &record->airflowByN1};
    const double(*sources[2])[kTwinEngineColumns] = {d.thrustByN1, d.airflowByN1};
    for (int t = 0; t < 2; ++t) {
        tables[t]->rows = kTwinEngineRows;
        tables[t]->columns = kTwinEngineColumns;
        for (int r = 0; r < kTwinEngineRows; ++r) {
            for (int c = 0; c < kTwinEngineColumns; ++c) tables[t]->cells[r][c] = sources[t][r][c];
        }
    }
}

// The numbers for the parts of the twin that only the thrust module
// reads. Chosen to agree with the FMC's data: a lift curve of about 5.6 per
// radian peaking at CL 1.5 near 15 degrees, a statically stable moment curve,
// and engine lever tables that give 21 % N1 at idle and 115 % at full travel at
// sea level (standard day), the idle rising with altitude.
const TwinAirframeSupplement kTwinAirframeSupplement = {
    350.0,          // elevator area, ft^2
    25.0, 18.0,     // elevator up and down limits, degrees
    25.0, 20.0,     // aileron up and down limits
    45.0,           // spoiler limit
    {{-0.35, -0.95}, {-0.20, -0.60}, {0.00, 0.25}, {0.10, 0.82}, {0.20, 1.35}, {0.26, 1.50}, {0.30, 1.38},
     {0.50, 0.90}},
    {{-0.35, 0.12}, {0.00, 0.00}, {0.35, -0.12}},
    {{0.0, 1.0}, {0.7, 1.0}, {0.9, 0.85}},
    0.015,          // gear drag coefficient
    0.030,          // spoiler drag per radian
    1.20,           // flap lift per radian
    -0.80,          // spoiler lift per radian
    -4.40,          // pitch control moment coefficient: about 0.02 rad of trim at 250 kt
    -0.25, 0.02, 0.05,   // flap, gear and spoiler moment coefficients
    34.0,           // wing root chord, ft
    1000.0, 70.0, -75.0, -1.0,   // tail area, span, position and incidence
    {
        // Corrected N1 by the intermediate speed value at Mach 0 and at Mach 0.9.
        {0.0, 0.0, 0.9},
        {0.0, 0.0, 2.0},
        {10.0, 10.5, 12.5},
        {20.0, 21.0, 23.0},
        {30.0, 31.5, 33.5},
        {40.0, 42.0, 44.0},
        {50.0, 52.5, 54.5},
        {60.0, 63.0, 65.0},
        {65.0, 68.25, 70.25},
        {70.0, 73.5, 75.5},
        {80.0, 84.0, 86.0},
        {90.0, 94.5, 96.5},
        {100.0, 105.0, 107.0},
        {110.0, 115.5, 117.5},
    },
    {
        // The intermediate value by lever fraction, at sea level and at 1/delta = 22.75.
        {0.0, 0.0, 1.0},
        {0.0, 20.0, 60.0},
        {0.142857, 32.857, 67.143},
        {0.285714, 45.714, 74.286},
        {0.428571, 58.571, 81.429},
        {0.571428, 71.429, 88.571},
        {0.714285, 84.286, 95.714},
        {0.857142, 97.143, 102.857},
        {1.0, 110.0, 110.0},
    },
    {"3230, 53.72, 0.0, 0.0, Zone A", "16340, 29.58, 0.0, 0.0, Zone B", "14630, -7.19, 0.0, 0.0, Zone C",
     "15770,-36.81, 0.0, 0.0, Zone D", "3180,20.5, 0.0, 0.0", "4200,-10.0, 0.0, 0.0", "2800,-40.0, 0.0, 0.0",
     "1500,-60.0, 0.0, 0.0", "0,-80.0, 0.0, 0.0"},
    1.156,          // fuel flow scalar: factor 0.578
};
