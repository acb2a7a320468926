// The module export of BQ52at: its one gauge `AT`, a static picture whose gauge
// callback gives the module its life inside the simulator.
#include "at/at_frame.h"
#include "at/tcas_link.h"

namespace {

inline constexpr ID kAtBitmapResource = 4096;

ELEMENT_STATIC_IMAGE atPicture = {
    {ELEMENT_TYPE_STATIC_IMAGE, kAtBitmapResource, {0, 0}, {0, 0}, nullptr, nullptr, nullptr, 0, 0, 0, nullptr}};
PELEMENT_HEADER atElements[] = {&atPicture.header, nullptr};
MOUSERECT atMouse[] = {{MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0}};

// 10 mm wide and 0 high: the panel configuration gives the real size.
GAUGEHDR atGauge = {GAUGE_HEADER_VERSION_FS800, "AT", atElements, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, 10, 0, 0.0f, 0.0f, AtGaugeCallback, atMouse, nullptr, {0, 0}, {0, 0},
                    0, nullptr};

void FSAPI AtModuleInitDeinit() {}

}  // namespace

extern "C" {
GAUGE_EXPORT GAUGESLINKAGE Linkage = {
    GAUGE_MODULE_ID, AtModuleInitDeinit, AtModuleInitDeinit, 0, 0, MODULE_VERSION_FS9, {&atGauge, nullptr},
};

// The module imports the TCAS computer by ordinal: as the loader would, attaching
// binds every ordinal, and without them the module does not load.
GAUGE_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ResetAtModule();
        return BindTcasImports() ? TRUE : FALSE;
    }
    if (reason == DLL_PROCESS_DETACH) {
        ReleaseTcasImports();
        ResetAtModule();
    }
    return TRUE;
}
}
