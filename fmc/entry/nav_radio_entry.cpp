// The NAV RADIO page's entries and the checkers they share with the wind, ALTN and
// FIX INFO entries.
#include "fmc/entry/nav_radio_entry.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/nav/earth_geometry.h"
#include "fmc/route/entry_handling.h"
#include "fmc/route/navdb.h"

namespace {

// Turns the scratchpad text into a VOR's state, frequency and course, or into one of the two
// PRESELECT texts. VorEntry works on a local copy of the text and writes the record after every
// test has passed, so a refused entry leaves the radio as it was. PreselectEntry uses the same
// checkers for the form alone and keeps the characters as typed, without a database search. In
// both, a refusal leaves by way of a scratchpad message and an accepted entry ends by clearing the
// scratchpad.
constexpr float kLowestVorMhz = 108.0f;
constexpr float kHighestVorMhz = 117.95f;
constexpr int32_t kFullCircleDeg = 360;
// Farther than any navaid on the earth: the search's first best distance.
constexpr double kNoNavaidDistanceNm = 45000.0;
constexpr int kNavaidIdentColumns = 5;
constexpr char kNdbType[] = "NDB ";

// Pointers into the NavRadioRecord, not copies: what VorEntry assigns through them changes the
// record at once.
struct VorSide {
    float* frequencyMhz;
    int32_t* state;
    int32_t* courseDeg;
};

// Side 0 is the left radio and any other number the right. The record is dereferenced here, so the
// caller tests it for null first.
VorSide SideOf(NavRadioRecord* record, int32_t side) {
    if (side == 0) return {&record->vorLeftFrequencyMhz, &record->vorLeftState, &record->vorLeftCourseDeg};
    return {&record->vorRightFrequencyMhz, &record->vorRightState, &record->vorRightCourseDeg};
}

// Both halves must be there and valid: "110.50/145" gives 110.5 and 145, while "110.50/" fails for
// want of three course digits. The course is not written when the frequency half is refused.
bool IsFrequencySlashCourse(const char* entry, float* frequencyMhz, int32_t* courseDeg) {
    char before[kEntryChars + 1];
    char after[kEntryChars + 1];
    if (!SplitEntryAtSlash(entry, before, after)) return false;
    return IsVorFrequency(before, frequencyMhz) && ParseCourseEntry(after, courseDeg);
}

}  // namespace

int32_t IsVorFrequency(const char* text, float* frequencyMhz) {
    const size_t n = strnlen(text, kEntryChars + 1);
    *frequencyMhz = static_cast<float>(std::strtod(text, nullptr));
    if (n != 5 && n != 6) return 0;
    for (size_t i = 0; i < n; ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (i == 3 ? text[i] != '.' : !digit) return 0;
    }
    return *frequencyMhz >= kLowestVorMhz && *frequencyMhz <= kHighestVorMhz ? 1 : 0;
}

// A course needs its leading zeros: "090" gives 90, "90" is refused, and so is "361". Counting up
// to four characters is enough to tell three from more. A refused text leaves courseDeg untouched.
int32_t ParseCourseEntry(const char* text, int32_t* courseDeg) {
    if (strnlen(text, 4) != 3) return 0;
    for (int i = 0; i < 3; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    }
    const int32_t value = std::atoi(text);
    if (value > kFullCircleDeg) return 0;
    *courseDeg = value == kFullCircleDeg ? 0 : value;
    return 1;
}

int32_t IsNavaidIdentEntry(const char* text) {
    if (strnlen(text, 4) != 3) return 0;
    for (int i = 0; i < 3; ++i) {
        const char c = text[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return 0;
    }
    return 1;
}

// Walks the whole navaid list and keeps the closest match, since one ident may belong to several
// navaids. The pointer returned is the list's own record.
NavaidRecord* FindNavaidFrequency(const FmcStateRecord* state, const char* ident) {
    if (state == nullptr || ident == nullptr) return nullptr;
    char padded[kNavaidIdentColumns + 2];
    // Idents are compared over five columns padded with blanks: "SEA" becomes "SEA" and two
    // blanks, so a longer ident that begins with SEA does not match.
    std::snprintf(padded, sizeof(padded), "%-6.5s", ident);
    NavaidRecord* nearest = nullptr;
    double nearestNm = kNoNavaidDistanceNm;
    for (NavaidRecord* navaid = FirstNavaidRecord(); navaid != nullptr; navaid = navaid->next) {
        if (std::memcmp(navaid->ident, padded, kNavaidIdentColumns) != 0) continue;
        if (std::memcmp(navaid->type, kNdbType, sizeof(kNdbType) - 1) == 0) continue;
        const double nm = GreatCircleDistance(state->fmcLatitude, state->fmcLongitude, navaid->latitude, navaid->longitude);
        // Strictly less, so of two navaids at the same distance the earlier in the list stays.
        if (nm < nearestNm) {
            nearestNm = nm;
            nearest = navaid;
        }
    }
    return nearest;
}

void VorEntry(NavRadioRecord* record, int32_t side, char* scratchpad, char* savedEntry, int32_t* scratchpadLength,
              FmcStateRecord* state) {
    if (record == nullptr) return;
    const VorSide vor = SideOf(record, side);
    // An empty scratchpad or an unavailable radio ends the key without a message and leaves the
    // scratchpad alone.
    if (IsEmptyEntry(scratchpad) || *vor.state == VOR_UNAVAILABLE) return;
    char entry[kEntryChars + 1];
    EntryText(entry, scratchpad);
    if (IsDeleteEntry(scratchpad) || std::strcmp(entry, "A") == 0) {
        // In the manual state a typed A is answered with MANUALLY TUNED, but DELETE passes on and
        // just clears the scratchpad.
        if (*vor.state == VOR_MANUAL && entry[0] == 'A') {
            ShowScratchpadMessage(MSG_MANUALLY_TUNED, scratchpad, savedEntry, state);
            return;
        }
        // Only the state goes back to automatic here; frequency and course keep their last values.
        if (*vor.state == VOR_ENTERED) *vor.state = VOR_AUTOMATIC;
        ClearEntry(scratchpad, scratchpadLength);
        return;
    }
    // Tested after A and DELETE, which have their own rules for a manually tuned radio.
    if (*vor.state == VOR_MANUAL) {
        ShowScratchpadMessage(MSG_MANUALLY_TUNED, scratchpad, savedEntry, state);
        return;
    }
    float frequencyMhz = 0.0f;
    // Stays in force unless a course is typed, so a plain frequency or ident also replaces the
    // course of an earlier entry.
    int32_t courseDeg = kNoRadioCourseDeg;
    // The slash decides first, then the three-character ident, then the frequency. Three digits
    // alone, such as "145", therefore count as an ident and are looked up as one.
    if (std::strchr(entry, '/') != nullptr) {
        if (!IsFrequencySlashCourse(entry, &frequencyMhz, &courseDeg)) {
            ShowScratchpadMessage(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
            return;
        }
    } else if (IsNavaidIdentEntry(entry)) {
        const NavaidRecord* navaid = FindNavaidFrequency(state, entry);
        if (navaid == nullptr) {
            ShowScratchpadMessage(MSG_NOT_IN_DATABASE, scratchpad, savedEntry, state);
            return;
        }
        frequencyMhz = navaid->frequency;
    } else if (!IsVorFrequency(entry, &frequencyMhz)) {
        ShowScratchpadMessage(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    *vor.state = VOR_ENTERED;
    *vor.frequencyMhz = frequencyMhz;
    *vor.courseDeg = courseDeg;
    ClearEntry(scratchpad, scratchpadLength);
}

void VorLeftEntry(NavRadioRecord* record, char* scratchpad, char* savedEntry, int32_t* scratchpadLength,
                  FmcStateRecord* state) {
    VorEntry(record, 0, scratchpad, savedEntry, scratchpadLength, state);
}

void VorRightEntry(NavRadioRecord* record, char* scratchpad, char* savedEntry, int32_t* scratchpadLength,
                   FmcStateRecord* state) {
    VorEntry(record, 1, scratchpad, savedEntry, scratchpadLength, state);
}

void PreselectEntry(NavRadioRecord* record, char* scratchpad, char* savedEntry, int32_t* scratchpadLength,
                    FmcStateRecord* state, int32_t side) {
    if (record == nullptr) return;
    char* text = side == 0 ? record->preselectLeft : record->preselectRight;
    constexpr size_t kTextBytes = sizeof(record->preselectLeft);
    if (IsEmptyEntry(scratchpad)) {
        // One byte more than the field, so that the copy ends even if the field is full.
        char kept[kTextBytes + 1];
        std::memcpy(kept, text, kTextBytes);
        kept[kTextBytes] = '\0';
        if (kept[0] != '\0') PutEntry(scratchpad, scratchpadLength, kept);
        return;
    }
    if (IsDeleteEntry(scratchpad)) {
        std::memset(text, 0, kTextBytes);
        ClearEntry(scratchpad, scratchpadLength);
        return;
    }
    char entry[kEntryChars + 1];
    EntryText(entry, scratchpad);
    float frequencyMhz = 0.0f;
    int32_t courseDeg = 0;
    // The parsed frequency and course are dropped; they merely satisfy the checkers. The word
    // DELETE had to be handled above, as none of these forms would take it.
    const bool valid = std::strchr(entry, '/') != nullptr
                           ? IsFrequencySlashCourse(entry, &frequencyMhz, &courseDeg)
                           : IsNavaidIdentEntry(entry) || IsVorFrequency(entry, &frequencyMhz) ||
                                 ParseCourseEntry(entry, &courseDeg);
    if (!valid) {
        ShowScratchpadMessage(MSG_INVALID_ENTRY, scratchpad, savedEntry, state);
        return;
    }
    // The field holds 14 characters and its end.
    std::memset(text, 0, kTextBytes);
    // At most 14 characters are copied over the zeroed field, which keeps its last byte zero. The
    // longest form accepted, such as "110.50/145", has 10.
    std::memcpy(text, entry, strnlen(entry, kTextBytes - 1));
    ClearEntry(scratchpad, scratchpadLength);
}
