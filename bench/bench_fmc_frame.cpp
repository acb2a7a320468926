// The FMC's 100 ms work: one page cycle (the IDENT page drawn into the screen
// buffer, then rendered with GDI as the CDU gauge does), one FMS cycle (the
// simulator's variables read and a typed key served), and one FMS cycle with its
// page cycle on each performance page (PERF INIT, TAKEOFF REF, APPROACH REF,
// VNAV, PROGRESS, POS REPORT).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "fmc/frame/cdu_keys.h"
#include "fmc/frame/cdu_renderer.h"
#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_module.h"
#include "fmc/frame/fms_cycle.h"
#include "fmc/pages/page_frame.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/records/air_data_block.h"
#include "gaugekit/tests/fake_panel.h"
#include "gaugekit/tests/hub_fixture_records.h"
#include "win32/gdi/gdi_host.h"
#include "win32/host.h"

namespace {

// The shared hub fixture's records and the FMC's own slots, as the frame's
// test bed has them.
struct Hub : HubFixtureRecords, FmcHubFixtureRecords {
    AirDataBlock airData;
    SystemHubTable table;
};
Hub hub;

// A connected FMC on a hub of plain statics, with a CDU element over a 250 x 200 image.
struct Fmc {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(250 * 200);
    IMAGE image = {};
    ELEMENT_STATIC_IMAGE element = {};
    PELEMENT_HEADER elements[2] = {&element.header, nullptr};
    GAUGEHDR gauge = cduGauge;

    Fmc() {
        win32host::Reset();
        InitFmcData();
        InitFmcModule();
        InitFmsCycle();
        InitCduRenderer();
        // At Seattle; every other variable reads 1.
        fake_panel::Install();
        fake_panel::unsetToken = 1.0;
        fake_panel::tokens[TOKEN_LATITUDE] = 47.45 * kLatitudeTokenPerDegree;
        fake_panel::tokens[TOKEN_LONGITUDE] = 237.69 * kLongitudeTokenPerDegree;
        hub = Hub{};
        hub.electrical.leftMainAcBus = 2;
        hub.cockpit.airDataBlock = &hub.airData;
        FillHubFixtureTable(&hub.table, &hub);
        FillFmcHubFixtureTable(&hub.table, &hub);
        KeepHubEntries(&hub.table, ~0u);
        FmsGaugeCallback(nullptr, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
        gdihost::SetRecording(false);
        image.dim = {250, 200};
        image.pitch = 250 * 4;
        image.bits = pixels.data();
        image.hdc = gdihost::CreateImageDC(250, 200, 250 * 4, pixels.data());
        element.header.image = &image;
        gauge.elements_list = elements;
        CduGaugeCallback(&gauge, PANEL_SERVICE_POST_INSTALL, 0);
        fmcData.CduPageId = PAGE_IDENT;
        strcpy(fmcData.Scratchpad, "KSEA/KPDX");
        fmcData.scratchpadLength = 9;
    }
    ~Fmc() {
        CduGaugeCallback(&gauge, PANEL_SERVICE_POST_KILL, 0);
        DeleteDC(static_cast<HDC>(image.hdc));
        FmsGaugeCallback(nullptr, PANEL_SERVICE_DISCONNECT, 0);
        ImportTable.PANELSentry.fnptr = nullptr;
        win32host::Reset();
    }
};

void BM_PageCycle(benchmark::State& state) {
    Fmc fmc;
    for (auto _ : state) {
        DrawCduPage();
        benchmark::DoNotOptimize(hub.screen.cells[0].text[0]);
    }
}
BENCHMARK(BM_PageCycle);

void BM_RenderCduScreen(benchmark::State& state) {
    Fmc fmc;
    DrawCduPage();
    for (auto _ : state) {
        RenderCduScreen(&fmc.element.header);
        benchmark::DoNotOptimize(fmc.pixels[1000]);
    }
}
BENCHMARK(BM_RenderCduScreen);

void BM_FmsCycle(benchmark::State& state) {
    Fmc fmc;
    for (auto _ : state) {
        fmcData.typedCharacter = 'a';
        RunFmsCycle();
        fmcData.functionKeyCode = KEY_CLR;
        benchmark::DoNotOptimize(fmcData.Scratchpad[0]);
    }
}
BENCHMARK(BM_FmsCycle);

void BM_FmsCycleOnAPerformancePage(benchmark::State& state) {
    Fmc fmc;
    fmcData.CduPageId = static_cast<int32_t>(state.range(0));
    fmcData.performanceRecord.grossWeight = 350.0f;
    fmcData.performanceRecord.cruiseAltitude = 35000;
    fmcData.fmcStateRecord.flightPhase = FLIGHT_PHASE_CRUISE;
    fmcData.fmcStateRecord.vnavPage = FLIGHT_PHASE_CRUISE;
    for (auto _ : state) {
        RunFmsCycle();
        DrawCduPage();
        benchmark::DoNotOptimize(hub.screen.cells[0].text[0]);
    }
}
BENCHMARK(BM_FmsCycleOnAPerformancePage)
    ->Arg(PAGE_PERF_INIT)->Arg(PAGE_TAKEOFF_REF)->Arg(PAGE_APPROACH_REF)
    ->Arg(PAGE_VNAV)->Arg(PAGE_PROGRESS)->Arg(PAGE_POS_REPORT);

}  // namespace

BENCHMARK_MAIN();
