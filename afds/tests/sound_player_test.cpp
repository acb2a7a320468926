/*
 * Follows a sound from the bytes of a WAVE image to a playing DirectSound buffer, using a fake
 * sound host whose buffers can be inspected. ParseWave finds the format and data inside an image,
 * a buffer is created from them and filled, and the play functions then set its volume and start
 * it. The test images carry a text label in their sample data, by which the fake host finds a
 * buffer and a test can tell a file from a built-in resource. Loading and releasing the module's
 * whole set of sounds is checked through the shared device and buffer arrays.
 */
#include "afds/module/sound_player.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "afds_fixture.h"

namespace afds_test {
namespace {

// A WAVE image built chunk by chunk, so that each test can break it its own way.
struct WaveBuilder {
    std::vector<uint8_t> bytes;
    // Writes the low byte first, as RIFF files require, whatever the byte order of the host.
    void Word(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Takes exactly four characters, so a shorter name has to be padded, as in "fmt " with its
    // space.
    void Text(const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i]));
    }
    // The size written is that of the body alone. An odd body gets a padding byte that the size
    // does not count, because RIFF chunks begin on even offsets.
    void Chunk(const char* id, const std::vector<uint8_t>& body) {
        Text(id);
        Word(static_cast<uint32_t>(body.size()));
        bytes.insert(bytes.end(), body.begin(), body.end());
        if (body.size() % 2) bytes.push_back(0);
    }
    void Header(uint32_t riffSize) {
        Text("RIFF");
        Word(riffSize);
        Text("WAVE");
    }
    // Has to come last, once all chunks are in. The RIFF size leaves out the first 8 bytes, the
    // RIFF mark and the size field itself.
    void FixRiffSize() {
        const uint32_t size = static_cast<uint32_t>(bytes.size() - 8);
        std::memcpy(bytes.data() + 4, &size, 4);
    }
};

// A size under 16 cuts the format off, and the copy is limited so that it does not run past the
// shorter vector. Bytes beyond 16 would stay zero.
std::vector<uint8_t> PcmFormat(size_t bytes = 16) {
    std::vector<uint8_t> format(bytes, 0);
    const uint8_t pcm[16] = {1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0};
    std::memcpy(format.data(), pcm, std::min<size_t>(bytes, 16));
    return format;
}

// The samples are silence, 0x80 in 8-bit sound, with the label and its terminating zero written
// over the start. The label can have at most 195 characters: 4 for the mark, 195 and the zero fill
// the 200 bytes.
std::vector<uint8_t> LabelledData(const std::string& label) {
    std::vector<uint8_t> data(200, 0x80);
    const std::string text = "SND:" + label;
    std::memcpy(data.data(), text.c_str(), text.size() + 1);
    return data;
}

std::vector<uint8_t> GoodWave(const std::string& label) {
    WaveBuilder w;
    w.Header(0);
    // A parser that forgot the padding byte after these three would look for the next chunk one
    // byte too early and miss the format.
    w.Chunk("LIST", {1, 2, 3});   // an odd-sized chunk before the ones that count
    w.Chunk("fmt ", PcmFormat());
    w.Chunk("data", LabelledData(label));
    w.FixRiffSize();
    return w.bytes;
}

TEST(ParseWave, FindsTheFormatAndDataChunksAndRefusesBrokenImages) {
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
        int32_t valid;
    };
    std::vector<Case> cases;
    cases.push_back({"good, past an odd chunk", GoodWave("A"), 1});
    {
        WaveBuilder w;
        w.Header(0);
        w.Chunk("fmt ", PcmFormat(12));   // too short to carry a format
        w.Chunk("data", {1, 2});
        w.FixRiffSize();
        cases.push_back({"fmt of 12 bytes", w.bytes, 0});
    }
    {
        WaveBuilder w;
        w.Header(0);
        w.Chunk("fmt ", PcmFormat());
        w.FixRiffSize();
        cases.push_back({"no data chunk", w.bytes, 0});
    }
    {
        std::vector<uint8_t> image = GoodWave("A");
        // The good image has 256 bytes and a RIFF size of 248. Writing 256 claims 8 bytes more
        // than there are.
        const uint32_t tooLarge = static_cast<uint32_t>(image.size());   // RIFF size beyond the image
        std::memcpy(image.data() + 4, &tooLarge, 4);
        cases.push_back({"RIFF size past the end", image, 0});
    }
    {
        WaveBuilder w;
        w.Header(0);
        w.Chunk("fmt ", PcmFormat());
        // Written by hand because Chunk would give the true size. The RIFF size is still corrected
        // below, so the chunk size is the only thing wrong. It is so large that adding the offset
        // in signed 32-bit arithmetic would overflow, and a bounds check done that way could let
        // it pass.
        w.Text("data");
        w.Word(0x7FFFFFF0);   // a data chunk that claims far more than there is
        w.Word(0);
        w.FixRiffSize();
        cases.push_back({"data chunk past the end", w.bytes, 0});
    }
    {
        std::vector<uint8_t> image = GoodWave("A");
        // Offset 8 is the first letter of WAVE, after the RIFF mark and the size.
        image[8] = 'X';
        cases.push_back({"not WAVE", image, 0});
    }
    // Four bytes do not even hold the RIFF size, so the length has to be checked before any field
    // is read.
    cases.push_back({"shorter than a header", {'R', 'I', 'F', 'F'}, 0});
    for (const Case& c : cases) {
        const uint8_t* format = nullptr;
        const uint8_t* data = nullptr;
        uint32_t formatBytes = 0;
        uint32_t dataBytes = 0;
        EXPECT_EQ(ParseWave(c.image.data(), static_cast<uint32_t>(c.image.size()), &format, &formatBytes, &data,
                            &dataBytes),
                  c.valid)
            << c.what;
        if (c.valid) {
            EXPECT_EQ(formatBytes, 16u);
            EXPECT_EQ(dataBytes, 200u);
            EXPECT_EQ(std::memcmp(data, "SND:A", 5), 0);
        }
    }
}

class SoundPlayerTest : public AfdsTest {
protected:
    // Takes the same path as the module: parse, create, fill. The parsed pointers lead into the
    // local wave, which has to live until the buffer is filled; the samples are copied there, so
    // the returned buffer does not need it.
    LPDIRECTSOUNDBUFFER MakeBuffer(const std::string& label) {
        LPDIRECTSOUND device = nullptr;
        DirectSoundCreate(nullptr, &device, nullptr);
        const std::vector<uint8_t> wave = GoodWave(label);
        SoundImage image = {};
        EXPECT_EQ(ParseWave(wave.data(), static_cast<uint32_t>(wave.size()), &image.format, &image.formatBytes,
                            &image.data, &image.dataBytes),
                  1);
        WAVEFORMATEX format = {};
        // Copies only the 16 bytes that the chunk holds. The size field at the end of the
        // structure stays zero.
        std::memcpy(&format, image.format, 16);
        DSBUFFERDESC description = {sizeof(DSBUFFERDESC), 0xAA, image.dataBytes, 0, &format, {}};
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        device->CreateSoundBuffer(&description, &buffer, nullptr);
        EXPECT_EQ(FillSoundBuffer(buffer, image.data, image.dataBytes), 1);
        return buffer;
    }

    // The process number in the name keeps test programs running at the same time apart. The tests
    // that use the folder remove it themselves.
    std::filesystem::path MakeAddonFolder() {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("afds-sounds-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Sounds");
        std::snprintf(R().addonPath, sizeof(R().addonPath), "%s\\", folder.c_str());
        return folder;
    }

    static void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        // Binary mode keeps the bytes as they are. The stream closes on return, so the file is
        // complete before a test loads it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// Volume 0 to 100 maps onto -2500 to 0. 40 gives -2500 x 0.6 = -1500, and 5 percent gives -2500 x
// 0.95 = -2375. A third gives -1666.67, which explains the pair -1667 and -1666.
TEST_F(SoundPlayerTest, TheVolumeLawFollowsTheViewMode) {
    struct Case {
        int32_t volume, level, mode;
        LONG startVolume, playVolume;
        bool plays;
    } cases[] = {
        {100, 0, 0, 0, 0, true},
        {40, 0, 0, -1500, -1500, true},
        {100, 3, 2, -2375, -2375, true},      // outside, 5 percent
        {100, 1, 2, -1667, -1666, true},      // inside, a third; the two laws round apart
        {100, 0, 4, -2500, -2500, false},     // heard only outside
        {100, 3, 1, -2500, -2500, false},     // heard only inside
        {100, 5, 1, -2500, -2500, false},
    };
    for (const Case& c : cases) {
        // Every case uses the label S, so the old buffers have to go before FindBuffer can find
        // the right one.
        dsoundhost::Reset();
        win32host::ClearSounds();
        LPDIRECTSOUNDBUFFER buffer = MakeBuffer("S");
        StartSound(buffer, c.volume, c.level, c.mode);
        dsoundhost::BufferState state = dsoundhost::FindBuffer("S");
        EXPECT_EQ(state.volume, c.startVolume) << c.volume << " " << c.level << " " << c.mode;
        EXPECT_EQ(state.playing, c.plays);
        EXPECT_EQ(state.looping, c.plays);
        // Stops the loop so that the next call has to start the sound itself. StartSound loops it,
        // PlaySoundWithVolume plays it once.
        buffer->Stop();
        PlaySoundWithVolume(buffer, c.volume, 0, c.level, c.mode);
        state = dsoundhost::FindBuffer("S");
        EXPECT_EQ(state.volume, c.playVolume);
        EXPECT_EQ(state.playing, c.plays);
        EXPECT_FALSE(state.looping);
    }
}

// The two kinds of silence differ. A view that hides the sound only lowers it to -2500, so it runs
// on and can be heard again when the view changes, while volume 0 stops it.
TEST_F(SoundPlayerTest, StartSoundStopsAtVolumeZeroButLeavesAPlayingSoundPlayingWhenTheViewSilencesIt) {
    LPDIRECTSOUNDBUFFER buffer = MakeBuffer("FAN");
    StartSound(buffer, 60, 0, 0);
    StartSound(buffer, 60, 0, SOUND_MODE_OUTSIDE_ONLY);
    EXPECT_TRUE(dsoundhost::FindBuffer("FAN").playing);
    EXPECT_EQ(dsoundhost::FindBuffer("FAN").volume, -2500);
    StartSound(buffer, 0, 0, 0);
    EXPECT_FALSE(dsoundhost::FindBuffer("FAN").playing);
    StartSound(nullptr, 100, 0, 0);   // a sound that failed to load is skipped
}

TEST_F(SoundPlayerTest, FillingCopiesBothPartsOfASplitLock) {
    // DirectSound may hand out locked memory in two parts. Copying only the first would leave the
    // end of the buffer without its samples, so the whole content is compared.
    dsoundhost::SetLockSplit(33);
    MakeBuffer("SPLIT");
    EXPECT_EQ(dsoundhost::FindBuffer("SPLIT").data, LabelledData("SPLIT"));
}

TEST_F(SoundPlayerTest, AFileInTheAddonFolderTakesThePlaceOfTheResourceUnlessItIsMalformed) {
    Connect();
    const std::filesystem::path folder = MakeAddonFolder();
    WriteFile(folder / "Sounds" / "ALTLEVEL.WAV", GoodWave("ALTLEVEL FROM FILE"));
    std::vector<uint8_t> broken = GoodWave("CAUTION FROM FILE");
    broken[8] = 'X';
    WriteFile(folder / "Sounds" / "CAUTION.WAV", broken);

    SoundImage image = {};
    ASSERT_EQ(LoadSoundFile("ALTLEVEL", &image), 1);
    // On success the view stays mapped, because the image's pointers lead into it. The caller has
    // to unmap it, and only after the last use of the data, as happens below.
    EXPECT_NE(image.mappedView, nullptr);
    EXPECT_EQ(std::memcmp(image.data, "SND:ALTLEVEL FROM FILE", 22), 0);
    UnmapViewOfFile(image.mappedView);
    EXPECT_EQ(LoadSoundFile("CAUTION", &image), 0);
    EXPECT_EQ(LoadSoundFile("WARNING", &image), 0);

    // Without a resource module the malformed file leaves no sound at all.
    LPDIRECTSOUND device = nullptr;
    DirectSoundCreate(nullptr, &device, nullptr);
    LPDIRECTSOUNDBUFFER fromFile = CreateBufferFromWave(device, "ALTLEVEL", nullptr);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(dsoundhost::FindBuffer("ALTLEVEL FROM FILE").id != 0, true);
    EXPECT_EQ(CreateBufferFromWave(device, "CAUTION", nullptr), nullptr);
    std::filesystem::remove_all(folder);
}

TEST_F(SoundPlayerTest, AFileThatGivesNoBufferFallsBackToTheResource) {
    Connect();
    const std::filesystem::path folder = MakeAddonFolder();
    // A file with a proper format but no samples. It is found in the folder, yet no buffer can
    // come of it, so having a file must not by itself end the search.
    WaveBuilder empty;
    empty.Header(0);
    empty.Chunk("fmt ", PcmFormat());
    empty.Chunk("data", {});
    empty.FixRiffSize();
    WriteFile(folder / "Sounds" / "ALTLEVEL.WAV", empty.bytes);
    // The built-in sounds of the module (here the executable's resources).
    std::filesystem::create_directories(folder / "FS9.exe.res" / "WAVE");
    // Same sound name but another label, so the check below can tell which source filled the
    // buffer.
    WriteFile(folder / "FS9.exe.res" / "WAVE" / "ALTLEVEL.wav", GoodWave("ALTLEVEL BUILT IN"));
    win32host::SetCurrentDirectory(folder.string());

    LPDIRECTSOUND device = nullptr;
    DirectSoundCreate(nullptr, &device, nullptr);
    EXPECT_NE(CreateBufferFromWave(device, "ALTLEVEL", nullptr), nullptr);
    EXPECT_NE(dsoundhost::FindBuffer("ALTLEVEL BUILT IN").id, 0);
    std::filesystem::remove_all(folder);
}

TEST_F(SoundPlayerTest, APathTooLongForTheBufferIsRefused) {
    Connect();
    // The folder name alone has MAX_PATH characters, which leaves no room for the subfolder and
    // file name. The loader has to refuse it and not open a path that was cut short.
    std::string longFolder(MAX_PATH, 'x');
    std::snprintf(R().addonPath, sizeof(R().addonPath), "%s\\", longFolder.c_str());
    SoundImage image = {};
    EXPECT_EQ(LoadSoundFile("ALTLEVEL", &image), 0);
}

TEST_F(SoundPlayerTest, ReleaseFreesEveryDeviceAndNothingPlaysThroughItAfterwards) {
    Connect();
    dsoundhost::FailDeviceCreates(HUB_SOUND_COUNT + 1);   // the hub's six and the first own sound get no device
    // The hub's sounds are loaded before the module's own, which is why the failed creates reach
    // SOUND_TIRE and stop short of SOUND_CAUTION.
    LoadModuleSounds(nullptr);
    EXPECT_EQ(soundDevices[SOUND_TIRE], nullptr);
    EXPECT_NE(soundDevices[SOUND_CAUTION], nullptr);
    EXPECT_EQ(soundBuffers[SOUND_CAUTION], nullptr);   // no file and no resource: no buffer
    EXPECT_EQ(Count("HubSound"), HUB_SOUND_COUNT);
    ReleaseModuleSounds(nullptr);
    EXPECT_EQ(dsoundhost::LiveDevices(), 0);
    for (int32_t sound = 0; sound < SOUND_COUNT; ++sound) {
        EXPECT_EQ(soundDevices[sound], nullptr);
        EXPECT_EQ(soundBuffers[sound], nullptr);
    }
    // Nothing is checked after this call: it must simply return when the buffer entry is null.
    PlayCockpitSoundOnce(SOUND_AP_DISCO);
}

TEST_F(SoundPlayerTest, HubSoundsStopLoadingWhereTheLoaderIsMissing) {
    Connect();
    // The hub's loader is called through this pointer, so a null has to be noticed before the
    // first hub sound.
    R().hubMain.hubSoundService = nullptr;
    LoadModuleSounds(nullptr);
    EXPECT_EQ(Count("HubSound"), 0);
}

}  // namespace
}  // namespace afds_test
