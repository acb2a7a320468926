// The DirectSound stand-in: devices and static secondary buffers that keep their
// bytes and play state instead of mixing. A buffer that starts playing records its
// label with win32host::RecordSound; a one-shot stops by itself once its length
// has passed on the virtual clock.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "sound/dsound.h"
#include "sound/dsound_host.h"
#include "win32/host.h"

namespace {

constexpr char kLabelPrefix[] = "SND:";
constexpr size_t kMaxLabel = 48;

class Device;

class Buffer final : public IDirectSoundBuffer {
public:
    // The format is copied, so the caller's description and format may go away once the buffer
    // exists. CreateSoundBuffer has already refused a null format, which would be dereferenced
    // here.
    Buffer(Device* owner, int32_t id, const DSBUFFERDESC& description)
        : owner_(owner), id_(id), flags_(description.dwFlags), format_(*description.lpwfxFormat),
          bytes_(description.dwBufferBytes, 0) {}

    ULONG Release() override;
    HRESULT GetStatus(LPDWORD status) override;
    HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD part1Bytes, LPVOID* part2,
                 LPDWORD part2Bytes, DWORD flags) override;
    HRESULT Unlock(LPVOID part1, DWORD part1Bytes, LPVOID part2, DWORD part2Bytes) override;
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
    HRESULT Stop() override;
    HRESULT SetCurrentPosition(DWORD position) override;
    HRESULT SetVolume(LONG volume) override;
    HRESULT SetFrequency(DWORD frequency) override;

    dsoundhost::BufferState State();
    bool released() const { return released_; }
    // The play state is brought up to date first, so position_ keeps the point a one-shot had
    // reached. Later Play calls are refused.
    void MarkReleased() {
        UpdatePlayState();
        playing_ = false;
        released_ = true;
    }

private:
    // A one-shot that has run its length has stopped at its end.
    void UpdatePlayState();
    DWORD RateBytesPerSecond() const;

    Device* owner_;
    int32_t id_;
    DWORD flags_;
    WAVEFORMATEX format_;
    std::vector<uint8_t> bytes_;
    bool locked_ = false;
    bool playing_ = false;
    bool looping_ = false;
    // True until the first start and again after a move to position 0; it lets Play count a
    // restart on a buffer that is still playing.
    bool rewound_ = true;
    LONG volume_ = DSBVOLUME_MAX;
    DWORD frequency_ = DSBFREQUENCY_ORIGINAL;
    DWORD position_ = 0;
    // Together with playStartPosition_ this is the base from which a one-shot's cursor is
    // computed. A change of position or rate has to set both anew.
    DWORD playStartMs_ = 0;
    DWORD playStartPosition_ = 0;
    int32_t plays_ = 0;
    bool released_ = false;
};

class Device final : public IDirectSound {
public:
    ULONG Release() override;
    HRESULT SetCooperativeLevel(HWND window, DWORD level) override;
    HRESULT CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer, void* outer) override;

    void ForgetBuffer(Buffer* buffer) { std::erase(buffers_, buffer); }
    HWND window = nullptr;
    bool released = false;

private:
    // Not owned: World holds the buffers, and an entry leaves this list when its buffer or the
    // device is released.
    std::vector<Buffer*> buffers_;
};

struct World {
    std::vector<std::unique_ptr<Device>> devices;
    // Buffers are kept after release so that tests can see what was played; the
    // handle the system held is never used again once released.
    std::vector<std::unique_ptr<Buffer>> buffers;
    int32_t failDeviceCreates = 0;
    int32_t failBufferCreates = 0;
    int32_t failLocks = 0;
    DWORD lockSplit = 0;
};

World& world() {
    static World instance;
    return instance;
}

// Uses up one injected failure: a count of 2 fails two calls and then lets the next through.
bool TakeFailure(int32_t& count) {
    if (count <= 0) return false;
    --count;
    return true;
}

ULONG Buffer::Release() {
    if (!released_) {
        MarkReleased();
        if (owner_ != nullptr) owner_->ForgetBuffer(this);
    }
    return 0;
}

// Scales the byte rate by the chosen frequency: 1000 bytes a second at 1000 Hz, set to 100000 Hz,
// gives 100000. The product is taken in 64 bits because it can exceed a DWORD before the division.
DWORD Buffer::RateBytesPerSecond() const {
    if (frequency_ != DSBFREQUENCY_ORIGINAL && format_.nSamplesPerSec != 0) {
        return static_cast<DWORD>(static_cast<uint64_t>(format_.nAvgBytesPerSec) * frequency_ / format_.nSamplesPerSec);
    }
    return format_.nAvgBytesPerSec;
}

// Play state has no timer; it is worked out from the clock whenever a method needs it. The base is
// left alone, so repeated calls do not add up rounding losses.
void Buffer::UpdatePlayState() {
    // A loop has no end to reach, and its position_ stays where it was last set.
    if (!playing_ || looping_) return;
    const DWORD rate = RateBytesPerSecond();
    // Without a rate no length can be worked out, so such a buffer plays until it is stopped or
    // released.
    if (rate == 0) return;
    const uint64_t elapsedMs = win32host::Now() - playStartMs_;
    const uint64_t played = elapsedMs * rate / 1000;
    const uint64_t end = playStartPosition_ + played;
    // With 300 bytes at 1000 bytes a second, 299 ms gives position 299 and still playing; 301 ms
    // gives 301, which stops it with the position held at 300.
    if (end >= bytes_.size()) {
        playing_ = false;
        position_ = static_cast<DWORD>(bytes_.size());
    } else {
        position_ = static_cast<DWORD>(end);
    }
}

HRESULT Buffer::GetStatus(LPDWORD status) {
    if (status == nullptr) return DSERR_INVALIDPARAM;
    UpdatePlayState();
    *status = (playing_ ? DSBSTATUS_PLAYING : 0) | (playing_ && looping_ ? DSBSTATUS_LOOPING : 0);
    return DS_OK;
}

HRESULT Buffer::Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD part1Bytes, LPVOID* part2,
                     LPDWORD part2Bytes, DWORD flags) {
    if (part1 == nullptr || part1Bytes == nullptr || locked_) return DSERR_INVALIDPARAM;
    // Taken before the range is checked, so a lock with a bad range uses up an injected failure
    // too, while one refused above does not.
    if (TakeFailure(world().failLocks)) return DSERR_BUFFERLOST;
    const DWORD size = static_cast<DWORD>(bytes_.size());
    if (flags & DSBLOCK_ENTIREBUFFER) {
        offset = 0;
        bytes = size;
    }
    if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
    // A range past the end wraps: in 20 bytes, offset 15 and length 10 give a first part of 5 and
    // a second of 5 from the start.
    DWORD first = std::min(bytes, size - offset);
    DWORD second = bytes - first;
    uint8_t* secondStart = bytes_.data();   // a lock that wraps goes on from the start
    // A scripted split stands for such a lock: the second part follows the first.
    const DWORD split = world().lockSplit;
    // Applies only if the range did not wrap and the caller can take two parts. A lock of 20 bytes
    // with a split of 7 comes back as 7 and 13.
    if (second == 0 && split != 0 && split < first && part2 != nullptr && part2Bytes != nullptr) {
        second = first - split;
        first = split;
        secondStart = bytes_.data() + offset + first;
    }
    if (second != 0 && (part2 == nullptr || part2Bytes == nullptr)) return DSERR_INVALIDPARAM;
    *part1 = bytes_.data() + offset;
    *part1Bytes = first;
    if (part2 != nullptr) *part2 = second != 0 ? secondStart : nullptr;
    if (part2Bytes != nullptr) *part2Bytes = second;
    // Set only once the lock has succeeded, so a refused Lock needs no Unlock before the next try.
    locked_ = true;
    return DS_OK;
}

// The caller wrote straight into bytes_ through the pointers from Lock, so there is nothing to
// copy back; this only lets the next Lock in.
HRESULT Buffer::Unlock(LPVOID part1, DWORD part1Bytes, LPVOID part2, DWORD part2Bytes) {
    if (!locked_) return DSERR_INVALIDCALL;
    locked_ = false;
    return DS_OK;
}

HRESULT Buffer::Play(DWORD reserved, DWORD priority, DWORD flags) {
    if (released_) return DSERR_INVALIDCALL;
    // Needed before the test below: a one-shot whose time has run out must count as stopped, or
    // playing it again would not be recorded.
    UpdatePlayState();
    const bool starts = !playing_ || rewound_;
    // A buffer that ran to its end starts over, while one stopped midway goes on from its
    // position.
    if (!playing_ && position_ >= bytes_.size()) position_ = 0;
    playing_ = true;
    looping_ = (flags & DSBPLAY_LOOPING) != 0;
    playStartMs_ = win32host::Now();
    playStartPosition_ = position_;
    // Play on a buffer that is already running and not rewound can change its looping, but is
    // neither counted nor recorded.
    if (starts) {
        ++plays_;
        rewound_ = false;
        win32host::RecordSound(dsoundhost::LabelOf(bytes_, id_));
    }
    return DS_OK;
}

HRESULT Buffer::Stop() {
    UpdatePlayState();
    playing_ = false;
    return DS_OK;
}

HRESULT Buffer::SetCurrentPosition(DWORD position) {
    // A position equal to the length is accepted; a later Play on the stopped buffer then begins
    // at 0.
    if (position > bytes_.size()) return DSERR_INVALIDPARAM;
    // Must come before the base moves, or a one-shot that has already ended would seem to be
    // playing on from the new position.
    UpdatePlayState();
    position_ = position;
    playStartMs_ = win32host::Now();
    playStartPosition_ = position;
    if (position == 0) rewound_ = true;
    return DS_OK;
}

HRESULT Buffer::SetVolume(LONG volume) {
    if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_INVALIDCALL;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    volume_ = volume;
    return DS_OK;
}

HRESULT Buffer::SetFrequency(DWORD frequency) {
    if (!(flags_ & DSBCAPS_CTRLFREQUENCY)) return DSERR_INVALIDCALL;
    if (frequency != DSBFREQUENCY_ORIGINAL && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX)) {
        return DSERR_INVALIDPARAM;
    }
    // The time a one-shot has played so far is settled at the old rate; the new rate counts only
    // from the base set below.
    UpdatePlayState();
    playStartMs_ = win32host::Now();
    playStartPosition_ = position_;
    frequency_ = frequency;
    return DS_OK;
}

dsoundhost::BufferState Buffer::State() {
    UpdatePlayState();
    dsoundhost::BufferState state;
    state.id = id_;
    state.label = dsoundhost::LabelOf(bytes_, id_);
    state.flags = flags_;
    state.format = format_;
    state.data = bytes_;
    state.playing = playing_;
    state.looping = playing_ && looping_;
    state.volume = volume_;
    state.frequency = frequency_;
    state.position = position_;
    state.plays = plays_;
    state.released = released_;
    return state;
}

ULONG Device::Release() {
    if (!released) {
        // MarkReleased is called rather than Release, because Release would erase from buffers_
        // while this loop walks it.
        for (Buffer* buffer : buffers_) buffer->MarkReleased();
        buffers_.clear();
        released = true;
    }
    return 0;
}

HRESULT Device::SetCooperativeLevel(HWND newWindow, DWORD level) {
    if (released) return DSERR_INVALIDCALL;
    window = newWindow;
    return DS_OK;
}

HRESULT Device::CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer, void* outer) {
    if (buffer == nullptr) return DSERR_INVALIDPARAM;
    *buffer = nullptr;
    // The caller's pointer is already null here, so each refusal from this point leaves it null.
    if (released || description == nullptr || description->dwSize != sizeof(DSBUFFERDESC)) return DSERR_INVALIDPARAM;
    if (description->lpwfxFormat == nullptr || description->dwBufferBytes == 0) return DSERR_INVALIDPARAM;
    if (TakeFailure(world().failBufferCreates)) return DSERR_OUTOFMEMORY;
    // Ids come from the number of buffers made so far, starting at 1. They stay unique because
    // World drops buffers only in Reset.
    auto created = std::make_unique<Buffer>(this, static_cast<int32_t>(world().buffers.size()) + 1, *description);
    buffers_.push_back(created.get());
    *buffer = created.get();
    world().buffers.push_back(std::move(created));
    return DS_OK;
}

}  // namespace

extern "C" DSOUND_EXPORT HRESULT WINAPI DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* directSound, void* outer) {
    if (directSound == nullptr) return DSERR_INVALIDPARAM;
    *directSound = nullptr;
    if (TakeFailure(world().failDeviceCreates)) return DSERR_NODRIVER;
    // Devices stay in the list after Release, so DevicesCreated counts released ones too and
    // LiveDevices has to filter them out.
    world().devices.push_back(std::make_unique<Device>());
    *directSound = world().devices.back().get();
    return DS_OK;
}

namespace dsoundhost {

// Destroys the objects themselves, so device and buffer pointers obtained earlier must not be used
// afterwards.
void Reset() {
    World& w = world();
    w.buffers.clear();
    w.devices.clear();
    w.failDeviceCreates = 0;
    w.failBufferCreates = 0;
    w.failLocks = 0;
    w.lockSplit = 0;
}

std::vector<BufferState> Buffers() {
    std::vector<BufferState> states;
    for (auto& buffer : world().buffers) states.push_back(buffer->State());
    return states;
}

BufferState FindBuffer(const std::string& label) {
    auto& buffers = world().buffers;
    // Walks from the newest back, so of two live buffers with the same label the later one is
    // found.
    for (auto it = buffers.rbegin(); it != buffers.rend(); ++it) {
        if ((*it)->released()) continue;
        BufferState state = (*it)->State();
        if (state.label == label) return state;
    }
    return BufferState{};
}

// The handle is only compared with known addresses and never dereferenced, so a pointer to
// something else can be passed.
std::string LiveBufferLabel(const void* handle) {
    if (handle == nullptr) return {};
    for (auto& buffer : world().buffers) {
        if (static_cast<const IDirectSoundBuffer*>(buffer.get()) == handle && !buffer->released()) return buffer->State().label;
    }
    return {};
}

int32_t LiveDevices() {
    return static_cast<int32_t>(
        std::count_if(world().devices.begin(), world().devices.end(), [](auto& d) { return !d->released; }));
}

int32_t DevicesCreated() { return static_cast<int32_t>(world().devices.size()); }

std::vector<HWND> CooperativeWindows() {
    std::vector<HWND> windows;
    for (auto& device : world().devices) windows.push_back(device->window);
    return windows;
}

void FailDeviceCreates(int32_t count) { world().failDeviceCreates = count; }
void FailBufferCreates(int32_t count) { world().failBufferCreates = count; }
void FailLocks(int32_t count) { world().failLocks = count; }
void SetLockSplit(DWORD offset) { world().lockSplit = offset; }

std::string LabelOf(const std::vector<uint8_t>& data, int32_t id) {
    const size_t prefix = sizeof(kLabelPrefix) - 1;
    if (data.size() > prefix && std::memcmp(data.data(), kLabelPrefix, prefix) == 0) {
        // The terminating zero must lie within the 48 bytes after the prefix, so the longest name
        // taken is 47 characters; a longer one falls back to the numbered label.
        const size_t limit = std::min(data.size(), prefix + kMaxLabel);
        const auto begin = data.begin() + static_cast<std::ptrdiff_t>(prefix);
        const auto end = std::find(begin, data.begin() + static_cast<std::ptrdiff_t>(limit), uint8_t{0});
        if (end != data.begin() + static_cast<std::ptrdiff_t>(limit)) return std::string(begin, end);
    }
    return "DirectSoundBuffer" + std::to_string(id);
}

}  // namespace dsoundhost
