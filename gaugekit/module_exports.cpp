// The import table every gauge module exports: the simulator fills entry 0x0F with
// its panel function table when it loads the module.
#include "gaugekit/panel_calls.h"

extern "C" {
GAUGE_EXPORT IMPORTSTABLE ImportTable = {
    {PANELS_ENTRY_ID, nullptr},
    {0x00000000, nullptr},
};
}
