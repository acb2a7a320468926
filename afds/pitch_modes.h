// The vertical modes' state machine: arming and capture of VNAV, G/S and flare,
// the active mode's guidance turned into a vertical-speed command for the pitch
// law, the capture into ALT HOLD, and the autothrottle mode each pitch mode asks for.
#pragma once

#include <cstdint>

void AfdsPitchModeLogic();

int32_t IsPitchModeActiveOrArmed(int32_t mode);
void CancelPitchMode(int32_t mode);
void EngagePitchMode(int32_t mode);
// The present vertical speed rounded for the V/S window, -8000..6000.
int32_t RoundedVerticalSpeed();
// The vertical speed that holds an altitude, -1500..1500 ft/min.
double AltitudeHoldVerticalSpeed(double targetFt);
// The speed the flight-director takeoff mode flies, knots.
double TakeoffTargetSpeedKt();

// An autothrottle that is engaged: a mode above 0 other than 9 (unavailable).
bool AutothrottleEngaged();

void ResetPitchModeState();
