// The frame, the decoder and the outputs on the test bed: the simulator is the
// FSUIPC server's image, the panel the simulated one on the pseudo-terminal.
#include "panelinterface/tests/panel_test_bed.h"

#include <cmath>

#include "panelinterface/fsuipc_offsets.h"

using namespace offsets;

namespace {

// All four fields must match, so a packet that differs in its high byte alone is not counted;
// callers spell out the whole packet they expect, value and flag bytes included.
int CountPackets(const std::vector<PanelPacket>& packets, uint8_t type, uint8_t sub, uint8_t lo, uint8_t hi) {
    int n = 0;
    for (const PanelPacket& p : packets) n += p.type == type && p.sub == sub && p.lo == lo && p.hi == hi ? 1 : 0;
    return n;
}

}  // namespace

// The same core is shown again for each stored value. 99 is what closing during panel check
// stores, as a later test expects, so a start after that falls back to mode 0; a negative value
// does the same.
TEST_F(PanelBed, StoredModesAboveNineStartInModeZeroAndModesFiveToEightAreKept) {
    for (const auto& [stored, started] : std::vector<std::pair<int32_t, int>>{{99, 0}, {12, 0}, {-3, 0}, {5, 5}, {4, 4}}) {
        settings.WriteInteger("Startup", "Simulation", stored);
        core->FormShow();
        EXPECT_EQ(core->Mode(), started) << stored;
    }
}

TEST_F(PanelBed, WithoutAStoredPortTheLoopOpensCom2) {
    Start(MODE_FS2004);
    EXPECT_TRUE(comms.Ready());
    EXPECT_EQ(comms.Port(), 2);
    EXPECT_EQ(ui.status[STATUS_COM_PORT], "COM Port: 2");
}

TEST_F(PanelBed, APortInUseIsReportedAndTheLoopGoesOn) {
    // The stored port counts from zero, one below the COM number that Port() returns, hence 6 for
    // COM7.
    settings.WriteInteger("Comms", "port", 6);   // COM7: nothing there
    Start(MODE_FS2004);
    EXPECT_FALSE(comms.Ready());
    EXPECT_EQ(ui.messages.at(0), "Error: Comm port already in use");
    EXPECT_EQ(ui.status[STATUS_COM_PORT], "COM Port: ---");
    EXPECT_EQ(ui.status[STATUS_MCP], "MCP: Inactive");
    // Nothing is checked after these passes: they show that the loop still runs and returns
    // without an open port.
    Passes(2);
}

TEST_F(PanelBed, TheResyncSendsTheQueriesBlanksVsAndTurnsEveryLedOff) {
    Start(MODE_FS2004);
    panel.ClearReceived();
    ClearWrites();
    core->ResyncPanel();
    // The bytes cross a pseudo-terminal in real time, which the bed's own clock does not govern,
    // so the test sleeps 5 ms and then polls the panel by hand instead of running passes.
    usleep(5000);
    panel.Poll();
    const std::vector<PanelPacket>& got = panel.Received();
    // An assertion and not an expectation, because the loop below indexes the first four packets
    // and would read past the end of a shorter list.
    ASSERT_GE(got.size(), 4u + 3u + 4u + 13u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(got[i].type, PKT_QUERY);
    EXPECT_EQ(got[3].sub, 'z');
    EXPECT_EQ(CountPackets(got, PKT_DISPLAY_CONTROL, DISPLAY_VS, 48, 0), 2);
    EXPECT_EQ(CountPackets(got, PKT_DISPLAY_CONTROL, DISPLAY_ALT, 48, 1), 1);
    int ledOffs = 0;
    for (const PanelPacket& p : got) ledOffs += p.type == PKT_LED_OFF ? 1 : 0;
    EXPECT_EQ(ledOffs, 2 + 13);   // LEDs 3 and 7 in mode 0, then all 13
    EXPECT_EQ(WritesTo(0x3380), 1);   // "Pelbrook RIR-A19: ACTIVE"
}

TEST_F(PanelBed, ModeZeroLedsFollowTheSimulatorsAutopilot) {
    struct Row {
        uint16_t offset;
        uint16_t value;
        int led;
        bool lit;
    };
    const Row rows[] = {
        {kHeadingHold, 1, LED_HDG_HOLD, true},   {kAltitudeHold, 1, LED_ALT_HOLD, true},
        {kAutopilotMaster, 1, LED_CMD_L, true}, {kIasHold, 1, LED_SPD, true},
        {kRadioStatus, 0x0100, LED_CMD_C, true}, {kRadioStatus, 0x0280, LED_CMD_R, true},
        {kApproachHold, 1, LED_APP, true},
    };
    Start(MODE_FS2004);
    // Nothing is reset between rows, so the holds pile up as the table goes on. The order matters
    // for the last row: LED_APP lights there because NAV1 hold is still off.
    for (const Row& row : rows) {
        SetWord(row.offset, row.value);
        Passes(3);
        EXPECT_EQ(panel.LedLit(row.led), row.lit) << "offset " << row.offset;
        // LEDs are numbered from 1 and their pictures run on from IMG_MCP_THR, so LED 10 is the
        // picture at IMG_MCP_THR + 9.
        EXPECT_EQ(ui.images[static_cast<HomeImage>(IMG_MCP_THR + row.led - 1)], row.lit);
    }
    // An approach hold with NAV1 hold on leaves LED 10 off.
    SetWord(kNav1Hold, 1);
    Passes(3);
    EXPECT_TRUE(panel.LedLit(LED_LOC));
    EXPECT_FALSE(panel.LedLit(LED_APP));
}

TEST_F(PanelBed, ModeZeroButtonsWriteTheAutopilotOffsets) {
    Start(MODE_FS2004);
    SetWord(kAutopilotMaster, 1);
    // A heading is a 16-bit fraction of the circle: 0x4000 is 16384 of 65536, a quarter turn, 90
    // degrees.
    SetWord(kTrueHeading, 0x4000);   // 090
    Passes(3);
    // Bit 0 is the left F/D switch and bit 3 the bar, so 0x0009 has both on, while 0x0001
    // elsewhere means F/D on with the bar down.
    panel.SetRow4(0x0009);           // F/D left on, bar up
    Passes(2);
    EXPECT_EQ(Word(kFlightDirector), 1);
    struct Row {
        int row, sw;
        uint16_t offset;
        uint32_t value;
    };
    const Row rows[] = {
        {1, 6, kHeadingHold, 1},          // HDG HOLD toggles it on
        {1, 8, kAltitudeHold, 1},         // ALT HOLD
        {1, 9, kNav1Hold, 1},             // LOC
        {1, 10, kApproachHold, 1},        // APP
        {3, 10, kHeadingBug, 16384 + 5},  // HDG knob: the bug to the heading
    };
    for (const Row& r : rows) {
        panel.Press(r.row, r.sw);
        Passes(3);
        // The heading bug is a 16-bit offset and is read as such; a 32-bit read would take in the
        // two bytes behind it. The other rows are 32-bit values.
        EXPECT_EQ(r.offset == kHeadingBug ? Word(r.offset) : Dword(r.offset), r.value) << r.row << "/" << r.sw;
    }
    // The bug stands 5 units above 16384, about 0.03 degrees, so the window still rounds to 90.
    EXPECT_EQ(panel.Display(DISPLAY_HDG), 90);
}

// In course mode the HDG window shows the NAV1 course: HDG HOLD and the HDG knob
// act on nothing until the mode is left, and then on the heading again.
TEST_F(PanelBed, InCourseModeHdgHoldAndTheHdgKnobWriteNothing) {
    Start(MODE_FS2004);
    SetWord(kAutopilotMaster, 1);
    SetWord(kTrueHeading, 0x4000);   // 090
    SetWord(kNav1Course, 123);
    Passes(3);
    panel.SetRow4(0x0009);           // bar up
    Passes(2);
    panel.Press(1, 3);               // course mode
    Passes(3);
    EXPECT_EQ(panel.Display(DISPLAY_HDG), 123);
    // Entering course mode may write offsets of its own, so the counts below start here and cover
    // just the HDG HOLD press and the knob.
    ClearWrites();
    panel.Press(1, 6);               // HDG HOLD
    Passes(3);
    panel.Press(3, 10);              // HDG knob
    Passes(3);
    EXPECT_EQ(WritesTo(kHeadingHold), 0);
    EXPECT_EQ(WritesTo(kHeadingBug), 0);
    EXPECT_EQ(Dword(kHeadingHold), 0u);
    EXPECT_EQ(panel.Display(DISPLAY_HDG), 123);

    panel.Press(1, 3);               // back to the heading
    Passes(3);
    panel.Press(1, 6);
    Passes(3);
    // The same button now works, which shows that course mode held it back above and not some
    // other missing condition.
    EXPECT_EQ(Dword(kHeadingHold), 1u);
}

TEST_F(PanelBed, ThrAndVnavInOnePacketShowOneMessage) {
    Start(MODE_FS2004);
    // The resync writes its own text to 0x3380, so earlier writes are dropped before the messages
    // are counted.
    ClearWrites();
    panel.SetRow(24, 0x0009);
    Passes(2);
    EXPECT_EQ(WritesTo(0x3380), 1);
    std::string text;
    // The text is copied into a string inside the callback, so no pointer into the server's image
    // is kept after the call returns.
    WithServer([&](fsuipc::FsuipcServer& s) { text = reinterpret_cast<const char*>(s.Image().Bytes() + 0x3380); });
    EXPECT_EQ(text, "RIR-A19: no function in Flight Simulator");
}

TEST_F(PanelBed, WithTheBarDownAltHoldDoesNothingAndCmdLAsksForTheBar) {
    Start(MODE_FS2004);
    SetWord(kAutopilotMaster, 1);
    Passes(2);
    panel.SetRow4(0x0000);   // bar down
    Passes(2);
    // The master is set again once the bar has moved, so that the result rests on the bar and not
    // on a master that went off with it.
    SetWord(kAutopilotMaster, 1);
    Passes(2);
    ClearWrites();
    panel.Press(1, 8);
    panel.Press(1, 11);
    Passes(3);
    EXPECT_EQ(WritesTo(kAltitudeHold), 0);
    std::string text;
    WithServer([&](fsuipc::FsuipcServer& s) { text = reinterpret_cast<const char*>(s.Image().Bytes() + 0x3380); });
    EXPECT_EQ(text, "RIR-A19: toggle the DISENGAGE switch down and then up. Then press CMD L.");
}

TEST_F(PanelBed, TheIasCounterHoldsTheDisplayOff500MsInModeZeroAnd2000InTheOthers) {
    for (const auto& [mode, holdMs] : std::vector<std::pair<int, uint64_t>>{{MODE_FS2004, 500}, {MODE_QEL, 2000}}) {
        FakeLibraries::Qel().speedWindow = 250;
        SetWord(kIasBug, 250);
        Start(mode);
        Passes(3);
        ASSERT_EQ(panel.Display(DISPLAY_IAS), 250);
        panel.Turn(DISPLAY_IAS, 30);
        Passes(1);
        // The hold-off is measured from the pass that took the turn. Passes moves ui.nowMs on,
        // which is what ends the loop below, 30 ms before the hold-off does.
        const uint64_t turned = ui.nowMs;
        EXPECT_EQ(core->State().displayed[DISPLAY_IAS], 280);
        // The simulator still says 250: the display is left alone until the hold-off ends.
        if (mode == MODE_FS2004) SetWord(kIasBug, 250);
        while (ui.nowMs < turned + holdMs - 30) Passes(1);
        EXPECT_EQ(panel.Display(DISPLAY_IAS), 280) << mode;
        // At least holdMs - 30 ms have gone by, so 40 more lead past the end: with 500 ms, from
        // 470 to 510. The display may then take the simulator's 250 again.
        ui.nowMs += 40;
        Passes(2);
        EXPECT_EQ(panel.Display(DISPLAY_IAS), 250) << mode;
    }
    // The library is sent the new speed itself, 250 + 30 = 280, and not the 30 detents.
    EXPECT_TRUE(FakeLibraries::Called({"SendQELCommand", 24, 280, 0}));
}

TEST_F(PanelBed, EfisMinimumsCountByWrappingDeltas) {
    Start(MODE_ZOMA);
    struct Row {
        int32_t count;
        int code, n;
        int32_t minimums;
    };
    const Row rows[] = {
        {250, 3, 0, 0},     // the first after a re-sync: no delta
        {3, 2, 9, 90},      // 250 -> 3 is +9
        {250, 3, 9, 0},     // 3 -> 250 is -9
        {240, 3, 10, -100},
    };
    // Each row builds on the count before it, and each detent moves the minimums by 10: +9 gives
    // 90, -9 brings back 0, and 240 after 250 is -10, giving -100. Code 2 reports a turn up; code
    // 3 reports a turn down or no change.
    for (const Row& r : rows) {
        panel.SendPacket(PKT_COUNTER, 4, static_cast<uint8_t>(r.count), 0);
        Passes(1);
        ASSERT_FALSE(extensions.efisCodes.empty());
        EXPECT_EQ(extensions.efisCodes.back(), std::make_pair(r.code, r.n));
        EXPECT_EQ(core->State().efisMinimums[0], r.minimums);
    }
    // Modes 2 and 4 type D for each detent, with TAB held when turning down.
    ASSERT_EQ(extensions.keystrokes.size(), 3u);
    EXPECT_EQ(extensions.keystrokes[0], std::make_tuple(68, 9, false));
    EXPECT_EQ(extensions.keystrokes[1], std::make_tuple(68, 9, true));
}

TEST_F(PanelBed, TheAltimeterSettingStaysWithin948And1084Millibars) {
    Start(MODE_FS2004);
    for (int i = 0; i < 30; ++i) {
        // The count climbs by 100 and wraps at 256, so 200 is followed by 300 as 44. Read as a
        // wrapping byte that is +100 again, which keeps pushing the setting towards its upper
        // limit.
        panel.SendPacket(PKT_COUNTER, 5, static_cast<uint8_t>(i * 100), 0);
        Passes(1);
        // The setting is in sixteenths of a millibar: 948 * 16 = 15168 and 1084 * 16 = 17344.
        EXPECT_GE(core->State().altimeterSixteenths, 15168.0f);
        EXPECT_LE(core->State().altimeterSixteenths, 17344.0f);
    }
    EXPECT_GE(Word(kAltimeterSetting), 15168);
}

TEST_F(PanelBed, AnOldFirmwareShowsTheUpgradeMessageOnce) {
    for (const auto& [minor, shown] : std::vector<std::pair<uint8_t, size_t>>{{1, 1}, {2, 0}}) {
        ui.messages.clear();
        panel.SetFirmware(2, minor);
        // Both rows share one core, so the flag that limits the message to one showing must be
        // cleared, or an earlier showing would decide the second row.
        core->State().firmwareMessageShown = false;
        Start(MODE_FS2004);
        Passes(2);
        // The resync queries the panel again; the message count must still be 1 for version 2.1
        // afterwards.
        core->ResyncPanel();
        Passes(3);
        EXPECT_EQ(ui.messages.size(), shown) << "2." << int(minor);
        EXPECT_EQ(ui.status[STATUS_FIRMWARE], "Firmware Version: 2." + std::to_string(minor));
        EXPECT_EQ(ui.status[STATUS_MCP], "MCP: Active");
        // The version is stored as major * 10 + minor, so 2.1 becomes 21.
        EXPECT_EQ(settings.ReadInteger("Data", "v", 0), 20 + minor);
    }
}

TEST_F(PanelBed, APanelThatFallsSilentIsInactiveTenSecondsAfterItsLastReply) {
    Start(MODE_FS2004);
    Passes(2);
    EXPECT_EQ(ui.status[STATUS_MCP], "MCP: Active");
    panel.SetAnswersQueries(false);
    // The deadline lies 10000 ms after the last reply, so the reply's time is worked back from it.
    const uint64_t lastReply = core->IdentityDeadlineMs() - 10000;
    while (ui.nowMs < lastReply + 9900) Passes(1), ui.nowMs += 100;
    EXPECT_EQ(ui.status[STATUS_MCP], "MCP: Active");
    // The loop's last pass ran before its final 100 ms were added, so the panel was still active.
    // With 200 ms more the clock is at least 10100 ms past the reply, beyond the deadline.
    ui.nowMs += 200;
    Passes(1);
    EXPECT_EQ(ui.status[STATUS_MCP], "MCP: Inactive");
}

TEST_F(PanelBed, InLumoraModeTheBarDownTogglesItsBitEveryTimeTheRowIsSent) {
    Start(MODE_LUMORA);
    // The same row goes out three times with nothing changed in it. Each arrival flips bit 0x0400,
    // so the expected values alternate instead of settling.
    for (uint16_t expected : {0x0400, 0x0000, 0x0400}) {
        panel.SetRow4(0x0001);   // F/D left on, bar down
        Passes(2);
        EXPECT_EQ(Word(kLumoraCommand2) & 0x0400, expected);
    }
    panel.Press(1, 1);   // THR: entry 1, 0x5412 bit 0x0020
    Passes(2);
    EXPECT_EQ(Word(kLumoraCommand1) & 0x0020, 0x0020);
}

TEST_F(PanelBed, ALibrarySpeedWindowOf400IsAMachNumberAnd399Knots) {
    Start(MODE_QEL);
    // The order takes the format from Mach to knots and back, so a format that stuck after its
    // first change would fail. The digits shown equal the window value in both formats.
    for (const auto& [window, mach] : std::vector<std::pair<uint16_t, bool>>{{400, true}, {399, false}, {820, true}}) {
        FakeLibraries::Qel().speedWindow = window;
        Passes(2);
        EXPECT_EQ(panel.MachFormat(), mach) << window;
        EXPECT_EQ(panel.Display(DISPLAY_IAS), window);
    }
}

TEST_F(PanelBed, LibraryModesLightTheLedsOfTheirRecords) {
    struct Row {
        int mode;
        int led;
    };
    FakeLibraries::Zoma().autothrottleMode = 4;
    FakeLibraries::Zoma().rollSlot[0] = 3;
    FakeLibraries::Zoma().pitchSlot[1] = 2;
    FakeLibraries::Zoma().channelC = 1;
    FakeLibraries::Vexo().dataValid = 1;
    FakeLibraries::Vexo().status = VEXO_N1 | VEXO_ALTITUDE_HOLD | VEXO_CHANNEL_B | VEXO_HEADING_WINDOW_LIT;
    FakeLibraries::Vexo().headingWindowDeg = 275;
    Start(MODE_ZOMA);
    Passes(2);
    for (int led : {LED_SPD, LED_LNAV, LED_VS, LED_CMD_C}) EXPECT_TRUE(panel.LedLit(led)) << led;
    EXPECT_TRUE(panel.DisplayOn(DISPLAY_VS));   // the V/S display follows LED 7
    EXPECT_FALSE(panel.LedLit(LED_THR));
    core->SelectMode(MODE_VEXO);
    Passes(2);
    // The Vexo record's channel B lights LED_CMD_C, the same LED that channelC lights in the ZOMA
    // mode.
    for (int led : {LED_THR, LED_ALT_HOLD, LED_CMD_C}) EXPECT_TRUE(panel.LedLit(led)) << led;
    // LED_SPD was lit by the ZOMA record, so this also shows that a mode change puts out what the
    // new record does not light.
    EXPECT_FALSE(panel.LedLit(LED_SPD));
    EXPECT_EQ(panel.Display(DISPLAY_HDG), 275);
    EXPECT_TRUE(panel.DisplayOn(DISPLAY_HDG));
    EXPECT_FALSE(panel.DisplayOn(DISPLAY_IAS));
}

TEST_F(PanelBed, ModeButtonsOpenAndCloseTheLibraryLinks) {
    Start(MODE_FS2004);
    FakeLibraries::Calls().clear();
    core->SelectMode(MODE_VEXO);
    core->SelectMode(MODE_QEL);
    // Order counts. The first change closes the QEL and ZOMA sessions (0) before opening Vexo (1);
    // the second opens QEL and closes ZOMA.
    const std::vector<LibraryCall> expected = {
        {"QELSession", 0, kLibrarySessionTag, 0}, {"ZOMASession", 0, kLibrarySessionTag, 0},
        {"OpenVexoConnection", 1, 0, 0},          {"QELSession", 1, kLibrarySessionTag, 0},
        {"ZOMASession", 0, kLibrarySessionTag, 0},
    };
    EXPECT_EQ(FakeLibraries::Calls(), expected);   // mode 3 to 2 leaves the Vexo link open
    // SessionResult is a reference into the fake library, so assigning to it makes the next
    // session call fail, and the mode must not count as linked.
    FakeLibraries::SessionResult() = kSdkFailure;
    core->SelectMode(MODE_ZOMA);
    EXPECT_FALSE(core->ZomaLinked());
}

TEST_F(PanelBed, AReloadOfTheSimulatorResyncsOnTheFifthPassInModeZero) {
    Start(MODE_FS2004);
    Passes(8);   // the countdown from the start has run out
    panel.ClearReceived();
    SetWord(kSimulatorReload, 7);
    Passes(1);   // the first pass that sees it counts from 5 down to 4
    for (int pass = 2; pass <= 4; ++pass) {
        Passes(1);
        // The 'z' query closes the group of four that a resync sends first, so its absence shows
        // that no resync has run yet. Passes 2 to 4 bring the countdown to 3, 2 and 1.
        EXPECT_EQ(CountPackets(panel.Received(), PKT_QUERY, 'z', 116, 13), 0) << pass;
    }
    Passes(1);
    EXPECT_EQ(CountPackets(panel.Received(), PKT_QUERY, 'z', 116, 13), 1);
}

TEST_F(PanelBed, ASnapshotMoveEndsWhenBothCoordinatesAreWithinAHundredthOfADegree) {
    Start(MODE_FS2004);
    McpState& s = core->State();
    s.snapshotLatitudeDeg = 47.5;
    s.snapshotLongitudeDeg = -122.3;
    s.snapshotMoveActive = true;
    int passes = 0;
    while (s.snapshotMoveActive && passes < 200) Passes(1), ++passes;
    EXPECT_FALSE(s.snapshotMoveActive);
    // FSUIPC holds latitude in metres, 10001750 to 90 degrees. The high half alone is exact to a
    // metre, about 0.00001 degree, and the signed cast keeps southern latitudes negative.
    const double latitude = static_cast<int32_t>(Dword(kLatitudeHigh)) * 90.0 / 10001750.0;
    EXPECT_NEAR(latitude, 47.5, 0.011);
    // The move has to take many passes, not jump to its target in one.
    EXPECT_GT(passes, 10);
}

TEST_F(PanelBed, AnalogChannelsAboveFifteenAreIgnored) {
    Start(MODE_FS2004);
    panel.SendAnalog(3, 200);
    panel.SendAnalog(16, 1);
    panel.SendAnalog(255, 1);
    Passes(2);
    // One entry from three packets shows that 16 and 255 were dropped. Channels are passed on
    // counted from 1, so channel 3 arrives as 4.
    ASSERT_EQ(extensions.analog.size(), 1u);
    EXPECT_EQ(extensions.analog[0], std::make_pair(4, 200));
}

TEST_F(PanelBed, ExpansionRowsGoToTheUserSwitches) {
    Start(MODE_FS2004);
    panel.SetRow(5, 0x0801);   // sub 5, table row 6: switches 1 and 12
    Passes(2);
    // One packet reports all 16 switches of the row, those that are off included, so switch n is
    // at index n - 1.
    ASSERT_EQ(extensions.switches.size(), 16u);
    EXPECT_EQ(extensions.switches[0], std::make_tuple(5, 1, 1));
    EXPECT_EQ(extensions.switches[11], std::make_tuple(5, 12, 1));
    EXPECT_EQ(extensions.switches[1], std::make_tuple(5, 2, 0));
}

TEST_F(PanelBed, PanelCheckShowsWhatThePanelSendsAndDrivesNothing) {
    Start(MODE_FS2004);
    core->EnterPanelCheck();
    ClearWrites();
    panel.Turn(DISPLAY_HDG, 7);
    panel.SendPacket(PKT_COUNTER, 2, 0, 0);
    // The bytes form a signed 16-bit count: 244 + 255 * 256 = 65524, which is -12. In hundreds of
    // feet per minute that is 1200, with the sign in a label of its own.
    panel.SendPacket(PKT_COUNTER, 3, 244, 255);
    panel.Press(1, 6);
    Passes(2);
    EXPECT_EQ(ui.labels[LABEL_HDG], "007");
    EXPECT_EQ(ui.labels[LABEL_ALT], "00000");
    EXPECT_EQ(ui.labels[LABEL_VS], "1200");
    EXPECT_EQ(ui.labels[LABEL_VS_SIGN], "-");
    EXPECT_EQ(WritesTo(kHeadingBug) + WritesTo(kHeadingHold), 0);
    EXPECT_FALSE(ui.log.empty());
    // The last packet is row 24 (hex 18) with no bits set: the release that ends the press.
    EXPECT_EQ(ui.log.back(), "Packet: 01  18  00  00    Chk: 19");
}

TEST_F(PanelBed, ClosingStoresTheModeAndClosesOnlyTheCurrentLink) {
    Start(MODE_ZOMA);
    FakeLibraries::Calls().clear();
    core->EnterPanelCheck();
    core->FormClose();
    EXPECT_EQ(settings.ReadInteger("Startup", "Simulation", -1), 99);
    // Panel check is the current mode at closing and has no library link, so not even the ZOMA
    // session opened at the start gets a closing call.
    EXPECT_TRUE(FakeLibraries::Calls().empty());
    EXPECT_FALSE(core->Running());
}

TEST_F(PanelBed, AnEfisPanelOnNoPortIsCovered) {
    for (const auto& [port1, port2] : std::vector<std::pair<int, int>>{{0, 0}, {2, 0}}) {
        settings.WriteInteger("EFIS1", "Port", port1);
        settings.WriteInteger("EFIS2", "Port", port2);
        core->FormShow();
        // The second row gives panel 1 a port, so its cover must come off again on the same form,
        // while panel 2 stays covered.
        EXPECT_EQ(ui.covers[1], port1 == 0);
        EXPECT_TRUE(ui.covers[2]);
    }
}

// Fault 8: a deadline of the tick count compared as signed 32 bits had passed for
// good once the count reached 2^31; with 64-bit times the query still goes out
// every 2000 ms and the panel stays active.
TEST_F(PanelBed, DeadlinesHoldPastTwoToThe31Milliseconds) {
    ui.nowMs = (uint64_t{1} << 31) + 5000;
    Start(MODE_FS2004);
    // Queries sent by the start are dropped. The 4100 ms that follow hold two intervals of 2000 ms
    // and no third, hence the 2 below.
    panel.ClearReceived();
    const uint64_t from = ui.nowMs;
    while (ui.nowMs < from + 4100) Passes(1);
    int queries = 0;
    for (const PanelPacket& p : panel.Received()) queries += p.type == PKT_QUERY && p.sub == 'v' ? 1 : 0;
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(ui.status[STATUS_MCP], "MCP: Active");
}

TEST_F(PanelBed, ThePanelDimsWithTheSimulatorsLightsWhenThePreferenceIsOn) {
    Start(MODE_FS2004);   // lightsDim reads true when not stored
    SetWord(kLights, 0x0001);
    Passes(2);
    EXPECT_EQ(panel.Brightness(), kBrightnessDim);
    SetWord(kLights, 0x0000);
    Passes(2);
    EXPECT_EQ(panel.Brightness(), kBrightnessBright);
    settings.WriteInteger("Night", "lightsDim", 0);
    // The preference is changed in the settings and needs a new start to be read; the same light
    // bit then leaves the panel bright.
    Start(MODE_FS2004);
    SetWord(kLights, 0x0001);
    Passes(2);
    EXPECT_EQ(panel.Brightness(), kBrightnessBright);
}
