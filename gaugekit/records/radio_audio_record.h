// RadioAudioRecord (hub entry 27): NAV radios (manual tuning), HF radios, audio
// panels, cabin and ground call flags and the ground-service conversation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

// groundQuestionAnswer: the crew's answer to the ground crew's question.
enum GroundQuestionAnswer : int32_t { GROUND_ANSWER_STANDBY = 0, GROUND_ANSWER_ACCEPTED = 1, GROUND_ANSWER_PENDING = 2 };
// groundReminderDelaySelector after a reset: the reminders wait 1080 + 4320 ticks.
inline constexpr int32_t kGroundReminderDelayAtReset = 1;
// hf1Mode, hf2Mode.
enum HfMode : int32_t { HF_MODE_OFF = 0, HF_MODE_USB = 1, HF_MODE_AM = 2 };
// hf1FrequencyKhz, hf2FrequencyKhz: 2.000 to 29.999 MHz.
inline constexpr int32_t kHfLowestMhz = 2;
// Inclusive: 29 is still a valid whole MHz, because the three kHz digits are added on top of it.
inline constexpr int32_t kHfHighestMhz = 29;
// 1000 x 2 = 2000 kHz, the low end with all three digits at 0.
inline constexpr int32_t kHfLowestKhz = 1000 * kHfLowestMhz;
// 1000 x 29 + 999 = 29999 kHz. The 999 keeps the whole of the last MHz in range; without it tuning
// would stop at 29000.
inline constexpr int32_t kHfHighestKhz = 1000 * kHfHighestMhz + 999;

// Mixes lasting settings, buttons that count only while held, one-shot requests and countdowns.
// They differ in who ends them: a setting stays until it is changed, a held flag follows its
// button, and a request such as audioSelectionChanged is cleared once it has been served. Check
// which kind a field is before writing to it.
struct RadioAudioRecord {
    int32_t cabinCallLightStation0;
    int32_t cabinCallLightStation1;
    int32_t cabinCallLight;
    // Fourth in the row although its name says station 4, so the station number cannot serve as an
    // index into these lights.
    int32_t cabinCallLightStation4;
    int32_t groundCallLight;
    int32_t flightInterphoneSwitch;   // toggle, no sound
    // SELCAL reset buttons held (momentary)
    int32_t selcalResetVhfLeft;
    // The reset buttons include a center VHF, which microphoneSelection does not list, so the two
    // sets of numbers do not run in parallel.
    int32_t selcalResetVhfCenter;
    int32_t selcalResetVhfRight;
    int32_t selcalResetHfLeft;
    int32_t selcalResetHfRight;
    int32_t hf1Mode;                  // HfMode
    int32_t hf2Mode;
    // One number holds both parts of the dial: 8 MHz with the digits 891 is 8891. Dividing by 1000
    // gives back 8, and the remainder is 891. A change of one part must leave the other alone and
    // stay within kHfLowestKhz and kHfHighestKhz.
    int32_t hf1FrequencyKhz;          // 1000 x MHz (kHfLowestMhz..kHfHighestMhz) + 3 digits
    int32_t hf2FrequencyKhz;
    int32_t hf1RfSensitivity;         // 0..100
    int32_t hf2RfSensitivity;
    int32_t videoOn;                  // 1 above 10000 ft after a random delay
    int32_t voiceRecorderTestHeld;
    int32_t voiceRecorderEraseHeld;   // held > 36 ticks
    // NAV 1 and NAV 2 follow each other, so the tuning code indexes them
    // (NavFrequencyMhz, NavFrequencyHundredths).
    int32_t nav1FrequencyMhz;         // manual frequency, whole MHz
    // Must stay directly after nav1FrequencyMhz. The pair also fills 0x50 to 0x57, which puts the
    // doubles below on a multiple of 8.
    int32_t nav2FrequencyMhz;
    // The part below the whole MHz, held as a double while the MHz are an integer. A new frequency
    // needs both parts written for the same radio.
    double nav1FrequencyHundredths;
    double nav2FrequencyHundredths;
    int32_t nav1Course;               // degrees
    int32_t nav2Course;
    // The held flags run forward, mid, aft, while the lamp countdowns at the end of the record run
    // aft, mid, forward. Match them by name and not by position.
    int32_t cabinCallForwardHeld;
    int32_t cabinCallMidHeld;
    int32_t cabinCallAftHeld;
    int32_t groundCallRequest;        // set by the Ground Call Switch assignment
    int32_t cabinAlertHeld;
    // 1 VHF L, 2 VHF R, 3 HF L, 4 HF R, 5 PA, 6 CAB, 7 INT; a change plays "MIC_BUTTONS"
    int32_t microphoneSelection;
    // The five volumes follow the order of microphone selections 3 to 7, so selection n has its
    // volume at 0x88 + 4 x (n - 3): PA, 5, gives 0x90. Selections 1 and 2, the VHF radios, have no
    // volume in this record.
    int32_t hfLeftVolume;             // 0..kFullSoundVolume
    int32_t hfRightVolume;
    int32_t paVolume;
    int32_t cabVolume;
    int32_t intVolume;
    int32_t leftVorReceiverOn;
    int32_t rightVorReceiverOn;
    int32_t leftIlsReceiverOn;
    int32_t centerIlsReceiverOn;
    int32_t rightIlsReceiverOn;
    uint8_t reserved_0xb0[8];
    // A one-shot request: the change sets it, and clearing it after the sound keeps the sound from
    // repeating.
    int32_t audioSelectionChanged;    // plays "AUDIO_BUTTONS", then cleared
    int32_t groundInterphoneConnected;   // cleared when moving above 2 kt without pushback
    // Stays set after the message has gone out, which is what keeps it from being sent a second
    // time.
    int32_t groundRequestMessageSent;    // message 0x603 sent; set once
    int32_t externalAirReminderGiven;
    int32_t externalPowerReminderGiven;
    int32_t externalServicesReminderGiven;   // power and air
    int32_t furtherReminderGiven;
    int32_t interphoneReminderGiven;
    // Zero is a real answer, standby, and not the lack of one; a question still waiting for the
    // crew is 2.
    int32_t groundQuestionAnswer;     // GroundQuestionAnswer
    // The answer it refers to is groundQuestionAnswer. While that is 2 neither announcement
    // applies, so code that tests only for "not 1" would take a pending question for a refusal.
    int32_t cabinDoorQuestionAsked;   // answer 1: announce 21 and close the exit; 0: announce 22
    // Selector 0 gives 1080 ticks, 1 gives 1080 + 4320 = 5400 and 2 gives 9720. The value is a
    // multiplier and not a time, so 0 still leaves a delay.
    int32_t groundReminderDelaySelector;   // delay 1080 + 4320 x value ticks
    uint8_t reserved_0xe4[4];
    // Uses the numbers of CabinFlightPhase, from 0 on the ground to 5 for landing.
    int32_t flightPhase;              // flight phase B, 0..5
    // Call button lamp countdowns, 20 frames
    int32_t aftCallLampCountdown;
    // Counted in frames, while the reminder delays are counted in ticks, so the two numbers cannot
    // be compared.
    int32_t midCallLampCountdown;
    int32_t forwardCallLampCountdown;
};

// The last field ends at 0xf8, a multiple of 8, so the size comes out the same whether doubles are
// aligned to 4 or to 8 bytes.
static_assert(sizeof(RadioAudioRecord) == 0xf8);
static_assert(offsetof(RadioAudioRecord, cabinCallLightStation0) == 0x0);
static_assert(offsetof(RadioAudioRecord, cabinCallLightStation1) == 0x4);
static_assert(offsetof(RadioAudioRecord, cabinCallLight) == 0x8);
static_assert(offsetof(RadioAudioRecord, cabinCallLightStation4) == 0xc);
static_assert(offsetof(RadioAudioRecord, groundCallLight) == 0x10);
static_assert(offsetof(RadioAudioRecord, flightInterphoneSwitch) == 0x14);
static_assert(offsetof(RadioAudioRecord, selcalResetVhfLeft) == 0x18);
static_assert(offsetof(RadioAudioRecord, selcalResetVhfCenter) == 0x1c);
static_assert(offsetof(RadioAudioRecord, selcalResetVhfRight) == 0x20);
static_assert(offsetof(RadioAudioRecord, selcalResetHfLeft) == 0x24);
static_assert(offsetof(RadioAudioRecord, selcalResetHfRight) == 0x28);
static_assert(offsetof(RadioAudioRecord, hf1Mode) == 0x2c);
static_assert(offsetof(RadioAudioRecord, hf2Mode) == 0x30);
static_assert(offsetof(RadioAudioRecord, hf1FrequencyKhz) == 0x34);
static_assert(offsetof(RadioAudioRecord, hf2FrequencyKhz) == 0x38);
static_assert(offsetof(RadioAudioRecord, hf1RfSensitivity) == 0x3c);
static_assert(offsetof(RadioAudioRecord, hf2RfSensitivity) == 0x40);
static_assert(offsetof(RadioAudioRecord, videoOn) == 0x44);
static_assert(offsetof(RadioAudioRecord, voiceRecorderTestHeld) == 0x48);
static_assert(offsetof(RadioAudioRecord, voiceRecorderEraseHeld) == 0x4c);
static_assert(offsetof(RadioAudioRecord, nav1FrequencyMhz) == 0x50);
// With the assertion before it, this proves that the two MHz fields are neighbours, 4 bytes apart,
// as indexing them requires.
static_assert(offsetof(RadioAudioRecord, nav2FrequencyMhz) == 0x54);
static_assert(offsetof(RadioAudioRecord, nav1FrequencyHundredths) == 0x58);
// The doubles are 8 bytes apart, so an index into them steps twice as far as one into the MHz
// pair.
static_assert(offsetof(RadioAudioRecord, nav2FrequencyHundredths) == 0x60);
static_assert(offsetof(RadioAudioRecord, nav1Course) == 0x68);
static_assert(offsetof(RadioAudioRecord, nav2Course) == 0x6c);
static_assert(offsetof(RadioAudioRecord, cabinCallForwardHeld) == 0x70);
static_assert(offsetof(RadioAudioRecord, cabinCallMidHeld) == 0x74);
static_assert(offsetof(RadioAudioRecord, cabinCallAftHeld) == 0x78);
static_assert(offsetof(RadioAudioRecord, groundCallRequest) == 0x7c);
static_assert(offsetof(RadioAudioRecord, cabinAlertHeld) == 0x80);
static_assert(offsetof(RadioAudioRecord, microphoneSelection) == 0x84);
// Start of the volumes that line up with the microphone selections; a field inserted among them
// would break that match.
static_assert(offsetof(RadioAudioRecord, hfLeftVolume) == 0x88);
static_assert(offsetof(RadioAudioRecord, hfRightVolume) == 0x8c);
static_assert(offsetof(RadioAudioRecord, paVolume) == 0x90);
static_assert(offsetof(RadioAudioRecord, cabVolume) == 0x94);
static_assert(offsetof(RadioAudioRecord, intVolume) == 0x98);
static_assert(offsetof(RadioAudioRecord, leftVorReceiverOn) == 0x9c);
static_assert(offsetof(RadioAudioRecord, rightVorReceiverOn) == 0xa0);
static_assert(offsetof(RadioAudioRecord, leftIlsReceiverOn) == 0xa4);
static_assert(offsetof(RadioAudioRecord, centerIlsReceiverOn) == 0xa8);
static_assert(offsetof(RadioAudioRecord, rightIlsReceiverOn) == 0xac);
static_assert(offsetof(RadioAudioRecord, audioSelectionChanged) == 0xb8);
static_assert(offsetof(RadioAudioRecord, groundInterphoneConnected) == 0xbc);
static_assert(offsetof(RadioAudioRecord, groundRequestMessageSent) == 0xc0);
static_assert(offsetof(RadioAudioRecord, externalAirReminderGiven) == 0xc4);
static_assert(offsetof(RadioAudioRecord, externalPowerReminderGiven) == 0xc8);
static_assert(offsetof(RadioAudioRecord, externalServicesReminderGiven) == 0xcc);
static_assert(offsetof(RadioAudioRecord, furtherReminderGiven) == 0xd0);
static_assert(offsetof(RadioAudioRecord, interphoneReminderGiven) == 0xd4);
static_assert(offsetof(RadioAudioRecord, groundQuestionAnswer) == 0xd8);
static_assert(offsetof(RadioAudioRecord, cabinDoorQuestionAsked) == 0xdc);
static_assert(offsetof(RadioAudioRecord, groundReminderDelaySelector) == 0xe0);
static_assert(offsetof(RadioAudioRecord, flightPhase) == 0xe8);
static_assert(offsetof(RadioAudioRecord, aftCallLampCountdown) == 0xec);
static_assert(offsetof(RadioAudioRecord, midCallLampCountdown) == 0xf0);
static_assert(offsetof(RadioAudioRecord, forwardCallLampCountdown) == 0xf4);

// NAV radio 0 (NAV 1) or 1 (NAV 2); anything else is NAV 1.
inline int32_t* NavFrequencyMhz(RadioAudioRecord* record, int radio) {
    // Only 1 is tested for, so 2 or -1 gives NAV 1 instead of an address outside the pair. The
    // result points into the record: writing through it tunes the radio, and it is valid only as
    // long as the record is. The record is not checked for null, so the caller has to do that
    // first.
    return radio == 1 ? &record->nav2FrequencyMhz : &record->nav1FrequencyMhz;
}
// Chooses by the same rule as NavFrequencyMhz, so passing one radio number to both gives the two
// halves of the same frequency, even for a number out of range.
inline double* NavFrequencyHundredths(RadioAudioRecord* record, int radio) {
    return radio == 1 ? &record->nav2FrequencyHundredths : &record->nav1FrequencyHundredths;
}

// Lists the NAV fields one by one rather than as pairs, so each radio has its own entries. When a
// field is added, enter it here at its place in the struct; the assertions above do not look at
// this table.
inline constexpr RecordField kRadioAudioRecordFields[] = {
    RECORD_FIELD(RadioAudioRecord, cabinCallLightStation0),
    RECORD_FIELD(RadioAudioRecord, cabinCallLightStation1),
    RECORD_FIELD(RadioAudioRecord, cabinCallLight),
    RECORD_FIELD(RadioAudioRecord, cabinCallLightStation4),
    RECORD_FIELD(RadioAudioRecord, groundCallLight),
    RECORD_FIELD(RadioAudioRecord, flightInterphoneSwitch),
    RECORD_FIELD(RadioAudioRecord, selcalResetVhfLeft),
    RECORD_FIELD(RadioAudioRecord, selcalResetVhfCenter),
    RECORD_FIELD(RadioAudioRecord, selcalResetVhfRight),
    RECORD_FIELD(RadioAudioRecord, selcalResetHfLeft),
    RECORD_FIELD(RadioAudioRecord, selcalResetHfRight),
    RECORD_FIELD(RadioAudioRecord, hf1Mode),
    RECORD_FIELD(RadioAudioRecord, hf2Mode),
    RECORD_FIELD(RadioAudioRecord, hf1FrequencyKhz),
    RECORD_FIELD(RadioAudioRecord, hf2FrequencyKhz),
    RECORD_FIELD(RadioAudioRecord, hf1RfSensitivity),
    RECORD_FIELD(RadioAudioRecord, hf2RfSensitivity),
    RECORD_FIELD(RadioAudioRecord, videoOn),
    RECORD_FIELD(RadioAudioRecord, voiceRecorderTestHeld),
    RECORD_FIELD(RadioAudioRecord, voiceRecorderEraseHeld),
    RECORD_FIELD(RadioAudioRecord, nav1FrequencyMhz),
    RECORD_FIELD(RadioAudioRecord, nav2FrequencyMhz),
    RECORD_FIELD(RadioAudioRecord, nav1FrequencyHundredths),
    RECORD_FIELD(RadioAudioRecord, nav2FrequencyHundredths),
    RECORD_FIELD(RadioAudioRecord, nav1Course),
    RECORD_FIELD(RadioAudioRecord, nav2Course),
    RECORD_FIELD(RadioAudioRecord, cabinCallForwardHeld),
    RECORD_FIELD(RadioAudioRecord, cabinCallMidHeld),
    RECORD_FIELD(RadioAudioRecord, cabinCallAftHeld),
    RECORD_FIELD(RadioAudioRecord, groundCallRequest),
    RECORD_FIELD(RadioAudioRecord, cabinAlertHeld),
    RECORD_FIELD(RadioAudioRecord, microphoneSelection),
    RECORD_FIELD(RadioAudioRecord, hfLeftVolume),
    RECORD_FIELD(RadioAudioRecord, hfRightVolume),
    RECORD_FIELD(RadioAudioRecord, paVolume),
    RECORD_FIELD(RadioAudioRecord, cabVolume),
    RECORD_FIELD(RadioAudioRecord, intVolume),
    RECORD_FIELD(RadioAudioRecord, leftVorReceiverOn),
    RECORD_FIELD(RadioAudioRecord, rightVorReceiverOn),
    RECORD_FIELD(RadioAudioRecord, leftIlsReceiverOn),
    RECORD_FIELD(RadioAudioRecord, centerIlsReceiverOn),
    RECORD_FIELD(RadioAudioRecord, rightIlsReceiverOn),
    RECORD_FIELD(RadioAudioRecord, audioSelectionChanged),
    RECORD_FIELD(RadioAudioRecord, groundInterphoneConnected),
    RECORD_FIELD(RadioAudioRecord, groundRequestMessageSent),
    RECORD_FIELD(RadioAudioRecord, externalAirReminderGiven),
    RECORD_FIELD(RadioAudioRecord, externalPowerReminderGiven),
    RECORD_FIELD(RadioAudioRecord, externalServicesReminderGiven),
    RECORD_FIELD(RadioAudioRecord, furtherReminderGiven),
    RECORD_FIELD(RadioAudioRecord, interphoneReminderGiven),
    RECORD_FIELD(RadioAudioRecord, groundQuestionAnswer),
    RECORD_FIELD(RadioAudioRecord, cabinDoorQuestionAsked),
    RECORD_FIELD(RadioAudioRecord, groundReminderDelaySelector),
    RECORD_FIELD(RadioAudioRecord, flightPhase),
    RECORD_FIELD(RadioAudioRecord, aftCallLampCountdown),
    RECORD_FIELD(RadioAudioRecord, midCallLampCountdown),
    RECORD_FIELD(RadioAudioRecord, forwardCallLampCountdown),
};
