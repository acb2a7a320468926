// The HF radio control panels of the Electrics (HF 1) and Pressurization (HF 2)
// gauges: the frequency is 1000 x MHz (2..29) plus three digits of kHz. The
// frequency knobs turn only while the left main AC bus is powered.
#pragma once

#include <cstdint>

#include "gaugekit/hub_records.h"
#include "panel/gauges.h"
#include "panels/overhead/overhead_state.h"
#include "panels/switches/switch_patterns.h"

enum HfDigit : int32_t { HF_MHZ = 1000, HF_HUNDREDS = 100, HF_TENS = 10, HF_UNITS = 1 };

// One step of a digit (or of the MHz), wrapping within its range.
void StepHfDigit(int32_t& frequencyKhz, HfDigit digit, int32_t step);
// "%2d.%03d" while the mode is not OFF and the bus powers it, else six blanks;
// returns the frequency shown (kBlankReadout while blank).
double HfFrequencyText(char* text, int32_t frequencyKhz, int32_t mode, int32_t bus);
// The frequency text element of one radio, written only when what it shows changes.
double HfFrequencyElement(PELEMENT_HEADER element, OverheadReadout readout, int32_t frequencyKhz, int32_t mode);

template <int32_t RadioAudioRecord::*frequency, HfDigit digit, int32_t step>
BOOL FSAPI HfDigitKnob(PPIXPOINT, FLAGS32) {
    if (electricalRecord->leftMainAcBus == BUS_POWERED) StepHfDigit(radioAudioRecord->*frequency, digit, step);
    return 0;
}
template <int32_t RadioAudioRecord::*sensitivity>
BOOL FSAPI HfSensitivityDown(PPIXPOINT, FLAGS32) {
    return StepKnobDownByFive(radioAudioRecord->*sensitivity), 0;
}
template <int32_t RadioAudioRecord::*sensitivity>
BOOL FSAPI HfSensitivityUp(PPIXPOINT, FLAGS32) {
    return StepKnobUpByFive(radioAudioRecord->*sensitivity), 0;
}
template <int32_t RadioAudioRecord::*mode, int32_t step>
BOOL FSAPI HfModeKnob(PPIXPOINT, FLAGS32) {
    return StepClamped(radioAudioRecord->*mode, step, HF_MODE_OFF, HF_MODE_AM), 0;
}

// The twelve rectangles of an HF panel, in the gauges' order: MHz and hundreds up
// and down, tens and units up and down, RF SENS down and up, mode down and up.
#define OVH_HF_PANEL_RECTS(frequency, sensitivity, mode)                                                                        \
    OVH_RECT(39, 251, 15, 15, kRightHalf, kClickRepeat, (HfDigitKnob<&RadioAudioRecord::frequency, HF_MHZ, 1>)),                \
    OVH_RECT(59, 251, 15, 15, kRightHalf, kClickRepeat, (HfDigitKnob<&RadioAudioRecord::frequency, HF_HUNDREDS, 1>)),           \
    OVH_RECT(39, 271, 15, 15, kLeftHalf, kClickRepeat, (HfDigitKnob<&RadioAudioRecord::frequency, HF_MHZ, -1>)),                \
    OVH_RECT(59, 271, 15, 15, kLeftHalf, kClickRepeat, (HfDigitKnob<&RadioAudioRecord::frequency, HF_HUNDREDS, -1>)),           \
    OVH_RECT(148, 251, 15, 15, kRightHalf, kClickRepeat, (HfDigitKnob<&RadioAudioRecord::frequency, HF_TENS, 1>)),              \
    OVH_RECT(168, 251, 15, 15, kRightHalf, kClickRepeat, (HfDigitKnob<&RadioAudioRecord::frequency, HF_UNITS, 1>)),             \
    OVH_RECT(148, 271, 15, 15, kLeftHalf, kClickRepeat, (HfDigitKnob<&RadioAudioRecord::frequency, HF_TENS, -1>)),              \
    OVH_RECT(168, 271, 15, 15, kLeftHalf, kClickRepeat, (HfDigitKnob<&RadioAudioRecord::frequency, HF_UNITS, -1>)),             \
    OVH_RECT(167, 218, 10, 15, kLeftHalf, kClickRepeat, HfSensitivityDown<&RadioAudioRecord::sensitivity>),                     \
    OVH_RECT(177, 218, 10, 15, kRightHalf, kClickRepeat, HfSensitivityUp<&RadioAudioRecord::sensitivity>),                      \
    OVH_RECT(98, 274, 10, 25, kLeftHalf, kClick, (HfModeKnob<&RadioAudioRecord::mode, -1>)),                                   \
    OVH_RECT(108, 274, 10, 25, kRightHalf, kClick, (HfModeKnob<&RadioAudioRecord::mode, 1>))
