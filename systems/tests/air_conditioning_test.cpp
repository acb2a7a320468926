#include "systems/air_conditioning.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

class AirConditioningTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        ResetAirConditioningState();
        ElectricalSystemRecord& e = R().electrical;
        e.leftMainAcBus = e.rightMainAcBus = e.batteryBus = BUS_POWERED;
        e.leftUtilityBus = e.rightUtilityBus = BUS_POWERED;
        R().afds.simRateX100 = 100;
        Token(TOKEN_AMBIENT_TEMPERATURE) = 15.0;
        Constant(0);
    }
    void Update() { UpdateAirConditioning(); }
    void UpdateFor(int32_t ticks) { RunTicks(ticks, [] { UpdateAirConditioning(); }); }
    PressurizationRecord& Pr() { return R().pressurization; }
    void Constant(int value) { crt_rand_script(&value, 1); }
    void Zones(double zone3, double zone2, double zone1) {
        Pr().zone3TemperatureF = zone3;
        Pr().zone2TemperatureF = zone2;
        Pr().zone1TemperatureF = zone1;
    }
    void Selectors(int32_t zone3, int32_t zone2, int32_t zone1) {
        Pr().zone3TemperatureSelector = zone3;
        Pr().zone2TemperatureSelector = zone2;
        Pr().zone1TemperatureSelector = zone1;
    }
    void PacksOperating(int32_t left, int32_t right) {
        Pr().leftPackOperating = left;
        Pr().rightPackOperating = right;
    }
};

TEST_F(AirConditioningTest, TheZonesGoTowardThePacksAirAndTheTrimAir) {
    struct Case {
        const char* name;
        int32_t packsOperating;
        bool exitOpen;
        bool trimAir;
        int32_t leftPack, rightPack;   // selectors
        int32_t failure;
        bool leftMain;
        int32_t zone3, zone2, zone1;   // selectors
        double target3, target2, target1;
    };
    const Case cases[] = {
        {"no pack, doors shut: the cabin heats up", 0, false, true, 1, 1, 0, true, 50, 50, 50, 95, 95, 95},
        {"no pack, an exit open: outside air", 0, true, true, 1, 1, 0, true, 50, 50, 50, 59, 59, 59},
        {"trim air: each zone its selector", 2, false, true, 1, 1, 0, true, 50, 0, 100, 75, 65, 85},
        {"no trim air: the packs' 75 F", 2, false, false, 1, 1, 0, true, 50, 0, 100, 75, 75, 75},
        {"a zone without trim control takes the packs' air", 2, false, true, 1, 1, 0, true, 101, 25, 100, 70, 70, 85},
        {"a failed AUTO pack beside an OFF one: 90 F and nothing cooler", 1, false, true, 1, 0, 1, true, 50, 50, 50, 90,
         90, 90},
        {"an unpowered pack gives 85 F", 2, false, true, 1, 3, 0, false, 0, 50, 100, 65, 75, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAirConditioningState();
        PacksOperating(c.packsOperating > 0, c.packsOperating > 1);
        R().doors.exitOpenState = c.exitOpen ? 1 : 0;
        Pr().trimAirSwitch = c.trimAir ? 1 : 0;
        Pr().leftPackSelector = c.leftPack;
        Pr().rightPackSelector = c.rightPack;
        Pr().packFailure = c.failure;
        R().electrical.leftMainAcBus = c.leftMain ? BUS_POWERED : BUS_UNPOWERED;
        Selectors(c.zone3, c.zone2, c.zone1);
        // Within one step (0.5 F) of the target, each zone reaches it.
        Zones(c.target3 + 0.3, c.target2 - 0.3, c.target1 + 0.3);
        Update();
        EXPECT_DOUBLE_EQ(Pr().zone3TemperatureF, c.target3);
        EXPECT_DOUBLE_EQ(Pr().zone2TemperatureF, c.target2);
        EXPECT_DOUBLE_EQ(Pr().zone1TemperatureF, c.target1);
    }
    // The zone without trim control shows its INOP light.
    EXPECT_EQ(Pr().zone1InopLight, 0);
    Selectors(101, 50, 50);
    Update();
    EXPECT_EQ(Pr().zone3InopLight, 1);
    EXPECT_EQ(Pr().zone2InopLight, 0);
    Pr().trimAirSwitch = 0;
    Update();
    EXPECT_EQ(Pr().zone1InopLight + Pr().zone2InopLight + Pr().zone3InopLight, 3);
}

TEST_F(AirConditioningTest, TheTemperaturesMoveAtTheTimeRateAndNotAtAFactorOfZero) {
    Zones(50, 50, 50);   // no pack: toward 95, 0.5 F a step
    Update();
    EXPECT_DOUBLE_EQ(Pr().zone1TemperatureF, 50.5);
    // Half speed, fans off: every 810 x 100 / 50 / 2 = 810 ticks.
    R().afds.simRateX100 = 50;
    UpdateFor(810);
    EXPECT_DOUBLE_EQ(Pr().zone1TemperatureF, 50.5);
    UpdateFor(1);
    EXPECT_DOUBLE_EQ(Pr().zone1TemperatureF, 51.0);
    R().afds.simRateX100 = 0;
    UpdateFor(20000);
    EXPECT_DOUBLE_EQ(Pr().zone1TemperatureF, 51.0);
}

TEST_F(AirConditioningTest, CoolAirClearsTheCargoHeatOverheat) {
    R().doors.cargoHeatForwardOverheat = R().doors.cargoHeatAftOverheat = 1;
    Token(TOKEN_AMBIENT_TEMPERATURE) = 20.0;
    const int draws[] = {0, 0, 0, 16000, 17000};   // zones, then forward and aft: 16000 / 32767 x 20 < 10
    crt_rand_script(draws, 5);
    Update();
    EXPECT_EQ(R().doors.cargoHeatForwardOverheat, 0);
    EXPECT_EQ(R().doors.cargoHeatAftOverheat, 1);
    // Too warm: drawn all the same, nothing clears; with an exit open up to 30 C.
    Token(TOKEN_AMBIENT_TEMPERATURE) = 26.0;
    ResetAirConditioningState();
    Constant(0);
    const unsigned before = crt_rand_count();
    Update();
    EXPECT_EQ(crt_rand_count() - before, 3u + 2u + 3u + 1u);   // zones, holds, thresholds, delay choice
    EXPECT_EQ(R().doors.cargoHeatAftOverheat, 1);
    R().doors.exitOpenState = 1;
    ResetAirConditioningState();
    Update();
    EXPECT_EQ(R().doors.cargoHeatAftOverheat, 0);
}

TEST_F(AirConditioningTest, AColdZoneCallsItsStationAfterItsDelayOneCallAMinute) {
    // Thresholds 70 F, delay choice 0: zone 2 after 460 s, zone 1 after 500 s.
    PacksOperating(1, 1);
    R().afds.simRateX100 = 0;   // the temperatures stand after the first step
    Zones(72, 60, 60);
    Update();
    UpdateFor(460 * 18);
    EXPECT_EQ(systemsState.cabinCalls.message[1], 0);
    UpdateFor(1);
    EXPECT_EQ(systemsState.cabinCalls.message[1], 61);
    EXPECT_EQ(R().radio.cabinCallLightStation1, 1);
    EXPECT_EQ(Played("CHIME_HI"), 1);
    // Zone 1 is due at 500 s but waits out the minute after the last call.
    UpdateFor(1080);
    EXPECT_EQ(systemsState.cabinCalls.message[0], 0);
    UpdateFor(1);
    EXPECT_EQ(systemsState.cabinCalls.message[0], 60);
    EXPECT_EQ(R().radio.cabinCallLightStation0, 1);
    // Taxiing, the cabin calls nobody.
    systemsState.cabinCalls = {};
    R().afds.speedKt = 10.0;
    UpdateFor(20000);
    EXPECT_EQ(systemsState.cabinCalls.message[1], 0);
}

TEST_F(AirConditioningTest, BothPacksOffBringACallAfterTheirDelayAndAgainWhileTheyStayOff) {
    R().afds.simRateX100 = 0;
    Zones(72, 72, 72);
    Update();
    UpdateFor(540 * 18);   // delay choice 0: the fourth entry, 540 s
    EXPECT_EQ(systemsState.cabinCalls.message[0], 0);
    UpdateFor(1);
    EXPECT_EQ(systemsState.cabinCalls.message[0], 71);   // station trunc(3 x 0 / 32767) = 0
    EXPECT_EQ(R().radio.cabinCallLightStation0, 1);
    systemsState.cabinCalls = {};
    UpdateFor(540 * 18 + 1);
    EXPECT_EQ(systemsState.cabinCalls.message[0], 71);
    // One pack back is not enough to end it; both are.
    systemsState.cabinCalls = {};
    PacksOperating(1, 1);
    UpdateFor(540 * 18 + 1);
    EXPECT_EQ(systemsState.cabinCalls.message[0], 0);
}

TEST_F(AirConditioningTest, PlaceCabinCallTakesAnyCabinStationForStationThree) {
    struct Case {
        int draw;
        int32_t station;
    };
    const Case cases[] = {{0, 0}, {16384, 1}, {32766, 2}, {32767, 3}};
    for (const Case& c : cases) {
        systemsState.cabinCalls = {};
        Constant(c.draw);
        PlaceCabinCall(systemsState.cabinCalls, 3, 64);
        EXPECT_EQ(systemsState.cabinCalls.message[c.station], 64) << c.draw;
        EXPECT_EQ(systemsState.cabinCalls.callTick[c.station], Now());
    }
    EXPECT_EQ(R().radio.cabinCallLight, 1);   // station 2's light; station 3 has none
    PlaceCabinCall(systemsState.cabinCalls, 4, 68);
    EXPECT_EQ(R().radio.cabinCallLightStation4, 1);
    PlaceCabinCall(systemsState.cabinCalls, 9, 68);   // no such station: nothing
    EXPECT_EQ(Played("CHIME_HI"), 5);
}

TEST_F(AirConditioningTest, TheFansRunUpInPitchAndWindDownBeforeTheyStop) {
    win32host::SetForegroundWindow(R().hubMain.simulatorWindow);
    Pr().leftRecircFanSwitch = 1;
    for (int i = 0; i < 19; ++i) Update();
    EXPECT_FALSE(dsoundhost::FindBuffer("FAN").playing);
    Update();
    EXPECT_TRUE(dsoundhost::FindBuffer("FAN").playing);
    EXPECT_EQ(dsoundhost::FindBuffer("FAN").frequency, 10100u);
    for (int i = 0; i < 100; ++i) Update();
    EXPECT_EQ(systemsState.fanFrequencyHz, 100000);
    EXPECT_EQ(dsoundhost::FindBuffer("FAN").frequency, 100000u);
    // A cargo fire stops the fans.
    R().alert.cargoFireFlag1 = 1;
    for (int i = 0; i < 90; ++i) Update();
    EXPECT_TRUE(dsoundhost::FindBuffer("FAN").playing);
    Update();
    EXPECT_FALSE(dsoundhost::FindBuffer("FAN").playing);
    // The pack sound came up half for the one pack running.
    EXPECT_FALSE(dsoundhost::FindBuffer("PACKS").playing);
    PacksOperating(1, 0);
    for (int i = 0; i < 120; ++i) Update();
    EXPECT_TRUE(dsoundhost::FindBuffer("PACKS").playing);
    // Its level last told to the hub on the way, at 49.5 of the 50 it came to.
    EXPECT_EQ(afds_test::serviceCalls.back().args, (std::vector<int32_t>{1, 49, 2, 1}));
}

}  // namespace
}  // namespace systems_test
