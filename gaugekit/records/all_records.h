// Every shared record the hub owns, with its hub entry and field table. The hub
// allocates each record of this list zeroed at its full size; the scenario
// runner resolves "Record.field" and "Record+0xOFF:type" through it.
#pragma once

#include <cstring>

#include "gaugekit/records/afds_record.h"
#include "gaugekit/records/alert_record.h"
#include "gaugekit/records/apu_record.h"
#include "gaugekit/records/cockpit_state_record.h"
#include "gaugekit/records/doors_ground_record.h"
#include "gaugekit/records/electrical_system_record.h"
#include "gaugekit/records/engine_fuel_record.h"
#include "gaugekit/records/fields.h"
#include "gaugekit/records/fmc_hub_records.h"
#include "gaugekit/records/gear_flaps_record.h"
#include "gaugekit/records/hub_main_record.h"
#include "gaugekit/records/hydraulics_record.h"
#include "gaugekit/records/key_assignment_record.h"
#include "gaugekit/records/overhead_record.h"
#include "gaugekit/records/panel_state_snapshot.h"
#include "gaugekit/records/pneumatics_record.h"
#include "gaugekit/records/pressurization_record.h"
#include "gaugekit/records/radio_audio_record.h"
#include "gaugekit/records/system_hub_table.h"
#include "gaugekit/records/systems_data_record.h"

// In hub entry order; one record per entry.
inline constexpr RecordTable kRecordTables[] = {
    RECORD_TABLE(AfdsRecord, HUB_ENTRY_AFDS, kAfdsRecordFields),
    RECORD_TABLE(KeyAssignmentRecord, HUB_ENTRY_KEY_ASSIGNMENT, kKeyAssignmentRecordFields),
    RECORD_TABLE(ElectricalSystemRecord, HUB_ENTRY_ELECTRICAL, kElectricalSystemRecordFields),
    RECORD_TABLE(AlertRecord, HUB_ENTRY_ALERT, kAlertRecordFields),
    RECORD_TABLE(ApuRecord, HUB_ENTRY_APU, kApuRecordFields),
    RECORD_TABLE(HydraulicsRecord, HUB_ENTRY_HYDRAULICS, kHydraulicsRecordFields),
    RECORD_TABLE(PressurizationRecord, HUB_ENTRY_PRESSURIZATION, kPressurizationRecordFields),
    RECORD_TABLE(PneumaticsRecord, HUB_ENTRY_PNEUMATICS, kPneumaticsRecordFields),
    RECORD_TABLE(EngineFuelRecord, HUB_ENTRY_ENGINE_FUEL, kEngineFuelRecordFields),
    RECORD_TABLE(DoorsGroundRecord, HUB_ENTRY_DOORS_GROUND, kDoorsGroundRecordFields),
    RECORD_TABLE(OverheadRecord, HUB_ENTRY_OVERHEAD, kOverheadRecordFields),
    RECORD_TABLE(GearFlapsRecord, HUB_ENTRY_GEAR_FLAPS, kGearFlapsRecordFields),
    RECORD_TABLE(SystemsDataRecord, HUB_ENTRY_SYSTEMS_DATA, kSystemsDataRecordFields),
    RECORD_TABLE(HubMainRecord, HUB_ENTRY_HUB_MAIN, kHubMainRecordFields),
    RECORD_TABLE(CockpitStateRecord, HUB_ENTRY_COCKPIT_STATE, kCockpitStateRecordFields),
    RECORD_TABLE(FmcSessionRecord, HUB_ENTRY_FMC_SESSION, kFmcSessionRecordFields),
    RECORD_TABLE(FmcDataTable, HUB_ENTRY_FMC_DATA_TABLE, kFmcDataTableFields),
    RECORD_TABLE(CduKeyTable, HUB_ENTRY_CDU_KEY_TABLE, kCduKeyTableFields),
    RECORD_TABLE(CduScreenBuffer, HUB_ENTRY_CDU_SCREEN_BUFFER, kCduScreenBufferFields),
    RECORD_TABLE(FmcAliveWord, HUB_ENTRY_FMC_ALIVE_WORD, kFmcAliveWordFields),
    RECORD_TABLE(RadioAudioRecord, HUB_ENTRY_RADIO_AUDIO, kRadioAudioRecordFields),
    RECORD_TABLE(PanelStateSnapshot, HUB_ENTRY_PANEL_STATE_SNAPSHOT, kPanelStateSnapshotFields),
};

inline constexpr size_t kRecordTableCount = sizeof(kRecordTables) / sizeof(kRecordTables[0]);

// The record's table by its name as scripts write it ("AfdsRecord"; case
// matters), or NULL. "NavGuidanceBlock" names the CockpitStateRecord: the
// block's fields are fields of that record, listed under their own names, and
// its offsets are given as the record's.
inline const RecordTable* FindRecordTable(const char* name) {
    if (name == nullptr) return nullptr;
    if (strcmp(name, "NavGuidanceBlock") == 0) name = "CockpitStateRecord";
    for (const RecordTable& table : kRecordTables) {
        if (strcmp(table.name, name) == 0) return &table;
    }
    return nullptr;
}

// The field of that name in the table (case matters), or NULL. An array field is
// found by its bare name; its elements are count elements of its type apart.
inline const RecordField* FindRecordField(const RecordTable* table, const char* name) {
    if (table == nullptr || name == nullptr) return nullptr;
    for (size_t i = 0; i < table->fieldCount; ++i) {
        if (strcmp(table->fields[i].name, name) == 0) return &table->fields[i];
    }
    return nullptr;
}
