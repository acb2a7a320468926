// The simulator and the thrust module read the project's aircraft alike: the same
// flight-model file from Aircraft.cfg, the same engine tables cell for cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "at/aircraft_files.h"
#include "sim/flight/aircraft_files.h"

namespace {

// Sizes are asserted first because the loops run to the simulator's counts while indexing the
// module's cells. A failed assertion leaves just this helper, so the caller still goes on to its
// next table. Cells must be exactly equal, with no tolerance.
void ExpectSameTable(const sim::flight::EngineTable& simulator, const AircraftGridTable& module, const char* name) {
    ASSERT_EQ(simulator.rows, module.rows) << name;
    ASSERT_EQ(simulator.columns, module.columns) << name;
    for (int row = 0; row < simulator.rows; ++row) {
        for (int column = 0; column < simulator.columns; ++column) {
            EXPECT_EQ(simulator.At(row, column), module.cells[row][column]) << name << " [" << row << "][" << column << "]";
        }
    }
}

TEST(AircraftFilesCrosscheck, TheSimulatorAndTheThrustModuleReadTheSameEngineTables) {
    const char* root = std::getenv("SIMROOT");
    // Without SIMROOT the test fails rather than skips, and stops before a null root reaches
    // std::string.
    ASSERT_NE(root, nullptr);
    const std::string folder = std::string(root) + "/Aircraft/ZOMA_BQ53";
    std::string note;
    const sim::flight::EngineTables simulator = sim::flight::ReadAircraftEngineTables(folder, &note);
    ASSERT_TRUE(simulator.Usable()) << note;

    AircraftDataRecord module = {};
    ASSERT_EQ(ReadAirFile((folder + "/ZOMA_BQ53.air").c_str(), &module), 0);
    ExpectSameTable(simulator.intermediateByLever, module.intermediateSpeedByLever, "table 1504");
    ExpectSameTable(simulator.n1ByIntermediate, module.n1ByIntermediateSpeed, "table 1502");
}

}  // namespace
