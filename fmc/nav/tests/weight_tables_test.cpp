/*
 * Checks the weight, altitude and speed lookups of the FMC against tables written out a second
 * time here, so a changed number in the lookup code has to be changed in both places. The table
 * tests first ask at the exact keys, where interpolation must hand back the entry itself, then
 * between keys and outside them, where the end rows answer. The Mach tests go on from single
 * tables to the layout the lookups depend on, then to blending between altitudes. The last test
 * covers the one piece of state, the table pick kept between calls.
 */
#include "fmc/nav/weight_tables.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// The published speed table: weight, flaps 5 V1 VR V2, other V1 VR V2, VREF 20 25 30.
const int kSpeeds[11][10] = {
    {420, 166, 170, 175, 160, 163, 169, 179, 171, 179}, {400, 161, 166, 171, 155, 158, 164, 174, 167, 172},
    {380, 155, 161, 167, 150, 154, 160, 169, 162, 166}, {360, 150, 156, 163, 145, 149, 156, 164, 158, 159},
    {340, 144, 151, 158, 139, 144, 151, 159, 154, 151}, {320, 138, 145, 153, 134, 139, 147, 154, 149, 145},
    {300, 132, 140, 148, 128, 133, 142, 149, 144, 140}, {280, 126, 134, 143, 122, 128, 138, 144, 139, 135},
    {260, 120, 127, 138, 116, 122, 133, 139, 134, 130}, {240, 113, 121, 133, 110, 116, 127, 134, 129, 124},
    {220, 106, 114, 127, 104, 109, 122, 128, 123, 119}};

TEST(ApproachSpeeds, EveryRowOfTheTableForBothFlapGroups) {
    for (const auto& row : kSpeeds) {
        int32_t out[6];
        // Each key weight falls on a whole row position, so the row fraction is 0: 360 gives (420
        // - 360) / 20 = 3, the fourth row.
        LookupApproachSpeeds(out, 5, row[0] * 1000);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(out[k], row[1 + k]) << row[0];
        for (int k = 0; k < 3; ++k) EXPECT_EQ(out[3 + k], row[7 + k]) << row[0];
        // The lookup compares the flaps with 5 alone, so these three settings must share the
        // second takeoff group, while the VREF columns do not depend on flaps.
        for (int32_t flaps : {1, 15, 20}) {
            LookupApproachSpeeds(out, flaps, row[0] * 1000);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(out[k], row[4 + k]) << row[0] << " flaps " << flaps;
            for (int k = 0; k < 3; ++k) EXPECT_EQ(out[3 + k], row[7 + k]) << row[0];
        }
    }
}

TEST(ApproachSpeeds, WeightIsTruncatedToThousandsThenInterpolatedAndRounded) {
    int32_t out[6];
    // 329999 lb is 329: rows 340 and 320 at 0.55, V1 = 144 - 6 x 0.55 = 140.7 -> 141.
    LookupApproachSpeeds(out, 5, 329999);
    EXPECT_EQ(out[0], 141);
    EXPECT_EQ(out[1], 148);   // 151 - 6 x 0.55 = 147.7
    LookupApproachSpeeds(out, 5, 430000);   // above the table: the 420 row
    EXPECT_EQ(out[0], 166);
    LookupApproachSpeeds(out, 5, 210000);   // below it: the 220 row
    EXPECT_EQ(out[2], 127);
    // A negative weight still lands in the table: -5 gives (420 + 5) / 20 = 21.25, past the last
    // row, so the 220 row answers.
    LookupApproachSpeeds(out, 5, -5000);
    EXPECT_EQ(out[5], 119);
}

// Cruise altitude tables: weight, A optimum, A maximum, B optimum, B maximum.
const int kCruise[12][5] = {
    {420, 290, 343, 295, 348}, {400, 300, 354, 305, 359}, {380, 312, 365, 317, 370}, {360, 324, 376, 327, 381},
    {340, 336, 387, 341, 392}, {320, 348, 400, 352, 404}, {300, 362, 413, 366, 417}, {280, 376, 426, 380, 431},
    {260, 392, 431, 396, 431}, {240, 408, 431, 412, 431}, {220, 428, 431, 431, 431}, {200, 431, 431, 431, 431}};

TEST(WeightAltitudeTable, EveryRowOfTablesAAndB) {
    for (const auto& row : kCruise) {
        float optimum = 0.0f, maximum = 0.0f;
        // A 1000-nm trip is beyond the short-trip range, which leaves the selector to choose only
        // between the A columns (0) and the B columns (1).
        LookupWeightAltitudeTable(row[0] * 1000.0f, 1000.0f, &optimum, &maximum, 0);
        EXPECT_EQ(optimum, row[1]) << row[0];
        EXPECT_EQ(maximum, row[2]) << row[0];
        LookupWeightAltitudeTable(row[0] * 1000.0f, 1000.0f, &optimum, &maximum, 1);
        EXPECT_EQ(optimum, row[3]) << row[0];
        EXPECT_EQ(maximum, row[4]) << row[0];
    }
    float optimum = 0.0f, maximum = 0.0f;
    // 410 is halfway between the 420 and 400 rows: (290 + 300) / 2 = 295 and (343 + 354) / 2 =
    // 348.5.
    LookupWeightAltitudeTable(410000.0f, 1000.0f, &optimum, &maximum, 0);
    EXPECT_FLOAT_EQ(optimum, 295.0f);
    EXPECT_FLOAT_EQ(maximum, 348.5f);
}

// Short-trip table: weight, optimum at 100, 150, 250, 300 nm.
const int kShortTrip[6][5] = {{400, 132, 182, 266, 280}, {360, 144, 195, 287, 300}, {320, 155, 215, 312, 330},
                              {280, 172, 235, 342, 360}, {240, 185, 260, 380, 400}, {200, 212, 290, 425, 430}};

TEST(WeightAltitudeTable, ShortTripsOnTheSelectorUseTableC) {
    for (const auto& row : kShortTrip) {
        // These are the ends of the distance segments, where each formula reduces to one column.
        // 300 is left out because the short-trip branch needs a distance strictly below it.
        const float distances[] = {100.0f, 150.0f, 250.0f};
        for (int k = 0; k < 3; ++k) {
            float optimum = 0.0f, maximum = 0.0f;
            LookupWeightAltitudeTable(row[0] * 1000.0f, distances[k], &optimum, &maximum, 1);
            EXPECT_FLOAT_EQ(optimum, row[1 + k]) << row[0] << " " << distances[k];
            // The short-trip branch writes one value to both outputs, so they must be equal
            // exactly.
            EXPECT_EQ(maximum, optimum);
        }
        float optimum = 0.0f, maximum = 0.0f;
        // The 300-nm column is reached only from below: 299.5 nm is 1 % short of it.
        LookupWeightAltitudeTable(row[0] * 1000.0f, 299.5f, &optimum, &maximum, 1);
        EXPECT_NEAR(optimum, row[4] - (row[4] - row[3]) * 0.01f, 1e-3) << row[0];
        LookupWeightAltitudeTable(row[0] * 1000.0f, 80.0f, &optimum, &maximum, 1);
        // Under 100 nm the 100-nm column is scaled down in proportion to distance: 132 x 80 / 100
        // = 105.6 for the 400 row.
        EXPECT_FLOAT_EQ(optimum, row[1] * 0.8f) << row[0];
    }
    float optimum = 0.0f, maximum = 0.0f;
    LookupWeightAltitudeTable(400000.0f, 125.0f, &optimum, &maximum, 1);
    EXPECT_FLOAT_EQ(optimum, 157.0f);
    // 300 nm or more, or selector 0, never uses table C.
    LookupWeightAltitudeTable(400000.0f, 300.0f, &optimum, &maximum, 1);
    // 305 is table B's optimum for 400, since the selector is still 1; the next call, with
    // selector 0, gets table A's 300.
    EXPECT_EQ(optimum, 305.0f);
    LookupWeightAltitudeTable(400000.0f, 80.0f, &optimum, &maximum, 0);
    EXPECT_EQ(optimum, 300.0f);
}

// Altitude (100 ft) and the highest weight (1000 lb) that holds it.
const int kWeightLimit[8][2] = {{430, 215}, {410, 239}, {390, 260}, {370, 290},
                                {350, 318}, {330, 348}, {310, 382}, {290, 410}};

TEST(CruiseTable, DistanceToTheStepPointFromEveryRowOfTheWeightLimits) {
    for (const auto& row : kWeightLimit) {
        // 10000 lb over the limit, burning 10000 lb/h at 480 kt: one hour, 480 nm.
        int32_t altitude = row[0] * 100 - 2000;
        float weight = (row[1] + 10) * 1000.0f;
        // The limit is read at the altitude plus half the step, which is why 2000 ft was taken off
        // above. For the 430 row: 41000 + 4000 / 2 = 43000 ft, limit 215, weight 225000 lb, and
        // 10000 / 10 / 1000 x 480 = 480 nm.
        EXPECT_NEAR(LookupCruiseTable(weight, 10.0f, 480.0f, altitude, 4000), 480.0f, 1e-2) << row[0];
        // At exactly the limit weight the step can be made now, so the distance is 0.
        EXPECT_EQ(LookupCruiseTable(row[1] * 1000.0f, 10.0f, 480.0f, altitude, 4000), 0.0f) << row[0];
    }
}

TEST(CruiseTable, OddStepsAndStoppedEnginesAreHandled) {
    // 4001 ft contributes 2000: the 33000-ft limit of 348.
    EXPECT_NEAR(LookupCruiseTable(358000.0f, 10.0f, 480.0f, 31000, 4001), 480.0f, 1e-2);
    // No fuel flow (engines stopped): no distance, rather than a division by zero.
    EXPECT_EQ(LookupCruiseTable(400000.0f, 0.0f, 480.0f, 31000, 4000), 0.0f);
    // The guard has to refuse negative flow as well as zero, or the answer would be a negative
    // distance: 52000 / -3 / 1000 x 480 = -8320.
    EXPECT_EQ(LookupCruiseTable(400000.0f, -3.0f, 480.0f, 31000, 4000), 0.0f);
}

TEST(EconMach, FullTableAt35000Ft) {
    const float weights[] = {220, 250, 280, 320, 350, 400};
    const int keys[] = {999, 600, 300, 200, 150, 100, 80, 60, 40, 20, 0};
    const float table[12][6] = {
        {0.870f, 0.862f, 0.856f, 0.844f, 0.836f, 0.822f}, {0.857f, 0.852f, 0.846f, 0.838f, 0.832f, 0.821f},
        {0.843f, 0.838f, 0.834f, 0.826f, 0.820f, 0.810f}, {0.836f, 0.832f, 0.828f, 0.820f, 0.815f, 0.805f},
        {0.826f, 0.824f, 0.822f, 0.816f, 0.810f, 0.800f}, {0.810f, 0.813f, 0.814f, 0.810f, 0.805f, 0.792f},
        {0.800f, 0.806f, 0.808f, 0.806f, 0.801f, 0.788f}, {0.788f, 0.796f, 0.801f, 0.802f, 0.797f, 0.784f},
        {0.760f, 0.783f, 0.792f, 0.795f, 0.792f, 0.780f}, {0.748f, 0.766f, 0.779f, 0.786f, 0.785f, 0.775f},
        {0.708f, 0.736f, 0.757f, 0.774f, 0.776f, 0.769f}, {0.752f, 0.780f, 0.796f, 0.802f, 0.801f, 0.792f}};
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 6; ++c) {
            // Exact equality holds at the keys because a weight or cost index equal to a key gives
            // a fraction of 0 or 1, and neighbouring entries are close enough in size for their
            // float difference to be exact.
            EXPECT_EQ(EconMachTable(35000, weights[c], keys[r], 0), table[r][c]) << keys[r] << "/" << weights[c];
            // The long-range flag overrides the cost index, so the last row must come back for
            // every key.
            EXPECT_EQ(EconMachTable(35000, weights[c], keys[r], 1), table[11][c]);
        }
    }
}

TEST(EconMach, GivenRowsAtOtherAltitudesStandAsGiven) {
    struct Case {
        int32_t altitude;
        float weight;
        int32_t costIndex, longRange;
        float mach;
    };
    const Case cases[] = {
        {43000, 220, 999, 0, 0.850f}, {43000, 240, 999, 0, 0.838f}, {43000, 280, 999, 0, 0.820f},
        {43000, 220, 0, 1, 0.802f},   {43000, 240, 0, 1, 0.802f},   {43000, 280, 0, 1, 0.789f},
        {5000, 200, 0, 0, 0.369f},    {5000, 260, 0, 0, 0.423f},    {5000, 320, 0, 0, 0.472f},
        {5000, 400, 0, 0, 0.529f},    {5000, 200, 0, 1, 0.405f},    {5000, 260, 0, 1, 0.458f},
        {5000, 320, 0, 1, 0.511f},    {5000, 400, 0, 1, 0.574f},    {20000, 300, 999, 0, 0.763f},
        {15000, 300, 999, 0, 0.697f}, {10000, 300, 999, 0, 0.638f}, {5000, 300, 999, 0, 0.584f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EconMachTable(c.altitude, c.weight, c.costIndex, c.longRange), c.mach)
            << c.altitude << " " << c.weight << " " << c.costIndex;
    }
    // This function matches a table's altitude exactly and returns 0 otherwise; blending between
    // altitudes is left to InterpolatePerformanceByAltitude.
    EXPECT_EQ(EconMachTable(36000, 300.0f, 100, 0), 0.0f);   // no table at that altitude
}

TEST(EconMach, MadeTablesKeepTheirKeysBoundsAndOrder) {
    // Highest first is a rule of the lookup, which takes the first table as the top, the last as
    // the bottom, and walks down between them. A table added there needs an entry in both of these
    // lists.
    const int32_t altitudes[] = {43000, 41000, 39000, 37000, 35000, 33000, 31000, 29000,
                                 28000, 27000, 25000, 20000, 15000, 10000, 5000};
    const int weightCounts[] = {3, 4, 5, 5, 6, 6, 6, 4, 5, 5, 4, 4, 4, 4, 4};
    for (int t = 0; t < kEconMachTableCount; ++t) {
        const EconMachTableData& table = kEconMachTables[t];
        SCOPED_TRACE(table.altitudeFt);
        EXPECT_EQ(table.altitudeFt, altitudes[t]);
        EXPECT_EQ(table.weightCount, weightCounts[t]);
        int n = table.weightCount;
        for (int r = 0; r < kEconRows; ++r) {
            // Column 0 holds the row's cost-index key, so the Mach values start at 1.
            for (int c = 1; c <= n; ++c) {
                EXPECT_GE(table.rows[r][c], 0.369f);
                EXPECT_LE(table.rows[r][c], 0.870f);
            }
            // Monotone in weight, one way or the other (the 35000 ft table, the
            // aircraft's own, has a few rows that rise and fall).
            bool rising = true, falling = true;
            for (int c = 2; c <= n; ++c) {
                // A row of equal values passes both ways. At 35000 ft the cost index 100 row goes
                // 0.810, 0.813, 0.814, 0.810, which is neither.
                rising = rising && table.rows[r][c] >= table.rows[r][c - 1];
                falling = falling && table.rows[r][c] <= table.rows[r][c - 1];
            }
            if (table.altitudeFt != 35000) {
                EXPECT_TRUE(rising || falling) << "row " << r;
            }
        }
        for (int c = 1; c <= n; ++c) {
            // Mach must not rise as the cost index falls. The long-range row stays out of this: at
            // 35000 ft and 220 it holds 0.752, above the 0.708 of cost index 0.
            for (int r = 1; r <= 10; ++r) EXPECT_LE(table.rows[r][c], table.rows[r - 1][c]) << "row " << r;
        }
        // The long-range row is reached by its index, not its key; a cost index of -1 goes to row
        // 10 like any other at or below 0.
        EXPECT_EQ(table.rows[kEconLrcRow][0], -1.0f);
        EXPECT_EQ(table.rows[10][0], 0.0f);
        EXPECT_EQ(table.rows[0][0], 999.0f);
    }
    // The keys between the ends differ from table to table (row 1 is 600 at 35000 ft), so rows
    // must be found separately for each of the two tables being blended.
    EXPECT_EQ(kEconMachTables[10].rows[1][0], 450.0f);   // 25000 ft
    EXPECT_EQ(kEconMachTables[12].rows[4][0], 120.0f);   // 15000 ft
}

TEST(EconMach, RowAndColumnChoice) {
    // Cost index 999 or more: row 0; 0 or below: row 10; the long-range flag: row 11.
    EXPECT_EQ(EconMachTable(35000, 220.0f, 5000, 0), 0.870f);
    EXPECT_EQ(EconMachTable(35000, 220.0f, -50, 0), 0.708f);
    EXPECT_EQ(EconMachTable(35000, 220.0f, 999, 1), 0.752f);
    // Between keys: cost index 90 at 220 is halfway between 0.810 and 0.800.
    EXPECT_FLOAT_EQ(EconMachTable(35000, 220.0f, 90, 0), 0.805f);
    // Between weights and outside them.
    EXPECT_FLOAT_EQ(EconMachTable(35000, 235.0f, 999, 0), 0.866f);
    EXPECT_EQ(EconMachTable(35000, 200.0f, 999, 0), 0.870f);
    EXPECT_EQ(EconMachTable(35000, 450.0f, 999, 0), 0.822f);
}

TEST(EconMach, AltitudeInterpolationBetweenTables) {
    // The expected values come from the single-table function, which keeps no state. Mind the
    // argument order: it takes altitude first, the interpolating one takes weight first.
    float at41 = EconMachTable(41000, 230.0f, 100, 0), at43 = EconMachTable(43000, 230.0f, 100, 0);
    EXPECT_FLOAT_EQ(InterpolatePerformanceByAltitude(230.0f, 100, 42000, 0), (at41 + at43) / 2.0f);
    float at27 = EconMachTable(27000, 300.0f, 60, 0), at28 = EconMachTable(28000, 300.0f, 60, 0);
    EXPECT_FLOAT_EQ(InterpolatePerformanceByAltitude(300.0f, 60, 27500, 0), (at27 + at28) / 2.0f);
    float at20 = EconMachTable(20000, 300.0f, 60, 1), at25 = EconMachTable(25000, 300.0f, 60, 1);
    // (21000 - 20000) / (25000 - 20000) = 0.2 of the way up.
    EXPECT_FLOAT_EQ(InterpolatePerformanceByAltitude(300.0f, 60, 21000, 1), at20 + (at25 - at20) * 0.2f);
    // At and above 43000 ft, and below 5000 ft, one table alone.
    EXPECT_EQ(InterpolatePerformanceByAltitude(230.0f, 100, 43000, 0), at43);
    EXPECT_EQ(InterpolatePerformanceByAltitude(230.0f, 100, 47000, 0), at43);
    EXPECT_EQ(InterpolatePerformanceByAltitude(300.0f, 0, 3000, 0), EconMachTable(5000, 300.0f, 0, 0));
    // On a table's own altitude the fraction is 0, so the table above adds nothing.
    EXPECT_EQ(InterpolatePerformanceByAltitude(300.0f, 0, 35000, 0), EconMachTable(35000, 300.0f, 0, 0));
}

// Asked one after another with one argument changed at a time, each answer is
// the one it gets asked on its own.
TEST(EconMach, EachAnswerIsTheOneAskedAlone) {
    struct Ask {
        float weight;
        int32_t costIndex, altitude, longRange;
    };
    // Each entry differs from the one before in a single argument, so a kept pick that failed to
    // notice that argument would show. The step from 33000 to 44000 ft also needs the upper table
    // dropped again.
    const Ask asks[] = {{300.0f, 60, 27500, 0}, {300.0f, 60, 27500, 1}, {300.0f, 80, 27500, 1},
                        {300.0f, 80, 33000, 1}, {300.0f, 80, 33000, 0}, {260.0f, 80, 33000, 0},
                        {260.0f, 80, 44000, 0}, {260.0f, 999, 44000, 0}, {260.0f, 999, 2000, 0}};
    float alone[std::size(asks)] = {};
    for (size_t i = 0; i < std::size(asks); ++i) {
        // No entry shares this cost index or altitude, so the call replaces the kept pick and the
        // next one has to work its own out.
        InterpolatePerformanceByAltitude(350.0f, 20, 12000, 0);
        alone[i] = InterpolatePerformanceByAltitude(asks[i].weight, asks[i].costIndex, asks[i].altitude, asks[i].longRange);
    }
    for (size_t i = 0; i < std::size(asks); ++i) {
        // No call comes between these, so the sixth entry, where only the weight changes, is
        // answered from the kept pick; weight columns are looked up on every call.
        const float inTurn =
            InterpolatePerformanceByAltitude(asks[i].weight, asks[i].costIndex, asks[i].altitude, asks[i].longRange);
        EXPECT_EQ(inTurn, alone[i]) << i;
    }
}

}  // namespace
