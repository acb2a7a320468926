// Failures: the hub's failure dialog fills the failure record (SystemsDataRecord)
// with planned failures, each a value, a countdown and a due time on the failure
// clock, or with random-failure settings and the hub's candidate list
// (HubMainRecord). Planned failures write their value into their target field
// when due; engine failures can wait for the takeoff speeds. Random failures draw
// once a second whether one of the candidates fails. Both end with the tire
// blow-out.
//
// Reads the failure record, the hub's candidates, the AFDS speeds, the rate factor
// and the AirDataBlock's indicated airspeed; writes every failure target.
#pragma once

void UpdateFailures();
// Random mode, each frame: s1 and s2 are the before-V1 and before-V2 speeds.
void ApplyFailures(double beforeV1Kt, double beforeV2Kt);
void ResetFailureState();
