// The module frame: its services, what the connect service publishes, the three
// timer cycles on the virtual clock, the TCAS computer's binding and the FSUIPC link.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "at/dme_stations.h"
#include "at/nav_lists.h"
#include "at/tests/at_fixture.h"
#include "at/thrust_management.h"
#include "at/thrust_rating.h"
#include "tcas/tcas_control.h"

namespace at_test {
namespace {

// Copies the bytes at a raw offset, which works for unaligned fields and avoids aliasing trouble.
// T must be trivially copyable, and offset + sizeof(T) must stay inside the record, since nothing
// here checks it.
template <class T>
T AtOffset(const CockpitStateRecord& record, uint32_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + offset, sizeof(value));
    return value;
}

class FrameTest : public AtTest {
protected:
    // One airport and one navaid, so the published counts must both be 1. Call it before Connect,
    // which reads the files. The longitude's minus sign follows the latitude without a space, so
    // keep the columns when changing the text.
    void WriteNavData() {
        folder->Write(std::string(kNavDataFolder) + "airports.dat", "KSEA 47.449000-122.309000\r\n");
        folder->Write(std::string(kNavDataFolder) + "wpNavAID.txt",
                      "SEATTLE                 SEA  VORD 47.435361-122.309611116.80H\r\n");
    }
    // Sorted, so that the comparison does not depend on the order in which the timers were
    // started.
    std::vector<UINT> TimerPeriods() {
        std::vector<UINT> periods;
        for (const auto& timer : win32host::Timers()) periods.push_back(timer.periodMs);
        std::sort(periods.begin(), periods.end());
        return periods;
    }
};

// The fields are read by byte offset and not by member name, so a member moved within the record
// fails here even though the code still compiles. The pointers are four bytes apart from their
// neighbours, as at 0x1d8 and 0x1dc, which ties the layout to a 32-bit build.
TEST_F(FrameTest, ConnectPublishesTheModulesBlocksAtTheirOffsets) {
    WriteTwinFiles();
    WriteNavData();
    Connect();
    const CockpitStateRecord& c = cockpit();
    EXPECT_EQ(AtOffset<int32_t>(c, 0x120), 1);
    EXPECT_EQ(AtOffset<void*>(c, 0x1d8), &fmcWorkArea);
    EXPECT_EQ(AtOffset<int32_t>(c, 0x1dc), 99999);
    EXPECT_EQ(AtOffset<int32_t>(c, 0x1fc), 0);
    EXPECT_EQ(AtOffset<void*>(c, 0x210), &aircraftData);
    EXPECT_EQ(AtOffset<void*>(c, 0x218), &airData);
    EXPECT_EQ(AtOffset<void*>(c, 0x230), airportList.latitude);
    EXPECT_EQ(AtOffset<void*>(c, 0x238), airportList.ident);
    EXPECT_EQ(AtOffset<int32_t>(c, 0x23c), 1);
    EXPECT_EQ(AtOffset<void*>(c, 0x240), navaidList.latitude);
    EXPECT_EQ(AtOffset<void*>(c, 0x24c), navaidList.kind);
    EXPECT_EQ(AtOffset<int32_t>(c, 0x250), 1);
    EXPECT_EQ(AtOffset<void*>(c, 0x258), navaidList.classLetter);
    EXPECT_EQ(AtOffset<int32_t>(c, 0x268), 0);   // no fixes file
    EXPECT_EQ(AtOffset<void*>(c, 0x25c), nullptr);
    EXPECT_EQ(AtOffset<void*>(c, 0x3f4), tcasBlocks.traffic);
    EXPECT_EQ(AtOffset<void*>(c, 0x3f8), &tcasBlocks.advisory);
    EXPECT_EQ(AtOffset<void*>(c, 0x3fc), &tcasBlocks.trafficCount);
    EXPECT_EQ(AtOffset<int32_t>(c, 0x41c), 0);
    EXPECT_EQ(AtOffset<int32_t>(c, 0x420), -1200);
    // The aircraft's files were read.
    EXPECT_EQ(aircraftData.engineCount, 2);
    // The thrust is a value out of the files WriteTwinFiles made, so it shows that the connect
    // service reads them as well as publishing the block's address.
    EXPECT_DOUBLE_EQ(aircraftData.staticThrustLbf, 60000.0);
}

TEST_F(FrameTest, ConnectStartsTheThreeCyclesOnce) {
    Connect();
    EXPECT_EQ(TimerPeriods(), (std::vector<UINT>{100, 200, 500}));
    EXPECT_NE(atFrame.thrustTimer, 0u);
    // The second connect must leave three timers and not six, otherwise every cycle would run
    // twice per period.
    Connect();
    EXPECT_EQ(TimerPeriods(), (std::vector<UINT>{100, 200, 500}));
}

TEST_F(FrameTest, TheCyclesRunAtTheirPeriodsOfSimulatorTime) {
    Token(TOKEN_ON_GROUND) = 1.0;
    Connect();
    win32host::AdvanceClock(1000);
    // 1000 ms holds five 200-ms cycles, and two 500-ms cycles for the search counter below.
    EXPECT_EQ(thrustState.trendPasses, 5);
    EXPECT_EQ(atFrame.nearbySearchCounter, 2);
    // The 100-ms cycle copies the bus word: ten cycles, each sees the present word.
    R().electrical.leftMainAcBus = 2;
    // One more 100-ms cycle is enough to carry the new bus word into the copy.
    win32host::AdvanceClock(100);
    EXPECT_EQ(busPowerCopy, 2);
}

TEST_F(FrameTest, DisconnectStopsTheCyclesAndFreesTheLists) {
    WriteNavData();
    Connect();
    // Without a loaded list the null pointers checked below would prove nothing about the release.
    ASSERT_NE(navaidList.count, 0);
    Service(PANEL_SERVICE_DISCONNECT);
    EXPECT_TRUE(win32host::Timers().empty());
    EXPECT_EQ(navaidList.latitude, nullptr);
    // No module may follow the freed lists through the record.
    EXPECT_EQ(cockpit().navaidLatitudes, nullptr);
    EXPECT_EQ(cockpit().navaidCount, 0);
    EXPECT_EQ(cockpit().airportIdents, nullptr);
    // The count is taken after the disconnect and must stand still for a whole second of clock
    // time.
    const int passes = thrustState.trendPasses;
    win32host::AdvanceClock(1000);
    EXPECT_EQ(thrustState.trendPasses, passes);
    // The module's own blocks live on.
    EXPECT_EQ(cockpit().airDataBlock, &airData);
}

TEST_F(FrameTest, TheTcasComputerIsCreatedAtConnectAndReleasedAtDisconnect) {
    Connect();
    // Connect makes three calls in a fixed order: ordinal 1 creates the computer with kind 3, then
    // 14 and 15 hand over the addresses of the own-aircraft and intruder blocks. The size is
    // asserted first because the lines below index the list.
    ASSERT_EQ(tcasCalls.size(), 3u);
    EXPECT_EQ(tcasCalls[0].ordinal, 1);
    EXPECT_EQ(tcasCalls[0].handle, 3);
    EXPECT_EQ(tcasCalls[1].ordinal, 14);
    EXPECT_EQ(tcasCalls[1].address, &tcasBlocks.own);
    EXPECT_EQ(tcasCalls[2].ordinal, 15);
    EXPECT_EQ(tcasCalls[2].address, &tcasBlocks.intruder);
    EXPECT_EQ(tcasHandle, 7);
    const TcasOwnState& own = tcasBlocks.own;
    for (int32_t word : {own.word8, own.word16, own.word20, own.word36, own.word40, own.word52, own.word56}) {
        EXPECT_EQ(word, 1);
    }
    const TcasIntruderInput& in = tcasBlocks.intruder;
    EXPECT_EQ(in.word28, 3);
    EXPECT_EQ(in.word20 + in.word24 + in.word36 + in.word40, 0);
    Service(PANEL_SERVICE_DISCONNECT);
    ASSERT_EQ(tcasCalls.size(), 4u);
    EXPECT_EQ(tcasCalls[3].ordinal, 2);
    EXPECT_EQ(tcasCalls[3].handle, 7);
    // Zero means that no computer is held, so a later disconnect has nothing to release.
    EXPECT_EQ(tcasHandle, 0);
}

// A second connect without a disconnect leaked the first computer and lists.
TEST_F(FrameTest, ASecondConnectReleasesTheFirstComputer) {
    WriteNavData();
    Connect();
    Connect();
    // Three calls from the first connect, one release of handle 7, then three from the second
    // connect. The release comes before the new create, which returns 8.
    ASSERT_EQ(tcasCalls.size(), 7u);
    EXPECT_EQ(tcasCalls[3].ordinal, 2);
    EXPECT_EQ(tcasCalls[3].handle, 7);
    EXPECT_EQ(tcasCalls[4].ordinal, 1);
    EXPECT_EQ(tcasHandle, 8);
    // The list is read afresh and not appended to, so the one navaid is still counted once.
    EXPECT_EQ(cockpit().navaidCount, 1);
}

TEST_F(FrameTest, DisconnectWithoutAComputerCallsNothing) {
    // A create that returns 0 gives no handle. The calls Connect records are cleared afterwards,
    // so only what the disconnect does is counted.
    tcasImports.create = [](int32_t) -> int32_t { return 0; };
    Connect();
    tcasCalls.clear();
    Service(PANEL_SERVICE_DISCONNECT);
    EXPECT_TRUE(tcasCalls.empty());
}

TEST_F(FrameTest, OtherServicesChangeNothing) {
    // The codes left out, 2, 3, 13, 14 and 15, are pre-install, post-install, post-kill, connect
    // and disconnect, which the other tests use. -1 stands for a code outside the known range.
    for (SINT32 service : {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, -1}) Service(service);
    EXPECT_TRUE(win32host::Timers().empty());
    EXPECT_EQ(cockpit().thrustRating, 0);
    EXPECT_EQ(cockpit().airDataBlock, nullptr);
    EXPECT_TRUE(fsuipcCalls.empty());
    EXPECT_TRUE(tcasCalls.empty());
}

TEST_F(FrameTest, WithoutTheHubTheModuleStaysIdle) {
    // With this hub version the connect service shows a message box, starts no timer and publishes
    // nothing. Post-install must then not try to open FSUIPC either.
    hubVersion = 150;
    Connect();
    EXPECT_TRUE(win32host::Timers().empty());
    EXPECT_EQ(cockpit().airDataBlock, nullptr);
    EXPECT_TRUE(tcasCalls.empty());
    ASSERT_FALSE(win32host::MessageBoxes().empty());
    Service(PANEL_SERVICE_POST_INSTALL);
    EXPECT_TRUE(fsuipcCalls.empty());
}

// The shared FSUIPC byte counts the modules that hold the link: post-install counts
// itself in with the link open (255 wraps to 0) and leaves the byte alone without
// FSUIPC.
TEST_F(FrameTest, PostInstallCountsTheSharedFsuipcByteUpWithTheLinkOpen) {
    const struct {
        const char* name;
        DWORD openResult;
        uint8_t before, after;
        int32_t open;
    } cases[] = {
        {"opened", FSUIPC_OK, 255, 0, 1},
        // "Already open" once left the flag 0, and the link was lost until reload.
        {"already open counts as open", FSUIPC_ALREADY_OPEN, 4, 5, 1},
        {"no FSUIPC", FSUIPC_NO_FSUIPC, 7, 7, 0},
    };
    // One connect serves all the cases. Each case ends with post-kill, so the next begins with the
    // link closed.
    Connect();
    for (const auto& c : cases) {
        fsuipcOpenResult = c.openResult;
        // The byte is set before post-install, which reads it over the link and writes it back one
        // higher. It is a uint8_t, so 255 + 1 comes back as 0.
        fsuipcImage[0x7B90] = c.before;
        fsuipcCalls.clear();
        Service(PANEL_SERVICE_POST_INSTALL);
        EXPECT_EQ(atFrame.fsuipcOpen, c.open) << c.name;
        EXPECT_EQ(fsuipcImage[0x7B90], c.after) << c.name;
        EXPECT_EQ(fsuipcCalls.front(), "open") << c.name;
        Service(PANEL_SERVICE_POST_KILL);
    }
}

TEST_F(FrameTest, PostKillClosesTheLinkOnce) {
    Connect();
    fsuipcOpenResult = FSUIPC_OK;
    Service(PANEL_SERVICE_POST_INSTALL);
    Service(PANEL_SERVICE_POST_KILL);
    // Clearing the flag is what makes the second post-kill below do nothing.
    EXPECT_EQ(atFrame.fsuipcOpen, 0);
    EXPECT_EQ(fsuipcCalls.back(), "close");
    // With the link closed post-kill calls nothing.
    fsuipcCalls.clear();
    Service(PANEL_SERVICE_POST_KILL);
    EXPECT_TRUE(fsuipcCalls.empty());
}

TEST_F(FrameTest, TheClientOfThisMachineFindsNoFsuipc) {
    Connect();
    // Puts the ordinary client back in place of the test's own, so the open really looks for
    // FSUIPC and reports that there is none.
    UseDefaultFsuipcClient();
    Service(PANEL_SERVICE_POST_INSTALL);
    EXPECT_EQ(atFrame.fsuipcOpen, 0);
    EXPECT_EQ(atFrame.fsuipcResult, static_cast<DWORD>(FSUIPC_NO_FSUIPC));
}

// The clock is not advanced between the services and the checks, so the values must come from
// post-install itself and not from a timer cycle.
TEST_F(FrameTest, PostInstallSeedsTheStartValues) {
    Connect();
    Token(TOKEN_LEFT_THROTTLE_LEVER) = 0.25;
    Token(TOKEN_MACH_X20480) = 0.4 * 20480.0;
    Token(TOKEN_PRESSURE_RATIO_X16384) = 16384.0;
    R().electrical.leftMainAcBus = 2;
    Service(PANEL_SERVICE_PRE_INSTALL, 0x4321);
    Service(PANEL_SERVICE_POST_INSTALL);
    EXPECT_EQ(atFrame.soundModuleHandle, 0x4321u);
    // A lever at 0.25 is 25 percent, and 25 x 163.84 = 4096.
    EXPECT_EQ(thrustState.leverWord[0], static_cast<int32_t>(25.0 * 163.84));
    // Mach 0.4 at sea-level pressure is about 265 kt, so the limit of 250 shows that the air data
    // was computed from the tokens.
    EXPECT_GT(airData.calibratedAirspeedKt, 250.0);
    EXPECT_EQ(busPowerCopy, 2);
}

TEST_F(FrameTest, CalculatorExpressionsThatDoNotCompileGiveZero) {
    calculatorAnswers["(A:IS SLEW ACTIVE, number)"] = 1;
    EXPECT_EQ(EvaluateCalculatorInt("(A:IS SLEW ACTIVE, number)"), 1);
    uncompilable.insert("(A:IS SLEW ACTIVE, number)");
    // The answer 1 is still in the table, so the 0 comes from the failed compilation. The unknown
    // expression below gives 0 as well.
    EXPECT_EQ(EvaluateCalculatorInt("(A:IS SLEW ACTIVE, number)"), 0);
    EXPECT_EQ(EvaluateCalculatorInt("(A:UNKNOWN, number)"), 0);
}

TEST_F(FrameTest, TheWarningCycleKeepsThePositionAndSearchesEveryThreeSeconds) {
    WriteNavData();
    Connect();
    afds().nav1TuningMode = afds().nav2TuningMode = 1;
    Token(TOKEN_ON_GROUND) = 1.0;
    Token(TOKEN_HEIGHT_ABOVE_GROUND_M) = 0.0;
    Token(TOKEN_RAW_LATITUDE) = 47.449 * 111130.40236;
    // The raw longitude counts eastward from 0 to 360 degrees: 122.309 west goes in as 237.691 and
    // must come out as -122.309.
    Token(TOKEN_RAW_LONGITUDE) = (360.0 - 122.309) * 781874922259.2;
    win32host::AdvanceClock(500);
    EXPECT_NEAR(dmeInputs.latitudeDeg, 47.449f, 1e-4);
    EXPECT_NEAR(dmeInputs.longitudeDeg, -122.309f, 1e-3);
    // The first search ran before the 200-ms cycle had copied the radio altitude.
    win32host::AdvanceClock(3000);
    // Idents are padded with blanks to five characters, so the comparison needs the two spaces.
    EXPECT_EQ(std::string(cockpit().dmeStationTable[2].ident), "SEA  ");
    EXPECT_EQ(std::string(cockpit().dmeStationTable[0].ident), "SEA  ");
    EXPECT_EQ(cockpit().highLatitude, 0);
    // 75 degrees must set the flag that 47.449 left at 0, within one 500-ms cycle.
    Token(TOKEN_RAW_LATITUDE) = 75.0 * 111130.40236;
    win32host::AdvanceClock(500);
    EXPECT_EQ(cockpit().highLatitude, 1);
    // While the hub holds the aircraft the cycle does nothing after its tokens.
    R().hubMain.holdFlag = 1;
    // 10 degrees would clear the flag if the cycle worked on. It stays 1, which shows that the
    // cycle stopped at the hold flag.
    Token(TOKEN_RAW_LATITUDE) = 10.0 * 111130.40236;
    win32host::AdvanceClock(500);
    EXPECT_EQ(cockpit().highLatitude, 1);
}

// Each file is broken in its own way: text where a number belongs, a number too large for a
// double, a block length far beyond the file's end, and lines without usable fields. Connect must
// still finish, and the cycles must run on the values that are left.
TEST_F(FrameTest, WithDamagedFilesTheModuleRunsOnWithTheDefaults) {
    folder->Write(std::string(kAircraftFolder) + "Aircraft.cfg",
                  "[fltsim.0]\r\nsim=broken\r\n[airplane_geometry]\r\nwing_area=x\r\nwing_span=1e999\r\n");
    // A header that promises 2 GB, then nothing.
    folder->Write(std::string(kAircraftFolder) + "broken.air", std::vector<uint8_t>{0x02, 0x15, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1});
    // Three lines, none of them a navaid, still make three entries, and the first has kind 0. Code
    // that walks the list must therefore expect entries without a usable kind.
    folder->Write(std::string(kNavDataFolder) + "wpNavAID.txt", std::string(500, 'x') + "\n;\n\x01\x02\n");
    // The length 5 is given because the text starts with NUL bytes, at which a plain C string
    // would end.
    folder->Write(std::string(kNavDataFolder) + "airports.dat", std::string("\0\0\0\r\n", 5));
    Token(TOKEN_ON_GROUND) = 1.0;
    Token(TOKEN_PRESSURE_RATIO_X16384) = 16384.0;
    Connect();
    EXPECT_DOUBLE_EQ(aircraftData.fuelFlowFactor, 0.578);
    EXPECT_DOUBLE_EQ(aircraftData.wingAreaSqFt, 0.0);
    // With a wing area of 0 the aspect ratio must stay 0 and not become infinite or NaN.
    EXPECT_DOUBLE_EQ(aircraftData.aspectRatio, 0.0);
    EXPECT_EQ(aircraftData.thrustByN1.rows, 0);
    EXPECT_EQ(cockpit().navaidCount, 3);
    EXPECT_EQ(navaidList.kind[0], 0);
    EXPECT_EQ(cockpit().airportCount, 1);
    EXPECT_EQ(cockpit().fixCount, 0);
    // Set after Connect, so that the thrust cycles run with a speed mode selected while the thrust
    // table has no rows.
    afds().autothrottleMode = AT_SPD;
    win32host::AdvanceClock(5000);
    // 5000 ms / 200 ms = 25, so no cycle was lost. The finite results below show that the empty
    // tables and zero geometry let no NaN or infinity through.
    EXPECT_EQ(thrustState.trendPasses, 25);
    EXPECT_TRUE(std::isfinite(airData.pitchTrimEstimate));
    EXPECT_TRUE(std::isfinite(airData.dragLbf));
    EXPECT_TRUE(std::isfinite(cockpit().n1LimitPercent));
}

// The module binds the computer's eight ordinals from the library beside the gauges.
TEST_F(AtTest, TheTcasComputerBindsByOrdinal) {
    // SIMROOT must name the folder from which the library can be found. Without it the test fails
    // here.
    const char* root = std::getenv("SIMROOT");
    ASSERT_NE(root, nullptr);
    // The library is looked for from the current directory, so this has to come before the bind.
    win32host::SetCurrentDirectory(root);
    ASSERT_TRUE(BindTcasImports());
    EXPECT_NE(tcasImports.create, nullptr);
    EXPECT_NE(tcasImports.evaluate, nullptr);
    EXPECT_NE(tcasImports.keepIntruder, nullptr);
    const int32_t handle = tcasImports.create(3);
    EXPECT_NE(handle, 0);
    HMODULE library = GetModuleHandleA("TCAS2v7.dll");
    ASSERT_NE(library, nullptr);
    // The library keeps a record of the calls it receives, and this export returns it. The cast
    // goes through void* because compilers may warn about a direct cast between unlike function
    // pointer types.
    auto calls = reinterpret_cast<TcasGetCallsFn>(reinterpret_cast<void*>(GetProcAddress(library, TCAS_GET_CALLS_SYMBOL)));
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(calls()->lastCreateKind, 3);
    // Both the release and the look at the record must come before ReleaseTcasImports, which
    // clears the bound pointers.
    tcasImports.release(handle);
    EXPECT_EQ(calls()->lastReleasedHandle, handle);
    ReleaseTcasImports();
    EXPECT_EQ(tcasImports.create, nullptr);
    // Without the library the module cannot bind.
    win32host::SetCurrentDirectory(folder->root());
    // The test's own folder holds no such library, so the bind must report failure and not go on
    // with null pointers.
    EXPECT_FALSE(BindTcasImports());
}

}  // namespace
}  // namespace at_test
