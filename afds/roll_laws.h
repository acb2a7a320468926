// The roll control laws: the roll modes give a bank command in degrees (positive
// = left wing down); these laws turn headings and localizer deviations into that
// command and follow it by stepping a target aileron until the measured roll rate
// matches the demanded one. The aileron goes to the simulator as a key event.
#pragma once

#include <cstdint>

// The bank limit of the active roll mode, degrees.
double BankLimit();
// Bank for a heading error: direction 1 forces a turn with a positive error, -1
// a negative one, 0 the shorter way; a latch keeps the shorter way once the error
// first came within 1 degree of an unchanged target.
int32_t BankFromHeadingError(double limit, double target, double current, int32_t direction);
double WindCorrectionAngle(double course);
double ScaledDeviation(double raw);
double DeviationRate(double deviation);
// The localizer law; also sets localizerSubMode and localizerFarOut.
double LocalizerSubMode(double referenceHeading);
double RollRate();
void RollControlLaw(double bankCommand);
void RolloutRudder();

// The roll-mode logic clears the reset references while their flags are 0, so the
// targets are taken anew from the simulator when the flags rise again.
void ClearAileronResetReference();
void ClearRudderResetReference();

void ResetRollLawState();
