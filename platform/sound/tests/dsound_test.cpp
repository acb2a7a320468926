#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sound/dsound.h"
#include "sound/dsound_host.h"
#include "win32/host.h"

namespace {

// 8-bit mono at 1000 bytes a second: a buffer of n bytes lasts n milliseconds.
WAVEFORMATEX SlowFormat() {
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = 1000;
    format.nAvgBytesPerSec = 1000;
    format.nBlockAlign = 1;
    format.wBitsPerSample = 8;
    return format;
}

class DirectSoundTest : public ::testing::Test {
protected:
    // The resets come before the device is created, since dsoundhost::Reset destroys the devices
    // it holds. They also clear injected failures and the lock split left by an earlier test.
    void SetUp() override {
        win32host::Reset();
        dsoundhost::Reset();
        ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    }

    // The default flags 0xAA are 0x80 + 0x20 + 0x08 + 0x02: volume control, frequency control,
    // software location and static.
    LPDIRECTSOUNDBUFFER MakeBuffer(const std::vector<uint8_t>& bytes, DWORD flags = 0xAA) {
        WAVEFORMATEX format = SlowFormat();
        DSBUFFERDESC description = {};
        description.dwSize = sizeof(description);
        description.dwFlags = flags;
        description.dwBufferBytes = static_cast<DWORD>(bytes.size());
        // Pointing at a local is enough, because the buffer copies the format when it is created.
        description.lpwfxFormat = &format;
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        EXPECT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
        if (buffer == nullptr) return nullptr;
        void* part1 = nullptr;
        void* part2 = nullptr;
        DWORD bytes1 = 0;
        DWORD bytes2 = 0;
        EXPECT_EQ(buffer->Lock(0, description.dwBufferBytes, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
        std::memcpy(part1, bytes.data(), bytes1);
        // The second part continues the data where the first ended, whether the split was scripted
        // or not.
        if (part2 != nullptr) std::memcpy(part2, bytes.data() + bytes1, bytes2);
        EXPECT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), DS_OK);
        return buffer;
    }

    // The copy includes the terminating zero, without which LabelOf would not accept the name. So
    // bytes must be at least the name's length plus 5; the filler 0x80 adds no other zero.
    static std::vector<uint8_t> Labelled(const std::string& name, size_t bytes) {
        std::vector<uint8_t> data(bytes, 0x80);
        const std::string label = "SND:" + name;
        std::memcpy(data.data(), label.c_str(), label.size() + 1);
        return data;
    }

    LPDIRECTSOUND device = nullptr;
};

// The 20 bytes come back as parts of 7 and 13. They hold 1 to 20, all different, so a lost or
// misplaced part shows in the comparison.
TEST_F(DirectSoundTest, ASplitLockStillDeliversEveryByte) {
    dsoundhost::SetLockSplit(7);
    std::vector<uint8_t> bytes(20);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    MakeBuffer(bytes);
    EXPECT_EQ(dsoundhost::Buffers().at(0).data, bytes);
}

// Ten bytes from offset 15 of 20 leave 5 to wrap round, and the call gives no pointers to receive
// them.
TEST_F(DirectSoundTest, ALockWithoutRoomForTheSecondPartIsRefused) {
    LPDIRECTSOUNDBUFFER buffer = MakeBuffer(std::vector<uint8_t>(20));
    void* part1 = nullptr;
    DWORD bytes1 = 0;
    EXPECT_EQ(buffer->Lock(15, 10, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, StartingABufferRecordsItsLabelOncePerStart) {
    LPDIRECTSOUNDBUFFER buffer = MakeBuffer(Labelled("ALTLEVEL", 400));
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    buffer->Play(0, 0, DSBPLAY_LOOPING);   // already playing: nothing new starts
    // Moving to 0 does not stop the loop, but it marks the buffer as rewound, so the next Play
    // counts as the second start.
    buffer->SetCurrentPosition(0);
    buffer->Play(0, 0, 0);                 // rewound: starts again
    EXPECT_EQ(win32host::SoundsPlayed(), (std::vector<std::string>{"ALTLEVEL", "ALTLEVEL"}));
    EXPECT_EQ(dsoundhost::FindBuffer("ALTLEVEL").plays, 2);
}

TEST_F(DirectSoundTest, AOneShotStopsAtItsEndWhileALoopGoesOn) {
    LPDIRECTSOUNDBUFFER once = MakeBuffer(Labelled("ONCE", 300));
    LPDIRECTSOUNDBUFFER loop = MakeBuffer(Labelled("LOOP", 300));
    once->Play(0, 0, 0);
    loop->Play(0, 0, DSBPLAY_LOOPING);
    // At 299 ms one byte of the 300 is still to play; the 2 ms added below carry the one-shot past
    // its end, to 301.
    win32host::AdvanceClock(299);
    EXPECT_TRUE(dsoundhost::FindBuffer("ONCE").playing);
    win32host::AdvanceClock(2);
    DWORD status = 0;
    once->GetStatus(&status);
    EXPECT_EQ(status, 0u);
    // The cursor rests at the buffer's length, not at the 301 bytes the clock would give.
    EXPECT_EQ(dsoundhost::FindBuffer("ONCE").position, 300u);
    loop->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

TEST_F(DirectSoundTest, VolumeAndFrequencyNeedTheirControlFlags) {
    LPDIRECTSOUNDBUFFER controlled = MakeBuffer(Labelled("A", 10));
    LPDIRECTSOUNDBUFFER plain = MakeBuffer(Labelled("B", 10), DSBCAPS_STATIC);
    EXPECT_EQ(controlled->SetVolume(-1500), DS_OK);
    // Above DSBVOLUME_MAX, which is 0. The refused call must leave the earlier -1500 in place, as
    // checked below.
    EXPECT_EQ(controlled->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(controlled->SetFrequency(100000), DS_OK);
    EXPECT_EQ(plain->SetVolume(-1500), DSERR_INVALIDCALL);
    EXPECT_EQ(plain->SetFrequency(100000), DSERR_INVALIDCALL);
    EXPECT_EQ(dsoundhost::FindBuffer("A").volume, -1500);
    EXPECT_EQ(dsoundhost::FindBuffer("A").frequency, 100000u);
}

TEST_F(DirectSoundTest, ReleasingTheDeviceReleasesItsBuffers) {
    LPDIRECTSOUNDBUFFER buffer = MakeBuffer(Labelled("FAN", 100));
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    device->Release();
    const auto states = dsoundhost::Buffers();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_TRUE(states[0].released);
    EXPECT_FALSE(states[0].playing);
    EXPECT_EQ(dsoundhost::LiveDevices(), 0);
    // FindBuffer passes over released buffers and answers an empty state, whose id 0 no real
    // buffer has; Buffers still lists the released one.
    EXPECT_EQ(dsoundhost::FindBuffer("FAN").id, 0);
}

TEST_F(DirectSoundTest, InjectedFailuresFailOnlyTheCallsAskedFor) {
    dsoundhost::FailDeviceCreates(1);
    LPDIRECTSOUND second = nullptr;
    EXPECT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DS_OK);

    dsoundhost::FailLocks(1);
    WAVEFORMATEX format = SlowFormat();
    DSBUFFERDESC description = {sizeof(DSBUFFERDESC), 0xAA, 10, 0, &format, {}};
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    ASSERT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
    void* part1 = nullptr;
    DWORD bytes1 = 0;
    // The injected failure comes back before the buffer is marked as locked, so the same call can
    // succeed straight after without an Unlock.
    EXPECT_EQ(buffer->Lock(0, 10, &part1, &bytes1, nullptr, nullptr, 0), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Lock(0, 10, &part1, &bytes1, nullptr, nullptr, 0), DS_OK);

    dsoundhost::FailBufferCreates(1);
    EXPECT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DSERR_OUTOFMEMORY);
    // buffer still held the earlier handle, so this shows that a failed creation clears the
    // caller's pointer.
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(DirectSoundTest, ABufferDescriptionOfAnotherSizeIsRefused) {
    WAVEFORMATEX format = SlowFormat();
    // The size given is 20, while CreateSoundBuffer takes only sizeof(DSBUFFERDESC), which is 36;
    // the other fields are valid, so the size alone causes the refusal.
    DSBUFFERDESC description = {20, 0xAA, 10, 0, &format, {}};
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DSERR_INVALIDPARAM);
}

TEST(DirectSoundLabel, TakesTheNameAfterThePrefixOrNamesTheBufferById) {
    const std::string text = "SND:AP_DISCO";
    // The length 2 is given explicitly because a string built from the literal alone would stop at
    // the zero. The 0x80 behind it shows that the name ends at the zero, not at the end of the
    // data.
    const std::string withEnd = text + std::string("\0\x80", 2);
    const std::vector<uint8_t> labelled(withEnd.begin(), withEnd.end());
    EXPECT_EQ(dsoundhost::LabelOf(labelled, 3), "AP_DISCO");
    EXPECT_EQ(dsoundhost::LabelOf(std::vector<uint8_t>(16, 0x80), 3), "DirectSoundBuffer3");
    // A prefix without its terminating zero within reach is not a label.
    std::vector<uint8_t> unterminated(text.begin(), text.end());
    EXPECT_EQ(dsoundhost::LabelOf(unterminated, 4), "DirectSoundBuffer4");
}

}  // namespace
