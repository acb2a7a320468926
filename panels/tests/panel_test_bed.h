// The test bed the panel modules' tests share: zeroed shared records behind a
// fake hub on the simulator's window, gaugekit's fake panel functions, and a log
// of the hub's three click services. Each module's fixture derives from it with
// its module's reset and its own connect.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/tests/fake_panel.h"
#include "gaugekit/tests/hub_fixture_records.h"
#include "win32/host.h"

namespace panel_test {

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

// One switch of a module's table: its rectangle clicked moves the record field at
// `recordOffset` (into HubFixtureRecords) from `before` to `after`, with its click.
struct SwitchCase {
    GAUGEHDR* gauge;
    int rect;
    size_t recordOffset;
    int32_t before;
    int32_t after;
    const char* sound;     // nullptr: no click
    int32_t soundState;
};
#define PANEL_FIELD(record, field) \
    offsetof(HubFixtureRecords, record) + offsetof(decltype(HubFixtureRecords::record), field)

// The tick the bed starts at: far from 0 so that a start tick of 99999 stands out.
inline constexpr double kStartTick = 1000.0;

class PanelTestBed : public ::testing::Test {
protected:
    using ModuleReset = void (*)();

    // The module's globals reset, then fresh records and a hub that answers.
    void SetUpBed(ModuleReset resetModule) {
        resetModule_ = resetModule;
        win32host::Reset();
        resetModule_();
        fake_panel::Install();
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
        fake_panel::tokens[TICK18] = kStartTick;
    }
    void TearDown() override {
        if (resetModule_ != nullptr) resetModule_();
        records = nullptr;
    }

    HubFixtureRecords& R() { return *records; }
    int32_t& Field(size_t offset) { return *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(records) + offset); }
    double& Token(GAUGE_TOKEN id) { return fake_panel::tokens[id]; }
    void Command(double value) { R().hubMain.commandValue = value; }

    // Rectangle n of a gauge's list, counting every entry as the simulator does;
    // the point is the rectangle's middle unless given.
    BOOL ClickRect(GAUGEHDR& gauge, int n, FLAGS32 flags = MOUSE_LEFTSINGLE) {
        PIXPOINT point = {gauge.mouse_rect[n].relative_box.size_x / 2, gauge.mouse_rect[n].relative_box.size_y / 2};
        return gauge.mouse_rect[n].mouse_function(flags != 0 ? &point : nullptr, flags);
    }
    BOOL ClickAt(GAUGEHDR& gauge, int n, PIXPOINT point, FLAGS32 flags) {
        return gauge.mouse_rect[n].mouse_function(&point, flags);
    }

    // Each switch of the table clicked alone: its field and its click.
    template <size_t N>
    void ExpectEachSwitchClick(const SwitchCase (&cases)[N]) {
        for (const SwitchCase& c : cases) {
            SCOPED_TRACE(std::string(c.gauge->gauge_name) + " rectangle " + std::to_string(c.rect));
            clicks.clear();
            Field(c.recordOffset) = c.before;
            ClickRect(*c.gauge, c.rect);
            EXPECT_EQ(Field(c.recordOffset), c.after);
            if (c.sound == nullptr) {
                EXPECT_TRUE(clicks.empty());
            } else {
                ASSERT_EQ(clicks.size(), 1u);
                EXPECT_EQ(clicks[0].service, c.sound);
                EXPECT_EQ(clicks[0].state, c.soundState);
            }
        }
    }

    void PowerAllBuses() {
        ElectricalSystemRecord& e = R().electrical;
        e.leftMainAcBus = e.rightMainAcBus = e.standbyAcBus = e.standbyDcBus = BUS_POWERED;
        e.batteryBus = e.hotBatteryBus = BUS_POWERED;
    }

    // The element's result, as the simulator's update asks for it (a slider's y).
    static double UpdateElement(PELEMENT_HEADER element, double none) {
        EXPECT_NE(element, nullptr) << "no such element";
        if (element == nullptr) return none;
        switch (element->element_type) {
            case ELEMENT_TYPE_ICON: return reinterpret_cast<PELEMENT_ICON>(element)->update_cb(element);
            case ELEMENT_TYPE_NEEDLE: return reinterpret_cast<PELEMENT_NEEDLE>(element)->update_cb(element);
            case ELEMENT_TYPE_MOVING_IMAGE: return reinterpret_cast<PELEMENT_MOVING_IMAGE>(element)->update_y_cb(element);
            case ELEMENT_TYPE_SLIDER: return reinterpret_cast<PELEMENT_SLIDER>(element)->update_y_cb(element);
            case ELEMENT_TYPE_STRING: return reinterpret_cast<PELEMENT_STRING>(element)->update_cb(element);
            default: return none;
        }
    }

    int EventCount(ID32 id) {
        int n = 0;
        for (const auto& e : fake_panel::keyEvents) n += e.first == id ? 1 : 0;
        return n;
    }

private:
    ModuleReset resetModule_ = nullptr;
};

}  // namespace panel_test
