// The module's forty aural warnings: the ground-proximity messages, the altitude
// callouts and the TCAS voices, WAVE resources of the module played by the hub's
// sound service. Requesters (ground proximity, callouts, TCAS) never call the hub:
// they set and clear fields of a sound's record, and the player of the warning
// cycle turns the requests into plays and repeats.
//
//   request it:   auralSounds[id].request = 1   (RequestAuralSound)
//   withdraw it:  auralSounds[id].request = 0   (WithdrawAuralSound)
//   cancel it:    request = 0 and stop = 1      (CancelAuralSound), so that a
//                 pending play does not happen at the next player step
#pragma once

#include <cstddef>
#include <cstdint>

// The index of a sound; the player visits them in this order.
enum AuralSoundId : int32_t {
    SOUND_GPWS_TEST = 0,
    SOUND_BANK_ANGLE = 1,
    SOUND_GLIDESLOPE = 2,
    SOUND_DONT_SINK = 3,
    SOUND_TERRAIN = 4,
    SOUND_TOO_LOW_TERRAIN = 5,
    SOUND_TOO_LOW_FLAPS = 6,
    SOUND_TOO_LOW_GEAR = 7,
    SOUND_SINK_RATE = 8,
    SOUND_PULL_UP = 9,
    SOUND_TERRAIN_PULL_UP = 10,
    SOUND_MINIMUMS = 11,
    SOUND_CALLOUT_10 = 12,
    SOUND_CALLOUT_20 = 13,
    SOUND_CALLOUT_30 = 14,
    SOUND_CALLOUT_40 = 15,
    SOUND_CALLOUT_50 = 16,
    SOUND_CALLOUT_100 = 17,
    SOUND_CALLOUT_200 = 18,
    SOUND_CALLOUT_300 = 19,
    SOUND_CALLOUT_400 = 20,
    SOUND_CALLOUT_500 = 21,
    SOUND_CALLOUT_2500 = 22,
    // TCAS advisory code c (1..15) is spoken as sound 22 + c.
    SOUND_TCAS_CLIMB = 23,
    SOUND_TCAS_DESCEND = 24,
    SOUND_TCAS_CLIMB_CROSSING_CLIMB = 25,
    SOUND_TCAS_DESCEND_CROSSING_DESCEND = 26,
    SOUND_TCAS_ADJUST_VERTICAL_SPEED = 27,
    SOUND_TCAS_CLIMB_NOW = 28,
    SOUND_TCAS_DESCEND_NOW = 29,
    SOUND_TCAS_INCREASE_CLIMB = 30,
    SOUND_TCAS_INCREASE_DESCENT = 31,
    SOUND_TCAS_MAINTAIN_VERTICAL_SPEED = 32,
    SOUND_TCAS_MAINTAIN_VERTICAL_SPEED_CROSSING = 33,
    SOUND_TCAS_MONITOR_VERTICAL_SPEED = 34,
    SOUND_TCAS_CLEAR_OF_CONFLICT = 35,
    SOUND_TCAS_TRAFFIC_TRAFFIC = 36,
    SOUND_TCAS_TRAFFIC = 37,
    SOUND_TCAS_TEST_OK = 38,
    SOUND_TCAS_TEST_FAIL = 39,
};
inline constexpr int kAuralSoundCount = 40;
// Advisory code c of the TCAS computer is spoken as sound kTcasAdvisorySoundBase + c.
inline constexpr int32_t kTcasAdvisorySoundBase = 22;
inline constexpr int32_t kFirstSpokenAdvisoryCode = 1;
inline constexpr int32_t kLastSpokenAdvisoryCode = 15;

struct AuralSoundRecord {
    int32_t request;         // nonzero: wanted
    int32_t stop;            // nonzero: cancel the request at the next player step
    int32_t armed;           // the requester's own latch; the player never reads it
    int32_t repeat;          // nonzero: plays again while requested
    double lastPlayTick;     // TICK18 value of the last play
    double repeatInterval;   // ticks that must pass, strictly more, before a repeat
};
static_assert(sizeof(AuralSoundRecord) == 32);
static_assert(offsetof(AuralSoundRecord, stop) == 4);
static_assert(offsetof(AuralSoundRecord, armed) == 8);
static_assert(offsetof(AuralSoundRecord, repeat) == 12);
static_assert(offsetof(AuralSoundRecord, lastPlayTick) == 16);
static_assert(offsetof(AuralSoundRecord, repeatInterval) == 24);

extern AuralSoundRecord auralSounds[kAuralSoundCount];

// The WAVE resource name of a sound; "" outside 0..39.
const char* AuralSoundName(int32_t id);

inline void RequestAuralSound(AuralSoundId id) { auralSounds[id].request = 1; }
inline void WithdrawAuralSound(AuralSoundId id) { auralSounds[id].request = 0; }
inline void CancelAuralSound(AuralSoundId id) {
    auralSounds[id].request = 0;
    auralSounds[id].stop = 1;
}

// Pre-install: every sound into the hub's player, in id order.
void LoadAuralSounds();
// Disconnect: every sound stopped, in id order.
void StopAuralSounds();
// The player step over the 40 records; `now` is the TICK18 value.
void PlayRequestedSounds(AuralSoundRecord* records, double now);
// Post-install: every record silent and disarmed, the repeating ones marked.
void InitAuralSoundRecords();

void ResetAuralSounds();
