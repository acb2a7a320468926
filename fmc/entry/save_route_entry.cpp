// DELETE PROCEDURE edits the airport's procedure file as bytes: the element that
// starts with the procedure's start text is left out up to and including its
// first end tag, written to tempd.xml, which then replaces the file. The write
// and the replacement are checked, an element without its end tag is not cut
// (the file would lose its tail), and the file is replaced only after a
// complete write; any failure shows PROBLEM WITH DB FILE and leaves it as it was.
// A procedure that the procedures module could not store shows the same message.
#include "fmc/entry/save_route_entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fmc/records/cdu_codes.h"
#include "fmc/route/departures_arrivals.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/navdata_text.h"
#include "fmc/route/route_files.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_saving.h"
#include "fmc/route/scratchpad_messages.h"
#include "win32/whole_files.h"
#include "win32/win32.h"

namespace {

constexpr int32_t kLinesPerPage = 5;
constexpr size_t kPathBytes = 520;
constexpr char kProcedureFileFormat[] = "\\Corvane\\navdata\\%s.xml";
constexpr char kScratchFile[] = "\\Corvane\\navdata\\tempd.xml";
// A procedure file is small; anything larger is not read.
constexpr size_t kMaxProcedureFileBytes = 8u << 20;

// The first message wins: one already on show is left alone, so a later and more general one
// cannot replace it.
void Message(int32_t number, char* scratchpad, char* savedEntry, FmcStateRecord* state) {
    if (state->messageShowing == 0) ShowScratchpadMessage(number, scratchpad, savedEntry, state);
}

// Zeroes the whole field before copying, so the name is always terminated and no tail of a longer
// old name remains; null just clears it. The field must be kSaveNameBytes long, and text must not
// point into it, because it would be wiped before the copy.
void SetName(char* field, const char* text) {
    std::memset(field, 0, kSaveNameBytes);
    if (text != nullptr) std::memcpy(field, text, strnlen(text, kSaveNameBytes - 1));
}

// The read is bounded by the field size, so a field without a terminator does not run on into the
// next one.
std::string NameOf(const char* field) { return std::string(field, strnlen(field, kSaveNameBytes - 1)); }

// Any state other than RTE 1 active gives rte2, even when no route is active. A caller that needs
// an active route must test routeState first, as SaveRoutePageEntry does.
FmcRoute* ActiveRoute(const FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2) {
    return state->routeState == ROUTE_STATE_RTE1_ACTIVE ? rte1 : rte2;
}

std::string Airport(const char (&field)[5]) { return std::string(field, strnlen(field, 4)); }

// The airport becomes part of a file name, so both callers pass it through IsAirportIdent first.
// The path buffer must hold kPathBytes; its content counts only when the result is true.
bool ProcedurePath(char* path, const char* airport) {
    char relative[64];
    std::snprintf(relative, sizeof(relative), kProcedureFileFormat, airport);
    return BuildDataPath(path, kPathBytes, relative);
}

bool ReadAll(const char* path, std::string* bytes) { return win32file::ReadWholeFile(path, kMaxProcedureFileBytes, bytes); }

// Succeeds only when all bytes were written and the handle closed without error, since the result
// decides whether the real file gets replaced. Empty content skips the write and leaves an empty
// file, which counts as success. The cast to DWORD cannot cut the size, because the bytes come
// from ReadAll and its limit.
bool WriteAll(const char* path, const std::string& bytes) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                                written == bytes.size());
    if (!CloseHandle(file)) ok = false;
    return ok;
}

// The entry of line on the page of a 5-line list.
ProcedureList* EntryOfLine(ProcedureList* list, int16_t page, int32_t line) {
    return GetProcedureByIndex(list, static_cast<int16_t>(line + kLinesPerPage * ((page < 1 ? 1 : page) - 1)));
}

// Keeps the first entry, which stands for all runways, and the single runways mutually exclusive.
// Either the first entry alone is flagged and the count is 1, or it is clear and the count is the
// number of flagged runways. The count lives in arrivalRightListLength, which PickTransitionName
// and DeleteProcedureFromFile use for a list position instead, so it has to be reset between those
// uses.
void Toggle(ProcedureList* list, char* scratchpad, int32_t* length, FmcStateRecord* state, int32_t line, int16_t page) {
    ProcedureList* entry = EntryOfLine(list, page, line);
    if (entry == nullptr) return;
    ProcedureList* all = GetProcedureByIndex(list, 1);
    int32_t& chosen = state->arrivalRightListLength;
    if (entry == all) {
        all->flag = 1;
        chosen = 1;
        for (ProcedureList* node = all->next; node != nullptr; node = node->next) node->flag = 0;
    } else {
        entry->flag = entry->flag != 0 ? 0 : 1;
        chosen += entry->flag != 0 ? 1 : -1;
        if (chosen != 0) {
            // The first entry was counted as one, so clearing it takes that one off. From "all"
            // with a count of 1, choosing a runway goes to 2 and back to 1; dropping that runway
            // again reaches 0, and the branch below returns to "all".
            if (all->flag != 0) --chosen;
            all->flag = 0;
        } else {
            all->flag = 1;
            chosen = 1;
        }
    }
    ClearEntry(scratchpad, length);
}

// "All", or the chosen runways after "<All>" joined by ",".
std::string RunwayText(ProcedureList* list) {
    ProcedureList* all = GetProcedureByIndex(list, 1);
    // A missing list is stored as all runways too, the same as a list with nothing chosen at the
    // end.
    if (all == nullptr || all->flag != 0) return kAllRunways;
    std::string text;
    for (ProcedureList* node = all->next; node != nullptr; node = node->next) {
        if (node->flag == 0) continue;
        if (!text.empty()) text += ",";
        text += std::string(node->name, strnlen(node->name, sizeof(node->name)));
    }
    return text.empty() ? std::string(kAllRunways) : text;
}

}  // namespace

// Starts a save: checks that the route has what the chosen kind needs, records the kind in
// saveKind and opens the page where the runways or the procedure are picked. SaveRouteOrProcedure
// later acts on saveKind. The kind is set only after the checks, so a refused key leaves it as it
// was.
void SaveRoutePageEntry(FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2, int32_t line, char* scratchpad,
                        char* savedEntry, int32_t* pageId) {
    if (state == nullptr || rte1 == nullptr || rte2 == nullptr || scratchpad == nullptr || pageId == nullptr) return;
    const int32_t page = state->saveRoutePageNumber < 1 ? 1 : state->saveRoutePageNumber;
    const int32_t key = line + 4 * (page - 1);
    if (key < 1 || key > 9) return;
    // Whole routes need no active route, only legs and both airports, and no further page is
    // opened for them.
    if (key <= 2) {
        const FmcRoute* route = key == 1 ? rte1 : rte2;
        if (!RouteHasLegs(route)) return Message(MSG_LEGS_REQD, scratchpad, savedEntry, state);
        if (route->origin[0] == '\0' || route->destination[0] == '\0') {
            return Message(MSG_ORIGIN_AND_DEST_REQD, scratchpad, savedEntry, state);
        }
        state->saveKind = key;
        return;
    }
    if (state->routeState != ROUTE_STATE_RTE1_ACTIVE && state->routeState != ROUTE_STATE_RTE2_ACTIVE) {
        return Message(MSG_NO_ACTIVE_ROUTE, scratchpad, savedEntry, state);
    }
    // A list built for the save chosen before is not this one's.
    FreeSavingLists();
    const FmcRoute* route = ActiveRoute(state, rte1, rte2);
    const bool origin = route->origin[0] != '\0';
    const bool destination = route->destination[0] != '\0';
    const bool runway = route->departureRunway[0] != '\0';
    switch (key) {
        case SAVE_SID:
            if (!origin) return Message(MSG_ORIGIN_REQD, scratchpad, savedEntry, state);
            state->saveKind = SAVE_SID;
            state->departuresPageNumber = 1;
            state->arrivalRightListLength = 0;
            *pageId = PAGE_CHOOSE_SID_RWYS;
            return;
        case SAVE_STAR_OR_APPROACH:
            if (!destination) return Message(MSG_DEST_REQD, scratchpad, savedEntry, state);
            state->saveKind = SAVE_STAR_OR_APPROACH;
            state->arrivalRightListLength = 0;
            // A route with a runway is saved as an approach, which takes no runway list, so the
            // page stays. SaveRouteOrProcedure makes the same test again when it writes, and the
            // two must agree.
            if (!RouteHasRunway(route)) {
                state->arrivalsPageNumber = 1;
                *pageId = PAGE_CHOOSE_STAR_RWYS;
            }
            return;
        case SAVE_SID_TRANSITION:
        case SAVE_RUNWAY_SID_LEGS:
            if (!origin) return Message(MSG_ORIGIN_REQD, scratchpad, savedEntry, state);
            if (key == SAVE_RUNWAY_SID_LEGS && !runway) return Message(MSG_DEP_RWY_REQD, scratchpad, savedEntry, state);
            break;
        case SAVE_STAR_TRANSITION:
        case SAVE_APPROACH_TRANSITION:
            if (!destination) return Message(MSG_DEST_REQD, scratchpad, savedEntry, state);
            break;
        case SAVE_RUNWAY_STAR_LEGS:
            if (!origin || !destination) return Message(MSG_ORIGIN_AND_DEST_REQD, scratchpad, savedEntry, state);
            if (!runway) return Message(MSG_DEP_RWY_REQD, scratchpad, savedEntry, state);
            break;
        default: return;
    }
    state->saveKind = key;
    // This page counter serves the SID kinds as well as the arrival ones, because
    // PickTransitionName reads it for all of them.
    state->arrivalsPageNumber = 1;
    state->arrivalRightListLength = 0;
    *pageId = PAGE_SAVE_TRANS;
}

// Puts the typed name into the field that belongs to the kind of save; SaveRouteOrProcedure reads
// it from there. DELETE empties the field, and an empty scratchpad copies the name back for
// editing.
void ProcedureNameEntry(FmcStateRecord* state, char* scratchpad, char* savedEntry, int32_t* length) {
    if (state == nullptr || scratchpad == nullptr) return;
    const int32_t kind = state->saveKind;
    const int32_t page = state->saveRoutePageNumber;
    if (kind == SAVE_NONE || kind == SAVE_RUNWAY_STAR_LEGS) return;
    // The name is taken on the page that holds the save's own key, so a route save, whose key is
    // on page 1, ignores names on page 2.
    if (kind <= SAVE_SID && page == 2) return;
    if (kind >= SAVE_SID_TRANSITION && page == 1) return;
    char* field = kind == SAVE_RTE1                ? Rte1FileName(state)
                  : kind == SAVE_RTE2              ? Rte2FileName(state)
                  : kind == SAVE_SID               ? state->sidRunwaysSaveName
                  : kind == SAVE_STAR_OR_APPROACH ? state->starRunwaysSaveName
                                                   : state->transSaveName;
    if (IsDeleteEntry(scratchpad)) {
        ClearEntry(scratchpad, length);
        SetName(field, nullptr);
        return;
    }
    if (IsEmptyEntry(scratchpad)) {
        const std::string name = NameOf(field);
        if (name.size() > 1) PutEntry(scratchpad, length, name.c_str());
        return;
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    // A route file's name never leaves the route folder.
    const bool fileName = kind == SAVE_RTE1 || kind == SAVE_RTE2;
    // The stricter file name test applies to routes only, because a procedure's name is not used
    // as a file name here.
    if (!IsValidProcedureName(text) || (fileName && !IsSafeRouteFileName(text))) {
        Message(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    SetName(field, text);
    ClearEntry(scratchpad, length);
}

// Carries out the save that SaveRoutePageEntry started. A route goes to its own file through
// LoadSaveRouteByName; a procedure goes through the procedures module's write function under the
// names collected in the state. The kind is reset on both paths, so pressing again saves nothing
// until a kind is chosen anew.
void SaveRouteOrProcedure(FmcRoute* rte1, FmcRoute* rte2, FmcStateRecord* state, char* scratchpad, char* savedEntry,
                          int32_t* length, ProcedureList* runwayList) {
    if (rte1 == nullptr || rte2 == nullptr || state == nullptr || scratchpad == nullptr) return;
    const int32_t kind = state->saveKind;
    if (kind == SAVE_RTE1 || kind == SAVE_RTE2) {
        char* field = kind == SAVE_RTE1 ? Rte1FileName(state) : Rte2FileName(state);
        const std::string name = NameOf(field);
        // No name, no file: nothing is written.
        if (!name.empty()) LoadSaveRouteByName(rte1, rte2, state, 1, kind, name.c_str(), scratchpad, savedEntry, 0);
        SetName(field, nullptr);
        state->saveKind = SAVE_NONE;
        return;
    }
    GetXmlWriteFn write = ProceduresWriteFunction();
    if (kind < SAVE_SID || kind > SAVE_RUNWAY_STAR_LEGS) return;
    state->saveKind = SAVE_NONE;
    if (write == nullptr) return;
    FmcRoute* route = ActiveRoute(state, rte1, rte2);
    const std::string origin = Airport(route->origin);
    const std::string destination = Airport(route->destination);
    const std::string sid = NameOf(state->sidRunwaysSaveName);
    const std::string star = NameOf(state->starRunwaysSaveName);
    const std::string transition = NameOf(state->transSaveName);
    char runway[8] = {};
    // Drops the two leading characters of the runway ident and keeps up to three more: RW34L
    // becomes 34L. An ident of two characters or fewer gives an empty text.
    std::snprintf(runway, sizeof(runway), "%.3s", strnlen(route->departureRunway, 7) > 2 ? route->departureRunway + 2 : "");
    const std::string runways = RunwayText(runwayList);
    // The store's answer: 0 when the airport file could not be written.
    int32_t stored = 0;
    switch (kind) {
        case SAVE_SID:
            // Each store takes two calls with the same names: the first announces it and passes no
            // route, the second hands over the route. Only the second answer is kept as the
            // result.
            write(origin.c_str(), sid.c_str(), nullptr, runways.c_str(), ANNOUNCE_SID, nullptr);
            stored = write(origin.c_str(), sid.c_str(), nullptr, runways.c_str(), WRITE_SID, route);
            SetName(state->sidRunwaysSaveName, nullptr);
            break;
        case SAVE_STAR_OR_APPROACH:
            if (!RouteHasRunway(route)) {
                write(destination.c_str(), star.c_str(), nullptr, runways.c_str(), ANNOUNCE_STAR, nullptr);
                stored = write(destination.c_str(), star.c_str(), nullptr, runways.c_str(), WRITE_STAR, route);
            } else {
                // An approach is stored without a runway list, hence the null where a STAR passes
                // its runways.
                write(destination.c_str(), star.c_str(), nullptr, nullptr, ANNOUNCE_APPROACH, nullptr);
                stored = write(destination.c_str(), star.c_str(), nullptr, nullptr, WRITE_APPROACH, route);
            }
            SetName(state->starRunwaysSaveName, nullptr);
            break;
        default: {
            const bool departure = kind == SAVE_SID_TRANSITION || kind == SAVE_RUNWAY_SID_LEGS;
            const std::string& airport = departure ? origin : destination;
            const bool runwayLegs = kind == SAVE_RUNWAY_SID_LEGS || kind == SAVE_RUNWAY_STAR_LEGS;
            // For the runway legs the departure runway takes the place of the typed transition
            // name.
            const char* second = runwayLegs ? runway : transition.c_str();
            // The code is found by distance: a kind two after SAVE_SID_TRANSITION gets the code
            // two after ANNOUNCE_SID_TRANSITION. The two enumerations must therefore keep the same
            // order; inserting a value in just one of them would store the wrong kind of
            // procedure.
            const int32_t announce = ANNOUNCE_SID_TRANSITION + (kind - SAVE_SID_TRANSITION);
            // The name in sid is the procedure PickTransitionName put there, also when that is a
            // STAR or an approach.
            write(airport.c_str(), sid.c_str(), second, nullptr, announce, nullptr);
            stored = write(airport.c_str(), sid.c_str(), second, nullptr, StoreCodeOf(announce), route);
            SetName(state->sidRunwaysSaveName, nullptr);
            state->arrivalsPageNumber = 0;
            break;
        }
    }
    FreeSavingLists();
    if (stored == 0) Message(MSG_PROBLEM_WITH_DB_FILE, scratchpad, savedEntry, state);
    (void)length;
}

void PickTransitionName(ProcedureList* procedureList, char* scratchpad, char*, int32_t* length, FmcStateRecord* state,
                        int32_t line) {
    if (state == nullptr || scratchpad == nullptr) return;
    ProcedureList* entry = EntryOfLine(procedureList, state->arrivalsPageNumber, line);
    if (entry == nullptr) return;
    state->arrivalRightListLength = line + kLinesPerPage * ((state->arrivalsPageNumber < 1 ? 1 : state->arrivalsPageNumber) - 1);
    SetName(state->sidRunwaysSaveName, std::string(entry->name, strnlen(entry->name, sizeof(entry->name))).c_str());
    ClearEntry(scratchpad, length);
}


// Pages with departuresPageNumber, while ToggleStarRunway uses arrivalsPageNumber;
// SaveRoutePageEntry sets the matching one to 1 when it opens the list.
void ToggleSidRunway(ProcedureList* list, char* scratchpad, char*, int32_t* length, FmcStateRecord* state,
                     int32_t line) {
    if (state == nullptr || scratchpad == nullptr) return;
    Toggle(list, scratchpad, length, state, line, state->departuresPageNumber);
}

void ToggleStarRunway(ProcedureList* list, char* scratchpad, char*, int32_t* length, FmcStateRecord* state,
                      int32_t line) {
    if (state == nullptr || scratchpad == nullptr) return;
    Toggle(list, scratchpad, length, state, line, state->arrivalsPageNumber);
}

// Chooses the airport whose procedures can be deleted. The ident is checked before it goes into a
// path, and saveAirport changes only when the file exists, so a refused entry keeps the earlier
// airport.
void ProcedureFileExists(char* scratchpad, char* savedEntry, int32_t* length, FmcStateRecord* state) {
    if (state == nullptr || scratchpad == nullptr) return;
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    if (!IsAirportIdent(text)) return Message(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
    char path[kPathBytes];
    if (!ProcedurePath(path, text) || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
        return Message(MSG_NOT_IN_DATABASE, scratchpad, savedEntry, state);
    }
    SetName(state->saveAirport, text);
    ClearEntry(scratchpad, length);
}

// Gives the byte offset of the first match. A file that cannot be read, an empty one and one
// without the text all give -1.
int32_t FindTextInFile(const char* path, const char* text) {
    std::string bytes;
    if (path == nullptr || text == nullptr || !ReadAll(path, &bytes)) return -1;
    const size_t n = std::strlen(text);
    if (bytes.empty() || bytes.size() < n) return -1;
    const size_t at = bytes.find(text, 0, n);
    return at == std::string::npos ? -1 : static_cast<int32_t>(at);
}

// Returns 1 once the target is completely written. When the start text does not occur, the target
// is an unchanged copy and the result is still 1.
int32_t CopyFileWithoutElement(const char* source, const char* start, const char* end, const char* target) {
    std::string bytes;
    if (source == nullptr || start == nullptr || end == nullptr || target == nullptr || !ReadAll(source, &bytes)) {
        return 0;
    }
    const size_t from = bytes.find(start);
    if (from != std::string::npos) {
        const size_t to = bytes.find(end, from + 1);
        if (to == std::string::npos) return 0;
        // The end tag goes as well: with the start at 100 and </Sid> at 180, 180 + 6 - 100 = 86
        // bytes are cut.
        bytes.erase(from, to + std::strlen(end) - from);
    }
    return WriteAll(target, bytes) ? 1 : 0;
}

void DeleteProcedureFromFile(ProcedureList* procedureList, char* scratchpad, char* savedEntry, int32_t* length,
                             FmcStateRecord* state, int32_t line) {
    if (state == nullptr || scratchpad == nullptr) return;
    int32_t& chosen = state->arrivalRightListLength;
    if (line == -1) {
        chosen = 0;
        return;
    }
    if (chosen == 0) {
        const int32_t index = line + kLinesPerPage * ((state->arrivalsPageNumber < 1 ? 1 : state->arrivalsPageNumber) - 1);
        if (line >= 1 && GetProcedureByIndex(procedureList, static_cast<int16_t>(index)) != nullptr) chosen = index;
        return;
    }
    if (line != 0) return;
    ProcedureList* entry = GetProcedureByIndex(procedureList, static_cast<int16_t>(chosen));
    chosen = 0;
    const int32_t kind = state->saveKind;
    if (entry != nullptr && kind >= SAVE_SID_TRANSITION && kind <= SAVE_APPROACH_TRANSITION) {
        const std::string name(entry->name, strnlen(entry->name, sizeof(entry->name)));
        std::string startText;
        std::string endText;
        if (kind == SAVE_SID_TRANSITION) {
            // The closing quote is part of the text, so ABC1 does not match ABC12. This text stops
            // before the end of the tag and so allows further attributes; the STAR and approach
            // texts include the > and match only when Name comes last.
            startText = "<Sid Name=\"" + name + "\"";
            endText = "</Sid>";
        } else if (kind == SAVE_STAR_TRANSITION) {
            startText = "<Star Name=\"" + name + "\">";
            endText = "</Star>";
        } else {
            startText = "<Approach Name=\"" + name + "\">";
            endText = "</Approach>";
        }
        const std::string airport = NameOf(state->saveAirport);
        char path[kPathBytes];
        char scratch[kPathBytes];
        // The tests run in this order and stop at the first failure, so both buffers are filled
        // only when paths is true. That is why the scratch file below is deleted only then.
        const bool paths = IsAirportIdent(airport.c_str()) && ProcedurePath(path, airport.c_str()) &&
                           BuildDataPath(scratch, sizeof(scratch), kScratchFile);
        if (!paths || !CopyFileWithoutElement(path, startText.c_str(), endText.c_str(), scratch) ||
            !win32file::PutInPlace(scratch, path)) {
            if (paths) DeleteFileA(scratch);
            Message(MSG_PROBLEM_WITH_DB_FILE, scratchpad, savedEntry, state);
        } else {
            // The blank after the tag name keeps a longer tag such as <Sids> from matching. When
            // none of the three elements is left, the file is removed and the airport forgotten.
            const int32_t sid = FindTextInFile(path, "<Sid ");
            const int32_t star = FindTextInFile(path, "<Star ");
            const int32_t approach = FindTextInFile(path, "<Approach ");
            if (sid <= 0 && star <= 0 && approach <= 0) {
                DeleteFileA(path);
                SetName(state->saveAirport, nullptr);
            }
        }
    }
    // Reached after every confirmed press, whether the deletion worked or not. The list no longer
    // matches the file, so it is freed, and the pointer is cleared so that it cannot be freed
    // twice.
    state->saveKind = SAVE_NONE;
    FreeProcedureList(savingLists.procedures);
    savingLists.procedures = nullptr;
    state->starListLength = 0;
    // A message on show stays readable; the scratchpad is cleared only when there is none.
    if (state->messageShowing == 0) ClearEntry(scratchpad, length);
}
