/*
 * An entry is sorted into three cases: an empty scratchpad receives the stored name, DELETE
 * empties the route and its name, and other text must pass as a route name before it replaces the
 * route. The last two are refused for the active route in the air; on the ground they first end
 * its activation and any modification held, then clear the legs. While a message is showing,
 * nothing is done.
 */
#include "fmc/entry/company_route_entry.h"

#include <cstring>

#include "fmc/route/entry_handling.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/route/leg_constraints.h"
#include "fmc/route/route_files.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"
#include "fmc/route/scratchpad_messages.h"

namespace {

// The active route loses its modification and stops being active.
void DropActiveRoute(FmcStateRecord* state, FmcRoute* modCopy) {
    // The copy is emptied only when the flag says it is in use. Other kinds of pending change are
    // left standing below.
    if (state->modificationCopyHeld == 1) ClearRoute(modCopy);
    state->modificationCopyHeld = 0;
    // A modification of a route that is no longer active has nothing to execute.
    if (state->pendingKind == PENDING_MODIFY_RTE1 || state->pendingKind == PENDING_MODIFY_RTE2) {
        state->pendingKind = PENDING_NONE;
    }
    state->routeState = ROUTE_STATE_NONE;
}

}  // namespace

void CompanyRouteEntry(char* scratchpad, char* companyRouteField, char* savedEntry, int32_t* scratchpadLength,
                       FmcStateRecord* state, FmcRoute* route, FmcRoute* modCopy, FmcRoute* rte1, FmcRoute* rte2,
                       int32_t routeNumber) {
    if (scratchpad == nullptr || companyRouteField == nullptr || savedEntry == nullptr || state == nullptr ||
        route == nullptr) {
        return;
    }
    if (state->messageShowing) return;
    // The caller's name field must be this long, since it is zeroed over its full length.
    constexpr size_t kNameBytes = sizeof(FmcRoute::companyRoute);
    const bool editingActive = IsActiveRoute(state, routeNumber) != 0;
    const bool airborne = state->onGround == 0;
    if (IsEmptyEntry(scratchpad)) {
        if (companyRouteField[0] == '\0') return;
        char name[kNameBytes];
        const size_t n = strnlen(companyRouteField, kNameBytes - 1);
        std::memcpy(name, companyRouteField, n);
        name[n] = '\0';
        PutEntry(scratchpad, scratchpadLength, name);
        return;
    }
    if (IsDeleteEntry(scratchpad)) {
        if (editingActive && airborne) {
            ShowScratchpadMessage(MSG_INVALID_DELETE, scratchpad, savedEntry, state);
            return;
        }
        if (editingActive) DropActiveRoute(state, modCopy);
        ClearRoute(route);
        std::memset(companyRouteField, 0, kNameBytes);
        ClearEntry(scratchpad, scratchpadLength);
        return;
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    if (!IsCompanyRouteName(text) || (editingActive && airborne)) {
        ShowScratchpadMessage(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    // The route must stop being active before its legs go, or an active route without legs would
    // remain.
    if (editingActive) DropActiveRoute(state, modCopy);
    if (route->legs != nullptr) ClearRoute(route);
    else ClearRouteLegs(route);
    std::memset(companyRouteField, 0, kNameBytes);
    std::memcpy(companyRouteField, text, strnlen(text, kNameBytes - 1));
    // With kind 0 nothing is loaded: the typed name stays in the field over an empty route.
    const int32_t kind = CheckRouteFile(text);
    if (kind != 0) LoadSaveRouteByName(rte1, rte2, state, 0, routeNumber, text, scratchpad, savedEntry, kind);
    ComputeLegCourses(route);
    ClearEntry(scratchpad, scratchpadLength);
}
