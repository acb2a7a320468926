// The hub's services as the gauge modules call them through the HubMainRecord:
// the key tests answer from the computer keyboard and the joystick; the click,
// announcement and sound services record their calls.
#include <array>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <string>
#include <vector>

#include "gaugekit/records/all_records.h"
#include "hub/hub.h"
#include "sound/dsound.h"
#include "sound/dsound_host.h"
#include "win32/host.h"

namespace hub {

namespace {

constexpr int kAssignmentWords = 193;

// An assignment word in the hub's format: bits 0-7 the virtual key (0 none),
// bits 8-11 the modifiers (1 Shift, 2 Ctrl, 4 Alt, 8 Tab), byte 2 a joystick
// button code (bits 0-4 button 1..31, bits 5-7 joystick id).
constexpr uint32_t VirtualKeyOf(uint32_t word) { return word & 0xFF; }
constexpr uint32_t ModifiersOf(uint32_t word) { return (word >> 8) & 0xF; }
constexpr uint32_t JoystickCodeOf(uint32_t word) { return (word >> 16) & 0xFF; }
constexpr uint32_t ButtonOf(uint32_t joystickCode) { return joystickCode & 0x1F; }   // 0 none

constexpr int32_t kNotScripted = -1;
constexpr std::array<int32_t, kAssignmentWords> FilledWith(int32_t value) {
    std::array<int32_t, kAssignmentWords> words{};
    words.fill(value);
    return words;
}

struct KeyState {
    // Key-downs seen by the hub's keyboard hook, auto-repeats included, and the
    // presses (first downs) alone.
    std::array<uint32_t, 256> downs{};
    std::array<uint32_t, 256> presses{};
    // What each word's mode-1 and mode-5 tests saw last: a word of the hub's
    // assignment record by its index (the modules test about 160 a frame), any
    // other by its address.
    std::array<uint32_t, kAssignmentWords> mode1SeenAt{};
    std::array<uint32_t, kAssignmentWords> mode5SeenAt{};
    std::array<bool, kAssignmentWords> joystickHeldAtMode1At{};
    std::unordered_map<const uint32_t*, uint32_t> mode1Seen;
    std::unordered_map<const uint32_t*, uint32_t> mode5Seen;
    std::unordered_map<const uint32_t*, bool> joystickHeldAtMode1;
    bool joystickEverHeldAtMode1 = false;   // until then every word's slot reads false
    // The forced result of each word of the record a script set (-1 none), and
    // how many there are: the tests ask it some 180 times a frame.
    std::array<int32_t, kAssignmentWords> scriptedAt = FilledWith(kNotScripted);
    int32_t scriptedCount = 0;
    HHOOK hook = nullptr;
};

KeyState keys;
std::vector<HubServiceCall> calls;

// A hub sound: its own DirectSound device and buffer, the buffer being the
// handle the modules hold in slot B (the air-conditioning logic sets the fan's
// playback frequency on it). The data carries the sound's label so that what
// plays is recorded by name.
struct LoadedSound {
    std::string name;
    LPDIRECTSOUND device;
    LPDIRECTSOUNDBUFFER buffer;
};
std::vector<LoadedSound*> sounds;

LoadedSound* CreateHubSound(const char* name) {
    auto* sound = new LoadedSound{name != nullptr ? name : "", nullptr, nullptr};
    if (FAILED(DirectSoundCreate(nullptr, &sound->device, nullptr))) return sound;
    std::vector<uint8_t> data(64, 0x80);
    snprintf(reinterpret_cast<char*>(data.data()), 49, "SND:%s", sound->name.c_str());
    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0};
    DSBUFFERDESC description = {sizeof(DSBUFFERDESC), DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLFREQUENCY,
                                static_cast<DWORD>(data.size()), 0, &format, {}};
    if (FAILED(sound->device->CreateSoundBuffer(&description, &sound->buffer, nullptr))) return sound;
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD bytes1 = 0;
    DWORD bytes2 = 0;
    if (SUCCEEDED(sound->buffer->Lock(0, static_cast<DWORD>(data.size()), &part1, &bytes1, &part2, &bytes2,
                                      DSBLOCK_ENTIREBUFFER))) {
        memcpy(part1, data.data(), bytes1);
        if (part2 != nullptr) memcpy(part2, data.data() + bytes1, bytes2);
        sound->buffer->Unlock(part1, bytes1, part2, bytes2);
    }
    return sound;
}

void ReleaseHubSound(LoadedSound* sound) {
    if (sound->device != nullptr) sound->device->Release();   // releases its buffer too
    delete sound;
}

// Volume 0..100 as DirectSound attenuation: 0 is silence, 100 full.
LONG HubVolume(int32_t volume) {
    if (volume <= 0) return DSBVOLUME_MIN;
    if (volume >= 100) return DSBVOLUME_MAX;
    return static_cast<LONG>(-25 * (100 - volume));
}

KeyAssignmentRecord* Assignments() {
    return static_cast<KeyAssignmentRecord*>(Table()->entries[HUB_ENTRY_KEY_ASSIGNMENT]);
}

int32_t WordIndex(const uint32_t* word) {
    auto* base = reinterpret_cast<const uint32_t*>(Assignments());
    if (base == nullptr || word < base || word >= base + kAssignmentWords) return -1;
    return static_cast<int32_t>(word - base);
}

bool ModifiersHeld(uint32_t modifiers) {
    auto held = [](int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; };
    return ((modifiers & 1) != 0) == held(VK_SHIFT) && ((modifiers & 2) != 0) == held(VK_CONTROL) &&
           ((modifiers & 4) != 0) == held(VK_MENU) && ((modifiers & 8) != 0) == held(VK_TAB);
}

bool JoystickHeld(uint32_t code) {
    const uint32_t button = ButtonOf(code);
    if (button == 0) return false;
    JOYINFOEX info = {};
    info.dwSize = sizeof(info);
    info.dwFlags = JOY_RETURNBUTTONS;
    if (joyGetPosEx((code >> 5) & 0x7, &info) != JOYERR_NOERROR) return false;
    return (info.dwButtons >> (button - 1)) & 1;
}

bool KeyHeld(uint32_t word) {
    const uint32_t vk = VirtualKeyOf(word);
    if (vk != 0 && (GetAsyncKeyState(static_cast<int>(vk)) & 0x8000) && ModifiersHeld(ModifiersOf(word))) return true;
    return JoystickHeld(JoystickCodeOf(word));
}

// A word's slot of what its tests saw (0 or false before its first test).
template <class T>
T& SeenSlot(std::array<T, kAssignmentWords>& byIndex, std::unordered_map<const uint32_t*, T>& byAddress,
            const uint32_t* word) {
    const int32_t index = WordIndex(word);
    return index >= 0 ? byIndex[static_cast<size_t>(index)] : byAddress[word];
}

// A new count since this word's last test of the same mode.
bool CountAdvanced(uint32_t& seen, const uint32_t* word, uint32_t count) {
    const bool advanced = count != seen;
    seen = count;
    return advanced && ModifiersHeld(ModifiersOf(*word));
}

// A joystick button has no auto-repeat: a mode-1 test sees each press once.
bool JoystickPressedSince(const uint32_t* word) {
    const bool held = JoystickHeld(JoystickCodeOf(*word));
    bool& wasHeld = SeenSlot(keys.joystickHeldAtMode1At, keys.joystickHeldAtMode1, word);
    const bool pressed = held && !wasHeld;
    wasHeld = held;
    if (held) keys.joystickEverHeldAtMode1 = true;
    return pressed;
}

int32_t ScriptedResult(const uint32_t* word) {
    const int32_t index = WordIndex(word);
    return index >= 0 ? keys.scriptedAt[static_cast<size_t>(index)] : kNotScripted;
}

// Most words name neither a key nor a button: nothing is down whatever the
// mode, and nothing is asked (a mode-1 test still notes its button up, where a
// button was ever seen held).
bool Unassigned(uint32_t value) { return VirtualKeyOf(value) == 0 && ButtonOf(JoystickCodeOf(value)) == 0; }

[[gnu::noinline]] int32_t FullKeyTest(uint32_t* word, int32_t mode) {
    const uint32_t value = *word;
    if (keys.scriptedCount > 0) {
        if (const int32_t forced = ScriptedResult(word); forced != kNotScripted) return forced;
    }
    const uint32_t vk = VirtualKeyOf(value);
    switch (mode) {
        case 1: {
            const bool newKeyDown =
                vk != 0 && CountAdvanced(SeenSlot(keys.mode1SeenAt, keys.mode1Seen, word), word, keys.downs[vk]);
            return (newKeyDown || JoystickPressedSince(word)) ? 1 : 0;
        }
        case 5:
            return (vk != 0 && CountAdvanced(SeenSlot(keys.mode5SeenAt, keys.mode5Seen, word), word, keys.presses[vk])) ? 1 : 0;
        case 0:
        case 3:
        case 4:
        default: return KeyHeld(value) ? 1 : 0;
    }
}

// The usual answer kept short: the modules test some 180 words a frame.
int32_t KeyTest(uint32_t* word, int32_t mode) {
    if (keys.scriptedCount == 0 && Unassigned(*word) && (mode != 1 || !keys.joystickEverHeldAtMode1)) return 0;
    return FullKeyTest(word, mode);
}

int32_t KeyEventTest(uint32_t* word, int32_t one, int32_t modifiers, int32_t virtualKey) {
    if (const int32_t forced = ScriptedResult(word); forced != kNotScripted) return forced;
    const uint32_t value = *word;
    return VirtualKeyOf(value) != 0 && static_cast<int32_t>(VirtualKeyOf(value)) == virtualKey &&
           static_cast<int32_t>(ModifiersOf(value)) == modifiers;
}

LRESULT CALLBACK CountKeys(int code, WPARAM virtualKey, LPARAM flags) {
    if (code == HC_ACTION && virtualKey < 256 && (flags & 0x80000000) == 0) {
        ++keys.downs[virtualKey];
        if ((flags & 0x40000000) == 0) ++keys.presses[virtualKey];
    }
    return CallNextHookEx(keys.hook, code, virtualKey, flags);
}

void RecordKind(const char* service, int32_t kind) { RecordCall(service, &kind, 1, 0.0, nullptr); }
void SwitchSound(int32_t kind) { RecordKind("SwitchSoundService", kind); }
void SwitchSound2(int32_t kind) { RecordKind("SwitchSoundService2", kind); }
void FuelControlSound(int32_t kind) { RecordKind("FuelControlSoundService", kind); }

void NumberedSound(int32_t number, double volume, int32_t mode) {
    const int32_t args[] = {number, mode};
    RecordCall("NumberedSoundService", args, 2, volume, nullptr);
}

LoadedSound* FindSound(void* handle) {
    if (handle == nullptr) return nullptr;
    for (LoadedSound* sound : sounds) {
        if (sound->buffer == handle) return sound;
    }
    return nullptr;
}

// A gauge module's own looping sound, by its DirectSound buffer: 1 starts it
// looping, 2 sets its volume, a negative action stops it. Anything that is not a
// live buffer is left alone.
void ControlModuleBuffer(void* handle, int32_t volume, int32_t action) {
    if (dsoundhost::LiveBufferLabel(handle).empty()) return;
    auto* buffer = static_cast<LPDIRECTSOUNDBUFFER>(handle);
    if (action < 0) {
        buffer->Stop();
        return;
    }
    buffer->SetVolume(HubVolume(volume));
    if (action == 1) buffer->Play(0, 0, DSBPLAY_LOOPING);
}

void SoundControl(void* handle, int32_t volume, int32_t action, int32_t levelMode) {
    const int32_t args[] = {static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)), volume, action, levelMode};
    LoadedSound* sound = FindSound(handle);
    const std::string name = sound != nullptr ? sound->name : dsoundhost::LiveBufferLabel(handle);
    RecordCall("SoundControlService", args, 4, 0.0, name.empty() ? nullptr : name.c_str());
    if (handle == nullptr && action == -2) {
        // Stop every hub sound (the AFDS disconnect).
        for (LoadedSound* each : sounds) {
            if (each->buffer != nullptr) each->buffer->Stop();
        }
        return;
    }
    if (sound == nullptr) {
        ControlModuleBuffer(handle, volume, action);
        return;
    }
    if (sound->buffer == nullptr) return;
    if (action < 0) {
        sound->buffer->Stop();
        return;
    }
    sound->buffer->SetVolume(HubVolume(volume));
    sound->buffer->SetCurrentPosition(0);
    sound->buffer->Play(0, 0, 0);
}

// Load fills both slots with the sound's handle; play and release take them.
void HubSound(void* module, void** slotA, void** slotB, int32_t action, const char* name, int32_t flags) {
    const int32_t args[] = {static_cast<int32_t>(reinterpret_cast<intptr_t>(module)), action, flags};
    RecordCall("HubSoundService", args, 3, 0.0, name);
    if (slotA == nullptr || slotB == nullptr) return;
    switch (action) {
        case 0: {
            LoadedSound* sound = CreateHubSound(name);
            sounds.push_back(sound);
            *slotA = sound;
            *slotB = sound->buffer;
            break;
        }
        case 1:
            if (LoadedSound* sound = FindSound(*slotB)) {
                sound->buffer->SetCurrentPosition(0);
                sound->buffer->Play(0, 0, 0);
            }
            break;
        case -1:
            if (LoadedSound* sound = FindSound(*slotB)) {
                std::erase(sounds, sound);
                ReleaseHubSound(sound);
            }
            *slotA = nullptr;
            *slotB = nullptr;
            break;
        default:
            break;
    }
}

}  // namespace

void InstallServices() {
    auto* hubMain = static_cast<HubMainRecord*>(Table()->entries[HUB_ENTRY_HUB_MAIN]);
    hubMain->keyTest = KeyTest;
    hubMain->keyEventTest = KeyEventTest;
    hubMain->switchSoundService = SwitchSound;
    hubMain->switchSoundService2 = SwitchSound2;
    hubMain->fuelControlSoundService = FuelControlSound;
    hubMain->numberedSoundService = NumberedSound;
    hubMain->soundControlService = SoundControl;
    hubMain->hubSoundService = HubSound;
    // Hooked afresh each time: a hook of an earlier life of the process is gone.
    if (keys.hook != nullptr) UnhookWindowsHookEx(keys.hook);
    keys.hook = SetWindowsHookExA(WH_KEYBOARD, CountKeys, nullptr, GetCurrentThreadId());
}

void RecordCall(const char* service, const int32_t* args, int argCount, double value, const char* text) {
    HubServiceCall call = {};
    call.service = service;
    for (int i = 0; i < argCount && i < 4; ++i) call.args[i] = args[i];
    call.value = value;
    if (text != nullptr) snprintf(call.text, sizeof(call.text), "%s", text);
    calls.push_back(call);
}

int32_t CallCount() { return static_cast<int32_t>(calls.size()); }
const HubServiceCall* Call(int32_t index) {
    return index >= 0 && index < CallCount() ? &calls[static_cast<size_t>(index)] : nullptr;
}
void ClearCalls() { calls.clear(); }

void SetAssignment(int32_t word, uint32_t assignment) {
    if (KeyAssignmentRecord* record = Assignments(); record != nullptr && word >= 0 && word < kAssignmentWords) {
        reinterpret_cast<uint32_t*>(record)[word] = assignment;
    }
}

// Only a word of the record is ever asked for: a script's other words change nothing.
void SetKeyTestResult(int32_t word, int32_t result) {
    if (word < 0 || word >= kAssignmentWords) return;
    int32_t& forced = keys.scriptedAt[static_cast<size_t>(word)];
    keys.scriptedCount += (result >= 0 ? 1 : 0) - (forced != kNotScripted ? 1 : 0);
    forced = result >= 0 ? result : kNotScripted;
}

void ResetKeyState() {
    HHOOK hook = keys.hook;
    keys = KeyState{};
    keys.hook = hook;
    for (LoadedSound* sound : sounds) ReleaseHubSound(sound);
    sounds.clear();
    calls.clear();
}

}  // namespace hub
