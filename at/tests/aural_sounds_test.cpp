// The aural warnings: loading and stopping through the hub's sound service, the
// player's one-shots, repeats and stops, the post-install state, and the WAVE
// resources the module carries.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "at/aural_sounds.h"
#include "at/tests/at_fixture.h"

namespace at_test {
namespace {

// One call of the hub's sound service as the test saw it. The slots are kept as pointers, so a
// test that reads through them sees the handles held at that moment, not those at the time of the
// call.
struct SoundCall {
    void* module;
    void** slotA;
    void** slotB;
    int32_t mode;
    std::string name;   // "(null)" for none
    int32_t flags;
};
std::vector<SoundCall> soundCalls;
int loadedSounds = 0;

// Stands in for the hub's sound service and logs the call before acting on it. Mode 0 is a load,
// and the tests below expect 1 for a play and -1 for a stop.
void RecordHubSound(void* module, void** slotA, void** slotB, int32_t mode, const char* name, int32_t flags) {
    // A null name is turned into text here because building a std::string from a null pointer is
    // undefined.
    soundCalls.push_back({module, slotA, slotB, mode, name != nullptr ? name : "(null)", flags});
    // The hub fills the pair at load; the module must hand back the same pair.
    if (mode == 0) {
        // Counted up before use, so the first load gets the pair 0x101 and 0x201. As long as
        // sounds load in id order, sound id n owns 0x101 + n and 0x201 + n.
        ++loadedSounds;
        *slotA = reinterpret_cast<void*>(static_cast<uintptr_t>(0x100 + loadedSounds));
        *slotB = reinterpret_cast<void*>(static_cast<uintptr_t>(0x200 + loadedSounds));
    }
}

// Gives two ways to a ready player: Install() goes through the panel services and lets the clock
// drive the player, while LoadAndSetUp() leaves the test to call PlayRequestedSounds with a tick
// of its own.
class AuralSoundsTest : public AtTest {
protected:
    void SetUp() override {
        AtTest::SetUp();
        // The log and the load counter are globals that outlive a test. A counter left over from
        // an earlier one would shift the handles from which Played() works out the ids.
        soundCalls.clear();
        loadedSounds = 0;
        R().hubMain.hubSoundService = RecordHubSound;
    }
    // Connect, pre-install with the module's handle, post-install; no calls kept.
    void Install() {
        Connect();
        Service(PANEL_SERVICE_PRE_INSTALL, kModuleHandle);
        Service(PANEL_SERVICE_POST_INSTALL);
        soundCalls.clear();
    }
    // The sounds loaded and the records set up, without the frame's services.
    void LoadAndSetUp() {
        // This path runs neither Connect nor a panel service, so the hub function is put into the
        // frame by hand before the load needs it.
        atFrame.hubSoundService = RecordHubSound;
        LoadAuralSounds();
        InitAuralSoundRecords();
        soundCalls.clear();
    }
    // The sounds the player started, by id.
    std::vector<int> Played() {
        std::vector<int> ids;
        for (const SoundCall& call : soundCalls) {
            // The id comes back out of the first handle: 0x118 - 0x101 = 23. This holds only when
            // the sounds were loaded once since SetUp, in id order.
            if (call.mode == 1) ids.push_back(static_cast<int>(reinterpret_cast<uintptr_t>(*call.slotA)) - 0x101);
        }
        return ids;
    }
    static constexpr UINT_PTR kModuleHandle = 0x5000;
};

TEST_F(AuralSoundsTest, PreInstallLoadsTheFortySoundsInIdOrderAndDisconnectStopsThem) {
    Connect();
    Service(PANEL_SERVICE_PRE_INSTALL, kModuleHandle);
    // An ASSERT, because the loop below indexes the log by id and would read past its end if calls
    // were lacking.
    ASSERT_EQ(soundCalls.size(), 40u);
    for (int id = 0; id < kAuralSoundCount; ++id) {
        const SoundCall& call = soundCalls[static_cast<size_t>(id)];
        EXPECT_EQ(call.module, reinterpret_cast<void*>(kModuleHandle));
        EXPECT_EQ(call.mode, 0);
        EXPECT_EQ(call.name, AuralSoundName(id));
        EXPECT_EQ(call.flags, 0);
    }
    // The loop compares with AuralSoundName itself, so these literals are what pins the table: a
    // name moved to another id would otherwise go unnoticed.
    EXPECT_EQ(soundCalls[0].name, "STEST");
    EXPECT_EQ(soundCalls[23].name, "TCAS_AURAL_CLIMB");
    EXPECT_EQ(soundCalls[39].name, "TCAS_AURAL_TCASSYSTEMTESTFAIL");
    soundCalls.clear();
    Service(PANEL_SERVICE_DISCONNECT);
    ASSERT_EQ(soundCalls.size(), 40u);
    for (int id = 0; id < kAuralSoundCount; ++id) {
        const SoundCall& call = soundCalls[static_cast<size_t>(id)];
        EXPECT_EQ(call.module, nullptr);
        EXPECT_EQ(call.mode, -1);
        EXPECT_EQ(call.name, "(null)");
        // The recorder leaves the slots alone for modes other than 0, so the stop has to pass the
        // very pair that the load filled for this id.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(*call.slotA), static_cast<uintptr_t>(0x101 + id));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(*call.slotB), static_cast<uintptr_t>(0x201 + id));
    }
}

TEST_F(AuralSoundsTest, AfterPostInstallEveryRecordIsSilentAndTheWarningsRepeat) {
    Install();
    // Intervals in ticks for ids 0 to 19. From id 20 up to SOUND_CALLOUT_2500 the test expects
    // 54.0, and 72.0 for the ids after that.
    const double kStoredIntervals[] = {83.7, 54.0, 52.2, 50.4, 50.4, 55.8, 54.0, 54.0, 48.6, 86.4,
                                       80.1, 68.4, 46.8, 46.8, 46.8, 46.8, 46.8, 54.0, 54.0, 54.0};
    for (int id = 0; id < kAuralSoundCount; ++id) {
        const AuralSoundRecord& r = auralSounds[id];
        EXPECT_EQ(r.request, 0) << id;
        EXPECT_EQ(r.stop, 0) << id;
        EXPECT_EQ(r.armed, 0) << id;
        EXPECT_EQ(r.lastPlayTick, 0.0) << id;
        // Only the unbroken id range from SOUND_GLIDESLOPE to SOUND_TERRAIN_PULL_UP repeats, so
        // reordering the ids changes which sounds do.
        EXPECT_EQ(r.repeat, id >= SOUND_GLIDESLOPE && id <= SOUND_TERRAIN_PULL_UP ? 1 : 0) << id;
        const double expected = id < 20 ? kStoredIntervals[id] : (id <= SOUND_CALLOUT_2500 ? 54.0 : 72.0);
        EXPECT_NEAR(r.repeatInterval, expected, 1e-9) << id;
    }
    // The set-up's own player step played nothing.
    EXPECT_TRUE(Played().empty());
}

// The ground-proximity test's sound: the warnings' own logic leaves it to the player.
TEST_F(AuralSoundsTest, AOneShotPlaysOnceAtTheEndOfItsWarningCycle) {
    Install();
    // A tick well away from 0 lets the lastPlayTick check below tell a recorded play from the
    // initial value.
    Token(TOKEN_TICK18) = 1000;
    RequestAuralSound(SOUND_GPWS_TEST);
    win32host::AdvanceClock(500);
    EXPECT_EQ(Played(), std::vector<int>{SOUND_GPWS_TEST});
    EXPECT_EQ(soundCalls.back().flags, 9);
    EXPECT_EQ(soundCalls.back().module, nullptr);
    EXPECT_EQ(auralSounds[SOUND_GPWS_TEST].request, 0);
    EXPECT_EQ(auralSounds[SOUND_GPWS_TEST].lastPlayTick, 1000.0);
    // Three times the first wait adds no second play, since the play cleared the request.
    win32host::AdvanceClock(1500);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(AuralSoundsTest, AHeldWarningRepeatsOnlyOnceMoreThanItsIntervalHasPassed) {
    LoadAndSetUp();
    AuralSoundRecord& sink = auralSounds[SOUND_SINK_RATE];   // 48.6 ticks
    sink.request = 1;
    // Just after start-up the tick itself is not yet above the interval.
    struct Step {
        double now;
        bool plays;
    };
    // The steps build on each other through lastPlayTick. The play at 60 makes 108.6 a gap of
    // 48.6, which is not above the interval, and 108.7 a gap of 48.7, which is. From there 150 is
    // only 41.3 on.
    const Step kSteps[] = {
        {40.0, false},    // 40 since the start value 0
        {60.0, true},     // first play
        {108.6, false},   // exactly the interval: not more
        {108.7, true},
        {150.0, false},
    };
    for (const Step& step : kSteps) {
        soundCalls.clear();
        PlayRequestedSounds(auralSounds, step.now);
        EXPECT_EQ(Played().size(), step.plays ? 1u : 0u) << step.now;
        // Unlike a one-shot, a repeating sound keeps its request after playing, and it goes on
        // until the request is taken away.
        EXPECT_EQ(sink.request, 1) << step.now;
    }
    EXPECT_EQ(sink.lastPlayTick, 108.7);
}

// The raw tick difference turned negative at the counter's wrap and held a
// repeating warning silent until the counter had come round again.
TEST_F(AuralSoundsTest, ARepeatIsMeasuredAcrossTheTickWrap) {
    LoadAndSetUp();
    AuralSoundRecord& pullUp = auralSounds[SOUND_PULL_UP];   // 86.4 ticks
    pullUp.request = 1;
    // The first play, at 65500, is the base for the next two steps. A plain difference would give
    // 40 - 65500 = -65460, which is not above 86.4. Measured across the wrap, the second step is
    // still too early and the third is late enough.
    PlayRequestedSounds(auralSounds, 65500.0);
    PlayRequestedSounds(auralSounds, 40.0);   // 75 ticks later
    PlayRequestedSounds(auralSounds, 60.0);   // 95 ticks later
    EXPECT_EQ(Played(), (std::vector<int>{SOUND_PULL_UP, SOUND_PULL_UP}));
}

TEST_F(AuralSoundsTest, AStopCancelsAPendingRequestWithoutPlaying) {
    LoadAndSetUp();
    RequestAuralSound(SOUND_TERRAIN);
    CancelAuralSound(SOUND_TERRAIN);
    // The same cancel written straight into the record: with request and stop both set, the stop
    // wins and the player's step clears both.
    auralSounds[SOUND_MINIMUMS].request = 1;
    auralSounds[SOUND_MINIMUMS].stop = 1;
    RequestAuralSound(SOUND_BANK_ANGLE);
    RequestAuralSound(SOUND_TCAS_TRAFFIC);
    // Tick 500 is beyond the longest interval, 86.4, so waiting for an interval cannot be what
    // keeps the two cancelled sounds silent.
    PlayRequestedSounds(auralSounds, 500.0);
    // Several start in one step, in id order.
    EXPECT_EQ(Played(), (std::vector<int>{SOUND_BANK_ANGLE, SOUND_TCAS_TRAFFIC}));
    for (AuralSoundId id : {SOUND_TERRAIN, SOUND_MINIMUMS}) {
        EXPECT_EQ(auralSounds[id].request, 0);
        EXPECT_EQ(auralSounds[id].stop, 0);
        EXPECT_EQ(auralSounds[id].lastPlayTick, 0.0);
    }
}

TEST_F(AuralSoundsTest, WithoutAHubSoundServiceRequestsAreStillConsumed) {
    // Taken away before Install(), so that load, play and stop all run without a service.
    R().hubMain.hubSoundService = nullptr;
    Install();
    RequestAuralSound(SOUND_MINIMUMS);
    win32host::AdvanceClock(500);
    Service(PANEL_SERVICE_DISCONNECT);
    EXPECT_TRUE(soundCalls.empty());
    EXPECT_EQ(auralSounds[SOUND_MINIMUMS].request, 0);
}

TEST_F(AuralSoundsTest, WhileTheSimulatorHoldsTheWarningCyclePlaysNothing) {
    Install();
    R().hubMain.holdFlag = 1;
    RequestAuralSound(SOUND_GPWS_TEST);
    win32host::AdvanceClock(1000);
    EXPECT_TRUE(Played().empty());
    R().hubMain.holdFlag = 0;
    // The request made during the hold was kept, not dropped, and plays once the flag is cleared.
    win32host::AdvanceClock(500);
    EXPECT_EQ(Played(), std::vector<int>{SOUND_GPWS_TEST});
}

// ---- The WAVE resources ------------------------------------------------------------------

struct WaveFormat {
    bool valid = false;
    uint16_t tag = 0, channels = 0, bits = 0;
    uint32_t rate = 0, dataBytes = 0;
};

// Reads a little-endian number of up to four bytes, starting from its highest byte: 0x40 0x1F
// gives 0x1F40 = 8000. There is no bounds check, so the caller must know that the bytes exist.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<size_t>(i)];
    return value;
}

// Walks the chunks of a RIFF file for its format and data size. A file that cannot be opened reads
// as zero bytes and comes back with valid false, like one with a wrong header.
WaveFormat ReadWaveFormat(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WaveFormat f;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        return f;
    }
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const uint32_t size = Le(b, at + 4, 4);
        // A chunk that claims to run past the end of the file ends the walk with valid still
        // false, even if the format was already read.
        if (at + 8 + size > b.size()) return f;
        // The bit depth sits in bytes 14 and 15 of the chunk's body, so 16 is the least size that
        // holds all the fields read here.
        if (id == "fmt " && size >= 16) {
            f.tag = static_cast<uint16_t>(Le(b, at + 8, 2));
            f.channels = static_cast<uint16_t>(Le(b, at + 10, 2));
            f.rate = Le(b, at + 12, 4);
            f.bits = static_cast<uint16_t>(Le(b, at + 22, 2));
            haveFormat = true;
        } else if (id == "data") {
            f.dataBytes = size;
        }
        // RIFF chunks are padded to an even length that the size does not include: a size of 5
        // moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    f.valid = haveFormat && f.dataBytes > 0;
    return f;
}

TEST(AuralSoundResources, EverySoundIsAMonoPcmWaveInItsFormat) {
    for (int id = 0; id < kAuralSoundCount; ++id) {
        const std::string name = AuralSoundName(id);
        const WaveFormat f = ReadWaveFormat(std::string(AT_SOUNDS_DIR) + "/" + name + ".wav");
        ASSERT_TRUE(f.valid) << name;
        EXPECT_EQ(f.tag, 1) << name;
        EXPECT_EQ(f.channels, 1) << name;
        // The format depends on the id: from SOUND_TCAS_CLIMB on 16 bits at 8000 Hz, before it 8
        // bits at 11025 Hz, with two sounds at 22050 Hz.
        if (id >= SOUND_TCAS_CLIMB) {
            EXPECT_EQ(f.rate, 8000u) << name;
            EXPECT_EQ(f.bits, 16) << name;
        } else {
            const bool fast = id == SOUND_BANK_ANGLE || id == SOUND_CALLOUT_2500;
            EXPECT_EQ(f.rate, fast ? 22050u : 11025u) << name;
            EXPECT_EQ(f.bits, 8) << name;
        }
    }
    const WaveFormat click = ReadWaveFormat(std::string(AT_SOUNDS_DIR) + "/CLICK.wav");
    EXPECT_TRUE(click.valid);
    // The ids just outside the table at either end must give an empty name rather than read beyond
    // it.
    EXPECT_EQ(AuralSoundName(-1), std::string());
    EXPECT_EQ(AuralSoundName(kAuralSoundCount), std::string());
}

}  // namespace
}  // namespace at_test
