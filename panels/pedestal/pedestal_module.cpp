// The module frame of BQ52Pedestal: the export Linkage, and PedestalGaugeCallback,
// which binds the module to the hub and tells the virtual cockpit's copy of the
// module file (BQ52PedestalVC) from the 2-D one.
#include "panels/pedestal/pedestal_module.h"

#include <cstring>

#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "panels/pedestal/pedestal_gauge.h"
#include "panels/pedestal/pedestal_state.h"
#include "panels/pedestal/pedestal_switches.h"
#include "panels/switches/switch_patterns.h"
#include "win32/win32.h"

// One instance serves all the gauges of the module; other sources reach it through the extern in
// pedestal_state.h.
PedestalState pedestalState = {};

namespace {

// Entries 0, 2 to 5, 8, 10, 11, 13, 14 and 27 of the SystemHubTable.
constexpr uint32_t kPedestalEntries =
    HubEntryBit(HUB_ENTRY_AFDS) | HubEntryRange(HUB_ENTRY_ELECTRICAL, HUB_ENTRY_HYDRAULICS) |
    HubEntryBit(HUB_ENTRY_ENGINE_FUEL) | HubEntryBit(HUB_ENTRY_OVERHEAD) | HubEntryBit(HUB_ENTRY_GEAR_FLAPS) |
    HubEntryBit(HUB_ENTRY_HUB_MAIN) | HubEntryBit(HUB_ENTRY_COCKPIT_STATE) | HubEntryBit(HUB_ENTRY_RADIO_AUDIO);

// The 2-D file's name is the beginning of this one, so only the longer name tells the two apart.
constexpr char kVirtualCockpitFileName[] = "BQ52PedestalVC";
constexpr DWORD kModuleFileNameChars = 200;

// Filled by ConnectPedestal and kept at namespace scope, so the table outlives the connect call.
SystemHubTable pedestalTable;

// The order matters: connect, narrow the table to the pedestal's entries, then copy the click
// services out of the main record. A failed connect or a null main record leaves the service
// pointers as they were, null at first.
void ConnectPedestal() {
    if (!ConnectSystemHub(&pedestalTable, kRequiredHubVersion)) return;
    KeepHubEntries(&pedestalTable, kPedestalEntries);
    if (hubMainRecord == nullptr) return;
    pedestalState.switchSoundService = hubMainRecord->switchSoundService;
    pedestalState.switchSoundService2 = hubMainRecord->switchSoundService2;
    pedestalState.fuelControlSoundService = hubMainRecord->fuelControlSoundService;
}

// `extra` carries the module handle, which the file name query below needs. gearFlapsRecord stands
// for the whole binding here: while it is null the user gets a message box and a quit message is
// posted. The function still runs on to its end after that.
void PreInstallPedestal(UINT_PTR extra) {
    pedestalState.moduleHandle = extra;
    if (gearFlapsRecord == nullptr) {
        MessageBoxExA(nullptr, kMessagePreInstallFailure, kMessagePreInstallCaption, kPreInstallFailureBoxStyle, 0);
        PostQuitMessage(0);
    }
    // The array is zeroed and one character longer than the size passed on, so the text ends in a
    // null even when a long path fills all 200 characters.
    char fileName[kModuleFileNameChars + 1] = {};
    GetModuleFileNameA(reinterpret_cast<HMODULE>(pedestalState.moduleHandle), fileName, kModuleFileNameChars);
    // strstr looks at the whole path and minds upper and lower case.
    pedestalState.isVirtualCockpit = std::strstr(fileName, kVirtualCockpitFileName) != nullptr ? 1 : 0;
}

// Empty, as binding waits for the gauge services; Linkage uses it for both init and deinit.
void FSAPI PedestalModuleInitDeinit() {}

}  // namespace

// Silent until a connect has supplied the service.
void PlaySwitchClick(int32_t state) {
    if (pedestalState.switchSoundService != nullptr) pedestalState.switchSoundService(state);
}

void PlayGuardedSwitchClick(int32_t state) {
    if (pedestalState.switchSoundService2 != nullptr) pedestalState.switchSoundService2(state);
}

// The slower half of PedestalRecordsBound, reached when the binding's generation differs from the
// stored one. It asks for the same entries that the connect keeps.
bool DecidePedestalRecordsBound() { return DecideRecordsBound(&pedestalState.recordsBound, kPedestalEntries); }

// Connect has to arrive before pre-install, which tests a record that the connect binds.
void FSAPI PedestalGaugeCallback(PGAUGEHDR, SINT32 service, UINT_PTR extra) {
    switch (service) {
        case PANEL_SERVICE_CONNECT_TO_WINDOW:
            ConnectPedestal();
            break;
        case PANEL_SERVICE_PRE_INSTALL:
            PreInstallPedestal(extra);
            break;
        default:
            break;
    }
}

// Assigning a fresh state also drops the stored binding decision and puts the start ticks back to
// kNoStartTick.
void ResetPedestalModule() {
    pedestalState = {};
    pedestalTable = {};
    ResetHubRecords();
    ResetHubBindingState();
    ResetGaugeCommonState();
    ResetDecisionHeightSteps();
}

extern "C" {
// The simulator walks the gauge list up to the null entry, so a new gauge goes before it.
GAUGE_EXPORT GAUGESLINKAGE Linkage = {
    GAUGE_MODULE_ID,
    PedestalModuleInitDeinit,
    PedestalModuleInitDeinit,
    0,
    0,
    MODULE_VERSION_FS9,
    {&engineBlockGauge, &fireGauge, &altGearGauge, &testGauge, &trimsGauge, &controlValvesGauge, &audioGauge,
     &strimVcGauge, nullptr},
};

GAUGE_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}

PELEMENT_HEADER FindPedestalElement(PGAUGEHDR gauge, uint32_t id) { return FindGaugeElement(gauge, id); }
