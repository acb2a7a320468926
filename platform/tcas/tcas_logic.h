// The TCAS computer's own logic: one computer per handle. The thrust module
// calls it in the order: own state (12), each target (13), the advisory (8). It
// measures range and relative altitude per target, takes their rates from the
// change since the target's previous evaluation, and raises traffic and
// resolution advisories by the thresholds below (README.md gives the rule).
#pragma once

#include <cstdint>

namespace tcas {

// What the computer reads of the module's blocks, by offset.
inline constexpr int kOwnPressureAltitude = 0;   // float, ft
inline constexpr int kOwnRadioAltitude = 4;      // float, ft
inline constexpr int kOwnModeWord = 32;          // 0 TA/RA, 2 TA only, 1 standby
inline constexpr int kOwnLatitude = 64;          // float, degrees
inline constexpr int kOwnLongitude = 68;         // float, degrees (maybe beyond 180)
inline constexpr int kIntruderObjectId = 0;      // uint32
inline constexpr int kIntruderLatitude = 4;      // float
inline constexpr int kIntruderLongitude = 8;     // float
inline constexpr int kIntruderPressureAltitude = 12;
// What it writes: the 20-byte result and the advisory block's first word.
inline constexpr int kResultVerticalValue = 0;   // float: relative altitude, ft (target above +)
inline constexpr int kResultCodeWord = 4;        // bits 16..19 trend, 20..23 threat level
inline constexpr int kResultShown = 8;           // byte

enum ModeWord : int32_t { MODE_TA_RA = 0, MODE_STANDBY = 1, MODE_TA_ONLY = 2 };

// A target's threat level, the code word's bits 20..23.
enum ThreatLevel : int32_t { LEVEL_OTHER = 0, LEVEL_PROXIMATE = 1, LEVEL_TRAFFIC = 2, LEVEL_RESOLUTION = 3 };
// Its vertical trend, bits 16..19 (signed).
enum Trend : int32_t { TREND_DESCENDING = -1, TREND_LEVEL = 0, TREND_CLIMBING = 1 };

// The advisory codes it announces (the module speaks code c as its sound 22 + c).
enum AdvisoryCode : int32_t {
    ADVISORY_NONE = 0,
    ADVISORY_CLIMB = 1,
    ADVISORY_DESCEND = 2,
    ADVISORY_CLEAR_OF_CONFLICT = 13,
    ADVISORY_TRAFFIC_TRAFFIC = 14,
};

// The rule's thresholds.
inline constexpr float kShownRelativeAltitudeFt = 2700.0f;
inline constexpr float kProximateRangeNm = 6.0f;
inline constexpr float kProximateRelativeAltitudeFt = 1200.0f;
inline constexpr float kTrafficTauS = 40.0f;
inline constexpr float kTrafficRangeNm = 0.55f;          // inside it, a TA without closure
inline constexpr float kTrafficRelativeAltitudeFt = 850.0f;
inline constexpr float kResolutionTauS = 25.0f;
inline constexpr float kResolutionRangeNm = 0.35f;
inline constexpr float kResolutionRelativeAltitudeFt = 600.0f;
inline constexpr float kResolutionFloorRadioAltitudeFt = 1000.0f;   // no RA below it
inline constexpr float kTrendRateFpm = 500.0f;

inline constexpr int kTracks = 100;

struct Track {
    uint32_t objectId;     // 0 = free
    float rangeNm;
    float relativeAltitudeFt;
    uint32_t tickMs;
};

// The announced state: none, a TA, or an RA with its sense.
enum Announced : int32_t { ANNOUNCED_NONE, ANNOUNCED_TRAFFIC, ANNOUNCED_CLIMB, ANNOUNCED_DESCEND };

struct Computer {
    int32_t handle;        // 0 = free
    // Own state of this update and the previous one (vertical rate).
    float ownAltitudeFt;
    float ownRadioAltitudeFt;
    int32_t modeWord;
    float ownLatitudeDeg;
    float ownLongitudeDeg;
    float ownVerticalSpeedFpm;
    uint32_t ownTickMs;
    bool ownKnown;
    // The strongest threat of this update: its level, and the sense of the RA
    // against the RA target nearest in time.
    int32_t highestLevel;
    float resolutionTauS;
    bool resolutionIntruderAbove;
    Announced announced;
    Track tracks[kTracks];
};

void ResetComputer(Computer* computer);
void UpdateOwn(Computer* computer, const uint8_t* own, uint32_t nowMs);
void EvaluateTarget(Computer* computer, const uint8_t* intruder, uint8_t* result, uint32_t nowMs);
// The code to announce now: a change of the advisory state, else ADVISORY_NONE.
int32_t Advise(Computer* computer);

}  // namespace tcas
