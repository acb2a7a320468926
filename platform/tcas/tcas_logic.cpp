/*
 * Turns raw state blocks of the aircraft and its targets into a threat level per target and at
 * most one advisory code per update. UpdateOwn opens an update by storing the aircraft's state and
 * clearing the strongest threat. EvaluateTarget then compares one target with that state and with
 * the target's own track, fills its result block and raises the strongest threat if needed. Advise
 * turns that threat into an announced state and answers only a change of it. All memory between
 * calls is in the caller's Computer, so targets evaluated before UpdateOwn are judged against old
 * own state.
 */
#include "tcas/tcas_logic.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace tcas {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kNmPerDegree = 60.0f;

float FloatAt(const uint8_t* block, int offset) {
    float value;
    std::memcpy(&value, block + offset, sizeof(value));
    return value;
}

template <class T>
void Put(uint8_t* block, int offset, T value) {
    std::memcpy(block + offset, &value, sizeof(value));
}

// Flat-earth range at the aircraft's latitude; longitudes compared across +-180.
float RangeNm(float lat1, float lon1, float lat2, float lon2) {
    // An own longitude of 238 and a target at -122 differ by -360, which the loops bring to 0.
    float dLon = lon2 - lon1;
    while (dLon > 180.0f) dLon -= 360.0f;
    while (dLon < -180.0f) dLon += 360.0f;
    const float north = (lat2 - lat1) * kNmPerDegree;
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees north it is 30
    // nm, not 60.
    const float east = dLon * kNmPerDegree * std::cos(lat1 * kDegToRad);
    return std::sqrt(north * north + east * east);
}

Track* TrackOf(Computer* computer, uint32_t objectId) {
    Track* free = nullptr;
    for (Track& track : computer->tracks) {
        if (track.objectId == objectId) return &track;
        if (track.objectId == 0 && free == nullptr) free = &track;
    }
    // Every slot holds another target. EvaluateTarget takes the null and judges this one without
    // rates, on range and altitude alone.
    if (free == nullptr) return nullptr;
    *free = Track{objectId, 0.0f, 0.0f, 0};
    return free;
}

}  // namespace

void ResetComputer(Computer* computer) {
    const int32_t handle = computer->handle;
    *computer = Computer{};
    computer->handle = handle;
    // The zeroed word would read as MODE_TA_RA, so standby has to be set until UpdateOwn brings
    // the real mode.
    computer->modeWord = MODE_STANDBY;
}

void UpdateOwn(Computer* computer, const uint8_t* own, uint32_t nowMs) {
    const float altitude = FloatAt(own, kOwnPressureAltitude);
    const uint32_t elapsedMs = nowMs - computer->ownTickMs;
    // Must run before ownAltitudeFt is overwritten below. A climb of 20 ft in 1000 ms gives 1200
    // ft/min; the first update has nothing to compare with and gives 0.
    computer->ownVerticalSpeedFpm = computer->ownKnown && elapsedMs > 0
                                        ? (altitude - computer->ownAltitudeFt) * 60000.0f / elapsedMs
                                        : 0.0f;
    computer->ownAltitudeFt = altitude;
    computer->ownRadioAltitudeFt = FloatAt(own, kOwnRadioAltitude);
    std::memcpy(&computer->modeWord, own + kOwnModeWord, sizeof(computer->modeWord));
    computer->ownLatitudeDeg = FloatAt(own, kOwnLatitude);
    computer->ownLongitudeDeg = FloatAt(own, kOwnLongitude);
    computer->ownTickMs = nowMs;
    computer->ownKnown = true;
    computer->highestLevel = LEVEL_OTHER;
    computer->resolutionTauS = std::numeric_limits<float>::infinity();
}

// The rule, per target: range r and relative altitude h now; closure and the
// change of h from the target's previous evaluation; tau = r / closure (none
// while the range opens), and h projected to the closest approach.
void EvaluateTarget(Computer* computer, const uint8_t* intruder, uint8_t* result, uint32_t nowMs) {
    uint32_t objectId;
    std::memcpy(&objectId, intruder + kIntruderObjectId, sizeof(objectId));
    const float range = RangeNm(computer->ownLatitudeDeg, computer->ownLongitudeDeg,
                                FloatAt(intruder, kIntruderLatitude), FloatAt(intruder, kIntruderLongitude));
    const float relative = FloatAt(intruder, kIntruderPressureAltitude) - computer->ownAltitudeFt;

    float tauS = std::numeric_limits<float>::infinity();
    float relativeRateFps = 0.0f;
    Track* track = TrackOf(computer, objectId);
    if (track != nullptr) {
        const uint32_t elapsedMs = nowMs - track->tickMs;
        // Tick 0 marks a track TrackOf has just made, whose zero range and altitude are no
        // measurement. That is why a real tick of 0 is stored as 1 below.
        if (track->tickMs != 0 && elapsedMs > 0) {
            const float seconds = elapsedMs / 1000.0f;
            const float closureNmPerS = (track->rangeNm - range) / seconds;
            relativeRateFps = (relative - track->relativeAltitudeFt) / seconds;
            // From 5.0 to 4.8 nm in one second the closure is 0.2 nm/s and tau 24 s.
            if (closureNmPerS > 0.0f) tauS = range / closureNmPerS;
        }
        track->rangeNm = range;
        track->relativeAltitudeFt = relative;
        track->tickMs = nowMs != 0 ? nowMs : 1;
    }
    // Without closure tau is infinite, and infinity times a zero rate would be NaN, so the present
    // altitude stands.
    const float atApproach = std::isinf(tauS) ? relative : relative + relativeRateFps * tauS;
    // Crossing the aircraft's altitude before the closest approach counts as level with it.
    const bool crosses = (relative > 0.0f) != (atApproach > 0.0f);
    const float nearest = crosses ? 0.0f : std::fmin(std::fabs(relative), std::fabs(atApproach));

    int32_t level = LEVEL_OTHER;
    const bool standby = computer->modeWord == MODE_STANDBY;
    if (!standby) {
        if (range < kProximateRangeNm && std::fabs(relative) < kProximateRelativeAltitudeFt) level = LEVEL_PROXIMATE;
        if ((tauS < kTrafficTauS || range < kTrafficRangeNm) && nearest < kTrafficRelativeAltitudeFt) {
            level = LEVEL_TRAFFIC;
        }
        if (computer->modeWord == MODE_TA_RA && computer->ownRadioAltitudeFt >= kResolutionFloorRadioAltitudeFt &&
            (tauS < kResolutionTauS || range < kResolutionRangeNm) && nearest < kResolutionRelativeAltitudeFt) {
            level = LEVEL_RESOLUTION;
            // Inside the range limit without closure there is no tau; 0 makes such a target the
            // most urgent for the sense. On equal times the target evaluated first keeps it.
            const float tauForSense = std::isinf(tauS) ? 0.0f : tauS;
            if (computer->highestLevel < LEVEL_RESOLUTION || tauForSense < computer->resolutionTauS) {
                computer->resolutionTauS = tauForSense;
                computer->resolutionIntruderAbove = atApproach > 0.0f;
            }
        }
    }
    if (level > computer->highestLevel) computer->highestLevel = level;

    const float intruderRateFpm = computer->ownVerticalSpeedFpm + relativeRateFps * 60.0f;
    const int32_t trend = intruderRateFpm > kTrendRateFpm    ? TREND_CLIMBING
                          : intruderRateFpm < -kTrendRateFpm ? TREND_DESCENDING
                                                             : TREND_LEVEL;
    // The mask cuts the signed trend to its four bits, so -1 becomes 0xF: a descending resolution
    // threat gives 0x3F0000.
    const uint32_t codeWord = (static_cast<uint32_t>(level) & 0xF) << 20 | (static_cast<uint32_t>(trend) & 0xF) << 16;
    Put(result, kResultVerticalValue, relative);
    Put(result, kResultCodeWord, codeWord);
    result[kResultShown] = !standby && std::fabs(relative) <= kShownRelativeAltitudeFt ? 1 : 0;
}

int32_t Advise(Computer* computer) {
    Announced now = ANNOUNCED_NONE;
    if (computer->highestLevel == LEVEL_RESOLUTION) {
        // Away from the intruder: below it descend, above or level with it climb.
        now = computer->resolutionIntruderAbove ? ANNOUNCED_DESCEND : ANNOUNCED_CLIMB;
    } else if (computer->highestLevel == LEVEL_TRAFFIC) {
        now = ANNOUNCED_TRAFFIC;
    }
    const Announced before = computer->announced;
    computer->announced = now;
    // A lasting state is announced once. A change from climb to descend is a new state and is
    // spoken.
    if (now == before) return ADVISORY_NONE;
    switch (now) {
        case ANNOUNCED_CLIMB: return ADVISORY_CLIMB;
        case ANNOUNCED_DESCEND: return ADVISORY_DESCEND;
        case ANNOUNCED_TRAFFIC:
            return before == ANNOUNCED_NONE ? ADVISORY_TRAFFIC_TRAFFIC : ADVISORY_CLEAR_OF_CONFLICT;
        default:
            // An RA that fades to a TA has already said clear of conflict, so the later end of the
            // TA is silent.
            return before == ANNOUNCED_TRAFFIC ? ADVISORY_NONE : ADVISORY_CLEAR_OF_CONFLICT;
    }
}

}  // namespace tcas
