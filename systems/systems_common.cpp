/*
 * Gives the systems code its airspeed and its sound calls. The sound functions look up the buffer
 * by number and take volume and view mode from the shared records, with 0 standing in for a record
 * that is not there.
 */
#include "systems/systems_common.h"

#include "afds/module/afds_services.h"
#include "afds/module/sound_player.h"
#include "gaugekit/records/air_data_block.h"

namespace {

int32_t ViewMode() { return cockpitStateRecord != nullptr ? cockpitStateRecord->viewMode : 0; }

// A number outside the table gives null instead of a read past soundBuffers.
LPDIRECTSOUNDBUFFER Buffer(int32_t sound) { return sound >= 0 && sound < SOUND_COUNT ? soundBuffers[sound] : nullptr; }

}  // namespace

double SystemsIndicatedAirspeedKt() {
    // The record and the block inside it can each be absent, so both are tested.
    const AirDataBlock* airData = cockpitStateRecord != nullptr ? cockpitStateRecord->airDataBlock : nullptr;
    return airData != nullptr ? airData->calibratedAirspeedKt : 0.0;
}

// A negative or oversized preference would turn into a huge volume further on.
int32_t GaugeSoundVolume() {
    // Without the alert record the volume is 0, so sounds start silent.
    const int32_t volume = alertRecord != nullptr ? alertRecord->masterVolume : 0;
    return volume < 0 ? 0 : (volume > kFullSoundVolume ? kFullSoundVolume : volume);
}

void StartLoopingSound(int32_t sound, int32_t hubLevelMode) {
    ControlHubSound(Buffer(sound), kFullSoundVolume, SOUND_CONTROL_START, hubLevelMode);
    PlaySoundWithVolume(Buffer(sound), GaugeSoundVolume(), DSBPLAY_LOOPING, ViewMode(), SOUND_MODE_COCKPIT_ONLY);
}

void StopLoopingSound(int32_t sound, int32_t hubLevelMode) {
    ControlHubSound(Buffer(sound), 0, SOUND_CONTROL_STOP, hubLevelMode);
    StopSound(Buffer(sound));
}

void PlaySystemsSound(int32_t sound) {
    PlaySoundWithVolume(Buffer(sound), GaugeSoundVolume(), 0, ViewMode(), SOUND_MODE_COCKPIT_ONLY);
}
