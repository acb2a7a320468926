#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tcas/tcas_logic.h"

namespace tcas {
namespace {

template <class T>
void Put(uint8_t* block, int offset, T value) {
    std::memcpy(block + offset, &value, sizeof(value));
}

struct Result {
    float verticalValue;
    int32_t level;
    int32_t trend;
    bool shown;
};

// A computer fed as the thrust module feeds it: the aircraft parked in the sky at
// 47 N 122 W, and targets placed by range north of it and altitude above it.
class TcasLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        computer = Computer{};
        computer.handle = 1;
        ResetComputer(&computer);
    }
    void Own(float altitudeFt, float radioAltitudeFt, int32_t mode, uint32_t nowMs) {
        uint8_t own[76] = {};
        Put(own, kOwnPressureAltitude, altitudeFt);
        Put(own, kOwnRadioAltitude, radioAltitudeFt);
        Put(own, kOwnModeWord, mode);
        Put(own, kOwnLatitude, 47.0f);
        Put(own, kOwnLongitude, 238.0f);   // as the module hands it: not brought into -180..180
        UpdateOwn(&computer, own, nowMs);
    }
    Result Target(uint32_t id, float northNm, float altitudeFt, uint32_t nowMs) {
        uint8_t intruder[44] = {};
        Put(intruder, kIntruderObjectId, id);
        Put(intruder, kIntruderLatitude, 47.0f + northNm / 60.0f);
        Put(intruder, kIntruderLongitude, -122.0f);
        Put(intruder, kIntruderPressureAltitude, altitudeFt);
        uint8_t result[20] = {};
        EvaluateTarget(&computer, intruder, result, nowMs);
        Result r;
        std::memcpy(&r.verticalValue, result + kResultVerticalValue, 4);
        uint32_t code;
        std::memcpy(&code, result + kResultCodeWord, 4);
        r.level = static_cast<int32_t>(code << 8) >> 28;
        r.trend = static_cast<int32_t>(code << 12) >> 28;
        r.shown = result[kResultShown] != 0;
        return r;
    }
    // One target flown from startNm towards (and past) the aircraft at nmPerS, one
    // update a second; the advisory codes announced on the way, in order.
    std::vector<int32_t> Encounter(float startNm, float nmPerS, float altitudeFt, float ownRadioFt, int32_t mode,
                                   int seconds) {
        std::vector<int32_t> codes;
        for (int s = 0; s <= seconds; ++s) {
            const uint32_t now = 1000u + 1000u * s;
            Own(10000.0f, ownRadioFt, mode, now);
            Target(5, startNm - nmPerS * s, altitudeFt, now);
            const int32_t code = Advise(&computer);
            if (code != ADVISORY_NONE) codes.push_back(code);
        }
        return codes;
    }
    Computer computer;
};

TEST_F(TcasLogicTest, AHeadOnEncounterGivesTrafficThenTheResolutionAwayFromItThenClearOfConflict) {
    struct Case {
        const char* what;
        float altitudeFt;
        float ownRadioFt;
        int32_t mode;
        std::vector<int32_t> codes;
    } const cases[] = {
        {"intruder 300 ft above", 10300, 10000, MODE_TA_RA,
         {ADVISORY_TRAFFIC_TRAFFIC, ADVISORY_DESCEND, ADVISORY_CLEAR_OF_CONFLICT}},
        {"intruder 300 ft below", 9700, 10000, MODE_TA_RA,
         {ADVISORY_TRAFFIC_TRAFFIC, ADVISORY_CLIMB, ADVISORY_CLEAR_OF_CONFLICT}},
        {"TA only", 10300, 10000, MODE_TA_ONLY, {ADVISORY_TRAFFIC_TRAFFIC}},
        {"below 1000 ft radio altitude", 10300, 900, MODE_TA_RA, {ADVISORY_TRAFFIC_TRAFFIC}},
        {"standby", 10300, 10000, MODE_STANDBY, {}},
        {"1000 ft apart", 11000, 10000, MODE_TA_RA, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        // 720 kt of closure from 12 nm, a minute and a half: passes at 60 s.
        EXPECT_EQ(Encounter(12.0f, 0.2f, c.altitudeFt, c.ownRadioFt, c.mode, 90), c.codes) << c.what;
    }
}

TEST_F(TcasLogicTest, TheThresholdsOfTauAndRangeSeparateTheLevels) {
    // Closing at 0.2 nm/s: tau = range / 0.2 s.
    struct Case {
        float rangeNm;     // at the second evaluation
        float relativeFt;
        int32_t level;
    } const cases[] = {
        {8.2f, 0.0f, LEVEL_OTHER},        // tau 41 s
        {7.8f, 0.0f, LEVEL_TRAFFIC},      // tau 39 s
        {7.8f, 900.0f, LEVEL_OTHER},      // too far apart for a TA, beyond 6 nm
        {5.2f, 500.0f, LEVEL_TRAFFIC},    // tau 26 s
        {4.8f, 500.0f, LEVEL_RESOLUTION}, // tau 24 s
        {4.8f, 700.0f, LEVEL_TRAFFIC},
        {5.8f, 1100.0f, LEVEL_PROXIMATE},
        {5.8f, 1300.0f, LEVEL_OTHER},
    };
    for (const Case& c : cases) {
        SetUp();
        Own(10000.0f, 10000.0f, MODE_TA_RA, 1000);
        Target(3, c.rangeNm + 0.2f, 10000.0f + c.relativeFt, 1000);
        Own(10000.0f, 10000.0f, MODE_TA_RA, 2000);
        const Result r = Target(3, c.rangeNm, 10000.0f + c.relativeFt, 2000);
        EXPECT_EQ(r.level, c.level) << c.rangeNm << " nm " << c.relativeFt << " ft";
    }
}

TEST_F(TcasLogicTest, ATargetIsShownWithin2700FtWithItsRelativeAltitudeAndTrend) {
    Own(10000.0f, 10000.0f, MODE_TA_ONLY, 1000);
    Target(1, 20.0f, 12700.0f, 1000);
    Target(2, 20.0f, 7000.0f, 1000);
    Own(10000.0f, 10000.0f, MODE_TA_ONLY, 2000);
    const Result above = Target(1, 20.0f, 12700.0f - 20.0f, 2000);   // descending 1200 ft/min
    const Result below = Target(2, 20.0f, 7000.0f, 2000);
    EXPECT_TRUE(above.shown);
    EXPECT_FLOAT_EQ(above.verticalValue, 2680.0f);
    EXPECT_EQ(above.trend, TREND_DESCENDING);
    EXPECT_FALSE(below.shown);
    EXPECT_EQ(below.trend, TREND_LEVEL);
    // In standby nothing is shown.
    Own(10000.0f, 10000.0f, MODE_STANDBY, 3000);
    EXPECT_FALSE(Target(1, 20.0f, 10000.0f, 3000).shown);
}

TEST_F(TcasLogicTest, AResetForgetsTheTargetsAndTheAnnouncedAdvisory) {
    Own(10000.0f, 10000.0f, MODE_TA_RA, 1000);
    Target(1, 0.3f, 10000.0f, 1000);
    EXPECT_EQ(Advise(&computer), ADVISORY_CLIMB);   // within 0.35 nm, level: climb
    ResetComputer(&computer);
    EXPECT_EQ(computer.tracks[0].objectId, 0u);
    Own(10000.0f, 10000.0f, MODE_TA_RA, 2000);
    Target(1, 0.3f, 10000.0f, 2000);
    EXPECT_EQ(Advise(&computer), ADVISORY_CLIMB);   // announced again after the reset
}

}  // namespace
}  // namespace tcas
