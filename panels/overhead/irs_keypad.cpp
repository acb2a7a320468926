// The IRS mode selectors' up steps and the keypad: the crew types a present
// position (latitude in the left field, longitude in the right) while the units
// align, or a heading in attitude mode; ENT turns the entry into offsets per unit.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"
#include "panels/overhead/irs_tokens.h"
#include "panels/overhead/overhead_switches.h"
#include "panels/switches/switch_patterns.h"

namespace {

constexpr char kBlankField[] = "         ";
constexpr char kNorthTemplate[] = " N  .  . ";
constexpr char kSouthTemplate[] = " S  .  . ";
constexpr char kWestTemplate[] = "W   .  . ";
constexpr char kEastTemplate[] = "E   .  . ";
constexpr char kHeadingTemplate[] = " H     . ";
// Cursors: 0 inactive, 1..9 the next position plus one, 10 complete.
constexpr int32_t kCursorInactive = 0;
constexpr int32_t kCursorComplete = 10;
constexpr int32_t kLatitudeFirstCursor = 3;     // after " N"
constexpr int32_t kLongitudeFirstCursor = 2;    // after "E"
constexpr int32_t kHeadingFirstCursor = 5;      // after " H  "
constexpr uint8_t kKeyPressedCount = 15;
constexpr int32_t kMaxHeadingTenths = 3599;
constexpr int32_t kMaxMinutes = 59;
constexpr double kMaxLatitude = 90.0;
constexpr double kMaxLongitude = 180.0;

static_assert(sizeof(kBlankField) == kIrsEntryFieldBytes);

void SetField(char* field, const char* text) { std::memcpy(field, text, kIrsEntryFieldBytes); }

bool BothCursorsInactive(const OverheadRecord& o) {
    return o.irsLeftCursor == kCursorInactive && o.irsRightCursor == kCursorInactive;
}

void CountKeyPress(int key) {
    uint8_t& count = overheadRecord->irsKeyPressCounter[key];
    if (count == 0) count = kKeyPressedCount;
}

// The dots of the templates are skipped as the cursor passes them.
void AppendToField(char* field, int32_t& cursor, char c) {
    field[cursor - 1] = c;
    ++cursor;
    if (cursor == kIrsFirstDotChar + 1) field[kIrsFirstDotChar] = '.', ++cursor;
    if (cursor == kIrsSecondDotChar + 1) field[kIrsSecondDotChar] = '.', ++cursor;
}

bool CursorTyping(int32_t cursor) { return cursor >= 1 && cursor <= kIrsLastDigitChar + 1; }

// The longitude is typed while the left cursor rests at 0.
void AppendIrsKeypadCharacter(char c) {
    OverheadRecord& o = *overheadRecord;
    if (o.irsLeftCursor == kCursorInactive) {
        if (CursorTyping(o.irsRightCursor)) AppendToField(o.irsRightEntryField, o.irsRightCursor, c);
    } else if (CursorTyping(o.irsLeftCursor)) {
        AppendToField(o.irsLeftEntryField, o.irsLeftCursor, c);
    }
}

void PressDigit(int digit) {
    CountKeyPress(digit);
    AppendIrsKeypadCharacter(static_cast<char>('0' + digit));
}

// N (2) and S (8) start a latitude.
void PressLatitudeKey(int digit, const char* hemisphere) {
    CountKeyPress(digit);
    OverheadRecord& o = *overheadRecord;
    if (BothCursorsInactive(o) || o.irsRightCursor == kCursorComplete) {
        SetField(o.irsLeftEntryField, hemisphere);
        o.irsLeftCursor = kLatitudeFirstCursor;
        o.irsRightCursor = kCursorInactive;
    } else {
        AppendIrsKeypadCharacter(static_cast<char>('0' + digit));
    }
}

// W (4) and E (6) start a longitude, unless a heading is being typed.
void PressLongitudeKey(int digit, const char* hemisphere) {
    CountKeyPress(digit);
    OverheadRecord& o = *overheadRecord;
    if ((BothCursorsInactive(o) || o.irsLeftCursor == kCursorComplete) && o.irsLeftEntryField[kIrsLeftHemisphereChar] != 'H') {
        SetField(o.irsRightEntryField, hemisphere);
        o.irsRightCursor = kLongitudeFirstCursor;
        o.irsLeftCursor = kCursorInactive;
    } else {
        AppendIrsKeypadCharacter(static_cast<char>('0' + digit));
    }
}

double AircraftLatitude() { return ReadIrsToken(TOKEN_IRS_LATITUDE) * kLatitudeTokenDegrees; }

double AircraftLongitude() {
    double longitude = ReadIrsToken(TOKEN_IRS_LONGITUDE) * kLongitudeTokenDegrees;
    if (longitude > 180.0) longitude -= 360.0;
    else if (longitude < -179.0) longitude += 360.0;
    return longitude;
}

bool AligningForPosition(int32_t state) { return state == IRU_STATE_ALIGNING || state == IRU_STATE_ALIGN_FROM_NAV; }

bool FieldComplete(const char* field) { return field[kIrsLastDigitChar] != ' '; }

// Degrees, minutes and tenths of a minute of a complete field whose letter was
// replaced by X; a field that does not read as three numbers is refused.
bool ReadPosition(const char* field, const char* pattern, double maximum, double* degreesOut) {
    int degrees = 0;
    int minutes = 0;
    int tenths = 0;
    if (std::sscanf(field, pattern, &degrees, &minutes, &tenths) != 3) return false;
    const double value = degrees + (minutes + tenths * 0.1) / kMinutesPerDegree;
    if (value > maximum || minutes > kMaxMinutes || !FieldComplete(field)) return false;
    *degreesOut = value;
    return true;
}

bool EnterHeading(OverheadRecord& o) {
    int degrees = 0;
    int tenths = 0;
    if (std::sscanf(o.irsLeftEntryField, " H%d.%d", &degrees, &tenths) != 2) return false;
    const int32_t enteredTenths = 10 * degrees + tenths;
    if (enteredTenths > kMaxHeadingTenths || !FieldComplete(o.irsLeftEntryField)) return false;
    const double headingTenths = std::trunc(10.0 * ReadIrsToken(TOKEN_IRS_MAGNETIC_HEADING));
    for (int unit = 0; unit < kIruCount; ++unit) {
        if (o.iruState[unit] == IRU_STATE_ATTITUDE) o.iruHeadingEntry[unit] = headingTenths - enteredTenths;
    }
    return true;
}

bool EnterPosition(OverheadRecord& o) {
    char left[kIrsEntryFieldBytes];
    char right[kIrsEntryFieldBytes];
    std::memcpy(left, o.irsLeftEntryField, sizeof(left));
    std::memcpy(right, o.irsRightEntryField, sizeof(right));
    left[kIrsEntryFieldBytes - 1] = right[kIrsEntryFieldBytes - 1] = '\0';
    left[kIrsLeftHemisphereChar] = 'X';
    right[kIrsRightHemisphereChar] = 'X';
    double latitude = 0.0;
    double longitude = 0.0;
    if (!ReadPosition(left, " X%d.%d.%d", kMaxLatitude, &latitude)) return false;
    if (!ReadPosition(right, "X%d.%d.%d", kMaxLongitude, &longitude)) return false;
    if (o.irsLeftEntryField[kIrsLeftHemisphereChar] == 'S') latitude = -latitude;
    const double aircraftLatitude = AircraftLatitude();
    for (int unit = 0; unit < kIruCount; ++unit) {
        if (AligningForPosition(o.iruState[unit])) o.iruLatitudeOffset[unit] = latitude - aircraftLatitude;
    }
    if (o.irsRightEntryField[kIrsRightHemisphereChar] == 'W') longitude = -longitude;
    const double aircraftLongitude = AircraftLongitude();
    // A selected unit without an offset of its own scales by the entered latitude.
    double scaleLatitude = GetSelectedIrsLatitude();
    if (scaleLatitude == kIruNoEntry) scaleLatitude = latitude;
    const double eastNm = (longitude - aircraftLongitude) * std::cos(scaleLatitude * kRadiansPerDegreeTenDigits) * kMinutesPerDegree;
    for (int unit = 0; unit < kIruCount; ++unit) {
        if (AligningForPosition(o.iruState[unit])) o.iruLongitudeOffsetNm[unit] = eastNm;
    }
    return true;
}

// One CLR press on a field: back over the dot, blank the character.
void ClearLast(char* field, int32_t& cursor) {
    --cursor;
    if (cursor >= 1 && field[cursor - 1] == '.') --cursor;
    if (cursor >= 1) field[cursor - 1] = ' ';
}

void StepIruModeUp(int unit) {
    OverheadRecord& o = *overheadRecord;
    StepSelectorUp(o.iruModeSelector[unit], IRU_MODE_ATT);
    // ATT wants a heading entered again.
    if (o.iruModeSelector[unit] == IRU_MODE_ATT) o.iruHeadingEntry[unit] = kIruNoEntry;
}

}  // namespace

double ReadIrsToken(GAUGE_TOKEN token) {
    MODULE_VAR var = {token};
    return ReadToken(&var);
}

int SelectedIru() {
    const int32_t selected = overheadRecord->irsSystemDisplaySelector;
    return selected < IRU_LEFT ? IRU_LEFT : (selected > IRU_RIGHT ? IRU_RIGHT : selected);
}

double GetSelectedIrsLatitude() {
    const double offset = overheadRecord->iruLatitudeOffset[SelectedIru()];
    if (offset == kIruNoEntry) return kIruNoEntry;
    double latitude = offset + AircraftLatitude();
    if (latitude > 90.0) latitude = 180.0 - latitude;
    else if (latitude < -90.0) latitude = -180.0 - latitude;
    return latitude;
}

BOOL FSAPI StepLeftIruModeUp(PPIXPOINT, FLAGS32) { return StepIruModeUp(IRU_LEFT), 0; }
BOOL FSAPI StepCenterIruModeUp(PPIXPOINT, FLAGS32) { return StepIruModeUp(IRU_CENTER), 0; }
BOOL FSAPI StepRightIruModeUp(PPIXPOINT, FLAGS32) { return StepIruModeUp(IRU_RIGHT), 0; }

BOOL FSAPI PressIrsKey0(PPIXPOINT, FLAGS32) { return PressDigit(0), 0; }
BOOL FSAPI PressIrsKey1(PPIXPOINT, FLAGS32) { return PressDigit(1), 0; }
BOOL FSAPI PressIrsKey2(PPIXPOINT, FLAGS32) { return PressLatitudeKey(2, kNorthTemplate), 0; }
BOOL FSAPI PressIrsKey3(PPIXPOINT, FLAGS32) { return PressDigit(3), 0; }
BOOL FSAPI PressIrsKey4(PPIXPOINT, FLAGS32) { return PressLongitudeKey(4, kWestTemplate), 0; }
BOOL FSAPI PressIrsKey6(PPIXPOINT, FLAGS32) { return PressLongitudeKey(6, kEastTemplate), 0; }
BOOL FSAPI PressIrsKey7(PPIXPOINT, FLAGS32) { return PressDigit(7), 0; }
BOOL FSAPI PressIrsKey8(PPIXPOINT, FLAGS32) { return PressLatitudeKey(8, kSouthTemplate), 0; }
BOOL FSAPI PressIrsKey9(PPIXPOINT, FLAGS32) { return PressDigit(9), 0; }

// H (5) starts a heading.
BOOL FSAPI PressIrsKey5(PPIXPOINT, FLAGS32) {
    CountKeyPress(5);
    OverheadRecord& o = *overheadRecord;
    if (BothCursorsInactive(o)) {
        SetField(o.irsLeftEntryField, kHeadingTemplate);
        o.irsLeftCursor = kHeadingFirstCursor;
    } else {
        AppendIrsKeypadCharacter('5');
    }
    return 0;
}

// A stored entry (even one that no unit took) blanks both fields and ends entry
// mode; a refused entry changes nothing.
BOOL FSAPI EnterIrsKeypad(PPIXPOINT, FLAGS32) {
    CountKeyPress(kIrsKeyEnter);
    OverheadRecord& o = *overheadRecord;
    const bool stored = o.irsLeftEntryField[kIrsLeftHemisphereChar] == 'H' ? EnterHeading(o) : EnterPosition(o);
    if (!stored) return 0;
    SetField(o.irsLeftEntryField, kBlankField);
    SetField(o.irsRightEntryField, kBlankField);
    o.irsEntryMode = IRS_ENTRY_OFF;
    return 0;
}

// CLR erases backwards, the left field first; the last step of a field erases
// its letter and blanks it, and then the other field's last character is next.
BOOL FSAPI ClearIrsKeypad(PPIXPOINT, FLAGS32) {
    CountKeyPress(kIrsKeyClear);
    OverheadRecord& o = *overheadRecord;
    if (o.irsEntryMode == IRS_ENTRY_OFF) return 0;
    if (o.irsLeftCursor != kCursorInactive) {
        ClearLast(o.irsLeftEntryField, o.irsLeftCursor);
        const bool headingLetterLeft = o.irsLeftCursor == kHeadingFirstCursor - 1 && o.irsLeftEntryField[kIrsLeftHemisphereChar] == 'H';
        if (o.irsLeftCursor <= kLatitudeFirstCursor - 1 || headingLetterLeft) {
            SetField(o.irsLeftEntryField, kBlankField);
            o.irsLeftCursor = kCursorInactive;
        }
    } else if (o.irsRightCursor != kCursorInactive) {
        ClearLast(o.irsRightEntryField, o.irsRightCursor);
        if (o.irsRightCursor <= kLongitudeFirstCursor - 1) {
            SetField(o.irsRightEntryField, kBlankField);
            o.irsRightCursor = kCursorInactive;
            if (o.irsLeftEntryField[kIrsLastDigitChar] != ' ') o.irsLeftCursor = kCursorComplete;
        }
    }
    return 0;
}
