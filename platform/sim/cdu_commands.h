// The scenario commands of the CDU: keys pressed on the Keyboard gauge, typed
// text, the screen's text view and its cells, the rendered picture, and the
// procedures module's mode. See README.md.
#pragma once

#include <string>
#include <vector>

#include "gaugekit/records/fmc_hub_records.h"
#include "sim/scenario_runner.h"

namespace sim {

ScenarioRunner::ExtensionCommandSet CduCommandSet();

// The 14 rows of the screen's text view, 24 characters wide where the texts fit:
// column 0's text at the left, column 4's at the right, the others centred on
// their anchors (6, 12, 18). Entry boxes show as '#' with their separators.
std::vector<std::string> CduTextView(const CduScreenBuffer& buffer);
// Each non-empty cell of a row, left to right: c<column>/<size>/<alignment>"text".
std::string CduCellList(const CduScreenBuffer& buffer, int row);

}  // namespace sim
