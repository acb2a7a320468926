#include "gaugekit/hub_binding.h"

#include <cstring>

#include "gaugekit/hub_records.h"
#include "gaugekit/records/hub_main_record.h"
#include "win32/win32.h"

int32_t hubBindingFailed;

int32_t ConnectSystemHub(SystemHubTable* table, int32_t minVersion) {
    HWND window = FindWindowExA(nullptr, nullptr, kSimulatorWindowClass, nullptr);
    memset(table, 0, sizeof(*table));
    NoteHubBindingChange();

    const char* message = kMessagePanelInitFailure;
    if (GetModuleHandleA(kHubModuleName) != nullptr && window != nullptr) {
        const int32_t version = static_cast<int32_t>(SendMessageA(window, kHubMessageVersion, 0, 0));
        const LRESULT address = SendMessageA(window, kHubMessageTableAddress, 0, 0);
        // An answer of 0 is a hub that did not answer, not a table to copy.
        if (address != 0) {
            // The copy comes before the version test: a too-old hub still hands out its records.
            memcpy(table, reinterpret_cast<const void*>(address), sizeof(*table));
            if (version >= minVersion) {
                hubBindingFailed = 0;
                return 1;
            }
            message = kMessageBadHubVersion;
        }
    }
    hubBindingFailed = 1;
    MessageBoxExA(window, message, kMessageCaption, MB_SYSTEMMODAL | MB_ICONERROR, 0);
    PostQuitMessage(0);
    return 0;
}

// Each wrapper keeps its own table copy and hub pointer, independent of the
// module's main binding, so that key polling works before any gauge connects.
LazyHubBinding keyTestBinding;
static LazyHubBinding keyEventBinding;

static HubMainRecord* BindLazily(LazyHubBinding* binding) {
    if (binding->hubMain != nullptr) return binding->hubMain;
    if (binding->attempted) return nullptr;
    binding->attempted = 1;
    if (ConnectSystemHub(&binding->table, kRequiredHubVersion)) {
        binding->hubMain = static_cast<HubMainRecord*>(binding->table.entries[HUB_ENTRY_HUB_MAIN]);
    }
    return binding->hubMain;
}

int32_t BindAndTestKey(uint32_t* word, int32_t mode) {
    HubMainRecord* hubMain = BindLazily(&keyTestBinding);
    if (hubMain == nullptr || hubMain->keyTest == nullptr) return 0;
    return hubMain->keyTest(word, mode);
}

int32_t HubKeyEventMatches(uint32_t* word, int32_t one, int32_t modifiers, int32_t virtualKey) {
    HubMainRecord* hubMain = BindLazily(&keyEventBinding);
    if (hubMain == nullptr || hubMain->keyEventTest == nullptr) return 0;
    return hubMain->keyEventTest(word, one, modifiers, virtualKey);
}

bool DecideRecordsBound(BindingDecision* decision, uint32_t keptEntries) {
    decision->bound = !HubBindingFailed() && HubEntriesKept(keptEntries);
    decision->generation = HubBindingGeneration();
    return decision->bound;
}

void ResetHubBindingState() {
    NoteHubBindingChange();
    hubBindingFailed = 0;
    memset(&keyTestBinding, 0, sizeof(keyTestBinding));
    memset(&keyEventBinding, 0, sizeof(keyEventBinding));
}
