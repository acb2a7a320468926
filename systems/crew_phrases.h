// The crew's and the ground crew's voices, the hub's numbered announcements, and
// the millisecond stamps their sequences are timed by: real time, whatever the
// simulation rate.
#pragma once

#include <cstdint>

#include "gaugekit/records/announcements.h"

// A phrase at full volume.
void Announce(int32_t phrase, int32_t mode = ANNOUNCE_SAY);
void AnnounceAtVolume(int32_t phrase, double volumeFactor, int32_t mode = ANNOUNCE_SAY);

// A stamp's idle mark: -1.
inline constexpr int32_t kIdleStampMs = -1;

// GetTickCount as a stamp, never the idle mark (nudged by 1 ms).
int32_t StampNowMs();
// `now - offsetMs`, never the idle mark.
int32_t StampBeforeNowMs(uint32_t offsetMs);
// Milliseconds since the stamp, across the GetTickCount wrap.
uint32_t MsSince(int32_t stampMs);
