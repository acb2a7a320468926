// The display clients' server over loopback with small clients of our own, and
// the records' texts, indices and the altitude alert.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "displayclient/display_client.h"
#include "panelinterface/alert_sounds.h"
#include "panelinterface/display_server.h"
#include "panelinterface/panel_core.h"

namespace {

// A display client whose connection the test needs.
struct TestClient : DisplayClient {
    explicit TestClient(uint16_t port, int receiveBuffer = 0) : DisplayClient(port, receiveBuffer) {
        EXPECT_TRUE(Connected());
    }
};

struct ServerBed : ::testing::Test {
    DisplayServer server;
    DisplayData data;
    ElectricalRecord indication;
    bool indicationArrived = false;
    void SetUp() override { ASSERT_TRUE(server.Listen(0, false)); }
    // One pass: events, then the records.
    void Pass() {
        bool arrived = false;
        server.Poll(&indication, &arrived);
        indicationArrived = indicationArrived || arrived;
        server.SendRecords(data);
        usleep(200);
    }
    void Passes(int n) {
        for (int i = 0; i < n; ++i) Pass();
    }
    int Kind(int slot) const { return server.Slot(slot).kind; }
};

TEST_F(ServerBed, TwoClientsGetTheirRecordsWhileAThirdReadsNothing) {
    TestClient pfd(server.Port());
    TestClient slow(server.Port(), 4096);
    TestClient lower(server.Port());
    pfd.Name("PFDND1");
    slow.Name("PFDND2");
    lower.Name("EICASL");
    Passes(3);
    ASSERT_EQ(Kind(0), CLIENT_PFDND1);
    ASSERT_EQ(Kind(1), CLIENT_PFDND2);
    ASSERT_EQ(Kind(2), CLIENT_EICAS_LOWER);
    EXPECT_EQ(server.ClientsStatusText(), "PFDND 1 PFDND 2 EICAS L ");
    pfd.Read();
    lower.Read();
    pfd.received.clear();
    lower.received.clear();

    // The slow client reads nothing for a couple of thousand passes (over a
    // megabyte of records); the others read on every pass.
    data.pfd.bytes[PFD_TYPE_INDEX] = 2;
    data.electrical.bytes[6] = 1;
    constexpr int kPasses = 2000;
    for (int i = 0; i < kPasses; ++i) {
        Pass();
        pfd.Read();
        lower.Read();
        EXPECT_LE(server.Slot(1).output.size(), static_cast<size_t>(kPfdNdRecordBytes));
    }
    usleep(20000);
    pfd.Read();
    lower.Read();
    EXPECT_EQ(pfd.received.size(), static_cast<size_t>(kPasses) * kPfdNdRecordBytes);
    EXPECT_EQ(lower.received.size(), static_cast<size_t>(kPasses) * kElectricalRecordBytes);
    EXPECT_EQ(pfd.received[PFD_TYPE_INDEX], 2);
    EXPECT_EQ(lower.received[6], 1);

    // What the slow client then reads is whole records, and the latest ones.
    usleep(20000);
    for (int i = 0; i < 200; ++i) {
        slow.Read();
        Pass();
    }
    slow.Read();
    ASSERT_FALSE(slow.received.empty());
    EXPECT_EQ(slow.received.size() % kPfdNdRecordBytes, 0u);
    EXPECT_EQ(slow.received.back(), 0);
    EXPECT_EQ(slow.received[slow.received.size() - kPfdNdRecordBytes + PFD_TYPE_INDEX], 2);
}

TEST_F(ServerBed, MessagesSplitAcrossReadsAreReassembled) {
    TestClient lower(server.Port());
    lower.Send(std::string("\x06") + "EI");
    Passes(2);
    EXPECT_EQ(Kind(0), CLIENT_UNKNOWN);
    std::string state(kElectricalRecordBytes, '\0');
    for (int i = 0; i < kElectricalRecordBytes; ++i) state[i] = static_cast<char>(i % 4);
    lower.Send("CASL" + state.substr(0, 10));
    Passes(2);
    EXPECT_EQ(Kind(0), CLIENT_EICAS_LOWER);
    EXPECT_FALSE(indicationArrived);
    lower.Send(state.substr(10));
    Passes(2);
    ASSERT_TRUE(indicationArrived);
    EXPECT_EQ(std::memcmp(indication.bytes, state.data(), kElectricalRecordBytes), 0);

    // Seven bytes that name nothing leave the client unknown; the next seven name it.
    TestClient other(server.Port());
    other.Send("\x06XXXXXX");
    Passes(2);
    EXPECT_EQ(Kind(1), CLIENT_UNKNOWN);
    other.Name("EICASU");
    Passes(2);
    EXPECT_EQ(Kind(1), CLIENT_EICAS_UPPER);
    other.Read();
    EXPECT_EQ(other.received.size() % kEngineRecordBytes, 0u);
    EXPECT_FALSE(other.received.empty());
}

// Bytes that are no identity and no multiple of seven must not shift every later
// seven: what came with a refused identity is let go, and the client's next
// message names it.
TEST_F(ServerBed, AClientWhoseFirstBytesAreNoIdentityIsIdentifiedByItsNextMessage) {
    for (const std::string& first : {std::string("\x06XXXXXXabc"), std::string("GET / HTTP/1.0\r\n\r\n"),
                                     std::string(3000, 'z')}) {
        SCOPED_TRACE(first.substr(0, 8));
        {
            TestClient client(server.Port());
            client.Send(first);
            Passes(3);
            EXPECT_EQ(Kind(0), CLIENT_UNKNOWN);
            client.Name("PFDND2");
            Passes(2);
            EXPECT_EQ(Kind(0), CLIENT_PFDND2);
            client.Read();
            EXPECT_FALSE(client.received.empty());
        }
        Passes(2);   // the slot is free again
    }
}

// A client that keeps sending is read a bounded amount each pass, so it cannot hold
// the pass (and the panel and FSUIPC behind it) for as long as it sends: with 2000
// electrical states waiting, one pass takes those of its first 4096 bytes, and
// the other clients get their records on every pass meanwhile.
TEST_F(ServerBed, AClientThatKeepsSendingIsReadABoundedAmountEachPass) {
    TestClient pfd(server.Port());
    TestClient lower(server.Port());
    pfd.Name("PFDND1");
    lower.Name("EICASL");
    Passes(2);
    ASSERT_EQ(Kind(1), CLIENT_EICAS_LOWER);
    pfd.Read();
    pfd.received.clear();
    constexpr int kStates = 2000;
    std::string states;
    for (int i = 0; i < kStates; ++i) {
        std::string state(kElectricalRecordBytes, '\0');
        std::memcpy(state.data(), &i, sizeof(i));
        states += state;
    }
    ASSERT_TRUE(lower.Send(states));
    usleep(50000);
    const auto lastState = [this] {
        int32_t i = -1;
        std::memcpy(&i, indication.bytes, sizeof(i));
        return i;
    };
    Pass();
    EXPECT_LT(lastState(), static_cast<int32_t>(kClientReadBytesPerPass / kElectricalRecordBytes));
    int passes = 1;
    while (lastState() != kStates - 1 && passes < 1000) {
        Pass();
        ++passes;
    }
    EXPECT_EQ(lastState(), kStates - 1);
    usleep(20000);
    pfd.Read();
    EXPECT_EQ(pfd.received.size(), static_cast<size_t>(passes) * kPfdNdRecordBytes);
}

TEST_F(ServerBed, TheEleventhClientIsLeftUnservedAndAGoneClientFreesItsSlot) {
    std::vector<std::unique_ptr<TestClient>> clients;
    for (int i = 0; i < 11; ++i) {
        clients.push_back(std::make_unique<TestClient>(server.Port()));
        Pass();
        clients.back()->Name("PFDND1");
    }
    Passes(4);
    for (int i = 0; i < kClientSlots; ++i) EXPECT_EQ(Kind(i), CLIENT_PFDND1);
    for (auto& c : clients) c->Read();
    EXPECT_FALSE(clients[9]->received.empty());
    EXPECT_TRUE(clients[10]->received.empty());
    EXPECT_EQ(server.NetworkLines()[0].rfind("1:  Connected\tPort: ", 0), 0u);
    EXPECT_NE(server.NetworkLines()[0].find("   PFDND 1"), std::string::npos);

    clients[3].reset();
    Passes(3);
    EXPECT_EQ(server.Slot(3).used, 0);
    EXPECT_EQ(server.NetworkLines()[3], "4:  ---");
}

TEST(DisplayTexts, RadiosDmeAndIndices) {
    EXPECT_EQ(BcdByteToInt(0x85), 85);
    EXPECT_EQ(FormatFrequencyText(0x1085), "110.85");
    EXPECT_EQ(FormatFrequencyText(0x1205), "112.05");
    EXPECT_EQ(FormatAdfFrequencyText(0x0345), "345.0");
    EXPECT_EQ(FormatDmeText("00.0 "), "---  ");
    EXPECT_EQ(FormatDmeText("05.2 "), " 5.2 ");
    EXPECT_EQ(FormatDmeText("123.4"), "123  ");
    EXPECT_EQ(AircraftTypeIndex("S83 and U26"), 3);
    EXPECT_EQ(AircraftTypeIndex("R19"), 2);
    EXPECT_EQ(AircraftTypeIndex("B747"), 0);
    EXPECT_EQ(FlapPositionIndex(2, 2730), 2);
    EXPECT_EQ(FlapPositionIndex(2, 2731), 0);
    EXPECT_EQ(FlapPositionIndex(2, 100), 1);
    EXPECT_EQ(FlapPositionIndex(1, 12001), 6);
    EXPECT_EQ(FlapPositionIndex(3, 8191), 3);
    EXPECT_EQ(FlapPositionIndex(0, 2730), 0);
}

struct RecordingSound final : SoundSink {
    std::vector<std::pair<std::string, bool>> played;
    void PlayWave(const std::string& name, bool loop) override { played.emplace_back(name, loop); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& p : played) n += p.first == name ? 1 : 0;
        return n;
    }
};

TEST(AltitudeAlert, EntryToneCaptureAlertAndRelease) {
    AltitudeAlert alert;
    RecordingSound sound;
    const auto at = [&](int32_t alt) { RunAltitudeAlert(alert, 10000, alt, false, false, true, sound); };
    // The selection is new: the logic waits 128 passes.
    at(9000);
    EXPECT_EQ(alert.delayPasses, kAlertDelayPasses);
    for (int i = 0; i < kAlertDelayPasses; ++i) at(9000);
    for (int32_t alt = 9000; alt <= 9700; alt += 50) at(alt);
    EXPECT_EQ(sound.Count("altentr"), 1);
    EXPECT_FALSE(alert.captured);
    at(9750);
    EXPECT_TRUE(alert.captured);
    for (int32_t alt = 9750; alt <= 10400; alt += 50) at(alt);
    EXPECT_TRUE(alert.sounding);
    EXPECT_EQ(sound.played.back(), std::make_pair(std::string("altalrt"), true));
    at(10200);
    EXPECT_FALSE(alert.sounding);
    EXPECT_EQ(sound.played.back().first, "");
    at(10950);
    EXPECT_FALSE(alert.captured);

    // With the sound preference off the logic runs and nothing plays but stops.
    AltitudeAlert quiet;
    RecordingSound none;
    for (int i = 0; i < 200; ++i) RunAltitudeAlert(quiet, 10000, 9500, false, false, false, none);
    EXPECT_EQ(none.Count("altentr"), 0);
}

// The Electrical page's clicks and the pictures its indication selects.
TEST(ElectricalPage, ClicksAndStatePictures) {
    ElectricalRecord commands;
    for (uint8_t expected : {1, 2, 0, 1}) {
        ClickElectricalControl(commands, ELEC_STANDBY_POWER);
        EXPECT_EQ(commands.bytes[ELEC_STANDBY_POWER], expected);
    }
    ClickElectricalControl(commands, ELEC_APU_SELECTOR);
    ClickElectricalControl(commands, ELEC_BATTERY);
    ClickElectricalControl(commands, ELEC_DRIVE_DISC_1 + 3);
    ClickElectricalControl(commands, ELEC_DRIVE_DISC_1 + 3);
    ClickElectricalControl(commands, kElectricalRecordBytes);   // no such control
    EXPECT_EQ(commands.bytes[ELEC_APU_SELECTOR], 1);
    EXPECT_EQ(commands.bytes[ELEC_BATTERY], 1);
    EXPECT_EQ(commands.bytes[ELEC_DRIVE_DISC_1 + 3], 0);

    struct Case {
        int byte;
        uint8_t state;
        ElectricalPicture picture;
    };
    const Case cases[] = {
        {ELEC_BATTERY, 0, PICTURE_BUTTON_OFF_DULL},   {ELEC_BATTERY, 3, PICTURE_BUTTON_ON_OFF},
        {ELEC_UTILITY_R, 2, PICTURE_BUTTON_ON},        {ELEC_APU_GEN_2, 1, PICTURE_AVAIL_AVAIL},
        {ELEC_APU_GEN_1, 3, PICTURE_NONE},             {ELEC_BUS_TIE_1 + 3, 2, PICTURE_ISLN_AUTO},
        {ELEC_GEN_CONTROL_1, 1, PICTURE_BUTTON_OFF},   {ELEC_DRIVE_DISC_1 + 3, 1, PICTURE_DRIVE_ON},
        {ELEC_DRIVE_DISC_1, 2, PICTURE_NONE},          {ELEC_BATTERY, 4, PICTURE_NONE},
        {ELEC_STANDBY_POWER, 1, PICTURE_NONE},         {ELEC_EXT_POWER_2, 1, PICTURE_NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(ElectricalStatePicture(c.byte, c.state), c.picture) << c.byte << " " << int(c.state);
}

// The alert's own WAVE resources are whole RIFF files; the sink plays and stops them.
TEST(AlertSounds, ResourcesAndPlaying) {
    for (const char* name : {"altentr", "altalrt"}) {
        const std::vector<unsigned char>& wave = AlertWave(name);
        ASSERT_GT(wave.size(), 44u) << name;
        EXPECT_EQ(std::string(wave.begin(), wave.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(wave.begin() + 8, wave.begin() + 12), "WAVE");
        uint32_t riffBytes = 0;
        uint32_t dataBytes = 0;
        std::memcpy(&riffBytes, wave.data() + 4, 4);
        std::memcpy(&dataBytes, wave.data() + 40, 4);
        EXPECT_EQ(riffBytes + 8, wave.size());
        EXPECT_EQ(dataBytes + 44, wave.size());
    }
    EXPECT_TRUE(AlertWave("other").empty());
    WaveSound sound;
    sound.PlayWave("altalrt", true);
    EXPECT_EQ(sound.Playing(), "altalrt");
    EXPECT_TRUE(sound.Looping());
    sound.PlayWave("", false);
    EXPECT_EQ(sound.Playing(), "");
    sound.PlayWave("nothing", false);
    EXPECT_EQ(sound.Playing(), "");
}

}  // namespace
