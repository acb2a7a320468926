// The pedestal's fixture on the panels' test bed: Connect() binds the module as
// a connect of Fire does.
#pragma once

#include "panels/pedestal/pedestal_gauge.h"
#include "panels/pedestal/pedestal_module.h"
#include "panels/tests/panel_test_bed.h"

namespace pedestal_test {

using panel_test::clicks;
using panel_test::records;

class PedestalTest : public panel_test::PanelTestBed {
protected:
    void SetUp() override { SetUpBed(ResetPedestalModule); }
    void Connect() { PedestalGaugeCallback(&fireGauge, PANEL_SERVICE_CONNECT_TO_WINDOW, 0); }
    double Update(GAUGEHDR& gauge, uint32_t id) { return UpdateElement(FindPedestalElement(&gauge, id), pedestal::kDark); }
    bool Lit(GAUGEHDR& gauge, uint32_t id) { return Update(gauge, id) == pedestal::kLit; }
};

}  // namespace pedestal_test
