// The shared records: allocated zeroed at their full sizes from the one list of
// record tables, so the hub and the modules agree on every size.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gaugekit/hub_binding.h"
#include "gaugekit/records/all_records.h"
#include "hub/alert_texts.h"
#include "hub/hub.h"
#include "win32/host.h"

namespace hub {

namespace {

SystemHubTable table;
bool created = false;

// The claim buffer holds the parameter string of the Afds instance that runs the
// frame loop; gauges copy into it with a bounded copy.
constexpr size_t kClaimBufferBytes = kHubClaimBufferBytes;
char claimBuffer[kClaimBufferBytes];
char addonPath[MAX_PATH];

// The user's gauge-sound volume preference (0..100); the hub's default is full.
constexpr int32_t kDefaultGaugeSoundVolume = 100;

}  // namespace

SystemHubTable* Table() { return &table; }

void CreateRecords() {
    if (created) return;
    for (const RecordTable& record : kRecordTables) {
        if (record.hubEntry < 0 || record.hubEntry >= kSystemHubTableEntries) continue;
        table.entries[record.hubEntry] = calloc(1, record.size);
    }
    created = true;
}

// At unload: the modules that held the records are gone before the hub.
void FreeRecords() {
    for (void*& entry : table.entries) {
        free(entry);
        entry = nullptr;
    }
    created = false;
}

void ResetRecords() {
    for (const RecordTable& record : kRecordTables) {
        if (record.hubEntry < 0 || record.hubEntry >= kSystemHubTableEntries) continue;
        if (table.entries[record.hubEntry] != nullptr) memset(table.entries[record.hubEntry], 0, record.size);
    }
    memset(claimBuffer, 0, sizeof(claimBuffer));
}

// The hub's own alert and status texts: 16 characters and a terminator each.
static void FillAlertTexts(AlertRecord* alert) {
    for (int i = 0; i < kAlertTextCount; ++i) {
        const char* text = AlertText(i);
        if (text != nullptr) snprintf(alert->alertTexts[i], sizeof(alert->alertTexts[i]), "%s", text);
        else snprintf(alert->alertTexts[i], sizeof(alert->alertTexts[i]), "MSG%03d", i);
    }
    for (int i = 0; i < kStatusTextCount; ++i) {
        const char* text = StatusText(i);
        if (text != nullptr) snprintf(alert->statusTexts[i], sizeof(alert->statusTexts[i]), "%s", text);
        else snprintf(alert->statusTexts[i], sizeof(alert->statusTexts[i]), "STS%03d", i);
    }
    // Entry 0 of each table is the blank line the display points at when empty.
    alert->alertTexts[0][0] = '\0';
    alert->statusTexts[0][0] = '\0';
}

// The add-on folder below the simulator folder, ending in a separator: the sound
// player appends "Sounds\<name>.WAV".
static void FillAddonPath() {
    char root[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof(root), root);
    const int length = snprintf(addonPath, sizeof(addonPath), "%s\\Corvane\\VI52-300\\", root);
    // A root too deep for a Windows path leaves no add-on folder: the sounds fall back to the resources.
    if (length < 0 || static_cast<size_t>(length) >= sizeof(addonPath)) addonPath[0] = '\0';
}

void FillHubFields(HWND simulatorWindow) {
    auto* hubMain = static_cast<HubMainRecord*>(table.entries[HUB_ENTRY_HUB_MAIN]);
    auto* alert = static_cast<AlertRecord*>(table.entries[HUB_ENTRY_ALERT]);
    FillAddonPath();
    hubMain->simulatorWindow = simulatorWindow;
    hubMain->claimString = claimBuffer;
    hubMain->addonPath = addonPath;
    InstallServices();
    // No timed ground connection asked for.
    hubMain->externalPowerConnectTickMs = hubMain->externalPowerDisconnectTickMs = -1;
    hubMain->externalAirConnectTickMs = hubMain->externalAirDisconnectTickMs = -1;
    // The failure clock starts afresh with the flight.
    auto* systemsData = static_cast<SystemsDataRecord*>(table.entries[HUB_ENTRY_SYSTEMS_DATA]);
    systemsData->failureClockSeconds = kFailureClockRestart;
    FillAlertTexts(alert);
    alert->masterVolume = kDefaultGaugeSoundVolume;
}

}  // namespace hub
