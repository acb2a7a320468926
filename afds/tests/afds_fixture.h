// A test bed for the AFDS module: zeroed shared records behind a fake hub on the
// simulator's window, the panel functions of gaugekit's fake, the virtual clock,
// and spies on the hub's services. Builders put the aircraft into the states the
// tests start from; Frame() runs one frame of the claiming instance.
#pragma once

#include "gaugekit/tests/hub_fixture_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "afds/module/afds_frame.h"
#include "gaugekit/records/air_data_block.h"
#include "afds/module/sim_access.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/records/all_records.h"
#include "gaugekit/tests/fake_panel.h"
#include "sound/dsound_host.h"
#include "win32/host.h"

namespace afds_test {

struct FixtureRecords : HubFixtureRecords {
    AirDataBlock airData;
    char claim[kHubClaimBufferBytes];
    char addonPath[256];
};

// Calls of the hub services, in order.
struct ServiceCall {
    std::string service;
    std::vector<int32_t> args;
};

inline FixtureRecords* records = nullptr;
inline SystemHubTable hubTable;
inline std::vector<ServiceCall> serviceCalls;
inline std::map<int, int32_t> pressedWords;   // assignment word -> key test answer (every mode)

inline LRESULT CALLBACK FakeHubWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kHubMessageVersion) return kRequiredHubVersion;
    if (message == kHubMessageTableAddress) return reinterpret_cast<LRESULT>(&hubTable);
    return DefWindowProcA(window, message, wParam, lParam);
}

inline int32_t FakeKeyTest(uint32_t* word, int32_t mode) {
    const int index = static_cast<int>(word - records->keys.words);
    auto it = pressedWords.find(index);
    return it != pressedWords.end() ? it->second : 0;
}

inline void RecordService(const char* name, std::vector<int32_t> args) { serviceCalls.push_back({name, std::move(args)}); }
inline void FakeSwitchSound(int32_t kind) { RecordService("SwitchSound", {kind}); }
inline void FakeNumberedSound(int32_t number, double, int32_t mode) { RecordService("NumberedSound", {number, mode}); }
inline std::map<void*, std::string> hubSoundNames;   // the loader's handles
inline void FakeSoundControl(void* handle, int32_t volume, int32_t action, int32_t level) {
    RecordService("SoundControl", {handle != nullptr ? 1 : 0, volume, action, level});
    auto it = hubSoundNames.find(handle);
    if (it != hubSoundNames.end() && action >= 0) win32host::RecordSound(it->second);
}

// The hub's loader: slot B is a DirectSound buffer whose data
// carries the sound's name.
inline std::vector<LPDIRECTSOUND> hubDevices;

// A DirectSound buffer whose data carries the label, on a device of its own.
inline LPDIRECTSOUNDBUFFER MakeLabelledBuffer(const std::string& name) {
    LPDIRECTSOUND device = nullptr;
    if (FAILED(DirectSoundCreate(nullptr, &device, nullptr))) return nullptr;
    hubDevices.push_back(device);
    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0};
    const std::string label = std::string("SND:") + name;
    DSBUFFERDESC description = {sizeof(DSBUFFERDESC), 0xAA, static_cast<DWORD>(label.size() + 64), 0, &format, {}};
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    device->CreateSoundBuffer(&description, &buffer, nullptr);
    void* part1 = nullptr;
    DWORD bytes1 = 0;
    buffer->Lock(0, description.dwBufferBytes, &part1, &bytes1, nullptr, nullptr, 0);
    std::memset(part1, 0x80, bytes1);
    std::memcpy(part1, label.c_str(), label.size() + 1);
    buffer->Unlock(part1, bytes1, nullptr, 0);
    return buffer;
}

// The hub's loader: slot B is a DirectSound buffer, here one
// whose data carries the sound's name.
inline void FakeHubSound(void* module, void** slotA, void** slotB, int32_t action, const char* name, int32_t flags) {
    RecordService("HubSound", {action});
    if (action != 0) return;
    LPDIRECTSOUNDBUFFER buffer = MakeLabelledBuffer(name);
    hubSoundNames[buffer] = name;
    *slotA = buffer;
    *slotB = buffer;
}

// The aircraft model's named variables answer "(L:name,number)" with their value,
// as the simulator does; everything else goes to gaugekit's fake.
inline BOOL FSAPI CalculatorWithNamedVariables(PCSTRINGZ code, FLOAT64* f, SINT32* i, PCSTRINGZ* s) {
    const std::string text = code;
    if (text.rfind("(L:", 0) == 0 && text.find(',') != std::string::npos) {
        const std::string name = text.substr(3, text.find(',') - 3);
        const ID id = fake_panel::CheckNamedVariable(name.c_str());
        const double value = id != static_cast<ID>(-1) ? fake_panel::namedVariableValues[id] : 0.0;
        if (f != nullptr) *f = value;
        if (i != nullptr) *i = static_cast<SINT32>(value);
        return TRUE;
    }
    return fake_panel::ExecuteCalculatorCode(code, f, i, s);
}

inline PANELS panelTable;

inline void InstallPanel() {
    fake_panel::Install();
    panelTable = fake_panel::table;
    panelTable.execute_calculator_code = CalculatorWithNamedVariables;
    ImportTable.PANELSentry.fnptr = &panelTable;
    for (const char* name : {"ZOMACaptFD", "ZOMAFOFD", "ZOMAATSwitch"}) fake_panel::RegisterNamedVariable(name);
    for (int32_t i = 0; i < kAnimationVariableCount; ++i) fake_panel::RegisterNamedVariable(AnimationVariableName(i));
}

inline void FillTable() { FillHubFixtureTable(&hubTable, records); }

inline void FillHubFields() {
    HubMainRecord& hub = records->hubMain;
    hub.keyTest = FakeKeyTest;
    hub.switchSoundService = FakeSwitchSound;
    hub.switchSoundService2 = FakeSwitchSound;
    hub.fuelControlSoundService = FakeSwitchSound;
    hub.numberedSoundService = FakeNumberedSound;
    hub.soundControlService = FakeSoundControl;
    hub.hubSoundService = FakeHubSound;
    hub.claimString = records->claim;
    hub.addonPath = records->addonPath;
    records->alert.masterVolume = 100;
}

// Simulator and clock values of an aircraft in flight, level, at the given state.
inline void SetFlightTokens(double altitudeFt, double iasKt, double headingDeg) {
    auto& t = fake_panel::tokens;
    t[TOKEN_ALTITUDE_FT] = altitudeFt;
    t[TOKEN_ALTITUDE_M] = altitudeFt / 3.28;
    t[TOKEN_RADIO_HEIGHT_M] = altitudeFt / 3.281;
    t[TOKEN_IAS_KT] = iasKt;
    t[TOKEN_MACH_X20480] = iasKt / 661.0 * 20480.0;
    t[TOKEN_GROUND_SPEED_FPS] = iasKt / 0.5925;
    t[TOKEN_MAGNETIC_HEADING] = headingDeg;
    t[TOKEN_TRUE_HEADING] = headingDeg;
    t[TOKEN_SIM_RATE] = 1.0;
    t[TOKEN_SIM_STATE_TRIGGER_B] = 1.0;
    t[TOKEN_AIRBORNE_STATE] = 1.0;
    t[TOKEN_OAT_FOR_TAS] = 0.0;
}

class AfdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        win32host::Reset();
        dsoundhost::Reset();
        ResetAfdsModule();
        InstallPanel();
        static FixtureRecords storage;
        storage = FixtureRecords{};
        records = &storage;
        serviceCalls.clear();
        pressedWords.clear();
        hubDevices.clear();
        hubSoundNames.clear();
        FillTable();
        FillHubFields();
        HWND window = CreateWindowExA(0, kSimulatorWindowClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FakeHubWindow));
        records->hubMain.simulatorWindow = window;
        win32host::RegisterModuleName("ZOMA.dll", reinterpret_cast<HMODULE>(0x1000));
        fake_panel::tokens[TOKEN_TICK] = 1000;
    }

    void TearDown() override {
        ResetAfdsModule();
        records = nullptr;
    }

    FixtureRecords& R() { return *records; }
    AfdsRecord& afds() { return records->afds; }
    double& Token(GAUGE_TOKEN id) { return fake_panel::tokens[id]; }

    // Binds the module as its gauges' connect service does.
    void Connect(const char* parameters = "") {
        gauge.parameters = parameters;
        AfdsGaugeCallback(&gauge, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    }
    void Install(const char* parameters = "") {
        gauge.parameters = parameters;
        AfdsGaugeCallback(&gauge, PANEL_SERVICE_PRE_INSTALL, 0);
    }
    void Start(const char* parameters = "") {
        Connect(parameters);
        Install(parameters);
    }

    // Buses powered from both generators (the electrical system keeps them so
    // from the switches), hydraulics pressurised, IRUs aligned in NAV, trim
    // available, engines running.
    void PresetPowered() {
        ElectricalSystemRecord& e = R().electrical;
        e.leftMainAcBus = e.rightMainAcBus = e.standbyAcBus = e.standbyDcBus = 2;
        e.batteryBus = e.hotBatteryBus = 2;
        e.leftMainBusSource = e.rightMainBusSource = BUS_SOURCE_OWN_GENERATOR;
        e.leftGeneratorSwitch = e.rightGeneratorSwitch = 1;
        e.leftDriveConnected = e.rightDriveConnected = 1;
        e.leftBusTieSwitch = e.rightBusTieSwitch = 1;
        R().apu.batterySwitch = 1;
        R().apu.standbyPowerSelector = STANDBY_POWER_AUTO;
        for (int unit = 0; unit < kIruCount; ++unit) R().overhead.iruModeSelector[unit] = IRU_MODE_NAV;
        HydraulicsRecord& h = R().hydraulics;
        h.leftPressurePsi = h.centerPressurePsi = h.rightPressurePsi = 3000;
        h.leftControlValveB = h.centerControlValveB = 1;
        h.leftStabTrimCutout = h.rightStabTrimCutout = 1;
        // The pumps that keep the pressures, on full reservoirs.
        h.leftEnginePumpSwitch = h.rightEnginePumpSwitch = 1;
        h.centerElectricPump1Switch = h.centerElectricPump2Switch = 1;
        h.leftDemandPumpSelector = h.rightDemandPumpSelector = h.centerAirPumpSelector = DEMAND_PUMP_AUTO;
        R().overhead.iruState[0] = R().overhead.iruState[1] = R().overhead.iruState[2] = 5;
        CockpitStateRecord& c = R().cockpit;
        c.leftN1Percent = c.rightN1Percent = 60.0f;
        c.leftEngineSpeed = c.rightEngineSpeed = 80.0f;
        c.leftReservoirQuantity = c.centerReservoirQuantity = c.rightReservoirQuantity = 1.0f;
        c.airDataBlock = &R().airData;
        R().gearFlaps.autobrakeSelector = 1;
    }

    void PresetAirborne(double altitudeFt, double iasKt, double headingDeg) {
        PresetPowered();
        SetFlightTokens(altitudeFt, iasKt, headingDeg);
        R().airData.calibratedAirspeedKt = iasKt;
        R().airData.trueAirspeedKt = iasKt;
        afds().airGroundState = AIR_GROUND_AIRBORNE;
        afds().radioHeight = altitudeFt;
    }

    // One frame of the claiming instance: 50 ms of virtual time, the clock tokens
    // and the position moving, then the pre- and post-update services.
    void Frame() {
        win32host::AdvanceClock(50);
        elapsedMs += 50;
        Token(TOKEN_TICK) = 1000 + static_cast<double>(elapsedMs * 18 / 1000);
        if (positionMoves) {
            Token(TOKEN_CLOCK_SECOND) = static_cast<double>((elapsedMs / 1000) % 60);
            Token(TOKEN_LATITUDE_RAW) += 1.0;
        }
        AfdsGaugeCallback(&gauge, PANEL_SERVICE_PRE_UPDATE, 0);
        AfdsGaugeCallback(&gauge, PANEL_SERVICE_POST_UPDATE, 0);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    void Post(int32_t code, double value) {
        R().hubMain.commandCode = code;
        R().hubMain.commandValue = value;
    }

    int Count(const std::string& service) const {
        int count = 0;
        for (const ServiceCall& call : serviceCalls) count += call.service == service;
        return count;
    }
    int EventCount(ID32 id) const {
        int count = 0;
        for (const auto& event : fake_panel::keyEvents) count += event.first == id;
        return count;
    }
    std::vector<UINT32> EventValues(ID32 id) const {
        std::vector<UINT32> values;
        for (const auto& event : fake_panel::keyEvents) {
            if (event.first == id) values.push_back(event.second);
        }
        return values;
    }
    int Played(const std::string& label) const {
        int count = 0;
        for (const std::string& sound : win32host::SoundsPlayed()) count += sound == label;
        return count;
    }

    GAUGEHDR gauge = {};
    uint64_t elapsedMs = 0;
    bool positionMoves = true;   // false: position and clock stand still, as in a pause
};

}  // namespace afds_test
