// The outside procedures module (gauges\ZOMA\orvex.gau): loaded by name at
// start-up, initialised over the procedures database, freed at shut-down. While
// GetXMLFileInfoProc is NULL procedures are not available and every query of the
// procedure lists is skipped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fmc/records/route_records.h"

inline constexpr char kProceduresModulePath[] = ".\\gauges\\ZOMA\\orvex.gau";
inline constexpr char kProceduresDatabasePath[] = ".\\Corvane\\navdata\\ProceduresDB.xml";
inline constexpr char kProceduresSchemaPath[] = ".\\Corvane\\navdata\\FMC.xsd";

// A list node the module hands over (GlobalAlloc); the FMC walks prev to the
// first node and frees every node with GlobalFree.
struct ProcedureList {
    char name[12];                    // at most 11 characters
    int32_t flag;                     // the FMC's: chosen, or 1 for an approach of the arrival list
    ProcedureList* next;
    ProcedureList* prev;
};
static_assert(sizeof(ProcedureList) == 24);
static_assert(offsetof(ProcedureList, flag) == 12);
static_assert(offsetof(ProcedureList, next) == 16);
static_assert(offsetof(ProcedureList, prev) == 20);

// The question of a GetXMLFileInfo call (its last argument). The lists of kinds
// 2-4 and the transitions of kinds 6-8 come back in the first, second or third
// list and count out respectively; the legs in the route; the runway texts in the
// text out.
enum ProcedureQueryKind : int32_t {
    QUERY_SID_LIST = 2,
    QUERY_STAR_LIST = 3,
    QUERY_APPROACH_LIST = 4,
    QUERY_SID_TRANSITIONS = 6,
    QUERY_STAR_TRANSITIONS = 7,
    QUERY_APPROACH_TRANSITIONS = 8,
    QUERY_SID_LEGS = 9,
    QUERY_STAR_LEGS = 10,
    QUERY_APPROACH_LEGS = 11,
    QUERY_SID_TRANSITION_LEGS = 12,
    QUERY_STAR_TRANSITION_LEGS = 13,
    QUERY_APPROACH_TRANSITION_LEGS = 14,
    QUERY_SID_RUNWAY_TRANSITION_LEGS = 15,
    QUERY_SID_RUNWAYS = 16,
    QUERY_STAR_RUNWAYS = 25,
    QUERY_STAR_RUNWAY_TRANSITION_LEGS = 26,
};

// The code of a GetXMLWrite call: first the announcement (route NULL), then the
// paired store with the route whose legs are kept.
enum ProcedureWriteCode : int32_t {
    WRITE_SID = 18,
    WRITE_STAR = 19,
    WRITE_APPROACH = 20,
    WRITE_SID_TRANSITION = 21,
    WRITE_STAR_TRANSITION = 22,
    WRITE_APPROACH_TRANSITION = 23,
    WRITE_RUNWAY_SID_LEGS = 24,
    WRITE_RUNWAY_STAR_LEGS = 27,
    ANNOUNCE_SID = 40,
    ANNOUNCE_STAR = 41,
    ANNOUNCE_APPROACH = 42,
    ANNOUNCE_SID_TRANSITION = 43,
    ANNOUNCE_STAR_TRANSITION = 44,
    ANNOUNCE_APPROACH_TRANSITION = 45,
    ANNOUNCE_RUNWAY_SID_LEGS = 46,
    ANNOUNCE_RUNWAY_STAR_LEGS = 47,
};
// The store code that follows an announcement, 0 for none.
inline constexpr int32_t StoreCodeOf(int32_t announce) {
    switch (announce) {
        case ANNOUNCE_SID: return WRITE_SID;
        case ANNOUNCE_STAR: return WRITE_STAR;
        case ANNOUNCE_APPROACH: return WRITE_APPROACH;
        case ANNOUNCE_SID_TRANSITION: return WRITE_SID_TRANSITION;
        case ANNOUNCE_STAR_TRANSITION: return WRITE_STAR_TRANSITION;
        case ANNOUNCE_APPROACH_TRANSITION: return WRITE_APPROACH_TRANSITION;
        case ANNOUNCE_RUNWAY_SID_LEGS: return WRITE_RUNWAY_SID_LEGS;
        case ANNOUNCE_RUNWAY_STAR_LEGS: return WRITE_RUNWAY_STAR_LEGS;
        default: return 0;
    }
}

// The runway text out: "All", or runways without "RW" joined by ",".
inline constexpr int kRunwayTextBytes = 400;
inline constexpr char kAllRunways[] = "All";
// The group names of transition legs: a prefix, then the transition's name.
inline constexpr char kSidTransitionPrefix[] = "@Sd.";
inline constexpr char kStarTransitionPrefix[] = "@St.";
inline constexpr char kApproachTransitionPrefix[] = "@Ap.";
inline constexpr int kTransitionPrefixLength = 4;

// The module's four cdecl functions, as the module itself declares them (the
// stand-in in platform/procedures includes this). GetXMLFileInfo: three list
// outs, NULL, the legs route, three count outs, NULL, airport, procedure,
// transition or runway, a 400-byte text out, the runway filter flag, the runway,
// the kind.
typedef int32_t InitXmlFmcFunction(const char* databasePath, const char* schemaPath);
typedef void UnInitXmlFmcFunction();
typedef int32_t GetXmlFileInfoFunction(void** sids, void** stars, void** approaches, void* unused4, FmcRoute* legs,
                                       int32_t* sidCount, int32_t* starCount, int32_t* approachCount, void* unused9,
                                       const char* airport, const char* procedure, const char* transition, char* text,
                                       int32_t filterByRunway, const char* runway, int32_t kind);
typedef int32_t GetXmlWriteFunction(const char* airport, const char* name, const char* second, const char* runways,
                                    int32_t code, FmcRoute* route);
typedef InitXmlFmcFunction* InitXmlFmcFn;
typedef UnInitXmlFmcFunction* UnInitXmlFmcFn;
typedef GetXmlFileInfoFunction* GetXmlFileInfoFn;
typedef GetXmlWriteFunction* GetXmlWriteFn;

extern GetXmlFileInfoFn GetXMLFileInfoProc;

// Loads and initialises the module; a missing module, a missing InitXMLFMC or an
// initialisation that answers 0 leaves GetXMLFileInfoProc NULL, silently.
void LoadProceduresModule();
// UnInitXMLFMC, then the module is freed.
void UnloadProceduresModule();
int32_t ProceduresModuleLoaded();
// GetXMLWrite, looked up anew for each save; NULL without the module or the function.
GetXmlWriteFn ProceduresWriteFunction();
