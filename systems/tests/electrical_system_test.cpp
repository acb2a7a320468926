/*
 * Checks how the electrical update chooses a source for each bus, and what follows from that
 * choice: transfers, load shedding, battery life, the APU's cycle, its sound and the cabin's call.
 * Tests set switches, engine speeds and failures in the shared records and run the update, either
 * repeatedly within one tick or once per tick. The difference matters, since delays run on ticks
 * while some effects advance with each update. State is carried from update to update, so many
 * results depend on a first update that sets the starting point.
 */
#include "systems/electrical_system.h"
#include "systems/electrics_switch_handlers.h"
#include "systems_fixture.h"

namespace systems_test {
namespace {

class ElectricalTest : public SystemsTest {
protected:
    void Update() { UpdateElectricalSystem(); }
    void UpdateFor(int32_t ticks) { RunTicks(ticks, [] { UpdateElectricalSystem(); }); }
    ElectricalSystemRecord& E() { return R().electrical; }
    ApuRecord& Apu() { return R().apu; }
    // Puts the APU straight into its running state at full speed, without the door and start
    // sequence.
    void RunApu() {
        Apu().apuState = APU_RUNNING;
        Apu().apuSelector = APU_SELECTOR_ON;
        R().cockpit.apuSpeedPercent = 100.0f;
    }
};

// One row of the priority table: the engine speeds, other sources and failure to set, then the
// expected source of each bus, the number of sources in use and the left bus state, where 2 is the
// powered value.
struct SourceCase {
    const char* name;
    float leftSpeed;
    float rightSpeed;
    bool apu;
    bool external;
    int32_t leftFailure;
    int32_t leftSource;
    int32_t rightSource;
    int32_t sourceCount;
    int32_t leftBus;
};

// The source count counts separate sources, not buses: one generator feeding both sides through
// the ties gives 1, the APU with a generator gives 2. A failed bus still has its source assigned
// and counted, although the bus itself is at 0.
TEST_F(ElectricalTest, EachBusTakesItsSourceByTheRulesOfPriority) {
    const SourceCase cases[] = {
        {"both generators", 80, 80, false, false, 0, BUS_SOURCE_OWN_GENERATOR, BUS_SOURCE_OWN_GENERATOR, 2, 2},
        {"one generator feeds both through the ties", 80, 0, false, false, 0, BUS_SOURCE_OWN_GENERATOR,
         BUS_SOURCE_OTHER_GENERATOR, 1, 2},
        {"the APU alone feeds both", 0, 0, true, false, 0, BUS_SOURCE_APU, BUS_SOURCE_APU, 1, 2},
        {"the APU and a generator", 80, 0, true, false, 0, BUS_SOURCE_OWN_GENERATOR, BUS_SOURCE_APU, 2, 2},
        {"external power alone", 0, 0, false, true, 0, BUS_SOURCE_EXTERNAL, BUS_SOURCE_EXTERNAL, 1, 2},
        {"nothing", 0, 0, false, false, 0, BUS_SOURCE_NONE, BUS_SOURCE_NONE, 0, 0},
        {"a failed bus stays dark whatever feeds it", 80, 80, false, false, CHANNEL_BUS_FAILED, BUS_SOURCE_OWN_GENERATOR,
         BUS_SOURCE_OWN_GENERATOR, 2, 0},
        {"a failed generator leaves its side to the other", 80, 80, false, false, CHANNEL_GENERATOR_FAILED,
         BUS_SOURCE_OTHER_GENERATOR, BUS_SOURCE_OWN_GENERATOR, 1, 2},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Sources and stamps carry over between updates, so each row clears both the internal
        // state and the records; otherwise it would start from the previous row's sources.
        ResetElectricalSystemState();
        E() = {};
        Apu() = {};
        CrewSwitchesOn();
        EnginesAt(c.leftSpeed, c.rightSpeed);
        if (c.apu) RunApu();
        // External power takes the buses in the update it comes on.
        Update();
        if (c.external) Apu().externalPower = EXTERNAL_POWER_ON;
        E().leftChannelFailure = c.leftFailure;
        Update();
        EXPECT_EQ(E().leftMainBusSource, c.leftSource);
        EXPECT_EQ(E().rightMainBusSource, c.rightSource);
        EXPECT_EQ(E().mainBusSourceCount, c.sourceCount);
        EXPECT_EQ(E().leftMainAcBus, c.leftBus);
    }
}

// The standby buses hang on both the battery and the selector: with the selector off they go dark
// although the battery is still on. The main and utility buses stay dark throughout.
TEST_F(ElectricalTest, TheBatteryAlonePowersOnlyTheBatteryBuses) {
    Update();
    EXPECT_EQ(E().batteryBus, 0);
    EXPECT_EQ(R().cockpit.decisionHeight, 200);   // set while the battery bus is dark
    Apu().batterySwitch = 1;
    Apu().standbyPowerSelector = STANDBY_POWER_AUTO;
    Update();
    EXPECT_EQ(E().batteryBus, BUS_POWERED);
    EXPECT_EQ(E().hotBatteryBus, BUS_POWERED);
    EXPECT_EQ(E().standbyAcBus, BUS_POWERED);
    EXPECT_EQ(E().leftMainAcBus, 0);
    EXPECT_EQ(E().rightMainAcBus, 0);
    EXPECT_EQ(E().leftUtilityBus, 0);
    Apu().standbyPowerSelector = STANDBY_POWER_OFF;
    Update();
    EXPECT_EQ(E().standbyAcBus, 0);
    EXPECT_EQ(E().standbyDcBus, 0);
}

// What counts is a source coming on, not one being on. Generators that were already running don't
// take their buses back over ten ticks; switching one off and on again does, for its own side
// alone.
TEST_F(ElectricalTest, ExternalPowerTakesBothBusesAndGivesEachUpToItsGeneratorComingOnLine) {
    CrewSwitchesOn();
    EnginesAt(80, 80);
    Update();
    Apu().externalPower = EXTERNAL_POWER_ON;
    Update();
    EXPECT_EQ(E().leftMainBusSource, BUS_SOURCE_EXTERNAL);   // in the update of the change
    EXPECT_EQ(E().rightMainBusSource, BUS_SOURCE_EXTERNAL);
    UpdateFor(10);
    EXPECT_EQ(E().leftMainBusSource, BUS_SOURCE_EXTERNAL);

    E().leftGeneratorSwitch = 0;   // the left generator off, then on line again
    Update();
    E().leftGeneratorSwitch = 1;
    win32host::ClearSounds();
    Update();
    EXPECT_EQ(E().leftMainBusSource, BUS_SOURCE_OWN_GENERATOR);
    EXPECT_EQ(E().leftBusTransfer, BUS_TRANSFERRING);
    EXPECT_EQ(E().rightMainBusSource, BUS_SOURCE_EXTERNAL);
    EXPECT_EQ(Apu().externalPower, EXTERNAL_POWER_ON);
}

TEST_F(ElectricalTest, ATransferShowsForFiveTicksThenPlaysPowerXferOnce) {
    CrewSwitchesOn();
    EnginesAt(80, 80);
    Update();
    win32host::ClearSounds();
    E().rightGeneratorSwitch = 0;   // the right bus goes over to the left generator
    Update();
    EXPECT_EQ(E().rightMainBusSource, BUS_SOURCE_OTHER_GENERATOR);
    EXPECT_EQ(E().rightBusTransfer, BUS_TRANSFERRING);
    EXPECT_EQ(E().rightMainAcBus, BUS_POWERED);
    int ticksShown = 0;
    // The bound of 10 ends the loop if the transfer should never finish. The count includes the
    // tick on which the state changes back, so 5 means it was still showing after the fourth.
    for (int i = 0; i < 10 && E().rightBusTransfer == BUS_TRANSFERRING; ++i) {
        AdvanceTicks(1);
        Update();
        ++ticksShown;
    }
    EXPECT_EQ(ticksShown, 5);
    EXPECT_EQ(E().rightBusTransfer, BUS_POWERED);
    UpdateFor(10);
    EXPECT_EQ(Played("POWER_XFER"), 1);
}

// A transfer needs another source to go to. With the right side isolated and both engines stopped
// the left bus just goes dark, and no sound may play.
TEST_F(ElectricalTest, ABusLostWithoutAnotherSourceIsNoTransfer) {
    CrewSwitchesOn();
    EnginesAt(80, 0);
    E().rightBusTieSwitch = 0;   // the right side isolated
    Update();
    EXPECT_EQ(E().rightMainAcBus, 0);
    EnginesAt(0, 0);
    UpdateFor(10);
    EXPECT_EQ(E().leftMainAcBus, 0);
    EXPECT_EQ(Played("POWER_XFER"), 0);
}

// The same single source is enough on the ground but not in the air, so only the air/ground state
// changes between the two checks.
TEST_F(ElectricalTest, TheApuAloneInFlightShedsBothUtilityBuses) {
    R().systemsData.loadSheddingOption = 1;
    CrewSwitchesOn();
    RunApu();
    Update();
    EXPECT_EQ(E().leftUtilityBus, BUS_POWERED);
    afds().airGroundState = AIR_GROUND_AIRBORNE;
    Update();
    EXPECT_EQ(E().leftUtilityBusShed, 1);
    EXPECT_EQ(E().rightUtilityBusShed, 1);
    EXPECT_EQ(E().leftUtilityBus, 0);
    EXPECT_EQ(E().rightUtilityBus, 0);
    EnginesAt(80, 80);   // two sources again
    Update();
    // Shedding shows after one update, while the return of the bus is checked after a second one.
    Update();
    EXPECT_EQ(E().leftUtilityBus, BUS_POWERED);
}

// The battery lasts 97200 ticks at 1x: past the counter's 16-bit wrap.
TEST_F(ElectricalTest, ABatteryRunningTheBusesDepletesAfterNinetyMinutesAtNormalRate) {
    R().systemsData.batteryModelOption = 1;
    Apu().batterySwitch = 1;
    Apu().standbyPowerSelector = STANDBY_POWER_AUTO;
    Update();
    EXPECT_EQ(Apu().batteryDischarging, 1);
    // 97200 ticks are 90 minutes x 60 x 18, covered in 5400 steps of one second. At exactly that
    // total the battery still holds; the next step goes past it.
    for (int i = 0; i < 97200 / 18; ++i) {
        AdvanceTicks(18);
        Update();
    }
    EXPECT_EQ(Apu().batteryDepleted, 0);
    AdvanceTicks(18);
    Update();
    EXPECT_EQ(Apu().batteryDepleted, 1);
    // The depleted flag is set first, and the buses are checked as dark after one more update.
    Update();
    EXPECT_EQ(E().hotBatteryBus, 0);
    EXPECT_EQ(E().batteryBus, 0);
}

TEST_F(ElectricalTest, BelowNormalRateTheBatteryNeverDepletes) {
    R().systemsData.batteryModelOption = 1;
    // The rate is held times 100, so 50 is half speed. The loop covers 20000 x 18 = 360000 ticks,
    // more than three times the normal battery life, and the battery is still discharging at the
    // end.
    afds().simRateX100 = 50;
    Apu().batterySwitch = 1;
    for (int i = 0; i < 20000; ++i) {
        AdvanceTicks(18);
        Update();
    }
    EXPECT_EQ(Apu().batteryDischarging, 1);
    EXPECT_EQ(Apu().batteryDepleted, 0);
}

// Walks through the whole start, where each stage must be reached before the next means anything:
// the door open, the selector at START, the speed up, and only then the buses fed.
TEST_F(ElectricalTest, TheApuOpensItsDoorStartsRunsAndGivesPowerToTheBuses) {
    CrewSwitchesOn();
    Update();
    StepApuSelectorUp(nullptr, kLeftClick);   // ON: the door opens
    EXPECT_EQ(Apu().apuInletDoor, APU_DOOR_OPENING);
    // This update notes when the door began to move. It stays in transit for 180 ticks, 10
    // seconds, and is open on the next.
    Update();
    UpdateFor(180);
    EXPECT_EQ(Apu().apuInletDoor, APU_DOOR_OPENING);
    UpdateFor(1);
    EXPECT_EQ(Apu().apuInletDoor, APU_DOOR_OPEN);

    StepApuSelectorUp(nullptr, kLeftClick);   // START
    EXPECT_EQ(Apu().apuSelector, APU_SELECTOR_START);
    EXPECT_EQ(Apu().apuState, APU_STARTING);
    Token(TOKEN_AMBIENT_TEMPERATURE) = 15.0;
    Update();
    EXPECT_EQ(Apu().apuExhaustTemperature, 15.0);
    // START is held for 36 ticks, two seconds, before the selector returns to ON. The APU goes on
    // starting by itself after that.
    UpdateFor(36);
    EXPECT_EQ(Apu().apuSelector, APU_SELECTOR_START);
    UpdateFor(1);
    EXPECT_EQ(Apu().apuSelector, APU_SELECTOR_ON);   // sprung back
    // Together with the 37 ticks before, this makes 77 since the start, past the 72 at which the
    // indication first lights.
    UpdateFor(40);
    EXPECT_EQ(Apu().apuStartIndication, 1);          // the first flash, after 72 ticks
    EXPECT_EQ(E().leftMainAcBus, 0);

    R().cockpit.apuSpeedPercent = 95.0f;
    Update();
    EXPECT_EQ(Apu().apuState, APU_RUNNING);
    EXPECT_EQ(Apu().apuExhaustTemperature, 620.0);
    EXPECT_EQ(Apu().apuStartIndication, 1);
    EXPECT_EQ(Apu().apuRunning, 1);
    // The APU counts as running from the update before, but its power is checked on the buses
    // after this one.
    Update();
    EXPECT_EQ(E().leftMainBusSource, BUS_SOURCE_APU);
    EXPECT_EQ(E().rightMainBusSource, BUS_SOURCE_APU);
    EXPECT_EQ(E().leftMainAcBus, BUS_POWERED);
    EXPECT_EQ(E().apuGeneratorOffLight, 0);
}

TEST_F(ElectricalTest, TheApuRunsDownWithItsDoorClosingAndCoolsToOff) {
    CrewSwitchesOn();
    RunApu();
    Apu().apuInletDoor = APU_DOOR_OPEN;
    Apu().apuExhaustTemperature = 100.0;
    Update();
    StepApuSelectorDown(nullptr, kLeftClick);
    EXPECT_EQ(Apu().apuState, APU_RUNNING_DOWN);
    EXPECT_EQ(Apu().apuInletDoor, APU_DOOR_CLOSING);
    // Cooling goes by updates, not by time, so no ticks are needed: 100, 80, 60, 40, 20, 0. The
    // fifth update still leaves the APU running down, and the sixth turns it off.
    for (int i = 0; i < 5; ++i) Update();   // 20 degrees a frame
    EXPECT_EQ(Apu().apuState, APU_RUNNING_DOWN);
    Update();
    EXPECT_EQ(Apu().apuState, APU_OFF);
    EXPECT_EQ(Apu().apuExhaustTemperature, 0.0);
    UpdateFor(181);
    EXPECT_EQ(Apu().apuInletDoor, APU_DOOR_CLOSED);
}

TEST_F(ElectricalTest, TheApuShutsDownWithTheBatteryOffOnTheGroundOrWithoutFuel) {
    CrewSwitchesOn();
    RunApu();
    Apu().apuExhaustTemperature = 400.0;
    Apu().batterySwitch = 0;
    Update();
    EXPECT_EQ(Apu().apuState, APU_RUNNING_DOWN);
    // The battery is switched on again and the APU put back to running, so that the low left main
    // tank is the one cause left for the second shutdown.
    Apu().batterySwitch = 1;
    RunApu();
    systemsState.leftMainTankQuantity = 150.0;
    Update();
    EXPECT_EQ(Apu().apuState, APU_RUNNING_DOWN);
}

TEST_F(ElectricalTest, TheApuSoundStartsAfterTheForegroundCountdownAndFollowsTheSpeed) {
    win32host::SetForegroundWindow(R().hubMain.simulatorWindow);
    CrewSwitchesOn();
    RunApu();
    // The countdown goes by updates, since no tick passes here, and holds the sound back until the
    // twentieth.
    for (int i = 0; i < 19; ++i) Update();
    EXPECT_EQ(Count("SoundControl"), 0);
    Update();
    EXPECT_EQ(Count("SoundControl"), 1);   // started at volume 1
    Update();
    EXPECT_EQ(Count("SoundControl"), 2);   // then at the speed's volume
    R().cockpit.viewMode = 3;              // heard from outside
    R().cockpit.apuSpeedPercent = 60.0f;
    Update();
    EXPECT_TRUE(dsoundhost::FindBuffer("APU").playing);
    // At 10 percent speed the sound is stopped altogether, not just turned down.
    R().cockpit.apuSpeedPercent = 10.0f;
    Update();
    EXPECT_FALSE(dsoundhost::FindBuffer("APU").playing);
}

TEST_F(ElectricalTest, AUtilityBusLostAtAltitudeBringsACabinCallAfterHalfAMinute) {
    R().systemsData.loadSheddingOption = 1;
    CrewSwitchesOn();
    EnginesAt(80, 80);
    Token(TOKEN_ALTITUDE_FT) = 20000;
    Update();
    E().leftUtilityBusSwitch = 0;
    // The loss is noted in this update. The call is due after more than 540 ticks, 30 seconds, so
    // it comes on the 541st.
    Update();
    UpdateFor(540);
    EXPECT_EQ(systemsState.cabinCalls.message[2], 0);
    UpdateFor(1);
    EXPECT_EQ(systemsState.cabinCalls.message[2], 72);
    EXPECT_EQ(R().radio.cabinCallLight, 1);
    EXPECT_EQ(Played("CHIME_HI"), 1);
}

// A saved flight can hold a door or selector halfway with no record of when it started. The first
// update starts both timers, so 182 updates give the door its 181 ticks.
TEST_F(ElectricalTest, ADoorFoundOpeningAtLoadOpensAndNothingElseFiresAfterALoad) {
    CrewSwitchesOn();
    EnginesAt(80, 80);
    Apu().apuInletDoor = APU_DOOR_OPENING;
    Apu().apuSelector = APU_SELECTOR_START;
    UpdateFor(182);
    EXPECT_EQ(Apu().apuInletDoor, APU_DOOR_OPEN);
    EXPECT_EQ(Apu().apuSelector, APU_SELECTOR_ON);
    // Buses that come alive in the first update after a load must not count as transfers or
    // losses; 600 ticks are enough for a late sound or call to show up.
    UpdateFor(600);
    EXPECT_EQ(Played("POWER_XFER"), 0);
    EXPECT_EQ(systemsState.cabinCalls.message[2], 0);
}

TEST_F(ElectricalTest, NothingChangesWhileTheHubHoldsTheAircraft) {
    CrewSwitchesOn();
    EnginesAt(80, 80);
    // Both generators could feed the buses, so a bus still at 0 shows that the update made no
    // change while the flag is set.
    R().hubMain.holdFlag = 1;
    Update();
    EXPECT_EQ(E().leftMainAcBus, 0);
}

}  // namespace
}  // namespace systems_test
