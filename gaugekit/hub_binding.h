// Binding to the hub module: the hub answers the simulator's main window with its
// version (message 0x601) and the address of its SystemHubTable (0x600); a module
// copies the table and keeps the entries it uses in its own globals.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/hub_records.h"
#include "gaugekit/records/hub_main_record.h"
#include "gaugekit/records/system_hub_table.h"

inline constexpr int32_t kRequiredHubVersion = 202;

// Window messages the hub answers on the simulator's main window.
inline constexpr uint32_t kHubMessageTableAddress = 0x600;
inline constexpr uint32_t kHubMessageVersion = 0x601;
inline constexpr uint32_t kHubMessageGroundServices = 0x602;
inline constexpr uint32_t kHubMessageAudio = 0x603;

// The hub's claim buffer (HubMainRecord claim string) has room for this many
// bytes with the terminator; the AFDS frame copies into it with a bounded copy.
inline constexpr size_t kHubClaimBufferBytes = 128;

inline constexpr const char kSimulatorWindowClass[] = "FS98MAIN";
inline constexpr const char kHubModuleName[] = "ZOMA";
inline constexpr const char kMessagePanelInitFailure[] = "Panel Initialization Failure.\nReinstall Corvane VI52-300.";
inline constexpr const char kMessageBadHubVersion[] = "Bad module version.\nReinstall Corvane VI52-300";
inline constexpr const char kMessageCaption[] = "Corvane";
// A panel installed before any binding (the gauge modules' pre-install service).
inline constexpr const char kMessagePreInstallFailure[] = "Panel Initialization Failure";
inline constexpr const char kMessagePreInstallCaption[] = "ERROR : Corvane";
inline constexpr uint32_t kPreInstallFailureBoxStyle = 0x1010;   // error icon, system-modal

// Refills the whole table from the hub. On failure shows the system's message and
// tells the simulator to quit. Returns nonzero when bound; callers end the service
// on 0, so nothing reads or writes through the missing records afterwards.
int32_t ConnectSystemHub(SystemHubTable* table, int32_t minVersion);

// Nonzero after the module's last binding failed: its records are missing, and
// the gauges' handlers stay away from them (gauge_guard.h, on every callback).
extern int32_t hubBindingFailed;
inline int32_t HubBindingFailed() { return hubBindingFailed; }

// A module's answer to "are my records bound" (its binding did not fail and every
// entry of its mask stands), decided again only when the binding changed: the
// gauges' callbacks ask it many times a frame.
struct BindingDecision {
    uint32_t generation = 0;   // of the binding it was decided for; 0 none yet
    bool bound = false;
};
// The decision kept is good while its generation is HubBindingGeneration(); each
// module asks that inline, in its own header, before it decides again here.
bool DecideRecordsBound(BindingDecision* decision, uint32_t keptEntries);

// The hub's key test (mode 0, 1, 3, 4 or 5) and key-event test of an assignment
// word, each binding on its own first use. A failed binding is tried once: after
// it they answer 0 without showing the message again.
// The key test is asked some 180 times a frame: once bound, it goes to the hub
// inline.
struct LazyHubBinding {
    SystemHubTable table;
    HubMainRecord* hubMain;
    int32_t attempted;
};
extern LazyHubBinding keyTestBinding;
int32_t BindAndTestKey(uint32_t* word, int32_t mode);
inline int32_t HubKeyPressed(uint32_t* word, int32_t mode) {
    const HubMainRecord* hubMain = keyTestBinding.hubMain;
    return hubMain != nullptr && hubMain->keyTest != nullptr ? hubMain->keyTest(word, mode) : BindAndTestKey(word, mode);
}
int32_t HubKeyEventMatches(uint32_t* word, int32_t one, int32_t modifiers, int32_t virtualKey);

// Back to the state at load (tests call it between cases).
void ResetHubBindingState();
