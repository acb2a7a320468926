// The overhead's fixture on the panels' test bed: Connect() binds the module as
// Hydraulics' connect does.
#pragma once

#include "panels/overhead/overhead_gauge.h"
#include "panels/overhead/overhead_module.h"
#include "panels/tests/panel_test_bed.h"

namespace overhead_test {

// The fuel tokens the Fuel gauge's readouts read.
inline constexpr GAUGE_TOKEN kLeftMainFill = 0x123;
inline constexpr GAUGE_TOKEN kLeftMainCapacity = 0x124;
inline constexpr GAUGE_TOKEN kFuelWeightPerGallon = 0x132;
inline constexpr GAUGE_TOKEN kFuelTemperature = 0x155;
inline constexpr double kFullTank = 8388608.0;   // 2^23: the whole capacity

using panel_test::clicks;
using panel_test::records;

class OverheadTest : public panel_test::PanelTestBed {
protected:
    void SetUp() override { SetUpBed(ResetOverheadModule); }
    void Connect() { OverheadGaugeCallback(&hydraulicsGauge, PANEL_SERVICE_CONNECT_TO_WINDOW, 0); }
    double Update(GAUGEHDR& gauge, uint32_t id) { return UpdateElement(FindOverheadElement(&gauge, id), kDark); }
    bool Lit(GAUGEHDR& gauge, uint32_t id) { return Update(gauge, id) == kLit; }
};

}  // namespace overhead_test
