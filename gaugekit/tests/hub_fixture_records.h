// The shared records a module's tests hand out through a table of their own, as
// the hub does: one of each record, zeroed, and the table that points at them.
#pragma once

#include "gaugekit/records/all_records.h"

struct HubFixtureRecords {
    AfdsRecord afds;
    KeyAssignmentRecord keys;
    ElectricalSystemRecord electrical;
    AlertRecord alert;
    ApuRecord apu;
    HydraulicsRecord hydraulics;
    PressurizationRecord pressurization;
    PneumaticsRecord pneumatics;
    EngineFuelRecord engineFuel;
    DoorsGroundRecord doors;
    OverheadRecord overhead;
    GearFlapsRecord gearFlaps;
    SystemsDataRecord systemsData;
    HubMainRecord hubMain;
    CockpitStateRecord cockpit;
    FmcDataTable fmcData;
    RadioAudioRecord radio;
};

inline void FillHubFixtureTable(SystemHubTable* table, HubFixtureRecords* r) {
    *table = SystemHubTable{};
    void** e = table->entries;
    e[HUB_ENTRY_AFDS] = &r->afds;
    e[HUB_ENTRY_KEY_ASSIGNMENT] = &r->keys;
    e[HUB_ENTRY_ELECTRICAL] = &r->electrical;
    e[HUB_ENTRY_ALERT] = &r->alert;
    e[HUB_ENTRY_APU] = &r->apu;
    e[HUB_ENTRY_HYDRAULICS] = &r->hydraulics;
    e[HUB_ENTRY_PRESSURIZATION] = &r->pressurization;
    e[HUB_ENTRY_PNEUMATICS] = &r->pneumatics;
    e[HUB_ENTRY_ENGINE_FUEL] = &r->engineFuel;
    e[HUB_ENTRY_DOORS_GROUND] = &r->doors;
    e[HUB_ENTRY_OVERHEAD] = &r->overhead;
    e[HUB_ENTRY_GEAR_FLAPS] = &r->gearFlaps;
    e[HUB_ENTRY_SYSTEMS_DATA] = &r->systemsData;
    e[HUB_ENTRY_HUB_MAIN] = &r->hubMain;
    e[HUB_ENTRY_COCKPIT_STATE] = &r->cockpit;
    e[HUB_ENTRY_FMC_DATA_TABLE] = &r->fmcData;
    e[HUB_ENTRY_RADIO_AUDIO] = &r->radio;
}

// The FMC module's own hub slots, which an FMC test bed adds to the records above.
struct FmcHubFixtureRecords {
    FmcSessionRecord session;
    CduKeyTable keyTable;
    CduScreenBuffer screen;
    FmcAliveWord alive;
};

inline void FillFmcHubFixtureTable(SystemHubTable* table, FmcHubFixtureRecords* r) {
    void** e = table->entries;
    e[HUB_ENTRY_FMC_SESSION] = &r->session;
    e[HUB_ENTRY_CDU_KEY_TABLE] = &r->keyTable;
    e[HUB_ENTRY_CDU_SCREEN_BUFFER] = &r->screen;
    e[HUB_ENTRY_FMC_ALIVE_WORD] = &r->alive;
}
