// The twin-engine aircraft as the predictions see it: its AircraftDataRecord, a
// CockpitStateRecord that publishes it (with a DescentPathTable), and a
// PerformanceRecord with the FMC's reset values for the speeds, bound into the
// navigation state.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "fake_tokens.h"
#include "gaugekit/records/descent_path_table.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/twin_aircraft_data.h"

class AircraftTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitNavState();
        fake_tokens::Install();
        FillTwinAircraftData(&data);
        std::memset(&cockpit, 0, sizeof(cockpit));
        cockpit.aircraftDataRecord = &data;
        cockpit.navGuidance.descentPath = &path;
        std::memset(&path, 0, sizeof(path));
        std::memset(&perf, 0, sizeof(perf));
        perf.accelerationHeight = 1000;
        perf.climbTransitionAltitude = 10000;
        perf.climbTransitionSpeed = 250;
        perf.climbSpeed = 300;
        perf.climbMach = 0.8f;
        perf.descentSpeed = 300;
        perf.descentMach = 0.8f;
        perf.descentTransitionAltitude = 10000;
        perf.descentTransitionSpeed = 240;
        perf.stepSize = 1;
        perf.grossWeight = 350.0f;
        navState.performance = &perf;
        navState.cockpit = &cockpit;
    }
    AircraftDataRecord data{};
    CockpitStateRecord cockpit{};
    DescentPathTable path{};
    PerformanceRecord perf{};
};
