// The module export of BQ52Afds: its 22 gauges. The Afds gauge carries the frame
// loop and has neither elements nor rectangles.
#include "afds/module/afds_frame.h"
#include "afds/cockpit_gauges.h"
#include "afds/mcp_gauge.h"

namespace {

// The header of a gauge without elements or rectangles.
#define SHELL_GAUGE(var, name, widthMm, heightMm, callback)                                                       \
    PELEMENT_HEADER var##Elements[] = {nullptr};                                                                  \
    MOUSERECT var##Mouse[] = {{MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0}}; \
    GAUGEHDR var = {GAUGE_HEADER_VERSION_FS800, name, var##Elements, nullptr, nullptr, nullptr, nullptr, nullptr,     \
                    nullptr, nullptr, widthMm, heightMm, 0.0f, 0.0f, callback, var##Mouse, nullptr, {0, 0}, {0, 0},   \
                    0, nullptr}

SHELL_GAUGE(afdsGauge, "Afds", 0, 0, AfdsGaugeCallback);
#undef SHELL_GAUGE

// Module init and deinit: one empty routine.
void FSAPI AfdsModuleInitDeinit() {}

}  // namespace

extern "C" {
GAUGE_EXPORT GAUGESLINKAGE Linkage = {
    GAUGE_MODULE_ID,
    AfdsModuleInitDeinit,
    AfdsModuleInitDeinit,
    0,
    0,
    MODULE_VERSION_FS9,
    {&afdsGauge, &mcpGauge, &smcGauge, &nav1Gauge, &nav2Gauge, &autolandGauge, &masterSwitchGauge,
     &radarAltimeterGauge, &altAlertGauge, &instrSelectGauge, &instrSelectFoGauge, &gaSwitchGauge, &gearGauge,
     &gearFoGauge, &autobrakesGauge, &omiGauge, &foBrakePressGauge, &foSwitchGauge, &gearClickGauge,
     &vcMasterSwitchGauge, &nav1VcGauge, &nav2VcGauge, nullptr},
};

// DllMain does nothing and returns 1 for every reason.
GAUGE_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}
