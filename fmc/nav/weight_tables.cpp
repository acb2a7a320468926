#include "fmc/nav/weight_tables.h"

#include <cmath>

// Takeoff and reference speeds (kt) by gross weight, 420 down to 220 thousand lb:
// flaps 5 V1 VR V2, other flaps V1 VR V2, VREF 20, 25, 30.
static const int32_t kSpeedTable[11][10] = {
    {420, 166, 170, 175, 160, 163, 169, 179, 171, 179}, {400, 161, 166, 171, 155, 158, 164, 174, 167, 172},
    {380, 155, 161, 167, 150, 154, 160, 169, 162, 166}, {360, 150, 156, 163, 145, 149, 156, 164, 158, 159},
    {340, 144, 151, 158, 139, 144, 151, 159, 154, 151}, {320, 138, 145, 153, 134, 139, 147, 154, 149, 145},
    {300, 132, 140, 148, 128, 133, 142, 149, 144, 140}, {280, 126, 134, 143, 122, 128, 138, 144, 139, 135},
    {260, 120, 127, 138, 116, 122, 133, 139, 134, 130}, {240, 113, 121, 133, 110, 116, 127, 134, 129, 124},
    {220, 106, 114, 127, 104, 109, 122, 128, 123, 119},
};

// Optimum and maximum cruise altitude (100 ft) by gross weight, 420 down to 200:
// table A optimum, maximum, table B optimum, maximum.
static const int32_t kCruiseAltitudeTable[12][5] = {
    {420, 290, 343, 295, 348}, {400, 300, 354, 305, 359}, {380, 312, 365, 317, 370}, {360, 324, 376, 327, 381},
    {340, 336, 387, 341, 392}, {320, 348, 400, 352, 404}, {300, 362, 413, 366, 417}, {280, 376, 426, 380, 431},
    {260, 392, 431, 396, 431}, {240, 408, 431, 412, 431}, {220, 428, 431, 431, 431}, {200, 431, 431, 431, 431},
};

// Short-trip optimum altitude (100 ft) by gross weight, 400 down to 200, for trips
// of 100, 150, 250 and 300 nm.
static const int32_t kShortTripTable[6][5] = {
    {400, 132, 182, 266, 280}, {360, 144, 195, 287, 300}, {320, 155, 215, 312, 330},
    {280, 172, 235, 342, 360}, {240, 185, 260, 380, 400}, {200, 212, 290, 425, 430},
};

// Highest gross weight (1000 lb) at which an altitude (100 ft, 430 down to 290)
// can be held.
static const int32_t kWeightLimitTable[8][2] = {
    {430, 215}, {410, 239}, {390, 260}, {370, 290}, {350, 318}, {330, 348}, {310, 382}, {290, 410},
};

struct RowIndex {
    int first, second;
    float fraction;
};

// Rows i and i + 1 and the fraction for a position f in a table of rows 0..last;
// before the first row and from the last on, one row with fraction 0 (and a
// weight that is no number takes the first row).
static RowIndex RowsAt(float f, int last) {
    if (!(f >= 0.0f)) return RowIndex{0, 0, 0.0f};
    if (f >= static_cast<float>(last)) return RowIndex{last, last, 0.0f};
    int i = static_cast<int>(f);
    return RowIndex{i, i + 1, f - static_cast<float>(i)};
}

template <int Columns>
static float Interpolate(const int32_t (*table)[Columns], RowIndex rows, int column) {
    float a = static_cast<float>(table[rows.first][column]);
    float b = static_cast<float>(table[rows.second][column]);
    return a + (b - a) * rows.fraction;
}

// Speeds are rounded half up to whole knots.
static int32_t RoundedSpeed(float value) { return static_cast<int32_t>(value + 0.5f); }

void LookupApproachSpeeds(int32_t out[6], int32_t takeoffFlaps, int32_t grossWeightLb) {
    int32_t weightKlb = grossWeightLb / 1000;
    RowIndex rows = RowsAt(static_cast<float>(420 - weightKlb) / 20.0f, 10);
    int firstTakeoffColumn = takeoffFlaps == 5 ? 1 : 4;
    for (int k = 0; k < 3; ++k) {
        out[k] = RoundedSpeed(Interpolate(kSpeedTable, rows, firstTakeoffColumn + k));
        out[k + 3] = RoundedSpeed(Interpolate(kSpeedTable, rows, 7 + k));
    }
}

static constexpr float kShortTripNm = 300.0f;

void LookupWeightAltitudeTable(float grossWeightLb, float tripDistanceNm, float* optimum, float* maximum,
                               int32_t selector) {
    float weightKlb = grossWeightLb / 1000.0f;
    if (tripDistanceNm < kShortTripNm && selector != 0) {
        RowIndex rows = RowsAt((400.0f - weightKlb) / 40.0f, 5);
        float c0 = Interpolate(kShortTripTable, rows, 1), c1 = Interpolate(kShortTripTable, rows, 2);
        float c2 = Interpolate(kShortTripTable, rows, 3), c3 = Interpolate(kShortTripTable, rows, 4);
        float d = tripDistanceNm > 0.0f ? tripDistanceNm : 0.0f;
        float value;
        if (d <= 100.0f) {
            value = c0 * d / 100.0f;
        } else if (d <= 150.0f) {
            value = c0 + (c1 - c0) * (d - 100.0f) / 50.0f;
        } else if (d <= 250.0f) {
            value = c1 + (c2 - c1) * (d - 150.0f) / 100.0f;
        } else {
            value = c2 + (c3 - c2) * (d - 250.0f) / 50.0f;
        }
        *optimum = *maximum = value;
        return;
    }
    RowIndex rows = RowsAt((420.0f - weightKlb) / 20.0f, 11);
    int column = selector != 0 ? 3 : 1;
    *optimum = Interpolate(kCruiseAltitudeTable, rows, column);
    *maximum = Interpolate(kCruiseAltitudeTable, rows, column + 1);
}

float LookupCruiseTable(float grossWeightLb, float fuelFlowKlbPerHour, float groundSpeedKt, int32_t altitudeFt,
                        int32_t stepFt) {
    int32_t midAltitude = altitudeFt + stepFt / 2;
    RowIndex rows = RowsAt((430.0f - static_cast<float>(midAltitude) / 100.0f) / 20.0f, 7);
    float limitLb = Interpolate(kWeightLimitTable, rows, 1) * 1000.0f;
    // Without a fuel flow (engines stopped) the weight never comes down.
    if (!(fuelFlowKlbPerHour > 0.0f)) return 0.0f;
    if (!(limitLb < grossWeightLb)) return 0.0f;
    return (grossWeightLb - limitLb) / fuelFlowKlbPerHour / 1000.0f * groundSpeedKt;
}

static const EconMachTableData* EconTableAt(int32_t altitudeFt) {
    for (const EconMachTableData& table : kEconMachTables) {
        if (table.altitudeFt == altitudeFt) return &table;
    }
    return nullptr;
}

// The cost-index rows of a table: what a lookup takes from the cost index alone.
static RowIndex CostIndexRows(const EconMachTableData& table, int32_t costIndex, int32_t longRange) {
    float c = static_cast<float>(costIndex);
    if (longRange != 0) return RowIndex{kEconLrcRow, kEconLrcRow, 0.0f};
    if (c >= table.rows[0][0]) return RowIndex{0, 0, 0.0f};
    if (costIndex <= 0) return RowIndex{10, 10, 0.0f};
    int i = 1;
    while (i < 10 && table.rows[i][0] > c) ++i;
    float above = table.rows[i - 1][0], below = table.rows[i][0];
    return RowIndex{i - 1, i, (above - c) / (above - below)};
}

static float EconLookupAtRows(const EconMachTableData& table, RowIndex rows, float grossWeightKlb) {
    int n = table.weightCount;
    const float* keys = table.weightKeys;
    int first, second;
    float fraction = 0.0f;
    if (!(grossWeightKlb > keys[0])) {
        first = second = 1;
    } else if (grossWeightKlb >= keys[n - 1]) {
        first = second = n;
    } else {
        int j = 1;
        while (j < n - 1 && grossWeightKlb > keys[j]) ++j;   // keys[j] is key K(j+1)
        first = j;
        second = j + 1;
        fraction = (grossWeightKlb - keys[j - 1]) / (keys[j] - keys[j - 1]);
    }
    const float* r0 = table.rows[rows.first];
    const float* r1 = table.rows[rows.second];
    float v0 = r0[first] + (r0[second] - r0[first]) * fraction;
    float v1 = r1[first] + (r1[second] - r1[first]) * fraction;
    return v0 + (v1 - v0) * rows.fraction;
}

static float EconLookup(const EconMachTableData& table, float grossWeightKlb, int32_t costIndex, int32_t longRange) {
    return EconLookupAtRows(table, CostIndexRows(table, costIndex, longRange), grossWeightKlb);
}

float EconMachTable(int32_t tableAltitudeFt, float grossWeightKlb, int32_t costIndex, int32_t longRange) {
    const EconMachTableData* table = EconTableAt(tableAltitudeFt);
    return table != nullptr ? EconLookup(*table, grossWeightKlb, costIndex, longRange) : 0.0f;
}

// The tables and rows of the last cost index, altitude and LRC flag asked for (a
// cruise asks for one of each leg after leg); the tables are constants.
struct KeptEconPick {
    int32_t known;
    int32_t costIndex, altitudeFt, longRange;
    const EconMachTableData* low;
    const EconMachTableData* high;   // null: the one table `low` answers
    RowIndex lowRows, highRows;
    float fraction;
};
static KeptEconPick keptEconPick = {};

static void PickEconTables(int32_t costIndex, int32_t altitudeFt, int32_t longRange, KeptEconPick* k) {
    const EconMachTableData& top = kEconMachTables[0];
    const EconMachTableData& bottom = kEconMachTables[kEconMachTableCount - 1];
    k->high = nullptr;
    k->fraction = 0.0f;
    if (altitudeFt >= top.altitudeFt) {
        k->low = &top;
    } else if (altitudeFt < bottom.altitudeFt) {
        k->low = &bottom;
    } else {
        int lower = 1;
        while (lower < kEconMachTableCount - 1 && kEconMachTables[lower].altitudeFt > altitudeFt) ++lower;
        k->low = &kEconMachTables[lower];
        k->high = &kEconMachTables[lower - 1];
        k->fraction = static_cast<float>(altitudeFt - k->low->altitudeFt) /
                      static_cast<float>(k->high->altitudeFt - k->low->altitudeFt);
        k->highRows = CostIndexRows(*k->high, costIndex, longRange);
    }
    k->lowRows = CostIndexRows(*k->low, costIndex, longRange);
    k->costIndex = costIndex;
    k->altitudeFt = altitudeFt;
    k->longRange = longRange;
    k->known = 1;
}

float InterpolatePerformanceByAltitude(float grossWeightKlb, int32_t costIndex, int32_t altitudeFt,
                                       int32_t longRange) {
    KeptEconPick& k = keptEconPick;
    if (k.known == 0 || k.costIndex != costIndex || k.altitudeFt != altitudeFt || k.longRange != longRange) {
        PickEconTables(costIndex, altitudeFt, longRange, &k);
    }
    float machLow = EconLookupAtRows(*k.low, k.lowRows, grossWeightKlb);
    if (k.high == nullptr) return machLow;
    float machHigh = EconLookupAtRows(*k.high, k.highRows, grossWeightKlb);
    return machLow + (machHigh - machLow) * k.fraction;
}
