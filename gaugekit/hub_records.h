// The module's pointer globals for the hub's shared records. Each module copies
// the entries it keeps right after every binding; the others stay NULL.
#pragma once

#include <cstdint>

#include "gaugekit/records/all_records.h"

extern AfdsRecord* afdsRecord;
extern KeyAssignmentRecord* keyAssignmentRecord;
extern ElectricalSystemRecord* electricalRecord;
extern AlertRecord* alertRecord;
extern ApuRecord* apuRecord;
extern HydraulicsRecord* hydraulicsRecord;
extern PressurizationRecord* pressurizationRecord;
extern PneumaticsRecord* pneumaticsRecord;
extern EngineFuelRecord* engineFuelRecord;
extern DoorsGroundRecord* doorsGroundRecord;
extern OverheadRecord* overheadRecord;
extern GearFlapsRecord* gearFlapsRecord;
extern SystemsDataRecord* systemsDataRecord;
extern HubMainRecord* hubMainRecord;
extern CockpitStateRecord* cockpitStateRecord;
extern FmcSessionRecord* fmcSessionRecord;
extern FmcDataTable* fmcDataTable;
extern CduKeyTable* cduKeyTable;
extern CduScreenBuffer* cduScreenBuffer;
extern FmcAliveWord* fmcAliveWord;
extern RadioAudioRecord* radioAudioRecord;

// The entries a module keeps, as a mask of entry numbers (bit i = entry i).
constexpr uint32_t HubEntryBit(int entry) { return 1u << entry; }
constexpr uint32_t HubEntryRange(int first, int last) {
    uint32_t mask = 0;
    for (int entry = first; entry <= last; ++entry) mask |= HubEntryBit(entry);
    return mask;
}

// Copies the kept entries of a freshly bound table into the pointer globals; the
// others are left as they are.
void KeepHubEntries(const SystemHubTable* table, uint32_t keptEntries);

// True when every entry of the mask stands in its pointer global, as after a
// binding that kept them all.
bool HubEntriesKept(uint32_t keptEntries);

// All pointer globals back to NULL, as at load.
void ResetHubRecords();

// Changes whenever the binding may have: entries kept or reset, a connect to the
// hub. Never 0, so that a decision noted at 0 is one not made yet. Read inline:
// the gauges' callbacks ask it hundreds of times a frame.
extern uint32_t hubBindingGeneration;
inline uint32_t HubBindingGeneration() { return hubBindingGeneration; }
void NoteHubBindingChange();
