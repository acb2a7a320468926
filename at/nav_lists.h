// The navigation lists that the module loads at connect from the navigation data
// folder and publishes in the CockpitStateRecord for the other modules: airports
// (airports.dat), radio navigation aids (wpNavAID.txt) and fixes (wpNavFIX.txt).
// Each list is parallel arrays, entry i of every array from the i-th data line of
// its file; a list of count 0 has null arrays.
#pragma once

#include <cstdint>

// NavaidKind: what a navaid offers.
enum NavaidKind : int32_t {
    NAVAID_OTHER = 0,
    NAVAID_DME = 1,
    NAVAID_VOR = 2,
    NAVAID_VOR_DME = 3,
    NAVAID_ILS_DME = 4,
};

inline constexpr int kAirportIdentBytes = 5;   // 4 characters and a zero
inline constexpr int kNavIdentBytes = 6;       // 5 characters and a zero

struct AirportList {
    int32_t count;
    float* latitude;     // degrees, north positive
    float* longitude;    // degrees, east positive
    char* ident;         // kAirportIdentBytes each
};

struct NavaidList {
    int32_t count;
    float* latitude;     // ascending, as the file stands
    float* longitude;
    float* frequency;    // MHz
    int32_t* kind;       // NavaidKind
    char* ident;         // kNavIdentBytes each
    char* classLetter;   // "H", "L" or another
};

struct FixList {
    int32_t count;
    float* latitude;
    float* longitude;
    char* ident;         // kNavIdentBytes each
};

extern AirportList airportList;
extern NavaidList navaidList;
extern FixList fixList;

// Below the simulator's folder.
inline constexpr const char kNavDataFolder[] = "\\Corvane\\navdata\\";

// Each reads its file into its list and returns the count (0: no list).
int32_t LoadAirportList();
int32_t LoadNavaidList();
int32_t LoadFixList();
// Frees every array that is allocated and forgets it; the counts become 0.
void FreeNavLists();

// The navaid type field (4 characters, case significant) as its kind.
NavaidKind NavaidKindOfType(const char* type);

// The lists of a connect: counts to 0, then the three loaders in order, then
// the counts and array addresses into the CockpitStateRecord.
void LoadAndPublishNavLists();
