#include "at/aural_sounds.h"

#include "at/at_frame.h"
#include "gaugekit/logic/ticks.h"

AuralSoundRecord auralSounds[kAuralSoundCount];

namespace {

struct AuralSoundEntry {
    const char* name;
    double baseIntervalTicks;
};

// By id: the resource name and the base repeat interval; the record holds
// kIntervalAddendTicks more than this (83.7 for the test, 72.0 for the TCAS voices).
constexpr AuralSoundEntry kAuralSounds[kAuralSoundCount] = {
    {"STEST", 47.7},
    {"BANK_ANGLE", 18.0},
    {"SGLIDESLOPE", 16.2},
    {"SDONTSINK", 14.4},
    {"STERRAIN", 14.4},
    {"STOOLOWTERRAIN", 19.8},
    {"STOOLOWFLAPS", 18.0},
    {"STOOLOWGEAR", 18.0},
    {"SSINKRATE", 12.6},
    {"SSINKRATEPULLUP", 50.4},
    {"STERRAINPULLUP", 44.1},
    {"SMINIMUMS", 32.4},
    {"SS10", 10.8},
    {"SS20", 10.8},
    {"SS30", 10.8},
    {"SS40", 10.8},
    {"SS50", 10.8},
    {"SS100", 18.0},
    {"SS200", 18.0},
    {"SS300", 18.0},
    {"SS400", 18.0},
    {"SS500", 18.0},
    {"SS2500", 18.0},
    {"TCAS_AURAL_CLIMB", 36.0},
    {"TCAS_AURAL_DESCEND", 36.0},
    {"TCAS_AURAL_CLIMBCROSSINGCLIMB", 36.0},
    {"TCAS_AURAL_DESCENDCROSSINGDESCEND", 36.0},
    {"TCAS_AURAL_ADJUSTVERTICALSPEEDADJUST", 36.0},
    {"TCAS_AURAL_CLIMBCLIMBNOW", 36.0},
    {"TCAS_AURAL_DESCENDDESCENDNOW", 36.0},
    {"TCAS_AURAL_INCREASECLIMB", 36.0},
    {"TCAS_AURAL_INCREASEDESCENT", 36.0},
    {"TCAS_AURAL_MAINTAINVERTICALSPEEDMAINTAIN", 36.0},
    {"TCAS_AURAL_MAINTAINVERTICALSPEEDCROSSINGMAINTAIN", 36.0},
    {"TCAS_AURAL_MONITORVERTICALSPEED", 36.0},
    {"TCAS_AURAL_CLEAROFCONFLICT", 36.0},
    {"TCAS_AURAL_TRAFFICTRAFFIC", 36.0},
    {"TCAS_AURAL_TRAFFIC", 36.0},
    {"TCAS_AURAL_TCASSYSTEMTESTOK", 36.0},
    {"TCAS_AURAL_TCASSYSTEMTESTFAIL", 36.0},
};

constexpr double kIntervalAddendTicks = 36.0;

// The flags of the hub's sound loader when it plays.
constexpr int32_t kHubSoundPlayFlags = 9;

// The hub fills a sound's pair when it loads it; both go back on each play and stop.
void* soundHandleA[kAuralSoundCount];
void* soundHandleB[kAuralSoundCount];

void CallHubSound(void* module, int id, int32_t mode, const char* name, int32_t flags) {
    HubSoundServiceFn service = atFrame.hubSoundService;
    if (service == nullptr) return;
    service(module, &soundHandleA[id], &soundHandleB[id], mode, name, flags);
}

// Ticks since the last play, across the 16-bit counter's wrap like the module's
// other tick timers: a raw difference would hold a repeating warning silent for
// up to an hour after the wrap.
double TicksSincePlay(double lastPlayTick, double now) {
    double elapsed = now - lastPlayTick;
    if (elapsed < 0.0) elapsed += kTickWrapAddend;
    return elapsed;
}

}  // namespace

const char* AuralSoundName(int32_t id) {
    return id >= 0 && id < kAuralSoundCount ? kAuralSounds[id].name : "";
}

void LoadAuralSounds() {
    void* module = reinterpret_cast<void*>(atFrame.soundModuleHandle);
    for (int id = 0; id < kAuralSoundCount; ++id) CallHubSound(module, id, SOUND_LOADER_LOAD, kAuralSounds[id].name, 0);
}

void StopAuralSounds() {
    for (int id = 0; id < kAuralSoundCount; ++id) CallHubSound(nullptr, id, SOUND_LOADER_RELEASE, nullptr, 0);
}

void PlayRequestedSounds(AuralSoundRecord* records, double now) {
    for (int id = 0; id < kAuralSoundCount; ++id) {
        AuralSoundRecord& r = records[id];
        if (r.stop != 0) {
            // A sound already playing is not cut off.
            r.stop = 0;
            r.request = 0;
            continue;
        }
        if (r.request == 0) continue;
        if (r.repeat == 0) {
            r.request = 0;
        } else if (!(TicksSincePlay(r.lastPlayTick, now) > r.repeatInterval)) {
            continue;
        }
        r.lastPlayTick = now;
        CallHubSound(nullptr, id, SOUND_LOADER_PLAY, nullptr, kHubSoundPlayFlags);
    }
}

void InitAuralSoundRecords() {
    for (int id = 0; id < kAuralSoundCount; ++id) {
        AuralSoundRecord& r = auralSounds[id];
        r.repeatInterval = kAuralSounds[id].baseIntervalTicks;
        r.request = 0;
        r.lastPlayTick = 0.0;
        r.stop = 1;
        r.armed = 0;
        r.repeatInterval = r.repeatInterval + kIntervalAddendTicks;
        r.repeat = 0;
    }
    for (int id = SOUND_GLIDESLOPE; id <= SOUND_TERRAIN_PULL_UP; ++id) auralSounds[id].repeat = 1;
    // Clears every stop and request.
    PlayRequestedSounds(auralSounds, 0.0);
}

void ResetAuralSounds() {
    for (int id = 0; id < kAuralSoundCount; ++id) {
        auralSounds[id] = AuralSoundRecord{};
        soundHandleA[id] = nullptr;
        soundHandleB[id] = nullptr;
    }
}
