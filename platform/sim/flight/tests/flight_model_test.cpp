#include "sim/flight/flight_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "sim/flight/aircraft_files.h"
#include "sim/flight/flight_events.h"
#include "sim/flight/flight_tokens.h"
#include "sim/flight/standard_atmosphere.h"
#include "sim/sim_state.h"

namespace sim {
namespace {

using namespace flight;

class FlightModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.Reset(state);
        model.SetEnginesRunning(state, true);
        model.SetAltitude(state, 10000);
        model.SetSpeed(state, 250);
        model.SetAirborne(state, true);
    }
    void Run(double seconds) {
        for (int frame = 0; frame < std::lround(seconds * 30); ++frame) model.BeginFrame(state, 33);
    }
    double Value(const char* name) {
        double value = 0.0;
        EXPECT_TRUE(model.Value(name, &value)) << name;
        return value;
    }

    SimState state;
    FlightModel model;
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
    EXPECT_NEAR(Value("tas"), mach * 661.4788 * std::sqrt(303.15 / 288.15), 1e-6);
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
    model.SetEnginesRunning(state, false);
    Run(15.0);
    EXPECT_EQ(state.Token(LEFT_COMBUSTION), 0.0);
    EXPECT_EQ(state.Token(RIGHT_COMBUSTION), 0.0);
    EXPECT_NEAR(state.Token(LEFT_N1), 0.0, 1e-6);
    EXPECT_NEAR(state.Token(LEFT_N2), 0.0, 1e-6);
}

// The fuel on board as the system reads it: each tank's gallons beside its
// level, and each engine's flow, which is what leaves its tank.
TEST_F(FlightModelTest, ItWritesEachTanksGallonsAndEachEnginesFuelFlow) {
    const double gallonsPerPound = 1.0 / state.Token(FUEL_WEIGHT_PER_GALLON);
    EXPECT_NEAR(state.Token(CENTER_TANK_GALLONS), 0.25 * 7000, 0.01);
    EXPECT_NEAR(state.Token(LEFT_MAIN_TANK_GALLONS), 0.80 * 2900, 0.01);
    EXPECT_NEAR(state.Token(RIGHT_MAIN_TANK_GALLONS), 0.80 * 2900, 0.01);
    model.SetThrottle(state, 8192, 4096);
    Run(3.0);
    const double leftFlow = state.Token(LEFT_FUEL_FLOW);
    const double rightFlow = state.Token(RIGHT_FUEL_FLOW);
    EXPECT_NEAR(leftFlow, 300 + 1.1 * Value("n1l") * Value("n1l"), 1e-9);
    EXPECT_NEAR(rightFlow, 300 + 1.1 * Value("n1r") * Value("n1r"), 1e-9);
    EXPECT_GT(leftFlow, rightFlow);
    // Each engine burns its own main; an hour's flow is a tank's gallons.
    const double leftBefore = state.Token(LEFT_MAIN_TANK_GALLONS);
    const double rightBefore = state.Token(RIGHT_MAIN_TANK_GALLONS);
    const double centerBefore = state.Token(CENTER_TANK_GALLONS);
    Run(36.0);
    const double hours = 1080 * 0.033 / 3600.0;
    EXPECT_NEAR(leftBefore - state.Token(LEFT_MAIN_TANK_GALLONS), leftFlow * gallonsPerPound * hours, 0.01);
    EXPECT_NEAR(rightBefore - state.Token(RIGHT_MAIN_TANK_GALLONS), rightFlow * gallonsPerPound * hours, 0.01);
    EXPECT_EQ(state.Token(CENTER_TANK_GALLONS), centerBefore);
    EXPECT_NEAR(state.Token(LEFT_MAIN_TANK_GALLONS) / gallonsPerPound, Value("fuell"), 1e-6);
    model.SetEnginesRunning(state, false);
    Run(1.0);
    EXPECT_EQ(state.Token(LEFT_FUEL_FLOW), 0.0);
    EXPECT_EQ(state.Token(RIGHT_FUEL_FLOW), 0.0);
}

// The starter turns an engine while its start events keep coming (the thrust
// module sends one every cycle); with its fuel on as well the engine lights and
// runs on its own, and it stops when its fuel is cut off.
TEST_F(FlightModelTest, TheStarterSpoolsTheEngineWhichLightsWithItsFuelAndStopsWithoutIt) {
    model.SetEnginesRunning(state, false);
    Run(20.0);
    const auto startEventsFor = [this](uint32_t event, double seconds) {
        for (int cycle = 0; cycle < std::lround(seconds * 10); ++cycle) {
            ApplyFlightKeyEventEffect(state, event, 0);
            Run(0.1);
        }
    };
    startEventsFor(0x102FC, 0.1);   // one event: the starter drops out
    Run(2.0);
    EXPECT_LT(state.Token(LEFT_N2), 1.0);
    startEventsFor(0x102FC, 10.0);
    EXPECT_NEAR(state.Token(LEFT_N2), 22.0, 2.0);
    EXPECT_EQ(state.Token(LEFT_COMBUSTION), 0.0);
    ApplyFlightKeyEventEffect(state, 0x101C4, 0);   // right fuel, no starter: nothing
    Run(1.0);
    EXPECT_EQ(state.Token(RIGHT_COMBUSTION), 0.0);
    startEventsFor(0x102FC, 0.3);
    ApplyFlightKeyEventEffect(state, 0x101BF, 0);   // left fuel on while the starter turns
    Run(0.1);
    EXPECT_EQ(state.Token(LEFT_COMBUSTION), 1.0);
    Run(20.0);
    EXPECT_EQ(state.Token(LEFT_COMBUSTION), 1.0);
    EXPECT_GT(state.Token(LEFT_N2), 55.0);   // up to its idle and running on its own
    ApplyFlightKeyEventEffect(state, 0x102FD, 0);   // in the air both at once light it
    Run(0.1);
    EXPECT_EQ(state.Token(RIGHT_COMBUSTION), 1.0);
    ApplyFlightKeyEventEffect(state, 0x101C3, 0);   // left cut-off
    Run(0.5);
    EXPECT_EQ(state.Token(LEFT_COMBUSTION), 0.0);
    EXPECT_EQ(state.Token(LEFT_FUEL), 0.0);
    EXPECT_EQ(state.Token(RIGHT_COMBUSTION), 1.0);
    Run(20.0);
    EXPECT_LT(state.Token(LEFT_N2), 1.0);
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

// An .air file's bytes: records of an id, a length and the bytes.
void AppendRecord(std::string* file, uint32_t id, const std::string& bytes) {
    const uint32_t header[2] = {id, static_cast<uint32_t>(bytes.size())};
    file->append(reinterpret_cast<const char*>(header), sizeof(header));
    file->append(bytes);
}

std::string TableBytes(int32_t rows, int32_t columns, const std::vector<double>& cells) {
    std::string bytes(reinterpret_cast<const char*>(&rows), 4);
    bytes.append(reinterpret_cast<const char*>(&columns), 4);
    bytes.append(reinterpret_cast<const char*>(cells.data()), cells.size() * sizeof(double));
    return bytes;
}

// A pair of two-row engine tables: the lever gives 20 + 80 x lever as the
// intermediate value and that is the corrected N1, whatever the pressure and Mach.
std::string LinearAirFile() {
    std::string file;
    AppendRecord(&file, 0x1101, std::string(12, '\x7f'));   // another record comes first
    AppendRecord(&file, kAirTableIntermediateByLever,
                 TableBytes(3, 3, {0, 0, 0, /**/ 0.0, 20.0, 20.0, /**/ 1.0, 100.0, 100.0}));
    AppendRecord(&file, kAirTableN1ByIntermediate,
                 TableBytes(3, 3, {0, 0, 0.9, /**/ 0.0, 0.0, 0.0, /**/ 100.0, 100.0, 100.0}));
    return file;
}

struct AircraftFolder {
    explicit AircraftFolder(const std::string& air, const std::string& config = "[fltsim.0]\nsim=Twin\n") {
        path = std::filesystem::temp_directory_path() /
               ("flight_model_aircraft_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path);
        std::ofstream(path / "AIRCRAFT.CFG", std::ios::binary) << config;
        std::ofstream(path / "twin.air", std::ios::binary) << air;
    }
    ~AircraftFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

TEST_F(FlightModelTest, WithTheAircraftsEngineTablesTheLeverGivesTheirN1) {
    const AircraftFolder folder(LinearAirFile());
    std::string note;
    model.LoadAircraft(folder.path.string(), &note);
    EXPECT_EQ(note, "");
    model.SetThrottle(state, 8192, 8192);
    Run(10.0);
    // 60 % corrected at the -4.81 degrees C of 10000 ft.
    const double n1 = 60.0 * std::sqrt((273.15 - 4.8120) / 288.15);
    EXPECT_NEAR(state.Token(LEFT_N1), n1, 0.01);
    EXPECT_NEAR(model.LeverForN1(n1), 8192, 1.0);
    EXPECT_EQ(model.LeverForN1(10.0), 0.0);       // below idle: the closed lever
    EXPECT_EQ(model.LeverForN1(150.0), 16383.0);  // beyond full: the stop
}

TEST(AircraftFiles, AConfigNamesItsFlightModelInItsFirstFltsimEntry) {
    EXPECT_EQ(FlightModelName("; comment\n[General]\nsim=Wrong\n[FLTSIM.0]\r\ntitle=x\r\n Sim = Twin \r\n"), "Twin");
    EXPECT_EQ(FlightModelName("[fltsim.0]\ntitle=no model\n"), "");
    EXPECT_EQ(FlightModelName("[fltsim.0]\nsim=..\\..\\other\n"), "");   // a name, never a path
}

// What a damaged file gives: the tables before the damage, none of a bad one.
TEST(AircraftFiles, ABadRecordLeavesItsTableOutAndACutFileEndsTheReading) {
    const std::string good = LinearAirFile();
    auto parse = [](const std::string& bytes) {
        return ParseAirFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    };
    EXPECT_TRUE(parse(good).Usable());
    EXPECT_EQ(parse(good).intermediateByLever.At(2, 1), 100.0);

    std::string cut = good.substr(0, good.size() - 4);   // the last table runs past the end
    EXPECT_TRUE(parse(cut).intermediateByLever.Usable());
    EXPECT_FALSE(parse(cut).n1ByIntermediate.Usable());

    for (const auto& counts : {std::pair<int32_t, int32_t>{-1, 3}, {3, 0}, {4, 3}, {0x40000000, 0x40000000}}) {
        std::string file;
        AppendRecord(&file, kAirTableIntermediateByLever, TableBytes(counts.first, counts.second, std::vector<double>(9)));
        EXPECT_FALSE(parse(file).intermediateByLever.Usable()) << counts.first << " x " << counts.second;
    }
    std::string notFinite;
    AppendRecord(&notFinite, kAirTableIntermediateByLever, TableBytes(3, 3, {0, 0, 0, 0, NAN, 20, 1, 100, 100}));
    EXPECT_FALSE(parse(notFinite).intermediateByLever.Usable());
    EXPECT_FALSE(parse(std::string("\x04\x15\0\0\xff\xff\xff\xff", 8)).intermediateByLever.Usable());
}

TEST_F(FlightModelTest, WithoutTheAircraftsFilesTheEnginesRunOnTheLinearSchedule) {
    std::string note;
    model.LoadAircraft("/nonexistent/aircraft", &note);
    EXPECT_EQ(note, "no Aircraft.cfg");
    const AircraftFolder noModel(LinearAirFile(), "[fltsim.0]\nsim=Missing\n");
    model.LoadAircraft(noModel.path.string(), &note);
    EXPECT_EQ(note, "no Missing.air");
    model.SetThrottle(state, 8192, 8192);
    Run(10.0);
    EXPECT_NEAR(state.Token(LEFT_N1), kLinearIdleN1 + (kLinearFullN1 - kLinearIdleN1) * 8192 / 16384, 0.1);
}

// ISA values against the published table: 36089 ft and 40000 ft.
TEST(StandardAtmosphere, FollowsTheIsaTableAboveTheTropopauseToo) {
    EXPECT_NEAR(IsaPressureRatio(0), 1.0, 1e-12);
    EXPECT_NEAR(IsaPressureRatio(36089.24), 0.22336, 2e-5);
    EXPECT_NEAR(IsaPressureRatio(40000), 0.18509, 2e-5);
    EXPECT_NEAR(IsaTemperatureC(40000), -56.5, 1e-9);
    EXPECT_NEAR(CasFromMach(MachFromCas(280, 0.3), 0.3), 280, 1e-9);
    EXPECT_NEAR(MachFromCas(661.4788, 1.0), 1.0, 1e-9);   // the speed of sound at sea level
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

// The configuration's drag as level-flight N1 at 150 kt: nothing clean or in the
// speedbrake's ARMED band, in proportion to the surfaces, legs and handle.
TEST(FlightModelDrag, TheConfigurationAddsItsN1AndNothingClean) {
    struct Case {
        double flaps, gear, spoilers, n1;
    } const cases[] = {
        {0, 0, 0, 0},         {0, 0, 2300, 0},     {16383, 0, 0, 30},     {3950, 0, 0, 30 * 3950 / 16383.0},
        {0, 16383, 0, 10},    {0, 0, 16383, 15},   {16383, 16383, 16383, 55},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(FlightModel::ConfigurationN1(150, c.flaps, c.gear, c.spoilers), c.n1, 1e-9)
            << c.flaps << " " << c.gear << " " << c.spoilers;
    }
    EXPECT_NEAR(FlightModel::ConfigurationN1(300, 16383, 0, 0), 120, 1e-9);   // the dynamic pressure
}

TEST_F(FlightModelTest, WithFlapsThirtyAndTheGearDownTheApproachNeedsThrustAndIdleSlows) {
    model.SetAltitude(state, 1000);
    const double cleanN1 = FlightModel::EquilibriumN1(145, 1000);
    state.SetToken(FLAPS_LEFT, 16380);
    state.SetToken(FLAPS_RIGHT, 16380);
    state.SetToken(GEAR_HANDLE, kGearDownPosition);
    state.SetToken(GEAR_FREE, 1);
    Run(25.0);
    EXPECT_EQ(Value("gear"), kGearDownPosition);
    model.SetSpeed(state, 145);   // steady flight in this configuration
    EXPECT_NEAR(model.LevelFlightN1(state), 72, 1.0);
    EXPECT_GT(model.LevelFlightN1(state), cleanN1 + 25);
    EXPECT_NEAR(Value("n1l"), model.LevelFlightN1(state), 0.5);
    Run(30.0);
    EXPECT_NEAR(Value("ias"), 145, 0.5);
    model.SetThrottle(state, 0, 0);
    Run(10.0);
    EXPECT_LT(Value("ias"), 137);
    // The speedbrake out adds its drag; in the ARMED band it adds none.
    const double level = model.LevelFlightN1(state);
    state.TriggerKeyEvent(0x10212, 0);
    EXPECT_EQ(model.LevelFlightN1(state), level);
    state.TriggerKeyEvent(0x100FA, 16383);
    EXPECT_GT(model.LevelFlightN1(state), level + 10);
}

// The rollout from 140 kt at idle with the gear down: each way of stopping and
// its deceleration over the first second.
TEST_F(FlightModelTest, OnTheGroundTheBrakesAutobrakeReversersAndParkingBrakeSlowIt) {
    struct Case {
        const char* what;
        uint32_t token;
        double value;
        double lever;
        double lowKtPerS, highKtPerS;
    } const cases[] = {
        {"rolling out", 0, 0, 0, 1.2, 1.7},
        {"the pedals at full", BRAKE_APPLICATION, 16383, 0, 7.0, 8.0},
        {"the pedals at half", BRAKE_APPLICATION, 8192, 0, 4.2, 4.9},
        {"the parking brake against takeoff thrust", PARKING_BRAKE, 1, 16383, 5.9, 6.1},
        {"the autobrake without a touchdown", SIM_AUTOBRAKE, 4, 0, 1.2, 1.7},
        {"full reverse", 0, 0, kReverseLeverFull, 2.0, 4.0},
    };
    for (const Case& c : cases) {
        model.Reset(state);
        model.SetEnginesRunning(state, true);
        model.SetAirborne(state, false);
        state.SetToken(BRAKE_APPLICATION, 0);
        state.SetToken(PARKING_BRAKE, 0);
        EXPECT_EQ(state.Token(SIM_AUTOBRAKE), 1);   // the simulator's autobrake starts off
        state.SetToken(LEFT_THROTTLE, c.lever);
        state.SetToken(RIGHT_THROTTLE, c.lever);
        Run(8.0);   // the engines spool
        model.SetSpeed(state, 140);
        if (c.token != 0) state.SetToken(c.token, c.value);
        const double before = Value("ias");
        Run(1.0);
        const double decel = before - Value("ias");
        EXPECT_GE(decel, c.lowKtPerS) << c.what;
        EXPECT_LE(decel, c.highKtPerS) << c.what;
    }
    EXPECT_GT(Value("n1l"), 55.0);   // the reversers run the engines up
    Run(120.0);
    EXPECT_EQ(Value("ias"), 0.0);   // and never past a stop
}

TEST_F(FlightModelTest, TheLandingAutobrakeHoldsItsDecelerationFromTheTouchdownToTheStop) {
    model.SetGroundElevation(state, 0);
    model.SetAltitude(state, 20);
    model.SetSpeed(state, 140);
    state.SetToken(SIM_AUTOBRAKE, 4);
    model.SetThrottle(state, 0, 0);
    state.SetToken(ELEVATOR_TRIM_RAD, (FlightModel::EquilibriumTrimUnits(140, 0) - 2000) / kTrimUnitsPerRadian);
    for (int frame = 0; frame < 300 && model.Aircraft().airborne; ++frame) model.BeginFrame(state, 33);
    ASSERT_FALSE(model.Aircraft().airborne);
    const double touchdown = Value("ias");
    Run(5.0);
    EXPECT_NEAR((touchdown - Value("ias")) / 5.0, 3.6, 0.1);
    Run(60.0);
    EXPECT_EQ(Value("ias"), 0.0);
    // 140 kt at 3.6 kt/s: about 4600 ft.
    EXPECT_NEAR(Value("rollout"), 4600, 300);
}

TEST_F(FlightModelTest, TheRtoBrakesOnceTheLeversComeBackAtSpeed) {
    model.SetAirborne(state, false);
    model.SetSpeed(state, 60);
    state.SetToken(SIM_AUTOBRAKE, 0);
    model.SetThrottle(state, 16383, 16383);
    Run(12.0);
    ASSERT_GT(Value("ias"), 90.0);
    model.SetThrottle(state, 0, 0);
    Run(7.0);   // the engines spool down
    const double before = Value("ias");
    Run(1.0);
    EXPECT_GT(before - Value("ias"), 6.0);
}

// The gear runs to its handle in 20 s, only with its power (token 0x303), and on
// the ground never comes up.
TEST_F(FlightModelTest, TheGearFollowsItsHandleWhileItHasPowerAndStaysDownOnTheGround) {
    EXPECT_EQ(Value("gear"), 0.0);   // placed in the air clean
    state.TriggerKeyEvent(0x10220, 0);
    EXPECT_EQ(state.Token(GEAR_HANDLE), kGearDownPosition);
    Run(5.0);
    EXPECT_EQ(Value("gear"), 0.0);   // no power yet
    state.TriggerKeyEvent(0x1033B, 0);
    EXPECT_EQ(state.Token(GEAR_FREE), 1);
    Run(10.0);
    EXPECT_NEAR(Value("gear"), kGearDownPosition * 9.9 / 20.0, 5);   // 300 frames of 33 ms
    Run(11.0);
    EXPECT_EQ(state.Token(GEAR_POSITION_NOSE), kGearDownPosition);
    EXPECT_EQ(state.Token(GEAR_POSITION_LEFT), kGearDownPosition);
    state.TriggerKeyEvent(0x100A4, 0);   // set: up
    Run(21.0);
    EXPECT_EQ(state.Token(GEAR_POSITION_RIGHT), 0.0);
    // A lift-off keeps the gear down; on the ground the handle up moves nothing.
    model.SetAirborne(state, false);
    state.TriggerKeyEvent(0x1021F, 0);
    Run(5.0);
    EXPECT_EQ(Value("gear"), kGearDownPosition);
    model.SetAltitude(state, 450);
    model.LiftOff(state);
    EXPECT_EQ(state.Token(ON_GROUND), 0);
    EXPECT_EQ(Value("gear"), kGearDownPosition);
    Run(1.0);
    EXPECT_LT(Value("gear"), kGearDownPosition);   // the handle was up: now it comes up
}

TEST_F(FlightModelTest, TheSurfacePositionAndRudderTrimEventsSetTheirTokens) {
    state.TriggerKeyEvent(0x1009F, static_cast<uint32_t>(-8191));
    EXPECT_NEAR(state.Token(AILERON_TRIM) * kAileronUnitsPerTrim, 8191, 1e-6);
    state.TriggerKeyEvent(0x1009E, 3000);
    EXPECT_NEAR(state.Token(ELEVATOR_POSITION), -0.1, 1e-12);
    state.TriggerKeyEvent(0x100A0, static_cast<uint32_t>(-3990));
    EXPECT_NEAR(state.Token(RUDDER), 0.1, 1e-12);
    state.TriggerKeyEvent(0x102E7, 0);
    state.TriggerKeyEvent(0x102E7, 0);
    state.TriggerKeyEvent(0x102E6, 0);
    EXPECT_NEAR(state.Token(RUDDER_TRIM_RAD), 0.1 * M_PI / 180.0, 1e-12);
    for (int step = 0; step < 300; ++step) state.TriggerKeyEvent(0x102E6, 0);
    EXPECT_NEAR(state.Token(RUDDER_TRIM_RAD), -20.0 * M_PI / 180.0, 1e-12);
}

}  // namespace
}  // namespace sim
