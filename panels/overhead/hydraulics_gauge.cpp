// The Hydraulics gauge: the IRS mode panel with its display and keypad above the
// yaw dampers, the engine controls and the hydraulic pumps. Its callback binds the
// whole module.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "panels/overhead/hydraulics_art.h"
#include "panels/overhead/irs_tokens.h"
#include "panels/overhead/overhead_gauge.h"
#include "panels/overhead/overhead_module.h"
#include "panels/overhead/overhead_switches.h"
#include "panels/switches/switch_patterns.h"
#include "win32/win32.h"

namespace {

// The two limits are tested differently: a pressure of exactly 2500 is not low, while a quantity
// of exactly 0.5 is.
constexpr int16_t kLowPressurePsi = 2500;
constexpr float kLowReservoirQuantity = 0.5f;

// ---- IRS display ----------------------------------------------------------------------

constexpr char kBlankText[] = "         ";
// Updates for which entry mode outlives the states that take an entry, counted down in
// UpdateEntryMode.
constexpr int32_t kEntryGraceUpdates = 10;
// Alignment times in ticks: 10926 for the long alignment (shown in minutes of
// 1080 ticks, at most 7), else 2268 (in seconds, at most 120); realignment 540.
constexpr int32_t kLongAlignmentTicks = 10926;
constexpr int32_t kAlignmentTicks = 2268;
constexpr int32_t kRealignmentTicks = 540;
constexpr int32_t kTicksPerMinute = 1080;
constexpr double kMaxLongAlignmentMinutes = 7.0;
constexpr double kMaxAlignmentSeconds = 120.0;
constexpr double kMaxRealignmentSeconds = 30.0;
// True airspeed in knots: (0.61 T + 331.5) m/s the speed of sound, times Mach.
constexpr double kSpeedOfSoundBase = 331.5;
constexpr double kSpeedOfSoundPerDegree = 0.61;
constexpr double kMachTokenKnots = 9.394225391498882e-05;
// In degrees, so 0.03 of a minute. It is added before the digits are cut off: 47.4499999 would
// otherwise show 26.9 minutes, but as 47.4504999 it shows 27.0.
constexpr double kPositionRounding = 0.0005;

int SelectedState() { return overheadRecord->iruState[SelectedIru()]; }
double SelectedHeadingEntry() { return overheadRecord->iruHeadingEntry[SelectedIru()]; }
// The states in which a blank display may turn into an entry field. UpdateEntryMode tests this
// both to start entry and to hold it.
bool TakesEntry(int32_t state) {
    return state == IRU_STATE_ATTITUDE || state == IRU_STATE_ALIGNING || state == IRU_STATE_ALIGN_FROM_NAV;
}

// Corrects by one turn at most, so the input must lie from -360 up to, but not including, 720. 365
// becomes 5 and -2 becomes 358.
double Wrap360(double degrees) {
    if (degrees >= 360.0) degrees -= 360.0;
    else if (degrees < 0.0) degrees += 360.0;
    return degrees;
}

// The entry counts in tenths of a degree: an entry of 50 turns a heading of 3 into -2, wrapped to
// 358. Callers first check that the entry is not kIruNoEntry, which would otherwise be subtracted
// as if it were a correction.
double CorrectIrsHeading(double heading) { return Wrap360(heading - 0.1 * SelectedHeadingEntry()); }

// The drift is signed, so the track lies on the side the wind pushes to.
double ComputeIrsTrack() {
    const double heading = ReadIrsToken(TOKEN_IRS_MAGNETIC_HEADING);
    const double outsideC = DegreesCFromDegreesCDiv256(ReadIrsToken(TOKEN_IRS_TEMPERATURE));
    const double trueAirspeed = (kSpeedOfSoundPerDegree * outsideC + kSpeedOfSoundBase) *
                                ReadIrsToken(TOKEN_IRS_MACH) * kMachTokenKnots;
    // At zero airspeed there is no drift angle to work out, and the division below would have a
    // zero divisor, so the track is the heading.
    if (trueAirspeed == 0.0) return heading;
    // The angle from the nose to the wind, brought to between -180 and 180: wind 350 on heading 10
    // gives 340, then -20, a wind from the left.
    double d = ReadIrsToken(TOKEN_IRS_WIND_DIRECTION) - heading;
    if (d <= -180.0) d += 360.0;
    else if (d >= 180.0) d -= 360.0;
    // Only the crosswind part of the wind is set against the airspeed. A wind of 20 from 90
    // degrees right at an airspeed of 200 gives atan(0.1), about 5.7 degrees, and the track falls
    // that far left of the heading.
    const double drift =
        std::atan(std::sin(d * kRadiansPerDegreeTenDigits) * ReadIrsToken(TOKEN_IRS_WIND_SPEED) / trueAirspeed) * kDegreesPerRadianTenDigits;
    double track = std::fmod(heading - drift, 360.0);
    // fmod keeps the sign of its first argument: heading 2 with a drift of 5.7 leaves -3.7, which
    // must become 356.3.
    if (track < 0.0) track += 360.0;
    return track;
}

// The texts a window can show, so that two texts with equal numbers differ in
// the value shown too (numbers stay below the stride).
enum IrsWindowText : int32_t {
    IRS_TEXT_TRACK = 1, IRS_TEXT_POSITION, IRS_TEXT_WIND, IRS_TEXT_TIME, IRS_TEXT_TRUE_HEADING, IRS_TEXT_MAGNETIC_HEADING,
    IRS_TEXT_GROUND_SPEED, IRS_TEXT_WIND_SPEED,
};
// The largest kind, 8, gives 2^47. A double holds whole numbers exactly up to 2^53, so adding the
// shown number loses nothing.
constexpr double kIrsTextStride = 17592186044416.0;   // 2^44
// A track and a wind direction of 123.4 both have the number 123004, but land one stride or more
// apart, so turning the selector between them still counts as a change.
double ShownAs(IrsWindowText kind, double number) { return static_cast<int32_t>(kind) * kIrsTextStride + number; }

struct DegreesTenths {
    int32_t whole;
    int32_t tenths;
};
// Cuts off rather than rounds: 123.47 gives 123 and 1234 - 1230 = 4. The redraw value and the text
// both come from here, so the value changes exactly when the digits do. A change to the rounding
// must stay in this one place.
DegreesTenths ShownTenths(double value) {
    const int32_t whole = static_cast<int32_t>(std::trunc(value));
    return {whole, static_cast<int32_t>(std::trunc(10.0 * value)) - 10 * whole};
}
// The whole degrees move up three places to leave room for the tenth: 123.4 becomes 123004 before
// the kind is added.
double TenthsValue(IrsWindowText kind, double value) {
    const DegreesTenths d = ShownTenths(value);
    return ShownAs(kind, 1000.0 * d.whole + d.tenths);
}
// The format must take exactly two integers, the degrees and then the tenth, as wsprintfA cannot
// check them.
void FormatDegreesTenths(char* text, const char* format, double value) {
    const DegreesTenths d = ShownTenths(value);
    wsprintfA(text, format, d.whole, d.tenths);
}

// Degrees, minutes and tenths of a minute of a shown position, signed by the
// hemisphere.
struct ShownPosition {
    // Kept apart from the degrees because a position within one degree of zero has 0 whole
    // degrees, which can carry no sign.
    bool positive;
    int32_t whole;
    int32_t minutes;
    int32_t tenths;
};
ShownPosition PositionOf(double degrees) {
    const double x = degrees + kPositionRounding;
    // Truncation goes towards zero, so for a negative position the minutes and tenths come out
    // negative as well, and the signs are dropped together at the end. 47.45 becomes 47.4505, then
    // 47 degrees, 27.03 minutes, so 27 minutes and 0 tenths.
    const int32_t whole = static_cast<int32_t>(std::trunc(x));
    const double minutes = (x - whole) * kMinutesPerDegree;
    const int32_t wholeMinutes = static_cast<int32_t>(std::trunc(minutes));
    const int32_t tenths = static_cast<int32_t>(std::trunc((minutes - wholeMinutes) * 10.0));
    // The hemisphere is taken from the position before the rounding was added, so a value just
    // below zero keeps its own side.
    return {degrees >= 0.0, std::abs(whole), std::abs(wholeMinutes), std::abs(tenths)};
}
double PositionValue(double degrees) {
    const ShownPosition p = PositionOf(degrees);
    // The position counted in tenths of a minute, 600 to a degree: 47 degrees 27.0 minutes is 1 +
    // 28200 + 270 = 28471. The extra 1 keeps zero north and zero south apart, as +1 and -1, so a
    // change of letter alone is still redrawn.
    const double magnitude = 1.0 + 600.0 * p.whole + 10.0 * p.minutes + p.tenths;
    return ShownAs(IRS_TEXT_POSITION, p.positive ? magnitude : -magnitude);
}
// The two formats differ in the hemisphere letter and must take the same three integers: degrees,
// minutes, tenths.
void FormatPosition(char* text, double degrees, const char* positive, const char* negative) {
    const ShownPosition p = PositionOf(degrees);
    wsprintfA(text, p.positive ? positive : negative, p.whole, p.minutes, p.tenths);
}

double RemainingTime(int32_t startTick, int32_t lengthTicks, int32_t perUnitTicks, double maximum) {
    // The added 1 makes the count end on 1 rather than 0: with 540 of 1080 ticks left it gives
    // 1.5, shown as 1. A full long alignment gives 10926 / 1080 + 1, about 11.1, held at 7 until
    // 6480 ticks or fewer remain, after which it counts down.
    const double remaining = static_cast<double>(lengthTicks - TicksBetween(startTick, CurrentTick())) / perUnitTicks + 1.0;
    return std::trunc(std::fmin(maximum, remaining));
}

// The left window's own text by the display selector, written into t when given;
// returns the value shown, kBlankReadout while blank.
double LeftWindowText(char* t) {
    // LeftIrsDisplay calls this twice, first without a buffer for the value alone and then, if the
    // element is to be written, with one. Both calls go through the same conditions, so the value
    // and the text belong together. The buffer must hold at least the ten bytes of kBlankText.
    const int unit = SelectedIru();
    const int32_t s = overheadRecord->iruState[unit];
    const bool heading = SelectedHeadingEntry() != kIruNoEntry;
    // Filled first, so that each early return below leaves nine blanks and a terminator rather
    // than an unset buffer.
    if (t != nullptr) std::memcpy(t, kBlankText, sizeof(kBlankText));
    switch (overheadRecord->irsDisplaySelector) {
        case IRS_DISPLAY_TKGS: {
            // Track, wind and heading are corrected by the heading entry, so without one there is
            // nothing to show even in NAV.
            if (s != IRU_STATE_NAV || !heading) return kBlankReadout;
            const double v = CorrectIrsHeading(ComputeIrsTrack());
            if (t != nullptr) FormatDegreesTenths(t, "%3.3d.%1.1d", v);
            return TenthsValue(IRS_TEXT_TRACK, v);
        }
        case IRS_DISPLAY_PPOS: {
            const double latitude = overheadRecord->iruLatitudeOutput[unit];
            if (s != IRU_STATE_NAV || latitude == kIruNoEntry) return kBlankReadout;
            if (t != nullptr) {
                // The text is formatted aside, then exactly ten bytes are taken over and the last
                // one closed, which holds the result to nine characters.
                char text[16];
                FormatPosition(text, latitude, "N%2.2d.%2.2d.%1.1d", "S%2.2d.%2.2d.%1.1d");
                std::memcpy(t, text, sizeof(kBlankText));
                t[sizeof(kBlankText) - 1] = '\0';
            }
            return PositionValue(latitude);
        }
        case IRS_DISPLAY_WIND: {
            if (s != IRU_STATE_NAV || !heading) return kBlankReadout;
            const double v = CorrectIrsHeading(ReadIrsToken(TOKEN_IRS_WIND_DIRECTION));
            if (t != nullptr) FormatDegreesTenths(t, "%3.3d.%1.1d", v);
            return TenthsValue(IRS_TEXT_WIND, v);
        }
        case IRS_DISPLAY_HDG: {
            const int32_t start = overheadRecord->iruTimedStateStartTick[unit];
            // Tested before the heading entry, since the time left is shown whether or not a
            // heading has been entered. Each of the three timings brings its own length, unit and
            // upper limit; the long alignment counts in minutes, the others in seconds.
            if (s == IRU_STATE_ALIGNING || s == IRU_STATE_REALIGNING) {
                const double time =
                    s == IRU_STATE_REALIGNING ? RemainingTime(start, kRealignmentTicks, kTicksPerSecond, kMaxRealignmentSeconds)
                    : systemsDataRecord->longIrsAlignmentOption != 0
                        ? RemainingTime(start, kLongAlignmentTicks, kTicksPerMinute, kMaxLongAlignmentMinutes)
                        : RemainingTime(start, kAlignmentTicks, kTicksPerSecond, kMaxAlignmentSeconds);
                if (t != nullptr) wsprintfA(t, " %3d", static_cast<int32_t>(time));
                // The time is already a whole number, so the window is redrawn once per shown step
                // and not at each tick.
                return ShownAs(IRS_TEXT_TIME, static_cast<int32_t>(time));
            }
            // Outside the timed states, NAV shows the true heading and ATTITUDE the magnetic one,
            // marked T and M. Each has its own kind, so going from T to M at the same digits is
            // redrawn too.
            if ((s != IRU_STATE_NAV && s != IRU_STATE_ATTITUDE) || !heading) return kBlankReadout;
            const double v = CorrectIrsHeading(
                ReadIrsToken(s == IRU_STATE_NAV ? TOKEN_IRS_TRUE_HEADING : TOKEN_IRS_MAGNETIC_HEADING));
            if (t != nullptr) FormatDegreesTenths(t, s == IRU_STATE_NAV ? " T %3.3d.%1.1d" : " M %3.3d.%1.1d", v);
            return TenthsValue(s == IRU_STATE_NAV ? IRS_TEXT_TRUE_HEADING : IRS_TEXT_MAGNETIC_HEADING, v);
        }
        default:
            return kBlankReadout;
    }
}

// Both fields take the blank text with its terminator, so each must hold at least ten bytes. The
// cursors go back to 0 together with them, so that typing starts again at the first character.
void ClearEntryFields(OverheadRecord& o) {
    std::memcpy(o.irsLeftEntryField, kBlankText, sizeof(kBlankText));
    std::memcpy(o.irsRightEntryField, kBlankText, sizeof(kBlankText));
    o.irsLeftCursor = o.irsRightCursor = 0;
}

// Entry mode goes on for a unit that takes an entry while its text is blank, and
// off once there is a text again, or some updates after the unit left those states.
void UpdateEntryMode(int32_t s, bool textBlank) {
    OverheadRecord& o = *overheadRecord;
    // Entry can only start here, and the fields are cleared just once, at the change from off to
    // on. Clearing them at later updates would wipe what has been typed.
    if (o.irsEntryMode == IRS_ENTRY_OFF) {
        if (TakesEntry(s) && textBlank) {
            o.irsEntryMode = IRS_ENTRY_ON;
            ClearEntryFields(o);
            // Filled only when entry starts. A unit that leaves the entry states and comes back
            // goes on with what is left of the count.
            overheadState.irsEntryGraceCount = kEntryGraceUpdates;
        }
        return;
    }
    // The order matters: a text to show ends entry at once, even in a state that takes one, as
    // when the selector is turned to HDG during alignment and the time appears. Otherwise an entry
    // state holds the mode. Only outside those states does the count run: ten updates bring it
    // from 10 to 0 and the eleventh switches entry off.
    if (!textBlank) o.irsEntryMode = IRS_ENTRY_OFF;
    else if (TakesEntry(s)) return;
    else if (overheadState.irsEntryGraceCount == 0) o.irsEntryMode = IRS_ENTRY_OFF;
    else --overheadState.irsEntryGraceCount;
}

// While an entry field is shown the text is redrawn at every update.
double EntryRedrawValue() { return ++overheadState.irsEntryRedrawCount; }

// The shown field in the element's text, at most its nine characters.
void WriteWindow(char* string, const char* shown) {
    char field[kIrsEntryFieldBytes];
    // Copies the text with its terminator when it fits, otherwise only as much as the field holds;
    // the next line then closes the field in either case. The text passed in must itself be
    // terminated for strlen.
    std::memcpy(field, shown, std::min(std::strlen(shown) + 1, sizeof(field)));
    field[sizeof(field) - 1] = '\0';
    // Padding to nine characters on the left overwrites the whole window, so an empty text blanks
    // it. The h in the format says that the string is made of char.
    wsprintfA(string, "%9hs", field);
}

FLOAT64 FSAPI LeftIrsDisplay(PELEMENT_HEADER element) {
    // Worked out even without power or during entry, because UpdateEntryMode below needs to know
    // whether the window has a text of its own.
    const double v = LeftWindowText(nullptr);
    const int32_t s = SelectedState();
    const bool powered = HotBatteryBusPowered();
    const bool entry = overheadRecord->irsEntryMode != IRS_ENTRY_OFF;
    // Loss of power comes before entry here: the value is then constant and the window is not
    // redrawn for the entry count.
    const double result = !powered ? kBlankReadout : (entry ? EntryRedrawValue() : v);
    if (char* string = TextToWrite(element, READOUT_IRS_LEFT, result)) {
        char t[16];
        LeftWindowText(t);
        WriteWindow(string, !powered ? "" : (entry ? overheadRecord->irsLeftEntryField : t));
    }
    // Takes v and not result: during entry result is a running count, and without power it is
    // blank whatever the unit could show. Coming after the drawing, a change of mode reaches this
    // window at its next update. This is the one place that updates the mode; RightIrsDisplay only
    // reads it.
    UpdateEntryMode(s, v == kBlankReadout);
    return result;
}

// The right window's own text by the display selector, written into t when given;
// returns the value shown, kBlankReadout while blank.
double RightWindowText(char* t) {
    const int unit = SelectedIru();
    // Unlike the left window's text, this one leaves the buffer untouched when it returns blank,
    // so the caller must pass one that is already a valid string. There is no HDG case either: the
    // time and heading appear on the left alone.
    if (overheadRecord->iruState[unit] != IRU_STATE_NAV) return kBlankReadout;
    switch (overheadRecord->irsDisplaySelector) {
        case IRS_DISPLAY_TKGS: {
            // The speed comes from the AFDS record and not from an IRS token, and needs no heading
            // entry.
            const double value = std::trunc(afdsRecord->speedKt);
            if (t != nullptr) wsprintfA(t, "%4d", static_cast<int32_t>(value));
            return ShownAs(IRS_TEXT_GROUND_SPEED, static_cast<int32_t>(value));
        }
        case IRS_DISPLAY_PPOS: {
            const double longitude = overheadRecord->iruLongitudeOutput[unit];
            // Latitude and longitude are tested separately, each by its own window.
            if (longitude == kIruNoEntry) return kBlankReadout;
            // Three digits of degrees make this nine characters, as in E007.27.0, the full width
            // of the window.
            if (t != nullptr) FormatPosition(t, longitude, "E%3.3d.%2.2d.%1.1d", "W%3.3d.%2.2d.%1.1d");
            return PositionValue(longitude);
        }
        case IRS_DISPLAY_WIND: {
            // The speed itself is not corrected by the entry, but it is blanked without one, so
            // that it appears and goes with the wind direction on the left.
            if (SelectedHeadingEntry() == kIruNoEntry) return kBlankReadout;
            const double value = std::trunc(ReadIrsToken(TOKEN_IRS_WIND_SPEED));
            if (t != nullptr) wsprintfA(t, "%3d", static_cast<int32_t>(value));
            return ShownAs(IRS_TEXT_WIND_SPEED, static_cast<int32_t>(value));
        }
        default:
            return kBlankReadout;
    }
}

FLOAT64 FSAPI RightIrsDisplay(PELEMENT_HEADER element) {
    const bool entry = overheadRecord->irsEntryMode != IRS_ENTRY_OFF;
    const bool powered = electricalRecord->hotBatteryBus != BUS_UNPOWERED;
    // Entry is tested before power here, so during entry the count goes on and the element is
    // rewritten even without power; the text written is then empty.
    const double result = entry ? EntryRedrawValue() : (powered ? RightWindowText(nullptr) : kBlankReadout);
    if (char* string = TextToWrite(element, READOUT_IRS_RIGHT, result)) {
        // Starts empty because RightWindowText may return without writing, and the string is then
        // padded to nine blanks below.
        char t[16] = "";
        if (entry) {
            // The field is copied at its full size and closed afterwards, so it need not be
            // terminated.
            std::memcpy(t, overheadRecord->irsRightEntryField, kIrsEntryFieldBytes);
            t[kIrsEntryFieldBytes - 1] = '\0';
        } else if (powered) {
            RightWindowText(t);
        }
        wsprintfA(string, "%9hs", powered ? t : "");
    }
    return result;
}

// ---- IRS selectors and lights ------------------------------------------------------------

constexpr int32_t kOnDcAlignStartTicks = 54;

int32_t DisplaySelector() { return overheadRecord->irsDisplaySelector; }
int32_t SystemDisplaySelector() { return overheadRecord->irsSystemDisplaySelector; }
template <int unit>
int32_t ModeSelector() {
    return overheadRecord->iruModeSelector[unit];
}
template <int unit>
bool UnitAcPowered() {
    return unit == IRU_RIGHT ? RightAcPowered() : LeftAcPowered();
}
template <int unit>
bool AlignLit() {
    // Steady while aligning, realigning or shutting down, and flashing with BlinkToggle for an
    // alignment fault. The first state, ALIGN_START, does not light it; OnDcLit covers that one.
    const int32_t s = overheadRecord->iruState[unit];
    return HotBatteryBusPowered() && (s == IRU_STATE_ALIGNING || s == IRU_STATE_REALIGNING || s == IRU_STATE_SHUTDOWN ||
                                      (s == IRU_STATE_ALIGN_FAULT && BlinkToggle() != 0));
}
template <int unit>
bool OnDcLit() {
    const OverheadRecord& o = *overheadRecord;
    // Lit in two cases: the unit is switched on without its AC source, or it is in the first 54
    // ticks of ALIGN_START, when the light comes on even with AC present.
    return HotBatteryBusPowered() &&
           ((o.iruModeSelector[unit] != IRU_MODE_OFF && !UnitAcPowered<unit>()) ||
            (o.iruState[unit] == IRU_STATE_ALIGN_START && ElapsedTicks(o.iruTimedStateStartTick[unit]) < kOnDcAlignStartTicks));
}
template <int unit>
bool DcFailLit() {
    // The only one of the four lights that needs the hot battery bus dead. The other three need it
    // powered, so DC FAIL does not appear together with them. Either AC source is enough to light
    // it, whichever unit it belongs to.
    return overheadRecord->iruModeSelector[unit] != IRU_MODE_OFF && (LeftAcPowered() || RightAcPowered()) &&
           !HotBatteryBusPowered();
}
template <int unit>
bool FaultLit() {
    // The selector is tested as well as the state, so a unit switched off shows no fault even if
    // its state still says so.
    return overheadRecord->iruModeSelector[unit] != IRU_MODE_OFF && HotBatteryBusPowered() &&
           overheadRecord->iruState[unit] == IRU_STATE_FAULT;
}

// The comma steps the selector and then returns 0 whatever the helper gives. The upward handlers
// pass the last position as their limit, so a selector with a new position needs a new limit here.
BOOL FSAPI DisplaySelectorDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(overheadRecord->irsDisplaySelector), 0; }
BOOL FSAPI DisplaySelectorUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(overheadRecord->irsDisplaySelector, IRS_DISPLAY_HDG), 0; }
BOOL FSAPI SystemDisplayDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(overheadRecord->irsSystemDisplaySelector), 0; }
BOOL FSAPI SystemDisplayUp(PPIXPOINT, FLAGS32) {
    return StepSelectorUp(overheadRecord->irsSystemDisplaySelector, IRS_SYSTEM_DISPLAY_RIGHT), 0;
}
// Only the downward turns of the mode selectors are made here; the mouse list uses
// StepLeftIruModeUp and its two companions for the upward ones.
BOOL FSAPI LeftIruModeDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(overheadRecord->iruModeSelector[IRU_LEFT]), 0; }
BOOL FSAPI CenterIruModeDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(overheadRecord->iruModeSelector[IRU_CENTER]), 0; }
BOOL FSAPI RightIruModeDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(overheadRecord->iruModeSelector[IRU_RIGHT]), 0; }

// ---- Hydraulics lights ------------------------------------------------------------------------

const HydraulicsRecord& Hyd() { return *hydraulicsRecord; }
bool LowPressure(int16_t psi) { return psi < kLowPressurePsi; }
bool AirborneState() { return afdsRecord->airGroundState == AIR_GROUND_AIRBORNE; }

bool LeftYawDamperOff() { return doorsGroundRecord->leftYawDamperSwitch == 0; }
bool RightYawDamperOff() { return doorsGroundRecord->rightYawDamperSwitch == 0; }
// The left INOP light is drawn as one of two pictures in the same place, one for the switch off
// and one for the switch on. The two tests disagree on the switch, so they cannot both hold. With
// the switch on, it lights only for low pressure in the air.
bool LeftYawInopOff() { return BatteryBusPowered() && LeftYawDamperOff(); }
bool LeftYawInopOn() {
    return BatteryBusPowered() && !LeftYawDamperOff() && LowPressure(Hyd().leftPressurePsi) && AirborneState();
}
// The right damper depends on the center system's pressure, not the right one's.
bool RightYawInopOn() {
    return BatteryBusPowered() && !RightYawDamperOff() && LowPressure(Hyd().centerPressurePsi) && AirborneState();
}
bool RightYawInopOff() { return RightAcPowered() && RightYawDamperOff(); }
// This and the other tests of a switch alone ask for no power: they show where the switch stands,
// not a light.
bool LeftEecOff() { return Hyd().leftEecSwitch == 0; }
bool RightEecOff() { return Hyd().rightEecSwitch == 0; }
bool LeftSysPressLit() { return LeftAcPowered() && LowPressure(Hyd().leftPressurePsi); }
bool LeftQtyLit() { return LeftAcPowered() && cockpitStateRecord->leftReservoirQuantity <= kLowReservoirQuantity; }
bool CenterSysPressLit() {
    // With the ram air turbine as the only source the light is on even if the pressure has reached
    // 2500.
    return BatteryBusPowered() && (Hyd().ramAirTurbineState == RAT_SOLE_CENTER_SOURCE || LowPressure(Hyd().centerPressurePsi));
}
bool CenterQtyLit() { return BatteryBusPowered() && cockpitStateRecord->centerReservoirQuantity <= kLowReservoirQuantity; }
bool RightSysPressLit() { return RightAcPowered() && LowPressure(Hyd().rightPressurePsi); }
bool RightQtyLit() { return RightAcPowered() && cockpitStateRecord->rightReservoirQuantity <= kLowReservoirQuantity; }

bool LeftPumpOff() { return Hyd().leftEnginePumpSwitch == 0; }
bool CenterPump1Off() { return Hyd().centerElectricPump1Switch == 0; }
bool CenterPump2Off() { return Hyd().centerElectricPump2Switch == 0; }
bool RightPumpOff() { return Hyd().rightEnginePumpSwitch == 0; }
// The C ELEC 1 pump's light stays dark while the reserve brakes hold the pump.
bool CenterPump1Held() {
    return ReserveBrakesAvailable(gearFlapsRecord->reserveBrakes, gearFlapsRecord->brakeFailure, Hyd().centerHydraulicFailure,
                                  LeftAcPowered());
}
// The PRESS lights also come as two pictures in one place, chosen by the switch. The engine pumps'
// lights run from the battery bus, the electric pumps' from the AC sources, C1 on the left and C2
// on the right.
bool LeftPumpPressOff() { return BatteryBusPowered() && LeftPumpOff(); }
// The hold by the reserve brakes darkens only this picture, for a switch that is off. With the
// switch on, the light goes by whether the pump runs.
bool CenterPump1PressOff() { return LeftAcPowered() && CenterPump1Off() && !CenterPump1Held(); }
bool CenterPump2PressOff() { return RightAcPowered() && CenterPump2Off(); }
bool RightPumpPressOff() { return BatteryBusPowered() && RightPumpOff(); }
bool LeftPumpPressOn() { return BatteryBusPowered() && !LeftPumpOff() && Hyd().leftEnginePumpRunning == 0; }
bool CenterPump1PressOn() { return LeftAcPowered() && !CenterPump1Off() && Hyd().centerElectricPump1Running == 0; }
bool CenterPump2PressOn() { return RightAcPowered() && !CenterPump2Off() && Hyd().centerElectricPump2Running == 0; }
bool RightPumpPressOn() { return BatteryBusPowered() && !RightPumpOff() && Hyd().rightEnginePumpRunning == 0; }

int32_t LeftDemandSelector() { return Hyd().leftDemandPumpSelector; }
int32_t CenterDemandSelector() { return Hyd().centerAirPumpSelector; }
int32_t RightDemandSelector() { return Hyd().rightDemandPumpSelector; }
// The demand pump's PRESS light: off, failed, or not running when it should.
bool LeftDemandPressLit() {
    const int32_t selector = LeftDemandSelector();
    const bool running = Hyd().leftDemandPumpRunning != 0;
    // In AUTO a stopped demand pump is normal while the engine pump runs, so the light needs both
    // stopped; in ON a stopped demand pump is enough. The start inhibit lights it at any selector
    // position, a test that the right pump does not have.
    return LeftAcPowered() && (selector == DEMAND_PUMP_OFF || Hyd().demandPumpStartInhibit != 0 ||
                               (selector == DEMAND_PUMP_ON && !running) ||
                               (selector == DEMAND_PUMP_AUTO && !running && Hyd().leftEnginePumpRunning == 0));
}
bool CenterDemandPressLit() {
    // Goes by other rules than the two sides: a stopped pump in AUTO or ON leaves the light dark,
    // while a running one lights it when it has no bleed air.
    return BatteryBusPowered() &&
           (CenterDemandSelector() == DEMAND_PUMP_OFF || (Hyd().centerAirPumpRunning != 0 && Hyd().centerAirPumpHasBleed == 0));
}
bool RightDemandPressLit() {
    const int32_t selector = RightDemandSelector();
    const bool running = Hyd().rightDemandPumpRunning != 0;
    return RightAcPowered() && (selector == DEMAND_PUMP_OFF || (selector == DEMAND_PUMP_ON && !running) ||
                                (selector == DEMAND_PUMP_AUTO && !running && Hyd().rightEnginePumpRunning == 0));
}

// The six demand handlers work like the IRS selectors above, with DEMAND_PUMP_ON as the highest
// position.
BOOL FSAPI LeftDemandDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(hydraulicsRecord->leftDemandPumpSelector), 0; }
BOOL FSAPI LeftDemandUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(hydraulicsRecord->leftDemandPumpSelector, DEMAND_PUMP_ON), 0; }
BOOL FSAPI CenterDemandDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(hydraulicsRecord->centerAirPumpSelector), 0; }
BOOL FSAPI CenterDemandUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(hydraulicsRecord->centerAirPumpSelector, DEMAND_PUMP_ON), 0; }
BOOL FSAPI RightDemandDown(PPIXPOINT, FLAGS32) { return StepSelectorDown(hydraulicsRecord->rightDemandPumpSelector), 0; }
BOOL FSAPI RightDemandUp(PPIXPOINT, FLAGS32) { return StepSelectorUp(hydraulicsRecord->rightDemandPumpSelector, DEMAND_PUMP_ON), 0; }

// ---- Element list --------------------------------------------------------------------------------

OVH_ICON(legends, BMP_HYD_LEGENDS, 0, 0, 1, PoweredVisibilityCallback);
// Both windows are nine characters wide, to match the padding in WriteWindow and RightIrsDisplay.
// A change of width must be made in all three.
OVH_TEXT(leftWindow, TEXT_IRS_LEFT_WINDOW, 110, 40, 72, 20, 9, kGlassGaugeFont, 400, kIrsWhite, LeftIrsDisplay);
OVH_TEXT(rightWindow, TEXT_IRS_RIGHT_WINDOW, 190, 40, 72, 20, 9, kGlassGaugeFont, 400, kIrsWhite, RightIrsDisplay);
OVH_SELECTOR(displaySelector, BMP_IRS_DISPLAY_SELECTOR, 122, 112, 4, DisplaySelector);
OVH_SELECTOR(systemSelector, BMP_IRS_SYSTEM_SELECTOR, 133, 164, 3, SystemDisplaySelector);
OVH_SELECTOR(leftMode, BMP_IRS_MODE_SELECTOR_L, 116, 260, 4, ModeSelector<IRU_LEFT>);
OVH_SELECTOR(centerMode, BMP_IRS_MODE_SELECTOR_C, 178, 260, 4, ModeSelector<IRU_CENTER>);
OVH_SELECTOR(rightMode, BMP_IRS_MODE_SELECTOR_R, 240, 260, 4, ModeSelector<IRU_RIGHT>);
// Builds the four lights of one unit, 12 pixels apart, and pastes the suffix into both the element
// and bitmap names: L gives alignL and BMP_IRS_ALIGN_L. A search for alignL therefore finds only
// its use in plateChildren.
#define IRS_LIGHTS(unit, x, suffix)                                                    \
    OVH_SHOWN(align##suffix, BMP_IRS_ALIGN_##suffix, x, 200, AlignLit<unit>);          \
    OVH_SHOWN(onDc##suffix, BMP_IRS_ON_DC_##suffix, x, 212, OnDcLit<unit>);            \
    OVH_SHOWN(dcFail##suffix, BMP_IRS_DC_FAIL_##suffix, x, 224, DcFailLit<unit>);      \
    OVH_SHOWN(fault##suffix, BMP_IRS_FAULT_##suffix, x, 236, FaultLit<unit>)
IRS_LIGHTS(IRU_LEFT, 116, L);
IRS_LIGHTS(IRU_CENTER, 178, C);
IRS_LIGHTS(IRU_RIGHT, 240, R);
#undef IRS_LIGHTS
// The keys are plain pictures. Pressing them is left to the rectangles in hydraulicsMouseRects,
// which repeat these coordinates, so a key that moves must be moved in both.
OVH_STATIC(key1, BMP_IRS_KEY_1, 207, 100);
OVH_STATIC(key2, BMP_IRS_KEY_2, 230, 100);
OVH_STATIC(key3, BMP_IRS_KEY_3, 251, 100);
OVH_STATIC(key4, BMP_IRS_KEY_4, 207, 124);
OVH_STATIC(key5, BMP_IRS_KEY_5, 230, 124);
OVH_STATIC(key6, BMP_IRS_KEY_6, 251, 124);
OVH_STATIC(key7, BMP_IRS_KEY_7, 207, 146);
OVH_STATIC(key8, BMP_IRS_KEY_8, 230, 146);
OVH_STATIC(key9, BMP_IRS_KEY_9, 251, 146);
OVH_STATIC(keyEnt, BMP_IRS_KEY_ENT, 207, 168);
OVH_STATIC(key0, BMP_IRS_KEY_0, 230, 168);
OVH_STATIC(keyClr, BMP_IRS_KEY_CLR, 251, 168);
OVH_SHOWN(yawDamperL, BMP_YAW_DAMPER_L, 131, 342, LeftYawDamperOff);
OVH_SHOWN(yawDamperR, BMP_YAW_DAMPER_R, 170, 342, RightYawDamperOff);
OVH_SHOWN(yawInopL1, BMP_YAW_INOP_L1, 131, 379, LeftYawInopOff);
OVH_SHOWN(yawInopL2, BMP_YAW_INOP_L2, 131, 379, LeftYawInopOn);
// On the right side picture 1 goes with the switch on and picture 2 with it off, the other way
// round from the left side.
OVH_SHOWN(yawInopR1, BMP_YAW_INOP_R1, 170, 379, RightYawInopOn);
OVH_SHOWN(yawInopR2, BMP_YAW_INOP_R2, 170, 379, RightYawInopOff);
OVH_SHOWN(eecL, BMP_EEC_L, 139, 409, LeftEecOff);
OVH_SHOWN(eecR, BMP_EEC_R, 216, 409, RightEecOff);
OVH_SHOWN(sysPressL, BMP_SYS_PRESS_L, 115, 470, LeftSysPressLit);
OVH_SHOWN(qtyL, BMP_QTY_L, 115, 485, LeftQtyLit);
OVH_SHOWN(sysPressC, BMP_SYS_PRESS_C, 180, 470, CenterSysPressLit);
OVH_SHOWN(qtyC, BMP_QTY_C, 180, 485, CenterQtyLit);
OVH_SHOWN(sysPressR, BMP_SYS_PRESS_R, 249, 470, RightSysPressLit);
OVH_SHOWN(qtyR, BMP_QTY_R, 249, 485, RightQtyLit);
OVH_SHOWN(pumpL, BMP_PUMP_L_ENG, 115, 539, LeftPumpOff);
OVH_SHOWN(pumpC1, BMP_PUMP_C1, 163, 539, CenterPump1Off);
OVH_SHOWN(pumpC2, BMP_PUMP_C2, 199, 539, CenterPump2Off);
OVH_SHOWN(pumpR, BMP_PUMP_R_ENG, 249, 539, RightPumpOff);
// Each Off picture has the same coordinates as its On picture further down, so the two must be
// moved together.
OVH_SHOWN(pumpPressLOff, BMP_PUMP_PRESS_L_ENG_OFF, 115, 577, LeftPumpPressOff);
OVH_SHOWN(pumpPressC1Off, BMP_PUMP_PRESS_C1_OFF, 163, 577, CenterPump1PressOff);
OVH_SHOWN(pumpPressC2Off, BMP_PUMP_PRESS_C2_OFF, 199, 577, CenterPump2PressOff);
OVH_SHOWN(pumpPressROff, BMP_PUMP_PRESS_R_ENG_OFF, 249, 577, RightPumpPressOff);
OVH_SHOWN(pumpPressLOn, BMP_PUMP_PRESS_L_ENG_ON, 115, 577, LeftPumpPressOn);
OVH_SHOWN(pumpPressC1On, BMP_PUMP_PRESS_C1_ON, 163, 577, CenterPump1PressOn);
OVH_SHOWN(pumpPressC2On, BMP_PUMP_PRESS_C2_ON, 199, 577, CenterPump2PressOn);
OVH_SHOWN(pumpPressROn, BMP_PUMP_PRESS_R_ENG_ON, 249, 577, RightPumpPressOn);
OVH_SELECTOR(demandL, BMP_DEMAND_SELECTOR_L, 117, 672, 3, LeftDemandSelector);
OVH_SELECTOR(demandC, BMP_DEMAND_SELECTOR_C, 177, 672, 3, CenterDemandSelector);
OVH_SELECTOR(demandR, BMP_DEMAND_SELECTOR_R, 237, 672, 3, RightDemandSelector);
OVH_SHOWN(demandPressL, BMP_DEMAND_PRESS_L, 120, 645, LeftDemandPressLit);
OVH_SHOWN(demandPressC, BMP_DEMAND_PRESS_C, 180, 645, CenterDemandPressLit);
OVH_SHOWN(demandPressR, BMP_DEMAND_PRESS_R, 240, 645, RightDemandPressLit);

// An element takes part only if it is listed here, and the list must end with nullptr, which marks
// its end for the simulator. The legends come first, ahead of the windows, selectors and lights.
PELEMENT_HEADER plateChildren[] = {
    &legends.header, &leftWindow.header, &rightWindow.header, &displaySelector.header, &systemSelector.header,
    &leftMode.header, &centerMode.header, &rightMode.header, &alignL.header, &onDcL.header, &dcFailL.header,
    &faultL.header, &alignC.header, &onDcC.header, &dcFailC.header, &faultC.header, &alignR.header, &onDcR.header,
    &dcFailR.header, &faultR.header, &key1.header, &key2.header, &key3.header, &key4.header, &key5.header,
    &key6.header, &key7.header, &key8.header, &key9.header, &keyEnt.header, &key0.header, &keyClr.header,
    &yawDamperL.header, &yawDamperR.header, &yawInopL1.header, &yawInopL2.header, &yawInopR1.header,
    &yawInopR2.header, &eecL.header, &eecR.header, &sysPressL.header, &qtyL.header, &sysPressC.header,
    &qtyC.header, &sysPressR.header, &qtyR.header, &pumpL.header, &pumpC1.header, &pumpC2.header, &pumpR.header,
    &pumpPressLOff.header, &pumpPressC1Off.header, &pumpPressC2Off.header, &pumpPressROff.header,
    &pumpPressLOn.header, &pumpPressC1On.header, &pumpPressC2On.header, &pumpPressROn.header, &demandL.header,
    &demandC.header, &demandR.header, &demandPressL.header, &demandPressC.header, &demandPressR.header, nullptr,
};

// The background is the single root element; the rest of the gauge hangs below it through
// plateChildren.
ELEMENT_STATIC_IMAGE plate = {
    {ELEMENT_TYPE_STATIC_IMAGE, BMP_HYD_PLATE, {0, 0}, {0, 0}, nullptr, plateChildren, nullptr, 0, 0, 0, nullptr}};
PELEMENT_HEADER hydraulicsElements[] = {&plate.header, nullptr};

// Each selector has two rectangles side by side, the left half turning it down and the right half
// up: the display selector's start at 122 and at 122 + 27 = 149. The parent spans the gauge and
// must be closed before the list ends.
MOUSERECT hydraulicsMouseRects[] = {
    OVH_PARENT(305, kOverheadGaugeHeight),
    OVH_RECT(207, 100, 15, 15, kHand, kClick, PressIrsKey1),
    OVH_RECT(230, 100, 15, 15, kHand, kClick, PressIrsKey2),
    OVH_RECT(251, 100, 15, 15, kHand, kClick, PressIrsKey3),
    OVH_RECT(207, 124, 15, 15, kHand, kClick, PressIrsKey4),
    OVH_RECT(230, 124, 15, 15, kHand, kClick, PressIrsKey5),
    OVH_RECT(251, 124, 15, 15, kHand, kClick, PressIrsKey6),
    OVH_RECT(207, 146, 15, 15, kHand, kClick, PressIrsKey7),
    OVH_RECT(230, 146, 15, 15, kHand, kClick, PressIrsKey8),
    OVH_RECT(251, 146, 15, 15, kHand, kClick, PressIrsKey9),
    OVH_RECT(207, 168, 15, 15, kHand, kClick, EnterIrsKeypad),
    OVH_RECT(230, 168, 15, 15, kHand, kClick, PressIrsKey0),
    OVH_RECT(251, 168, 15, 15, kHand, kClick, ClearIrsKeypad),
    OVH_RECT(122, 112, 27, 32, kLeftHalf, kClick, DisplaySelectorDown),
    OVH_RECT(149, 112, 27, 32, kRightHalf, kClick, DisplaySelectorUp),
    OVH_RECT(133, 164, 17, 22, kLeftHalf, kClick, SystemDisplayDown),
    OVH_RECT(150, 164, 17, 22, kRightHalf, kClick, SystemDisplayUp),
    OVH_RECT(116, 260, 18, 32, kLeftHalf, kClick, LeftIruModeDown),
    OVH_RECT(134, 264, 18, 32, kRightHalf, kClick, StepLeftIruModeUp),
    OVH_RECT(178, 260, 18, 32, kLeftHalf, kClick, CenterIruModeDown),
    OVH_RECT(196, 264, 18, 32, kRightHalf, kClick, StepCenterIruModeUp),
    OVH_RECT(240, 260, 18, 32, kLeftHalf, kClick, RightIruModeDown),
    OVH_RECT(258, 264, 18, 32, kRightHalf, kClick, StepRightIruModeUp),
    OVH_RECT(131, 342, 35, 35, kHand, kClick, SetLeftYawDamper),
    OVH_RECT(170, 342, 35, 35, kHand, kClick, SetRightYawDamper),
    OVH_RECT(139, 409, 38, 40, kHand, kClick, SetLeftEec),
    OVH_RECT(216, 409, 38, 40, kHand, kClick, SetRightEec),
    OVH_RECT(115, 539, 35, 35, kHand, kClick, SetLeftMainHydraulicPump),
    OVH_RECT(163, 539, 35, 35, kHand, kClick, SetCenterHydraulicPump1),
    OVH_RECT(199, 539, 35, 35, kHand, kClick, SetCenterHydraulicPump2),
    OVH_RECT(249, 539, 35, 35, kHand, kClick, SetRightMainHydraulicPump),
    OVH_RECT(117, 672, 20, 40, kLeftHalf, kClick, LeftDemandDown),
    OVH_RECT(137, 672, 20, 40, kRightHalf, kClick, LeftDemandUp),
    OVH_RECT(177, 672, 20, 40, kLeftHalf, kClick, CenterDemandDown),
    OVH_RECT(197, 672, 20, 40, kRightHalf, kClick, CenterDemandUp),
    OVH_RECT(237, 672, 20, 40, kLeftHalf, kClick, RightDemandDown),
    OVH_RECT(256, 672, 20, 40, kRightHalf, kClick, RightDemandUp),
    OVH_END_PARENT,
    OVH_END_LIST,
};
// 36 clickable rectangles, plus the parent, its end and the end of the list. Adding or removing a
// rectangle means changing the 36.
static_assert(sizeof(hydraulicsMouseRects) / sizeof(hydraulicsMouseRects[0]) == 36 + 3);

}  // namespace

// Stands outside the unnamed namespace so that other units can refer to it. The fields are filled
// by position, so their order must follow GAUGEHDR; the width of 305 is the same as that of the
// mouse parent above.
GAUGEHDR hydraulicsGauge = {
    GAUGE_HEADER_VERSION_FS800, "Hydraulics", hydraulicsElements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, 305, kOverheadGaugeHeight, 0.0f, 0.0f, OverheadGaugeCallback, hydraulicsMouseRects, nullptr, {0, 0}, {0, 0}, 0, nullptr,
};
