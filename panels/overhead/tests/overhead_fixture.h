// A test bed for BQ52Overhead: zeroed shared records behind a fake hub on the
// simulator's window, gaugekit's fake panel functions, and a log of the hub's
// click services. Connect() binds the module as Hydraulics' connect does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/tests/fake_panel.h"
#include "gaugekit/tests/hub_fixture_records.h"
#include "panels/overhead/overhead_gauge.h"
#include "panels/overhead/overhead_module.h"
#include "win32/host.h"

namespace overhead_test {

struct Click {
    std::string service;   // "sound" or "guarded"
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

class OverheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        win32host::Reset();
        ResetOverheadModule();
        fake_panel::Install();
        static HubFixtureRecords storage;
        storage = HubFixtureRecords{};
        records = &storage;
        clicks.clear();
        FillHubFixtureTable(&hubTable, records);
        records->hubMain.switchSoundService = FakeSwitchSound;
        records->hubMain.switchSoundService2 = FakeGuardedSound;
        HWND window = CreateWindowExA(0, kSimulatorWindowClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FakeHubWindow));
        records->hubMain.simulatorWindow = window;
        win32host::RegisterModuleName("ZOMA.dll", reinterpret_cast<HMODULE>(0x1000));
        fake_panel::tokens[TICK18] = 1000;
    }
    void TearDown() override {
        ResetOverheadModule();
        records = nullptr;
    }

    HubFixtureRecords& R() { return *records; }
    double& Token(GAUGE_TOKEN id) { return fake_panel::tokens[id]; }
    void Connect() { OverheadGaugeCallback(&hydraulicsGauge, PANEL_SERVICE_CONNECT_TO_WINDOW, 0); }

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
    // The element's result, as the simulator's update asks for it.
    double Update(GAUGEHDR& gauge, uint32_t id) {
        PELEMENT_HEADER element = FindOverheadElement(&gauge, id);
        EXPECT_NE(element, nullptr) << "no element " << id;
        if (element == nullptr) return kDark;
        switch (element->element_type) {
            case ELEMENT_TYPE_ICON: return reinterpret_cast<PELEMENT_ICON>(element)->update_cb(element);
            case ELEMENT_TYPE_NEEDLE: return reinterpret_cast<PELEMENT_NEEDLE>(element)->update_cb(element);
            case ELEMENT_TYPE_MOVING_IMAGE: return reinterpret_cast<PELEMENT_MOVING_IMAGE>(element)->update_y_cb(element);
            default: return kDark;
        }
    }
    bool Lit(GAUGEHDR& gauge, uint32_t id) { return Update(gauge, id) == kLit; }
};

}  // namespace overhead_test
