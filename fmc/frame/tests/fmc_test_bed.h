// The test bed of the FMC module: the hub's records as plain statics, a hub on a
// simulator window answering the binding messages (so the module binds as it
// does in the simulator), a small stand-in of the panel functions (tokens and the
// panel-window test), a fresh simulator folder, and the module started as FMS's
// connect starts it. Each test starts from the module's state at load.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "fmc/frame/cdu_keys.h"
#include "fmc/frame/cdu_renderer.h"
#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_module.h"
#include "fmc/frame/fms_cycle.h"
#include "fmc/frame/key_sources.h"
#include "fmc/frame/fmc_steps.h"
#include "fmc/route/procedures_module.h"
#include "fmc/frame/tests/recording_steps.h"
#include "fmc/pages/page_frame.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"
#include "gaugekit/records/air_data_block.h"
#include "gaugekit/tests/hub_fixture_records.h"
#include "win32/host.h"

namespace fmc_test {

// The shared hub fixture's records and the FMC's own slots, with the thrust
// module's air data the FMC reads.
struct HubRecords : HubFixtureRecords, FmcHubFixtureRecords {
    AirDataBlock airData;
    SystemHubTable table;
};

inline HubRecords hub;
inline std::map<GAUGE_TOKEN, double> tokens;
inline bool cduWindowVisible = true;
// The hub's key tests: which words answer "pressed" (mode 1) and which keyboard
// event (modifiers, virtual key) each word is assigned.
inline std::map<int, int32_t> pressedWords;
inline std::map<int, std::pair<int32_t, int32_t>> assignedEvents;

inline void FSAPI LookupVar(PMODULE_VAR var) {
    var->var_old = var->var_value;
    var->var_value.n = tokens[var->id];
}
inline BOOL FSAPI PanelWindowVisible(UINT32 ident) { return ident == kCduPanelWindowIdent ? cduWindowVisible : TRUE; }

inline PANELS panels = [] {
    PANELS table = {};
    table.lookup_var = LookupVar;
    table.initialize_var = LookupVar;
    table.is_panel_window_visible_ident = PanelWindowVisible;
    return table;
}();

inline int WordOf(const uint32_t* word) { return static_cast<int>(word - hub.keys.words); }
inline int32_t KeyTest(uint32_t* word, int32_t mode) {
    auto it = pressedWords.find(WordOf(word));
    return mode == 1 && it != pressedWords.end() ? it->second : 0;
}
inline int32_t KeyEventTest(uint32_t* word, int32_t, int32_t modifiers, int32_t virtualKey) {
    auto it = assignedEvents.find(WordOf(word));
    return it != assignedEvents.end() && it->second.first == modifiers && it->second.second == virtualKey;
}

inline LRESULT CALLBACK HubWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kHubMessageVersion) return kRequiredHubVersion;
    if (message == kHubMessageTableAddress) return reinterpret_cast<LRESULT>(&hub.table);
    return DefWindowProcA(window, message, wParam, lParam);
}

// The simulator position of the test bed: near Seattle.
inline constexpr double kLatitudeDeg = 47.45;
inline constexpr double kLongitudeDeg = -122.31;

// Everything back to load, the hub bound, the module connected and powered.
class FmcTest : public ::testing::Test {
protected:
    void SetUp() override {
        win32host::Reset();
        ResetHubBindingState();
        ResetHubRecords();
        recording_steps::Reset();
        InitFmcData();
        InitFmcModule();
        InitFmsCycle();
        InitKeySources();
        InitCduRenderer();
        ResetRouteModel();
        FreeNavDatabase();
        tokens.clear();
        cduWindowVisible = true;
        pressedWords.clear();
        assignedEvents.clear();
        unsetenv("ORVEX_MODE");

        folder = std::filesystem::temp_directory_path() /
                 ("fmc_frame_tests_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Corvane" / "navdata");
        win32host::SetCurrentDirectory(folder.string());

        hub = HubRecords{};
        hub.hubMain.keyTest = KeyTest;
        hub.hubMain.keyEventTest = KeyEventTest;
        hub.electrical.leftMainAcBus = 2;
        hub.electrical.batteryBus = 2;
        hub.cockpit.airDataBlock = &hub.airData;
        FillHubFixtureTable(&hub.table, &hub);
        FillFmcHubFixtureTable(&hub.table, &hub);
        window = CreateWindowExA(0, kSimulatorWindowClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(HubWindowProc));
        win32host::RegisterModuleName("ZOMA.dll", nullptr);
        ImportTable.PANELSentry.fnptr = &panels;

        SetPosition(kLatitudeDeg, kLongitudeDeg);
        FmcDllMain(reinterpret_cast<HINSTANCE>(0x4000), DLL_PROCESS_ATTACH, nullptr);
        if (ConnectOnSetUp()) {
            FmsGaugeCallback(nullptr, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
            recording_steps::Reset();
        }
    }

    void TearDown() override {
        if (fmcModuleConnected) FmsGaugeCallback(nullptr, PANEL_SERVICE_DISCONNECT, 0);
        InitCduRenderer();
        ResetRouteModel();
        FreeNavDatabase();
        ImportTable.PANELSentry.fnptr = nullptr;
        win32host::Reset();
        unsetenv("ORVEX_MODE");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    virtual bool ConnectOnSetUp() { return true; }

    static void SetPosition(double latitudeDeg, double longitudeDeg) {
        tokens[TOKEN_LATITUDE] = latitudeDeg * kLatitudeTokenPerDegree;
        tokens[TOKEN_LONGITUDE] = (longitudeDeg < 0 ? longitudeDeg + 360.0 : longitudeDeg) * kLongitudeTokenPerDegree;
    }
    static void SetPowered(bool powered) { hub.electrical.leftMainAcBus = powered ? 2 : 0; }

    // n FMS cycles, the clock moved on by the cycle's period before each.
    static void RunCycles(int n) {
        for (int i = 0; i < n; ++i) {
            win32host::SetClock(win32host::Now() + kFmsCycleMs);
            RunFmsCycle();
        }
    }
    static std::string ScratchpadText() { return std::string(fmcData.Scratchpad, strnlen(fmcData.Scratchpad, kScratchpadChars)); }
    static void SetScratchpad(const char* text) {
        memset(fmcData.Scratchpad, 0, sizeof(fmcData.Scratchpad));
        strncpy(fmcData.Scratchpad, text, kScratchpadChars);
        fmcData.scratchpadLength = static_cast<int32_t>(strlen(fmcData.Scratchpad));
    }

    std::filesystem::path folder;
    HWND window = nullptr;
};

}  // namespace fmc_test
