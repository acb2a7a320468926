/*
 * These tests check how a module finds the hub, copies its record table and calls its key
 * services. A fake hub answers the version and table-address messages through the simulator
 * window's procedure, and ConnectSystemHub copies the table it points to into the fixture's own
 * table. Failures are observed through the fake host, which records message boxes and the quit
 * request. The key-test helpers bind by themselves on first use and call through the hub main
 * record. The last test covers the mask check on kept entries.
 */
#include "gaugekit/hub_binding.h"

#include <gtest/gtest.h>

#include "gaugekit/hub_records.h"
#include "gaugekit/records/all_records.h"
#include "win32/host.h"

namespace {

// A hub on the simulator's window: answers the version and the table address.
struct FakeHub {
    // The members are static because the window procedure and the key test are plain callbacks
    // without an object; SetUp therefore has to restore them for each test.
    static inline int32_t version = 202;
    // The table's address as a message result; 0 stands for a hub that has no table to give.
    static inline LRESULT tableAnswer = 0;
    static inline SystemHubTable table = {};
    static inline HubMainRecord hubMain = {};
    static inline int keyTests = 0;

    // Messages other than the two hub queries must reach the default procedure, since creating the
    // window already sends some of its own.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kHubMessageVersion) return version;
        if (message == kHubMessageTableAddress) return tableAnswer;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // Adding the mode to the word lets one result show that both arguments arrived: 40 with mode 3
    // gives 43.
    static int32_t KeyTest(uint32_t* word, int32_t mode) {
        ++keyTests;
        return static_cast<int32_t>(*word) + mode;
    }
};

class HubBinding : public ::testing::Test {
protected:
    // The binding state must be reset too, because a remembered success or failure would keep the
    // next test from binding afresh. hubMain is cleared before its keyTest is set, which leaves
    // its other services null.
    void SetUp() override {
        win32host::Reset();
        ResetHubBindingState();
        FakeHub::version = 202;
        FakeHub::table = {};
        FakeHub::hubMain = {};
        FakeHub::keyTests = 0;
        FakeHub::hubMain.keyTest = FakeHub::KeyTest;
        FakeHub::table.entries[HUB_ENTRY_HUB_MAIN] = &FakeHub::hubMain;
        FakeHub::table.entries[HUB_ENTRY_AFDS] = &afds;
        FakeHub::tableAnswer = reinterpret_cast<LRESULT>(&FakeHub::table);
    }
    HWND CreateSimulatorWindow() {
        return CreateWindowExA(0, kSimulatorWindowClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    }
    // A hub counts as present when the window exists and the hub module is loaded. Tests that need
    // one half missing do that half's setup themselves.
    HWND CreateSimulatorWithHub() {
        HWND window = CreateSimulatorWindow();
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FakeHub::WindowProc));
        win32host::RegisterModuleName("ZOMA.dll", reinterpret_cast<HMODULE>(0x1000));
        return window;
    }
    // Expects exactly one box, so a failure reported twice also fails the test. The ASSERT stops
    // this helper before it indexes an empty list.
    void ExpectOneFailure(const char* text, HWND owner) {
        ASSERT_EQ(win32host::MessageBoxes().size(), 1u);
        const auto& box = win32host::MessageBoxes()[0];
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.caption, "Corvane");
        EXPECT_EQ(box.flags, MB_SYSTEMMODAL | MB_ICONERROR);
        EXPECT_EQ(box.owner, owner);
        EXPECT_TRUE(win32host::QuitRequested());
    }
    AfdsRecord afds = {};
    SystemHubTable table = {};
};

TEST_F(HubBinding, AHubOfVersion202BindsAndFillsTheTable) {
    CreateSimulatorWithHub();
    EXPECT_NE(ConnectSystemHub(&table, kRequiredHubVersion), 0);
    EXPECT_EQ(table.entries[HUB_ENTRY_AFDS], &afds);
    EXPECT_EQ(table.entries[HUB_ENTRY_HUB_MAIN], &FakeHub::hubMain);
    EXPECT_TRUE(win32host::MessageBoxes().empty());
    EXPECT_FALSE(win32host::QuitRequested());
}

// The table is copied before the version is judged, so filled entries do not prove a successful
// binding; callers have to check the return value.
TEST_F(HubBinding, AnOlderHubStillHandsOutItsRecordsBeforeTheVersionFails) {
    HWND window = CreateSimulatorWithHub();
    FakeHub::version = 201;
    EXPECT_EQ(ConnectSystemHub(&table, kRequiredHubVersion), 0);
    EXPECT_EQ(table.entries[HUB_ENTRY_AFDS], &afds);
    ExpectOneFailure("Bad module version.\nReinstall Corvane VI52-300", window);
}

// The old pointer in entry 3 must be gone after the failure, so that a caller cannot go on using a
// record from an earlier binding.
TEST_F(HubBinding, AWindowWithoutTheHubModuleFailsWithTheWindowAsOwner) {
    HWND window = CreateSimulatorWindow();
    table.entries[3] = &afds;   // whatever was there is cleared
    EXPECT_EQ(ConnectSystemHub(&table, kRequiredHubVersion), 0);
    EXPECT_EQ(table.entries[3], nullptr);
    ExpectOneFailure("Panel Initialization Failure.\nReinstall Corvane VI52-300.", window);
}

// The module alone is not enough: without a window there is nothing to send the queries to, and
// the message box has no owner.
TEST_F(HubBinding, NoWindowFailsWithoutOwner) {
    win32host::RegisterModuleName("ZOMA.dll", reinterpret_cast<HMODULE>(0x1000));
    EXPECT_EQ(ConnectSystemHub(&table, kRequiredHubVersion), 0);
    ExpectOneFailure("Panel Initialization Failure.\nReinstall Corvane VI52-300.", nullptr);
}

// The version is right and the module is loaded, yet a table address of 0 gives the same message
// as a missing hub and leaves the entries null.
TEST_F(HubBinding, AHubAnsweringNoTableIsAMissingHub) {
    HWND window = CreateSimulatorWithHub();
    FakeHub::tableAnswer = 0;
    EXPECT_EQ(ConnectSystemHub(&table, kRequiredHubVersion), 0);
    EXPECT_EQ(table.entries[HUB_ENTRY_HUB_MAIN], nullptr);
    ExpectOneFailure("Panel Initialization Failure.\nReinstall Corvane VI52-300.", window);
}

// The module holds a copy, so changes in the hub's table reach it at the next binding. Entry 40
// has no name in SystemHubEntry, which shows that unnamed entries are copied as well.
TEST_F(HubBinding, ASecondBindingRefillsEveryEntryFromTheHubsCurrentTable) {
    CreateSimulatorWithHub();
    ConnectSystemHub(&table, kRequiredHubVersion);
    AfdsRecord other = {};
    FakeHub::table.entries[HUB_ENTRY_AFDS] = &other;
    FakeHub::table.entries[40] = &other;
    ConnectSystemHub(&table, kRequiredHubVersion);
    EXPECT_EQ(table.entries[HUB_ENTRY_AFDS], &other);
    EXPECT_EQ(table.entries[40], &other);   // all 77 entries are copied
}

// ConnectSystemHub is not called here; the first HubKeyPressed has to bind before it can reach the
// hub's function.
TEST_F(HubBinding, KeyTestsBindOnFirstUseAndPassTheirArgumentsOn) {
    CreateSimulatorWithHub();
    uint32_t word = 40;
    EXPECT_EQ(HubKeyPressed(&word, 1), 41);
    EXPECT_EQ(HubKeyPressed(&word, 3), 43);
    EXPECT_EQ(FakeHub::keyTests, 2);
}

// No window exists, so the first call fails to bind. That failure must be remembered, or a key
// test polled repeatedly would put up a box on each call.
TEST_F(HubBinding, AFailedKeyTestBindingShowsItsMessageOnceAndAnswersZero) {
    uint32_t word = 1;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(HubKeyPressed(&word, 1), 0);
    EXPECT_EQ(win32host::MessageBoxes().size(), 1u);
}

// The binding itself succeeds here, but the service pointers in hubMain are null, so both helpers
// must check before calling.
TEST_F(HubBinding, AMissingServiceAnswersZero) {
    CreateSimulatorWithHub();
    FakeHub::hubMain.keyTest = nullptr;
    uint32_t word = 1;
    EXPECT_EQ(HubKeyPressed(&word, 0), 0);
    EXPECT_EQ(HubKeyEventMatches(&word, 1, 0, 'A'), 0);
}

}  // namespace

// The empty mask holds even with nothing kept. After the first KeepHubEntries one of the two
// entries stands, which satisfies its own bit but not the combined mask. There is no fixture, so
// the test resets the records itself, at the end because they point to locals.
TEST(HubRecords, EntriesCountAsKeptOnlyWhenEveryOneOfTheMaskStands) {
    AfdsRecord afds = {};
    AlertRecord alert = {};
    SystemHubTable table = {};
    table.entries[HUB_ENTRY_AFDS] = &afds;
    table.entries[HUB_ENTRY_ALERT] = &alert;
    const uint32_t both = HubEntryBit(HUB_ENTRY_AFDS) | HubEntryBit(HUB_ENTRY_ALERT);

    ResetHubRecords();
    EXPECT_TRUE(HubEntriesKept(0));
    EXPECT_FALSE(HubEntriesKept(both));
    KeepHubEntries(&table, HubEntryBit(HUB_ENTRY_AFDS));
    EXPECT_TRUE(HubEntriesKept(HubEntryBit(HUB_ENTRY_AFDS)));
    EXPECT_FALSE(HubEntriesKept(both));
    KeepHubEntries(&table, both);
    EXPECT_TRUE(HubEntriesKept(both));
    ResetHubRecords();
}
