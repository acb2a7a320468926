// HubMainRecord (hub entry 13): how the hub talks to the gauge modules. The hub
// posts commands and offers its services here, keeps the options and choices of
// its dialogs, and holds the claim of the AFDS frame loop. Bytes not named are
// the hub's own and never touched by a gauge module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gaugekit/records/command_codes.h"
#include "gaugekit/records/fields.h"
#include "win32/win32.h"

// The hub's services. Any of them may be NULL; callers test before calling.
// Key test: nonzero while the key or button assigned to the word is active (modes
// 0, 1, 3, 4, 5; the hub's README gives their meaning).
typedef int32_t (*HubKeyTestFn)(uint32_t* word, int32_t mode);
// The key test's modes: held now (0, and 3 and 4 for the controls that act while
// a key is held: the brake pedals, knobs and rudder trim, and the manual stab
// trim); a key-down since the word's last test, auto-repeats included (1); a new
// press, auto-repeats not counted (5).
enum KeyTestMode : int32_t {
    KEY_TEST_HELD = 0,
    KEY_TEST_KEY_DOWN = 1,
    KEY_TEST_HELD_CONTROL = 3,
    KEY_TEST_HELD_TRIM = 4,
    KEY_TEST_NEW_PRESS = 5,
};
// Key-event test: nonzero when the keyboard event (virtual key with modifier bits
// 1 Shift, 2 Ctrl, 4 Alt, 8 Tab) is the one assigned to the word; callers pass 1.
typedef int32_t (*HubKeyEventTestFn)(uint32_t* word, int32_t one, int32_t modifiers, int32_t virtualKey);
// Click of a switch: kind 0 for push buttons, 1 for switches.
typedef void (*HubSwitchSoundFn)(int32_t kind);
// Numbered announcement; (1, 0.0, 3) on connect and (1, 0.0, 4) on disconnect.
typedef void (*HubNumberedSoundFn)(int32_t number, double volume, int32_t mode);
// A sound loaded through the sound loader: volume 0..100, action -1 stop, else
// play; level mode 1, 2 or 4 (the sound player's modes). (NULL, 0, -2, 1) stops them all.
typedef void (*HubSoundControlFn)(void* handle, int32_t volume, int32_t action, int32_t levelMode);
// Sound volumes run 0..100: the sound control's, the sound player's,
// AlertRecord.masterVolume and the audio panels' volumes (RadioAudioRecord).
inline constexpr int32_t kFullSoundVolume = 100;
// The sound control's actions: a sound starts with 1 and takes a new volume with 2.
enum SoundControlAction : int32_t {
    SOUND_CONTROL_STOP_ALL = -2,   // with no handle
    SOUND_CONTROL_STOP = -1,
    SOUND_CONTROL_START = 1,
    SOUND_CONTROL_VOLUME = 2,
};
// Sound loader: action 0 loads the module's WAVE resource into both slots, 1
// plays, -1 releases; slot B holds the sound's DirectSound buffer.
typedef void (*HubSoundServiceFn)(void* module, void** slotA, void** slotB, int32_t action, const char* name,
                                  int32_t flags);
enum SoundLoaderAction : int32_t { SOUND_LOADER_RELEASE = -1, SOUND_LOADER_LOAD = 0, SOUND_LOADER_PLAY = 1 };

inline constexpr int kFailureCandidateSlots = 150;

// timerMode: the elapsed-time counter runs unless it is 0 or 3.
inline constexpr bool ElapsedTimerRuns(uint8_t timerMode) { return timerMode != 0 && timerMode != 3; }

// Ground request bits (+0x34c), raised by the hub's ground-request menu and the
// audio system's reminders, cleared when a request completes.
enum GroundRequestBit : uint32_t {
    GROUND_REQUEST_INTERPHONE = 0x01,
    GROUND_REQUEST_FAILURE_REPAIR = 0x02,
    GROUND_REQUEST_RAT_RESTOW = 0x04,
    GROUND_REQUEST_OXYGEN_MASKS_RESTOW = 0x08,
    GROUND_REQUEST_FIRE_BOTTLE_REFILL = 0x10,
    GROUND_REQUEST_DRIVE_RECONNECTION = 0x20,
    GROUND_REQUEST_DISCONNECT_EXTERNAL_SERVICES = 0x40,
    GROUND_REQUEST_DISCONNECT_EXTERNAL_POWER = 0x80,
    GROUND_REQUEST_DISCONNECT_EXTERNAL_AIR = 0x100,
    GROUND_REQUEST_DISCONNECT_INTERPHONE = 0x400,
    GROUND_REQUESTS_BUSY = 0x7FF,   // any of these: the hub is busy
};

// High halves of the command value that mark exactly +1.0 and -1.0 (with a zero
// low half).
inline constexpr uint32_t kCommandValueHighPlusOne = 0x3FF00000u;
inline constexpr uint32_t kCommandValueHighMinusOne = 0xBFF00000u;

struct HubMainRecord {
    uint8_t reserved_0x0[4];
    HubKeyTestFn keyTest;                 // +0x4, through HubKeyPressed
    HubKeyEventTestFn keyEventTest;       // +0x8, through HubKeyEventMatches (FMC keyboard hook)
    uint8_t reserved_0xc[0x1c];
    int32_t firstOfficerResetsAltimeter;  // +0x28 option
    uint8_t reserved_0x2c[4];
    // Nonzero while the hub holds the aircraft logic; the systems update runs its
    // hold sequence and then clears it.
    int32_t holdFlag;
    uint8_t reserved_0x34[0xa];
    uint16_t failureCandidateCount;       // may exceed the slots; readers bound it
    uint16_t failureCandidates[kFailureCandidateSlots];   // random failure codes
    int32_t slewing;                      // written by the AFDS update
    int32_t paused;                       // the simulation is judged paused (AFDS update)
    uint8_t reserved_0x174[4];
    int32_t pushbackDisconnectInterphone; // pushback dialog: disconnect the interphone after the push
    uint8_t reserved_0x17c[0xc];
    int32_t pushbackWithEngineStart;      // nonzero: engines started during the push (announcement 31, else 32)
    uint16_t pushbackDistanceM;           // 0 = no request; cleared by the systems when the push ends
    uint16_t pushbackTurnAnglePlus90;     // 90 straight back, below/above 90 a turn to either side
    int32_t pushbackStepTickMs;           // tick count of the last pushback step
    // Start ticks (ms) of the timed ground connections; -1 = no request.
    int32_t externalPowerConnectTickMs;
    int32_t externalPowerDisconnectTickMs;
    int32_t externalAirConnectTickMs;
    int32_t externalAirDisconnectTickMs;
    int32_t afdsAlive;                    // 1 every systems update, 0 at the AFDS disconnect; read by the hub
    // 1 while no brake source is available; the AFDS pre-kill sends 0x10306 and clears it.
    int32_t brakeSourceLost;
    uint8_t reserved_0x1ac[0x190];
    int32_t commandCode;                  // external command, 0 none; the executing module clears it
    double commandValue;                  // its value; +0x344 is the high half (CommandValueHighWord)
    uint8_t reserved_0x348[4];
    uint32_t groundRequestBits;           // GroundRequestBit
    HWND simulatorWindow;                 // owner of message boxes, target of 0x602/0x603
    char* claimString;                    // claim buffer: parameter string of the Afds instance running the frame loop
    uint8_t reserved_0x358[8];
    char* addonPath;                      // add-on folder, ending in a backslash
    HubSwitchSoundFn switchSoundService;
    HubSwitchSoundFn switchSoundService2;       // guarded switches
    HubSwitchSoundFn fuelControlSoundService;
    HubNumberedSoundFn numberedSoundService;
    int32_t firstOfficerActive;           // option, also set by command 400
    int32_t firstOfficerHandlesGear;      // option
    int32_t firstOfficerHandlesFlaps;     // option
    uint8_t reserved_0x380[4];
    int32_t firstOfficerResetsMcpAltitude;   // option
    int32_t firstOfficerAltitudeFt;          // the altitude the first officer sets
    uint8_t reserved_0x38c[0x10];
    HubSoundControlFn soundControlService;
    HubSoundServiceFn hubSoundService;
    uint8_t reserved_0x3a4[5];
    uint8_t timerMode;                    // ElapsedTimerRuns
    uint8_t reserved_0x3aa[2];
    int32_t elapsedSeconds;               // written by the AFDS update, read by the hub
};

static_assert(sizeof(HubMainRecord) == 0x3b0);
static_assert(offsetof(HubMainRecord, keyTest) == 0x4);
static_assert(offsetof(HubMainRecord, keyEventTest) == 0x8);
static_assert(offsetof(HubMainRecord, firstOfficerResetsAltimeter) == 0x28);
static_assert(offsetof(HubMainRecord, holdFlag) == 0x30);
static_assert(offsetof(HubMainRecord, failureCandidateCount) == 0x3e);
static_assert(offsetof(HubMainRecord, failureCandidates) == 0x40);
static_assert(offsetof(HubMainRecord, slewing) == 0x16c);
static_assert(offsetof(HubMainRecord, paused) == 0x170);
static_assert(offsetof(HubMainRecord, pushbackDisconnectInterphone) == 0x178);
static_assert(offsetof(HubMainRecord, pushbackWithEngineStart) == 0x188);
static_assert(offsetof(HubMainRecord, pushbackDistanceM) == 0x18c);
static_assert(offsetof(HubMainRecord, pushbackTurnAnglePlus90) == 0x18e);
static_assert(offsetof(HubMainRecord, pushbackStepTickMs) == 0x190);
static_assert(offsetof(HubMainRecord, externalPowerConnectTickMs) == 0x194);
static_assert(offsetof(HubMainRecord, externalPowerDisconnectTickMs) == 0x198);
static_assert(offsetof(HubMainRecord, externalAirConnectTickMs) == 0x19c);
static_assert(offsetof(HubMainRecord, externalAirDisconnectTickMs) == 0x1a0);
static_assert(offsetof(HubMainRecord, afdsAlive) == 0x1a4);
static_assert(offsetof(HubMainRecord, brakeSourceLost) == 0x1a8);
static_assert(offsetof(HubMainRecord, commandCode) == 0x33c);
static_assert(offsetof(HubMainRecord, commandValue) == 0x340);
static_assert(offsetof(HubMainRecord, commandValue) + 4 == 0x344);
static_assert(offsetof(HubMainRecord, groundRequestBits) == 0x34c);
static_assert(offsetof(HubMainRecord, simulatorWindow) == 0x350);
static_assert(offsetof(HubMainRecord, claimString) == 0x354);
static_assert(offsetof(HubMainRecord, addonPath) == 0x360);
static_assert(offsetof(HubMainRecord, switchSoundService) == 0x364);
static_assert(offsetof(HubMainRecord, switchSoundService2) == 0x368);
static_assert(offsetof(HubMainRecord, fuelControlSoundService) == 0x36c);
static_assert(offsetof(HubMainRecord, numberedSoundService) == 0x370);
static_assert(offsetof(HubMainRecord, firstOfficerActive) == 0x374);
static_assert(offsetof(HubMainRecord, firstOfficerHandlesGear) == 0x378);
static_assert(offsetof(HubMainRecord, firstOfficerHandlesFlaps) == 0x37c);
static_assert(offsetof(HubMainRecord, firstOfficerResetsMcpAltitude) == 0x384);
static_assert(offsetof(HubMainRecord, firstOfficerAltitudeFt) == 0x388);
static_assert(offsetof(HubMainRecord, soundControlService) == 0x39c);
static_assert(offsetof(HubMainRecord, hubSoundService) == 0x3a0);
static_assert(offsetof(HubMainRecord, timerMode) == 0x3a9);
static_assert(offsetof(HubMainRecord, elapsedSeconds) == 0x3ac);

// The halves of the command value, as the exact +1.0/-1.0 tests compare them.
inline uint32_t CommandValueHighWord(const HubMainRecord* record) {
    uint64_t bits;
    memcpy(&bits, &record->commandValue, sizeof(bits));
    return static_cast<uint32_t>(bits >> 32);
}
inline uint32_t CommandValueLowWord(const HubMainRecord* record) {
    uint64_t bits;
    memcpy(&bits, &record->commandValue, sizeof(bits));
    return static_cast<uint32_t>(bits);
}

inline constexpr RecordField kHubMainRecordFields[] = {
    RECORD_FIELD(HubMainRecord, keyTest),
    RECORD_FIELD(HubMainRecord, keyEventTest),
    RECORD_FIELD(HubMainRecord, firstOfficerResetsAltimeter),
    RECORD_FIELD(HubMainRecord, holdFlag),
    RECORD_FIELD(HubMainRecord, failureCandidateCount),
    RECORD_FIELD(HubMainRecord, failureCandidates),
    RECORD_FIELD(HubMainRecord, slewing),
    RECORD_FIELD(HubMainRecord, paused),
    RECORD_FIELD(HubMainRecord, pushbackDisconnectInterphone),
    RECORD_FIELD(HubMainRecord, pushbackWithEngineStart),
    RECORD_FIELD(HubMainRecord, pushbackDistanceM),
    RECORD_FIELD(HubMainRecord, pushbackTurnAnglePlus90),
    RECORD_FIELD(HubMainRecord, pushbackStepTickMs),
    RECORD_FIELD(HubMainRecord, externalPowerConnectTickMs),
    RECORD_FIELD(HubMainRecord, externalPowerDisconnectTickMs),
    RECORD_FIELD(HubMainRecord, externalAirConnectTickMs),
    RECORD_FIELD(HubMainRecord, externalAirDisconnectTickMs),
    RECORD_FIELD(HubMainRecord, afdsAlive),
    RECORD_FIELD(HubMainRecord, brakeSourceLost),
    RECORD_FIELD(HubMainRecord, commandCode),
    RECORD_FIELD(HubMainRecord, commandValue),
    RECORD_FIELD_AT("commandValueHigh", 0x344, FieldType::u32, 1),
    RECORD_FIELD(HubMainRecord, groundRequestBits),
    RECORD_FIELD(HubMainRecord, simulatorWindow),
    RECORD_FIELD(HubMainRecord, claimString),
    RECORD_FIELD(HubMainRecord, addonPath),
    RECORD_FIELD(HubMainRecord, switchSoundService),
    RECORD_FIELD(HubMainRecord, switchSoundService2),
    RECORD_FIELD(HubMainRecord, fuelControlSoundService),
    RECORD_FIELD(HubMainRecord, numberedSoundService),
    RECORD_FIELD(HubMainRecord, firstOfficerActive),
    RECORD_FIELD(HubMainRecord, firstOfficerHandlesGear),
    RECORD_FIELD(HubMainRecord, firstOfficerHandlesFlaps),
    RECORD_FIELD(HubMainRecord, firstOfficerResetsMcpAltitude),
    RECORD_FIELD(HubMainRecord, firstOfficerAltitudeFt),
    RECORD_FIELD(HubMainRecord, soundControlService),
    RECORD_FIELD(HubMainRecord, hubSoundService),
    RECORD_FIELD(HubMainRecord, timerMode),
    RECORD_FIELD(HubMainRecord, elapsedSeconds),
};
