/*
 * Turns pending key presses into changes of the scratchpad, the page shown and its route and page
 * number, all held in fmcData. ProcessCduKeys serves them by priority: a line-select key ends the
 * cycle, otherwise a function key and then a typed character are handled. Characters from SP, +
 * and - and from the keyboard meet in AppendCharacter, which finds the end of the text through
 * ScratchpadCharCount. While a message shows, characters are refused, and CLR or CLR ALL only
 * brings back the saved entry.
 */
#include "fmc/frame/cdu_keys.h"

#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_steps.h"
#include "fmc/pages/page_frame.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"
#include "gaugekit/hub_records.h"

namespace {

// The line-select keys in the order they are served, each with its dispatcher.
struct LineSelectKey {
    // Row and side find the key's flag through LineSelectSlot; the priority comes only from the
    // position in the table.
    int row;
    bool left;
    void (*dispatch)();
};
// With 1R and 2L both pending, 1R is served in this cycle and 2L keeps its flag for a later one.
constexpr LineSelectKey kLineSelectOrder[] = {
    {1, true, LineSelectKey1L}, {1, false, LineSelectKey1R}, {2, true, LineSelectKey2L},
    {2, false, LineSelectKey2R}, {3, true, LineSelectKey3L}, {3, false, LineSelectKey3R},
    {4, true, LineSelectKey4L}, {4, false, LineSelectKey4R}, {5, true, LineSelectKey5L},
    {5, false, LineSelectKey5R}, {6, true, LineSelectKey6L}, {6, false, LineSelectKey6R},
};

// Once its first picture is out, the CDU's draw step keeps the screen black until this word is 1,
// so each key served sets it.
void SetAlive() {
    if (fmcAliveWord != nullptr) fmcAliveWord->alive = 1;
}

bool MessageShowing() { return fmcData.fmcStateRecord.messageShowing != 0; }

// The legs held for copying and a pending HOLD AT end with any change of the scratchpad.
void ClearHeldEntries() {
    fmcData.fmcStateRecord.rte1LegHeld = 0;
    fmcData.fmcStateRecord.rte2LegHeld = 0;
    fmcData.fmcStateRecord.holdAtPending = 0;
}

void ClearScratchpadChars() { memset(fmcData.Scratchpad, 0, kScratchpadChars); }

// Appends one character when no message shows and there is room.
void AppendCharacter(char character) {
    if (MessageShowing()) return;
    const int32_t count = ScratchpadCharCount();
    // With 23 characters in, the next goes to index 23 and the terminator to index 24, so the
    // buffer needs kScratchpadChars + 1 bytes. At 24 the key is dropped.
    if (count >= kScratchpadChars) return;
    fmcData.Scratchpad[count] = character;
    fmcData.Scratchpad[count + 1] = '\0';
    fmcData.scratchpadLength = count + 1;
    ClearHeldEntries();
}

void ClearMessage() {
    ClearScratchpadChars();
    fmcData.fmcStateRecord.messageShowing = 0;
    // The entry comes back from savedEntry. The terminator is set before strlen runs, so a full
    // 24-character entry still ends inside the buffer.
    memcpy(fmcData.Scratchpad, fmcData.savedEntry, kScratchpadChars);
    fmcData.Scratchpad[kScratchpadChars] = '\0';
    fmcData.scratchpadLength = static_cast<int32_t>(strlen(fmcData.Scratchpad));
}

// "ABC" with length 3 becomes "AB" with length 2. A press while a message shows is spent on the
// message and removes no character of the entry.
void ClearKey() {
    if (MessageShowing()) {
        ClearMessage();
        return;
    }
    fmcData.Scratchpad[kScratchpadChars] = '\0';
    const int32_t count = ScratchpadCharCount();
    if (count <= 0) return;
    fmcData.Scratchpad[count - 1] = '\0';
    fmcData.scratchpadLength = count - 1;
    ClearHeldEntries();
}

void ClearAllKey() {
    if (MessageShowing()) {
        ClearMessage();
        return;
    }
    ClearScratchpadChars();
    fmcData.scratchpadLength = 0;
    ClearHeldEntries();
}

void DeleteKey() {
    // The delete text goes only into an empty scratchpad, so it never replaces an entry.
    if (ScratchpadCharCount() != 0) return;
    memcpy(fmcData.Scratchpad, kDeleteText, sizeof(kDeleteText));
    fmcData.scratchpadLength = static_cast<int32_t>(strlen(kDeleteText));
}

int32_t RouteOfState() {
    const int32_t state = fmcData.fmcStateRecord.routeState;
    // Any state but the two RTE 2 ones gives 1, so without a route the pages open on RTE 1.
    return state == ROUTE_STATE_RTE2_ACTIVE || state == ROUTE_STATE_RTE2_MODIFIED ? 2 : 1;
}

// The route a DEPARTURES or ARRIVALS page hands on: its own, unless it shows an
// airport typed without a route.
int32_t RouteOfDepArrPage(int16_t pageRoute) {
    constexpr int16_t kAirportWithoutRoute = 3;
    return pageRoute == kAirportWithoutRoute ? RouteOfState() : pageRoute;
}

// The page being left decides which route is shown. On the RTE page itself the key changes
// nothing; only the way from LEGS also sets the page number back to 1.
void RteKey() {
    switch (fmcData.CduPageId) {
        case PAGE_RTE:
            return;
        case PAGE_LEGS:
            fmcData.fmcStateRecord.rtePageRoute = fmcData.fmcStateRecord.legsPageRoute;
            fmcData.fmcStateRecord.rtePageNumber = 1;
            break;
        case PAGE_DEPARTURES:
            fmcData.fmcStateRecord.rtePageRoute = RouteOfDepArrPage(fmcData.fmcStateRecord.departuresRoute);
            break;
        case PAGE_ARRIVALS:
            fmcData.fmcStateRecord.rtePageRoute = RouteOfDepArrPage(fmcData.fmcStateRecord.arrivalsRoute);
            break;
        default:
            fmcData.fmcStateRecord.rtePageRoute = RouteOfState();
            break;
    }
    fmcData.CduPageId = PAGE_RTE;
}

void LegsKey() {
    // These two resets stand before the page test, so LEGS pressed on the LEGS page returns to its
    // first page and ends the hold entry mode while the route stays.
    fmcData.fmcStateRecord.legsPageNumber = 1;
    fmcData.fmcStateRecord.legsHoldEntryMode = 0;
    switch (fmcData.CduPageId) {
        case PAGE_LEGS:
            return;
        case PAGE_RTE:
            fmcData.fmcStateRecord.legsPageRoute = fmcData.fmcStateRecord.rtePageRoute;
            break;
        case PAGE_DEPARTURES:
            fmcData.fmcStateRecord.legsPageRoute = RouteOfDepArrPage(fmcData.fmcStateRecord.departuresRoute);
            break;
        case PAGE_ARRIVALS:
            fmcData.fmcStateRecord.legsPageRoute = RouteOfDepArrPage(fmcData.fmcStateRecord.arrivalsRoute);
            break;
        default:
            fmcData.fmcStateRecord.legsPageRoute = RouteOfState();
            break;
    }
    fmcData.CduPageId = PAGE_LEGS;
}

void FunctionKey(int32_t code) {
    switch (code) {
        case KEY_INIT_REF: fmcData.CduPageId = ChooseInitRefPage(); break;
        case KEY_RTE: RteKey(); break;
        case KEY_DEP_ARR: fmcSteps.depArrKey(); break;
        case KEY_CLR: ClearKey(); break;
        case KEY_EXEC:
            ExecuteRouteModification(&fmcData.fmcStateRecord, &Rte1, &Rte2, &PreModificationCopy, &WorkRouteB, &fmcData.execLight,
                                     fmcSessionRecord != nullptr ? fmcSessionRecord->navigationLeg : nullptr,
                                     &fmcData.performanceRecord, &fmcData.PendingPerformanceRecord, &fmcData.alternateBlock, afdsRecord);
            // Requested at each EXEC press, without looking at what the call above changed.
            fmcData.alternateBlock.recompute = 1;
            break;
        case KEY_MENU: fmcData.CduPageId = PAGE_MENU; break;
        case KEY_PREV_PAGE: PrevPageKey(); break;
        case KEY_NEXT_PAGE: NextPageKey(); break;
        case KEY_NAV_RAD: fmcData.CduPageId = PAGE_NAV_RADIO; break;
        case KEY_DEL: DeleteKey(); break;
        case KEY_PROG:
            if (fmcData.CduPageId != PAGE_PROGRESS) fmcData.fmcStateRecord.progressPageNumber = 1;
            fmcData.CduPageId = PAGE_PROGRESS;
            break;
        case KEY_LEGS: LegsKey(); break;
        case KEY_VNAV:
            fmcData.CduPageId = PAGE_VNAV;
            // vnavPage takes the flight phase's own number, so the two numberings must stay in
            // step. Outside climb to descent the page last chosen stays.
            if (fmcData.fmcStateRecord.flightPhase >= FLIGHT_PHASE_CLIMB && fmcData.fmcStateRecord.flightPhase <= FLIGHT_PHASE_DESCENT) {
                fmcData.fmcStateRecord.vnavPage = fmcData.fmcStateRecord.flightPhase;
            }
            break;
        case KEY_HOLD: fmcSteps.openHoldPage(); break;
        case KEY_SP: AppendCharacter(' '); break;
        case KEY_PLUS: AppendCharacter('+'); break;
        case KEY_MINUS: AppendCharacter('-'); break;
        case KEY_RTE_VIA_TO: fmcData.CduPageId = PAGE_RTE_VIA_TO; break;
        case KEY_CLR_ALL: ClearAllKey(); break;
        case KEY_INOP: ShowScratchpadMessage(MSG_KEY_FUNCTION_INOP, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.fmcStateRecord); break;
        case KEY_FIX:
            // Page number and refresh are set only on arrival from another page; pressing FIX
            // again leaves them alone.
            if (fmcData.CduPageId != PAGE_FIX_INFO) {
                fmcData.FixInfoPageNumber = 1;
                fmcData.fixInfoRecord1.refreshRequested = 1;
            }
            fmcData.CduPageId = PAGE_FIX_INFO;
            break;
        default:
            break;
    }
}

// "+" turns a trailing "-" into "+" (the +/- key typed "-" before) and is
// otherwise appended; it never overwrites another character.
void TypePlus() {
    if (MessageShowing()) return;
    const int32_t count = ScratchpadCharCount();
    if (count <= 0) return;
    // "12-" becomes "12+" in place, so the length stays 3. In an empty scratchpad the plus is
    // ignored.
    if (fmcData.Scratchpad[count - 1] == '-') {
        fmcData.Scratchpad[count - 1] = '+';
        return;
    }
    AppendCharacter('+');
}

bool IsTypedEntryCharacter(char character) {
    return character == '-' || character == '.' || character == '/' || (character >= '0' && character <= '9') ||
           (character >= 'a' && character <= 'z');
}

void TypedCharacter() {
    const char character = fmcData.typedCharacter;
    if (character == '+') {
        SetAlive();
        fmcData.typedCharacter = '\0';
        TypePlus();
        ClearHeldEntries();
        return;
    }
    // A character outside the set is left in typedCharacter and does not wake the screen.
    if (!IsTypedEntryCharacter(character)) return;
    SetAlive();
    fmcData.typedCharacter = '\0';
    // Lower-case letters are stored as capitals: 'k' becomes 'K'.
    AppendCharacter(character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character);
}

bool AllIrsInNav() {
    // Without the overhead record no alignment can be shown, so the IRSs count as not in NAV.
    if (overheadRecord == nullptr) return false;
    const int32_t* states = overheadRecord->iruState;
    return states[0] == IRU_STATE_NAV && states[1] == IRU_STATE_NAV && states[2] == IRU_STATE_NAV;
}

}  // namespace

// The length word names the characters; one out of 0..24 (a damaged state
// file, an outside writer) is not believed and the text counts.
int32_t ScratchpadCharCount() {
    // The smaller of length word and text wins: length 5 over "ABC" gives 3, length 2 over it
    // gives 2, and length 30 is out of range and gives 3.
    const int32_t textChars = static_cast<int32_t>(strnlen(fmcData.Scratchpad, kScratchpadChars));
    const int32_t count = fmcData.scratchpadLength;
    if (count < 0 || count > kScratchpadChars) return textChars;
    return count < textChars ? count : textChars;
}

void ProcessCduKeys() {
    for (const LineSelectKey& key : kLineSelectOrder) {
        // A reference, so the reset after the dispatch reaches the stored flag. The return then
        // leaves other flags, the function key and the typed character pending.
        int32_t& flag = fmcData.lineSelectFlags[LineSelectSlot(key.row, key.left)];
        if (flag == 0) continue;
        SetAlive();
        key.dispatch();
        flag = 0;
        return;
    }
    const int32_t code = fmcData.functionKeyCode;
    if (code >= KEY_INIT_REF && code <= KEY_FIX) {
        SetAlive();
        // Taken before the key is carried out, so one press acts once. A code outside the range is
        // neither served nor reset.
        fmcData.functionKeyCode = KEY_NONE;
        FunctionKey(code);
    }
    TypedCharacter();
}

int32_t ChooseInitRefPage() {
    // The tests run in the order of preparation, and the first thing lacking decides the page:
    // position, then performance data and route, then takeoff. In the air none of them counts.
    if (fmcData.fmcStateRecord.onGround == 0) return PAGE_APPROACH_REF;
    if (fmcData.fmcStateRecord.irsEntryLatitude == kNoIrsPosition && !AllIrsInNav()) {
        fmcData.fmcStateRecord.posInitPageNumber = 1;
        return PAGE_POS_INIT;
    }
    const PerformanceRecord& performance = fmcData.performanceRecord;
    constexpr int32_t kCostIndexNotEntered = 10000;
    // Zero means not entered for weight, reserves and cruise altitude. The cost index has its own
    // mark, 10000, so a cost index of 0 passes as entered.
    if (fmcData.fmcStateRecord.routeState <= ROUTE_STATE_NONE || performance.grossWeight == 0.0f || performance.reserves == 0.0f ||
        performance.costIndex == kCostIndexNotEntered || performance.cruiseAltitude == 0 || !fmcSteps.routeHasOrigin()) {
        return PAGE_PERF_INIT;
    }
    fmcData.fmcStateRecord.takeoffRefPageNumber = 1;
    return PAGE_TAKEOFF_REF;
}
