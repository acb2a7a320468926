// The module frame: binding at load, what FMS's connect publishes and starts,
// what its disconnect takes back, the XNAV carrier and the procedures module.
#include <algorithm>
#include <cstring>
#include <fstream>

#include "fmc/frame/tests/fmc_test_bed.h"
#include "procedures/orvex_control.h"

namespace fmc_test {
namespace {

using ModuleFrame = FmcTest;

// Finds a timer by its procedure and its period together, so a timer running at the wrong rate
// does not count. The module's timers belong to no window, hence the null check.
bool TimerRuns(TIMERPROC proc, UINT periodMs) {
    for (const win32host::TimerInfo& timer : win32host::Timers()) {
        if (timer.proc == proc && timer.periodMs == periodMs && timer.window == nullptr) return true;
    }
    return false;
}

TEST_F(ModuleFrame, LoadBindsTheHubAndKeepsItsEntries) {
    // The module's pointers must lead to the hub's own records and not to copies, since other
    // gauges work on the same memory.
    EXPECT_EQ(afdsRecord, &hub.afds);
    EXPECT_EQ(overheadRecord, &hub.overhead);
    EXPECT_EQ(cockpitStateRecord, &hub.cockpit);
    EXPECT_EQ(fmcDataTable, &hub.fmcData);
    EXPECT_EQ(cduScreenBuffer, &hub.screen);
    EXPECT_EQ(fmcAliveWord, &hub.alive);
    EXPECT_TRUE(win32host::MessageBoxes().empty());
}

// Loaded, the module's six routes hold the empty-route values: no start point, no
// offset start, no intercept course (a zero-filled route would start at 0 N 0 E).
TEST_F(ModuleFrame, TheRoutesStartEmptyWithTheEmptyRouteValues) {
    FmcRoute* routes[] = {&Rte1, &Rte2, &PreModificationCopy, &WorkRouteA, &WorkRouteB, &WorkRouteC};
    // Zeroed and then loaded once more, so the values checked below can only come from the attach
    // and not from an earlier test.
    for (FmcRoute* route : routes) std::memset(route, 0, sizeof(*route));
    FmcDllMain(reinterpret_cast<HINSTANCE>(0x4000), DLL_PROCESS_ATTACH, nullptr);
    for (const FmcRoute* route : routes) {
        // 200 is outside the range of any latitude or longitude, and 400 outside that of any
        // course, so the empty values cannot be mistaken for real ones.
        EXPECT_EQ(route->startLatitude, 200.0);
        EXPECT_EQ(route->startLongitude, 200.0);
        EXPECT_EQ(route->offsetStartLatitude, 200.0);
        EXPECT_EQ(route->offsetStartLongitude, 200.0);
        EXPECT_EQ(route->interceptCourse, 400);
        EXPECT_EQ(route->legCount, 0);
    }
}

TEST_F(ModuleFrame, ConnectPublishesTheRecordsInTheHubSlots) {
    const FmcDataTable& data = hub.fmcData;
    // The hub receives addresses, not values: whoever reads a slot sees the module's live record.
    // That is also why the disconnect has to empty the slots.
    EXPECT_EQ(data.route1, &Rte1);
    EXPECT_EQ(data.route2, &Rte2);
    EXPECT_EQ(data.routeBeforeModification, &PreModificationCopy);
    EXPECT_EQ(data.fmcState, &fmcData.fmcStateRecord);
    EXPECT_EQ(data.cduPageId, &fmcData.CduPageId);
    EXPECT_EQ(data.scratchpad, fmcData.Scratchpad);
    EXPECT_EQ(data.savedEntry, fmcData.savedEntry);
    EXPECT_EQ(data.scratchpadLength, &fmcData.scratchpadLength);
    EXPECT_EQ(data.performance, &fmcData.performanceRecord);
    EXPECT_EQ(data.fixRecord1, &fmcData.fixInfoRecord1);
    EXPECT_EQ(data.fixRecord2, &fmcData.fixInfoRecord2);
    EXPECT_EQ(data.approach, &fmcData.approachRecord);

    const CduKeyTable& keys = hub.keyTable;
    EXPECT_EQ(keys.keyboardEntryMode, &fmcData.keyboardEntryMode);
    // The flags go in pairs, right before left: row 1 has 0 and 1, and the left key of row 6 has 2
    // * 6 - 1 = 11.
    EXPECT_EQ(keys.lineSelect1R, &fmcData.lineSelectFlags[0]);
    EXPECT_EQ(keys.lineSelect1L, &fmcData.lineSelectFlags[1]);
    EXPECT_EQ(keys.lineSelect6L, &fmcData.lineSelectFlags[11]);
    EXPECT_EQ(keys.functionKeyCode, &fmcData.functionKeyCode);
    EXPECT_EQ(keys.execLight, &fmcData.execLight);
    EXPECT_EQ(keys.brightness, &fmcData.brightnessKnob);
    EXPECT_EQ(keys.typedCharacter, &fmcData.typedCharacter);
    EXPECT_EQ(keys.aliveWord, &hub.alive);
    // The buffer is zeroed after its flag address went in; the timers' start puts it back.
    EXPECT_EQ(hub.screen.keyboardEntryModeFlag, &fmcData.keyboardEntryMode);

    EXPECT_EQ(hub.alive.alive, 1);
    EXPECT_EQ(fmcData.fmcStateRecord.navRadioRecord, &fmcData.navRadioRecord);
    EXPECT_EQ(fmcData.fmcStateRecord.navigationCycleRecord, fmcData.navigationCycleRecord);
    EXPECT_STREQ(fmcData.fmcStateRecord.modelText, "Q52-300");
    // Read through the published pointers, which checks the start values and the addresses
    // together: full brightness, and a blank for no typed character.
    EXPECT_EQ(*keys.brightness, 32u);
    EXPECT_EQ(*keys.typedCharacter, ' ');
    EXPECT_TRUE(TimerRuns(FmsCycle, 100));
    EXPECT_TRUE(TimerRuns(CduPageTick, 100));
    EXPECT_EQ(fmcModuleConnected, 1);
}

TEST_F(ModuleFrame, DisconnectSavesReleasesAndZeroesTheSlots) {
    Rte1.legCount = 0;
    // Gives the route a leg of its own, so that the disconnect has something to release.
    AppendLeg(&Rte1, 47.0, -122.0, 0.0f, "SEA");
    // The gauge header may be null here, since neither connect nor disconnect uses it.
    FmsGaugeCallback(nullptr, PANEL_SERVICE_DISCONNECT, 0);

    EXPECT_EQ(recording_steps::Count("SaveFmcState(0)"), 1);
    EXPECT_EQ(Rte1.legCount, 0);
    EXPECT_EQ(Rte1.legs, nullptr);
    // The records are compared byte by byte, so that any slot left filled is noticed, including
    // one added later. Such a slot would still point into the module's memory after it has gone.
    const uint8_t* bytes[] = {reinterpret_cast<const uint8_t*>(&hub.fmcData),
                              reinterpret_cast<const uint8_t*>(&hub.keyTable),
                              reinterpret_cast<const uint8_t*>(&hub.screen),
                              reinterpret_cast<const uint8_t*>(&hub.session)};
    const size_t sizes[] = {sizeof(hub.fmcData), sizeof(hub.keyTable), sizeof(hub.screen), sizeof(hub.session)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::all_of(bytes[i], bytes[i] + sizes[i], [](uint8_t b) { return b == 0; })) << "record " << i;
    }
    // The alive word is a record of its own and tells other gauges that the module has stopped.
    EXPECT_EQ(hub.alive.alive, 0);
    EXPECT_FALSE(TimerRuns(FmsCycle, 100));
    EXPECT_FALSE(TimerRuns(CduPageTick, 100));
    EXPECT_EQ(fmcModuleConnected, 0);
}

TEST_F(ModuleFrame, ASecondConnectRepeatsTheStartUp) {
    FmsGaugeCallback(nullptr, PANEL_SERVICE_DISCONNECT, 0);
    FmsGaugeCallback(nullptr, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    EXPECT_EQ(recording_steps::Count("LoadFmcState(0)"), 1);
    EXPECT_EQ(hub.fmcData.fmcState, &fmcData.fmcStateRecord);
    EXPECT_TRUE(TimerRuns(FmsCycle, 100));
    // Exactly the two timers of the start-up: those of the first connection were stopped and not
    // left to run beside the new ones.
    EXPECT_EQ(win32host::Timers().size(), 2u);
}

TEST_F(ModuleFrame, AnUnboundHubLeavesEveryRecordAlone) {
    // Disconnecting first empties the slots, so null values at the end show that the connect, the
    // cycle and the page tick wrote nothing without the bindings.
    FmsGaugeCallback(nullptr, PANEL_SERVICE_DISCONNECT, 0);
    ResetHubRecords();
    FmsGaugeCallback(nullptr, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    RunFmsCycle();
    CduPageTick(nullptr, 0, 0, 0);
    EXPECT_EQ(hub.fmcData.fmcState, nullptr);
    EXPECT_EQ(hub.alive.alive, 0);
}

TEST_F(ModuleFrame, CarrierGaugesHideTheirElementsAndXnavRunsTheNavigationCycle) {
    ELEMENT_STATIC_IMAGE image = {};
    PELEMENT_HEADER elements[] = {&image.header, nullptr};
    GAUGEHDR gauge = {};
    gauge.elements_list = elements;
    FmsGaugeCallback(&gauge, PANEL_SERVICE_POST_INSTALL, 0);
    EXPECT_TRUE(image.header.image_flags & IMAGE_HIDDEN);

    // Cleared again, so that the second check sees what XNAV hides and not what FMS hid before.
    image.header.image_flags = 0;
    // A value chosen to be recognisable: finding it in NavigationPowerWord shows that the word was
    // taken from the battery bus.
    hub.electrical.batteryBus = 7;
    XnavGaugeCallback(&gauge, PANEL_SERVICE_POST_INSTALL, 0);
    XnavGaugeCallback(&gauge, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    EXPECT_TRUE(image.header.image_flags & IMAGE_HIDDEN);
    EXPECT_EQ(NavigationPowerWord, 7);
    EXPECT_EQ(hub.session.navigationLeg, &fmcData.navigationLeg);
    EXPECT_TRUE(TimerRuns(fmcSteps.navigationCycle, 1000));
    XnavGaugeCallback(&gauge, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    // The two 100 ms timers of FMS and the one 1000 ms timer of XNAV.
    EXPECT_EQ(win32host::Timers().size(), 3u) << "a second connect starts no second timer";

    XnavGaugeCallback(&gauge, PANEL_SERVICE_DISCONNECT, 0);
    EXPECT_FALSE(TimerRuns(fmcSteps.navigationCycle, 1000));
    EXPECT_EQ(recording_steps::Count("XnavDisconnectCleanup"), 1);
}

TEST_F(ModuleFrame, TheTimersDrawAndCycleOnTheClock) {
    fmcData.CduPageId = PAGE_MENU;
    // One full period of both 100 ms timers, so each runs once without being called by hand.
    win32host::AdvanceClock(100);
    // Cell 2 is column 2 of row 0, the title line, as cells are numbered column + 5 * row.
    EXPECT_STREQ(hub.screen.cells[2].text, "MENU");
    EXPECT_GE(recording_steps::Count("ComputeWind"), 1);
}

// The procedures module is loaded by name from the simulator folder.
class ProceduresModule : public FmcTest {
protected:
    // The connect is held back, because the mode and the current directory must be in place before
    // it loads the module.
    bool ConnectOnSetUp() override { return false; }
    void Connect(const char* mode) {
        // The last argument overwrites the value of an earlier test or loop round.
        setenv(kOrvexModeVariable, mode, 1);
        // Both the module and its database are found by relative paths, so the current directory
        // decides which are used. SIMROOT has to be set in the environment.
        win32host::SetCurrentDirectory(getenv("SIMROOT"));
        FmsGaugeCallback(nullptr, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    }
    // Asks the loaded module for its own record of calls, or gives null when it is not loaded.
    // GetModuleHandleA adds no reference, so asking does not keep the module from being unloaded.
    const OrvexCalls* Calls() {
        HMODULE module = GetModuleHandleA("orvex.gau");
        if (module == nullptr) return nullptr;
        return reinterpret_cast<OrvexGetCallsFn>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, ORVEX_GET_CALLS_SYMBOL)))();
    }
};

TEST_F(ProceduresModule, InitialisedWithTheDatabasePathsBindsTheQueries) {
    Connect(kOrvexModeOk);
    ASSERT_TRUE(ProceduresModuleLoaded());
    EXPECT_NE(GetXMLFileInfoProc, nullptr);
    const OrvexCalls* calls = Calls();
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(calls->init, 1);
    EXPECT_STREQ(calls->databasePath, ".\\Corvane\\navdata\\ProceduresDB.xml");
    EXPECT_STREQ(calls->schemaPath, ".\\Corvane\\navdata\\FMC.xsd");
    // The procedures database of the simulator folder answers.
    void* sids = nullptr;
    int32_t count = 0;
    char text[400] = "x";
    // The list query takes only the airport; it returns the head of a linked list and its length,
    // and the outputs it does not need may be null.
    GetXMLFileInfoProc(&sids, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, "KSEA", nullptr,
                       nullptr, text, 0, nullptr, QUERY_SID_LIST);
    ASSERT_NE(sids, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(static_cast<ProcedureList*>(sids)->name, "HAROB6");
    for (auto* node = static_cast<ProcedureList*>(sids); node != nullptr;) {
        // The next pointer is read before the node is freed. The list belongs to the caller, who
        // releases it node by node with GlobalFree.
        ProcedureList* next = node->next;
        GlobalFree(node);
        node = next;
    }
    // This query answers in the text buffer instead, as runway names with commas between them, and
    // needs the procedure's name besides the airport.
    GetXMLFileInfoProc(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "KSEA",
                       "HAROB6", nullptr, text, 0, nullptr, QUERY_SID_RUNWAYS);
    EXPECT_STREQ(text, "16L,16C,16R");

    FmsGaugeCallback(nullptr, PANEL_SERVICE_DISCONNECT, 0);
    EXPECT_FALSE(ProceduresModuleLoaded());
    // The pointer has to be dropped together with the module, or a later query would jump into
    // unloaded code.
    EXPECT_EQ(GetXMLFileInfoProc, nullptr);
    EXPECT_EQ(GetModuleHandleA("orvex.gau"), nullptr);
}

TEST_F(ProceduresModule, AFailedInitialisationOrAMissingModuleLeavesProceduresUnavailable) {
    for (const char* mode : {kOrvexModeInitFails, kOrvexModeMissing}) {
        SCOPED_TRACE(mode);
        Connect(mode);
        EXPECT_EQ(GetXMLFileInfoProc, nullptr);
        // After a failed initialisation the module is still loaded but its query is not bound, so
        // code that needs procedures must look at the pointer and not at whether the module is
        // there. The std::string makes this a comparison of text, not of addresses.
        EXPECT_EQ(ProceduresModuleLoaded(), std::string(mode) == kOrvexModeInitFails);
        EXPECT_EQ(hub.fmcData.fmcState, &fmcData.fmcStateRecord) << "start-up goes on";
        EXPECT_TRUE(win32host::MessageBoxes().empty());
        // Releases the module before the next round, which would otherwise find it already loaded.
        FmsGaugeCallback(nullptr, PANEL_SERVICE_DISCONNECT, 0);
    }
}

}  // namespace
}  // namespace fmc_test
