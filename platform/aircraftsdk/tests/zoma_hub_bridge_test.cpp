// The hub's side of ZOMASDK: the data record made from the AfdsRecord, and the
// commands handed to the hub one at a time.
#include <gtest/gtest.h>

#include <vector>

#include "aircraftsdk/zoma_hub_bridge.h"

TEST(ZomaHubBridge, TheRecordCarriesTheAutopilotsModesAndWindows) {
    AfdsRecord afds{};
    afds.autothrottleMode = AT_SPD;
    afds.cmdLeft = 1;
    afds.pitchModeActive = PITCH_ALT_HOLD;
    afds.rollModeActive = ROLL_HDG_SEL;
    afds.rollModeArmed = ROLL_LOC;
    afds.headingWindow = 123.0;
    afds.altitudeWindow = 12000.0;
    afds.verticalSpeedWindow = -1500;
    afds.speedWindow = 250;
    const ZomaData data = aircraftsdk::ZomaDataFromAfds(afds);
    EXPECT_EQ(data.autothrottleMode, AT_SPD);
    EXPECT_EQ(data.channelL, 1);
    EXPECT_EQ(data.channelC, 0);
    EXPECT_EQ(data.pitchSlot[0], 1);
    EXPECT_EQ(data.rollSlot[0], 2);
    EXPECT_EQ(data.rollSlot[1], 4);
    EXPECT_EQ(data.headingWindowDeg, 123.0);
    EXPECT_EQ(data.altitudeWindowFt, 12000.0);
    EXPECT_EQ(data.verticalSpeedWindowFpm, -1500);
    EXPECT_EQ(data.speedWindow, 250);
    EXPECT_EQ(data.speedWindowShown, 1);
    afds.pitchModeActive = PITCH_VNAV;   // VNAV drives the speed: the window blanks
    EXPECT_EQ(aircraftsdk::ZomaDataFromAfds(afds).speedWindowShown, 0);
}

TEST(ZomaHubBridge, CommandsWaitForTheSlotAndTheQueueIsBounded) {
    aircraftsdk::ZomaHubBridge bridge;
    HubMainRecord hub{};
    std::vector<int32_t> posted;
    const auto post = [&](int32_t code, double) {
        posted.push_back(code);
        hub.commandCode = code;
    };
    EXPECT_TRUE(bridge.Queue(22, 90));
    EXPECT_TRUE(bridge.Queue(13, 1));
    bridge.Deliver(&hub, post);
    bridge.Deliver(&hub, post);   // the slot still holds 22
    EXPECT_EQ(posted, (std::vector<int32_t>{22}));
    hub.commandCode = COMMAND_NONE;          // the AFDS module executed it
    bridge.Deliver(&hub, post);
    EXPECT_EQ(posted, (std::vector<int32_t>{22, 13}));
    for (size_t i = 0; i < aircraftsdk::kMaxPendingCommands; ++i) bridge.Queue(1, 1);
    EXPECT_FALSE(bridge.Queue(1, 1));
}
