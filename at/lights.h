// The flight deck's light switches, RDMI needle switches and heading-reference
// (MAG/TRUE) switch, published as 33 simulator named variables for the
// aircraft's model and panel definitions: each light's switch position and
// whether it is powered, and the five other switches. At connect the record's
// switch fields lead; from then on the switch variables lead, whoever writes
// them, and every 100-ms pass copies them into the record, sets the power
// variables and keeps the simulator's own lights in step by toggle events.
#pragma once

#include <cstdint>

#include "gaugekit/records/cockpit_state_record.h"

// The switch variable of a light, of an RDMI switch, and of MAG/TRUE.
const char* LightSwitchVariable(int32_t light);
const char* RdmiSwitchVariable(int32_t rdmi);
inline constexpr char kHeadingReferenceVariable[] = "ZOMMagTrueSwitch";

// Connect: the 33 variables registered and seeded from the record.
void RegisterLightVariables();
// The 100-ms pass, right after the command executor.
void UpdateLights();
// A light's key assignment: the switch flipped between 0 and 1 with its sound.
// The pedestal lights have no toggle. Returns 0.
int32_t ToggleLightSwitch(int32_t light);
