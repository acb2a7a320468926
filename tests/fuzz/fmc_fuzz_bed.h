// The FMC module for the fuzz targets that feed what a reader took onwards: the
// module connected once on a hub of plain statics (the shared hub fixture's
// records, the twin's aircraft data and a descent path table), powered, in the
// air at Seattle, its simulator folder the scratch folder; and what the module
// does with its records each second: FMS cycles, a navigation cycle with its
// prediction pass, every page drawn.
#pragma once

#include <cstdint>

#include "fmc/cycle/navigation_cycle.h"
#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_module.h"
#include "fmc/frame/fms_cycle.h"
#include "fmc/nav/twin_aircraft_data.h"
#include "fmc/pages/page_frame.h"
#include "fuzz_harness.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/records/air_data_block.h"
#include "gaugekit/records/descent_path_table.h"
#include "gaugekit/tests/fake_panel.h"
#include "gaugekit/tests/hub_fixture_records.h"
#include "win32/host.h"

namespace fmc_fuzz {

struct Hub : HubFixtureRecords, FmcHubFixtureRecords {
    AirDataBlock airData;
    AircraftDataRecord aircraftData;
    DescentPathTable descentPath;
    SystemHubTable table;
};
inline Hub hub;

inline void ConnectOnce() {
    static bool connected = false;
    if (connected) return;
    connected = true;
    fuzz::EnterScratchFolder();
    InitFmcData();
    InitFmcModule();
    InitFmsCycle();
    fake_panel::Install();
    fake_panel::tokens[TOKEN_LATITUDE] = 47.45 * kLatitudeTokenPerDegree;
    fake_panel::tokens[TOKEN_LONGITUDE] = 237.69 * kLongitudeTokenPerDegree;
    fake_panel::tokens[TOKEN_ALTITUDE_4A] = 12000.0;
    hub = Hub{};
    hub.electrical.leftMainAcBus = 2;
    hub.cockpit.airDataBlock = &hub.airData;
    hub.airData.trueAirspeedKt = 320.0;
    hub.airData.calibratedAirspeedKt = 260.0;
    FillTwinAircraftData(&hub.aircraftData);
    hub.cockpit.aircraftDataRecord = &hub.aircraftData;
    hub.cockpit.navGuidance.descentPath = &hub.descentPath;
    FillHubFixtureTable(&hub.table, &hub);
    FillFmcHubFixtureTable(&hub.table, &hub);
    KeepHubEntries(&hub.table, ~0u);
    FmsGaugeCallback(nullptr, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
}

// Its cycles, and every page drawn as the page cycle draws it.
inline void FlyAndDraw() {
    for (int i = 0; i < 3; ++i) {
        win32host::SetClock(win32host::Now() + kFmsCycleMs);
        RunFmsCycle();
    }
    RunNavigationCycle();
    const int32_t shown = fmcData.CduPageId;
    for (int32_t page = PAGE_INIT_REF_INDEX; page <= PAGE_DELETE_PROCEDURE; ++page) {
        fmcData.CduPageId = page;
        KeepShownPageCurrent();
        DrawCduPage();
    }
    fmcData.CduPageId = shown;
    KeepShownPageCurrent();
    DrawCduPage();
}

}  // namespace fmc_fuzz
