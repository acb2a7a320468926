// The FMC's records for scripts: the hub holds only the FmcDataTable (entry 16)
// and the CduKeyTable (19), whose entries point at the FMC's own records.
#include <cstring>

#include "fmc/records/fmc_record_tables.h"
#include "gaugekit/records/all_records.h"
#include "sim/record_access.h"

namespace sim {

// The hub's tables are searched first, so a name known to both resolves to the hub's. An FMC match
// returns the table held inside its FmcRecordTable entry, and IndirectRecordBase later maps that
// table back to its entry.
const RecordTable* FindAnyRecordTable(const char* name) {
    if (const RecordTable* table = FindRecordTable(name)) return table;
    const FmcRecordTable* fmc = FindFmcRecord(name);
    return fmc != nullptr ? &fmc->table : nullptr;
}

// Every failure returns nullptr with *error filled in, so error must be a valid pointer.
uint8_t* IndirectRecordBase(const FieldAddress& address, SystemHubTable* hubTable, std::string* error) {
    const RecordTable& table = *address.record;
    const FmcRecordTable* fmc = FmcRecordOfTable(&table);
    if (fmc == nullptr) {
        *error = address.path + ": " + table.name + " is not in the hub's table";
        return nullptr;
    }
    const char* holderName = fmc->pointerHubEntry == HUB_ENTRY_CDU_KEY_TABLE ? "CduKeyTable" : "FmcDataTable";
    const auto* holder = static_cast<const uint8_t*>(hubTable->entries[fmc->pointerHubEntry]);
    if (holder == nullptr) {
        *error = address.path + ": hub entry " + std::to_string(fmc->pointerHubEntry) + " (" + holderName + ") is NULL";
        return nullptr;
    }
    void* record = nullptr;
    // pointerOffset counts bytes into the holder, and the messages divide it by 4 to name the
    // entry: offset 12 is entry 3. The pointer is read afresh on each call, so a record published
    // later is found then.
    memcpy(&record, holder + fmc->pointerOffset, sizeof(record));
    if (record == nullptr) {
        *error = address.path + ": " + holderName + " entry " + std::to_string(fmc->pointerOffset / 4) + " (" +
                 table.name + ") is NULL: the FMC has not published it";
        return nullptr;
    }
    return static_cast<uint8_t*>(record);
}

}  // namespace sim
