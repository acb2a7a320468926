// What the simulator stand-in and the tests see and control of the DirectSound
// stand-in: the state of every buffer, the devices alive, and failures to inject.
// Never called by system code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/dsound.h"

namespace dsoundhost {

struct BufferState {
    int32_t id;                 // 1, 2, ... in creation order
    std::string label;          // the sound's name, read from its data (README)
    DWORD flags;                // DSBUFFERDESC flags it was created with
    WAVEFORMATEX format;
    std::vector<uint8_t> data;  // the buffer's bytes as unlocked last
    bool playing;
    bool looping;
    LONG volume;                // hundredths of a decibel
    DWORD frequency;            // 0 = the format's own rate
    DWORD position;             // play cursor, bytes
    int32_t plays;              // Play calls that started or restarted it
    bool released;
};

// Every device and buffer forgotten, the failures cleared.
DSOUND_EXPORT void Reset();

// Snapshots of the buffers created since the last reset, released ones included.
DSOUND_EXPORT std::vector<BufferState> Buffers();
// The newest live buffer with that label, or a state with id 0 when none.
DSOUND_EXPORT BufferState FindBuffer(const std::string& label);
// The label of a buffer handle that is live (created and not released), or ""
// for any other pointer: the hub's sound control takes module buffers by handle.
DSOUND_EXPORT std::string LiveBufferLabel(const void* buffer);
DSOUND_EXPORT int32_t LiveDevices();
DSOUND_EXPORT int32_t DevicesCreated();
// The window each device's cooperative level was set on, in creation order.
DSOUND_EXPORT std::vector<HWND> CooperativeWindows();

// Failure injection: the next `count` calls of that kind fail (0 ends it).
DSOUND_EXPORT void FailDeviceCreates(int32_t count);
DSOUND_EXPORT void FailBufferCreates(int32_t count);
DSOUND_EXPORT void FailLocks(int32_t count);
// Locks of the whole buffer come back in two parts split at this offset (0 = one
// part), as a lock that wraps does, so callers must fill both.
DSOUND_EXPORT void SetLockSplit(DWORD offset);

// The label a sound's data carries: the data begins with "SND:" and the name,
// ended by a zero byte (at most 48 characters). Data without it is labelled
// "DirectSoundBuffer<id>".
DSOUND_EXPORT std::string LabelOf(const std::vector<uint8_t>& data, int32_t id);

}  // namespace dsoundhost
