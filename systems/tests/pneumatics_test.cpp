#include "systems/air_conditioning.h"
#include "systems/pneumatics.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

class PneumaticsTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        ResetPneumaticsState();
        ResetAirConditioningState();
        ElectricalSystemRecord& e = R().electrical;
        e.leftMainAcBus = e.rightMainAcBus = e.batteryBus = BUS_POWERED;
        e.leftUtilityBus = e.rightUtilityBus = BUS_POWERED;
        R().afds.simRateX100 = 100;
        StartSelectorsAuto();
        Token(TOKEN_ON_GROUND) = 1.0;
        Token(TOKEN_AMBIENT_TEMPERATURE) = 15.0;
    }
    void Update() { UpdatePneumaticsAndAirConditioning(); }
    void UpdateFor(int32_t ticks) { RunTicks(ticks, [] { UpdatePneumaticsAndAirConditioning(); }); }
    PneumaticsRecord& P() { return R().pneumatics; }
    PressurizationRecord& Pr() { return R().pressurization; }
    void ApuRunning(float speed) {
        R().apu.apuState = APU_RUNNING;
        R().cockpit.apuSpeedPercent = speed;
        P().apuBleedSwitch = 1;
    }
    void Constant(int value) { crt_rand_script(&value, 1); }
};

TEST_F(PneumaticsTest, TheEngineBleedFollowsItsTwoLawsAboutTheDrawnThreshold) {
    Constant(24576);   // threshold 74 + 8 x 24576 / 32767 = 80.0
    struct Case {
        double percent;
        double psi;
    };
    // 81 % gives 37.4 psi by the high-stage law ((81 - 78) x 0.8 + 35).
    const Case cases[] = {{49.0, 0.0}, {50.0, 22.0}, {76.0, 53.2}, {79.9, 57.88}, {81.0, 37.4}, {90.0, 44.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_NEAR(LeftEngineBleedPressure(c.percent), c.psi, 1e-9);
    }
    // Inside 69..87 the threshold stands: no draw; outside it is drawn each time.
    const unsigned before = crt_rand_count();
    LeftEngineBleedPressure(75.0);
    RightEngineBleedPressure(75.0);   // the right engine draws its own the first time
    EXPECT_EQ(crt_rand_count(), before + 1u);
    LeftEngineBleedPressure(60.0);
    EXPECT_EQ(crt_rand_count(), before + 2u);
}

TEST_F(PneumaticsTest, TheApuBleedFillsTheDuctsThroughTheOpeningIsolationValves) {
    ApuRunning(99.0f);
    Update();
    EXPECT_EQ(P().apuBleedValveOpen, 1);
    EXPECT_EQ(P().apuBleedValveInTransit, 0);   // open is what the valve was taken for at load
    EXPECT_EQ(P().apuBleedLoadCountdown, 600);
    EXPECT_EQ(P().leftIsolationValve, VALVE_OPENING);
    EXPECT_EQ(P().centerIsolationValve, VALVE_OPENING);
    EXPECT_EQ(P().centerDuctPressurePsi, 1);   // one psi a frame
    EXPECT_EQ(P().leftDuctPressurePsi, 1);     // an opening valve already lets the air through
    UpdateFor(37);
    EXPECT_EQ(P().rightIsolationValve, VALVE_OPEN);
    UpdateFor(60);
    EXPECT_EQ(P().centerDuctPressurePsi, 45);
    EXPECT_EQ(P().leftDuctPressurePsi, 45);
    EXPECT_EQ(P().rightDuctPressurePsi, 45);
    // A closed center isolation valve cuts the sides off the APU.
    P().centerIsolationSwitch = 1;
    UpdateFor(38);
    EXPECT_EQ(P().centerIsolationValve, VALVE_CLOSED);
    UpdateFor(60);
    EXPECT_EQ(P().leftDuctPressurePsi, 0);
    EXPECT_EQ(P().centerDuctPressurePsi, 45);
}

TEST_F(PneumaticsTest, TheApuGivesLessAirAbove10000Feet) {
    ApuRunning(99.0f);
    Token(TOKEN_ALTITUDE_M) = 20000.0 / 3.28;   // (45 - 29.07) psi
    UpdateFor(100);
    EXPECT_EQ(P().centerDuctPressurePsi, 15);
    EXPECT_EQ(P().leftDuctPressurePsi, 15);
}

TEST_F(PneumaticsTest, GroundAirFeedsTheLeftDuct) {
    P().groundAirConnected = 1;
    UpdateFor(100);
    EXPECT_EQ(P().leftDuctPressurePsi, 50);
    EXPECT_EQ(P().rightDuctPressurePsi, 50);   // shared through the open isolation valves
    R().electrical.batteryBus = BUS_UNPOWERED;
    UpdateFor(60);
    EXPECT_EQ(P().leftDuctPressurePsi, 0);
}

TEST_F(PneumaticsTest, RunningEnginesCloseTheApuBleedAndItsLoadCountsDown) {
    ApuRunning(99.0f);
    UpdateFor(100);
    P().leftEngineBleedSwitch = P().rightEngineBleedSwitch = 1;
    EnginesAt(62.0f, 62.0f);
    Constant(32767);   // thresholds 82: the low-stage law, (62 - 65) x 1.2 + 40 = 36.4
    UpdateFor(1);
    EXPECT_EQ(P().leftEngineBleedValveOpen, 1);
    EXPECT_EQ(P().apuBleedValveOpen, 0);
    EXPECT_EQ(P().apuBleedValveInTransit, 1);
    UpdateFor(60);
    EXPECT_EQ(P().leftDuctPressurePsi, 36);
    EXPECT_EQ(P().rightDuctPressurePsi, 36);
    EXPECT_EQ(P().centerDuctPressurePsi, 36);
    // 10 counts a second from 600 once the valve shut (61 ticks: 3 x 18 counted).
    EXPECT_EQ(P().apuBleedLoadCountdown, 570);
    // An engine starting in GND closes its own bleed, and the other's while it
    // starts on the APU's air.
    R().overhead.leftStartSelector = START_SELECTOR_GND;
    UpdateFor(1);
    EXPECT_EQ(P().leftEngineBleedValveOpen, 0);
    EXPECT_EQ(P().rightEngineBleedValveOpen, 0);
    EXPECT_EQ(P().apuBleedValveOpen, 1);
}

TEST_F(PneumaticsTest, TheDuctLoadsTakeTheStarterAndThePacksOffTheApuAir) {
    R().systemsData.ductLoadModelOption = 1;
    ApuRunning(99.0f);
    UpdateFor(40);
    R().overhead.leftStartSelector = START_SELECTOR_GND;
    UpdateFor(60);
    EXPECT_EQ(P().leftDuctPressurePsi, 20);   // 45 - 25 for the starter
    // Both packs on as well: nothing left for a start.
    Pr().leftPackSelector = Pr().rightPackSelector = 1;
    UpdateFor(60);
    EXPECT_EQ(P().leftDuctPressurePsi, 0);
    EXPECT_EQ(Pr().leftPackOperating, 0);
}

TEST_F(PneumaticsTest, APackRunsOnItsDuctAndStaysSelectedThroughAPowerLossUntilTheDuctIsDry) {
    Pr().leftPackSelector = Pr().rightPackSelector = 1;
    Update();
    EXPECT_EQ(Pr().leftPackOperating, 0);   // no air yet
    P().groundAirConnected = 1;
    UpdateFor(60);
    EXPECT_EQ(Pr().leftPackOperating, 1);
    EXPECT_EQ(Pr().rightPackOperating, 1);
    R().electrical.leftMainAcBus = BUS_UNPOWERED;
    Pr().leftPackSelector = 0;
    UpdateFor(1);
    EXPECT_EQ(Pr().leftPackOperating, 1);
    P().groundAirConnected = 0;
    UpdateFor(60);
    EXPECT_EQ(Pr().leftPackOperating, 0);
    P().groundAirConnected = 1;
    UpdateFor(60);
    EXPECT_EQ(Pr().leftPackOperating, 0);   // forgotten with the duct
}

}  // namespace
}  // namespace systems_test
