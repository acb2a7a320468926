// The user's switches, keystrokes, axes and flap detents, the data files and the
// set-up files: the logic on its own (shadow image, recording key sink, a clock the
// test moves), then switches and axes through the panel and the FSUIPC server.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "panel_test_bed.h"
#include "panelinterface/data_files.h"
#include "panelinterface/user_functions.h"

namespace {

struct KeyEventRecord {
    uint8_t key;
    bool down;
    uint64_t atMs;
    bool operator==(const KeyEventRecord&) const = default;
};

class RecordingKeys final : public KeySink {
public:
    std::vector<KeyEventRecord> events;
    const uint64_t* clock = nullptr;
    void KeyEvent(uint8_t key, bool down) override { events.push_back({key, down, *clock}); }
};

// GREEN..other colours, a group, held and single stepping, flaps, a plain and a
// spoiler axis; the first line of each list stands for "none".
constexpr char kVariables[] =
    "BLACK,0,0,0,0,0,0,0,none\r\n"
    "GREEN,3036,2,16383,0,0,0,0,FLAPS FULL\r\n"
    "YELLOW,1000,2,1,0,1,0,0,LIGHT A\r\n"             // 2: bit 0 of 1000
    "BLUE,1000,2,4,0,4,0,0,LIGHT B\r\n"               // 3: bit 2 of the same word
    "GRAY,2000,1,0,0,0,3,3,ALL PUMPS\r\n"             // 4: group header of three
    "x,2001,1,1,0,255,0,0,PUMP 1\r\n"
    "x,2002,1,1,0,255,0,0,PUMP 2\r\n"
    "x,2003,1,1,0,255,0,0,PUMP 3\r\n"
    "x,2994,2,100,0,0,1,10,TRIM UP\r\n"               // 8: held stepping to 100 (0x0BB2, read back)
    "x,3002,2,-50,0,0,2,-20,TRIM DOWN\r\n"            // 9: single step down to -50
    "x,3004,4,5,9,255,0,0,MODE\r\n"                   // 10
    "x,3008,4,6,0,255,0,0,MODE NEXT\r\n";             // 11
constexpr char kAnalog[] =
    "0,0,0,0,0,0,none\n"
    "3036,2,0,16383,0,0,flaps\n"
    "3100,2,0,16383,0,0,throttle\n"
    "3102,2,-16383,16383,1,0,aileron\n"
    "3104,2,0,16383,0,0,spoiler\n"
    "0,2,0,16383,0,3,all throttles\n"
    "3110,2,0,0,0,0,eng 1\n"
    "3112,2,0,0,0,0,eng 2\n"
    "3114,2,0,0,0,0,eng 3\n";

struct Functions : ::testing::Test {
    uint64_t nowMs = 1000;
    FsuipcLink fsuipc;   // no simulator: the shadow shows what would be written
    FsuipcShadow shadow{};
    RecordingKeys keys;
    std::unique_ptr<UserFunctions> f;
    void SetUp() override {
        keys.clock = &nowMs;
        f = std::make_unique<UserFunctions>(fsuipc, keys, [this] { return nowMs; });
        f->SetShadow(&shadow);
        f->variables = ParseVariables(kVariables);
        f->analog = ParseAnalog(kAnalog);
    }
    void Assign(int row, int sw, uint8_t kind, int32_t item, uint8_t reverse = 0) {
        SwitchEntry& e = f->Entry(row, sw);
        e.kind = kind;
        e.itemIndex = item;
        e.reverse = reverse;
    }
    // Switch sw of table row `row` closed or open.
    void Throw(int row, int sw, bool closed) {
        const uint8_t mask = static_cast<uint8_t>(1u << ((sw - 1) % 8));
        f->DispatchUserSwitch(closed ? mask : 0, mask, row - 1, sw);
    }
};

TEST(DataFiles, FieldsComeOffTheLineInOrderAndTheRestIsTheName) {
    const TFS2002item flaps = ParseVariableLine("green,3036,2,16383,0,0,0,0,FLAPS FULL");
    EXPECT_EQ(flaps.category, "GREEN");
    EXPECT_EQ(flaps.offset, 0x0BDC);
    EXPECT_EQ(flaps.size, 2);
    EXPECT_EQ(flaps.onValue, 16383);
    EXPECT_EQ(flaps.name, "FLAPS FULL");
    EXPECT_EQ(ParseVariableLine("BLUE,1,2,3,4,5,6,7,A, B, C").name, "A, B, C");
    // Fewer commas: the missing numbers are 0 and what is left is the name.
    const TFS2002item shortLine = ParseVariableLine("RED,12,x1,NAME");
    EXPECT_EQ(shortLine.offset, 12);
    EXPECT_EQ(shortLine.size, 0);
    EXPECT_EQ(shortLine.onValue, 0);
    EXPECT_EQ(shortLine.name, "NAME");
    const TFS2002item axis = ParseAnalogLine("3102, 2, -16383, 16383, 1, 0,aileron");
    EXPECT_EQ(axis.axisMin, -16383);
    EXPECT_EQ(axis.centred, 1);
    EXPECT_EQ(axis.name, "aileron");
    EXPECT_EQ(ParseVariables("A,1,1,1,1,1,1,1,one\r\n\r\nB,2,2,2,2,2,2,2,two").size(), 2u);
}

TEST_F(Functions, VariablesAreSetClearedAndToggledWithinTheirMask) {
    shadow.SetShadowWord(1000, 0x00F0);
    Assign(1, 1, SWITCH_MOMENTARY, 2);
    Assign(1, 2, SWITCH_MOMENTARY, 3);
    Throw(1, 1, true);
    Throw(1, 2, true);
    // Both lights share the word: the second write starts from the first.
    EXPECT_EQ(shadow.ShadowWord(1000), 0x00F5);
    // Release of a momentary switch writes nothing.
    shadow.SetShadowWord(1000, 0);
    Throw(1, 1, false);
    EXPECT_EQ(shadow.ShadowWord(1000), 0);

    // activeOnOff: the item on press, the next on release, each toggling its bits.
    shadow.SetShadowDword(3004, 0xF0);
    Assign(2, 1, SWITCH_ACTIVE_ON_OFF, 10);
    Throw(2, 1, true);
    EXPECT_EQ(shadow.ShadowDword(3004), 0x05u);
    shadow.SetShadowDword(3008, 0x02);
    Throw(2, 1, false);
    EXPECT_EQ(shadow.ShadowDword(3008), 0x06u);
}

TEST_F(Functions, TogglesGroupsAndFlipFlopsFollowTheirSwitches) {
    Assign(3, 1, SWITCH_TOGGLE, 4);
    Throw(3, 1, true);
    EXPECT_EQ(shadow.ShadowByte(2001), 1);
    EXPECT_EQ(shadow.ShadowByte(2003), 1);
    EXPECT_EQ(shadow.ShadowByte(2000), 0);   // the header itself is not written
    Throw(3, 1, false);
    EXPECT_EQ(shadow.ShadowByte(2002), 0);

    // A group with step 0 does nothing; one running past the list's end stops there.
    f->variables[4].step = 0;
    shadow.SetShadowByte(2001, 7);
    Throw(3, 1, true);
    EXPECT_EQ(shadow.ShadowByte(2001), 7);
    f->variables[4].step = 100;
    Throw(3, 1, true);
    EXPECT_EQ(shadow.ShadowByte(2003), 1);

    // A reversed flip/flop writes the off value first, then on, and keeps its state.
    Assign(4, 5, SWITCH_FLIP_FLOP, 3, 1);
    shadow.SetShadowWord(1000, 0x0104);
    Throw(4, 5, true);
    EXPECT_EQ(shadow.ShadowWord(1000), 0x0100);
    EXPECT_EQ(f->Entry(4, 5).flipState, 1);
    Throw(4, 5, false);
    Throw(4, 5, true);
    EXPECT_EQ(shadow.ShadowWord(1000), 0x0104);
    EXPECT_EQ(f->Entry(4, 5).flipState, 0);

    // Items outside the list do nothing.
    Assign(5, 1, SWITCH_TOGGLE, 99);
    Assign(5, 2, SWITCH_ACTIVE_ON_OFF, 11);   // its release item is past the end
    Throw(5, 1, true);
    Throw(5, 2, true);
    Throw(5, 2, false);
}

// Item -1 performs no action: an on/off pair without an item must not reach line 0
// of the list on its release, however the entry came to hold -1.
TEST_F(Functions, AnOnOffPairWithNoValidItemNeverWritesTheListsFirstLine) {
    f->variables = ParseVariables("x,1000,2,1,0,1,0,0,FIRST\r\nx,1002,2,1,0,1,0,0,SECOND\r\n");
    struct Case {
        const char* how;
        std::function<void(SwitchEntry&)> assign;
    };
    const Case cases[] = {
        {"set to -1", [](SwitchEntry& e) { e.kind = SWITCH_ACTIVE_ON_OFF, e.itemIndex = -1; }},
        {"a joystick button given the pair with no list entry",
         [](SwitchEntry& e) { AssignJoystickButtonFromDialog(e, 4, -1, KeyCombination{}); }},
        {"a stored pair past the list", [&](SwitchEntry& e) {
             SwitchTable table;
             table.entries[0][0].kind = SWITCH_ACTIVE_ON_OFF;
             table.entries[0][0].itemIndex = 7;
             ReadSwitchTable(std::string(reinterpret_cast<const char*>(&table), sizeof(table)), table, 2);
             e = table.entries[0][0];
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        shadow = {};
        SwitchEntry& e = f->Entry(13, 13);
        e = SwitchEntry{};
        c.assign(e);
        ASSERT_EQ(e.kind, SWITCH_ACTIVE_ON_OFF);
        Throw(13, 13, true);
        Throw(13, 13, false);
        EXPECT_EQ(shadow.ShadowWord(1000), 0);
        EXPECT_EQ(shadow.ShadowWord(1002), 0);
    }
    // A stored pair whose second item is past the list keeps its first, which its press applies.
    SwitchTable stored;
    stored.entries[12][13].kind = SWITCH_ACTIVE_ON_OFF;
    stored.entries[12][13].itemIndex = 1;
    ReadSwitchTable(std::string(reinterpret_cast<const char*>(&stored), sizeof(stored)), f->switches, 2);
    ASSERT_EQ(f->Entry(13, 14).itemIndex, 1);
    Throw(13, 14, true);
    Throw(13, 14, false);
    EXPECT_EQ(shadow.ShadowWord(1002), 1);
    EXPECT_EQ(shadow.ShadowWord(1000), 0);
}

TEST_F(Functions, AKeySwitchHoldsItsCombinationFor150Milliseconds) {
    SwitchEntry& e = f->Entry(6, 3);
    e.kind = SWITCH_KEY;
    e.keyCombination = {{kVkControl, 0, kVkMenu, 0, 'A'}};
    Throw(6, 3, true);
    Throw(6, 3, false);
    for (int pass = 0; pass < 40; ++pass) {
        f->SendQueuedKeystroke();
        nowMs += 10;
    }
    const std::vector<KeyEventRecord> expected = {
        {kVkControl, true, 1000}, {kVkMenu, true, 1000}, {'A', true, 1000},
        {kVkControl, false, 1160}, {kVkMenu, false, 1160}, {'A', false, 1160}};
    EXPECT_EQ(keys.events, expected);
    EXPECT_EQ(f->keystrokes.count, 0);

    // A key switch with no key sends nothing.
    e.keyCombination = {{kVkControl, 0, 0, 0, 0}};
    Throw(6, 3, true);
    EXPECT_EQ(f->keystrokes.count, 0);

    // 300 presses in one pass: 254 are queued, the rest dropped.
    e.keyCombination = {{0, 0, 0, 0, 'B'}};
    for (int i = 0; i < 300; ++i) Throw(6, 3, true);
    EXPECT_EQ(f->keystrokes.count, 254);
}

TEST(KeyNames, CombinationTexts) {
    EXPECT_EQ(KeyCombinationText({{kVkControl, kVkShift, 0, 0, 112}}), "CTRL + SHIFT + F1");
    EXPECT_EQ(KeyCombinationText({{0, 0, 0, kVkTab, 0}}), "TAB + ");
    EXPECT_EQ(KeyCombinationText({{0, 0, kVkMenu, 0, 32}}), "ALT + SPACEBAR ");
    EXPECT_STREQ(KeyNameTable[105], "Numeric keypad 9");
    EXPECT_STREQ(KeyNameTable[135], "F24");
    EXPECT_STREQ(KeyNameTable[220], "\\");
    EXPECT_STREQ(KeyNameTable[200], "");
}

TEST(AnalogAxis, LinearSpoilerAndCentredCurves) {
    const std::vector<TFS2002item> list = ParseAnalog(kAnalog);
    const TFS2002item& linear = list[2];
    EXPECT_EQ(AnalogAxisValue(linear, 7, 255), 16383);
    EXPECT_EQ(AnalogAxisValue(linear, 7, 128), 8223);
    EXPECT_EQ(AnalogAxisValue(linear, 7, 0), 0);
    const TFS2002item& spoiler = list[4];
    EXPECT_EQ(AnalogAxisValue(spoiler, 7, 0), 0);
    EXPECT_EQ(AnalogAxisValue(spoiler, 7, 1), 5662);
    EXPECT_EQ(AnalogAxisValue(spoiler, 7, 255), 16383);
    const TFS2002item& centred = list[3];
    EXPECT_EQ(AnalogAxisValue(centred, 10, 123), 0);
    EXPECT_EQ(AnalogAxisValue(centred, 10, 133), 0);
    // 134 moves to 129: x = 1/128.
    EXPECT_EQ(AnalogAxisValue(centred, 10, 134),
              static_cast<int32_t>(16383 * (1.0 - std::cos(1.0 / 128.0 * 90.0 * 0.017453292f))));
    // The curve's peak at full deflection, 5 toward the centre first.
    EXPECT_EQ(AnalogAxisValue(centred, 10, 255), 15177);
    // The negative side writes -(|r| + 1) as a word.
    const int32_t low = AnalogAxisValue(centred, 10, 0);
    const double f = 1.0 - std::cos(-123.0 / 128.0 * 90.0 * 0.017453292f);
    EXPECT_EQ(low, 65535 - static_cast<int32_t>(16383 * f));
    EXPECT_GT(low, 32767);
}

TEST_F(Functions, TheFlapChannelIsTheFirstOnTheFlapsControl) {
    f->joysticks[2].axisItem = 1;   // channel 3 drives the flaps
    f->joysticks[0].axisItem = 2;
    EXPECT_EQ(f->FlapChannel(), 3);
    f->joysticks[0].axisItem = 1;
    EXPECT_EQ(f->FlapChannel(), 1);
}

TEST(SetupFiles, ShortAndHostileFilesLoadWhatTheyHoldAndCheckTheirReferences) {
    SwitchTable table;
    SwitchEntry hostile[3];
    hostile[0].kind = SWITCH_TOGGLE;
    hostile[0].itemIndex = 5;
    hostile[1].kind = 200;               // no such kind
    hostile[1].itemIndex = 100000;       // past the list
    hostile[2].kind = SWITCH_ACTIVE_ON_OFF;
    hostile[2].itemIndex = 9;            // its second item is past the end: the first stays
    std::string bytes(reinterpret_cast<const char*>(hostile), sizeof(hostile));
    bytes += "xyz";                      // a torn fourth record
    ReadSwitchTable(bytes, table, 10);
    EXPECT_EQ(table.entries[0][0].kind, SWITCH_TOGGLE);
    EXPECT_EQ(table.entries[0][0].itemIndex, 5);
    EXPECT_EQ(table.entries[0][1].kind, SWITCH_NONE);
    EXPECT_EQ(table.entries[0][1].itemIndex, -1);
    EXPECT_EQ(table.entries[0][2].itemIndex, 9);
    EXPECT_EQ(table.entries[0][3].itemIndex, -1);   // start values from here on
    EXPECT_EQ(table.entries[23][15].kind, SWITCH_NONE);

    JoystickRecord records[kJoystickChannels];
    JoystickRecord stored[2] = {{3, 9, 1, 0}, {42, 600, 0, 0}};
    ReadJoystickRecords(std::string(reinterpret_cast<const char*>(stored), sizeof(stored)), records, 5);
    EXPECT_EQ(records[0].axisItem, 3);
    EXPECT_EQ(records[0].sensitivity, 9);
    EXPECT_EQ(records[1].axisItem, -1);
    EXPECT_EQ(records[1].sensitivity, kSensitivityMax);
    EXPECT_EQ(records[2].sensitivity, 7);
}

TEST_F(Functions, TheAssignmentsSurviveARestartThroughTheSetUpFiles) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mcpr19-setup-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    std::ofstream(folder / "data" / "variables.txt", std::ios::binary) << kVariables;
    std::ofstream(folder / "data" / "analog.txt", std::ios::binary) << kAnalog;

    f->programFolder = folder.string();
    std::vector<std::string> messages;
    f->showMessage = [&](const std::string& text) { messages.push_back(text); };
    f->LoadDataFiles();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(f->variables.size(), 12u);
    Assign(7, 2, SWITCH_FLIP_FLOP, 3, 1);
    f->Entry(7, 2).flipState = 1;
    f->joysticks[4] = {2, 10, 1, 0};
    f->flaps.flapValue[8] = 16383;
    f->counters[15].maximum = 999;
    f->snapshots[98].name[0] = 3;
    std::memcpy(f->snapshots[98].name + 1, "SEA", 3);
    f->SaveSetupFiles();
    EXPECT_EQ(std::filesystem::file_size(folder / "User Files" / "default.MSW"), 15360u);
    EXPECT_EQ(std::filesystem::file_size(folder / "User Files" / "default.MJY"), 128u);
    EXPECT_EQ(std::filesystem::file_size(folder / "User Files" / "default.FLP"), 72u);
    EXPECT_EQ(std::filesystem::file_size(folder / "User Files" / "default.MEC"), 512u);
    EXPECT_EQ(std::filesystem::file_size(folder / "User Files" / "default.SNP"), 31680u);
    EXPECT_FALSE(std::filesystem::exists(folder / "User Files" / "default.MLD"));
    EXPECT_FALSE(std::filesystem::exists(folder / "User Files" / "default.MSW.tmp"));

    UserFunctions restarted(fsuipc, keys, [this] { return nowMs; });
    restarted.programFolder = folder.string();
    restarted.LoadDataFiles();
    EXPECT_EQ(restarted.Entry(7, 2).kind, SWITCH_FLIP_FLOP);
    EXPECT_EQ(restarted.Entry(7, 2).itemIndex, 3);
    EXPECT_EQ(restarted.Entry(7, 2).flipState, 1);
    EXPECT_EQ(restarted.joysticks[4].sensitivity, 10);
    EXPECT_EQ(restarted.flaps.flapValue[8], 16383);
    EXPECT_EQ(restarted.counters[15].maximum, 999);
    EXPECT_EQ(SnapshotName(restarted.snapshots[98]), "SEA");

    // A name that already ends in the extension, in any case, gets no second one.
    EXPECT_TRUE(SaveSetupFile((folder / "mine.msw").string(), ".MSW", restarted));
    EXPECT_TRUE(std::filesystem::exists(folder / "mine.msw"));
    // Without analog.txt the folder is taken as wrong.
    std::filesystem::remove(folder / "data" / "analog.txt");
    f->LoadDataFiles();
    EXPECT_EQ(messages, std::vector<std::string>{kMissingAnalogMessage});
    std::filesystem::remove_all(folder);
}

// A folder of the test's own, gone at the end.
struct SetupFolder : Functions {
    std::filesystem::path folder;
    std::vector<std::string> messages;
    void SetUp() override {
        Functions::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("mcpr19-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        std::ofstream(folder / "data" / "variables.txt", std::ios::binary) << kVariables;
        std::ofstream(folder / "data" / "analog.txt", std::ios::binary) << kAnalog;
        f->programFolder = folder.string();
        f->showMessage = [this](const std::string& text) { messages.push_back(text); };
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Default(const char* extension) const { return folder.string() + kDefaultSetupName + extension; }
};

// A program folder that does not exist (the settings' default "/Pelbrook MCPR19"
// when no folder was given) gets no folders and no files at exit, and the user is
// told where the set-up files belong.
TEST_F(SetupFolder, WithoutItsProgramFolderTheExitSavesNothingAndSaysWhy) {
    const std::filesystem::path absent = folder / "Pelbrook MCPR19";
    f->programFolder = absent.string();
    f->SaveSetupFiles();
    EXPECT_FALSE(std::filesystem::exists(absent));
    EXPECT_EQ(messages, std::vector<std::string>{kMissingAnalogMessage});
}

// The exit save of the default set says which files it could not write, with the
// File menu's message; here User Files is a file, which no user's rights get past.
TEST_F(SetupFolder, AnExitSaveThatFailsSaysSoForEachFile) {
    std::ofstream(folder / "User Files") << "not a folder";
    f->SaveSetupFiles();
    const std::vector<std::string> expected = {SetupWriteMessage(Default(".MSW")), SetupWriteMessage(Default(".MJY")),
                                               SetupWriteMessage(Default(".SNP")), SetupWriteMessage(Default(".MEC")),
                                               SetupWriteMessage(Default(".FLP"))};
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(messages[0], "The set-up file " + Default(".MSW") + " could not be written.");
    std::filesystem::remove(folder / "User Files");
    messages.clear();
    f->SaveSetupFiles();
    EXPECT_TRUE(messages.empty());
}

// A set-up file past its records' size is refused unread with a message, and what
// it would have set keeps its value; a 3 GiB one (sparse here) ends nothing.
TEST_F(SetupFolder, ASetUpFileLongerThanItsRecordsIsRefusedUnreadWithAMessage) {
    std::filesystem::create_directories(folder / "User Files");
    f->LoadDataFiles();
    ASSERT_TRUE(messages.empty());
    for (const char* extension : {".MSW", ".MJY", ".SNP", ".MEC", ".FLP"}) {
        SCOPED_TRACE(extension);
        std::ofstream(Default(extension), std::ios::binary) << std::string(SetupFileBytes(extension) + 1, '\x7F');
        messages.clear();
        f->LoadDataFiles();
        EXPECT_EQ(messages, std::vector<std::string>{SetupReadMessage(Default(extension))});
        std::filesystem::remove(Default(extension));
    }
    EXPECT_EQ(f->Entry(1, 1).kind, SWITCH_NONE);
    EXPECT_EQ(f->joysticks[0].sensitivity, 7);
    EXPECT_EQ(f->flaps.joystickValue[0], 0);
    // Exactly its size loads, as through File > Open Set Up.
    std::ofstream(Default(".FLP"), std::ios::binary) << std::string(SetupFileBytes(".FLP"), '\x01');
    EXPECT_TRUE(LoadSetupFile(Default(".FLP"), ".FLP", *f));
    EXPECT_EQ(f->flaps.flapValue[0], 0x01010101);

    for (const std::filesystem::path& huge : {std::filesystem::path(Default(".SNP")), folder / "data" / "variables.txt"}) {
        SCOPED_TRACE(huge.string());
        const int fd = open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_LARGEFILE, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate64(fd, int64_t{3} << 30), 0);
        close(fd);
        messages.clear();
        f->LoadDataFiles();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(huge.string() + " could not be read."), std::string::npos) << messages[0];
        std::filesystem::remove(huge);
    }
    EXPECT_EQ(f->variables.size(), 0u);   // the refused list is empty
}

// Through the panel and the simulator: a switch bound to a variable writes it, a
// key switch presses its keys, an axis and the flap detents write their words.
struct FunctionsBed : PanelBed {
    RecordingKeys keys;
    std::unique_ptr<UserFunctions> functions;
    void SetUp() override {
        PanelBed::SetUp();
        keys.clock = &ui.nowMs;
        functions = std::make_unique<UserFunctions>(fsuipc, keys, [this] { return ui.nowMs; });
        core = std::make_unique<PanelCore>(ui, settings, *functions, comms, fsuipc, FakeLibraries::Table(),
                                           [this] { return ui.nowMs; });
        functions->AttachCore(*core);
    }
};

TEST_F(FunctionsBed, SwitchesAndAxesActOnTheSimulator) {
    Start(MODE_FS2004);
    // The start looked in the current folder, which has no data files.
    functions->variables = ParseVariables(kVariables);
    functions->analog = ParseAnalog(kAnalog);
    SwitchEntry& light = functions->Entry(2, 1);   // sub 1, switch 1
    light.kind = SWITCH_TOGGLE;
    light.itemIndex = 2;
    SwitchEntry& key = functions->Entry(2, 9);     // sub 1, switch 9
    key.kind = SWITCH_KEY;
    key.keyCombination = {{0, kVkShift, 0, 0, 'L'}};
    functions->joysticks[1] = {2, 7, 0, 0};        // channel 2: throttle
    functions->joysticks[2] = {1, 7, 0, 0};        // channel 3: flaps
    // The first slot within 4 wins: 196 before 204 for 200.
    const int32_t joystick[] = {0, 100, 196, 204};
    for (int s = 0; s < 4; ++s) {
        functions->flaps.joystickValue[s] = joystick[s];
        functions->flaps.flapValue[s] = (s + 1) * 1000;
    }

    panel.SetRow(1, 0x0101);
    panel.SendAnalog(1, 255);
    panel.SendAnalog(2, 200);
    Passes(30);
    EXPECT_EQ(Word(1000) & 1, 1);
    EXPECT_EQ(Word(3100), 16383);
    EXPECT_EQ(Word(offsets::kFlapsHandle), 3000);
    ASSERT_GE(keys.events.size(), 4u);
    EXPECT_EQ(keys.events[0], (KeyEventRecord{kVkShift, true, keys.events[0].atMs}));
    EXPECT_EQ(keys.events[1].key, 'L');
    EXPECT_FALSE(keys.events[2].down);

    panel.SetRow(1, 0x0000);
    Passes(4);
    EXPECT_EQ(Word(1000) & 1, 0);

    // A held stepping switch steps once a pass while closed, up to its limit.
    SwitchEntry& trim = functions->Entry(3, 1);
    trim.kind = SWITCH_MOMENTARY;
    trim.itemIndex = 8;
    panel.SetRow(2, 0x0001);
    Passes(30);
    EXPECT_EQ(Word(2994), 100);
    panel.SetRow(2, 0x0000);
    Passes(3);
    EXPECT_FALSE(functions->held.active);
}

// A display client beside the simulator: its record carries the simulator's
// values and the MCP's windows.
TEST_F(FunctionsBed, ADisplayClientReceivesTheFlightDataRecord) {
    ASSERT_TRUE(functions->display.Listen(0, false));
    std::string clients;
    functions->showClients = [&](const std::string& text) { clients = text; };
    SetWord(0x07CC, 16384);                       // heading bug 90 degrees
    SetWord(0x0350, 0x1085);                      // NAV 1 110.85
    WithServer([](fsuipc::FsuipcServer& s) {
        const char type[] = "R19 airliner";
        s.Image().Write(0x3160, sizeof(type), type);
        s.Image().SetWord(0x0BE0, 2730);          // flaps at the first detent
    });
    Start(MODE_FS2004);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(functions->display.Port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(send(fd, "\x06PFDND1", 7, 0), 7);
    ui.nowMs += 100000;                           // past every hold-off
    Passes(6);
    EXPECT_EQ(clients, "PFDND 1 ");
    uint8_t record[kPfdNdRecordBytes];
    ASSERT_EQ(recv(fd, record, sizeof(record), MSG_WAITALL), static_cast<ssize_t>(sizeof(record)));
    close(fd);
    int32_t heading = 0;
    std::memcpy(&heading, record + PFD_HDG, 4);
    EXPECT_EQ(heading, 90);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + PFD_NAV1_FREQUENCY + 1), record[PFD_NAV1_FREQUENCY]),
              "110.85");
    EXPECT_EQ(record[PFD_TYPE_INDEX], 2);
    EXPECT_EQ(record[PFD_FLAP_INDEX], 2);
    int32_t range = 0;
    std::memcpy(&range, record + PFD_EFIS1 + 12, 4);
    EXPECT_EQ(range, kEfisMapRangeStart);
}

}  // namespace
