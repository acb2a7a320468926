// The ground crew's side of the hub's ground-request menu and of the audio
// system's reminders: for each request a sequence of numbered announcements at
// fixed intervals in real time (GetTickCount), ending in a change to the system
// records and the request's bit of HubMainRecord cleared (or its start time set
// back to -1). The crew callouts run them once a frame, in their order.
//
// Reads and clears HubMainRecord's request bits and timed-request start ticks;
// writes the radio/audio record's interphone, answer and reminder fields, and the
// records each request services (external power and air, RAT, oxygen, fire
// bottles, generator drives, access door).
#pragma once

#include <cstdint>

// 1 while the ground interphone is connected; otherwise sounds the ground horn
// and has the ground crew answer, connecting the interphone some 6 s later.
int32_t CallGroundCrew();

void RunInterphoneRequest();
void RunRepairFailuresRequest();
void RunRestowRatRequest();
void RunRestowOxygenMasksRequest();
void RunRefillFireBottlesRequest();
void RunReconnectGeneratorDrivesRequest();
void RunDisconnectServicesRequest();
void RunDisconnectPowerRequest();
void RunDisconnectAirRequest();
void RunDisconnectInterphoneRequest();
void RunCabinCallToCockpit();
void RunTimedExternalPower();
void RunTimedExternalAir();

void ResetGroundRequestState();
