// SAVE ROUTE, SAVE TRANS, CHOOSE SID RWYS, CHOOSE STAR RWYS and DELETE PROCEDURE:
// the saving pages of the MENU. The list pages build their list on their first
// draw; without one they show NO VALID PROCS and go back.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/route/departures_arrivals.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_saving.h"
#include "fmc/route/scratchpad_messages.h"

namespace {

constexpr size_t kCellBytes = 40;
// Ten characters and a terminator.
constexpr size_t kNameBytes = 11;
constexpr int32_t kEntryRows[5] = {2, 4, 6, 8, 10};
constexpr char kNoName[] = "--------";

// Rounds up to whole pages of five: 5 entries need 1 page, 6 need 2, and an empty list gives 0.
int32_t PageCount(int32_t n) { return (n + 4) / 5; }

void Counter(int32_t page, int32_t count) {
    char text[kCellBytes];
    std::snprintf(text, sizeof(text), "%d/%d   ", page, PageCount(count));
    DrawCell(text, 4, 0, SIZE_SMALL, ALIGN_RIGHT);
}

// A name counts as set with at least two characters.
const char* NameOrDashes(const char* field, char* out) {
    // The precision limits the read to ten characters, so the field needs no terminator; out must
    // hold kNameBytes.
    std::snprintf(out, kNameBytes, "%.*s", static_cast<int>(kNameBytes - 1), field);
    // The result is either out or the constant dashes, so callers must print the returned pointer
    // and not their own buffer.
    return std::strlen(out) >= 2 ? out : kNoName;
}

// Uses the same two-character limit as NameOrDashes, so SAVE TO DISK is offered exactly when a
// name is shown in place of the dashes.
bool NameSet(const char* field) { return strnlen(field, kNameBytes) >= 2; }

FmcRoute* ActiveRoute() { return fmcData.fmcStateRecord.routeState == ROUTE_STATE_RTE1_ACTIVE ? &Rte1 : &Rte2; }

// Shows the message and switches the page, but does not end the current draw: callers must return
// straight after it, since they have no list to show.
void NoValidProcs(int32_t nextPage) {
    ShowScratchpadMessage(MSG_NO_VALID_PROCS, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.fmcStateRecord);
    fmcData.CduPageId = nextPage;
}

// Draws up to five entries from the page's first one; page 2 starts at 5 * 2 - 4 = 6. The choice
// is marked in one of two ways: by each node's own flag, which allows several marks, or by a
// single index counted from 1 through the whole list. With flags, chosenIndex is ignored.
void DrawEntries(ProcedureList* list, int32_t page, int32_t chosenIndex, bool tagChosenFlags) {
    const int32_t first = 5 * (page < 1 ? 1 : page) - 4;
    ProcedureList* node = GetProcedureByIndex(list, static_cast<int16_t>(first));
    for (int i = 0; i < 5 && node != nullptr; ++i, node = node->next) {
        DrawFieldCell(node->name, sizeof(node->name), 0, kEntryRows[i], SIZE_LARGE, ALIGN_LEFT);
        const bool chosen = tagChosenFlags ? node->flag != 0 : first + i == chosenIndex;
        if (chosen) DrawCell("<SEL>", 4, kEntryRows[i], SIZE_LARGE, ALIGN_RIGHT);
    }
}

// One buffer serves every AirportText call, so a returned pointer shows the newest airport. Each
// page here asks for one airport per draw; a page that needs two at once must copy the first.
char airport[5];
const char* AirportText(const char (&field)[5]) {
    std::snprintf(airport, sizeof(airport), "%.4s", field);
    return airport;
}

}  // namespace

void DrawSaveRoutePage() {
    const FmcStateRecord& s = fmcData.fmcStateRecord;
    const int32_t p = s.saveRoutePageNumber < 1 ? 1 : s.saveRoutePageNumber;
    char text[kCellBytes];
    DrawCell("SAVE ROUTE", 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    std::snprintf(text, sizeof(text), "%d/3", p);
    DrawCell(text, 4, 0, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    // Three pages of up to four prompts; null entries leave their rows empty.
    static const char* const kPrompts[3][4] = {
        {" < SAVE RTE1", " < SAVE RTE2", " < SAVE LEGS AS SID", " < SAVE LEGS AS STAR/APP"},
        {" < SAVE SID TRANS", " < SAVE STAR TRANS", " < SAVE APP TRANS", " < SAVE RWY/SID LEGS"},
        {" < SAVE RWY/STAR LEGS", nullptr, nullptr, nullptr}};
    for (int i = 0; i < 4; ++i) {
        const char* prompt = p >= 1 && p <= 3 ? kPrompts[p - 1][i] : nullptr;
        if (prompt == nullptr) continue;
        DrawCell(prompt, 0, kEntryRows[i], SIZE_LARGE, ALIGN_LEFT);
        // Save kinds count through the prompts across the pages, starting at 1: page 2, second
        // prompt is 4 * 1 + 1 + 1 = 6. Moving a prompt in the table therefore changes which kind
        // it is marked for.
        if (s.saveKind == 4 * (p - 1) + i + 1) DrawCell("<SEL>", 4, kEntryRows[i], SIZE_LARGE, ALIGN_QUARTER_CENTRE);
    }
    // Only the kinds on page 1 are named and saved from here. Their four prompts end at row 8,
    // which leaves row 10 for the name line.
    if (p == 1 && s.saveKind >= SAVE_RTE1 && s.saveKind <= SAVE_STAR_OR_APPROACH) {
        char name[kNameBytes];
        const FmcRoute* route = ActiveRoute();
        FmcStateRecord& m = fmcData.fmcStateRecord;
        // The two route kinds show a file path, with dashes in place of a name not yet entered.
        // The others show the airport and procedure name: the origin for a SID, the destination
        // for the rest.
        switch (s.saveKind) {
            case SAVE_RTE1:
            case SAVE_RTE2:
                std::snprintf(text, sizeof(text), "\\FLIGHTPLANS\\%s.RTE",
                              NameOrDashes(s.saveKind == SAVE_RTE1 ? Rte1FileName(&m) : Rte2FileName(&m), name));
                break;
            case SAVE_SID:
                std::snprintf(text, sizeof(text), "%4s- SID NAME %s", AirportText(route->origin),
                              NameOrDashes(s.sidRunwaysSaveName, name));
                break;
            default:
                // A runway in the route makes this an approach, otherwise a STAR; both take their
                // name from starRunwaysSaveName.
                std::snprintf(text, sizeof(text), RouteHasRunway(route) ? "%4s- APPROACH NAME %s" : "%4s- STAR NAME %s",
                              AirportText(route->destination), NameOrDashes(s.starRunwaysSaveName, name));
                break;
        }
        DrawCell(text, 0, 10, SIZE_LARGE, ALIGN_LEFT);
        DrawCell(" < SAVE TO DISK ", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    }
    DrawCell("MENU > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}

void DrawSaveTransPage() {
    FmcStateRecord& s = fmcData.fmcStateRecord;
    const FmcRoute* route = ActiveRoute();
    const int32_t kind = s.saveKind;
    // SID kinds belong to the origin airport and all others to the destination. A kind that is
    // neither departure nor star is handled as an approach.
    const bool departure = kind == SAVE_SID_TRANSITION || kind == SAVE_RUNWAY_SID_LEGS;
    const bool star = kind == SAVE_STAR_TRANSITION || kind == SAVE_RUNWAY_STAR_LEGS;
    const char* airportText = AirportText(departure ? route->origin : route->destination);
    // The query runs only while the pointer is null, and later draws reuse its list without
    // comparing kind or airport. The pointer must therefore be null again before this page is
    // opened for another kind or airport.
    if (savingLists.procedures == nullptr) {
        // The count goes to starListLength for SIDs and approaches too, and the page counter below
        // reads it from there.
        savingLists.procedures =
            QueryProcedureList(airportText, departure ? LIST_SIDS : star ? LIST_STARS : LIST_APPROACHES, &s.starListLength);
        if (savingLists.procedures == nullptr) {
            NoValidProcs(PAGE_SAVE_ROUTE);
            return;
        }
    }
    char text[kCellBytes];
    std::snprintf(text, sizeof(text), departure ? "%-4s SAVE SID TRANS" : star ? "%-4s SAVE STAR TRANS" : "%-4s SAVE APP TRANS",
                  airportText);
    DrawCell(text, 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    const int32_t p = s.arrivalsPageNumber < 1 ? 1 : s.arrivalsPageNumber;
    Counter(p, s.starListLength);
    DrawEntries(savingLists.procedures, p, s.arrivalRightListLength, false);
    // On this page arrivalRightListLength holds the chosen entry's index, not a length. Zero or
    // less means nothing is chosen, so there is nothing to name or save yet.
    if (s.arrivalRightListLength <= 0) return;
    // Transitions need a name before SAVE TO DISK appears; the runway leg kinds offer it as soon
    // as an entry is chosen. The range test relies on the transition kinds having neighbouring
    // values.
    if (kind >= SAVE_SID_TRANSITION && kind <= SAVE_APPROACH_TRANSITION) {
        char name[kNameBytes];
        std::snprintf(text, sizeof(text), "TRNAME %s", NameOrDashes(s.transSaveName, name));
        DrawCell(text, 0, 12, SIZE_LARGE, ALIGN_LEFT);
        if (NameSet(s.transSaveName)) DrawCell("SAVE TO DISK > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
    } else {
        DrawCell("SAVE TO DISK > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
    }
}

namespace {

// Both runway pages run through here, with sid selecting the airport, list, count, page number and
// name. Several runways can be marked at once, since the entries carry their own flags.
void DrawChooseRunways(bool sid) {
    FmcStateRecord& s = fmcData.fmcStateRecord;
    const FmcRoute* route = ActiveRoute();
    // These are references so that building the list stores the pointer and its count in the
    // shared records, where the next draw finds them.
    ProcedureList*& list = sid ? savingLists.sidRunways : savingLists.starRunways;
    int32_t& count = sid ? s.sidListLength : s.starListLength;
    const char* airportText = AirportText(sid ? route->origin : route->destination);
    if (list == nullptr) {
        list = BuildRunwayChoiceList(airportText, &count);
        // Set only when the list is built, so later draws leave the field as they find it.
        s.arrivalRightListLength = 1;
        if (list == nullptr) {
            NoValidProcs(PAGE_SAVE_ROUTE);
            return;
        }
    }
    char text[kCellBytes];
    std::snprintf(text, sizeof(text), sid ? "CHOOSE %-4s SID RWYS" : "CHOOSE %-4s STAR RWYS", airportText);
    DrawCell(text, 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    const int32_t p = sid ? (s.departuresPageNumber < 1 ? 1 : s.departuresPageNumber)
                          : (s.arrivalsPageNumber < 1 ? 1 : s.arrivalsPageNumber);
    Counter(p, count);
    // The index 0 has no effect here, because the flags decide which entries are marked.
    DrawEntries(list, p, 0, true);
    const char* name = sid ? s.sidRunwaysSaveName : s.starRunwaysSaveName;
    char shown[kNameBytes];
    std::snprintf(text, sizeof(text), sid ? "SID NAME %s" : "STAR NAME %s", NameOrDashes(name, shown));
    DrawCell(text, 0, 12, SIZE_LARGE, ALIGN_LEFT);
    // The prompt depends on the name alone, not on whether a runway is marked.
    if (NameSet(name)) DrawCell("SAVE TO DISK > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
}

}  // namespace

void DrawChooseSidRunwaysPage() { DrawChooseRunways(true); }
void DrawChooseStarRunwaysPage() { DrawChooseRunways(false); }

// Works in two steps held in saveKind: with SAVE_NONE it asks for the airport and the kind of
// procedure, and with a kind set it lists that airport's procedures and offers to delete the
// chosen one.
void DrawDeleteProcedurePage() {
    FmcStateRecord& s = fmcData.fmcStateRecord;
    DrawCell("DELETE PROCEDURE", 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    if (s.saveKind == SAVE_NONE) {
        DrawCell(" ICAO CODE ", 0, 1, SIZE_SMALL, ALIGN_LEFT);
        if (s.saveAirport[0] != '\0') {
            DrawFieldCell(s.saveAirport, 5, 0, 2, SIZE_LARGE, ALIGN_LEFT);
        } else {
            // Character 127 is the entry box and the last argument is its count, so this draws
            // four boxes for the airport code.
            const char boxes[2] = {static_cast<char>(127), '\0'};
            DrawCell(boxes, 0, 2, SIZE_LARGE, 4);
        }
        DrawCell(" < DEL SID", 0, 4, SIZE_LARGE, ALIGN_LEFT);
        DrawCell(" < DEL STAR ", 0, 6, SIZE_LARGE, ALIGN_LEFT);
        DrawCell(" < DEL APP ", 0, 8, SIZE_LARGE, ALIGN_LEFT);
        return;
    }
    const int32_t kind = s.saveKind;
    char airportText[5];
    std::snprintf(airportText, sizeof(airportText), "%.4s", s.saveAirport);
    // This is the same list pointer that the transition page fills, so it has to be null on
    // arrival for this airport and kind to be queried.
    if (savingLists.procedures == nullptr) {
        const int32_t listKind = kind == SAVE_SID_TRANSITION ? LIST_SIDS : kind == SAVE_STAR_TRANSITION ? LIST_STARS : LIST_APPROACHES;
        savingLists.procedures = QueryProcedureList(airportText, listKind, &s.starListLength);
        if (savingLists.procedures == nullptr) {
            // The page goes back to itself, so the kind must be cleared first; otherwise the next
            // draw would repeat the failed query instead of showing the menu.
            s.saveKind = SAVE_NONE;
            NoValidProcs(PAGE_DELETE_PROCEDURE);
            return;
        }
    }
    char text[kCellBytes];
    std::snprintf(text, sizeof(text),
                  kind == SAVE_SID_TRANSITION ? "%-4s DELETE SID" : kind == SAVE_STAR_TRANSITION ? "%-4s DELETE STAR"
                                                                                                 : "%-4s DELETE APP",
                  airportText);
    DrawCell(text, 2, 0, SIZE_LARGE, ALIGN_CENTRE);
    const int32_t p = s.arrivalsPageNumber < 1 ? 1 : s.arrivalsPageNumber;
    Counter(p, s.starListLength);
    DrawEntries(savingLists.procedures, p, s.arrivalRightListLength, false);
    // The delete and cancel prompts share row 12 and appear only while an entry is chosen, so the
    // list alone offers no deletion.
    if (s.arrivalRightListLength > 0) {
        DrawCell(" < DELETE", 0, 12, SIZE_LARGE, ALIGN_LEFT);
        DrawCell("CANCEL > ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
    }
}
