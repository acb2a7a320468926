// The module export of BQ52Afds: its 22 gauges. The Afds gauge carries the frame
// loop; MCP and GASwitch are built here; the other cockpit gauges are shells with
// their names, sizes and callbacks until their own panels are built.
#include "afds/afds_frame.h"
#include "afds/mcp_gauge.h"

namespace {

// A header of a gauge whose elements and rectangles come with its own panel.
#define SHELL_GAUGE(var, name, widthMm, heightMm, callback)                                                       \
    PELEMENT_HEADER var##Elements[] = {nullptr};                                                                  \
    MOUSERECT var##Mouse[] = {{MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0}}; \
    GAUGEHDR var = {GAUGE_HEADER_VERSION_FS800, name, var##Elements, nullptr, nullptr, nullptr, nullptr, nullptr,     \
                    nullptr, nullptr, widthMm, heightMm, 0.0f, 0.0f, callback, var##Mouse, nullptr, {0, 0}, {0, 0},   \
                    0, nullptr}

SHELL_GAUGE(afdsGauge, "Afds", 0, 0, AfdsGaugeCallback);
SHELL_GAUGE(smcGauge, "SMC", 86, 40, SharedGaugeCallback);
SHELL_GAUGE(nav1Gauge, "Nav1", 201, 60, SharedGaugeCallback);
SHELL_GAUGE(nav2Gauge, "Nav2", 200, 60, SharedGaugeCallback);
SHELL_GAUGE(autolandGauge, "Autoland", 119, 40, SharedGaugeCallback);
SHELL_GAUGE(masterSwitchGauge, "MasterSwitch", 39, 39, SharedGaugeCallback);
SHELL_GAUGE(radarAltimeterGauge, "RadarAltimeter", 25, 100, SharedGaugeCallback);
SHELL_GAUGE(altAlertGauge, "AltAlert", 22, 22, SharedGaugeCallback);
SHELL_GAUGE(instrSelectGauge, "InstrSelect", 81, 60, SharedGaugeCallback);
SHELL_GAUGE(instrSelectFoGauge, "InstrSelectFO", 81, 60, SharedGaugeCallback);
SHELL_GAUGE(gearGauge, "Gear", 101, 120, SharedGaugeCallback);
SHELL_GAUGE(gearFoGauge, "GearFO", 204, 120, GearFOGaugeCallback);
SHELL_GAUGE(autobrakesGauge, "Autobrakes", 133, 60, SharedGaugeCallback);
SHELL_GAUGE(omiGauge, "OMI", 52, 52, SharedGaugeCallback);
SHELL_GAUGE(foBrakePressGauge, "FOBrakePress", 49, 49, SharedGaugeCallback);
SHELL_GAUGE(foSwitchGauge, "FOSwitch", 50, 50, SharedGaugeCallback);
SHELL_GAUGE(gearClickGauge, "GearClick", 50, 50, SharedGaugeCallback);
SHELL_GAUGE(vcMasterSwitchGauge, "VCMasterSwitch", 128, 64, SharedGaugeCallback);
SHELL_GAUGE(nav1VcGauge, "Nav1VC", 259, 78, SharedGaugeCallback);
SHELL_GAUGE(nav2VcGauge, "Nav2VC", 259, 78, SharedGaugeCallback);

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
