// A test bed for BQ52Pedestal: zeroed shared records behind a fake hub on the
// simulator's window, gaugekit's fake panel functions, and a log of the hub's
// click services. Connect() binds the module as a gauge's connect does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/tests/fake_panel.h"
#include "gaugekit/tests/hub_fixture_records.h"
#include "panels/pedestal/pedestal_gauge.h"
#include "panels/pedestal/pedestal_module.h"
#include "win32/host.h"

namespace pedestal_test {

struct Click {
    std::string service;   // "sound", "guarded" or "fuel"
    int32_t state;
};

inline HubFixtureRecords* records = nullptr;
inline SystemHubTable hubTable;
inline std::vector<Click> clicks;

inline LRESULT CALLBACK FakeHubWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kHubMessageVersion) return kRequiredHubVersion;
    if (message == kHubMessageTableAddress) return reinterpret_cast<LRESULT>(&hubTable);
    return DefWindowProcA(window, message, wParam, lParam);
}
inline void FakeSwitchSound(int32_t state) { clicks.push_back({"sound", state}); }
inline void FakeGuardedSound(int32_t state) { clicks.push_back({"guarded", state}); }
inline void FakeFuelSound(int32_t state) { clicks.push_back({"fuel", state}); }

class PedestalTest : public ::testing::Test {
protected:
    void SetUp() override {
        win32host::Reset();
        ResetPedestalModule();
        fake_panel::Install();
        fake_panel::keyEvents.clear();
        static HubFixtureRecords storage;
        storage = HubFixtureRecords{};
        records = &storage;
        clicks.clear();
        FillHubFixtureTable(&hubTable, records);
        records->hubMain.switchSoundService = FakeSwitchSound;
        records->hubMain.switchSoundService2 = FakeGuardedSound;
        records->hubMain.fuelControlSoundService = FakeFuelSound;
        HWND window = CreateWindowExA(0, kSimulatorWindowClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FakeHubWindow));
        records->hubMain.simulatorWindow = window;
        win32host::RegisterModuleName("ZOMA.dll", reinterpret_cast<HMODULE>(0x1000));
        fake_panel::tokens[TICK18] = 1000;
    }
    void TearDown() override {
        ResetPedestalModule();
        records = nullptr;
    }

    HubFixtureRecords& R() { return *records; }
    void Connect() { PedestalGaugeCallback(&fireGauge, PANEL_SERVICE_CONNECT_TO_WINDOW, 0); }

    // Rectangle n of a gauge's list, counting every entry as the simulator does.
    BOOL ClickRect(GAUGEHDR& gauge, int n, FLAGS32 flags = MOUSE_LEFTSINGLE) {
        PIXPOINT point = {gauge.mouse_rect[n].relative_box.size_x / 2, gauge.mouse_rect[n].relative_box.size_y / 2};
        return gauge.mouse_rect[n].mouse_function(flags != 0 ? &point : nullptr, flags);
    }
    void Command(double value) { R().hubMain.commandValue = value; }
    void PowerAllBuses() {
        ElectricalSystemRecord& e = R().electrical;
        e.leftMainAcBus = e.rightMainAcBus = e.standbyAcBus = e.standbyDcBus = BUS_POWERED;
        e.batteryBus = e.hotBatteryBus = BUS_POWERED;
    }
    double Update(GAUGEHDR& gauge, uint32_t id) {
        PELEMENT_HEADER element = FindPedestalElement(&gauge, id);
        EXPECT_NE(element, nullptr) << "no element " << id;
        if (element == nullptr) return pedestal::kDark;
        if (element->element_type == ELEMENT_TYPE_ICON) return reinterpret_cast<PELEMENT_ICON>(element)->update_cb(element);
        return pedestal::kDark;
    }
    bool Lit(GAUGEHDR& gauge, uint32_t id) { return Update(gauge, id) == pedestal::kLit; }
    int EventCount(ID32 id) {
        int n = 0;
        for (const auto& e : fake_panel::keyEvents) n += e.first == id ? 1 : 0;
        return n;
    }
};

}  // namespace pedestal_test
