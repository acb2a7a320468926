// The module's cockpit sounds: DirectSound sounds of its own, loaded from a file
// Sounds\<name>.WAV under the add-on folder or else from its WAVE resource, and six
// sounds it hands to the hub's loader. Loaded at the claiming Afds instance's
// pre-install, released at disconnect (see afds_frame).
#pragma once

#include <cstdint>

#include "sound/dsound.h"

// The DirectSound sounds in load order; the two HF sounds exist once per radio.
enum AfdsSound {
    SOUND_TIRE,
    SOUND_CAUTION,
    SOUND_WARNING,
    SOUND_ALTLEVEL,
    SOUND_FIRE,
    SOUND_GEAR,
    SOUND_IRUDC,
    SOUND_HF1_HASH,
    SOUND_HF1_UCT,
    SOUND_HF2_HASH,
    SOUND_HF2_UCT,
    SOUND_CHIME_HILO,
    SOUND_ALERT_HILO,
    SOUND_CHIME_HI,
    SOUND_GROUNDHORN,
    SOUND_CVR_TEST,
    SOUND_CVR_ERASE,
    SOUND_MIC_BUTTONS,
    SOUND_AUDIO_BUTTONS,
    SOUND_AP_DISCO,
    SOUND_STARTER_SWITCH,
    SOUND_AP_DISCOBAR_UP,
    SOUND_AP_DISCOBAR_DOWN,
    SOUND_EQUIP_COOLING,
    SOUND_PACKS,
    SOUND_FLAPS_UP,
    SOUND_FLAPS_DOWN,
    SOUND_POWER_XFER,
    SOUND_APU,
    SOUND_COUNT,
};

// The sounds the hub loads and plays for the module, in load order.
enum HubSound {
    HUB_SOUND_ASAIN,
    HUB_SOUND_ASAOUT,
    HUB_SOUND_AB_SEL,
    HUB_SOUND_AB_TRIP,
    HUB_SOUND_CHIME,
    HUB_SOUND_FAN,
    HUB_SOUND_COUNT,
};

const char* AfdsSoundName(int32_t sound);
const char* HubSoundName(int32_t sound);

// Each DirectSound sound has its own device and one static buffer; NULL when not loaded.
extern LPDIRECTSOUND soundDevices[SOUND_COUNT];
extern LPDIRECTSOUNDBUFFER soundBuffers[SOUND_COUNT];
// The hub loader's two slots per hub sound; slot B is the handle for the hub's
// sound control service.
extern void* hubSoundSlotA[HUB_SOUND_COUNT];
extern void* hubSoundSlotB[HUB_SOUND_COUNT];

// Volumes are 0..100; a level is the simulator view mode; modes 1, 2 and 4 scale
// the volume by the view (see the .cpp), any other mode keeps it.
enum SoundLevelMode {
    SOUND_MODE_PLAIN = 0,
    SOUND_MODE_COCKPIT_ONLY = 1,
    SOUND_MODE_OUTSIDE_LOUDER = 2,
    SOUND_MODE_OUTSIDE_ONLY = 4,
};

// A WAVE image found in a file or a resource: the parts ParseWave points at.
struct SoundImage {
    const uint8_t* format;
    uint32_t formatBytes;
    const uint8_t* data;
    uint32_t dataBytes;
    const void* mappedView;   // the file view to unmap after filling, or NULL
};

// 1 when the image is a RIFF WAVE whose "fmt " (at least 14 bytes) and "data"
// chunks lie within its imageBytes; each out pointer may be NULL when not wanted.
int32_t ParseWave(const uint8_t* image, uint32_t imageBytes, const uint8_t** format, uint32_t* formatBytes,
                  const uint8_t** data, uint32_t* dataBytes);
int32_t LoadSoundFile(const char* name, SoundImage* image);
int32_t LoadSoundResource(HMODULE module, const char* name, SoundImage* image);
int32_t FillSoundBuffer(LPDIRECTSOUNDBUFFER buffer, const uint8_t* data, uint32_t bytes);
LPDIRECTSOUNDBUFFER CreateBufferFromWave(LPDIRECTSOUND device, const char* name, HMODULE module);
LPDIRECTSOUNDBUFFER CreateSoundBuffer(LPDIRECTSOUND* deviceSlot, const char* name, HMODULE module);

// Looping: plays from where it stands; a volume of 0 stops it.
void StartSound(LPDIRECTSOUNDBUFFER buffer, int32_t volume, int32_t level, int32_t mode);
// From the start, once (flags 0) or looping (DSBPLAY_LOOPING); never stops it.
void PlaySoundWithVolume(LPDIRECTSOUNDBUFFER buffer, int32_t volume, uint32_t flags, int32_t level, int32_t mode);
void StopSound(LPDIRECTSOUNDBUFFER buffer);

// The usual one-shot of the AFDS logic: at the gauge-sound volume and the view
// mode, heard in the cockpit only.
void PlayCockpitSoundOnce(int32_t sound);
// The same for a hub sound, through the hub's sound control service.
void PlayHubSoundOnce(int32_t sound);

void LoadModuleSounds(HMODULE module);
void ReleaseModuleSounds(HMODULE module);

void ResetSoundPlayerState();
