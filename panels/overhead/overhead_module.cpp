// The module frame of BQ52Overhead: the export Linkage with the five gauges, and
// OverheadGaugeCallback, Hydraulics' callback, which binds the module to the hub
// for all five.
#include "panels/overhead/overhead_module.h"

#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "panels/overhead/overhead_gauge.h"
#include "panels/overhead/overhead_state.h"
#include "panels/switches/switch_patterns.h"
#include "win32/win32.h"

// Ties the module to the hub and holds the helpers the gauges share. Connecting a window binds the
// hub records and copies the two click services into overheadState; the pre-install service
// expects that to have happened and takes a null electricalRecord as a failed binding. From then
// on switch handlers play their clicks through the copied pointers, and the guards in front of
// handlers and element callbacks ask here whether the records are bound.
OverheadState overheadState = {};

namespace {

// Entries 0 and 2 to 14 and 27 of the SystemHubTable.
constexpr uint32_t kOverheadEntries = HubEntryBit(HUB_ENTRY_AFDS) | HubEntryRange(HUB_ENTRY_ELECTRICAL, HUB_ENTRY_COCKPIT_STATE) |
                                      HubEntryBit(HUB_ENTRY_RADIO_AUDIO);

SystemHubTable overheadTable;

void ConnectOverhead() {
    // A failed connect leaves the click services as they were, null after a reset, and the two
    // play functions then do nothing.
    if (!ConnectSystemHub(&overheadTable, kRequiredHubVersion)) return;
    KeepHubEntries(&overheadTable, kOverheadEntries);
    if (hubMainRecord == nullptr) return;
    overheadState.switchSoundService = hubMainRecord->switchSoundService;
    overheadState.switchSoundService2 = hubMainRecord->switchSoundService2;
}

void FSAPI OverheadModuleInitDeinit() {}

}  // namespace

void PlaySwitchClick(int32_t state) {
    if (overheadState.switchSoundService != nullptr) overheadState.switchSoundService(state);
}

void PlayGuardedSwitchClick(int32_t state) {
    if (overheadState.switchSoundService2 != nullptr) overheadState.switchSoundService2(state);
}

// Called when the hub's binding generation differs from the one cached in
// overheadState.recordsBound, which is passed in to take the new decision.
bool DecideOverheadRecordsBound() { return DecideRecordsBound(&overheadState.recordsBound, kOverheadEntries); }

void FSAPI OverheadGaugeCallback(PGAUGEHDR, SINT32 service, UINT_PTR extra) {
    switch (service) {
        case PANEL_SERVICE_CONNECT_TO_WINDOW:
            ConnectOverhead();
            break;
        case PANEL_SERVICE_PRE_INSTALL:
            if (electricalRecord == nullptr) {
                MessageBoxExA(nullptr, kMessagePreInstallFailure, kMessagePreInstallCaption, kPreInstallFailureBoxStyle, 0);
                PostQuitMessage(0);
            }
            overheadState.moduleHandle = extra;
            break;
        default:
            break;
    }
}

void ResetOverheadModule() {
    // The fresh state also puts NaN back into each readout, so the next update rewrites its text.
    overheadState = {};
    overheadTable = {};
    ResetHubRecords();
    ResetHubBindingState();
    ResetGaugeCommonState();
}

extern "C" {
GAUGE_EXPORT GAUGESLINKAGE Linkage = {
    GAUGE_MODULE_ID,
    OverheadModuleInitDeinit,
    OverheadModuleInitDeinit,
    0,
    0,
    MODULE_VERSION_FS9,
    {&hydraulicsGauge, &electricsGauge, &fuelGauge, &pneumaticsGauge, &pressurizationGauge, nullptr},
};

GAUGE_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}

PELEMENT_HEADER FindOverheadElement(PGAUGEHDR gauge, uint32_t id) { return FindGaugeElement(gauge, id); }

double WholeDegreesReadout(PELEMENT_HEADER element, OverheadReadout readout, bool shown, double degrees,
                           const char* format, const char* blank) {
    // The cast cuts toward zero, so 21.9 shows 21; a caller that wants rounding adds the half
    // first. Blank has a value of its own, so going dark counts as a change and writes the blank
    // text.
    const double value = shown ? static_cast<int32_t>(degrees) : kBlankReadout;
    if (char* text = TextToWrite(element, readout, value)) {
        if (shown) wsprintfA(text, format, static_cast<int32_t>(degrees));
        else wsprintfA(text, "%s", blank);
    }
    return value;
}
