/*
 * Handles the crew's entries for the alternate airports and turns the chosen alternate into a
 * route change. Apart from the inhibit entry, an empty scratchpad selects or recalls; DELETE
 * withdraws a value, and other text is parsed before it is stored. Route choice, altitude and
 * speed go to all alternates, while wind and temperature go only to the one shown. The recompute
 * and force flags in the AlternateBlock pass the changes on to its users. ActivateRouteCopy then
 * reads the route mode, offset and overhead fix that AltnViaSelect stored and edits the route to
 * match.
 */
#include "fmc/entry/altn_entry.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/entry/performance_entry.h"
#include "fmc/nav/sphere_geometry.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/entry_syntax.h"
#include "fmc/entry/nav_radio_entry.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_modification.h"

namespace {

constexpr int32_t kNoOat = kNoTemperature;
// ALTN INHIBIT: "KSEA", "/KPDX" or "KSEA/KPDX".
constexpr size_t kAirportIdentChars = 4;
// One slash and four letters; the form with both idents is 4 + 1 + 4 = 9 characters.
constexpr size_t kSecondIdentOnly = 5;
constexpr size_t kBothIdents = 9;
// The speed limits of an alternate's cruise.
constexpr float kLowestSpeedKt = 100.0f;
constexpr float kHighestSpeedKt = 460.0f;
constexpr float kLowestMach = 0.4f;
constexpr float kHighestMach = 0.99f;

// Bundles the pointers a handler was given so that Refuse and Clear can take them together. It
// owns nothing and lives only as long as the call.
struct Entry {
    char* scratchpad;
    char* savedEntry;
    int32_t* length;
    FmcStateRecord* state;
};

void Refuse(const Entry& e, int32_t message = MSG_INVALID_ENTRY) {
    ShowScratchpadMessage(message, e.scratchpad, e.savedEntry, e.state);
}

void Clear(const Entry& e) { ClearEntry(e.scratchpad, e.length); }

// On null the message says why: a malformed ident or an airport that is not in the database. On
// success the message is left untouched.
const AirportRecord* AirportOf(const char* ident, int32_t* message) {
    if (!IsAirportIdent(ident)) {
        *message = MSG_INVALID_ENTRY;
        return nullptr;
    }
    const AirportRecord* airport = FindAirport(ident);
    if (airport == nullptr) *message = MSG_NOT_IN_DATABASE;
    return airport;
}

// Clearing all five bytes first and copying at most four keeps the ident terminated and leaves
// nothing of a longer old one.
void CopyIdent(char (&inhibit)[5], const AirportRecord* airport) {
    std::memset(inhibit, 0, sizeof(inhibit));
    std::memcpy(inhibit, airport->ident, strnlen(airport->ident, sizeof(inhibit) - 1));
}

template <class Change>
void ForEachAlternate(AlternateBlock* block, Change change) {
    for (AlternateRecord& a : block->alternates) change(a);
}

// Takes exactly one letter and two digits. Left is positive and right negative: L05 gives 5 and
// R12 gives -12.
bool IsOffsetEntry(const char* text, int32_t* offsetNm) {
    if (strnlen(text, 4) != 3 || (text[0] != 'L' && text[0] != 'R')) return false;
    if (!std::isdigit(static_cast<unsigned char>(text[1])) || !std::isdigit(static_cast<unsigned char>(text[2]))) {
        return false;
    }
    const int32_t n = (text[1] - '0') * 10 + (text[2] - '0');
    *offsetNm = text[0] == 'R' ? -n : n;
    return true;
}

const RouteLeg* LegNamed(const FmcRoute* route, const char* ident) {
    if (route == nullptr) return nullptr;
    int32_t n = 0;
    // The leg count bounds the walk, so a damaged chain of links cannot hold it forever.
    for (const RouteLeg* leg = FindLeg(route->legs, 1); leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        if (std::strncmp(leg->ident, ident, sizeof(leg->ident)) == 0) return leg;
    }
    return nullptr;
}

void TakeDestination(FmcRoute* route, const AirportRecord* airport) {
    std::memset(route->destination, 0, sizeof(route->destination));
    std::memcpy(route->destination, airport->ident, strnlen(airport->ident, sizeof(route->destination) - 1));
    route->destinationLatitude = airport->latitude;
    route->destinationLongitude = airport->longitude;
    route->destinationElevation = airport->elevation;
}

// The record's ident is copied into a buffer one byte longer, so it is terminated even when it
// fills its field. The leg takes the field elevation as its altitude; null comes back when no leg
// could be appended.
RouteLeg* AppendAirportLeg(FmcRoute* route, const AirportRecord* airport) {
    char ident[sizeof(airport->ident) + 1] = {};
    std::memcpy(ident, airport->ident, sizeof(airport->ident));
    RouteLeg* leg = AppendLeg(route, airport->latitude, airport->longitude, kAirportFrequency, ident);
    if (leg != nullptr) {
        leg->isActiveStart = 1;
        leg->altitude = airport->elevation;
    }
    return leg;
}

}  // namespace

// Puts the markers for "no value" in place and clears the entered bits. Ident, position and the
// crew mark are not touched, so a caller that reuses the record has to write them itself.
void ResetAlternateRecord(AlternateRecord* a) {
    std::memset(a->overheadLeg.ident, 0, sizeof(a->overheadLeg.ident));
    a->overheadLeg.index = 0;
    a->speed = kNoAlternateSpeed;
    a->eta = kNoAlternateEta;
    a->cruiseAltitude = kNoAlternateCruiseAltitude;
    a->enteredBits = 0;
    a->speedMode = ALTN_SPEED;
    a->windSpeed = kNoWindSpeed;
    a->oat = kNoOat;
}

AlternateRecord* ShownAlternate(AlternateBlock* block) {
    // The page index counts from 1; anything out of range shows the first alternate, so the result
    // always points into the array.
    const int32_t index = block->pageIndex >= 1 && block->pageIndex <= kAlternateCount ? block->pageIndex : 1;
    return &block->alternates[index - 1];
}

void AlternateAirportEntry(char* scratchpad, char* savedEntry, int32_t* length, AlternateBlock* block, int32_t line,
                           FmcStateRecord* state) {
    const Entry e{scratchpad, savedEntry, length, state};
    if (line < 1 || line > kAlternateCount) return;
    AlternateRecord& a = block->alternates[line - 1];
    if (IsDeleteEntry(scratchpad)) {
        if (a.crewEntered == 0 && block->state != ALTN_CREW_SELECTED) return Refuse(e, MSG_INVALID_DELETE);
        // With no crew selection in force, DELETE removes the crew mark of the line. On the
        // selected line it gives up the selection instead and the mark stays.
        if (block->state != ALTN_CREW_SELECTED) a.crewEntered = 0;
        else if (block->selected == line - 1) block->state = ALTN_FMC_CHOICE;
        block->recompute = 1;
        return Clear(e);
    }
    if (IsEmptyEntry(scratchpad)) {
        // Pressing a line with an empty scratchpad selects its alternate, but no longer once the
        // diversion has been executed.
        if (block->state != ALTN_DIVERSION_EXECUTED) {
            block->selected = line - 1;
            block->state = ALTN_CREW_SELECTED;
        }
        return Clear(e);
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    int32_t message = MSG_INVALID_ENTRY;
    const AirportRecord* airport = AirportOf(text, &message);
    if (airport == nullptr) return Refuse(e, message);
    // The entry goes to the last slot the crew has not filled, whichever line was pressed, so
    // earlier crew entries survive. Only when the crew has filled them all does it replace the
    // line pressed.
    int32_t slot = line - 1;
    for (int32_t i = kAlternateCount - 1; i >= 0; --i) {
        if (block->alternates[i].crewEntered == 0) {
            slot = i;
            break;
        }
    }
    AlternateRecord& target = block->alternates[slot];
    ResetAlternateRecord(&target);
    std::memset(target.ident, 0, sizeof(target.ident));
    std::memcpy(target.ident, airport->ident, strnlen(airport->ident, kAirportIdentChars));
    target.latitude = static_cast<float>(airport->latitude);
    target.longitude = static_cast<float>(airport->longitude);
    target.crewEntered = 1;
    block->recompute = 1;
    Clear(e);
}

void AltnInhibitEntry(char* scratchpad, char* savedEntry, int32_t* length, AlternateBlock* block,
                      FmcStateRecord* state) {
    const Entry e{scratchpad, savedEntry, length, state};
    if (IsEmptyEntry(scratchpad)) return;
    if (IsDeleteEntry(scratchpad)) {
        std::memset(block->inhibit1, 0, sizeof(block->inhibit1));
        std::memset(block->inhibit2, 0, sizeof(block->inhibit2));
        block->recompute = 1;
        return Clear(e);
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    const size_t n = std::strlen(text);
    const char* slash = std::strchr(text, '/');
    int32_t message = MSG_INVALID_ENTRY;
    if (slash == nullptr) {
        const AirportRecord* airport = AirportOf(text, &message);
        if (airport == nullptr) return Refuse(e, message);
        CopyIdent(block->inhibit1, airport);
    } else if (slash == text && n == kSecondIdentOnly) {
        const AirportRecord* airport = AirportOf(text + 1, &message);
        if (airport == nullptr) return Refuse(e, message);
        CopyIdent(block->inhibit2, airport);
    } else if (n == kBothIdents && slash == text + kAirportIdentChars) {
        char first[kAirportIdentChars + 1] = {};
        std::memcpy(first, text, kAirportIdentChars);
        // Both airports are looked up before either is stored, so a bad second ident leaves the
        // old pair whole.
        const AirportRecord* a = AirportOf(first, &message);
        if (a == nullptr) return Refuse(e, message);
        const AirportRecord* b = AirportOf(slash + 1, &message);
        if (b == nullptr) return Refuse(e, message);
        CopyIdent(block->inhibit1, a);
        CopyIdent(block->inhibit2, b);
    } else {
        return Refuse(e);
    }
    block->recompute = 1;
    Clear(e);
}

void AltnViaSelect(char* scratchpad, char* savedEntry, int32_t* length, AlternateBlock* block, FmcStateRecord* state,
                   int32_t line, FmcRoute* route) {
    const Entry e{scratchpad, savedEntry, length, state};
    const AlternateRecord* r = ShownAlternate(block);
    if (IsEmptyEntry(scratchpad)) {
        int32_t mode = ALTN_DIRECT;
        if (line == 2) {
            if (r->lateralOffset == 0) return Refuse(e);
            mode = ALTN_OFFSET;
        } else if (line == 3) {
            if (r->overheadLeg.index < 0) return Refuse(e);
            mode = ALTN_OVERHEAD;
        }
        ForEachAlternate(block, [&](AlternateRecord& a) { a.routeMode = mode; });
        return;
    }
    if (IsDeleteEntry(scratchpad)) {
        ForEachAlternate(block, [](AlternateRecord& a) {
            // Both entered bits go and the mode falls back to direct, so the stored overhead leg
            // is left in place but no longer marked as entered.
            a.enteredBits &= ~(kAltnOffsetEntered | kAltnOverheadEntered);
            a.routeMode = ALTN_DIRECT;
            a.lateralOffset = 0;
        });
        block->recompute = 1;
        return Clear(e);
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    if (line == 2) {
        int32_t offsetNm = 0;
        if (!IsOffsetEntry(text, &offsetNm)) return Refuse(e);
        // Only the value is stored here. The route mode changes with a later empty press on the
        // line.
        ForEachAlternate(block, [&](AlternateRecord& a) {
            a.lateralOffset = offsetNm;
            a.enteredBits |= kAltnOffsetEntered;
        });
        return Clear(e);
    }
    if (line == 3) {
        const RouteLeg* leg = LegNamed(route, text);
        if (leg == nullptr) return Refuse(e);
        ForEachAlternate(block, [&](AlternateRecord& a) {
            std::memcpy(&a.overheadLeg, leg, sizeof(a.overheadLeg));
            // The copy keeps no link into the route.
            a.overheadLeg.next = nullptr;
            a.overheadLeg.prev = nullptr;
            a.enteredBits |= kAltnOverheadEntered;
        });
        return Clear(e);
    }
    Refuse(e);
}

void AltnAltitudeEntry(PerformanceRecord*, char* scratchpad, char* savedEntry, FmcStateRecord* state, int32_t* length,
                       AlternateBlock* block) {
    const Entry e{scratchpad, savedEntry, length, state};
    const AlternateRecord* r = ShownAlternate(block);
    if (IsEmptyEntry(scratchpad)) {
        if (r->cruiseAltitude != kNoAlternateCruiseAltitude) {
            char text[32];
            // Recalls at least four digits: 800 comes back as 0800.
            std::snprintf(text, sizeof(text), "%4.4d", static_cast<int32_t>(r->cruiseAltitude));
            PutEntry(scratchpad, length, text);
        }
        return;
    }
    // Placed after the recall branch, so merely reading a value back does not force anything.
    block->force = 1;
    if (IsDeleteEntry(scratchpad)) {
        ForEachAlternate(block, [](AlternateRecord& a) {
            a.cruiseAltitude = kNoAlternateCruiseAltitude;
            a.enteredBits &= ~kAltnAltitudeEntered;
        });
        return Clear(e);
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    int32_t feet = 0;
    if (!AltitudeEntryFeet(text, &feet)) return Refuse(e);
    ForEachAlternate(block, [&](AlternateRecord& a) {
        a.cruiseAltitude = static_cast<float>(feet);
        a.enteredBits |= kAltnAltitudeEntered;
    });
    Clear(e);
}

void AltnSpeedEntry(PerformanceRecord*, char* scratchpad, char* savedEntry, FmcStateRecord* state, int32_t* length,
                    AlternateBlock* block) {
    const Entry e{scratchpad, savedEntry, length, state};
    const AlternateRecord* r = ShownAlternate(block);
    if (IsEmptyEntry(scratchpad)) {
        if (r->speed != kNoAlternateSpeed) {
            char text[32];
            // A value of 1 or more is in knots. Below that it is a Mach number, and skipping the
            // first character drops the leading zero: 0.840 is recalled as .840.
            if (r->speed >= 1.0f) {
                std::snprintf(text, sizeof(text), "%3.0f", static_cast<double>(r->speed));
                PutEntry(scratchpad, length, text);
            } else {
                std::snprintf(text, sizeof(text), "%3.3f", static_cast<double>(r->speed));
                PutEntry(scratchpad, length, text + 1);
            }
        }
        return;
    }
    block->force = 1;
    if (IsDeleteEntry(scratchpad)) {
        ForEachAlternate(block, [](AlternateRecord& a) {
            a.speed = kNoAlternateSpeed;
            a.enteredBits &= ~kAltnSpeedEntered;
            a.speedMode = ALTN_SPEED;
        });
        return Clear(e);
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    // ECON and LRC leave the speed at its "no value" marker and are held by the mode alone, so a
    // later recall finds no number to show.
    float speed = kNoAlternateSpeed;
    int32_t mode = ALTN_SPEED;
    const int32_t form = ParseSpeedOrMach(text, kLowestSpeedKt, kHighestSpeedKt, kLowestMach, kHighestMach);
    if (form == 1) speed = static_cast<float>(std::atoi(text));
    else if (form == 2) speed = static_cast<float>(std::strtod(text, nullptr));
    else if (std::strcmp(text, "ECON") == 0) mode = ALTN_ECON;
    else if (std::strcmp(text, "LRC") == 0) mode = ALTN_LRC;
    else return Refuse(e);
    ForEachAlternate(block, [&](AlternateRecord& a) {
        a.speed = speed;
        a.enteredBits |= kAltnSpeedEntered;
        a.speedMode = mode;
    });
    Clear(e);
}

void AltnWindEntry(char* scratchpad, char* savedEntry, int32_t* length, AlternateBlock* block, FmcStateRecord* state) {
    const Entry e{scratchpad, savedEntry, length, state};
    AlternateRecord* r = ShownAlternate(block);
    if (IsEmptyEntry(scratchpad)) {
        // The recall leaves the length word as it was.
        if (r->windSpeed != kNoWindSpeed) {
            char text[32];
            // Direction 50 and speed 8 come back as 050/08.
            std::snprintf(text, sizeof(text), "%03d/%02d", r->windDirection, r->windSpeed);
            PutEntry(scratchpad, nullptr, text);
        }
        return;
    }
    block->force = 1;
    if (IsDeleteEntry(scratchpad)) {
        r->windSpeed = kNoWindSpeed;
        r->enteredBits &= ~kAltnWindEntered;
        return Clear(e);
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    char before[kEntryChars + 1], after[kEntryChars + 1];
    int32_t direction = 0, speed = 0;
    // Both halves are required and are parsed into locals first, so a refused entry leaves the
    // stored wind as it was.
    if (!(SplitEntryAtSlash(text, before, after) && after[0] != '\0') || !ParseCourseEntry(before, &direction) ||
        !ParseWindSpeed(after, &speed)) {
        return Refuse(e);
    }
    r->windDirection = direction;
    r->windSpeed = speed;
    r->enteredBits |= kAltnWindEntered;
    Clear(e);
}

void AltnAltOatEntry(char* scratchpad, char* savedEntry, int32_t* length, AlternateBlock* block,
                     FmcStateRecord* state, PerformanceRecord* performance) {
    const Entry e{scratchpad, savedEntry, length, state};
    AlternateRecord* r = ShownAlternate(block);
    if (IsEmptyEntry(scratchpad)) {
        if (r->oat != kNoOat) {
            char text[48];
            // From the transition altitude up the altitude is shown as a flight level: 35000 ft at
            // -45 reads 350/-45. Below it the altitude is shown in feet.
            if (r->oatAltitude >= performance->transitionAltitude) {
                std::snprintf(text, sizeof(text), "%03d/%d", r->oatAltitude / 100, r->oat);
            } else {
                std::snprintf(text, sizeof(text), "%5.4d/%d", r->oatAltitude, r->oat);
            }
            PutEntry(scratchpad, nullptr, text);
        }
        return;
    }
    block->force = 1;
    if (IsDeleteEntry(scratchpad)) {
        r->oat = kNoOat;
        r->oatAltitude = 0;
        r->enteredBits &= ~kAltnOatEntered;
        return Clear(e);
    }
    char text[kEntryChars + 1];
    EntryText(text, scratchpad);
    char before[kEntryChars + 1], after[kEntryChars + 1];
    int32_t feet = 0, oat = 0;
    // The order matters: the temperature is parsed for the altitude, so the altitude has to be
    // read first.
    if (!(SplitEntryAtSlash(text, before, after) && after[0] != '\0') || !AltitudeEntryFeet(before, &feet) ||
        OatAtAltitude(after, &oat, feet) != 1) {
        return Refuse(e);
    }
    r->oatAltitude = feet;
    r->oat = oat;
    r->enteredBits |= kAltnOatEntered;
    Clear(e);
}

void ActivateRouteCopy(char*, char*, int32_t*, AlternateBlock* block, FmcStateRecord* state, FmcRoute* route,
                       FmcRoute* preModificationCopy) {
    // Without an active route there is nothing to divert: adding 2 to route state
    // 0 would make RTE 2 active without EXEC.
    if (route == nullptr || state->routeState == ROUTE_STATE_NONE) return;
    // Comes before the edits below, since it is handed the route together with its
    // pre-modification copy and the old legs may be freed a few lines on.
    BeginRouteModification(route, preModificationCopy, state);
    block->recompute = 1;
    block->state = ALTN_DIVERSION_PENDING;
    // The selection counts from 0; a value out of range falls back to the first alternate.
    const int32_t selected = block->selected >= 0 && block->selected < kAlternateCount ? block->selected : 0;
    const AlternateRecord& a = block->alternates[selected];
    char ident[sizeof(a.ident) + 1] = {};
    std::memcpy(ident, a.ident, sizeof(a.ident));
    const AirportRecord* airport = FindAirport(ident);
    if (airport == nullptr) return;
    switch (a.routeMode) {
        case ALTN_DIRECT:
            // Direct discards the whole route: the airport leg becomes the only one, and the two
            // flags mark that the route starts anew.
            FreeRouteLegs(route);
            AppendAirportLeg(route, airport);
            TakeDestination(route, airport);
            route->interceptPending = 1;
            RouteStartFlag = 1;
            break;
        case ALTN_OFFSET:
            // The existing legs stay and the airport is added behind them. The leg geometry is
            // computed after the offset is set, so that it can take the offset into account.
            AppendAirportLeg(route, airport);
            TakeDestination(route, airport);
            if (route->legCount > 0) {
                route->lateralOffset = a.lateralOffset;
                ComputeRouteLegGeometry(route);
            }
            break;
        case ALTN_OVERHEAD:
            if (route->legCount > 0) {
                char via[sizeof(a.overheadLeg.ident) + 1] = {};
                std::memcpy(via, a.overheadLeg.ident, sizeof(a.overheadLeg.ident));
                // The route is cut at the overhead fix by its ident. Unlike the other two modes,
                // no airport leg is appended here; the airport enters as destination and arrival
                // record.
                TruncateRouteAtIdent(route, via);
                TakeDestination(route, airport);
                std::memcpy(&route->arrivalRunwayRecord, airport, sizeof(route->arrivalRunwayRecord));
                // The copied record still points at the neighbours of its source, so the links are
                // cleared to let it stand alone in the route.
                route->arrivalRunwayRecord.next = nullptr;
                route->arrivalRunwayRecord.prev = nullptr;
            }
            break;
        default: break;
    }
}
