// What the thrust module costs the simulator's thread: one pass of each of its
// three timer cycles in flight with the A/T in SPD (the 500-ms cycle at its
// nearby-station search, with the world's navaids loaded), and the search alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "at/air_data.h"
#include "at/aircraft_files.h"
#include "at/at_frame.h"
#include "at/dme_stations.h"
#include "at/nav_lists.h"
#include "at/thrust_management.h"
#include "at/tools/twin_aircraft_files.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/tests/fake_panel.h"
#include "gaugekit/tests/hub_fixture_records.h"
#include "win32/host.h"

namespace {

auto& tokens = fake_panel::tokens;

// The shared hub fixture's records; the module is bound to those it reads.
using Records = HubFixtureRecords;

// A simulator folder with the aircraft's files and the world's navigation data.
struct World {
    Records records{};
    std::string root;
    bool haveNavaids = false;

    World() {
        char pattern[] = "/tmp/bench-at-XXXXXX";
        root = mkdtemp(pattern);
        win32host::SetCurrentDirectory(root);
        const std::filesystem::path aircraft = std::filesystem::path(root) / "Aircraft/ZOMA_BQ53";
        std::filesystem::create_directories(aircraft);
        std::ofstream(aircraft / "Aircraft.cfg", std::ios::binary) << BuildTwinAircraftCfg();
        const std::vector<uint8_t> air = BuildTwinAirFile();
        std::ofstream(aircraft / "ZOMA_BQ53.air", std::ios::binary).write(reinterpret_cast<const char*>(air.data()),
                                                                           static_cast<std::streamsize>(air.size()));
        const std::filesystem::path world = BENCH_WORLD_NAVDATA;
        if (std::filesystem::exists(world / "wpNavAID.txt")) {
            std::filesystem::create_directories(std::filesystem::path(root) / "Corvane");
            std::filesystem::create_directory_symlink(world, std::filesystem::path(root) / "Corvane/navdata");
            haveNavaids = true;
        }
        fake_panel::Install();

        ResetAtModule();
        afdsRecord = &records.afds;
        electricalRecord = &records.electrical;
        hydraulicsRecord = &records.hydraulics;
        pressurizationRecord = &records.pressurization;
        engineFuelRecord = &records.engineFuel;
        overheadRecord = &records.overhead;
        hubMainRecord = &records.hubMain;
        cockpitStateRecord = &records.cockpit;
        ReadAircraftFiles(root.c_str(), &aircraftData);
        LoadAndPublishNavLists();
        cockpitStateRecord->airDataBlock = &airData;
        records.electrical.leftMainAcBus = 2;
        records.hydraulics.leftEecSwitch = records.hydraulics.rightEecSwitch = 1;
        records.afds.autothrottleMode = AT_SPD;
        records.afds.speedWindow = 260;
        records.afds.nav1TuningMode = records.afds.nav2TuningMode = 1;
        // At 10000 ft near Seattle, 255 kt.
        tokens[64] = 0.45 * 20480.0;
        tokens[74] = 10000.0;
        tokens[341] = -5.0;
        tokens[348] = 0.688 * 16384.0;
        tokens[350] = -5.0 / 256.0;
        tokens[614] = 10000.0 * 0.3048;
        tokens[558] = tokens[568] = 0.6;
        tokens[624] = tokens[643] = 75.0;
        tokens[625] = tokens[644] = 85.0;
        tokens[633] = tokens[652] = 12000.0;
        tokens[131] = tokens[166] = 1.0;
        tokens[303] = 8000.0;
        tokens[71] = 47.6 * 111130.40236;
        tokens[72] = (360.0 - 122.3) * 781874922259.2;
        // One pass of the two faster cycles: the air data and the radio altitude
        // the search reads.
        AtMainCycle(nullptr, 0, 0, 0);
        ThrustManagementCycle(nullptr, 0, 0, 0);
    }
    ~World() {
        FreeNavLists();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // Time goes on and the aircraft moves (to and fro, so that it stays near
    // Seattle however many passes run).
    void Advance() {
        fake_panel::keyEvents.clear();   // the fake panel keeps every event sent
        tokens[1] = static_cast<double>((static_cast<int>(tokens[1]) + 4) % 65536);
        step_ = -step_;
        tokens[71] += step_;
    }
    double step_ = 3.0;
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_AtMainCycle(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        world.Advance();
        AtMainCycle(nullptr, 0, 0, 0);
    }
}
BENCHMARK(BM_AtMainCycle);

void BM_ThrustManagementCycle(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        world.Advance();
        ThrustManagementCycle(nullptr, 0, 0, 0);
    }
}
BENCHMARK(BM_ThrustManagementCycle);

// The heaviest pass: a go-around, whose N1 comes from the thrust balance's bisection.
void BM_ThrustManagementCycleGoAround(benchmark::State& state) {
    World& world = TheWorld();
    world.records.afds.autothrottleMode = AT_GA;
    world.records.afds.pitchModeActive = PITCH_TOGA;
    world.records.afds.altitudeWindow = 15000.0;
    for (auto _ : state) {
        world.Advance();
        ThrustManagementCycle(nullptr, 0, 0, 0);
    }
    world.records.afds.autothrottleMode = AT_SPD;
    world.records.afds.pitchModeActive = PITCH_NONE;
}
BENCHMARK(BM_ThrustManagementCycleGoAround);

// Every pass a search pass: the cycle's most expensive case.
void BM_WarningCycleWithSearch(benchmark::State& state) {
    World& world = TheWorld();
    if (!world.haveNavaids) state.SkipWithError("the world's navigation data is missing");
    for (auto _ : state) {
        world.Advance();
        atFrame.nearbySearchCounter = 0;
        WarningCycle(nullptr, 0, 0, 0);
    }
    state.counters["navaids"] = navaidList.count;
    state.counters["nearestNm"] = cockpitStateRecord->dmeStationTable[2].distanceNm;
}
BENCHMARK(BM_WarningCycleWithSearch);

// The lists of a connect from the world's data: three files read a line at a time
// through the runtime's text mode, twice each (count, then fill).
void BM_LoadWorldNavLists(benchmark::State& state) {
    World& world = TheWorld();
    if (!world.haveNavaids) state.SkipWithError("the world's navigation data is missing");
    for (auto _ : state) LoadAndPublishNavLists();
    state.counters["entries"] = airportList.count + navaidList.count + fixList.count;
}
BENCHMARK(BM_LoadWorldNavLists)->Unit(benchmark::kMillisecond);

void BM_WarningCycleBetweenSearches(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        world.Advance();
        atFrame.nearbySearchCounter = 1;
        WarningCycle(nullptr, 0, 0, 0);
    }
}
BENCHMARK(BM_WarningCycleBetweenSearches);

}  // namespace
BENCHMARK_MAIN();
