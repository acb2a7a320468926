// The pitch control laws. Every vertical guidance is a vertical-speed command in
// ft/min: TargetVerticalSpeed holds a speed on pitch, AltitudeCapture shapes any
// command into an asymptotic capture and drives the altitude alert, and
// PitchControlLaw steps a target stabilizer trim until the measured change of
// vertical speed follows the demand. The autopilot flies pitch through the trim
// only, sent as key event 0x100E6.
#pragma once

#include <cstdint>

double SpeedTrend(double speed);
double EngineTrend(double engineSum);
double VerticalSpeedTrend(double rawVerticalSpeed);
int32_t TurnTrimCompensation();
int32_t GlideSlopeTrimTerm();
void PitchTrimOutput(double targetTrim, double simulatorTrimRad);

// A first argument of 99999.0 resets it (result 0).
int32_t TargetVerticalSpeed(double altitudeFt, double targetFt);
void ResetTargetVerticalSpeed();
int32_t AltitudeCapture(int32_t verticalSpeedFpm, double targetFt, double altitudeFt);
void PitchControlLaw(int32_t verticalSpeedFpm);

void ResetPitchLawState();
