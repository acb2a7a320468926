// The EFIS and EICAS panels: the port menus' assignment and set-up packets, the
// presses turned into codes, library commands and keystrokes, the centre checks,
// the code queue's handshake; and the counter, LED and snapshot functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include <unistd.h>

#include "panel_test_bed.h"
#include "panelinterface/user_functions.h"

namespace {

class NoKeys final : public KeySink {
public:
    void KeyEvent(uint8_t, bool) override {}
};

struct EfisBed : PanelBed {
    NoKeys keys;
    std::unique_ptr<UserFunctions> functions;
    void SetUp() override {
        PanelBed::SetUp();
        functions = std::make_unique<UserFunctions>(fsuipc, keys, [this] { return ui.nowMs; });
        functions->libraries = FakeLibraries::Table();
        functions->SetComms(&comms);
        core = std::make_unique<PanelCore>(ui, settings, *functions, comms, fsuipc, FakeLibraries::Table(),
                                           [this] { return ui.nowMs; });
        functions->AttachCore(*core);
    }
    // Switch sw of row r of expansion port p, closed alone in its row, then opened.
    void Press(int port, int row, int sw) {
        const uint16_t bits = static_cast<uint16_t>(1u << (sw - 1));
        panel.SetRow(static_cast<uint8_t>(6 * (port - 1) + row - 1), bits);
        Passes(2);
    }
    void Release(int port, int row) {
        panel.SetRow(static_cast<uint8_t>(6 * (port - 1) + row - 1), 0);
        Passes(2);
    }
    std::vector<int> Queued() {
        std::vector<int> codes;
        EfisCodeQueue& q = functions->efisCodes;
        for (int i = 0, at = q.readIndex; i < q.count; ++i, at = (at + 1) % kKeystrokeSlots) codes.push_back(q.codes[at]);
        return codes;
    }
    int32_t EfisInt(int side, int at) {
        int32_t v = 0;
        std::memcpy(&v, functions->displayData.pfd.bytes + (side == 0 ? PFD_EFIS1 : PFD_EFIS2) + at, 4);
        return v;
    }
    // Keeps the display product from taking codes, so that the queue shows them.
    void HoldTheReader() { WithServer([](fsuipc::FsuipcServer& s) { s.Image().Write(offsets::kEfisCode, 1, "\x01"); }); }
};

TEST_F(EfisBed, ThePortMenuAssignsThePanelsAndConfiguresTheirChannels) {
    Start(MODE_FS2004);
    panel.ClearReceived();
    functions->SelectEfisPort(EFIS_PANEL_1, 2);
    EXPECT_EQ(functions->Entry(7, 1).kind, SWITCH_EFIS1);
    EXPECT_EQ(functions->Entry(7, 8).panelCode, 8u);
    EXPECT_EQ(functions->Entry(8, 4).panelCode, 25u);
    EXPECT_EQ(functions->Entry(9, 9).panelCode, 9u);
    EXPECT_EQ(functions->Entry(10, 11).panelCode, 21u);
    EXPECT_EQ(functions->Entry(11, 10).kind, SWITCH_EICAS);
    EXPECT_EQ(functions->Entry(11, 10).panelCode, 60u);
    EXPECT_EQ(functions->efisPort[EICAS_PANEL], 2);
    Passes(1);
    const std::vector<PanelPacket> sent = panel.Received();
    int configuration = 0;
    for (const PanelPacket& p : sent) configuration += p.type >= 16 && p.type <= 23 ? 1 : 0;
    EXPECT_EQ(configuration, 16);

    panel.ClearReceived();
    functions->Entry(7, 1).itemIndex = 4;
    functions->SelectEfisPort(EFIS_PANEL_1, 0);
    EXPECT_EQ(functions->Entry(7, 1).kind, SWITCH_NONE);
    EXPECT_EQ(functions->Entry(7, 1).itemIndex, 4);   // the item index stays
    EXPECT_EQ(functions->Entry(11, 1).kind, SWITCH_NONE);
    Passes(1);
    bool released4 = false;
    bool released5 = false;
    for (const PanelPacket& p : panel.Received()) {
        released4 = released4 || (p.type == 16 && p.sub == 4 && p.lo == 255 && p.hi == 2);
        released5 = released5 || (p.type == 16 && p.sub == 5 && p.lo == 255 && p.hi == 2);
    }
    EXPECT_TRUE(released4);
    EXPECT_TRUE(released5);
}

TEST_F(EfisBed, KnobsAndSelectorsActOnceAPositionAndTheCentresAreFound) {
    Start(MODE_VEXO);
    functions->SelectEfisPort(EFIS_PANEL_1, 1);
    HoldTheReader();
    Passes(2);
    // The range knob to 20 twice: one code.
    Press(1, 4, 6);
    Press(1, 4, 6);
    EXPECT_EQ(EfisInt(0, 12), 20);
    // Map mode position 1 twice: one code, two Vexo commands.
    Press(1, 4, 1);
    Press(1, 4, 1);
    // The first selector up, then back to the centre.
    Press(1, 2, 1);
    EXPECT_EQ(EfisInt(0, 4), 1);
    Release(1, 2);
    EXPECT_EQ(EfisInt(0, 4), 0);
    const std::vector<int> codes = Queued();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 17), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 12), 1);
    const auto nine = std::find(codes.begin(), codes.end(), 9);
    ASSERT_NE(nine, codes.end());
    EXPECT_NE(std::find(nine, codes.end(), 10), codes.end());
    int mapCommands = 0;
    for (const LibraryCall& c : FakeLibraries::Calls()) mapCommands += c.function == "SendCommand" && c.b == 77 ? 1 : 0;
    EXPECT_EQ(mapCommands, 2);
}

TEST_F(EfisBed, TheStdPushInModeNineSetsTheAltimeterForBothSides) {
    Start(MODE_PELBROOK);
    functions->SelectEfisPort(EFIS_PANEL_2, 3);
    Press(3, 3, 10);   // EFIS 2 BARO push
    EXPECT_TRUE(functions->EfisStdSelected());
    EXPECT_EQ(Word(0x0330), 16212);
    EXPECT_EQ(functions->displayData.pfd.bytes[PFD_EFIS1 + 17], 1);
    EXPECT_EQ(functions->displayData.pfd.bytes[PFD_EFIS2 + 17], 1);
}

TEST_F(EfisBed, ModeTwoMovesTheMapByKeys) {
    Start(MODE_QEL);
    functions->SelectEfisPort(EFIS_PANEL_1, 1);
    Press(1, 4, 4);   // map position 4: three SHIFT + F12
    EXPECT_EQ(functions->keystrokes.count, 3);
    functions->keystrokes = {};
    Press(1, 4, 1);   // back to 1: three SHIFT + TAB + F12
    ASSERT_EQ(functions->keystrokes.count, 3);
    EXPECT_EQ(functions->keystrokes.columns[KEY_TAB][0], kVkTab);
    EXPECT_EQ(functions->keystrokes.columns[KEY_SHIFT][0], kVkShift);
    EXPECT_EQ(functions->keystrokes.columns[KEY_KEY][0], 123);
}

TEST_F(EfisBed, TheDisplayProductTakesOneCodeAtATime) {
    Start(MODE_FS2004);
    functions->SelectEfisPort(EFIS_PANEL_1, 1);
    Press(1, 1, 3);   // WXR: code 26
    Press(1, 1, 4);   // STA: code 27
    // The display product, played here: it reads a code and clears 0x5280.
    std::vector<uint8_t> seen;
    for (int i = 0; i < 20; ++i) {
        Passes(1);
        WithServer([&](fsuipc::FsuipcServer& s) {
            uint8_t code = 0;
            s.Image().Read(offsets::kEfisCode, 1, &code);
            if (code != 0 && code != 255) seen.push_back(code);
            s.Image().Write(offsets::kEfisCode, 1, "\0");
        });
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.front(), 26);
    EXPECT_NE(std::find(seen.begin(), seen.end(), 27), seen.end());
    EXPECT_EQ(functions->efisCodes.count, 0);

    // With the byte stuck the codes stay queued, 254 at most.
    HoldTheReader();
    Passes(2);
    for (int i = 0; i < 300; ++i) functions->QueueEfisCode(2, 1);
    EXPECT_EQ(functions->efisCodes.count, 254);
}

// Each code written to FSUIPC goes to the packet memo while "EFIS FSUIPC" is
// ticked, and none while it is clear.
TEST_F(EfisBed, EachEfisCodeWrittenToFsuipcIsLoggedWhileEfisFsuipcIsTicked) {
    functions->ui = &ui;
    Start(MODE_FS2004);
    functions->SelectEfisPort(EFIS_PANEL_1, 1);
    const auto written = [this] {
        std::vector<std::string> lines;
        for (const std::string& line : ui.log) {
            if (line.rfind("EFIS/EICAS FSUIPC write: ", 0) == 0) lines.push_back(line);
        }
        return lines;
    };
    const auto takeCodes = [this] {
        for (int i = 0; i < 6; ++i) {
            Passes(1);
            WithServer([](fsuipc::FsuipcServer& s) { s.Image().Write(offsets::kEfisCode, 1, "\0"); });
        }
    };
    Press(1, 1, 3);   // WXR: code 26
    takeCodes();
    EXPECT_EQ(written(), std::vector<std::string>{"EFIS/EICAS FSUIPC write: 26 0"});
    ui.fsuipcLogChecked = false;
    Press(1, 1, 4);   // STA: code 27
    takeCodes();
    EXPECT_EQ(functions->efisCodes.count, 0);
    EXPECT_EQ(written().size(), 1u);
}

TEST_F(EfisBed, CounterSetUpLedWalkAndSnapshots) {
    Start(MODE_FS2004);
    panel.ClearReceived();
    CounterRecord& counter = functions->counters[1];
    counter.port = 3;
    counter.scan = 2;
    counter.wiring = 1;
    counter.startValue = 100;
    counter.minimum = 0;
    counter.maximum = 400;
    counter.increment = 5;
    functions->SendCounterSetup(2 + kCounterChannelBase, 2);
    functions->ledScrollPosition = 0;
    functions->LedScrollChange(15);
    Passes(1);
    const std::vector<std::array<int, 4>> expected = {
        {17, 5, 0, 0x23}, {18, 5, 100, 0}, {19, 5, 144, 1}, {20, 5, 5, 0}, {21, 5, 5, 0}, {22, 5, 0, 0},
        {23, 5, 144, 1},  {16, 5, 2, 1},   {34, 0, 0, 0},   {32, 0, 255, 255}, {33, 1, 255, 255}};
    std::vector<std::array<int, 4>> sent;
    for (const PanelPacket& p : panel.Received()) {
        if (p.type >= 16 && p.type <= 34) sent.push_back({p.type, p.sub, p.lo, p.hi});
    }
    EXPECT_EQ(sent, expected);

    // The counter dialogs' live step takes every counter packet of a read, past a
    // stray byte, and leaves other packets and channels beyond the counters.
    const uint8_t stray = 0x55;
    panel.SendPacket(PKT_COUNTER, 2 + kCounterChannelBase, 100, 1);
    panel.SendRaw(&stray, 1);
    panel.SendPacket(PKT_COUNTER, kCounters + kCounterChannelBase + 1, 1, 0);
    panel.SendPacket(PKT_SWITCH_ROW, kFirstMcpRowAddress, 0, 0);
    panel.SendPacket(PKT_COUNTER, 1 + kCounterChannelBase, 7, 0);
    std::vector<std::pair<int, int>> taken;
    for (int attempt = 0; attempt < 100 && taken.size() < 2; ++attempt) {
        functions->TakeCounterPackets([&](int c, uint16_t value) { taken.emplace_back(c, value); });
        if (taken.size() < 2) usleep(1000);
    }
    EXPECT_EQ(taken, (std::vector<std::pair<int, int>>{{2, 356}, {1, 7}}));

    // "Learn" twice keeps the second position; "Go to" aims at snapshot 1.
    core->State().latitudeDeg = 10.0;
    functions->LearnSnapshot();
    core->State().latitudeDeg = 47.4638;
    core->State().longitudeDeg = -122.3079;
    functions->LearnSnapshot();
    core->State().latitudeDeg = 0.0;
    functions->GoToSnapshot();
    EXPECT_TRUE(core->State().snapshotMoveActive);
    EXPECT_DOUBLE_EQ(core->State().snapshotLatitudeDeg, 47.4638);
    EXPECT_DOUBLE_EQ(core->State().snapshotLongitudeDeg, -122.3079);
}

TEST_F(EfisBed, CalibrationAndFlapLearning) {
    Start(MODE_FS2004);
    functions->analog = {TFS2002item{}, TFS2002item{}};
    functions->analog[1].centred = 0;
    functions->joysticks[2].axisItem = 1;   // channel 3 (wire 2): a linear axis
    panel.ClearReceived();
    std::vector<uint64_t> waits;
    const auto wait = [&](uint64_t ms) { waits.push_back(ms); };
    EXPECT_TRUE(functions->CalibrateChannel(2, wait));
    EXPECT_FALSE(functions->CalibrateChannel(2, wait));
    EXPECT_TRUE(functions->CalibrateChannel(5, wait));   // no axis: the centred limit
    EXPECT_FALSE(functions->CalibrateChannel(5, wait));
    Passes(1);
    std::vector<std::array<int, 4>> sent;
    for (const PanelPacket& p : panel.Received()) {
        if (p.type >= 48 && p.type <= 50) sent.push_back({p.type, p.sub, p.lo, p.hi});
    }
    const std::vector<std::array<int, 4>> expected = {{50, 2, 0, 0}, {50, 2, 1, 0}, {48, 2, 255, 0}, {49, 2, 255, 0},
                                                      {50, 5, 0, 0}, {50, 5, 1, 0}, {48, 5, 253, 0}, {49, 5, 253, 0}};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(waits, (std::vector<uint64_t>(6, 300)));

    // Ten "Assign" presses: the tenth overwrites slot 9 and still says 9.
    std::string text;
    for (int i = 1; i <= 10; ++i) text = functions->AssignFlapPosition(i * 1000, i * 20);
    EXPECT_EQ(text, "9 positions assigned (9 maximum)");
    EXPECT_EQ(functions->flaps.flapValue[8], 10000);
    EXPECT_EQ(functions->flaps.joystickValue[7], 160);
    EXPECT_EQ(functions->ClearFlapPositions(), "0 positions assigned (9 maximum)");
    EXPECT_EQ(functions->flaps.flapValue[8], 0);
    EXPECT_EQ(functions->AssignFlapPosition(5, 6), "1 positions assigned (9 maximum)");
}

TEST_F(EfisBed, PanelCheckMirrorsThePanelsAndRunsTheFullLedTest) {
    functions->ui = &ui;
    Start(MODE_FS2004);
    functions->SelectEfisPort(EFIS_PANEL_1, 1);
    core->EnterPanelCheck();
    panel.SetRow4(0x001B);   // both F/D switches, A/T arm and the disengage bar up
    Passes(3);
    EXPECT_TRUE(functions->fullLedTest);
    EXPECT_TRUE(ui.labelVisible[LABEL_ALL_LED_ON]);
    for (int led = 1; led <= kLedCount; ++led) EXPECT_TRUE(panel.LedLit(led)) << led;
    EXPECT_TRUE(ui.images[IMG_MCP_FD_RIGHT]);
    panel.SetRow4(0x0013);   // the disengage bar down
    Passes(3);
    EXPECT_FALSE(functions->fullLedTest);
    EXPECT_FALSE(ui.labelVisible[LABEL_ALL_LED_ON]);
    for (int led = 1; led <= kLedCount; ++led) EXPECT_FALSE(panel.LedLit(led)) << led;

    // EFIS 1 on port 1: the first selector up and map position 3.
    panel.SetRow(1, 0x0001);
    panel.SetRow(3, 0x0004);
    Passes(3);
    EXPECT_TRUE(ui.images[IMG_EFIS_LEFT_TOP]);
    EXPECT_FALSE(ui.images[IMG_EFIS_LEFT_BOTTOM]);
    EXPECT_EQ(ui.labels[LABEL_EFIS_MAP], "3");

    // The keys and knob pushes: EFIS 1's WXR and BARO, the EICAS panel's ENG and
    // RCL (its row 5 on the EFIS 1 port), the MCP's HDG knob and SEL; a key let go
    // goes dark.
    panel.SetRow(0, 0x0004);
    panel.SetRow(2, 0x0200);
    panel.SetRow(4, 0x0201);
    panel.SetRow(kFirstMcpRowAddress + 2, 0x0200);
    panel.SetRow(kFirstMcpRowAddress + 3, 0x0004);
    Passes(3);
    for (int lit : {IMG_EFIS_FPV + 2, +IMG_EFIS_BARO, +IMG_EICAS_ENG, IMG_EICAS_ENG + 9, +IMG_MCP_HDG, +IMG_MCP_SEL}) {
        EXPECT_TRUE(ui.images[static_cast<HomeImage>(lit)]) << lit;
    }
    for (int dark : {+IMG_EFIS_FPV, +IMG_EFIS_DH_MDA, IMG_EFIS2_FPV + 2, IMG_EICAS_ENG + 8, +IMG_MCP_IAS}) {
        EXPECT_FALSE(ui.images[static_cast<HomeImage>(dark)]) << dark;
    }
    panel.SetRow(0, 0);
    Passes(3);
    EXPECT_FALSE(ui.images[static_cast<HomeImage>(IMG_EFIS_FPV + 2)]);
}

TEST(ExtendedFloats, ConvertBothWaysAndRefuseWhatIsNoNumber) {
    uint8_t bytes[10];
    DoubleToExtended(1.0, bytes);
    const uint8_t one[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(std::memcmp(bytes, one, 10), 0);
    for (double v : {0.0, 1.5, -122.3079, 47.4638, 1e-310, -1e300}) {
        DoubleToExtended(v, bytes);
        EXPECT_EQ(ExtendedToDouble(bytes), v);
    }
    const uint8_t infinity[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F};
    EXPECT_EQ(ExtendedToDouble(infinity), 0.0);
    const uint8_t huge[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F};   // beyond a double
    EXPECT_EQ(ExtendedToDouble(huge), 0.0);
}

}  // namespace
