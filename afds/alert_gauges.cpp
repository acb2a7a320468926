// The small gauges of the alerting and the approach: SMC (cancel and recall),
// Autoland (the status annunciator and its test buttons), MasterSwitch and
// VCMasterSwitch, RadarAltimeter (the radio-height tape) and AltAlert.
#include <cmath>

#include "afds/afds_art.h"
#include "afds/module/afds_frame.h"
#include "afds/cockpit_gauges.h"
#include "afds/cockpit_gauge_kit.h"
#include "afds/pitch_modes.h"
#include "systems/alert_lists.h"
#include "systems/systems_state.h"
#include "systems/systems_update.h"

namespace {

using namespace cockpit;

constexpr int32_t kAnnunciatorTest1 = 5;
constexpr int32_t kAnnunciatorTest2 = 6;
// The tape: position 2750 shows zero radio height, one unit a foot; it moves at
// most 10 units an update.
constexpr int32_t kTapeZeroHeight = 2750;
constexpr int32_t kTapeStep = 10;
// With -6 the exact position is 2756 at zero height and is held at 2750, so the tape starts to
// move above 6 ft: at 10 ft it stands at 2746.
constexpr int16_t kTapeOffsetAtLoad = -6;
// A radio height beyond any the tape shows, so that the arithmetic stays in range.
constexpr double kTapeHeightLimitFt = 100000.0;


struct AlertGaugeState {
    int32_t autolandShownStatus = 0;
    int16_t tapeOffset = kTapeOffsetAtLoad;
    // The stepped position, in tens; kNoValue means the tape has caught up and the next update
    // starts from its target.
    int32_t tapeCurrent = kNoValue;
    int32_t tapePosition = kNoValue;
};
AlertGaugeState alertGauges = {};

int32_t TruncatedHeight(double feet) {
    // The comparison is negated so that NaN, which fails every ordered comparison, lands here too
    // and becomes 0; other values out of range keep their sign at the limit. Converting a double
    // beyond int32_t would be undefined behaviour.
    if (!(std::fabs(feet) < kTapeHeightLimitFt)) feet = std::isnan(feet) ? 0.0 : std::copysign(kTapeHeightLimitFt, feet);
    return static_cast<int32_t>(std::trunc(feet));
}

// The tape's position from the radio height, moving 10 units an update toward it.
int32_t NextTapePosition(double radioHeightFt) {
    AlertGaugeState& s = alertGauges;
    // Rounds the exact position to tens, a last digit of 6 or more going up: at 1000 ft and an
    // offset of -6 the truncated sum is -1756, and (4 + 1756) / 10 * 10 gives 1760.
    const int32_t target = (4 - TruncatedHeight(s.tapeOffset + radioHeightFt - kTapeZeroHeight)) / 10 * 10;
    if (s.tapeCurrent == kNoValue) s.tapeCurrent = target;
    const bool working = BatteryBusPowered() && afdsRecord->radioAltimeterFailure != RADIO_ALTIMETER_FAILURE_COMPLETE;
    int32_t position = s.tapeCurrent;
    if (working) {
        const double exact = kTapeZeroHeight - radioHeightFt - s.tapeOffset;
        if (s.tapeCurrent > target) {
            position = s.tapeCurrent = s.tapeCurrent - kTapeStep;
        } else if (s.tapeCurrent < RoundToTen(exact)) {
            position = s.tapeCurrent = s.tapeCurrent + kTapeStep;
        } else {
            // Caught up: shows the exact unit instead of the ten, so 1756 at 1000 ft rather than
            // 1760. Dropping tapeCurrent makes the next update take its target as the start.
            position = TruncatedHeight(exact);
            s.tapeCurrent = kNoValue;
        }
    } else {
        // Without power or with a failed altimeter the tape parks at zero height.
        const int32_t rounded = (s.tapeCurrent + 4) / 10 * 10;
        // After a power loss at 1000 ft the tape goes from 1760 to 1770 and on, reaching 2750
        // after 99 updates; there neither branch applies and it stays.
        if (rounded > kTapeZeroHeight) position = s.tapeCurrent = s.tapeCurrent - kTapeStep;
        else if (rounded < kTapeZeroHeight) position = s.tapeCurrent = s.tapeCurrent + kTapeStep;
    }
    return position;
}

// ---- Elements ----------------------------------------------------------------------------

FLOAT64 FSAPI SmcBackground(PELEMENT_HEADER element) { return PoweredBackground(element, REDRAW_SMC), 0.0; }
FLOAT64 FSAPI AutolandBackground(PELEMENT_HEADER element) { return PoweredBackground(element, REDRAW_AUTOLAND), 0.0; }
// Drawing this element also runs the reset logic, since AutolandAnnunciatorImage clears
// autolandAcknowledge on some of its paths.
FLOAT64 FSAPI Annunciator(PELEMENT_HEADER) { return AutolandAnnunciatorImage(); }
FLOAT64 FSAPI MasterPressed(PELEMENT_HEADER) { return LitWhen(alertRecord->silenceRequest != 0); }
FLOAT64 FSAPI MasterWarning(PELEMENT_HEADER) { return LitWhen(alertRecord->masterWarningLight != 0); }
FLOAT64 FSAPI MasterCaution(PELEMENT_HEADER) { return LitWhen(alertRecord->masterCautionLight != 0); }
FLOAT64 FSAPI RadarAltimeterBackground(PELEMENT_HEADER element) {
    return PoweredBackground(element, REDRAW_RADAR_ALTIMETER), 0.0;
}
FLOAT64 FSAPI AltAlertFace(PELEMENT_HEADER element) { return FloodLitBackground(element, 0); }
FLOAT64 FSAPI AltAlertLight(PELEMENT_HEADER) { return LitWhen(BatteryBusPowered() && afdsRecord->altitudeAlert != 0); }

CG_ICON(smcLighting, BMP_SMC_LIGHTING, 0, 0, 1, SmcBackground);
PELEMENT_HEADER smcChildren[] = {&smcLighting.header, nullptr};
CG_STATIC(smcPlate, BMP_SMC_FACE, smcChildren);
PELEMENT_HEADER smcElements[] = {&smcPlate.header, nullptr};

CG_ICON(autolandLighting, BMP_AUTOLAND_LIGHTING, 0, 0, 1, AutolandBackground);
CG_ICON(autolandAnnunciator, BMP_AUTOLAND_ANNUNCIATOR, 35, 22, 7, Annunciator);
PELEMENT_HEADER autolandChildren[] = {&autolandLighting.header, &autolandAnnunciator.header, nullptr};
CG_STATIC(autolandPlate, BMP_AUTOLAND_FACE, autolandChildren);
PELEMENT_HEADER autolandElements[] = {&autolandPlate.header, nullptr};

CG_ICON(masterPressed, BMP_MASTER_PRESSED, 0, 0, 1, MasterPressed);
CG_ICON(masterWarning, BMP_MASTER_WARNING, 1, 4, 1, MasterWarning);
CG_ICON(masterCaution, BMP_MASTER_CAUTION, 0, 18, 1, MasterCaution);
PELEMENT_HEADER masterChildren[] = {&masterPressed.header, &masterWarning.header, &masterCaution.header, nullptr};
CG_STATIC(masterPlate, BMP_MASTER_FACE, masterChildren);
PELEMENT_HEADER masterElements[] = {&masterPlate.header, nullptr};

CG_STATIC(vcMasterPlate, BMP_VC_MASTER_FACE, nullptr);
PELEMENT_HEADER vcMasterElements[] = {&vcMasterPlate.header, nullptr};

CG_ICON(radarAltimeterLighting, BMP_RADAR_ALTIMETER_FACE, 0, 0, 1, RadarAltimeterBackground);
// The range of 0 to kTapeZeroHeight is the one to which RadioHeightTapePosition holds its result,
// so the two must change together.
ELEMENT_MOVING_IMAGE radioHeightTape = {
    CG_HEADER(ELEMENT_TYPE_MOVING_IMAGE, BMP_TAPE, 0, 0, nullptr), {0}, nullptr, 0.0, 0.0, 0.0, {0},
    GuardedElement<RadioHeightTapePosition>, 0.0, static_cast<double>(kTapeZeroHeight), 1.0, 0.0, 0.0};
PELEMENT_HEADER radarAltimeterChildren[] = {&radarAltimeterLighting.header, &radioHeightTape.header, nullptr};
CG_STATIC(radarAltimeterPlate, BMP_RADAR_ALTIMETER_FACE, radarAltimeterChildren);
PELEMENT_HEADER radarAltimeterElements[] = {&radarAltimeterPlate.header, nullptr};

CG_ICON(altAlertFace, BMP_ALT_ALERT_FACE, 0, 0, 2, AltAlertFace);
CG_ICON(altAlertLight, BMP_ALT_ALERT_LIGHT, 0, 0, 1, AltAlertLight);
PELEMENT_HEADER altAlertChildren[] = {&altAlertFace.header, &altAlertLight.header, nullptr};
CG_STATIC(altAlertPlate, BMP_ALT_ALERT_FACE, altAlertChildren);
PELEMENT_HEADER altAlertElements[] = {&altAlertPlate.header, nullptr};

// ---- Mouse rectangles ----------------------------------------------------------------------

// The 2-D master switch takes the right button's presses and repeats (the hold
// that flips the maintenance pages) and its leaving; the VC one the left only.
constexpr FLAGS kMasterSwitchFlags = MOUSE_RIGHTSINGLE | MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT | MOUSE_LEAVE;
// Without MOUSE_RIGHTSINGLE the hold count does not grow from this gauge, so it cannot flip the
// maintenance pages.
constexpr FLAGS kVcMasterSwitchFlags = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT | MOUSE_LEAVE;

MOUSERECT smcMouseRects[] = {
    CG_PARENT(86, 40, 0),
    CG_RECT(19, 15, 21, 21, CURSOR_HAND, kClick, CancelAlertMessages),
    CG_RECT(47, 15, 21, 21, CURSOR_HAND, kClickRepeat, RecallAlertMessages),
    CG_END_PARENT, CG_END_LIST,
};
// The two test buttons need the release as well as the press, since HoldAutolandTest1 and
// HoldAutolandTest2 end the test only on MOUSE_LEFTRELEASE.
MOUSERECT autolandMouseRects[] = {
    CG_PARENT(119, 70, 0),
    CG_RECT(10, 8, 17, 17, CURSOR_HAND, kClick, AcknowledgeAutolandStatus),
    CG_RECT(92, 10, 17, 17, CURSOR_HAND, kClickRelease, HoldAutolandTest1),
    CG_RECT(92, 43, 17, 17, CURSOR_HAND, kClickRelease, HoldAutolandTest2),
    CG_END_PARENT, CG_END_LIST,
};
MOUSERECT masterMouseRects[] = {
    CG_PARENT(55, 40, 0),
    CG_RECT(0, 0, 55, 40, CURSOR_HAND, kMasterSwitchFlags, PressAlertMasterSwitch),
    CG_END_PARENT, CG_END_LIST,
};
MOUSERECT vcMasterMouseRects[] = {
    CG_PARENT(128, 122, 0),
    CG_RECT(0, 0, 128, 122, CURSOR_HAND, kVcMasterSwitchFlags, PressAlertMasterSwitch),
    CG_END_PARENT, CG_END_LIST,
};
MOUSERECT radarAltimeterMouseRects[] = {
    CG_PARENT(60, 160, 0),
    CG_RECT(23, 140, 8, 15, CURSOR_LEFTARROW, kClickRepeat, DecreaseTapeOffset),
    CG_RECT(31, 140, 8, 15, CURSOR_RIGHTARROW, kClickRepeat, IncreaseTapeOffset),
    CG_END_PARENT, CG_END_LIST,
};

}  // namespace

// A left click (or the command) silences; the right button's presses count the
// hold, and leaving the switch starts the count again.
BOOL FSAPI PressAlertMasterSwitch(PPIXPOINT, FLAGS32 flags) {
    int32_t& holdCount = systemsState.masterSwitchHoldCount;
    const bool silence = flags == 0 || (flags & MOUSE_LEFTSINGLE) != 0;
    // Leaving is handled before the counting, so it ends a hold without adding to it or flipping
    // the pages.
    if (flags & MOUSE_LEAVE) {
        if (silence) PressAlertMasterSwitch();
        holdCount = 0;
        return 0;
    }
    if (flags & MOUSE_RIGHTSINGLE) ++holdCount;
    if (silence) {
        PressAlertMasterSwitch();
    } else if (holdCount > kMaintenancePagesHoldCount) {
        // The count must exceed the limit, so the flip comes one press after reaching it. Starting
        // again from 0 makes a continued hold flip the pages back only after the same number of
        // repeats.
        doorsGroundRecord->maintenancePages = doorsGroundRecord->maintenancePages != 0 ? 0 : 1;
        holdCount = 0;
    }
    return 0;
}

// Only raises the flag; AutolandAnnunciatorImage decides at its next run whether the flag blanks
// the image or is dropped.
BOOL FSAPI AcknowledgeAutolandStatus(PPIXPOINT, FLAGS32) { return afdsRecord->autolandAcknowledge = 1, 0; }
BOOL FSAPI HoldAutolandTest1(PPIXPOINT, FLAGS32 flags) {
    return alertRecord->autolandTest1 = (flags & MOUSE_LEFTRELEASE) ? 0 : 1, 0;
}
BOOL FSAPI HoldAutolandTest2(PPIXPOINT, FLAGS32 flags) {
    return alertRecord->autolandTest2 = (flags & MOUSE_LEFTRELEASE) ? 0 : 1, 0;
}
// One call shifts the tape by one foot. A smaller offset raises the position, which the tape shows
// as a lower height: 1000 ft settles at 1756 with -6 and at 1757 with -7.
BOOL FSAPI DecreaseTapeOffset(PPIXPOINT, FLAGS32) { return --alertGauges.tapeOffset, 0; }
BOOL FSAPI IncreaseTapeOffset(PPIXPOINT, FLAGS32) { return ++alertGauges.tapeOffset, 0; }

// The reset button blanks state 2 (reduced) only while the glide slope is armed
// or captured; any change of the status takes the reset back.
double AutolandAnnunciatorImage() {
    // Only the low byte picks the image, while the comparison below takes the whole word, so a
    // change in the higher bits alone also drops the reset.
    int32_t shown = afdsRecord->autolandAnnunciation & 0xFF;
    // With both buttons held test 1 wins. A test image is not AUTOLAND_REDUCED, so a test also
    // falls through to the clearing below and undoes an earlier reset.
    if (alertRecord->autolandTest1 != 0) shown = kAnnunciatorTest1;
    else if (alertRecord->autolandTest2 != 0) shown = kAnnunciatorTest2;
    if (afdsRecord->autolandAnnunciation != alertGauges.autolandShownStatus) {
        afdsRecord->autolandAcknowledge = 0;
        alertGauges.autolandShownStatus = afdsRecord->autolandAnnunciation;
    }
    // Without the battery bus even the test images give way to image 0, and a reset pressed before
    // the loss does not survive it.
    if (!BatteryBusPowered()) {
        afdsRecord->autolandAcknowledge = 0;
        return 0.0;
    }
    // The one path that keeps the flag, so the blank lasts from draw to draw. Once the glide slope
    // is neither armed nor captured the flag is cleared, and blanking again needs a new press.
    if (shown == AUTOLAND_REDUCED && afdsRecord->autolandAcknowledge != 0 && IsPitchModeActiveOrArmed(PITCH_GS)) {
        return 0.0;
    }
    afdsRecord->autolandAcknowledge = 0;
    return shown;
}

// The first position comes straight from the height; a target beyond the tape's
// ends (2760 at zero height with the offset at load) is held at them.
double RadioHeightTapePosition(PELEMENT_HEADER element) {
    AlertGaugeState& s = alertGauges;
    const double radioHeightFt = afdsRecord->radioHeight;
    int32_t position;
    if (s.tapePosition == kNoValue) {
        position = (4 - TruncatedHeight(s.tapeOffset + radioHeightFt - kTapeZeroHeight)) / 10 * 10;
    } else {
        position = NextTapePosition(radioHeightFt);
    }
    // The light hangs on the left AC supply and the movement on the battery bus, so the tape can
    // move while dark.
    if (LeftAcPowered()) LightElement(element);
    else DarkenElement(element);
    if (position < 0 || position > kTapeZeroHeight) {
        position = position < 0 ? 0 : kTapeZeroHeight;
        // Storing the end as tapeCurrent makes the return gradual: after 3000 ft the tape is held
        // at 0, and at 2700 ft it moves to 10, then 20, up to its target of 60.
        s.tapeCurrent = position;
    }
    s.tapePosition = position;
    return position;
}

// Also puts a tape offset set by clicks back to -6, and makes the next draw count as the first.
void ResetAlertGaugeState() { alertGauges = {}; }

GAUGEHDR smcGauge = CG_GAUGE("SMC", smcElements, 86, 40, SharedGaugeCallback, smcMouseRects);
GAUGEHDR autolandGauge = CG_GAUGE("Autoland", autolandElements, 119, 40, SharedGaugeCallback, autolandMouseRects);
GAUGEHDR masterSwitchGauge = CG_GAUGE("MasterSwitch", masterElements, 39, 39, SharedGaugeCallback, masterMouseRects);
GAUGEHDR vcMasterSwitchGauge =
    CG_GAUGE("VCMasterSwitch", vcMasterElements, 128, 64, SharedGaugeCallback, vcMasterMouseRects);
GAUGEHDR radarAltimeterGauge =
    CG_GAUGE("RadarAltimeter", radarAltimeterElements, 25, 100, SharedGaugeCallback, radarAltimeterMouseRects);
// The end mark alone: this gauge takes no clicks.
MOUSERECT altAlertMouseRects[] = {CG_END_LIST};
GAUGEHDR altAlertGauge = CG_GAUGE("AltAlert", altAlertElements, 22, 22, SharedGaugeCallback, altAlertMouseRects);
