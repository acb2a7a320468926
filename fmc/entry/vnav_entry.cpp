// VNAV: the climb, cruise and descent speeds, transitions and restrictions, the
// transition altitude and the crew's deletion of the next constraint. Every
// change but the step size is a performance modification: the first copies the
// live record into the pending one and lights EXEC, later ones go into the copy.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/scratchpad_messages.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/entry_syntax.h"

namespace {

// The Mach limits are met within this much (a typed .861 passes a limit of .86).
constexpr float kMachTolerance = 0.001f;

// Handlers call this before starting a modification, so a refused entry leaves the live record,
// the pending copy and EXEC as they were.
void Refuse(const PerformanceEntry& e) { ShowScratchpadMessage(MSG_INVALID_ENTRY, e.scratchpad, e.savedEntry, e.state); }

// Reads at most kEntryChars characters, so a scratchpad filled to the end without a terminator is
// not overrun.
size_t Length(const char* text) { return strnlen(text, kEntryChars); }

// The leading period is the only mark of a Mach number: "0.82" is not taken as one, and at four
// characters it fails as a speed too.
bool IsMachText(const char* text) { return text[0] == '.'; }

// "%d/%d" of a speed and an altitude back into the scratchpad.
void RecallPair(const PerformanceEntry& e, int32_t speed, int32_t altitude) {
    // Deleting a pair stores 0 for both values, so an altitude of 0 means there is no pair to
    // recall and the scratchpad stays as it is.
    if (altitude == 0) return;
    char text[32];
    snprintf(text, sizeof(text), "%d/%d", speed, altitude);
    PutEntry(e.scratchpad, e.scratchpadLength, text);
}

// The altitude after the '/': the number it begins with (feet for the four- and
// five-digit forms; a flight level "350" as the level times 100, "FL350" too).
int32_t AltitudeAfterSlash(const char* text) {
    // Expects text that IsSpeedAltitudeEntry has passed. "250/FL350", "250/350" and "250/35000"
    // all give 35000 feet; without a slash the answer is 0.
    const char* altitude = std::strchr(text, '/');
    if (altitude == nullptr) return 0;
    ++altitude;
    const int32_t form = ParseAltitudeEntry(altitude);
    if (form == ALTITUDE_ENTRY_FLIGHT_LEVEL || form == ALTITUDE_ENTRY_FLIGHT_LEVEL_SUFFIX) {
        // Skips the two letters "FL", at which atoi would stop and give 0.
        return std::atoi(altitude + 2) * 100;
    }
    if (form == ALTITUDE_ENTRY_HUNDREDS || form == ALTITUDE_ENTRY_HUNDREDS_SUFFIX) return std::atoi(altitude) * 100;
    return std::atoi(altitude);
}

// A transition or restriction pair; `limit` tests the restriction against the
// target record. Answers 1 when a new pair was stored.
int32_t SpeedAltitudePairEntry(const PerformanceEntry& e, int32_t PerformanceRecord::*speed,
                               int32_t PerformanceRecord::*altitude, bool (*limit)(const PerformanceRecord&, int32_t,
                                                                                    int32_t)) {
    // This may still be the live record, so it serves only for recall and for the limit test.
    // Writes go through the pointer from BeginPerformanceModification; through this one they would
    // change the live values without EXEC.
    PerformanceRecord* target = VnavTargetRecord(e);
    if (IsEmptyEntry(e.scratchpad)) {
        RecallPair(e, target->*speed, target->*altitude);
        return 0;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        PerformanceRecord* p = BeginPerformanceModification(e);
        p->*speed = 0;
        p->*altitude = 0;
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return 0;
    }
    char text[kEntryChars + 1];
    EntryText(text, e.scratchpad);
    if (!IsSpeedAltitudeEntry(text)) {
        Refuse(e);
        return 0;
    }
    // atoi stops at the slash, so "250/10000" gives 250 here.
    const int32_t typedSpeed = std::atoi(text);
    const int32_t typedAltitude = AltitudeAfterSlash(text);
    // Tested before the modification begins, so a pair outside the limits does not light EXEC. A
    // null limit accepts any well-formed pair.
    if (limit != nullptr && !limit(*target, typedSpeed, typedAltitude)) {
        Refuse(e);
        return 0;
    }
    PerformanceRecord* p = BeginPerformanceModification(e);
    p->*speed = typedSpeed;
    p->*altitude = typedAltitude;
    ClearEntry(e.scratchpad, e.scratchpadLength);
    return 1;
}

// Both comparisons are strict. With a climb speed of 290 and a cruise altitude of 35000, 250/10000
// fits, while 290/10000 and 250/35000 are refused.
bool ClimbRestrictionFits(const PerformanceRecord& r, int32_t speed, int32_t altitude) {
    return speed < r.climbSpeed && altitude < r.cruiseAltitude;
}

// The same strict test against the descent speed. The altitude is still measured against the
// cruise altitude, the top of the descent.
bool DescentRestrictionFits(const PerformanceRecord& r, int32_t speed, int32_t altitude) {
    return speed < r.descentSpeed && altitude < r.cruiseAltitude;
}

// Reads up to 7 characters as an unsigned number. A character other than a digit gives -1, which
// lies below the callers' minimum speeds and so refuses the entry without a separate error path.
int32_t SpeedValue(const char* text, size_t from, size_t count) {
    char digits[8] = {};
    std::memcpy(digits, text + from, count < sizeof(digits) - 1 ? count : sizeof(digits) - 1);
    for (size_t i = 0; digits[i] != '\0'; ++i) {
        if (digits[i] < '0' || digits[i] > '9') return -1;
    }
    return std::atoi(digits);
}

}  // namespace

// ---- Checkers ------------------------------------------------------------------------

int32_t IsSpeedAltitudeEntry(const char* text) {
    // Three speed digits, the slash and three to five altitude characters make 7 to 9: "250/350"
    // up to "250/10000" or "250/FL350". The length is checked first so that text[3] lies within
    // the entry.
    const size_t n = Length(text);
    if (n < 7 || n > 9 || text[3] != '/') return 0;
    char speed[4] = {text[0], text[1], text[2], '\0'};
    if (!IsSpeedEntry(speed)) return 0;
    const int32_t value = std::atoi(speed);
    // Limits the speed to 100 through 359, for transitions and restrictions alike.
    if (value < 100 || value > 359) return 0;
    return ParseAltitudeEntry(text + 4) != ALTITUDE_ENTRY_INVALID ? 1 : 0;
}

// Speed first, then Mach, as in "290/.82". The period must follow the slash directly; the speed
// runs from 200 to 359 and the Mach number from .4 up to but not including .86.
int32_t IsClimbSpeedMachPair(const char* text) {
    const size_t n = Length(text);
    if (n < 6 || n > 8 || text[3] != '/' || text[4] != '.') return 0;
    const int32_t speed = SpeedValue(text, 0, 3);
    const float mach = static_cast<float>(std::strtod(text + 4, nullptr));
    return speed >= 200 && speed <= 359 && mach >= 0.4f && mach < 0.86f ? 1 : 0;
}

// Mach first, then speed, as in ".82/290". The Mach part varies in length, so the slash is found
// by counting from the end: in these 7 characters it is at index 3 and the speed is the last
// three.
int32_t IsDescentMachSpeedPair(const char* text) {
    const size_t n = Length(text);
    if (n < 6 || n > 8 || text[0] != '.' || text[n - 4] != '/') return 0;
    const float mach = static_cast<float>(std::strtod(text, nullptr));
    const int32_t speed = SpeedValue(text, n - 3, 3);
    return speed >= 150 && speed <= 359 && mach >= 0.4f && mach < 0.86f ? 1 : 0;
}

// Answers 1 for a speed, 2 for a Mach number and 0 for neither. A speed needs exactly three
// digits; a Mach number is a period with one to three digits. Only the Mach limits get the
// tolerance.
int32_t ParseSpeedOrMach(const char* text, float minimumSpeed, float maximumSpeed, float minimumMach,
                         float maximumMach) {
    const size_t n = Length(text);
    if (n == 3 && !IsMachText(text)) {
        const int32_t speed = SpeedValue(text, 0, 3);
        if (speed < 0) return 0;
        return speed >= minimumSpeed && speed <= maximumSpeed ? 1 : 0;
    }
    if (n < 2 || n > 4 || !IsMachText(text) || SpeedValue(text, 1, n - 1) < 0) return 0;
    const float mach = static_cast<float>(std::strtod(text, nullptr));
    return mach >= minimumMach - kMachTolerance && mach <= maximumMach + kMachTolerance ? 2 : 0;
}

// ---- The modification ----------------------------------------------------------------

PerformanceRecord* VnavTargetRecord(const PerformanceEntry& e) {
    // What the crew sees and what limits are tested against: the pending copy once a modification
    // is open, otherwise the live record.
    return e.state->performanceModification != 0 ? e.pending : e.performance;
}

// Call this only once an entry is accepted, because the call itself opens the modification. The
// copy is made on the first change alone; copying again would wipe out the pending changes already
// made.
PerformanceRecord* BeginPerformanceModification(const PerformanceEntry& e) {
    if (e.state->performanceModification == 0) {
        std::memcpy(e.pending, e.performance, sizeof(*e.pending));
        e.state->performanceModification = 1;
        e.state->pendingKind = PENDING_PERFORMANCE;
    }
    return e.pending;
}

// ---- Handlers ------------------------------------------------------------------------

void ClimbSpeedEntry(const PerformanceEntry& e) {
    // Validates first, then stores. A single value changes only its own field: "290" leaves
    // climbMach alone and ".82" leaves climbSpeed alone, while "290/.82" sets both.
    if (IsEmptyEntry(e.scratchpad)) return;
    if (IsDeleteEntry(e.scratchpad)) {
        BeginPerformanceModification(e)->climbEcon = 1;
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    const char* text = e.scratchpad;
    if (!IsClimbSpeedMachPair(text) && ParseSpeedOrMach(text, 200.0f, 360.0f, 0.4f, 0.86f) == 0) return Refuse(e);
    PerformanceRecord* p = BeginPerformanceModification(e);
    const size_t n = Length(text);
    // Length alone cannot tell "290" from ".82", so the period decides between them. The remaining
    // entries of up to four characters are Mach numbers, and longer ones are pairs.
    if (n == 3 && !IsMachText(text)) {
        p->climbSpeed = std::atoi(text);
    } else if (n <= 4) {
        p->climbMach = static_cast<float>(std::strtod(text, nullptr));
    } else {
        p->climbSpeed = std::atoi(text);
        p->climbMach = static_cast<float>(std::strtod(text + 4, nullptr));
    }
    // A typed value ends the ECON and engine-out selections.
    p->climbEcon = 0;
    p->climbEngineOut = 0;
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

void CruiseSpeedEntry(const PerformanceEntry& e) {
    if (IsEmptyEntry(e.scratchpad)) {
        // One field holds either kind of value, told apart by size: below 1 it is a Mach number.
        // Accepted Mach entries end at about .991 and speeds start at 100, so the two ranges
        // cannot meet.
        const float v = VnavTargetRecord(e)->cruiseSpeed;
        char text[32];
        if (v < 1.0f) {
            snprintf(text, sizeof(text), "%3.3f", v);
            // Drops the zero before the period so that the text can be entered again: 0.84 prints
            // as "0.840" and is recalled as ".840".
            PutEntry(e.scratchpad, e.scratchpadLength, text[0] == '0' ? text + 1 : text);
        } else {
            snprintf(text, sizeof(text), "%3.0f", v);
            PutEntry(e.scratchpad, e.scratchpadLength, text);
        }
        return;
    }
    if (IsDeleteEntry(e.scratchpad)) {
        PerformanceRecord* p = BeginPerformanceModification(e);
        // Deleting a typed speed returns cruise to ECON and clears the LRC and engine-out
        // selections with it.
        p->cruiseEcon = 1;
        p->cruiseLrc = 0;
        p->cruiseEngineOut = 0;
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    if (ParseSpeedOrMach(e.scratchpad, 100.0f, 460.0f, 0.4f, 0.99f) == 0) return Refuse(e);
    PerformanceRecord* p = BeginPerformanceModification(e);
    p->cruiseSpeed = static_cast<float>(std::strtod(e.scratchpad, nullptr));
    p->cruiseEcon = p->cruiseLrc = p->cruiseEngineOut = 0;
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

// Works like ClimbSpeedEntry with the pair reversed and a lower minimum speed of 150. A single
// value again leaves the other field unchanged.
void DescentSpeedEntry(const PerformanceEntry& e) {
    if (IsEmptyEntry(e.scratchpad)) return;
    if (IsDeleteEntry(e.scratchpad)) {
        BeginPerformanceModification(e)->descentEcon = 1;
        ClearEntry(e.scratchpad, e.scratchpadLength);
        return;
    }
    const char* text = e.scratchpad;
    if (!IsDescentMachSpeedPair(text) && ParseSpeedOrMach(text, 150.0f, 360.0f, 0.4f, 0.86f) == 0) return Refuse(e);
    PerformanceRecord* p = BeginPerformanceModification(e);
    const size_t n = Length(text);
    if (n == 3 && !IsMachText(text)) {
        p->descentSpeed = std::atoi(text);
    } else if (n <= 4) {
        p->descentMach = static_cast<float>(std::strtod(text, nullptr));
    } else {
        p->descentMach = static_cast<float>(std::strtod(text, nullptr));
        // The speed is the last three characters whatever the Mach length: ".82/290" has 7
        // characters, so it is read from index 4. The strtod above stops at the slash.
        p->descentSpeed = std::atoi(text + n - 3);
    }
    p->descentEcon = 0;
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

// Transitions pass no limit test, so a pair may lie above the climb speed or the cruise altitude.
// The answer of the shared routine is dropped.
void ClimbSpeedTransitionEntry(const PerformanceEntry& e) {
    SpeedAltitudePairEntry(e, &PerformanceRecord::climbTransitionSpeed, &PerformanceRecord::climbTransitionAltitude,
                           nullptr);
}

void ClimbSpeedRestrictionEntry(const PerformanceEntry& e) {
    SpeedAltitudePairEntry(e, &PerformanceRecord::climbRestrictionSpeed, &PerformanceRecord::climbRestrictionAltitude,
                           ClimbRestrictionFits);
}

// Passes on 1 only when a new pair was stored; a recall, a deletion and a refusal all give 0.
int32_t DescentSpeedTransitionEntry(const PerformanceEntry& e) {
    return SpeedAltitudePairEntry(e, &PerformanceRecord::descentTransitionSpeed,
                                  &PerformanceRecord::descentTransitionAltitude, nullptr);
}

int32_t DescentSpeedRestrictionEntry(const PerformanceEntry& e) {
    return SpeedAltitudePairEntry(e, &PerformanceRecord::descentRestrictionSpeed,
                                  &PerformanceRecord::descentRestrictionAltitude, DescentRestrictionFits);
}

// An empty scratchpad recalls the altitude in feet, whichever form it was entered in.
void VnavAltitudeEntry(const PerformanceEntry& e) {
    if (IsEmptyEntry(e.scratchpad)) {
        char text[16];
        snprintf(text, sizeof(text), "%d", VnavTargetRecord(e)->transitionAltitude);
        PutEntry(e.scratchpad, e.scratchpadLength, text);
        return;
    }
    char text[kEntryChars + 1];
    EntryText(text, e.scratchpad);
    const int32_t form = ParseAltitudeEntry(text);
    if (form == ALTITUDE_ENTRY_INVALID) return Refuse(e);
    int32_t altitude = std::atoi(text);
    // On "FL180" the first atoi gives 0, so the number is read again behind the letters. "FL180",
    // "180" and "18000" all store 18000.
    if (form == ALTITUDE_ENTRY_FLIGHT_LEVEL || form == ALTITUDE_ENTRY_FLIGHT_LEVEL_SUFFIX) {
        altitude = std::atoi(text + 2) * 100;
    } else if (form == ALTITUDE_ENTRY_HUNDREDS || form == ALTITUDE_ENTRY_HUNDREDS_SUFFIX) {
        altitude *= 100;
    }
    BeginPerformanceModification(e)->transitionAltitude = altitude;
    ClearEntry(e.scratchpad, e.scratchpadLength);
}

// The live record's step size, in the air as on the ground and without EXEC.
void VnavStepSizeEntry(const PerformanceEntry& e) { StepSizeEntryOnPage(e, 1); }

// Reads the live record even while a modification is pending, unlike the recalls above.
void VnavPerfValueToScratchpad(const PerformanceEntry& e) {
    char text[16];
    snprintf(text, sizeof(text), "%d", e.performance->maxClimbAngle);
    PutEntry(e.scratchpad, e.scratchpadLength, text);
}

// Acts on DELETE alone; other scratchpad contents are left in place without a message. The
// constraint is only marked as deleted in the pending record, so the live one keeps it until then.
void VnavDeleteEntry(const PerformanceEntry& e, int32_t descent) {
    if (!IsDeleteEntry(e.scratchpad)) return;
    PerformanceRecord* p = BeginPerformanceModification(e);
    if (descent) p->descentConstraintState = kConstraintDeleted;
    else p->climbConstraintState = kConstraintDeleted;
    ClearEntry(e.scratchpad, e.scratchpadLength);
}
