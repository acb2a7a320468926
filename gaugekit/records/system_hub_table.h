// The hub's table of shared records: 77 pointers of 4 bytes, entry i at byte 4 x i.
// Each module copies it whole when it binds and keeps the entries it uses.
#pragma once

#include <cstdint>

inline constexpr int kSystemHubTableEntries = 77;

enum SystemHubEntry {
    HUB_ENTRY_AFDS = 0,
    HUB_ENTRY_KEY_ASSIGNMENT = 1,
    HUB_ENTRY_ELECTRICAL = 2,
    HUB_ENTRY_ALERT = 3,
    HUB_ENTRY_APU = 4,
    HUB_ENTRY_HYDRAULICS = 5,
    HUB_ENTRY_PRESSURIZATION = 6,
    HUB_ENTRY_PNEUMATICS = 7,
    HUB_ENTRY_ENGINE_FUEL = 8,
    HUB_ENTRY_DOORS_GROUND = 9,
    HUB_ENTRY_OVERHEAD = 10,
    HUB_ENTRY_GEAR_FLAPS = 11,
    HUB_ENTRY_SYSTEMS_DATA = 12,
    HUB_ENTRY_HUB_MAIN = 13,
    HUB_ENTRY_COCKPIT_STATE = 14,
    HUB_ENTRY_FMC_SESSION = 15,
    HUB_ENTRY_FMC_DATA_TABLE = 16,
    HUB_ENTRY_CDU_KEY_TABLE = 19,
    HUB_ENTRY_CDU_SCREEN_BUFFER = 22,
    HUB_ENTRY_FMC_ALIVE_WORD = 25,
    HUB_ENTRY_RADIO_AUDIO = 27,
    HUB_ENTRY_PANEL_STATE_SNAPSHOT = 28,
};

// The entries are untyped here: the entry map above and each module's own pointer
// globals give them their record types.
struct SystemHubTable {
    void* entries[kSystemHubTableEntries];
};
static_assert(sizeof(void*) == 4, "the shared records hold 4-byte pointers: build with -m32");
static_assert(sizeof(SystemHubTable) == 308);
