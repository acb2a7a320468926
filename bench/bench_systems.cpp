// What the systems update costs each simulator frame: one SystemsUpdate of a
// powered aircraft in flight with every system of the module running (the
// electrical system and APU, the alerting with a full page of messages, the IRS
// navigating and drifting, both HF radios and VOR receivers on the audio panel,
// random failures drawn each second from the hub's list, the first officer with
// every option, the three hydraulic systems pumping with the surfaces' authorities,
// rudder ratio and lockout at 280 kt, the gear going up and down in sequence with
// its wind noise, the bleeds with their duct loads feeding both packs, the zones
// on trim air, the cabin in cruise on AUTO, the 94 key assignments polled).
#include <benchmark/benchmark.h>

#include "afds/afds_common.h"
#include "afds/module/sim_access.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/records/air_data_block.h"
#include "gaugekit/tests/fake_panel.h"
#include "gaugekit/tests/hub_fixture_records.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"
#include "systems/systems_update.h"

namespace {

HubFixtureRecords records;
AirDataBlock airData;
SystemHubTable table;
// The gear handle moves every this many frames: each sequence (at most 340
// ticks) finishes and the next one starts.
constexpr int kGearCycleFrames = 400;

int32_t NoKeyPressed(uint32_t*, int32_t) { return 0; }

void PoweredInFlight() {
    ResetSystemsModule();
    records = HubFixtureRecords{};
    FillHubFixtureTable(&table, &records);
    KeepHubEntries(&table, HubEntryRange(0, 14) | HubEntryBit(HUB_ENTRY_RADIO_AUDIO));
    fake_panel::Install();
    records.hubMain.keyTest = NoKeyPressed;
    records.apu.batterySwitch = 1;
    records.apu.standbyPowerSelector = STANDBY_POWER_AUTO;
    ElectricalSystemRecord& e = records.electrical;
    e.leftGeneratorSwitch = e.rightGeneratorSwitch = 1;
    e.leftDriveConnected = e.rightDriveConnected = 1;
    e.leftBusTieSwitch = e.rightBusTieSwitch = 1;
    e.leftUtilityBusSwitch = e.rightUtilityBusSwitch = 1;
    records.systemsData.batteryModelOption = records.systemsData.loadSheddingOption = 1;
    records.systemsData.irsPositionDriftOption = 1;
    records.cockpit.leftEngineSpeed = records.cockpit.rightEngineSpeed = 85.0f;
    records.overhead.leftStartSelector = records.overhead.rightStartSelector = START_SELECTOR_AUTO;
    for (int unit = 0; unit < kIruCount; ++unit) {
        records.overhead.iruModeSelector[unit] = IRU_MODE_NAV;
        records.overhead.iruState[unit] = IRU_STATE_NAV;
    }
    records.afds.airGroundState = AIR_GROUND_AIRBORNE;
    records.afds.simRateX100 = 100;
    RadioAudioRecord& r = records.radio;
    r.hf1Mode = r.hf2Mode = 1;
    r.hf1FrequencyKhz = 10000;
    r.hf2FrequencyKhz = 8903;
    r.hfLeftVolume = r.hfRightVolume = 50;
    r.leftVorReceiverOn = r.rightVorReceiverOn = 1;
    r.nav1FrequencyMhz = 116;
    r.nav2FrequencyMhz = 113;
    records.systemsData.failureMode = 1;
    records.systemsData.randomFailureRate = 1;   // one an hour: the draw, seldom a failure
    const uint16_t candidates[] = {601, 620, 652};
    for (uint16_t code : candidates) records.hubMain.failureCandidates[records.hubMain.failureCandidateCount++] = code;
    HubMainRecord& hub = records.hubMain;
    hub.firstOfficerActive = hub.firstOfficerHandlesGear = hub.firstOfficerHandlesFlaps = 1;
    hub.externalPowerConnectTickMs = hub.externalPowerDisconnectTickMs = -1;
    hub.externalAirConnectTickMs = hub.externalAirDisconnectTickMs = -1;
    HydraulicsRecord& h = records.hydraulics;
    h.leftEnginePumpSwitch = h.rightEnginePumpSwitch = 1;
    h.centerElectricPump1Switch = h.centerElectricPump2Switch = 1;
    h.leftDemandPumpSelector = h.rightDemandPumpSelector = h.centerAirPumpSelector = DEMAND_PUMP_AUTO;
    h.leftControlValveA = h.centerControlValveA = h.rightControlValveA = 1;
    h.leftControlValveB = h.centerControlValveB = h.rightControlValveB = 1;
    h.rudderTrimSetting = 1000;
    records.systemsData.slowHydraulicConsumptionOption = 1;
    CockpitStateRecord& c = records.cockpit;
    c.leftReservoirQuantity = c.centerReservoirQuantity = c.rightReservoirQuantity = 1.0f;
    airData.calibratedAirspeedKt = 280;
    c.airDataBlock = &airData;
    records.gearFlaps.gearLever = GEAR_LEVER_DOWN;
    auto& t = fake_panel::tokens;
    t[TOKEN_GEAR_HANDLE] = t[TOKEN_GEAR_POSITION_LEFT] = 16383;
    records.afds.radioHeight = 31000;
    records.systemsData.ductLoadModelOption = 1;
    records.pneumatics.leftEngineBleedSwitch = records.pneumatics.rightEngineBleedSwitch = 1;
    PressurizationRecord& cabin = records.pressurization;
    cabin.leftPackSelector = cabin.rightPackSelector = 1;
    cabin.leftRecircFanSwitch = cabin.rightRecircFanSwitch = cabin.trimAirSwitch = 1;
    cabin.zone1TemperatureSelector = cabin.zone2TemperatureSelector = cabin.zone3TemperatureSelector = 50;
    cabin.autoRateFpm = 500;
    cabin.flightPhase = 3;
    cabin.cabinAltitudeFt = 4500.0;
    t[TOKEN_ALTITUDE_M] = 31000 / 3.28;
    t[TOKEN_AMBIENT_TEMPERATURE] = -46;
    t[TOKEN_ALTITUDE_FT] = 31000;
    t[TOKEN_IAS_KT] = 280;
    t[TOKEN_LATITUDE_RAW] = 47.0 * 10001750.0 / 90.0;
    t[TOKEN_LONGITUDE_RAW] = -122.0 * 281474976710656.0 / 360.0;
    t[TOKEN_TICK] = 1000;
}

void BM_SystemsUpdateFrame(benchmark::State& state) {
    PoweredInFlight();
    double tick = 1000;
    for (int i = 0; i < 50; ++i) {   // the buses up, the lists filled
        fake_panel::tokens[TOKEN_TICK] = ++tick;
        SystemsUpdate(false);
    }
    int frames = 0;
    for (auto _ : state) {
        tick = tick >= 65535 ? 0 : tick + 1;
        fake_panel::tokens[TOKEN_TICK] = tick;
        if (++frames % kGearCycleFrames == 0) {
            const double handle = fake_panel::tokens[TOKEN_GEAR_HANDLE] != 0.0 ? 0.0 : 16383.0;
            fake_panel::tokens[TOKEN_GEAR_HANDLE] = fake_panel::tokens[TOKEN_GEAR_POSITION_LEFT] = handle;
        }
        SystemsUpdate(false);
        benchmark::DoNotOptimize(records.alert.messageCount);
    }
    state.counters["listed"] = records.alert.messageCount;
    state.counters["duct_psi"] = records.pneumatics.leftDuctPressurePsi;
    state.counters["cabin_ft"] = records.pressurization.cabinAltitudeFt;
}
BENCHMARK(BM_SystemsUpdateFrame);

}  // namespace

BENCHMARK_MAIN();
