// The line-select keys: a dispatch on the page shown to the entry handler of
// the page's data, with the dispatcher's own page changes, ERASE, RTE COPY and
// DIVERT NOW.
#include "fmc/frame/line_select_keys.h"

#include <cstdio>
#include <cstring>

#include "fmc/entry/altn_entry.h"
#include "fmc/frame/cdu_keys.h"
#include "fmc/entry/fix_info_entry.h"
#include "fmc/entry/wind_entry.h"
#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_steps.h"
#include "fmc/frame/performance_keys.h"
#include "fmc/nav/nav_tokens.h"
#include "fmc/pages/page_frame.h"
#include "fmc/entry/company_route_entry.h"
#include "fmc/entry/dep_arr_entry.h"
#include "fmc/entry/holds.h"
#include "fmc/entry/nav_radio_entry.h"
#include "fmc/route/page_routes.h"
#include "fmc/entry/pos_init_entry.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/units.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/entry/legs_entry.h"
#include "fmc/entry/route_entry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"
#include "fmc/entry/route_offsets.h"
#include "fmc/route/route_saving.h"
#include "fmc/entry/save_route_entry.h"
#include "fmc/entry/select_waypoint.h"

namespace {

// Used by LegsStep to turn a leg number into its LEGS page, so it has to match the number of legs
// that page lists.
constexpr int32_t kLegsPerPage = 5;
// POS INIT page 1 and its third page.
constexpr int32_t kPosInitFirstPage = 1;
// On this page 6R switches the display form; on the first page the same key opens RTE.
constexpr int32_t kPosRefThirdPage = 3;

// The reference goes straight to the shared record, so whatever a handler writes through it is at
// once seen by the other handlers and by the pages.
FmcStateRecord& State() { return fmcData.fmcStateRecord; }

// A new hold's inbound course and leg time come from the simulator's heading and altitude.
HoldAircraft TokenHoldAircraft() {
    // The aircraft is read afresh at each key press and handed over by value, so an entry works
    // with one fixed heading and altitude.
    HoldAircraft aircraft;
    aircraft.trueHeadingDeg = ReadNavToken(TOKEN_TRUE_HEADING);
    aircraft.altitudeFt = ReadNavToken(TOKEN_ALTITUDE_METRES) * kFeetPerMetre;
    return aircraft;
}

// GuardedByMessage stops most keys during a message but lets row 6 through; the 6L and 6R branches
// that must wait for the message to go call this themselves.
bool MessageShowing() { return fmcData.fmcStateRecord.messageShowing != 0; }

// Only the page id changes here. A caller that needs a certain page number, route or mode on the
// new page sets those fields itself.
void ShowPage(int32_t page) { fmcData.CduPageId = page; }

// The route number the route state names: the route itself for 1 and 2, the
// modified route for 3 and 4, RTE 1 when none is active.
int32_t RouteNumberOfState() {
    // 0 stands for no active route; falling back to 1 means the RTE page opened with this number
    // has a real route to show.
    const int32_t n = ActiveRouteNumber(&fmcData.fmcStateRecord);
    return n != 0 ? n : 1;
}

void Erase(int32_t routeNumber) {
    // One copy serves both routes, so callers first establish which route is the modified one, by
    // IsModifiedRoute, the route state or the pending kind, and pass that number.
    RestoreRouteFromCopy(&fmcData.fmcStateRecord, RouteOfNumber(routeNumber), &PreModificationCopy, &fmcData.execLight);
}

// ERASE when route n is the modified one; answers whether it erased.
bool EraseIfModified(int32_t routeNumber) {
    if (!IsModifiedRoute(&fmcData.fmcStateRecord, routeNumber)) return false;
    Erase(routeNumber);
    return true;
}

// 6L of the RTE pages and of LEGS: ERASE of the page's modified route, else the
// other route.
void RouteToggleOrErase(int32_t* pageRoute, int32_t* pageNumber) {
    // Anything but 1 counts as RTE 2, so a page route never set toggles to RTE 1.
    const int32_t shown = *pageRoute == 1 ? 1 : 2;
    // After an erase the page stays on the same route and page number; a second press then finds
    // nothing modified and switches routes.
    if (EraseIfModified(shown)) return;
    *pageRoute = shown == 1 ? 2 : 1;
    // LEGS passes its page number, because a page deep in one route may not exist in the other.
    // The RTE pages pass null and keep theirs.
    if (pageNumber != nullptr) *pageNumber = 1;
}

// 6R of RTE and RTE VIA/TO: PERF INIT, the lateral offset, or ACTIVATE.
void RouteActivateKey() {
    const int32_t n = fmcData.fmcStateRecord.rtePageRoute;
    FmcRoute* route = RouteOfNumber(n);
    if (route == nullptr) return;
    // The active route has nothing left to activate, so the key takes its other meanings: PERF
    // INIT on the ground or with no second leg, otherwise the offset in flight. The offset needs a
    // free scratchpad line and waits while a message shows.
    if (IsActiveRoute(&fmcData.fmcStateRecord, n)) {
        if (fmcData.fmcStateRecord.onGround != 0 || !RouteHasSecondLeg(route)) {
            ShowPage(PAGE_PERF_INIT);
        } else if (!MessageShowing()) {
            LateralOffsetEntry(route, &PreModificationCopy, &fmcData.fmcStateRecord, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength);
        }
        return;
    }
    // An inactive route is only marked: its number becomes the pending kind, while the route and
    // the route state stay as they are. A route without legs leaves the key without effect.
    if (RouteHasLegs(route)) fmcData.fmcStateRecord.pendingKind = n;
}

void RteCopyKey() {
    FmcStateRecord& s = State();
    // A single copy is allowed while this is set. It holds the number of the source route, 1 or 2,
    // and this key does not reset it.
    if (s.rteCopyDone != 0) return;
    // The page must show the active route, and the state must be plain active. With a modification
    // under way the state is a different one and neither branch runs, so half-edited legs are not
    // copied.
    if (s.rtePageRoute == 1 && s.routeState == ROUTE_STATE_RTE1_ACTIVE) {
        // The target is emptied before the copy, and the constraint step comes last because it
        // works on the legs just copied. Whatever the other route held is lost.
        ClearRoute(&Rte2);
        CopyRoute(&Rte1, &Rte2);
        ClearUnsetConstraints(&Rte2);
        s.rteCopyDone = 1;
    } else if (s.rtePageRoute == 2 && s.routeState == ROUTE_STATE_RTE2_ACTIVE) {
        ClearRoute(&Rte1);
        CopyRoute(&Rte2, &Rte1);
        ClearUnsetConstraints(&Rte1);
        s.rteCopyDone = 2;
    }
}

// ---- Pages ---------------------------------------------------------------------------------

void InitRefIndexKey(int32_t row, bool left) {
    if (!left) {
        if (row == 1) ShowPage(PAGE_REF_NAV_DATA);
        return;
    }
    switch (row) {
        case 1: ShowPage(PAGE_IDENT); break;
        case 2:
            // The page number is kept between visits, and PROGRESS sets it to 2, so it is put back
            // here for the index to open the first page.
            fmcData.fmcStateRecord.posInitPageNumber = kPosInitFirstPage;
            ShowPage(PAGE_POS_INIT);
            break;
        case 3: ShowPage(PAGE_PERF_INIT); break;
        case 4: ShowPage(PAGE_TAKEOFF_REF); break;
        case 5: ShowPage(PAGE_APPROACH_REF); break;
        default: break;
    }
}

// LAST POS and REF AIRPORT: the 15-character latitude/longitude entry form.
void PositionToScratchpad(const char* latDeg, const char* latMin, const char* lonDeg, const char* lonMin) {
    // A scratchpad with text in it is left alone, so the key cannot overwrite what the pilot has
    // typed.
    if (ScratchpadCharCount() != 0) return;
    char text[kScratchpadBytes + 16];
    // Width and precision are equal, so a short piece is padded with blanks on the left and a long
    // one is cut, and the columns stay fixed: 3 + 4 + 4 + 4 = 15. "N47", "26.1", "W122" and "18.5"
    // give "N4726.1W12218.5".
    snprintf(text, sizeof(text), "%3.3s%4.4s%4.4s%4.4s", latDeg, latMin, lonDeg, lonMin);
    // Clearing the whole field first leaves zeros behind a shorter text, since the copy below
    // brings no terminator with it.
    memset(fmcData.Scratchpad, 0, kScratchpadChars);
    const size_t n = strnlen(text, kScratchpadChars);
    memcpy(fmcData.Scratchpad, text, n);
    fmcData.scratchpadLength = static_cast<int32_t>(n);
}

// True when at least one unit is in either state. A caller interested in one state passes it
// twice, as 5L of POS INIT does.
bool AnyIrsIn(int32_t stateA, int32_t stateB) {
    // Without the overhead record no unit counts as being in the state, so the IRS keys do
    // nothing.
    if (overheadRecord == nullptr) return false;
    for (int32_t state : overheadRecord->iruState) {
        if (state == stateA || state == stateB) return true;
    }
    return false;
}

void PosInitKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    const int32_t page = s.posInitPageNumber;
    if (left) {
        // 6L works on all pages of POS INIT; the other left keys belong to the first page only.
        if (row == 6) ShowPage(PAGE_INIT_REF_INDEX);
        else if (row == 2 && page == kPosInitFirstPage && s.onGround != 0) {
            RefAirportEntry(fmcData.Scratchpad, &s, fmcData.savedEntry, &fmcData.scratchpadLength);
        } else if (row == 5 && page == kPosInitFirstPage && AnyIrsIn(IRU_STATE_ATTITUDE, IRU_STATE_ATTITUDE)) {
            SetIrsHeadingEntry(fmcData.Scratchpad, &s, fmcData.savedEntry, &fmcData.scratchpadLength);
        }
        return;
    }
    if (row == 5 && page == kPosInitFirstPage) {
        // The tests run from left to right, so the entry is tried only with a unit aligning and
        // text present. The scratchpad is emptied only when the entry is accepted; otherwise the
        // text is not cleared here.
        if (AnyIrsIn(IRU_STATE_ALIGNING, IRU_STATE_ALIGN_FROM_NAV) && ScratchpadCharCount() != 0 &&
            SetIrsPositionEntry(fmcData.Scratchpad, &s, fmcData.savedEntry, &Rte1, &Rte2, &PreModificationCopy)) {
            memset(fmcData.Scratchpad, 0, kScratchpadChars);
            fmcData.scratchpadLength = 0;
        }
    } else if (row == 1 && page == kPosInitFirstPage) {
        PositionToScratchpad(s.lastLatitudeDegreeText, s.lastLatitudeMinuteText, s.lastLongitudeDegreeText,
                             s.lastLongitudeMinuteText);
    } else if (row == 2 && page == kPosInitFirstPage && s.onGround != 0) {
        // The record's line may fill its array with no terminator, so it is copied into a buffer
        // one byte longer and closed before strlen reads it.
        char line[sizeof(s.refAirportLine) + 1];
        memcpy(line, s.refAirportLine, sizeof(s.refAirportLine));
        line[sizeof(s.refAirportLine)] = '\0';
        const size_t length = strlen(line);
        if (length == 0) return;
        // The characters from 6, 10, 14 and 19 of " %4s %4s%4s%5s%4s".
        auto at = [&](size_t i) { return i < length ? line + i : ""; };
        // Each pointer runs on to the end of the line; the precisions in PositionToScratchpad cut
        // the pieces. They take characters 6 to 8, 10 to 13, 14 to 17 and 19 to 22, so those at 9
        // and 18 drop out. An offset past the end gives an empty piece, which becomes blanks.
        PositionToScratchpad(at(6), at(10), at(14), at(19));
    } else if (row == 6 && page == kPosInitFirstPage) {
        // RTE opens on the route in use, not on the one it showed last.
        s.rtePageRoute = RouteNumberOfState();
        ShowPage(PAGE_RTE);
    } else if (row == 6 && page == kPosRefThirdPage) {
        // Any value other than 0 goes back to 0, so the two forms alternate whatever was stored.
        s.posRef3Display = s.posRef3Display == 0 ? 1 : 0;
    }
}

void MenuKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    if (left) {
        if (row == 1) ShowPage(PAGE_IDENT);
        return;
    }
    if (row == 5) {
        s.saveRoutePageNumber = 1;
        ShowPage(PAGE_SAVE_ROUTE);
    } else if (row == 6) {
        // DeleteProcedureKey reads its step from these fields. Clearing them makes the page start
        // by asking for an airport, with no list left from an earlier visit or from the saving
        // pages, which share the fields.
        s.arrivalRightListLength = 0;
        memset(s.saveAirport, 0, sizeof(s.saveAirport));
        s.saveKind = SAVE_NONE;
        ShowPage(PAGE_DELETE_PROCEDURE);
    }
}

void RteKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    FmcRoute* route = RteRoute();
    if (left) {
        // 6L comes before the null test because switching routes or erasing does not depend on the
        // route the page shows now.
        if (row == 6) {
            RouteToggleOrErase(&s.rtePageRoute, nullptr);
            return;
        }
        if (route == nullptr) return;
        if (row == 1) {
            OriginDestEntry(fmcData.Scratchpad, route->origin, fmcData.savedEntry, &fmcData.scratchpadLength, &s, ENTRY_ORIGIN, route,
                            &PreModificationCopy, &fmcData.performanceRecord);
        } else if (row == 2 && route->origin[0] != '\0') {
            // A runway belongs to an airport, so 2L does nothing until the route has an origin.
            DepartureRunwayEntry(fmcData.Scratchpad, route->departureRunway, fmcData.savedEntry, &fmcData.scratchpadLength, &s, route,
                                 &PreModificationCopy, &fmcData.performanceRecord);
        }
        return;
    }
    switch (row) {
        case 1:
            if (route != nullptr) {
                OriginDestEntry(fmcData.Scratchpad, route->destination, fmcData.savedEntry, &fmcData.scratchpadLength, &s, ENTRY_DESTINATION,
                                route, &PreModificationCopy, &fmcData.performanceRecord);
            }
            // Set on every press of 1R, even when there is no route or the entry changed nothing;
            // the alternates are measured against the destination, and a needless recompute does
            // no harm to the choice of keys here.
            fmcData.alternateBlock.recompute = 1;
            break;
        case 2: FlightNumberEntry(fmcData.Scratchpad, s.flightNumber, fmcData.savedEntry, &fmcData.scratchpadLength, &s); break;
        case 3:
            if (route != nullptr) {
                CompanyRouteEntry(fmcData.Scratchpad, route->companyRoute, fmcData.savedEntry, &fmcData.scratchpadLength, &s, route,
                                  &PreModificationCopy, &Rte1, &Rte2, s.rtePageRoute);
            }
            break;
        // No null test is needed: the copy chooses its routes from the page route and the route
        // state, not from the pointer above.
        case 4: RteCopyKey(); break;
        case 5: ShowPage(PAGE_ALTN_LIST); break;
        case 6: RouteActivateKey(); break;
        default: break;
    }
}

void RteViaToKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    // Row 6 means the same here as on the first RTE page and is settled before the route and page
    // number are looked at.
    if (row == 6) {
        if (left) RouteToggleOrErase(&s.rtePageRoute, nullptr);
        else RouteActivateKey();
        return;
    }
    FmcRoute* route = RteRoute();
    if (route == nullptr) return;
    // A VIA/TO page number never set is the first page.
    s.rtePageNumber = FirstPageIfUnset(s.rtePageNumber);
    if (left) {
        RouteViaEntry(fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &s, route, &PreModificationCopy, row);
    } else {
        RouteToEntry(fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &s, route, &PreModificationCopy, row, &fmcData.CduPageId,
                     &EntryMatch, &PlaceMatch, &SecondPlaceMatch);
    }
}

void LegsStep(int32_t routeNumber, FmcRoute* route) {
    FmcStateRecord& s = State();
    // Each route has its own step, and the reference makes the code below advance the one that
    // belongs to the route shown.
    int32_t& step = routeNumber == 1 ? s.rte1StepIndex : s.rte2StepIndex;
    const int32_t count = route->legCount;
    // From the last leg, or in a route with at most one leg, the step wraps to leg 1 and the page
    // follows. Legs are counted from 1.
    if (count <= 1 || step == count) {
        step = 1;
        s.legsPageNumber = 1;
        return;
    }
    ++step;
    const RouteLeg* leg = FindLeg(route->legs, static_cast<int16_t>(step));
    // A discontinuity is no place to centre on, so it is passed over, unless it is the last leg;
    // the test against the count keeps this second increment from going beyond the end.
    if (leg != nullptr && leg->isDiscontinuity == 1 && step < count) ++step;
    // Division rounded up: step 5 gives (5 + 4) / 5 = 1 and step 6 gives 10 / 5 = 2. With a
    // discontinuity at 6, stepping on from 5 lands on 7, also page 2.
    s.legsPageNumber = (step + kLegsPerPage - 1) / kLegsPerPage;
}

void LegsKey6R() {
    FmcStateRecord& s = State();
    const int32_t n = s.legsPageRoute;
    FmcRoute* route = RouteOfNumber(n);
    if (route == nullptr) return;
    // The order of these tests is the priority of the prompts: hold entry, intercept course, plan
    // mode step, RTE DATA, activation. The first that applies uses up the key, and moving one
    // changes what a press does when several apply.
    if (s.legsHoldEntryMode != 0) {
        CreateLatLonLeg(&Rte1, &Rte2, &PreModificationCopy, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.CduPageId, &fmcData.scratchpadLength,
                        TokenHoldAircraft());
        return;
    }
    if (IsModifiedRoute(&s, n) && route->interceptPending != 0) {
        // While a message shows the press is swallowed rather than passed on, so it cannot step
        // the map or open another page by accident.
        if (!MessageShowing()) {
            InterceptCourseEntry(route, &PreModificationCopy, &s, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength);
        }
        return;
    }
    // Plan mode comes before the activation test, so in that mode 6R steps through the legs of an
    // inactive route instead of marking it for activation.
    if (s.efisMode == kEfisModePlan) {
        LegsStep(n, route);
        return;
    }
    if (IsActiveRoute(&s, n)) {
        ShowPage(PAGE_RTE_DATA);
        return;
    }
    if (RouteHasLegs(route)) s.pendingKind = n;
}

void LegsKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    if (row == 6) {
        if (left) {
            // Hold entry mode, switched on by 6L of HOLD, gives 6L another meaning: it places a
            // hold instead of erasing or switching routes.
            if (s.legsHoldEntryMode == 0) {
                RouteToggleOrErase(&s.legsPageRoute, &s.legsPageNumber);
            } else if (!MessageShowing()) {
                LegsHoldEntry(&Rte1, &Rte2, &PreModificationCopy, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.CduPageId,
                              &fmcData.scratchpadLength, &WorkRouteC, &EntryMatch, &PlaceMatch, &SecondPlaceMatch,
                              TokenHoldAircraft());
            }
        } else {
            LegsKey6R();
        }
        return;
    }
    FmcRoute* route = LegsRoute();
    if (route == nullptr) return;
    // Done before either side is handled, since the entry handlers combine row and page number to
    // find the leg.
    s.legsPageNumber = FirstPageIfUnset(s.legsPageNumber);
    if (left) {
        LegsPageLeftEntry(fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &s, route, &PreModificationCopy, row, &fmcData.CduPageId,
                          &EntryMatch, &PlaceMatch, &SecondPlaceMatch, &WorkRouteC, TokenHoldAircraft());
        return;
    }
    // While a direct-to is being modified, 4R and 5R serve two extra prompts instead of the speed
    // and altitude of their legs. The other right keys go on to the normal entry below.
    const bool directToPrompts = IsModifiedRoute(&s, s.legsPageRoute) && s.directToRoute != 0;
    if (directToPrompts && row == 4) {
        CreatePlaceBearingWaypoint(route, &WorkRouteB, &PreModificationCopy, &s, fmcData.Scratchpad, fmcData.savedEntry);
        return;
    }
    if (directToPrompts && row == 5) {
        LegsRouteCopyKey(&Rte1, &Rte2, &PreModificationCopy, s.legsPageRoute, &s, fmcData.Scratchpad, fmcData.savedEntry);
        return;
    }
    LegsPageRightEntry(fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &s, route, &PreModificationCopy, row, &fmcData.CduPageId,
                       &EntryMatch, &fmcData.performanceRecord);
}

// The side is not passed on, so the left and right keys of a row choose the same waypoint.
void SelectWaypointKey(int32_t row) {
    FmcStateRecord& s = State();
    FmcRoute* route = SelectRoute();
    if (route == nullptr) return;
    s.selectPageNumber = FirstPageIfUnset(s.selectPageNumber);
    SelectWaypointPageEntry(route, &WorkRouteA, &EntryMatch, &PlaceMatch, &SecondPlaceMatch, row, s.selectPageNumber,
                            &fmcData.CduPageId, &s, &PreModificationCopy, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength,
                            &fmcData.fixInfoRecord1, &fmcData.fixInfoRecord2);
}

void RteDataKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    if (left) {
        if (row == 6 && !MessageShowing()) {
            // The page has no route number to go by here, so the route state tells which route is
            // modified. In any other state 6L does nothing.
            if (s.routeState == ROUTE_STATE_RTE1_MODIFIED) Erase(1);
            else if (s.routeState == ROUTE_STATE_RTE2_MODIFIED) Erase(2);
        }
        return;
    }
    // 1R to 5R each open the wind page of the leg on their line, so only the row is handed over.
    if (row == 6) ShowPage(PAGE_LEGS);
    else OpenLegWindPage(&Rte1, &Rte2, &s, &fmcData.CduPageId, row);
}

// DEPARTURES and ARRIVALS 6R (ROUTE): the RTE page of the page's route.
void DepArrRouteKey(int16_t pageRoute) {
    // The page may have been opened without a route, or hold some other number; only 1 and 2 are
    // taken as they are.
    fmcData.fmcStateRecord.rtePageRoute = pageRoute == 1 || pageRoute == 2 ? pageRoute : RouteNumberOfState();
    ShowPage(PAGE_RTE);
}

void DepArrIndexKey(int32_t row, bool left) {
    // 1L 1, 3L 4, 6L 7; 1R 2, 2R 3, 3R 5, 4R 6, 6R 8.
    static const int32_t kLeftChoices[7] = {0, 1, 0, 4, 0, 0, 7};
    // Both tables are indexed by the row itself, so element 0 is filler; a 0 in any other place
    // marks a key without a prompt.
    static const int32_t kRightChoices[7] = {0, 2, 3, 5, 6, 0, 8};
    // Keeps the row inside the tables before it is used as an index.
    if (row < 1 || row > 6) return;
    // GuardedByMessage lets every key of this page through, so rows 1 to 5 work during a message
    // and only row 6 has to be held back here.
    if (row == 6 && MessageShowing()) return;
    const int32_t choice = left ? kLeftChoices[row] : kRightChoices[row];
    if (choice == 0) return;
    DepArrAirportEntry(&Rte1, &Rte2, &fmcData.fmcStateRecord, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &fmcData.CduPageId, choice);
}

void DeparturesKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    if (row != 6) {
        // Both columns become one choice number: 1 to 5 on the left, 6 to 10 on the right, so 2R
        // is 7.
        DeparturesPageEntry(&s, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &Rte1, &Rte2, &PreModificationCopy,
                            left ? row : row + 5);
        return;
    }
    // Either row 6 key drops the lists, also when 6L erases and the page stays.
    FreeDepartureLists();
    if (!left) {
        DepArrRouteKey(s.departuresRoute);
        return;
    }
    // The range is tested first, because the page can be open without one of the two routes.
    if (s.departuresRoute >= 1 && s.departuresRoute <= 2 && IsModifiedRoute(&s, s.departuresRoute)) {
        // The choices belong to the modification being dropped. Left set, they would still mark a
        // SID or runway that the restored route does not have.
        s.sidChosen = 0;
        s.departureRunwayChosen = 0;
        memset(s.sidTransition, 0, sizeof(s.sidTransition));
        Erase(s.departuresRoute);
        return;
    }
    ShowPage(PAGE_DEP_ARR_INDEX);
}

void ArrivalsKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    if (row != 6) {
        // The same numbering as on DEPARTURES: left 1 to 5, right 6 to 10.
        ArrivalsPageEntry(&s, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &Rte1, &Rte2, &PreModificationCopy,
                          left ? row : row + 5);
        return;
    }
    FreeArrivalLists();
    if (!left) {
        DepArrRouteKey(s.arrivalsRoute);
        return;
    }
    if (s.arrivalsRoute >= 1 && s.arrivalsRoute <= 2 && IsModifiedRoute(&s, s.arrivalsRoute)) {
        // The chosen STAR, the right-side state and both transitions go together with the erased
        // modification, so the page does not go on showing choices that are no longer in the
        // route.
        s.starChosen = 0;
        s.arrivalsRightSide = 0;
        memset(s.starTransition, 0, sizeof(s.starTransition));
        memset(s.approachTransition, 0, sizeof(s.approachTransition));
        Erase(s.arrivalsRoute);
        return;
    }
    ShowPage(PAGE_DEP_ARR_INDEX);
}

void HoldKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    FmcRoute* copy = &PreModificationCopy;
    if (row == 6 && left) {
        const int32_t n = s.holdPageRoute == 1 ? 1 : 2;
        // ERASE has priority. Only with nothing modified does 6L go on to LEGS to pick the place
        // of a new hold.
        if (EraseIfModified(n)) return;
        s.legsPageRoute = n;
        s.legsPageNumber = 1;
        // This mode changes 6L and 6R of LEGS into the hold entry keys, so it must be set along
        // with the page; otherwise 6L there would switch routes.
        s.legsHoldEntryMode = kLegsHoldEntryOn;
        ShowPage(PAGE_LEGS);
        return;
    }
    if (left) {
        switch (row) {
            case 2: HoldQuadrantEntry(&Rte1, &Rte2, copy, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.scratchpadLength); break;
            case 3: HoldInboundCourseEntry(&Rte1, &Rte2, copy, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.scratchpadLength); break;
            case 4: HoldLegTimeEntry(&Rte1, &Rte2, copy, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.scratchpadLength); break;
            case 5: HoldLegDistanceEntry(&Rte1, &Rte2, copy, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.scratchpadLength); break;
            default: break;
        }
        return;
    }
    switch (row) {
        case 1:
            HoldSpeedAltitudeEntry(&Rte1, &Rte2, copy, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.scratchpadLength,
                                   &fmcData.performanceRecord);
            break;
        case 3: HoldEfcEntry(&Rte1, &Rte2, copy, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.scratchpadLength); break;
        case 6: ExitHold(&Rte1, &Rte2, copy, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.scratchpadLength, &fmcData.CduPageId); break;
        default: break;
    }
}

void SaveRouteKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    if (row == 6) {
        if (!left) ShowPage(PAGE_MENU);
        else if (!MessageShowing()) {
            // No procedure list is passed from this page; the lists of runways come in through
            // SaveProcedureKey.
            SaveRouteOrProcedure(&Rte1, &Rte2, &s, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, nullptr);
        }
        return;
    }
    // 1L and 2L (and their right keys) with text: the scratchpad (or a message) is cleared.
    if ((row == 1 || row == 2) && ScratchpadCharCount() != 0) {
        // A press with text on 1 or 2 only clears and saves nothing; a second press, on the empty
        // scratchpad, reaches the page entry. GuardedByMessage lets these two rows through during
        // a message for this reason.
        memset(fmcData.Scratchpad, 0, kScratchpadChars);
        fmcData.scratchpadLength = 0;
        return;
    }
    // Rows 1 to 4 choose what is to be saved, whichever side is pressed; only row 5 takes a name.
    if (row <= 4) {
        SaveRoutePageEntry(&s, &Rte1, &Rte2, row, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.CduPageId);
    } else {
        ProcedureNameEntry(&s, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength);
    }
}

// 6R SAVE of SAVE TRANS and the runway choices; every case goes back to SAVE ROUTE.
void SaveProcedureKey(ProcedureList* list, const char* name, bool always) {
    FmcStateRecord& s = State();
    // With a message showing or an empty list the page stays as it is and nothing is saved.
    if (MessageShowing() || s.arrivalRightListLength <= 0) return;
    // Without a name the save is skipped, yet the page still changes, so 6R also serves as the way
    // back.
    if (always || name[0] != '\0') {
        SaveRouteOrProcedure(&Rte1, &Rte2, &s, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, list);
    }
    ShowPage(PAGE_SAVE_ROUTE);
}

void SavingListKey(int32_t page, int32_t row, bool left) {
    FmcStateRecord& s = State();
    if (!left) {
        if (row != 6) return;
        if (page == PAGE_SAVE_TRANS) {
            // For the two runway kinds the legs can be saved without a transition name; the other
            // kinds need one.
            SaveProcedureKey(nullptr, s.transSaveName, s.saveKind == SAVE_RUNWAY_SID_LEGS || s.saveKind == SAVE_RUNWAY_STAR_LEGS);
        } else if (page == PAGE_CHOOSE_SID_RWYS) {
            SaveProcedureKey(savingLists.sidRunways, s.sidRunwaysSaveName, false);
        } else {
            SaveProcedureKey(savingLists.starRunways, s.starRunwaysSaveName, false);
        }
        return;
    }
    if (row == 6) {
        // A name is taken only when the list holds something to save under it.
        if (s.arrivalRightListLength > 0) ProcedureNameEntry(&s, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength);
        return;
    }
    if (page == PAGE_SAVE_TRANS) {
        // A transition is picked singly by its row, while the runway pages switch each row on or
        // off and so allow several.
        PickTransitionName(savingLists.procedures, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &s, row);
    } else if (page == PAGE_CHOOSE_SID_RWYS) {
        ToggleSidRunway(savingLists.sidRunways, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &s, row);
    } else {
        ToggleStarRunway(savingLists.starRunways, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &s, row);
    }
}

void DeleteProcedureKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    // The page works in two steps. Until a kind is chosen, 1L takes the airport and 2L to 4L the
    // kind; afterwards the keys act on the procedures listed. The value is read once, so a kind
    // set by this press does not affect the same press.
    const bool chosenKind = s.saveKind != SAVE_NONE;
    // Besides the rows, two special values are passed: 0 from 6L and -1 from 6R. They must stay
    // distinct from the line numbers 1 to 5.
    auto remove = [&](int32_t line) {
        DeleteProcedureFromFile(savingLists.procedures, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &s, line);
    };
    if (!left) {
        if (row == 6 && chosenKind) remove(-1);
        return;
    }
    if (row == 1) {
        if (!chosenKind) ProcedureFileExists(fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &s);
        else remove(1);
    } else if (row >= 2 && row <= 4) {
        if (!chosenKind && s.saveAirport[0] != '\0') {
            // 2L, 3L and 4L add 0, 1 and 2, so the three transition kinds have to stay next to
            // each other in this order in the enumeration.
            s.saveKind = SAVE_SID_TRANSITION + (row - 2);
            // A list of another kind may still be counted here; a zero length and page 1 make the
            // new one start from its beginning.
            s.arrivalRightListLength = 0;
            s.arrivalsPageNumber = 1;
        } else {
            remove(row);
        }
    } else if (row == 5) {
        if (chosenKind) remove(5);
    } else if (row == 6) {
        if (chosenKind) {
            remove(0);
        } else {
            s.arrivalRightListLength = 0;
            s.saveKind = SAVE_NONE;
        }
    }
}

// 1L and 1R tune the VORs; 6L and 6R keep the PRESELECT texts, not while a
// message shows.
void NavRadioKey(int32_t row, bool left) {
    if (row == 1) {
        // The radios are numbered from 0: left is 0 and right is 1, the same for the preselect
        // texts below.
        VorEntry(&fmcData.navRadioRecord, left ? 0 : 1, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &fmcData.fmcStateRecord);
    } else if (row == 6 && !MessageShowing()) {
        PreselectEntry(&fmcData.navRadioRecord, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &fmcData.fmcStateRecord, left ? 0 : 1);
    }
}

// 1L the fix, 2L to 4L its lines, 5L the abeam line, 6L ERASE FIX.
void FixInfoKey(int32_t row, bool left) {
    if (!left) return;
    FmcStateRecord& s = State();
    // The page number decides which of the two fix records an entry works on, so both records are
    // passed along with it.
    const int32_t page = fmcData.FixInfoPageNumber;
    switch (row) {
        case 1:
            FixIdentEntry(page, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.CduPageId, &EntryMatch, &fmcData.scratchpadLength,
                          &fmcData.fixInfoRecord1, &fmcData.fixInfoRecord2);
            break;
        case 2:
        case 3:
        case 4:
            FixRadialDistanceEntry(row - 1, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.scratchpadLength, &fmcData.fixInfoRecord1,
                                   &fmcData.fixInfoRecord2, page);
            break;
        case 5:
            FixAbeamEntry(&Rte1, &Rte2, &PreModificationCopy, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.scratchpadLength,
                          &fmcData.fixInfoRecord1, &fmcData.fixInfoRecord2, page);
            break;
        case 6: EraseFix(page, &fmcData.fixInfoRecord1, &fmcData.fixInfoRecord2); break;
        default: break;
    }
}

void WindKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    FmcRoute* copy = &PreModificationCopy;
    if (left) {
        if (row == 6 && (s.pendingKind == PENDING_MODIFY_RTE1 || s.pendingKind == PENDING_MODIFY_RTE2)) {
            // The pending kinds of a modification are the route number plus 2, so 3 erases RTE 1
            // and 4 erases RTE 2. This erase also works while a message shows.
            Erase(s.pendingKind - 2);
        } else if (row != 6 || !MessageShowing()) {
            // With no modification pending, 6L arrives here as row 6, and only when no message
            // shows.
            WindAltitudeEntry(&Rte1, &Rte2, copy, &s, fmcData.Scratchpad, fmcData.savedEntry, row, &fmcData.scratchpadLength);
        }
        return;
    }
    if (row <= 4) WindDirSpeedEntry(&Rte1, &Rte2, copy, &s, fmcData.Scratchpad, fmcData.savedEntry, row, &fmcData.scratchpadLength);
    else if (row == 5) WindOatEntry(&Rte1, &Rte2, copy, &s, fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength);
    else ShowPage(PAGE_RTE_DATA);
}

// The route a diversion or an OVERHEAD waypoint is taken from: RTE 1 for route
// states 1 and 3, else RTE 2.
FmcRoute* AlternateRoute() {
    const int32_t state = fmcData.fmcStateRecord.routeState;
    return state == ROUTE_STATE_RTE1_ACTIVE || state == ROUTE_STATE_RTE1_MODIFIED ? &Rte1 : &Rte2;
}

// 6R of both ALTN pages: DIVERT NOW, unless a diversion is pending or done.
void DivertNowKey() {
    AlternateBlock& b = fmcData.alternateBlock;
    // A second press would take a new copy over a diversion already under way, so both later
    // states end the key here.
    if (b.state == ALTN_DIVERSION_PENDING || b.state == ALTN_DIVERSION_EXECUTED) return;
    // The selection counts from 0 and the ALTN pages from 1: selection 2 opens page 3.
    b.pageIndex = b.selected + 1;
    ShowPage(PAGE_ALTN);
    ActivateRouteCopy(fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &b, &fmcData.fmcStateRecord, AlternateRoute(),
                      &PreModificationCopy);
}

void AltnListKey(int32_t row, bool left) {
    AlternateBlock& b = fmcData.alternateBlock;
    if (row == 6) {
        if (!left) DivertNowKey();
        return;
    }
    if (left) {
        // Only as many rows as there are alternates take an airport; a left key below them does
        // nothing, while the right key there is the inhibit entry.
        if (row <= kAlternateCount) {
            AlternateAirportEntry(fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &b, row, &fmcData.fmcStateRecord);
        }
    } else if (row <= kAlternateCount) {
        // Rows and ALTN pages both count from 1, so the row is used directly.
        b.pageIndex = row;
        ShowPage(PAGE_ALTN);
    } else {
        AltnInhibitEntry(fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &b, &fmcData.fmcStateRecord);
    }
}

void AltnKey(int32_t row, bool left) {
    FmcStateRecord& s = State();
    AlternateBlock& b = fmcData.alternateBlock;
    if (row == 6) {
        if (!left) {
            DivertNowKey();
        } else if (b.state == ALTN_DIVERSION_PENDING) {
            // A pending diversion lives in the modified route, so 6L first restores that route and
            // then resets the state.
            if (s.routeState == ROUTE_STATE_RTE1_MODIFIED) Erase(1);
            else if (s.routeState == ROUTE_STATE_RTE2_MODIFIED) Erase(2);
            // Without this the state would stay pending and DivertNowKey would refuse every later
            // press.
            b.state = ALTN_FMC_CHOICE;
        } else {
            ShowPage(PAGE_ALTN_LIST);
        }
        return;
    }
    if (left) {
        // Only the first three left rows hold a routing choice; it is applied to the route the
        // diversion would leave from.
        if (row <= 3) AltnViaSelect(fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &b, &s, row, AlternateRoute());
        return;
    }
    switch (row) {
        case 1: AltnAltitudeEntry(&fmcData.performanceRecord, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.scratchpadLength, &b); break;
        case 2: AltnSpeedEntry(&fmcData.performanceRecord, fmcData.Scratchpad, fmcData.savedEntry, &s, &fmcData.scratchpadLength, &b); break;
        case 3: AltnWindEntry(fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &b, &s); break;
        case 4: AltnAltOatEntry(fmcData.Scratchpad, fmcData.savedEntry, &fmcData.scratchpadLength, &b, &s, &fmcData.performanceRecord); break;
        default: break;
    }
}

void PageChangeKeys(int32_t page, int32_t row, bool left) {
    FmcStateRecord& s = State();
    switch (page) {
        case PAGE_IDENT:
            if (row == 6) ShowPage(left ? PAGE_INIT_REF_INDEX : PAGE_POS_INIT);
            break;
        case PAGE_REF_NAV_DATA:
            if (row == 6 && left) ShowPage(PAGE_INIT_REF_INDEX);
            break;
        case PAGE_PROGRESS:
            // Both row 6 prompts belong to the first PROGRESS page; on the others the keys do
            // nothing.
            if (row != 6 || s.progressPageNumber != 1) break;
            if (left) {
                ShowPage(PAGE_POS_REPORT);
            } else {
                // From PROGRESS the position pages open at the second one, unlike the way in from
                // the index, which starts at the first.
                s.posInitPageNumber = 2;
                ShowPage(PAGE_POS_INIT);
            }
            break;
        case PAGE_POS_REPORT:
            if (row == 6 && left) {
                s.progressPageNumber = 1;
                ShowPage(PAGE_PROGRESS);
            }
            break;
        default: break;
    }
}

// Keys 1L to 5R do nothing while a message shows, but on the index pages (and
// 1L to 2R of SAVE ROUTE).
bool GuardedByMessage(int32_t page, int32_t row) {
    // Row 6 is let through on every page, so a handler whose 6L or 6R must wait for the message
    // has to test MessageShowing itself.
    if (!MessageShowing() || row == 6) return false;
    if (page == PAGE_INIT_REF_INDEX || page == PAGE_MENU || page == PAGE_DEP_ARR_INDEX) return false;
    if (page == PAGE_SAVE_ROUTE && row <= 2) return false;
    return true;
}

}  // namespace

void LineSelectKey(int32_t row, bool left) {
    // The page is read once, before any handler runs, so a handler that changes the page cannot
    // make the same press act on the new one as well.
    const int32_t page = fmcData.CduPageId;
    if (GuardedByMessage(page, row)) return;
    switch (page) {
        case PAGE_INIT_REF_INDEX: InitRefIndexKey(row, left); break;
        case PAGE_POS_INIT: PosInitKey(row, left); break;
        case PAGE_MENU: MenuKey(row, left); break;
        case PAGE_RTE: RteKey(row, left); break;
        case PAGE_LEGS: LegsKey(row, left); break;
        case PAGE_SELECT_WAYPOINT:
            // SelectWaypointKey has no message test of its own, and GuardedByMessage lets row 6
            // pass, so it is stopped here.
            if (row == 6 && MessageShowing()) break;
            SelectWaypointKey(row);
            break;
        case PAGE_RTE_DATA: RteDataKey(row, left); break;
        case PAGE_DEP_ARR_INDEX: DepArrIndexKey(row, left); break;
        case PAGE_DEPARTURES: DeparturesKey(row, left); break;
        case PAGE_ARRIVALS: ArrivalsKey(row, left); break;
        case PAGE_SAVE_ROUTE: SaveRouteKey(row, left); break;
        case PAGE_HOLD: HoldKey(row, left); break;
        case PAGE_SAVE_TRANS:
        case PAGE_CHOOSE_SID_RWYS:
        case PAGE_CHOOSE_STAR_RWYS: SavingListKey(page, row, left); break;
        case PAGE_DELETE_PROCEDURE: DeleteProcedureKey(row, left); break;
        case PAGE_RTE_VIA_TO: RteViaToKey(row, left); break;
        case PAGE_PERF_INIT: PerfInitKey(row, left); break;
        case PAGE_TAKEOFF_REF: TakeoffRefKey(row, left); break;
        case PAGE_APPROACH_REF: ApproachRefKey(row, left); break;
        case PAGE_VNAV: VnavKey(row, left); break;
        case PAGE_NAV_RADIO: NavRadioKey(row, left); break;
        case PAGE_FIX_INFO: FixInfoKey(row, left); break;
        case PAGE_WIND: WindKey(row, left); break;
        case PAGE_ALTN_LIST: AltnListKey(row, left); break;
        case PAGE_ALTN: AltnKey(row, left); break;
        // Pages with nothing but page changes end up here; a page unknown there too ignores the
        // key.
        default: PageChangeKeys(page, row, left); break;
    }
}

// These fix the row and side of each key, so the handlers can count on a row from 1 to 6.
void LineSelectKey1L() { LineSelectKey(1, true); }
void LineSelectKey2L() { LineSelectKey(2, true); }
void LineSelectKey3L() { LineSelectKey(3, true); }
void LineSelectKey4L() { LineSelectKey(4, true); }
void LineSelectKey5L() { LineSelectKey(5, true); }
void LineSelectKey6L() { LineSelectKey(6, true); }
void LineSelectKey1R() { LineSelectKey(1, false); }
void LineSelectKey2R() { LineSelectKey(2, false); }
void LineSelectKey3R() { LineSelectKey(3, false); }
void LineSelectKey4R() { LineSelectKey(4, false); }
void LineSelectKey5R() { LineSelectKey(5, false); }
void LineSelectKey6R() { LineSelectKey(6, false); }
