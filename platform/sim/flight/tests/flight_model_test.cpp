#include "sim/flight/flight_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gaugekit/records/aircraft_data_record.h"
#include "gaugekit/records/all_records.h"
#include "sim/flight/flight_tokens.h"
#include "sim/sim_state.h"

namespace sim {
namespace {

using namespace flight;

// A hub whose table holds only the records the model publishes into.
struct FakeHub {
    static inline SystemHubTable table;
    static inline CockpitStateRecord cockpit;
    static inline AfdsRecord afds;
    static SystemHubTable* Table() { return &table; }
    static HubControl Control() {
        HubControl control = {};
        control.table = Table;
        return control;
    }
};

class FlightModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeHub::table = SystemHubTable{};
        FakeHub::cockpit = CockpitStateRecord{};
        FakeHub::afds = AfdsRecord{};
        FakeHub::table.entries[HUB_ENTRY_COCKPIT_STATE] = &FakeHub::cockpit;
        FakeHub::table.entries[HUB_ENTRY_AFDS] = &FakeHub::afds;
        hub = FakeHub::Control();
        model.Reset(state);
        model.SetEnginesRunning(true);
        model.SetAltitude(state, 10000);
        model.SetSpeed(state, 250);
        model.SetAirborne(state, true);
    }
    void Run(double seconds) {
        for (int frame = 0; frame < std::lround(seconds * 30); ++frame) model.BeginFrame(state, &hub, 33);
    }
    double Value(const char* name) {
        double value = 0.0;
        EXPECT_TRUE(model.Value(name, &value)) << name;
        return value;
    }

    SimState state;
    FlightModel model;
    HubControl hub;
};

TEST_F(FlightModelTest, APositiveAileronRollsTheLeftWingDownAndTurnsLeft) {
    state.TriggerKeyEvent(0x100E3, 4000);
    EXPECT_NEAR(state.Token(AILERON_TRIM) * kAileronUnitsPerTrim, -4000, 1e-6);
    Run(0.1);
    const double earlyRate = model.Aircraft().rollRateDegPerS;
    Run(2.0);
    EXPECT_LT(earlyRate, model.Aircraft().rollRateDegPerS);   // the lag
    EXPECT_GT(state.Token(BANK_DEG), 0.0);
    EXPECT_LT(state.Token(BANK_DEG), 180.0);
    EXPECT_LT(Value("bank"), 0.0);   // scripts read right wing down as positive
    Run(5.0);
    EXPECT_GT(Value("heading"), 180.0);   // turned left of north
}

TEST_F(FlightModelTest, TrimAboveTheEquilibriumClimbsAndTheTwoTrimEventsHaveOppositeSigns) {
    const double equilibrium = FlightModel::EquilibriumTrimUnits(250, 0);
    state.TriggerKeyEvent(0x100E6, static_cast<uint32_t>(-static_cast<int32_t>(equilibrium + 500)));
    EXPECT_NEAR(state.Token(ELEVATOR_TRIM_RAD) * kTrimUnitsPerRadian, equilibrium + 500, 1.0);
    Run(2.0);
    EXPECT_GT(Value("vs"), 100.0);
    EXPECT_GT(state.Token(VERTICAL_SPEED_RAW), 0.0);
    state.TriggerKeyEvent(0x100AA, static_cast<uint32_t>(static_cast<int32_t>(equilibrium - 500)));
    EXPECT_NEAR(state.Token(ELEVATOR_TRIM_RAD) * kTrimUnitsPerRadian, equilibrium - 500, 1.0);
}

TEST_F(FlightModelTest, AtTheEquilibriumTheAircraftFliesLevelAtItsSpeed) {
    Run(60.0);
    EXPECT_NEAR(Value("altitude"), 10000, 1.0);
    EXPECT_NEAR(Value("ias"), 250, 0.5);
    EXPECT_NEAR(state.Token(IAS_KT), 250, 0.5);
    EXPECT_NEAR(state.Token(ALTITUDE_FT), Value("altitude"), 1e-9);
    EXPECT_NEAR(state.Token(RADIO_HEIGHT_M) * kFeetPerMetreRadio, Value("altitude"), 1e-6);
    EXPECT_GT(Value("tas"), 280.0);   // thinner air at 10000 ft
    EXPECT_NEAR(state.Token(MACH_X20480) / 20480.0, Value("mach"), 1e-9);
}

TEST_F(FlightModelTest, PositionTokensAndTheWindMoveTheTrack) {
    model.SetPosition(state, 45.0, -122.0);
    EXPECT_NEAR(state.Token(LATITUDE_RAW), 45.0 * 10001750.0 / 90.0, 1e-3);
    EXPECT_NEAR(state.Token(LONGITUDE_RAW) / kLongitudeUnitsPerTurn * 360.0, 238.0, 1e-9);
    model.SetWind(state, 270, 50);   // from the west, pushing east
    Run(1.0);
    EXPECT_GT(Value("track"), 5.0);
    EXPECT_LT(Value("track"), 15.0);
    EXPECT_GT(Value("lat"), 45.0);
    EXPECT_GT(Value("lon"), -122.0);
    EXPECT_NEAR(state.Token(WIND_EAST) / kWindUnitsPerKnot, 50.0, 1e-6);
}

TEST_F(FlightModelTest, AnOutputTokenAScriptWroteStaysTheScripts) {
    state.SetToken(BANK_DEG, 270);
    Run(1.0);
    EXPECT_EQ(state.Token(BANK_DEG), 270);
    EXPECT_NE(state.Token(ALTITUDE_FT), 0.0);   // the others go on
}

TEST_F(FlightModelTest, ItPublishesAnAirDataBlockUntilTheThrustModuleHasItsOwn) {
    Run(0.1);
    ASSERT_NE(FakeHub::cockpit.airDataBlock, nullptr);
    EXPECT_NEAR(FakeHub::cockpit.airDataBlock->calibratedAirspeedKt, 250, 0.5);
    EXPECT_GT(FakeHub::cockpit.leftEngineSpeed, 40.0f);
    AirDataBlock theirs = {};
    theirs.calibratedAirspeedKt = 123;
    FakeHub::cockpit.airDataBlock = &theirs;
    FakeHub::cockpit.leftEngineSpeed = 1.0f;
    Run(0.1);
    EXPECT_EQ(FakeHub::cockpit.airDataBlock, &theirs);
    EXPECT_EQ(theirs.calibratedAirspeedKt, 123.0);
    EXPECT_EQ(FakeHub::cockpit.leftEngineSpeed, 1.0f);
    model.Detach(&hub);
    EXPECT_EQ(FakeHub::cockpit.airDataBlock, &theirs);
}

TEST_F(FlightModelTest, TheThrustStandInMovesTheLeversForTheSpeedWindowInSpd) {
    const double level = model.LeverForN1(FlightModel::EquilibriumN1(250, 10000));
    FakeHub::afds.autothrottleMode = AT_SPD;
    FakeHub::afds.speedWindow = 270;
    Run(0.1);
    EXPECT_GT(state.Token(LEFT_THROTTLE), level);
    FakeHub::afds.speedWindow = 230;
    Run(0.1);
    EXPECT_LT(state.Token(RIGHT_THROTTLE), level);
    FakeHub::afds.autothrottleMode = AT_OFF;   // off: the levers stay where they are
    const double lever = state.Token(LEFT_THROTTLE);
    Run(1.0);
    EXPECT_EQ(state.Token(LEFT_THROTTLE), lever);
}

// Standard-atmosphere values at 10000 ft for 250 kt calibrated: Mach 0.4523,
// TAS 288.7 kt, static pressure ratio 0.6877, -4.81 degrees C.
TEST_F(FlightModelTest, ItsAirspeedsAndAirTokensAreTheStandardAtmospheres) {
    Run(0.1);
    EXPECT_NEAR(Value("mach"), 0.4523, 0.0005);
    EXPECT_NEAR(Value("tas"), 288.7, 0.3);
    EXPECT_NEAR(state.Token(PRESSURE_RATIO_X16384) / 16384.0, 0.6877, 0.0005);
    EXPECT_NEAR(state.Token(OAT_DEG_C), -4.81, 0.01);
    EXPECT_NEAR(state.Token(OAT_DEG_C_DIV_256) * 256.0, state.Token(OAT_DEG_C), 1e-9);
    EXPECT_NEAR(state.Token(ANGLE_OF_ATTACK_RAD), 2.5 * M_PI / 180.0, 1e-6);
}

TEST_F(FlightModelTest, AScriptsOutsideTemperatureIsTheAirItFliesIn) {
    const double mach = Value("mach");
    state.SetToken(OAT_DEG_C, 30.0);
    Run(0.1);
    EXPECT_EQ(state.Token(OAT_DEG_C), 30.0);
    EXPECT_NEAR(state.Token(OAT_DEG_C_DIV_256), 30.0 / 256.0, 1e-12);
    EXPECT_NEAR(Value("mach"), mach, 1e-9);   // Mach rests on the pressure alone
    EXPECT_NEAR(Value("tas"), mach * 38.967854 * std::sqrt(303.15), 1e-3);
}

TEST_F(FlightModelTest, ItWritesTheEngineTokensOfItsOwnEngines) {
    model.SetThrottle(state, 8192, 4096);
    Run(3.0);
    EXPECT_NEAR(state.Token(LEFT_LEVER_FRACTION), 0.5, 1e-12);
    EXPECT_NEAR(state.Token(RIGHT_LEVER_FRACTION), 0.25, 1e-12);
    EXPECT_NEAR(state.Token(LEFT_N1), Value("n1l"), 1e-12);
    EXPECT_NEAR(state.Token(RIGHT_N1), Value("n1r"), 1e-12);
    EXPECT_GT(state.Token(LEFT_N1), state.Token(RIGHT_N1));
    EXPECT_NEAR(state.Token(LEFT_N2), 55.0 + 0.37 * state.Token(LEFT_N1), 0.01);
    EXPECT_EQ(state.Token(LEFT_COMBUSTION), 1.0);
    EXPECT_EQ(state.Token(RIGHT_COMBUSTION), 1.0);
    model.SetEnginesRunning(false);
    Run(15.0);
    EXPECT_EQ(state.Token(LEFT_COMBUSTION), 0.0);
    EXPECT_EQ(state.Token(RIGHT_COMBUSTION), 0.0);
    EXPECT_NEAR(state.Token(LEFT_N1), 0.0, 1e-6);
    EXPECT_NEAR(state.Token(LEFT_N2), 0.0, 1e-6);
}

TEST_F(FlightModelTest, SmallLeverStepsAreAnsweredAtOnceLargeOnesSpoolAtTenPercentASecond) {
    const double level = model.LeverForN1(FlightModel::EquilibriumN1(250, 10000));
    model.SetThrottle(state, level + 213, level + 213);   // about 1 % N1 on the linear schedule
    Run(1.5);
    EXPECT_NEAR(Value("n1l"), FlightModel::EquilibriumN1(250, 10000) + 1.0, 0.1);
    model.SetThrottle(state, 16383, 16383);
    Run(2.0);
    EXPECT_NEAR(Value("n1l"), FlightModel::EquilibriumN1(250, 10000) + 1.0 + 20.0, 0.5);
}

// A pair of two-row engine tables: the lever gives 20 + 80 x lever as the
// intermediate value and that is the corrected N1, whatever the pressure and Mach.
AircraftDataRecord LinearEngineTables() {
    AircraftDataRecord data = {};
    AircraftGridTable& levers = data.intermediateSpeedByLever;
    levers.rows = 3;
    levers.columns = 3;
    levers.cells[1][0] = 0.0, levers.cells[1][1] = levers.cells[1][2] = 20.0;
    levers.cells[2][0] = 1.0, levers.cells[2][1] = levers.cells[2][2] = 100.0;
    AircraftGridTable& speeds = data.n1ByIntermediateSpeed;
    speeds.rows = 3;
    speeds.columns = 3;
    speeds.cells[0][2] = 0.9;
    speeds.cells[2][0] = speeds.cells[2][1] = speeds.cells[2][2] = 100.0;
    return data;
}

TEST_F(FlightModelTest, WithTheAircraftsEngineTablesTheLeverGivesTheirN1) {
    AircraftDataRecord data = LinearEngineTables();
    FakeHub::cockpit.aircraftDataRecord = &data;
    model.SetThrottle(state, 8192, 8192);
    Run(10.0);
    // 60 % corrected at the -4.81 degrees C of 10000 ft.
    const double n1 = 60.0 * std::sqrt((273.15 - 4.8120) / 288.15);
    EXPECT_NEAR(state.Token(LEFT_N1), n1, 0.01);
    EXPECT_NEAR(model.LeverForN1(n1), 8192, 1.0);
    EXPECT_EQ(model.LeverForN1(10.0), 0.0);       // below idle: the closed lever
    EXPECT_EQ(model.LeverForN1(150.0), 16383.0);  // beyond full: the stop
}

TEST_F(FlightModelTest, StateEventsAnswerTheirTriggersAndTheAutobrakeStepsStayInRange) {
    state.SetToken(STATE_TRIGGER_A, 1);
    state.TriggerKeyEvent(0x100FF, 0);
    EXPECT_EQ(state.Token(STATE_TRIGGER_A), 0);
    state.SetToken(STATE_TRIGGER_B, 0);
    state.TriggerKeyEvent(0x102F0, 1);
    EXPECT_EQ(state.Token(STATE_TRIGGER_B), 1);
    for (int step = 0; step < 8; ++step) state.TriggerKeyEvent(0x102FA, 0);
    EXPECT_EQ(state.Token(SIM_AUTOBRAKE), 5);
    for (int step = 0; step < 8; ++step) state.TriggerKeyEvent(0x102FB, 0);
    EXPECT_EQ(state.Token(SIM_AUTOBRAKE), 0);
    state.TriggerKeyEvent(0x100E3, 0x7FFFFFFF);   // far beyond the event range
    EXPECT_NEAR(-state.Token(AILERON_TRIM) * kAileronUnitsPerTrim, 16383, 1e-6);
}

TEST_F(FlightModelTest, OnTheGroundTheAircraftStaysLevelAndReportsIt) {
    model.SetAirborne(state, false);
    Run(1.0);
    EXPECT_EQ(state.Token(ON_GROUND), 1);
    EXPECT_EQ(state.Token(AIRBORNE), 0);
    EXPECT_EQ(Value("radioheight"), 0.0);
    EXPECT_EQ(state.Token(BANK_DEG), 0.0);
}

}  // namespace
}  // namespace sim
