// A test-only gauge module: it binds to the hub through gaugekit as the real
// modules do and shows what it sees in named variables, so that scenario scripts
// can check binding, key polling, tokens, clicks and commands before the real
// modules exist. Not shipped.
#include <cstring>

#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

namespace {

constexpr uint32_t kProbeEntries = HubEntryRange(0, 16) | HubEntryBit(HUB_ENTRY_CDU_KEY_TABLE) |
                                   HubEntryBit(HUB_ENTRY_CDU_SCREEN_BUFFER) |
                                   HubEntryBit(HUB_ENTRY_FMC_ALIVE_WORD) | HubEntryBit(HUB_ENTRY_RADIO_AUDIO);
constexpr ID32 kProbeClickEvent = 0x10172;
constexpr int kPolledWord = 45;   // a word of the thrust module, which no module here polls

SystemHubTable probeTable;
int32_t bindings;
int32_t frames;
int32_t keyPresses;
int32_t startTick = kNoValue;
void* clickSoundSlotA;
void* clickSoundSlotB;

void BindProbe() {
    if (!ConnectSystemHub(&probeTable, kRequiredHubVersion)) return;
    KeepHubEntries(&probeTable, kProbeEntries);
    ++bindings;
    SetNamedValue("ProbeBindings", bindings);
}

void LoadClickSound() {
    if (hubMainRecord->hubSoundService == nullptr) return;
    hubMainRecord->hubSoundService(nullptr, &clickSoundSlotA, &clickSoundSlotB, 0, "CLICK", 0);
}

// The probe owns the command codes 600..699, which no module of the system
// executes: it takes one as a module that owns it does, and clears it.
constexpr int32_t kFirstProbeCommand = 600;
constexpr int32_t kLastProbeCommand = 699;

void TakeCommand() {
    const int32_t code = hubMainRecord->commandCode;
    if (code < kFirstProbeCommand || code > kLastProbeCommand) return;
    SetNamedValue("ProbeLastCommand", hubMainRecord->commandCode);
    SetNamedValue("ProbeLastCommandValue", hubMainRecord->commandValue);
    hubMainRecord->commandCode = COMMAND_NONE;
}

void UpdateProbe() {
    ++frames;
    if (startTick == kNoValue) startTick = CurrentTick();
    uint32_t* word = &keyAssignmentRecord->words[kPolledWord];
    if (HubKeyPressed(word, 1)) ++keyPresses;
    SetNamedValue("ProbeFrames", frames);
    SetNamedValue("ProbeTicks", ElapsedTicks(startTick));
    SetNamedValue("ProbeBlink", BlinkToggle());
    SetNamedValue("ProbeBank", ReadSignedAngle());
    SetNamedValue("ProbeKeyPresses", keyPresses);
    SetNamedValue("ProbeKeyHeld", HubKeyPressed(word, 0));
    TakeCommand();
}

void FSAPI ProbeGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra) {
    switch (service) {
        case PANEL_SERVICE_CONNECT_TO_WINDOW:
            BindProbe();
            break;
        case PANEL_SERVICE_PRE_INSTALL:
            if (hubMainRecord == nullptr) return;   // unbound: the simulator is quitting
            LoadClickSound();
            break;
        case PANEL_SERVICE_PRE_UPDATE:
            if (hubMainRecord == nullptr) return;
            UpdateProbe();
            break;
        default:
            break;
    }
}

BOOL FSAPI SendProbeEvent(PPIXPOINT, FLAGS32) {
    trigger_key_event(kProbeClickEvent, 0);
    return 0;
}

BOOL FSAPI PlayClick(PPIXPOINT, FLAGS32 flags) {
    if (hubMainRecord == nullptr) return 0;
    if (hubMainRecord->switchSoundService != nullptr) hubMainRecord->switchSoundService(1);
    if (hubMainRecord->hubSoundService != nullptr) {
        hubMainRecord->hubSoundService(nullptr, &clickSoundSlotA, &clickSoundSlotB, 1, "CLICK", 0);
    }
    SetNamedValue("ProbeClickFlags", static_cast<double>(flags));
    return 0;
}

ELEMENT_ICON probeLight = {
    {ELEMENT_TYPE_ICON, 1000, {0, 0}, {0, 0}, nullptr, nullptr, nullptr, 0, 0, 0, nullptr},
    {0}, PoweredVisibilityCallback, 2, 0, 0,
};
PELEMENT_HEADER probeElements[] = {&probeLight.header, nullptr};

MOUSERECT probeMouse[] = {
    {MOUSE_RECT_PARENT, {0, 0, 100, 100}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
    {MOUSE_RECT_CHILD, {0, 0, 50, 50}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, SendProbeEvent, nullptr, nullptr, 0},
    {MOUSE_RECT_CHILD, {50, 0, 50, 50}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, PlayClick, nullptr, nullptr, 0},
    {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
    {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr, nullptr, 0},
};

GAUGEHDR probeGauge = {
    GAUGE_HEADER_VERSION_FS800, "Probe", probeElements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, 100, 100, 0.0f, 0.0f, ProbeGaugeCallback, probeMouse, nullptr, {0, 0}, {0, 0}, 0, nullptr,
};

// The aircraft model registers the variables it animates with; the probe is its own model.
constexpr const char* kProbeVariables[] = {
    "ProbeBindings", "ProbeFrames", "ProbeTicks", "ProbeBlink", "ProbeBank", "ProbeKeyPresses",
    "ProbeKeyHeld", "ProbeLastCommand", "ProbeLastCommandValue", "ProbeClickFlags",
};

void FSAPI ProbeModuleInit() {
    for (const char* name : kProbeVariables) register_named_variable(name);
}

void FSAPI ProbeModuleDeinit() {}

}  // namespace

extern "C" {
GAUGE_EXPORT GAUGESLINKAGE Linkage = {
    GAUGE_MODULE_ID, ProbeModuleInit, ProbeModuleDeinit, 0, 0, MODULE_VERSION_FS9, {&probeGauge, nullptr},
};
}
