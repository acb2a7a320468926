/*
 * Holds the module's record pointers and fills them from a hub table, choosing by a bit mask which
 * entries to take. KeepHubEntries copies the selected entries, HubEntriesKept then checks with the
 * same mask that none of them is null, and ResetHubRecords clears them by running the same copy
 * over an empty table. A generation counter moves with each copy, so code that caches a decision
 * about the binding can compare numbers instead of pointers. A new record needs its global, its
 * copy line and its check line kept in step.
 */
#include "gaugekit/hub_records.h"

// These have static storage and no initializer, so each starts null before any binding.
AfdsRecord* afdsRecord;
KeyAssignmentRecord* keyAssignmentRecord;
ElectricalSystemRecord* electricalRecord;
AlertRecord* alertRecord;
ApuRecord* apuRecord;
HydraulicsRecord* hydraulicsRecord;
PressurizationRecord* pressurizationRecord;
PneumaticsRecord* pneumaticsRecord;
EngineFuelRecord* engineFuelRecord;
DoorsGroundRecord* doorsGroundRecord;
OverheadRecord* overheadRecord;
GearFlapsRecord* gearFlapsRecord;
SystemsDataRecord* systemsDataRecord;
HubMainRecord* hubMainRecord;
CockpitStateRecord* cockpitStateRecord;
FmcSessionRecord* fmcSessionRecord;
FmcDataTable* fmcDataTable;
CduKeyTable* cduKeyTable;
CduScreenBuffer* cduScreenBuffer;
FmcAliveWord* fmcAliveWord;
RadioAudioRecord* radioAudioRecord;

// Starts at 1 because 0 is reserved for a cached decision that has not been made yet.
uint32_t hubBindingGeneration = 1;

void NoteHubBindingChange() {
    // Unsigned overflow is well defined: 0xFFFFFFFF increments to 0, which is then replaced by 1
    // to keep 0 reserved.
    if (++hubBindingGeneration == 0) hubBindingGeneration = 1;
}

// The table's entry is cast to whatever type the global has, so the compiler can't catch an entry
// number paired with the wrong global.
template <class Record>
static void KeepEntry(Record** global, const SystemHubTable* table, uint32_t keptEntries, int entry) {
    // A selected entry is copied even when it is null, replacing the earlier pointer; an
    // unselected one isn't touched. With a mask of 0x5, entries 0 and 2 are copied and entry 1
    // keeps its old pointer.
    if (keptEntries & HubEntryBit(entry)) *global = static_cast<Record*>(table->entries[entry]);
}

void KeepHubEntries(const SystemHubTable* table, uint32_t keptEntries) {
    // Counts the call itself, so the generation moves even when the mask is 0 or the pointers come
    // out the same.
    NoteHubBindingChange();
    KeepEntry(&afdsRecord, table, keptEntries, HUB_ENTRY_AFDS);
    KeepEntry(&keyAssignmentRecord, table, keptEntries, HUB_ENTRY_KEY_ASSIGNMENT);
    KeepEntry(&electricalRecord, table, keptEntries, HUB_ENTRY_ELECTRICAL);
    KeepEntry(&alertRecord, table, keptEntries, HUB_ENTRY_ALERT);
    KeepEntry(&apuRecord, table, keptEntries, HUB_ENTRY_APU);
    KeepEntry(&hydraulicsRecord, table, keptEntries, HUB_ENTRY_HYDRAULICS);
    KeepEntry(&pressurizationRecord, table, keptEntries, HUB_ENTRY_PRESSURIZATION);
    KeepEntry(&pneumaticsRecord, table, keptEntries, HUB_ENTRY_PNEUMATICS);
    KeepEntry(&engineFuelRecord, table, keptEntries, HUB_ENTRY_ENGINE_FUEL);
    KeepEntry(&doorsGroundRecord, table, keptEntries, HUB_ENTRY_DOORS_GROUND);
    KeepEntry(&overheadRecord, table, keptEntries, HUB_ENTRY_OVERHEAD);
    KeepEntry(&gearFlapsRecord, table, keptEntries, HUB_ENTRY_GEAR_FLAPS);
    KeepEntry(&systemsDataRecord, table, keptEntries, HUB_ENTRY_SYSTEMS_DATA);
    KeepEntry(&hubMainRecord, table, keptEntries, HUB_ENTRY_HUB_MAIN);
    KeepEntry(&cockpitStateRecord, table, keptEntries, HUB_ENTRY_COCKPIT_STATE);
    KeepEntry(&fmcSessionRecord, table, keptEntries, HUB_ENTRY_FMC_SESSION);
    KeepEntry(&fmcDataTable, table, keptEntries, HUB_ENTRY_FMC_DATA_TABLE);
    KeepEntry(&cduKeyTable, table, keptEntries, HUB_ENTRY_CDU_KEY_TABLE);
    KeepEntry(&cduScreenBuffer, table, keptEntries, HUB_ENTRY_CDU_SCREEN_BUFFER);
    KeepEntry(&fmcAliveWord, table, keptEntries, HUB_ENTRY_FMC_ALIVE_WORD);
    KeepEntry(&radioAudioRecord, table, keptEntries, HUB_ENTRY_RADIO_AUDIO);
}

// An entry outside the mask never counts as missing, whatever its global holds.
static bool EntryMissing(const void* global, uint32_t keptEntries, int entry) {
    return (keptEntries & HubEntryBit(entry)) != 0 && global == nullptr;
}

// Stops at the first selected entry that is null. A mask of 0 gives true, since nothing was asked
// for.
bool HubEntriesKept(uint32_t keptEntries) {
    if (EntryMissing(afdsRecord, keptEntries, HUB_ENTRY_AFDS)) return false;
    if (EntryMissing(keyAssignmentRecord, keptEntries, HUB_ENTRY_KEY_ASSIGNMENT)) return false;
    if (EntryMissing(electricalRecord, keptEntries, HUB_ENTRY_ELECTRICAL)) return false;
    if (EntryMissing(alertRecord, keptEntries, HUB_ENTRY_ALERT)) return false;
    if (EntryMissing(apuRecord, keptEntries, HUB_ENTRY_APU)) return false;
    if (EntryMissing(hydraulicsRecord, keptEntries, HUB_ENTRY_HYDRAULICS)) return false;
    if (EntryMissing(pressurizationRecord, keptEntries, HUB_ENTRY_PRESSURIZATION)) return false;
    if (EntryMissing(pneumaticsRecord, keptEntries, HUB_ENTRY_PNEUMATICS)) return false;
    if (EntryMissing(engineFuelRecord, keptEntries, HUB_ENTRY_ENGINE_FUEL)) return false;
    if (EntryMissing(doorsGroundRecord, keptEntries, HUB_ENTRY_DOORS_GROUND)) return false;
    if (EntryMissing(overheadRecord, keptEntries, HUB_ENTRY_OVERHEAD)) return false;
    if (EntryMissing(gearFlapsRecord, keptEntries, HUB_ENTRY_GEAR_FLAPS)) return false;
    if (EntryMissing(systemsDataRecord, keptEntries, HUB_ENTRY_SYSTEMS_DATA)) return false;
    if (EntryMissing(hubMainRecord, keptEntries, HUB_ENTRY_HUB_MAIN)) return false;
    if (EntryMissing(cockpitStateRecord, keptEntries, HUB_ENTRY_COCKPIT_STATE)) return false;
    if (EntryMissing(fmcSessionRecord, keptEntries, HUB_ENTRY_FMC_SESSION)) return false;
    if (EntryMissing(fmcDataTable, keptEntries, HUB_ENTRY_FMC_DATA_TABLE)) return false;
    if (EntryMissing(cduKeyTable, keptEntries, HUB_ENTRY_CDU_KEY_TABLE)) return false;
    if (EntryMissing(cduScreenBuffer, keptEntries, HUB_ENTRY_CDU_SCREEN_BUFFER)) return false;
    if (EntryMissing(fmcAliveWord, keptEntries, HUB_ENTRY_FMC_ALIVE_WORD)) return false;
    if (EntryMissing(radioAudioRecord, keptEntries, HUB_ENTRY_RADIO_AUDIO)) return false;
    return true;
}

void ResetHubRecords() {
    SystemHubTable empty = {};
    // With all 32 bits set, each copy line above takes a null from the zeroed table. Going through
    // KeepHubEntries also moves the generation, so cached decisions expire.
    KeepHubEntries(&empty, 0xFFFFFFFFu);
}
