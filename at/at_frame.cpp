/*
 * Turns the simulator's gauge services into the life of the module, then runs two of its periodic
 * cycles. Connecting binds the shared hub records, reads the aircraft's files, publishes the
 * module's own blocks through the cockpit record and starts the timers. Post-install seeds start
 * values and opens the FSUIPC link; disconnect and post-kill undo these two halves separately.
 * Each cycle shown here refreshes its list of tokens first and then calls the other units in a
 * fixed order. `atFrame` carries the timer ids, the link state and the cycle counters between
 * calls, so the start and stop functions can be repeated without doubling anything.
 */
#include "at/at_frame.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "at/air_data.h"
#include "at/aircraft_files.h"
#include "at/at_tokens.h"
#include "at/aural_sounds.h"
#include "at/clocks.h"
#include "at/command_executor.h"
#include "at/dme_stations.h"
#include "at/engine_indications.h"
#include "at/engine_model.h"
#include "at/fsuipc_link.h"
#include "at/gpws.h"
#include "at/lights.h"
#include "at/nav_lists.h"
#include "at/tcas_link.h"
#include "at/tcas_traffic.h"
#include "at/thrust_management.h"
#include "at/thrust_rating.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

AtFrameState atFrame;
int32_t busPowerCopy;
DescentPathTable fmcWorkArea;

// ---- Helpers the module's units share -----------------------------------------------------

int32_t EvaluateCalculatorInt(const char* expression) {
    // Two steps: the expression is precompiled, then a private copy of the compiled code is
    // executed. A failed precompile or allocation gives 0, which a caller cannot tell from an
    // expression whose value is 0.
    PCSTRINGZ compiled = nullptr;
    UINT32 size = 0;
    if (!PanelFunctions()->gauge_calculator_code_precompile(&compiled, &size, expression) || compiled == nullptr) {
        return 0;
    }
    // The copy carries a terminator of its own, whatever the compiled size counts.
    char* copy = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1));
    if (copy == nullptr) return 0;
    std::memcpy(copy, compiled, size);
    copy[size] = '\0';
    // Preset because the outcome of the execute call is not checked: if it stores nothing, the
    // caller gets 0.
    SINT32 result = 0;
    execute_calculator_code(copy, nullptr, &result, nullptr);
    std::free(copy);
    return result;
}

void IncrementFsuipcSharedCounter() {
    if (atFrame.fsuipcOpen == 0) return;
    uint8_t counter = 0;
    // The read only queues a request; `counter` receives its value when `process` makes the
    // exchange. The increment must therefore stay after this block, and the write needs a
    // `process` of its own.
    if (fsuipcClient.read(kFsuipcSharedCounterOffset, 1, &counter, &atFrame.fsuipcResult)) {
        fsuipcClient.process(&atFrame.fsuipcResult);
    }
    counter = static_cast<uint8_t>(counter + 1);
    if (fsuipcClient.write(kFsuipcSharedCounterOffset, 1, &counter, &atFrame.fsuipcResult)) {
        fsuipcClient.process(&atFrame.fsuipcResult);
    }
}

// The simulator's folder into a path buffer; false when it does not fit.
static bool SimulatorFolder(char (&folder)[kAtPathChars]) {
    // On success the returned length leaves out the terminator, so 299 characters is the longest
    // folder that fits. A buffer that is too small returns the size needed, which is 300 or more,
    // and a failure returns 0.
    const DWORD length = GetCurrentDirectoryA(kAtPathChars, folder);
    if (length == 0 || length >= static_cast<DWORD>(kAtPathChars)) {
        folder[0] = '\0';
        return false;
    }
    return true;
}

// ---- Services ------------------------------------------------------------------------------

static void FindClickModule(const char* folder) {
    char path[kAtPathChars];
    const int length = std::snprintf(path, sizeof(path), kClickModuleFormat, folder);
    // `snprintf` returns the length the full path would have had, so 300 or more means it was cut
    // short and no lookup is made. `GetModuleHandleA` finds a module that is already loaded and
    // takes no reference, so there is nothing to release later.
    atFrame.clickModuleHandle = length >= 0 && length < kAtPathChars ? GetModuleHandleA(path) : nullptr;
}

// Writes through `cockpitStateRecord` unguarded, relying on the connect service having checked
// that hub entry. It runs on every successful connect, so a reconnect also puts the rating, the
// lift-off tick and the descent constraint back to their start values.
static void PublishModuleBlocks() {
    CockpitStateRecord* c = cockpitStateRecord;
    c->aircraftDataRecord = &aircraftData;
    c->airDataBlock = &airData;
    c->navGuidance.descentPath = &fmcWorkArea;
    c->navGuidance.descentConstraintAltitude = kNoValue;
    c->navGuidance.recomputeRequest = 0;
    c->liftOffTick = kLiftOffTickAtConnect;
    c->highLatitude = 0;
    c->thrustRating = RATING_TO;
}

// An id of 0 means "not running", so a second connect without a disconnect keeps the running timer
// instead of adding another. If `SetTimer` fails it returns 0, and the next connect tries again.
static void StartTimer(UINT_PTR* id, UINT periodMs, TIMERPROC procedure) {
    if (*id == 0) *id = SetTimer(nullptr, 0, periodMs, procedure);
}

// Clearing the id is what allows `StartTimer` to start the timer again on a later connect.
static void StopTimer(UINT_PTR* id) {
    if (*id != 0) KillTimer(nullptr, *id);
    *id = 0;
}

static void ConnectToWindow() {
    AtFrameState& f = atFrame;
    // Both entries are required because the code below reads `hubMainRecord` and writes the
    // cockpit record without further checks. Leaving here starts no timers and publishes nothing.
    if (ConnectSystemHub(&f.hubTable, kRequiredHubVersion) == 0 ||
        f.hubTable.entries[HUB_ENTRY_HUB_MAIN] == nullptr || f.hubTable.entries[HUB_ENTRY_COCKPIT_STATE] == nullptr) {
        return;
    }
    KeepHubEntries(&f.hubTable, kAtKeptHubEntries);
    f.hubSoundService = hubMainRecord->hubSoundService;
    char folder[kAtPathChars];
    const bool haveFolder = SimulatorFolder(folder);
    FindClickModule(folder);
    if (haveFolder) {
        ReadAircraftFiles(folder, &aircraftData);
    } else {
        // Without a folder both readers still run, with no path: the flight-model part stays as it
        // was, while the Aircraft.cfg part is filled as if every key were empty.
        ReadAirFile(nullptr, &aircraftData);
        ReadAircraftCfg(nullptr, &aircraftData);
    }
    RegisterLightVariables();
    LoadAndPublishNavLists();
    PublishModuleBlocks();
    ConnectTcasComputer();
    // Timers come last, after the aircraft data, the navigation lists and the published blocks are
    // in place for the cycles.
    StartTimer(&f.thrustTimer, kThrustCyclePeriodMs, ThrustManagementCycle);
    StartTimer(&f.mainTimer, kMainCyclePeriodMs, AtMainCycle);
    StartTimer(&f.warningTimer, kWarningCyclePeriodMs, WarningCycle);
}

// The tokens read at post-install for the start values (by their names where the
// module has one for them).
static const GAUGE_TOKEN kPostInstallTokens[] = {
    167, 132, TOKEN_RIGHT_N1, TOKEN_RIGHT_N2, 577, TOKEN_RIGHT_THRUST, 661, 571, 572, TOKEN_LEFT_N1,
    TOKEN_LEFT_N2, 567, TOKEN_LEFT_THRUST, 642, 561, 562, TOKEN_LEFT_THROTTLE_LEVER,
    TOKEN_RIGHT_THROTTLE_LEVER, TOKEN_MACH_X20480, TOKEN_PRESSURE_RATIO_X16384
};
static const GAUGE_TOKEN kPostInstallLateTokens[] = {
    TOKEN_TICK18, TOKEN_TRUE_ALTITUDE_M, 2
};

// The post-install set-up: the aural records, then the start values of the air
// data, the throttle words and the bus-power copy.
static void InitAuralRecords() {
    RefreshTokens(kPostInstallTokens, static_cast<int>(sizeof(kPostInstallTokens) / sizeof(kPostInstallTokens[0])));
    InitAuralSoundRecords();
    RefreshTokens(kPostInstallLateTokens,
                  static_cast<int>(sizeof(kPostInstallLateTokens) / sizeof(kPostInstallLateTokens[0])));
    // The seeds follow both token refreshes, which supply the values they start from.
    SeedCalibratedAirspeed();
    SeedThrottleWords();
    if (electricalRecord != nullptr) busPowerCopy = electricalRecord->leftMainAcBus;
    SeedEngineIndications();
}

// Without a cockpit record nothing is seeded and the FSUIPC link stays closed.
static void PostInstall() {
    AtFrameState& f = atFrame;
    if (cockpitStateRecord == nullptr) return;
    InitAuralRecords();
    const BOOL opened =
        fsuipcClient.open(kFsuipcAnySimulator, &f.fsuipcResult, f.fsuipcBuffer, kFsuipcBufferBytes);
    // "Already open" is open: a second post-install without a post-kill keeps the link.
    f.fsuipcOpen = opened || f.fsuipcResult == FSUIPC_ALREADY_OPEN ? 1 : 0;
    if (f.fsuipcOpen == 0) return;
    IncrementFsuipcSharedCounter();
}

// Closes the link only if post-install opened it. Clearing the flag also turns
// `IncrementFsuipcSharedCounter` into a no-op until the next open.
static void PostKill() {
    if (atFrame.fsuipcOpen == 0) return;
    fsuipcClient.close();
    atFrame.fsuipcOpen = 0;
}

// The lists are freed: their published addresses go with them, so that no other
// module reads freed memory through the record.
static void UnpublishNavLists() {
    // Counts go to 0 together with their arrays, so a reader that loops up to the count does not
    // touch a null pointer.
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr) return;
    c->airportLatitudes = c->airportLongitudes = nullptr;
    c->airportIdents = nullptr;
    c->airportCount = 0;
    c->navaidLatitudes = c->navaidLongitudes = c->navaidFrequencies = nullptr;
    c->navaidKinds = nullptr;
    c->navaidIdents = c->navaidClassLetters = nullptr;
    c->navaidCount = 0;
    c->fixLatitudes = c->fixLongitudes = nullptr;
    c->fixIdents = nullptr;
    c->fixCount = 0;
}

// Leaves the FSUIPC link open, since post-kill closes it. The aircraft, air-data and descent-path
// pointers stay published because they point to globals of the module, not to freed memory.
static void Disconnect() {
    AtFrameState& f = atFrame;
    StopAuralSounds();
    ReleaseTcasComputer();
    FreeNavLists();
    UnpublishNavLists();
    StopTimer(&f.thrustTimer);
    StopTimer(&f.mainTimer);
    StopTimer(&f.warningTimer);
}

void FSAPI AtGaugeCallback(PGAUGEHDR, SINT32 serviceId, UINT_PTR extra) {
    switch (serviceId) {
        case PANEL_SERVICE_CONNECT_TO_WINDOW:
            ConnectToWindow();
            break;
        case PANEL_SERVICE_PRE_INSTALL:
            // Stored before the sounds are loaded, because the handle is there for them.
            atFrame.soundModuleHandle = extra;
            LoadAuralSounds();
            break;
        case PANEL_SERVICE_POST_INSTALL:
            PostInstall();
            break;
        case PANEL_SERVICE_POST_KILL:
            PostKill();
            break;
        case PANEL_SERVICE_DISCONNECT:
            Disconnect();
            break;
        default:
            break;
    }
}

// ---- The 100-ms cycle ------------------------------------------------------------------

static const GAUGE_TOKEN kMainCycleTokens[] = {
    TOKEN_TICK18, TOKEN_ON_GROUND, TOKEN_MACH_X20480, TOKEN_ALTITUDE_FT, TOKEN_FUEL_TANK_1_GAL,
    TOKEN_FUEL_TANK_2_GAL, TOKEN_FUEL_TANK_3_GAL, TOKEN_SPOILERS, TOKEN_FLAPS, TOKEN_GEAR, TOKEN_OAT_DEG_C,
    TOKEN_PRESSURE_RATIO_X16384, TOKEN_ENGINE_MODEL_TEMP, TOKEN_HEIGHT_ABOVE_GROUND_M, TOKEN_ANGLE_OF_ATTACK,
    TOKEN_LEFT_COMBUSTION, TOKEN_RIGHT_COMBUSTION, TOKEN_LEFT_THROTTLE_LEVER, TOKEN_RIGHT_THROTTLE_LEVER,
    TOKEN_LEFT_ENGINE_FUEL, TOKEN_RIGHT_ENGINE_FUEL, 561, 562, 567, TOKEN_LEFT_N1, TOKEN_LEFT_N2,
    TOKEN_LEFT_THRUST, 638, 642, 571, 572, 577, TOKEN_RIGHT_N1, TOKEN_RIGHT_N2, TOKEN_RIGHT_THRUST, 657, 661
};

void CALLBACK AtMainCycle(HWND, UINT, UINT_PTR, DWORD) {
    AtFrameState& f = atFrame;
    // A missing overhead record leaves the previous snapshot in place; the bus-power copy below
    // behaves the same way.
    if (overheadRecord != nullptr) {
        f.startSelector[0] = overheadRecord->leftStartSelector;
        f.startSelector[1] = overheadRecord->rightStartSelector;
        f.engineStateWord[0] = overheadRecord->leftEngineState;
        f.engineStateWord[1] = overheadRecord->rightEngineState;
    }
    if (electricalRecord != nullptr) busPowerCopy = electricalRecord->leftMainAcBus;
    UpdateClockValues();
    // One refresh serves the steps below, so a token that one of them newly reads belongs in this
    // list. The early return further down skips just the performance and engine steps; commands,
    // lights, DME ranges and air data have run by then.
    RefreshTokens(kMainCycleTokens, static_cast<int>(sizeof(kMainCycleTokens) / sizeof(kMainCycleTokens[0])));
    ExecuteCommandsAndAssignments();
    UpdateLights();
    UpdateDmeSlantRanges();
    UpdateAirData();
    // In the air at Mach 0: no flight data yet.
    if (TokenValue(TOKEN_ON_GROUND) == 0.0 && TokenValue(TOKEN_MACH_X20480) == 0.0) return;
    UpdatePerformanceValues();
    UpdateEngineValues();
    UpdateEngineStart();
}

// ---- The 500-ms cycle ------------------------------------------------------------------

static const GAUGE_TOKEN kWarningCycleTokens[] = {
    TOKEN_BANK_DEG, TOKEN_GLIDESLOPE_DEVIATION, TOKEN_ON_GROUND, TOKEN_RAW_LATITUDE, TOKEN_RAW_LONGITUDE,
    TOKEN_TRUE_ALTITUDE_M, 2, TOKEN_VERTICAL_SPEED, TOKEN_FLAPS, TOKEN_GEAR, 3, 4, 5, 8, 6, 7, TOKEN_TICK18,
    TOKEN_MAGNETIC_VARIATION
};

// Beyond these latitudes the AFDS takes the true heading.
static constexpr float kHighLatitudeNorthDeg = 73.0f;
static constexpr float kHighLatitudeSouthDeg = -60.0f;
// The nearby-station search runs on every sixth cycle (3 s).
static constexpr int32_t kNearbySearchCycles = 6;

static void UpdateAircraftPosition() {
    const float latitude = static_cast<float>(TokenValue(TOKEN_RAW_LATITUDE) / kLatitudeUnitsPerDegree);
    const float longitude = static_cast<float>(TokenValue(TOKEN_RAW_LONGITUDE) / kLongitudeUnitsPerDegree);
    dmeInputs.latitudeDeg = latitude;
    // Brings a 0 to 360 degree longitude into the range above -180 up to 180: 270 becomes -90,
    // while exactly 180 stays 180.
    dmeInputs.longitudeDeg = longitude > 180.0f ? longitude - 360.0f : longitude;
    if (cockpitStateRecord != nullptr) {
        // Both limits are exclusive: 73.5 or -60.5 sets the flag, exactly 73 or -60 does not.
        cockpitStateRecord->highLatitude = latitude > kHighLatitudeNorthDeg || latitude < kHighLatitudeSouthDeg;
    }
}

// While the hub holds the aircraft (its state word) the warnings stay exactly as
// they are: nothing is raised, cancelled or played.
void CALLBACK WarningCycle(HWND, UINT, UINT_PTR, DWORD) {
    AtFrameState& f = atFrame;
    RefreshTokens(kWarningCycleTokens, static_cast<int>(sizeof(kWarningCycleTokens) / sizeof(kWarningCycleTokens[0])));
    // Returns before the counters and the first-run flag are touched, so a held cycle is not
    // counted and a pending first run still happens once the hold ends.
    if (hubMainRecord != nullptr && hubMainRecord->holdFlag != 0) return;
    if (f.warningFirstRun != 0) StartGpwsPreviousValues();
    UpdateAircraftPosition();
    // The counter is raised after the test, so from a reset the search runs on cycles 1, 7, 13 and
    // so on, not counting held ones.
    if (f.warningFirstRun != 0 || f.nearbySearchCounter % kNearbySearchCycles == 0) SearchNearbyStations();
    ++f.nearbySearchCounter;
    ReadGpwsInputs();
    ServeGpwsTestRequest();
    // Every other cycle, starting with the first.
    if (++f.tcasStepCounter % 2 == 1) RunTcasStep();
    UpdateTransponderFsuipc();
    // When inhibited, the ground-proximity sounds are cancelled and neither modes nor callouts
    // run, but the playing step below is still reached for whatever else is requested.
    if (GpwsInhibited()) {
        CancelGpwsSounds();
    } else {
        RunGpwsModes();
        RunAltitudeCallouts();
    }
    PlayRequestedSounds(auralSounds, gpwsInputs.now);
    // Cleared at the end so that the whole first pass sees the flag set.
    f.warningFirstRun = 0;
}

// Runs when the module is attached and again when it is detached. It zeroes the timer ids and the
// link flag without stopping or closing anything, so disconnect and post-kill must come first if
// those are live.
void ResetAtModule() {
    atFrame = AtFrameState{};
    // Must follow the assignment above, which zeroes the whole state including this flag.
    atFrame.warningFirstRun = 1;
    busPowerCopy = 0;
    std::memset(&fmcWorkArea, 0, sizeof(fmcWorkArea));
    std::memset(&aircraftData, 0, sizeof(aircraftData));
    UseDefaultFsuipcClient();
    ResetAtTokens();
    ResetAirData();
    ResetDmeStations();
    ResetEngineModel();
    ResetEngineIndications();
    ResetClocks();
    ResetThrustRating();
    ResetThrustManagement();
    ResetTcasLink();
    ResetAuralSounds();
    ResetGpws();
    ResetTcasTraffic();
    FreeNavLists();
}
