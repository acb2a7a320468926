// The sound player: WAVE images from the add-on folder or the module's resources
// into static DirectSound buffers, the view-dependent volume law, play and stop.
#include "afds/module/sound_player.h"

#include <cmath>
#include <cstring>

#include "gaugekit/hub_records.h"
#include "gaugekit/hub_binding.h"

// Turns named WAVE sounds into DirectSound buffers and plays them at a volume scaled by the master
// setting and the current view. LoadModuleSounds has to run first: it asks the hub to load the hub
// sounds and gives each module sound a device and buffer of its own. The play routines then work
// from these four arrays, which are indexed by sound number, and treat a null entry as a sound
// that is not available. ReleaseModuleSounds undoes the load, after which the module sounds can be
// loaded again.
LPDIRECTSOUND soundDevices[SOUND_COUNT];
LPDIRECTSOUNDBUFFER soundBuffers[SOUND_COUNT];
void* hubSoundSlotA[HUB_SOUND_COUNT];
void* hubSoundSlotB[HUB_SOUND_COUNT];

namespace {

// The position in this table is the sound number, and the text serves both as the file name and as
// the resource name. HF_HASH and HF_UCT appear twice on purpose of indexing: each entry gets its
// own buffer, so the two copies start and stop independently.
const char* const kAfdsSoundNames[SOUND_COUNT] = {
    "TIRE", "CAUTION", "WARNING", "ALTLEVEL", "FIRE", "GEAR", "IRUDC", "HF_HASH", "HF_UCT", "HF_HASH",
    "HF_UCT", "CHIME_HILO", "ALERT_HILO", "CHIME_HI", "GROUNDHORN", "CVR_TEST", "CVR_ERASE", "MIC_BUTTONS",
    "AUDIO_BUTTONS", "AP_DISCO", "STARTER_SWITCH", "AP_DISCOBAR_UP", "AP_DISCOBAR_DOWN", "EQUIP_COOLING",
    "PACKS", "FLAPS_UP", "FLAPS_DOWN", "POWER_XFER", "APU",
};

const char* const kHubSoundNames[HUB_SOUND_COUNT] = {"ASAIN", "ASAOUT", "AB_SEL", "AB_TRIP", "CHIME", "FAN"};

// Static buffer, in software, with frequency and volume control.
constexpr DWORD kSoundBufferFlags = DSBCAPS_STATIC | DSBCAPS_LOCSOFTWARE | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLVOLUME;
static_assert(kSoundBufferFlags == 0xAA);

// The smallest "fmt " chunk that carries a usable format (the WAVEFORMAT fields up
// to the block alignment).
constexpr uint32_t kMinFormatBytes = 14;

// Volume 0..100 maps linearly onto -25 dB .. 0 dB.
constexpr double kVolumeFloor = -2500.0;
// Hundredths of a decibel per volume point, the unit SetVolume takes: volume 40 gives 40 * 25 -
// 2500 = -1500, or -15 dB.
constexpr double kVolumeStep = 25.0;

// Copies byte by byte because a chunk header need not be aligned for a 32-bit read. RIFF sizes are
// little-endian, as the processor is, so no swap is needed.
uint32_t ReadWord(const uint8_t* at) {
    uint32_t value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

// The volume as the view mode allows it: some sounds are heard only inside the
// cockpit, some only outside it, some softer inside.
double ViewScaledVolume(int32_t volume, int32_t level, int32_t mode) {
    // With volume 60, the outside-louder mode gives about 20 below VIEW_OUTSIDE_FROM, 3 exactly at
    // it and the full 60 above it. The outside-only mode gives 0, 3 and 60.
    double c = volume;
    switch (mode) {
        case SOUND_MODE_COCKPIT_ONLY:
            if (level >= VIEW_OUTSIDE_FROM) c = 0.0;
            break;
        case SOUND_MODE_OUTSIDE_LOUDER:
            if (level < VIEW_OUTSIDE_FROM) c = volume * 0.3333333333333333;
            else if (level == VIEW_OUTSIDE_FROM) c = volume * 0.05;
            break;
        case SOUND_MODE_OUTSIDE_ONLY:
            if (level < VIEW_OUTSIDE_FROM) c = 0.0;
            else if (level == VIEW_OUTSIDE_FROM) c = volume * 0.05;
            break;
        default:
            break;
    }
    // A preference outside 0..100 would ask DirectSound for a volume it refuses.
    if (c < 0.0) c = 0.0;
    // The clamp comes after the view scaling, so a volume of 150 at one third is heard as 50, not
    // as a third of 100.
    if (c > 100.0) c = 100.0;
    return c;
}

// The format as the buffer description wants it: the chunk's bytes, the rest of
// the 18-byte structure zero, so a short chunk is never read beyond its end.
WAVEFORMATEX CopyFormat(const SoundImage& image) {
    WAVEFORMATEX format = {};
    // A 14-byte chunk leaves the bits per sample and the extra size at zero; a longer chunk is cut
    // at the size of the structure.
    const uint32_t bytes = image.formatBytes < sizeof(format) ? image.formatBytes : sizeof(format);
    std::memcpy(&format, image.format, bytes);
    return format;
}

// Returns a buffer the caller owns, or null with nothing left allocated. The samples are copied
// into it, so the image may be unmapped as soon as this returns.
LPDIRECTSOUNDBUFFER CreateFilledBuffer(LPDIRECTSOUND device, const SoundImage& image) {
    WAVEFORMATEX format = CopyFormat(image);
    DSBUFFERDESC description = {};
    description.dwSize = sizeof(description);
    description.dwFlags = kSoundBufferFlags;
    description.dwBufferBytes = image.dataBytes;
    description.lpwfxFormat = &format;
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    if (FAILED(device->CreateSoundBuffer(&description, &buffer, nullptr)) || buffer == nullptr) return nullptr;
    if (!FillSoundBuffer(buffer, image.data, image.dataBytes)) {
        buffer->Release();
        return nullptr;
    }
    return buffer;
}

int32_t ViewMode() { return cockpitStateRecord != nullptr ? cockpitStateRecord->viewMode : 0; }
int32_t MasterVolume() { return alertRecord != nullptr ? alertRecord->masterVolume : 0; }

}  // namespace

const char* AfdsSoundName(int32_t sound) {
    return sound >= 0 && sound < SOUND_COUNT ? kAfdsSoundNames[sound] : "";
}

const char* HubSoundName(int32_t sound) {
    return sound >= 0 && sound < HUB_SOUND_COUNT ? kHubSoundNames[sound] : "";
}

// Walks the chunks in whatever order they come and takes the first "fmt " and the first "data". A
// caller that passes null for format or data is not asking for that chunk, and its absence is then
// no failure. On a return of 0 an output may already have been written, so only the return value
// tells whether the pointers can be used.
int32_t ParseWave(const uint8_t* image, uint32_t imageBytes, const uint8_t** format, uint32_t* formatBytes,
                  const uint8_t** data, uint32_t* dataBytes) {
    if (image == nullptr || imageBytes < 12) return 0;
    if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) return 0;
    // The walk never leaves the image: a RIFF size beyond it makes the image invalid.
    const uint64_t riffEnd = 8ull + ReadWord(image + 4);
    if (riffEnd > imageBytes) return 0;
    bool formatFound = format == nullptr;
    bool dataFound = data == nullptr;
    // The offsets are 64-bit so that a chunk size near 4 GB cannot wrap round and pass the bounds
    // check below.
    uint64_t chunk = 12;
    while (chunk + 8 <= riffEnd) {
        const uint8_t* header = image + chunk;
        const uint32_t size = ReadWord(header + 4);
        const uint64_t body = chunk + 8;
        if (body + size > riffEnd) return 0;
        if (!formatFound && std::memcmp(header, "fmt ", 4) == 0) {
            if (size < kMinFormatBytes) return 0;
            *format = image + body;
            if (formatBytes != nullptr) *formatBytes = size;
            formatFound = true;
        } else if (!dataFound && std::memcmp(header, "data", 4) == 0) {
            *data = image + body;
            if (dataBytes != nullptr) *dataBytes = size;
            dataFound = true;
        }
        if (formatFound && dataFound) return 1;
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a body at 20
        // with size 5 puts the next header at 26.
        chunk = body + size + (size & 1);
    }
    return 0;
}

// On success the image points into a mapped view of the file, and the caller must unmap mappedView
// once it has finished with the samples.
int32_t LoadSoundFile(const char* name, SoundImage* image) {
    if (image == nullptr || name == nullptr || hubMainRecord == nullptr || hubMainRecord->addonPath == nullptr) {
        return 0;
    }
    // A path that does not fit the buffer is refused; the resource then serves.
    char path[MAX_PATH];
    const size_t length = std::strlen(hubMainRecord->addonPath) + std::strlen("Sounds\\") + std::strlen(name) +
                          std::strlen(".WAV");
    // Equality is refused too, as the terminating zero needs a place. wsprintfA is given no buffer
    // size, so this check is what bounds the write. The folder is joined without a separator and
    // must bring its own trailing backslash.
    if (length >= sizeof(path)) return 0;
    wsprintfA(path, "%sSounds\\%s.WAV", hubMainRecord->addonPath, name);

    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    const DWORD fileBytes = GetFileSize(file, nullptr);
    // An empty file cannot be mapped, so it is turned away here together with a failed size query.
    HANDLE mapping = fileBytes != INVALID_FILE_SIZE && fileBytes != 0
                         ? CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr)
                         : nullptr;
    // The mapping keeps the file open by itself, and later the view keeps the mapping, so each
    // handle can be closed as soon as the next stage exists.
    CloseHandle(file);
    if (mapping == nullptr) return 0;
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    CloseHandle(mapping);
    if (view == nullptr) return 0;

    if (!ParseWave(static_cast<const uint8_t*>(view), fileBytes, &image->format, &image->formatBytes, &image->data,
                   &image->dataBytes)) {
        UnmapViewOfFile(view);
        return 0;
    }
    image->mappedView = view;
    return 1;
}

int32_t LoadSoundResource(HMODULE module, const char* name, SoundImage* image) {
    if (image == nullptr || name == nullptr) return 0;
    HRSRC resource = FindResourceA(module, name, "WAVE");
    if (resource == nullptr) return 0;
    HGLOBAL loaded = LoadResource(module, resource);
    if (loaded == nullptr) return 0;
    const void* bytes = LockResource(loaded);
    if (bytes == nullptr) return 0;
    // Resource memory belongs to the loaded module and is not a mapped view; null marks that there
    // is nothing to unmap.
    image->mappedView = nullptr;
    return ParseWave(static_cast<const uint8_t*>(bytes), SizeofResource(module, resource), &image->format,
                     &image->formatBytes, &image->data, &image->dataBytes);
}

int32_t FillSoundBuffer(LPDIRECTSOUNDBUFFER buffer, const uint8_t* data, uint32_t bytes) {
    if (buffer == nullptr || data == nullptr || bytes == 0) return 0;
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD part1Bytes = 0;
    DWORD part2Bytes = 0;
    if (FAILED(buffer->Lock(0, bytes, &part1, &part1Bytes, &part2, &part2Bytes, 0))) return 0;
    // The two parts together never hold more than was asked for.
    if (part1Bytes > bytes) part1Bytes = bytes;
    // Part one is limited first, so this unsigned subtraction cannot go below zero.
    if (part2Bytes > bytes - part1Bytes) part2Bytes = bytes - part1Bytes;
    std::memcpy(part1, data, part1Bytes);
    // Lock splits the range in two when it runs past the end of the circular buffer; the second
    // part continues where the first stopped.
    if (part2 != nullptr && part2Bytes != 0) std::memcpy(part2, data + part1Bytes, part2Bytes);
    buffer->Unlock(part1, part1Bytes, part2, part2Bytes);
    return 1;
}

// The add-on folder takes precedence, so a file there replaces the built-in sound of the same
// name; the resource is tried when the file is missing, malformed or yields no buffer.
LPDIRECTSOUNDBUFFER CreateBufferFromWave(LPDIRECTSOUND device, const char* name, HMODULE module) {
    if (device == nullptr) return nullptr;
    SoundImage image = {};
    if (LoadSoundFile(name, &image)) {
        LPDIRECTSOUNDBUFFER buffer = CreateFilledBuffer(device, image);
        UnmapViewOfFile(image.mappedView);
        // A file that gives no buffer (an empty data chunk) is as good as a malformed one.
        if (buffer != nullptr) return buffer;
        // The old pointers lead into the view just unmapped and must not survive into the resource
        // attempt.
        image = {};
    }
    if (LoadSoundResource(module, name, &image)) return CreateFilledBuffer(device, image);
    return nullptr;
}

// The device stays in the slot even when no buffer could be made, and the caller remains
// responsible for releasing it.
LPDIRECTSOUNDBUFFER CreateSoundBuffer(LPDIRECTSOUND* deviceSlot, const char* name, HMODULE module) {
    HWND window = FindWindowExA(nullptr, nullptr, kSimulatorWindowClass, nullptr);
    if (FAILED(DirectSoundCreate(nullptr, deviceSlot, nullptr)) || *deviceSlot == nullptr) {
        *deviceSlot = nullptr;
        return nullptr;
    }
    (*deviceSlot)->SetCooperativeLevel(window, DSSCL_NORMAL);
    return CreateBufferFromWave(*deviceSlot, name, module);
}

// Starts or adjusts a looping sound without rewinding it. Play on a buffer that is already looping
// lets it run on, so repeated calls can follow a changing volume or view without a restart.
void StartSound(LPDIRECTSOUNDBUFFER buffer, int32_t volume, int32_t level, int32_t mode) {
    if (buffer == nullptr) return;
    if (volume == 0) {
        buffer->Stop();
        return;
    }
    const double c = ViewScaledVolume(volume, level, mode);
    // Truncates the product before adding the floor, unlike PlaySoundWithVolume, which truncates
    // the sum: for c = 33.33 this gives -1667 and the other -1666.
    buffer->SetVolume(static_cast<LONG>(kVolumeFloor - std::trunc(c * -kVolumeStep)));
    if (c != 0.0) buffer->Play(0, 0, DSBPLAY_LOOPING);
}

void PlaySoundWithVolume(LPDIRECTSOUNDBUFFER buffer, int32_t volume, uint32_t flags, int32_t level, int32_t mode) {
    if (buffer == nullptr) return;
    // Rewinds first, so a sound still playing starts over from its beginning.
    buffer->SetCurrentPosition(0);
    const double c = ViewScaledVolume(volume, level, mode);
    buffer->SetVolume(static_cast<LONG>(std::trunc(c * kVolumeStep + kVolumeFloor)));
    if (c != 0.0) buffer->Play(0, 0, flags);
}

void StopSound(LPDIRECTSOUNDBUFFER buffer) {
    if (buffer == nullptr) return;
    buffer->Stop();
    buffer->SetCurrentPosition(0);
}

// Without the alert record the master volume reads as 0 and nothing is started.
void PlayCockpitSoundOnce(int32_t sound) {
    if (sound < 0 || sound >= SOUND_COUNT) return;
    PlaySoundWithVolume(soundBuffers[sound], MasterVolume(), 0, ViewMode(), SOUND_MODE_COCKPIT_ONLY);
}

// A hub sound is played by the hub that loaded it, through its sound control
// service with the loader's handle (slot B).
void PlayHubSoundOnce(int32_t sound) {
    if (sound < 0 || sound >= HUB_SOUND_COUNT || hubSoundSlotB[sound] == nullptr) return;
    if (hubMainRecord == nullptr || hubMainRecord->soundControlService == nullptr) return;
    hubMainRecord->soundControlService(hubSoundSlotB[sound], MasterVolume(), SOUND_CONTROL_START, SOUND_MODE_COCKPIT_ONLY);
}

void LoadModuleSounds(HMODULE module) {
    for (int32_t sound = 0; sound < HUB_SOUND_COUNT; ++sound) {
        if (hubMainRecord == nullptr || hubMainRecord->hubSoundService == nullptr) break;
        hubMainRecord->hubSoundService(module, &hubSoundSlotA[sound], &hubSoundSlotB[sound], SOUND_LOADER_LOAD,
                                       kHubSoundNames[sound], 0);
    }
    for (int32_t sound = 0; sound < SOUND_COUNT; ++sound) {
        // A sound that already has a device is skipped, so a second call neither leaks devices nor
        // reloads buffers; only sounds whose device could not be created are tried again.
        if (soundDevices[sound] != nullptr) continue;
        soundBuffers[sound] = CreateSoundBuffer(&soundDevices[sound], kAfdsSoundNames[sound], module);
    }
}

void ReleaseModuleSounds(HMODULE module) {
    for (int32_t sound = 0; sound < HUB_SOUND_COUNT; ++sound) {
        if (hubMainRecord == nullptr || hubMainRecord->hubSoundService == nullptr) break;
        hubMainRecord->hubSoundService(module, &hubSoundSlotA[sound], &hubSoundSlotB[sound], SOUND_LOADER_RELEASE,
                                       kHubSoundNames[sound], 0);
    }
    for (int32_t sound = 0; sound < SOUND_COUNT; ++sound) {
        if (soundDevices[sound] == nullptr) continue;
        soundDevices[sound]->Release();
        soundDevices[sound] = nullptr;
        // The device took its buffer with it: nothing may play through it again.
        soundBuffers[sound] = nullptr;
    }
}

// Forgets the pointers without releasing anything, so devices still held must go through
// ReleaseModuleSounds first.
void ResetSoundPlayerState() {
    for (int32_t sound = 0; sound < SOUND_COUNT; ++sound) {
        soundDevices[sound] = nullptr;
        soundBuffers[sound] = nullptr;
    }
    for (int32_t sound = 0; sound < HUB_SOUND_COUNT; ++sound) {
        hubSoundSlotA[sound] = nullptr;
        hubSoundSlotB[sound] = nullptr;
    }
}
