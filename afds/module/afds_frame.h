// The module frame of BQ52Afds: its gauge callbacks, the binding to the hub, the
// claim of the frame loop by one Afds instance, and the work of each frame.
#pragma once

#include <cstdint>

#include "panel/gauges.h"

// Room for an Afds instance's parameter string with its terminator; a longer one
// is cut (the hub's claim buffer holds more).
inline constexpr int32_t kInstanceParameterBytes = 100;
inline constexpr const char kVirtualCockpitParameter[] = "$zoma_q5_vcdisk";
inline constexpr const char kVirtualCockpitModuleName[] = "BQ52AfdsVC";
inline constexpr int32_t kAnimationVariableCount = 37;

void FSAPI AfdsGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra);
void FSAPI SharedGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra);
void FSAPI GearFOGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra);

// Nonzero while the module's FSUIPC link is open (opened at the first frame).
extern int32_t fsuipcOpen;

// The per-frame work of the claiming instance, in its fixed order.
void RunAfdsFrame();
// The 37 animation variables, written every frame in this order.
void WriteAnimationVariables();
const char* AnimationVariableName(int32_t index);

// The module's own state back to load, for tests.
void ResetAfdsModule();
