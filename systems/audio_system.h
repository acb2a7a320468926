// The audio system: the HF receivers' background sounds, the ground crew's
// reminders to disconnect the external services, the interphone announcements
// when the aircraft moves, the cabin call panel and its chimes, the answering and
// expiry of cabin calls, the answer to the cabin's door question, the voice
// recorder's test and erase sounds, the VOR and ILS ident audio with NAV 1 tuned
// for the ident, the audio panel clicks and the cabin's VIDEO ON. It serves the
// cabin-call stations of systemsState that the other systems place calls in.
//
// Reads the radio/audio, electrical, APU, pneumatics, doors and AFDS records;
// writes the radio/audio record's lights, reminders and countdowns and ORs the
// ground reminders into HubMainRecord's request bits.
#pragma once

#include <cstdint>

#include "systems/systems_state.h"

// Unanswered calls go out this long after they were placed.
inline constexpr int32_t kCabinCallExpiryTicks = 540;

void UpdateAudioSystem();
// Clears every call of stations 0..4 placed at least 540 ticks ago, with its light.
void ExpireCabinCalls(CabinCallStationsState& slots);
// The call light of station 0, 1, 2 or 4 goes out; other stations have none.
void ClearCabinCallLight(int32_t station);
// Tunes NAV 1 to whole.hundredths MHz: its four low decimal digits as BCD.
void SendNav1FrequencyBcd(double wholeMhz, double hundredths);
void ResetAudioSystemState();
