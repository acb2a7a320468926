/*
 * Runs the life of the FMC module, from binding the hub when the DLL loads to releasing everything
 * when the gauges disconnect. The FMS gauge's connect event loads the navigation data, publishes
 * addresses inside fmcData through the hub's slots, restores the saved state and starts the FMS
 * and page timers; the XNAV gauge runs the navigation timer separately. Other modules then read
 * and write the FMC's data through those published pointers, so they must be withdrawn at
 * shut-down. Hub records may be absent, and each use checks its pointer first. StartFmcModule has
 * to run before StartFmcTimers, which completes what it begins.
 */
#include "fmc/frame/fmc_module.h"

#include <cstdio>
#include <cstring>

#include "fmc/entry/fix_info_entry.h"
#include "fmc/frame/cdu_renderer.h"
#include "fmc/records/fmc_data.h"
#include "fmc/frame/fms_cycle.h"
#include "fmc/frame/key_sources.h"
#include "fmc/frame/fmc_steps.h"
#include "fmc/route/departures_arrivals.h"
#include "fmc/route/procedures_module.h"
#include "fmc/route/route_saving.h"
#include "fmc/pages/page_frame.h"
#include "fmc/route/company_routes.h"
#include "fmc/route/navdb.h"
#include "fmc/route/page_routes.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

SystemHubTable fmcHubTable;
HINSTANCE fmcInstance;
int32_t fmcModuleConnected;
int32_t legCopyRestored;
DWORD timersStartTick;
// Zero means not running for all three timer ids: the start code creates a timer only when its id
// is 0, and the stop code sets it back to 0.
UINT_PTR fmsCycleTimer;
UINT_PTR pageCycleTimer;
UINT_PTR navigationTimer;
HHOOK cduKeyboardHookHandle;
int32_t* efisModeWord;

// The hub entries the module keeps: the systems' records it reads, the hub main
// and cockpit records, and the five slots whose memory it fills.
static constexpr uint32_t kFmcHubEntries =
    HubEntryRange(HUB_ENTRY_AFDS, HUB_ENTRY_ENGINE_FUEL) | HubEntryBit(HUB_ENTRY_OVERHEAD) |
    HubEntryRange(HUB_ENTRY_HUB_MAIN, HUB_ENTRY_FMC_DATA_TABLE) | HubEntryBit(HUB_ENTRY_CDU_KEY_TABLE) |
    HubEntryBit(HUB_ENTRY_CDU_SCREEN_BUFFER) | HubEntryBit(HUB_ENTRY_FMC_ALIVE_WORD) |
    HubEntryBit(HUB_ENTRY_RADIO_AUDIO);

// Acts on process attach alone; releasing is left to the gauges' disconnect events. It returns
// TRUE even when the hub cannot be bound, so the DLL still loads and the null checks on hub
// records elsewhere are needed.
BOOL WINAPI FmcDllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    fmcInstance = instance;
    // The routes start empty, with the empty-route values, not zero-filled.
    ResetRouteModel();
    if (ConnectSystemHub(&fmcHubTable, kRequiredHubVersion)) KeepHubEntries(&fmcHubTable, kFmcHubEntries);
    return TRUE;
}

// CduPageTick draws nothing while this word is 0, so it also serves as the page cycle's on switch.
static void SetAliveWord() {
    if (fmcAliveWord != nullptr) fmcAliveWord->alive = 1;
}

static void PublishDataTable() {
    if (fmcDataTable == nullptr) return;
    fmcDataTable->route1 = &Rte1;
    fmcDataTable->route2 = &Rte2;
    fmcDataTable->routeBeforeModification = &PreModificationCopy;
    fmcDataTable->fmcState = &fmcData.fmcStateRecord;
    fmcDataTable->cduPageId = &fmcData.CduPageId;
    // The three list heads are copied by value, unlike the addresses of fmcData members around
    // them. The table must therefore be filled after the lists are loaded, and the copies go stale
    // once the database is freed.
    fmcDataTable->airportListHead = navDatabase.airports;
    fmcDataTable->navaidListHead = navDatabase.navaids;
    fmcDataTable->fixListHead = navDatabase.fixes;
    fmcDataTable->scratchpad = fmcData.Scratchpad;
    fmcDataTable->savedEntry = fmcData.savedEntry;
    fmcDataTable->scratchpadLength = &fmcData.scratchpadLength;
    fmcDataTable->performance = &fmcData.performanceRecord;
    fmcDataTable->fixRecord1 = &fmcData.fixInfoRecord1;
    fmcDataTable->fixRecord2 = &fmcData.fixInfoRecord2;
    fmcDataTable->approach = &fmcData.approachRecord;
}

// Kept apart from PublishKeyTable because StartFmcTimers has to repeat just this part after the
// screen buffer has been zeroed.
static void PublishKeyboardEntryFlag() {
    if (cduKeyTable != nullptr) cduKeyTable->keyboardEntryMode = &fmcData.keyboardEntryMode;
    if (cduScreenBuffer != nullptr) cduScreenBuffer->keyboardEntryModeFlag = &fmcData.keyboardEntryMode;
}

static void PublishKeyTable() {
    if (cduKeyTable != nullptr) {
        CduKeyTable& keys = *cduKeyTable;
        // The table receives addresses, not values, so whoever writes through it sets the flag in
        // fmcData directly. The second argument of LineSelectSlot picks the side: true is left,
        // false is right.
        keys.lineSelect1R = &fmcData.lineSelectFlags[LineSelectSlot(1, false)];
        keys.lineSelect1L = &fmcData.lineSelectFlags[LineSelectSlot(1, true)];
        keys.lineSelect2R = &fmcData.lineSelectFlags[LineSelectSlot(2, false)];
        keys.lineSelect2L = &fmcData.lineSelectFlags[LineSelectSlot(2, true)];
        keys.lineSelect3R = &fmcData.lineSelectFlags[LineSelectSlot(3, false)];
        keys.lineSelect3L = &fmcData.lineSelectFlags[LineSelectSlot(3, true)];
        keys.lineSelect4R = &fmcData.lineSelectFlags[LineSelectSlot(4, false)];
        keys.lineSelect4L = &fmcData.lineSelectFlags[LineSelectSlot(4, true)];
        keys.lineSelect5R = &fmcData.lineSelectFlags[LineSelectSlot(5, false)];
        keys.lineSelect5L = &fmcData.lineSelectFlags[LineSelectSlot(5, true)];
        keys.lineSelect6R = &fmcData.lineSelectFlags[LineSelectSlot(6, false)];
        keys.lineSelect6L = &fmcData.lineSelectFlags[LineSelectSlot(6, true)];
        keys.functionKeyCode = &fmcData.functionKeyCode;
        keys.execLight = &fmcData.execLight;
        keys.brightness = &fmcData.brightnessKnob;
        keys.typedCharacter = &fmcData.typedCharacter;
        keys.aliveWord = fmcAliveWord;
    }
    PublishKeyboardEntryFlag();
}

// These are addresses within the running process, so a saved state cannot supply usable ones. Call
// this after each loadFmcState, before the record's pointers are followed.
void SetStateRecordPointers() {
    fmcData.fmcStateRecord.navRadioRecord = &fmcData.navRadioRecord;
    fmcData.fmcStateRecord.navigationCycleRecord = fmcData.navigationCycleRecord;
}

// The order matters: the navigation lists must exist before PublishDataTable copies their heads,
// and the shared records and alternates are zeroed before the saved state is loaded, so that the
// clearing cannot wipe what was restored.
void StartFmcModule() {
    SetAliveWord();
    LoadAirports();
    LoadNavaids();
    LoadFixes();
    LoadProceduresModule();
    PublishDataTable();
    PublishKeyTable();
    // The buffer is zeroed after the flag's address went in; the timers' start
    // stores it again.
    if (fmcSessionRecord != nullptr) memset(fmcSessionRecord, 0, sizeof(*fmcSessionRecord));
    if (cduScreenBuffer != nullptr) memset(cduScreenBuffer, 0, sizeof(*cduScreenBuffer));
    memset(&fmcData.alternateBlock, 0, sizeof(fmcData.alternateBlock));
    fmcSteps.loadFmcState(0);
    SetStateRecordPointers();
    // The hook covers only the calling thread, so this must run on the thread that receives the
    // simulator's keyboard messages. The null check prevents a second hook on a repeated connect,
    // and a failed attempt leaves the handle null so the next connect tries again.
    if (cduKeyboardHookHandle == nullptr) {
        cduKeyboardHookHandle = SetWindowsHookExA(WH_KEYBOARD, CduKeyboardHook, fmcInstance, GetCurrentThreadId());
    }
}

// ReadIdentFile writes the engine text straight into the state record's field.
static_assert(sizeof(FmcStateRecord::engineText) == kEngDataTextSize);

void StartFmcTimers() {
    if (ImportTable.PANELSentry.fnptr != nullptr) {
        MODULE_VAR temperature = {};
        temperature.id = kStartupTemperatureToken;
        lookup_var(&temperature);
    }
    // Takes the bus value as it is at this moment; later changes in the record do not reach the
    // word through this line.
    if (electricalRecord != nullptr) cduDisplayPowerWord = electricalRecord->leftMainAcBus;
    if (cockpitStateRecord != nullptr) {
        efisModeWord = &cockpitStateRecord->hsiMode;
        // A pending flight load replaces the state that StartFmcModule has just loaded, this time
        // with argument 1. The record's pointers and legCopyRestored then have to be put right
        // again.
        if (cockpitStateRecord->loadFlightRequest != 0) {
            fmcSteps.loadFmcState(1);
            SetStateRecordPointers();
            legCopyRestored = 0;
        }
    }
    fmcData.execLight = 0;
    // Written after the state loads, so the built-in model text wins over whatever they left in
    // the field. The same goes for the engine text that ReadIdentFile fills below.
    snprintf(fmcData.fmcStateRecord.modelText, sizeof(fmcData.fmcStateRecord.modelText), "%s", kModelText);
    // With no window given, Windows ignores the id passed in and returns a new one, which must be
    // kept for KillTimer. The callbacks arrive through this thread's message loop.
    if (fmsCycleTimer == 0) fmsCycleTimer = SetTimer(nullptr, 0, kFmsCycleMs, FmsCycle);
    if (pageCycleTimer == 0) pageCycleTimer = SetTimer(nullptr, 0, kPageCycleMs, CduPageTick);
    timersStartTick = GetTickCount();
    ReadIdentFile(fmcData.navDataText, fmcData.opProgramText, fmcData.coDataText, fmcData.fmcStateRecord.engineText);
    PublishKeyboardEntryFlag();
}

// Undoes the start in a fixed order. Timers and the hook go first so that no callback meets freed
// data, the state is saved while the routes and lists are still whole, and only then is anything
// freed, cleared or withdrawn from the hub.
void StopFmcModule() {
    if (fmsCycleTimer != 0) KillTimer(nullptr, fmsCycleTimer);
    if (pageCycleTimer != 0) KillTimer(nullptr, pageCycleTimer);
    fmsCycleTimer = 0;
    pageCycleTimer = 0;
    if (cduKeyboardHookHandle != nullptr) UnhookWindowsHookEx(cduKeyboardHookHandle);
    cduKeyboardHookHandle = nullptr;

    // The XNAV gauge publishes the live leg through the session record. It is copied before
    // saveFmcState runs and before the session record is zeroed below. The last test skips the
    // copy when the pointer already names the destination, as memcpy must not be given overlapping
    // blocks.
    if (fmcSessionRecord != nullptr && fmcSessionRecord->navigationLeg != nullptr &&
        fmcSessionRecord->navigationLeg != &fmcData.savedNavigationLeg) {
        memcpy(&fmcData.savedNavigationLeg, fmcSessionRecord->navigationLeg, sizeof(fmcData.savedNavigationLeg));
    }
    fmcSteps.saveFmcState(0);
    FreeNavDatabase();
    // The lists the procedure pages hold go before the module that made them.
    FreeDepartureLists();
    FreeArrivalLists();
    FreeSavingLists();
    UnloadProceduresModule();
    // Clears the heads that still point at the freed lists, so a later connect starts from an
    // empty database.
    memset(&navDatabase, 0, sizeof(navDatabase));
    if (fmcDataTable != nullptr) {
        fmcDataTable->airportListHead = nullptr;
        fmcDataTable->navaidListHead = nullptr;
        fmcDataTable->fixListHead = nullptr;
    }
    ClearRoute(&Rte1);
    ClearRoute(&Rte2);
    ClearRoute(&PreModificationCopy);
    ClearRoute(&WorkRouteA);
    ClearRoute(&WorkRouteB);
    ClearRoute(&WorkRouteC);

    // Zeroing the shared records withdraws the published pointers, so users of the hub find null
    // instead of addresses in a stopped module.
    if (fmcSessionRecord != nullptr) memset(fmcSessionRecord, 0, sizeof(*fmcSessionRecord));
    if (fmcDataTable != nullptr) memset(fmcDataTable, 0, sizeof(*fmcDataTable));
    if (cduKeyTable != nullptr) memset(cduKeyTable, 0, sizeof(*cduKeyTable));
    if (cduScreenBuffer != nullptr) memset(cduScreenBuffer, 0, sizeof(*cduScreenBuffer));
    // The module words that would otherwise outlive the connection.
    fmcData.keyboardEntryMode = 0;
    fmcData.functionKeyCode = 0;
    legCopyRestored = 0;
    timersStartTick = 0;
    if (fmcAliveWord != nullptr) fmcAliveWord->alive = 0;
}

// Does work only while FIX INFO is shown. Page 1 selects the first fix record and any other number
// the second, after an unset page number has been turned into the first page.
void KeepShownPageCurrent() {
    if (fmcData.CduPageId != PAGE_FIX_INFO) return;
    fmcData.FixInfoPageNumber = FirstPageIfUnset(fmcData.FixInfoPageNumber);
    FixInfoRecord* fix = fmcData.FixInfoPageNumber == 1 ? &fmcData.fixInfoRecord1 : &fmcData.fixInfoRecord2;
    KeepFixInfoCurrent(fix, &fmcData.FixInfoDrawCount, &Rte1, &Rte2, &PreModificationCopy, &fmcData.fmcStateRecord);
}

void CALLBACK CduPageTick(HWND, UINT, UINT_PTR, DWORD) {
    // A timer message can still arrive when the module is not alive, so the tick checks the word
    // before it touches any page data.
    if (fmcAliveWord == nullptr || fmcAliveWord->alive == 0) return;
    KeepShownPageCurrent();
    DrawCduPage();
}

static void HideElement(PGAUGEHDR gauge) {
    if (gauge == nullptr || gauge->elements_list == nullptr || gauge->elements_list[0] == nullptr) return;
    // The flag is added with OR so that the element's transparency and erase flags survive.
    gauge->elements_list[0]->image_flags |= IMAGE_HIDDEN;
}

void FSAPI FmsGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR) {
    switch (service) {
        case PANEL_SERVICE_POST_INSTALL:
            HideElement(gauge);
            break;
        case PANEL_SERVICE_CONNECT_TO_WINDOW:
            StartFmcModule();
            StartFmcTimers();
            // Set last, so that users of this word see 1 only when the data, hub slots and timers
            // are ready.
            fmcModuleConnected = 1;
            break;
        case PANEL_SERVICE_DISCONNECT:
            StopFmcModule();
            fmcModuleConnected = 0;
            break;
        default:
            break;
    }
}

void FSAPI XnavGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR) {
    switch (service) {
        case PANEL_SERVICE_POST_INSTALL:
            HideElement(gauge);
            break;
        case PANEL_SERVICE_CONNECT_TO_WINDOW:
            // A snapshot of the battery bus at connect time, taken before the navigation timer can
            // fire for the first time.
            if (electricalRecord != nullptr) NavigationPowerWord = electricalRecord->batteryBus;
            if (fmcSessionRecord != nullptr) fmcSessionRecord->navigationLeg = &fmcData.navigationLeg;
            if (navigationTimer == 0) navigationTimer = SetTimer(nullptr, 0, kNavigationCycleMs, fmcSteps.navigationCycle);
            break;
        case PANEL_SERVICE_DISCONNECT:
            // The timer is stopped before the clean-up, so no navigation cycle can start on data
            // that is being released.
            if (navigationTimer != 0) KillTimer(nullptr, navigationTimer);
            navigationTimer = 0;
            fmcSteps.xnavDisconnectCleanup();
            break;
        default:
            break;
    }
}

// Only forgets the handles and ids; it neither kills timers nor removes the hook. Both gauges must
// have disconnected first, or running timers could no longer be stopped.
void InitFmcModule() {
    memset(&fmcHubTable, 0, sizeof(fmcHubTable));
    fmcInstance = nullptr;
    fmcModuleConnected = 0;
    legCopyRestored = 0;
    timersStartTick = 0;
    fmsCycleTimer = 0;
    pageCycleTimer = 0;
    navigationTimer = 0;
    cduKeyboardHookHandle = nullptr;
    efisModeWord = nullptr;
}

// ---- The gauges and the module's exports -------------------------------------------

static ELEMENT_STATIC_IMAGE fmsElement = {
    {ELEMENT_TYPE_STATIC_IMAGE, 12288, {0, 0}, {0, 0}, nullptr, nullptr, nullptr,
     IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE, 0, 0, nullptr},
};
// The simulator walks this list until it meets the null entry, so the terminator must stay last.
static PELEMENT_HEADER fmsElements[] = {&fmsElement.header, nullptr};

static ELEMENT_STATIC_IMAGE xnavElement = {
    {ELEMENT_TYPE_STATIC_IMAGE, 16384, {0, 0}, {0, 0}, nullptr, nullptr, nullptr,
     IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE, 0, 0, nullptr},
};
static PELEMENT_HEADER xnavElements[] = {&xnavElement.header, nullptr};

GAUGEHDR fmsGauge = {
    GAUGE_HEADER_VERSION_FS800, "FMS", fmsElements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, 300, 100, 0.0f, 0.0f, FmsGaugeCallback, nullptr, nullptr, {0, 0}, {0, 0}, 0, nullptr,
};

GAUGEHDR xnavGauge = {
    GAUGE_HEADER_VERSION_FS800, "XNAV", xnavElements, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, 375, 100, 0.0f, 0.0f, XnavGaugeCallback, nullptr, nullptr, {0, 0}, {0, 0}, 0, nullptr,
};

// Init and deinit both: the gauges' callbacks do all the work.
static void FSAPI FmcModuleInit() {}

extern "C" {
// The simulator finds the module's gauges through the exported symbol of this name, hence the C
// linkage. The gauge list ends at the null entry, and a new gauge goes before it. The same empty
// function serves as init and deinit.
GAUGE_EXPORT GAUGESLINKAGE Linkage = {
    GAUGE_MODULE_ID, FmcModuleInit, FmcModuleInit, 0, 0, 0,
    {&fmsGauge, &xnavGauge, &cduGauge, &keyboardGauge, nullptr},
};

GAUGE_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    return FmcDllMain(instance, reason, reserved);
}
}
