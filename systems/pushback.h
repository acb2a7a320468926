// The pushback: the hub's pushback dialog stores a request (distance, turn,
// push and start, interphone disconnection) in HubMainRecord. The ground crew
// talks the crew through it, the simulator's own pushback is driven by key
// events, the measured distance and heading change end the push, and the
// closing phrases follow. Timed in real milliseconds (GetTickCount).
//
// Reads the position and heading tokens, the parking brake, the simulator's
// pushback state, the fuel control switches and start selectors; writes the
// request (cleared when done), its step stamp and the radio/audio record's
// interphone and request-in-progress fields.
#pragma once

void UpdatePushbackSequence();
void ResetPushbackState();
