// AlertRecord (hub entry 3): the crew alerting's shared state. Tone requests, the
// ten alert display lines and ten status lines (drawn outside the gauge modules),
// the hub's message texts, the ordered message list with its position table,
// test switches, master lights, takeoff inhibits and the cargo fire state.
//
// List invariants (kept by the alerting): W <= C <= T <= 48; slots 0..W-1 hold
// warnings (below 19), W..C-1 cautions (19..50), C..T-1 advisories (51 and up);
// slots from T on hold 0. A line pointing at text entry 0 shows nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

inline constexpr int kAlertTextCount = 200;
inline constexpr int kStatusTextCount = 50;
inline constexpr int kAlertTextBytes = 17;          // 16 characters and a terminating zero
inline constexpr int kAlertDisplayLines = 10;
inline constexpr int kToneSlots = 5;
inline constexpr int kAlertListSlots = 50;
inline constexpr int kMaxListedMessages = 48;
inline constexpr int32_t kMessagePositionCancelled = 99;   // stands but is cancelled
// Message numbers (text entries): 1..18 warnings, 19..50 cautions, 51..199
// advisories; status messages 1..49.
inline constexpr int32_t kLastWarning = 18;
inline constexpr int32_t kLastCaution = 50;
inline constexpr int32_t kLastAlertMessage = 199;
inline constexpr int32_t kLastStatusMessage = 49;

// alertingFailureState, a grade: each includes what the grades below it do.
enum AlertingFailure : int32_t {
    ALERTING_FAILURE_NONE = 0,
    ALERTING_FAILURE_NO_TONES = 1,
    ALERTING_FAILURE_BLANK_DISPLAY = 2,   // exactly 2: no alert evaluation either
    ALERTING_FAILURE_STATUS = 3,          // also sets CockpitStateRecord.alertingFailed
};
// The tone requests in the tone slots: 4 holds its slot and sounds once; 3 sounds
// once and is dropped after one interval; 2 and 1 only light the master light (1
// is dropped too).
inline constexpr int32_t kToneRequestHeld = 4;
inline constexpr int32_t kToneRequestOnce = 3;
inline constexpr int32_t kToneRequestSilent = 2;
enum AlertColour { ALERT_ADVISORY = 0, ALERT_CAUTION = 1, ALERT_WARNING = 2, ALERT_STATUS = 3 };

// One display line: its colour and the text entry it shows.
struct AlertDisplayLine {
    int32_t colour;          // AlertColour
    const char* text;        // into alertTexts or statusTexts
};
static_assert(sizeof(AlertDisplayLine) == 8);

struct AlertRecord {
    int32_t autopilotDisconnectAlert;     // warning 12; cleared by the master switch
    int32_t autothrottleDisconnectAlert;  // caution 50; cleared by cancel and the master switch
    int32_t configurationWarning;         // 1 while any of warnings 1..5 is listed
    // 0 with at most ten messages standing, else page + 1; plus 100 while the
    // recall flag is set. The alerting writes only its low byte.
    int32_t pageIndicator;
    int32_t cautionToneSlots[kToneSlots];     // 0 free, else a tone request 1..kToneRequestHeld
    int32_t warningToneSlots[kToneSlots];
    int32_t gpwsFlapOverride;             // ground-proximity flap override switch
    int32_t gpwsGearOverride;
    int32_t displayChanged;               // 7 when a line, the page indicator or the view changes
    AlertDisplayLine displayLines[kAlertDisplayLines];
    int32_t statusChanged;                // 7 when the status page changes
    AlertDisplayLine statusLines[kAlertDisplayLines];
    int32_t fireTestHeld;                 // pedestal test panel; status messages 8..15 stand
    int32_t logicHold;                    // one-frame restart flag: the AFDS mode logic skips that frame
    int32_t masterVolume;                 // gauge-sound volume 0..100 (hub preference)
    uint8_t reserved_0xf4[4];
    int32_t fuelPanelGuardedSwitch;       // 0 raises advisory 136
    int32_t autolandTest1;                // held
    int32_t autolandTest2;                // held
    int32_t silenceRequest;               // master warning/caution switch
    int32_t cancelledFlag;                // some cautions or advisories are cancelled
    int32_t recallFlag;                   // cleared 36 ticks after the recall button
    uint8_t reserved_0x110[0x18];
    char alertTexts[kAlertTextCount][kAlertTextBytes];    // hub; entry 0 empty; entry 120 by the window heat
    char statusTexts[kStatusTextCount][kAlertTextBytes];  // hub; 30..39 by the maintenance pages
    uint8_t reserved_0x11c2[2];
    int32_t warningCount;                 // W
    int32_t warningCautionCount;          // C
    int32_t messageCount;                 // T, at most 48
    int32_t currentPage;                  // 0..4
    int32_t messageList[kAlertListSlots]; // message numbers in display order
    // Per message: its 1-based place in the list, 0 not listed, 99 cancelled.
    int32_t messagePositions[kAlertTextCount];
    // AlertingFailure: >= 1 no tones; >= 2 blank display, cancel and recall inert;
    // exactly 2 no evaluation; 3 also sets CockpitStateRecord.alertingFailed
    int32_t alertingFailureState;
    int32_t cargoFireFlag1;               // stays set only while the battery bus is powered
    int32_t cargoFireFlag2;
    int32_t cargoFireDischargeSwitch;     // cleared by the bottle refill request
    int32_t cargoBottle1Pressure;         // 255 full .. 0 empty
    int32_t cargoBottle2Pressure;
    int32_t secondTestHeld;               // while either test switch is held, warnings 12..18 sound no tone
    int32_t masterWarningLight;
    int32_t masterCautionLight;
    int32_t takeoffCautionInhibit;
    int32_t takeoffWarningInhibit;
    int32_t fireWarningActive;            // fire bell
    int32_t fireTestLight;
    int32_t secondFireTestLight;
    uint8_t reserved_0x15f4[8];
    int32_t cargoBottleDischargedLight;
};

static_assert(sizeof(AlertRecord) == 0x1600);
static_assert(offsetof(AlertRecord, autopilotDisconnectAlert) == 0x0);
static_assert(offsetof(AlertRecord, autothrottleDisconnectAlert) == 0x4);
static_assert(offsetof(AlertRecord, configurationWarning) == 0x8);
static_assert(offsetof(AlertRecord, pageIndicator) == 0xc);
static_assert(offsetof(AlertRecord, cautionToneSlots[0]) == 0x10);
static_assert(offsetof(AlertRecord, cautionToneSlots[4]) == 0x20);
static_assert(offsetof(AlertRecord, warningToneSlots[0]) == 0x24);
static_assert(offsetof(AlertRecord, warningToneSlots[4]) == 0x34);
static_assert(offsetof(AlertRecord, gpwsFlapOverride) == 0x38);
static_assert(offsetof(AlertRecord, gpwsGearOverride) == 0x3c);
static_assert(offsetof(AlertRecord, displayChanged) == 0x40);
static_assert(offsetof(AlertRecord, displayLines[0].colour) == 0x44);
static_assert(offsetof(AlertRecord, displayLines[0].text) == 0x48);
static_assert(offsetof(AlertRecord, displayLines) + sizeof(AlertRecord::displayLines) - 1 == 0x93);
static_assert(offsetof(AlertRecord, statusChanged) == 0x94);
static_assert(offsetof(AlertRecord, statusLines[0].colour) == 0x98);
static_assert(offsetof(AlertRecord, statusLines[0].text) == 0x9c);
static_assert(offsetof(AlertRecord, statusLines) + sizeof(AlertRecord::statusLines) - 1 == 0xe7);
static_assert(offsetof(AlertRecord, fireTestHeld) == 0xe8);
static_assert(offsetof(AlertRecord, logicHold) == 0xec);
static_assert(offsetof(AlertRecord, masterVolume) == 0xf0);
static_assert(offsetof(AlertRecord, fuelPanelGuardedSwitch) == 0xf8);
static_assert(offsetof(AlertRecord, autolandTest1) == 0xfc);
static_assert(offsetof(AlertRecord, autolandTest2) == 0x100);
static_assert(offsetof(AlertRecord, silenceRequest) == 0x104);
static_assert(offsetof(AlertRecord, cancelledFlag) == 0x108);
static_assert(offsetof(AlertRecord, recallFlag) == 0x10c);
static_assert(offsetof(AlertRecord, alertTexts) == 0x128);
static_assert(offsetof(AlertRecord, alertTexts[199]) == 0x128 + 17 * 199);
static_assert(offsetof(AlertRecord, statusTexts) == 0xe70);
static_assert(offsetof(AlertRecord, statusTexts[49]) == 0xe70 + 17 * 49);
static_assert(offsetof(AlertRecord, warningCount) == 0x11c4);
static_assert(offsetof(AlertRecord, warningCautionCount) == 0x11c8);
static_assert(offsetof(AlertRecord, messageCount) == 0x11cc);
static_assert(offsetof(AlertRecord, currentPage) == 0x11d0);
static_assert(offsetof(AlertRecord, messageList[0]) == 0x11d4);
static_assert(offsetof(AlertRecord, messageList) + sizeof(AlertRecord::messageList) - 1 == 0x129b);
static_assert(offsetof(AlertRecord, messagePositions[0]) == 0x129c);
static_assert(offsetof(AlertRecord, messagePositions[11]) == 0x12c8);
static_assert(offsetof(AlertRecord, messagePositions[87]) == 0x13f8);
static_assert(offsetof(AlertRecord, messagePositions[88]) == 0x13fc);
static_assert(offsetof(AlertRecord, messagePositions[91]) == 0x1408);
static_assert(offsetof(AlertRecord, messagePositions) + sizeof(AlertRecord::messagePositions) - 1 == 0x15bb);
static_assert(offsetof(AlertRecord, alertingFailureState) == 0x15bc);
static_assert(offsetof(AlertRecord, cargoFireFlag1) == 0x15c0);
static_assert(offsetof(AlertRecord, cargoFireFlag2) == 0x15c4);
static_assert(offsetof(AlertRecord, cargoFireDischargeSwitch) == 0x15c8);
static_assert(offsetof(AlertRecord, cargoBottle1Pressure) == 0x15cc);
static_assert(offsetof(AlertRecord, cargoBottle2Pressure) == 0x15d0);
static_assert(offsetof(AlertRecord, secondTestHeld) == 0x15d4);
static_assert(offsetof(AlertRecord, masterWarningLight) == 0x15d8);
static_assert(offsetof(AlertRecord, masterCautionLight) == 0x15dc);
static_assert(offsetof(AlertRecord, takeoffCautionInhibit) == 0x15e0);
static_assert(offsetof(AlertRecord, takeoffWarningInhibit) == 0x15e4);
static_assert(offsetof(AlertRecord, fireWarningActive) == 0x15e8);
static_assert(offsetof(AlertRecord, fireTestLight) == 0x15ec);
static_assert(offsetof(AlertRecord, secondFireTestLight) == 0x15f0);
static_assert(offsetof(AlertRecord, cargoBottleDischargedLight) == 0x15fc);

#define ALERT_LINE_FIELDS(lines, i)                                               \
    RECORD_FIELD_IN(AlertRecord, lines[i].colour, #lines #i "Colour"),            \
        RECORD_FIELD_IN(AlertRecord, lines[i].text, #lines #i "Text")
#define ALERT_LINES_FIELDS(lines)                                                          \
    ALERT_LINE_FIELDS(lines, 0), ALERT_LINE_FIELDS(lines, 1), ALERT_LINE_FIELDS(lines, 2), \
        ALERT_LINE_FIELDS(lines, 3), ALERT_LINE_FIELDS(lines, 4), ALERT_LINE_FIELDS(lines, 5), \
        ALERT_LINE_FIELDS(lines, 6), ALERT_LINE_FIELDS(lines, 7), ALERT_LINE_FIELDS(lines, 8), \
        ALERT_LINE_FIELDS(lines, 9)

// The display lines appear as displayLines3Colour, statusLines0Text, ...; the
// text tables as one text field each (entry n at 17 x n).
inline constexpr RecordField kAlertRecordFields[] = {
    RECORD_FIELD(AlertRecord, autopilotDisconnectAlert),
    RECORD_FIELD(AlertRecord, autothrottleDisconnectAlert),
    RECORD_FIELD(AlertRecord, configurationWarning),
    RECORD_FIELD(AlertRecord, pageIndicator),
    RECORD_FIELD(AlertRecord, cautionToneSlots),
    RECORD_FIELD(AlertRecord, warningToneSlots),
    RECORD_FIELD(AlertRecord, gpwsFlapOverride),
    RECORD_FIELD(AlertRecord, gpwsGearOverride),
    RECORD_FIELD(AlertRecord, displayChanged),
    ALERT_LINES_FIELDS(displayLines),
    RECORD_FIELD(AlertRecord, statusChanged),
    ALERT_LINES_FIELDS(statusLines),
    RECORD_FIELD(AlertRecord, fireTestHeld),
    RECORD_FIELD(AlertRecord, logicHold),
    RECORD_FIELD(AlertRecord, masterVolume),
    RECORD_FIELD(AlertRecord, fuelPanelGuardedSwitch),
    RECORD_FIELD(AlertRecord, autolandTest1),
    RECORD_FIELD(AlertRecord, autolandTest2),
    RECORD_FIELD(AlertRecord, silenceRequest),
    RECORD_FIELD(AlertRecord, cancelledFlag),
    RECORD_FIELD(AlertRecord, recallFlag),
    RECORD_FIELD(AlertRecord, alertTexts),
    RECORD_FIELD(AlertRecord, statusTexts),
    RECORD_FIELD(AlertRecord, warningCount),
    RECORD_FIELD(AlertRecord, warningCautionCount),
    RECORD_FIELD(AlertRecord, messageCount),
    RECORD_FIELD(AlertRecord, currentPage),
    RECORD_FIELD(AlertRecord, messageList),
    RECORD_FIELD(AlertRecord, messagePositions),
    RECORD_FIELD(AlertRecord, alertingFailureState),
    RECORD_FIELD(AlertRecord, cargoFireFlag1),
    RECORD_FIELD(AlertRecord, cargoFireFlag2),
    RECORD_FIELD(AlertRecord, cargoFireDischargeSwitch),
    RECORD_FIELD(AlertRecord, cargoBottle1Pressure),
    RECORD_FIELD(AlertRecord, cargoBottle2Pressure),
    RECORD_FIELD(AlertRecord, secondTestHeld),
    RECORD_FIELD(AlertRecord, masterWarningLight),
    RECORD_FIELD(AlertRecord, masterCautionLight),
    RECORD_FIELD(AlertRecord, takeoffCautionInhibit),
    RECORD_FIELD(AlertRecord, takeoffWarningInhibit),
    RECORD_FIELD(AlertRecord, fireWarningActive),
    RECORD_FIELD(AlertRecord, fireTestLight),
    RECORD_FIELD(AlertRecord, secondFireTestLight),
    RECORD_FIELD(AlertRecord, cargoBottleDischargedLight),
};

#undef ALERT_LINES_FIELDS
#undef ALERT_LINE_FIELDS
