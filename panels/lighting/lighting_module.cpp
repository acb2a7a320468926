// The lighting module's frame and its overlay. Night is read from the panel
// itself: the probe is drawn without the bright flag, so the simulator shades
// it with the daylight, and a probe whose green falls below half is night.
#include "panels/lighting/lighting_module.h"

#include <cstring>

#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"
#include "panels/lighting/lighting_art.h"

namespace {

// Entries 2 and 14 of the SystemHubTable: the AC bus and the flood-light state.
constexpr uint32_t kLightingEntries = HubEntryBit(HUB_ENTRY_ELECTRICAL) | HubEntryBit(HUB_ENTRY_COCKPIT_STATE);

// The probe's green below half its range is night.
constexpr uint16_t kNightGreenBelow = 16;
constexpr uint16_t kChannelMask = 31;
constexpr uint16_t kDayChannel = 31;
constexpr int32_t kNoOverlayState = -1;
constexpr int32_t kChangeMark = -1;
constexpr int32_t kPanelLightOn = 1;
// The module's token variable; the simulator's meaning of it is not this module's concern.
constexpr GAUGE_TOKEN kLightingToken = 0x0A;
constexpr UINT32 kLightingGaugeWidthMm = 1280;

struct LightingState {
    int32_t lastBusValue = 0;
    AmbientColour colour = {kDayChannel, kDayChannel, kDayChannel};
    int32_t lastOverlayState = kNoOverlayState;
    MODULE_VAR lightingVariable = {kLightingToken};
};

SystemHubTable lightingTable;
LightingState lighting = {};

ELEMENT_STATIC_IMAGE overlay = {{ELEMENT_TYPE_STATIC_IMAGE, BMP_FLOOD_OVERLAY, {0, 0}, {0, 0}, nullptr, nullptr, nullptr,
                                 IMAGE_USE_TRANSPARENCY | IMAGE_USE_BRIGHT | IMAGE_HIDDEN, 0, 0, nullptr}};
// Without the bright flag: it takes the simulator's night shading.
ELEMENT_STATIC_IMAGE probe = {
    {ELEMENT_TYPE_STATIC_IMAGE, BMP_AMBIENT_PROBE, {6, 270}, {0, 0}, nullptr, nullptr, nullptr, 0, 0, 0, nullptr}};
PELEMENT_HEADER lightingElements[] = {&overlay.header, &probe.header, nullptr};

void ForEachElement(PGAUGEHDR gauge, void (*routine)(PELEMENT_HEADER)) {
    for (PELEMENT_HEADER* e = gauge->elements_list; e != nullptr && *e != nullptr; ++e) routine(*e);
}

// The first pixel of the probe as the simulator shaded it. A probe without its
// surface yet counts as day.
void SampleAmbientColour() {
    const IMAGE* image = probe.header.image;
    if (image == nullptr || image->bits == nullptr) {
        lighting.colour = {kDayChannel, kDayChannel, kDayChannel};
        return;
    }
    uint16_t pixel = 0;
    std::memcpy(&pixel, image->bits, sizeof pixel);
    lighting.colour = {static_cast<uint16_t>((pixel >> 10) & kChannelMask),
                       static_cast<uint16_t>((pixel >> 5) & kChannelMask), static_cast<uint16_t>(pixel & kChannelMask)};
}

void ShowOverlay(bool shown) {
    if (shown) overlay.header.image_flags &= ~IMAGE_HIDDEN;
    else overlay.header.image_flags |= IMAGE_HIDDEN;
}

void FSAPI QueryLightingGauge(PGAUGEHDR gauge) {
    ForEachElement(gauge, [](PELEMENT_HEADER e) { PanelFunctions()->element_list_query(e); });
}
void FSAPI InitializeLightingGauge(PGAUGEHDR gauge) {
    ForEachElement(gauge, [](PELEMENT_HEADER e) { PanelFunctions()->element_list_initialize(e); });
}
void FSAPI UpdateLightingGauge(PGAUGEHDR gauge) {
    lookup_var(&lighting.lightingVariable);
    ForEachElement(gauge, [](PELEMENT_HEADER e) { PanelFunctions()->element_list_update(e); });
}
void FSAPI GenerateLightingGauge(PGAUGEHDR gauge) {
    ForEachElement(gauge, [](PELEMENT_HEADER e) { PanelFunctions()->element_list_generate(e, 0); });
}
void FSAPI KillLightingGauge(PGAUGEHDR gauge) {
    ForEachElement(gauge, [](PELEMENT_HEADER e) { PanelFunctions()->element_list_kill(e); });
}

void FSAPI LightingModuleInitDeinit() {}

}  // namespace

void FSAPI InstallLightingGauge(PGAUGEHDR gauge) {
    ForEachElement(gauge, [](PELEMENT_HEADER e) { PanelFunctions()->element_list_install(e, nullptr); });
    if (ConnectSystemHub(&lightingTable, kRequiredHubVersion)) KeepHubEntries(&lightingTable, kLightingEntries);
    initialize_var(&lighting.lightingVariable);
    if (electricalRecord != nullptr) lighting.lastBusValue = electricalRecord->leftMainAcBus;
    ShowOverlay(false);
    SampleAmbientColour();
    lighting.lastOverlayState = kNoOverlayState;
    if (cockpitStateRecord != nullptr) cockpitStateRecord->secondRedrawBits = kChangeMark;
}

// Night, the panel light switch on and the AC bus live: the overlay shows. A
// change marks the AFDS gauges for a redraw.
void FSAPI FloodLightOverlay(PGAUGEHDR gauge) {
    if (electricalRecord != nullptr) lighting.lastBusValue = electricalRecord->leftMainAcBus;
    SampleAmbientColour();
    if (cockpitStateRecord != nullptr) {
        CockpitStateRecord& cockpit = *cockpitStateRecord;
        const int32_t state = lighting.lastBusValue != 0 && cockpit.lightSwitches[LIGHT_SWITCH_PANEL] == kPanelLightOn &&
                                      lighting.colour.green < kNightGreenBelow
                                  ? 1
                                  : 0;
        cockpit.floodLightsOn = state;
        if (state != lighting.lastOverlayState) {
            ShowOverlay(state == 1);
            lighting.lastOverlayState = state;
            cockpit.secondRedrawBits = cockpit.gaugeRedrawBits = cockpit.thirdRedrawBits = kChangeMark;
            probe.header.image_flags &= ~IMAGE_ON_SCREEN;
        }
    }
    ForEachElement(gauge, [](PELEMENT_HEADER e) { PanelFunctions()->element_list_plot(e); });
}

AmbientColour SampledAmbientColour() { return lighting.colour; }

void ResetLightingModule() {
    lighting = {};
    lightingTable = {};
    overlay.header.image_flags |= IMAGE_HIDDEN;
    ResetHubRecords();
    ResetHubBindingState();
}

GAUGEHDR lightingGauge = {GAUGE_HEADER_VERSION_FS610,
                          "BQ52.lighting",
                          lightingElements,
                          QueryLightingGauge,
                          InstallLightingGauge,
                          InitializeLightingGauge,
                          UpdateLightingGauge,
                          GenerateLightingGauge,
                          FloodLightOverlay,
                          KillLightingGauge,
                          kLightingGaugeWidthMm,
                          0,
                          0.0f,
                          0.0f,
                          nullptr,
                          nullptr,
                          nullptr,
                          {0, 0},
                          {0, 0},
                          0,
                          nullptr};

extern "C" {
GAUGE_EXPORT GAUGESLINKAGE Linkage = {
    GAUGE_MODULE_ID, LightingModuleInitDeinit, LightingModuleInitDeinit, 0, 0, 0, {&lightingGauge, nullptr},
};

// Pairs no code here reads, exported for the readers outside the module.
struct LightingImportTable2 {
    struct {
        ID id;
        PVOID pointer;
    } entries[2];
};
GAUGE_EXPORT LightingImportTable2 ImportTable2 = {{{1, nullptr}, {2, nullptr}}};

GAUGE_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}
