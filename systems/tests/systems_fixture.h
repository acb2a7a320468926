// A test bed for the systems logic: the AFDS module's fixture of zeroed records
// behind a fake hub, bound and installed, every module sound a labelled buffer,
// the module's generator back at its seed, and the 18 Hz tick driven by hand.
// Builders put the flight deck into the states the tests start from.
#pragma once

#include "afds/tests/afds_fixture.h"

#include <vector>

#include "afds/module/module_values.h"
#include "afds/module/sound_player.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"
#include "win32/crt.h"

namespace systems_test {

using afds_test::AfdsTest;

class SystemsTest : public AfdsTest {
protected:
    void SetUp() override {
        AfdsTest::SetUp();
        Start();
        for (int32_t sound = 0; sound < SOUND_COUNT; ++sound) {
            soundBuffers[sound] = afds_test::MakeLabelledBuffer(AfdsSoundName(sound));
        }
        crt_rand_reset();
        SetTick(kStartTick);
    }

    void TearDown() override {
        crt_rand_reset();
        AfdsTest::TearDown();
    }

    void SetTick(int32_t tick) {
        tick_ = tick;
        Token(TOKEN_TICK) = tick % 65536;
    }
    void AdvanceTicks(int32_t ticks) { SetTick(tick_ + ticks); }
    int32_t Now() const { return tick_ % 65536; }

    // Runs `update` once a tick for `ticks` ticks.
    template <class F>
    void RunTicks(int32_t ticks, F update) {
        for (int32_t i = 0; i < ticks; ++i) {
            AdvanceTicks(1);
            update();
        }
    }

    // The switches of a cold flight deck that a crew sets first: battery on,
    // standby power AUTO, generators, drives, ties and utility buses on.
    void CrewSwitchesOn() {
        ElectricalSystemRecord& e = R().electrical;
        R().apu.batterySwitch = 1;
        R().apu.standbyPowerSelector = STANDBY_POWER_AUTO;
        e.leftGeneratorSwitch = e.rightGeneratorSwitch = e.apuGeneratorSwitch = 1;
        e.leftDriveConnected = e.rightDriveConnected = 1;
        e.leftBusTieSwitch = e.rightBusTieSwitch = 1;
        e.leftUtilityBusSwitch = e.rightUtilityBusSwitch = 1;
    }
    void EnginesAt(float leftSpeed, float rightSpeed) {
        R().cockpit.leftEngineSpeed = leftSpeed;
        R().cockpit.rightEngineSpeed = rightSpeed;
    }
    // Alert messages and advisories are listed only with both start selectors set.
    void StartSelectorsAuto() {
        R().overhead.leftStartSelector = R().overhead.rightStartSelector = START_SELECTOR_AUTO;
    }

    // The hub's numbered announcements since the last call, in order.
    std::vector<int32_t> Announced() {
        std::vector<int32_t> said;
        for (const auto& call : afds_test::serviceCalls) {
            if (call.service == "NumberedSound") said.push_back(call.args[0]);
        }
        afds_test::serviceCalls.clear();
        return said;
    }
    // No timed ground connection asked for: the hub's state at its load.
    void NoTimedGroundRequests() {
        HubMainRecord& hub = R().hubMain;
        hub.externalPowerConnectTickMs = hub.externalPowerDisconnectTickMs = -1;
        hub.externalAirConnectTickMs = hub.externalAirDisconnectTickMs = -1;
    }

    int32_t Position(int32_t number) const { return afds_test::records->alert.messagePositions[number]; }
    bool IsListed(int32_t number) const { return Position(number) != 0; }

    static constexpr int32_t kStartTick = 1000;
    int32_t tick_ = kStartTick;
};

}  // namespace systems_test
