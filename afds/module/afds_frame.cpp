/*
 * Drives the module from the panel's service callbacks. Connecting binds the hub's records and
 * copies its sound services, pre-install lets one Afds instance claim the frame loop, and each
 * pre-update of that instance then runs one frame of AFDS, systems, animation and command work.
 * The callbacks share the parameter string of the instance being called, which is compared with
 * the hub's claim buffer to find the owner. Connect must come before pre-install, which needs the
 * records bound. Later services do nothing for an instance that is not the owner, and disconnect
 * empties the claim and closes the FSUIPC link.
 */
#include "afds/module/afds_frame.h"

#include "afds/cockpit_gauges.h"

#include <cstring>

#include "afds/afds_common.h"
#include "afds/module/afds_services.h"
#include "afds/afds_update.h"
#include "afds/autobrakes.h"
#include "afds/autoland_fd.h"
#include "afds/module/command_dispatcher.h"
#include "afds/mcp.h"
#include "afds/nav_radio_tuning.h"
#include "afds/pitch_laws.h"
#include "afds/pitch_modes.h"
#include "afds/roll_laws.h"
#include "afds/roll_modes.h"
#include "afds/module/sim_access.h"
#include "afds/module/sound_player.h"
#include "afds/stab_trim.h"
#include "fsuipc/fsuipc_module.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_binding.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/records/announcements.h"
#include "systems/air_conditioning.h"
#include "systems/alert_lists.h"
#include "systems/systems_update.h"

int32_t fsuipcOpen = 0;

namespace {

// Entries 0 to 14, 16 and 27 of the SystemHubTable.
constexpr uint32_t kAfdsEntries = HubEntryRange(0, 14) | HubEntryBit(HUB_ENTRY_FMC_DATA_TABLE) |
                                  HubEntryBit(HUB_ENTRY_RADIO_AUDIO);
constexpr int32_t kModuleFileNameChars = 200;
// Counts post-updates that find REDRAW_MCP set; at the last one PostUpdateAfds clears the redraw
// bits.
constexpr int32_t kRedrawHoldPostUpdates = 3;
constexpr int32_t kFireHandleTestOffset = 4;
constexpr int32_t kInstallEventCount = 4;

SystemHubTable afdsTable;
// The FSUIPC link's request buffer.
constexpr DWORD kFsuipcBufferBytes = 1024;
constexpr DWORD kFsuipcSimulator = 7;   // FS2004
BYTE fsuipcBuffer[kFsuipcBufferBytes];
// Holds the parameter of whichever Afds instance is being called, not of one fixed instance;
// AfdsGaugeCallback refreshes it before anything compares it.
char instanceParameter[kInstanceParameterBytes];
int32_t redrawHoldCount = kRedrawHoldPostUpdates;

// WriteAnimationVariables pairs these names with its values by index, so both lists must keep the
// same order. The 12 spoilers close the list, starting at index 25.
const char* const kAnimationVariableNames[kAnimationVariableCount] = {
    "ZOMAGear", "ZOMATailSkid", "ZOMAFlapLever", "ZOMAAltGear", "ZOMATrimLever", "ZOMATrimCutOutLeft",
    "ZOMATrimCutOutRight", "ZOMAFireLeverLeft", "ZOMAFireLeverRight", "ZOMAFireLeverAPU", "ZOMAFuelLeverLeft",
    "ZOMAFuelLeverRight", "ZOMAWiper", "ZOMAWiperLeft", "ZOMAWiperRight", "ZOMAMaster", "ZOMAAPUDoor",
    "ZOMAOutflowValve", "ZOMARAT", "ZOMAElevator", "ZOMALeftOutboardAilerons", "ZOMARightOutboardAilerons",
    "ZOMALeftInboardAilerons", "ZOMARightInboardAilerons", "ZOMAOutboardAileronsLocked", "ZOMASpoiler1",
    "ZOMASpoiler2", "ZOMASpoiler3", "ZOMASpoiler4", "ZOMASpoiler5", "ZOMASpoiler6", "ZOMASpoiler7",
    "ZOMASpoiler8", "ZOMASpoiler9", "ZOMASpoiler10", "ZOMASpoiler11", "ZOMASpoiler12",
};

// A null gauge or null parameter string gives an empty string. At most 99 characters are copied,
// and the last byte is set by hand because strncpy writes no terminator when the source fills the
// limit.
void CopyInstanceParameter(PGAUGEHDR gauge) {
    const char* parameters = gauge != nullptr ? gauge->parameters : nullptr;
    if (parameters == nullptr) parameters = "";
    std::strncpy(instanceParameter, parameters, sizeof(instanceParameter) - 1);
    instanceParameter[sizeof(instanceParameter) - 1] = '\0';
}

// The owner of the frame loop: the instance whose parameter string the hub's claim
// buffer holds.
bool OwnsClaim() {
    if (hubMainRecord == nullptr || hubMainRecord->claimString == nullptr) return false;
    return std::strcmp(instanceParameter, hubMainRecord->claimString) == 0;
}

// The first instance with a non-empty parameter fills the claim buffer; later ones find its first
// byte set and leave it alone. OwnsClaim then tells each instance whether it won.
void ClaimFrameLoop() {
    if (hubMainRecord == nullptr || hubMainRecord->claimString == nullptr) return;
    char* claim = hubMainRecord->claimString;
    if (claim[0] != '\0') return;
    std::strncpy(claim, instanceParameter, kHubClaimBufferBytes - 1);
    claim[kHubClaimBufferBytes - 1] = '\0';
}

// PostQuitMessage just queues the quit, so control comes back to the caller, which must keep away
// from unbound records by itself.
void ShowPreInstallFailure() {
    MessageBoxExA(nullptr, kMessagePreInstallFailure, kMessagePreInstallCaption, kPreInstallFailureBoxStyle, 0);
    PostQuitMessage(0);
}

// True means that hubMainRecord is bound, which is why CopyClickServices and ConnectAfds read it
// without a test. It promises nothing about the other records.
bool BindAfdsModule() {
    if (!ConnectSystemHub(&afdsTable, kRequiredHubVersion)) return false;
    KeepHubEntries(&afdsTable, kAfdsEntries);
    return hubMainRecord != nullptr;
}

void CopyClickServices() {
    hubSwitchSound = hubMainRecord->switchSoundService;
    hubSwitchSound2 = hubMainRecord->switchSoundService2;
    hubFuelControlSound = hubMainRecord->fuelControlSoundService;
    hubNumberedSound = hubMainRecord->numberedSoundService;
}

// The display lines start blank: each points at the empty entry of its text table.
void PointAlertLinesAtBlankTexts() {
    if (alertRecord == nullptr) return;
    for (AlertDisplayLine& line : alertRecord->displayLines) line.text = alertRecord->alertTexts[0];
    for (AlertDisplayLine& line : alertRecord->statusLines) line.text = alertRecord->statusTexts[0];
}

// The gate for code that dereferences records without tests of its own. Pre-install stops without
// it, and the later services ask again at each call because updates may still arrive after a
// failed bind.
bool AllRecordsBound() {
    return afdsRecord != nullptr && hubMainRecord != nullptr && cockpitStateRecord != nullptr &&
           electricalRecord != nullptr && alertRecord != nullptr && hydraulicsRecord != nullptr &&
           overheadRecord != nullptr && gearFlapsRecord != nullptr && keyAssignmentRecord != nullptr &&
           pressurizationRecord != nullptr && radioAudioRecord != nullptr && engineFuelRecord != nullptr &&
           apuRecord != nullptr && pneumaticsRecord != nullptr && doorsGroundRecord != nullptr &&
           systemsDataRecord != nullptr;
}

void ConnectAfds() {
    if (!BindAfdsModule()) return;
    PointAlertLinesAtBlankTexts();
    CopyClickServices();
    hubSoundControl = hubMainRecord->soundControlService;
    hubSoundLoader = hubMainRecord->hubSoundService;
    if (hubNumberedSound != nullptr) hubNumberedSound(1, 0.0, ANNOUNCE_CONNECT);
}

void SetAfdsDefaults() {
    afdsRecord->altitudeHoldReset = 1;
    afdsRecord->headingHoldReset = 1;
    afdsRecord->targetAileron = kNoValueDouble;
    afdsRecord->targetRudder = kNoValueDouble;
    afdsRecord->targetTrim = kNoValueDouble;
    afdsRecord->simRateX100 = 100;
}

// The panel's start-up events, except in the virtual cockpit's own instance.
void SendInstallEvents() {
    // The compare takes in the terminator, 16 bytes in all, so a longer parameter that merely
    // begins with the same text does not match.
    if (std::memcmp(instanceParameter, kVirtualCockpitParameter, sizeof(kVirtualCockpitParameter)) == 0) return;
    for (int round = 0; round < 2; ++round) {
        for (int32_t i = 0; i < kInstallEventCount; ++i) SendEvent(EVENT_PANEL_INIT_1 + i, 0);
    }
}

// Gives the variables the records' values before the first frame. ReadBackSwitchVariables takes a
// difference for a change made by the model and would otherwise flip the switch.
void PublishSwitchVariables() {
    SetNamedValue("ZOMACaptFD", afdsRecord->captainFdSwitch);
    SetNamedValue("ZOMAFOFD", afdsRecord->firstOfficerFdSwitch);
    SetNamedValue("ZOMAATSwitch", afdsRecord->autothrottleMode != AT_OFF ? 1 : 0);
}

void PreInstallAfds(UINT_PTR extra) {
    moduleHandle = reinterpret_cast<HMODULE>(extra);
    if (afdsRecord == nullptr || !AllRecordsBound()) {
        // Unbound: the simulator is told to quit, and nothing touches a record.
        ShowPreInstallFailure();
        return;
    }
    ClaimFrameLoop();
    // Sounds, defaults and start-up events belong to the owner of the claim; another instance
    // stops here with just the module handle set.
    if (!OwnsClaim()) return;
    LoadModuleSounds(moduleHandle);
    SetAfdsDefaults();
    SendInstallEvents();
    PublishSwitchVariables();
}

void PreInitializeAfds() {
    if (SimToken(TOKEN_ON_GROUND) != 0.0) gearFlapsRecord->gearLever = 100;
    PresetAirConditioningAtLoad();
    RefreshAlertDisplay(afdsRecord, alertRecord);   // the lines as the lists stand
}

void PostUpdateAfds() {
    uint32_t& bits = cockpitStateRecord->gaugeRedrawBits;
    // The count moves only while REDRAW_MCP is set: 3, 2, 1, and at the third such post-update it
    // reaches 0, all redraw bits are cleared and the count returns to 3. The bits thus outlast a
    // single update, giving gauges several chances to see them.
    if (bits & REDRAW_MCP) --redrawHoldCount;
    if (redrawHoldCount <= 0) {
        redrawHoldCount = kRedrawHoldPostUpdates;
        bits = 0;
    }
}

void PreKillAfds() {
    SendEvent(EVENT_SHUTDOWN, 0);
    // The event is a toggle, so it goes out just when the brake source is marked lost. Clearing
    // the mark keeps a second pre-kill from toggling it back.
    if (hubMainRecord->brakeSourceLost != 0) {
        SendEvent(EVENT_BRAKE_SOURCE_TOGGLE, 0);
        hubMainRecord->brakeSourceLost = 0;
    }
}

// Callable after a failed connect, hence the tests for null here. Emptying the claim lets a later
// pre-install take the frame loop; left filled, it would keep a new instance with another
// parameter from ever owning it.
void DisconnectAfds() {
    if (hubMainRecord != nullptr) {
        hubMainRecord->afdsAlive = 0;
        if (hubMainRecord->claimString != nullptr) hubMainRecord->claimString[0] = '\0';
    }
    ReleaseModuleSounds(moduleHandle);
    ControlHubSound(nullptr, 0, SOUND_CONTROL_STOP_ALL, SOUND_MODE_COCKPIT_ONLY);
    if (hubNumberedSound != nullptr) hubNumberedSound(1, 0.0, ANNOUNCE_DISCONNECT);
    FsuipcModuleClose();
    fsuipcOpen = 0;
}

// The simulator's copy of a switch variable follows the aircraft model: when the
// model changed it, the switch handler flips the switch to match.
void ReadBackSwitchVariables() {
    if (ExecuteCalculatorValue("(L:ZOMACaptFD,number)") != afdsRecord->captainFdSwitch) {
        SetCaptainFlightDirector(nullptr, 0);
    }
    if (ExecuteCalculatorValue("(L:ZOMAFOFD,number)") != afdsRecord->firstOfficerFdSwitch) {
        SetFirstOfficerFlightDirector(nullptr, 0);
    }
    const int32_t autothrottleOn = afdsRecord->autothrottleMode != AT_OFF ? 1 : 0;
    if (ExecuteCalculatorValue("(L:ZOMAATSwitch,number)") != autothrottleOn) SetAutothrottleArm(nullptr, 0);
}

// Folds 49 and 51 into 50 and passes other lever values unchanged.
int32_t GearLeverForModel(int32_t lever) { return lever == 49 || lever == 51 ? 50 : lever; }

// Adds 4 for a fire or a held fire test, so one number carries handle position and alarm: position
// 1 is sent as 1, or as 5 during a fire. Fire and test together still add 4 once.
int32_t FireLever(int32_t handle, bool fire) {
    return handle + (fire || alertRecord->fireTestHeld != 0 ? kFireHandleTestOffset : 0);
}

// Reduces the outcome to 1 or 0 and drops the detailed result code. The buffer is static, so it
// outlives this call.
int32_t OpenFsuipcLink() {
    DWORD result = 0;
    return FsuipcModuleOpen(kFsuipcSimulator, &result, fsuipcBuffer, kFsuipcBufferBytes) ? 1 : 0;
}

}  // namespace

const char* AnimationVariableName(int32_t index) {
    return index >= 0 && index < kAnimationVariableCount ? kAnimationVariableNames[index] : "";
}

void WriteAnimationVariables() {
    const GearFlapsRecord* gear = gearFlapsRecord;
    const HydraulicsRecord* h = hydraulicsRecord;
    const OverheadRecord* o = overheadRecord;
    const bool leftBus = BusPowered(electricalRecord->leftMainAcBus);
    const bool rightBus = BusPowered(electricalRecord->rightMainAcBus);
    // The first 25 values, in name order. The left and right wiper values drop to 0 when their
    // main AC bus is unpowered, while the wiper position is sent regardless. The master value
    // packs two lights: warning 1 and caution 1 give 1 + 2 = 3.
    double values[kAnimationVariableCount] = {
        static_cast<double>(GearLeverForModel(gear->gearLever)),
        static_cast<double>(gear->effectiveGearSelection),
        static_cast<double>(gear->flapLever),
        static_cast<double>(gear->alternateGearSwitch),
        static_cast<double>(h->alternateTrimCommand),
        static_cast<double>(h->leftStabTrimCutout),
        static_cast<double>(h->rightStabTrimCutout),
        static_cast<double>(FireLever(o->leftFireHandlePulled, o->leftEngineState == ENGINE_STATE_FIRE)),
        static_cast<double>(FireLever(o->rightFireHandlePulled, o->rightEngineState == ENGINE_STATE_FIRE)),
        static_cast<double>(FireLever(o->apuFireHandlePulled, apuRecord->apuFault == APU_FAULT_FIRE)),
        static_cast<double>(engineFuelRecord->leftFuelControlSwitch),
        static_cast<double>(engineFuelRecord->rightFuelControlSwitch),
        static_cast<double>(engineFuelRecord->wiperPosition),
        static_cast<double>(leftBus ? engineFuelRecord->wiperSelector : 0),
        static_cast<double>(rightBus ? engineFuelRecord->wiperSelector : 0),
        static_cast<double>(alertRecord->masterWarningLight + 2 * alertRecord->masterCautionLight),
        static_cast<double>(apuRecord->apuRunning),
        pressurizationRecord->outflowValvePosition * 100.0,
        h->ramAirTurbineState != 0 ? 1.0 : 0.0,
        h->elevatorAuthorityPercent >= 50 ? 1.0 : 0.0,
        static_cast<double>(h->surfacePowerLeftRight),
        static_cast<double>(h->surfacePowerLeftRight2),
        static_cast<double>(h->surfacePowerCenterLeft),
        static_cast<double>(h->surfacePowerCenterRight),
        static_cast<double>(h->aileronLockout),
    };
    for (int32_t panel = 0; panel < kSpoilerPanels; ++panel) {
        // Spoiler panels fill the tail of the array: with 12 panels the first goes to 37 - 12 =
        // 25, right after the values listed above.
        values[kAnimationVariableCount - kSpoilerPanels + panel] = h->spoilerPanelPowered[panel];
    }
    for (int32_t i = 0; i < kAnimationVariableCount; ++i) SetNamedValue(kAnimationVariableNames[i], values[i]);
}

// Keep the work between HoldFrameTick and ReleaseFrameTick, with no early return. While fsuipcOpen
// is 0 the link is tried again each frame, and SystemsUpdate is told whether it is there. The
// dispatcher runs last, so a record changed by a command reaches the animation variables in the
// next frame.
void RunAfdsFrame() {
    HoldFrameTick();
    if (fsuipcOpen == 0) fsuipcOpen = OpenFsuipcLink();
    AfdsUpdate();
    // The true airspeed the roll laws fly with; set only where a reader registered it.
    SetNamedValue("ZOMATrueAirspeed", TrueAirspeedKt());
    SystemsUpdate(fsuipcOpen != 0);
    ReadBackSwitchVariables();
    WriteAnimationVariables();
    RunCommandDispatcher();
    ReleaseFrameTick();
}

void FSAPI AfdsGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra) {
    CopyInstanceParameter(gauge);
    switch (service) {
        case PANEL_SERVICE_CONNECT_TO_WINDOW:
            ConnectAfds();
            break;
        case PANEL_SERVICE_PRE_INSTALL:
            PreInstallAfds(extra);
            break;
        case PANEL_SERVICE_PRE_INITIALIZE:
            if (OwnsClaim() && AllRecordsBound()) PreInitializeAfds();
            break;
        case PANEL_SERVICE_PRE_UPDATE:
            if (OwnsClaim() && AllRecordsBound()) RunAfdsFrame();
            break;
        case PANEL_SERVICE_POST_UPDATE:
            if (OwnsClaim() && AllRecordsBound()) PostUpdateAfds();
            break;
        case PANEL_SERVICE_PRE_KILL:
            if (OwnsClaim() && AllRecordsBound()) PreKillAfds();
            break;
        case PANEL_SERVICE_DISCONNECT:
            DisconnectAfds();
            break;
        default:
            break;
    }
}

void FSAPI SharedGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra) {
    switch (service) {
        case PANEL_SERVICE_CONNECT_TO_WINDOW:
            if (BindAfdsModule()) CopyClickServices();
            break;
        case PANEL_SERVICE_PRE_INSTALL: {
            moduleHandle = reinterpret_cast<HMODULE>(extra);
            if (radioAudioRecord == nullptr) ShowPreInstallFailure();
            // One byte longer than the size passed below and zero-filled, so the path stays
            // terminated even when it is cut at 200 characters.
            char fileName[kModuleFileNameChars + 1] = {};
            GetModuleFileNameA(moduleHandle, fileName, kModuleFileNameChars);
            IsVirtualCockpit = std::strstr(fileName, kVirtualCockpitModuleName) != nullptr ? 1 : 0;
            break;
        }
        default:
            break;
    }
}

// Needs the hub's records but none of its sound services, so it binds at connect and ignores the
// other services.
void FSAPI GearFOGaugeCallback(PGAUGEHDR gauge, SINT32 service, UINT_PTR extra) {
    if (service == PANEL_SERVICE_CONNECT_TO_WINDOW) BindAfdsModule();
}

// Closes the FSUIPC link before the flag is cleared, then resets each part in turn. The hub
// records and the binding go last, after the parts that use them.
void ResetAfdsModule() {
    afdsTable = SystemHubTable{};
    FsuipcModuleClose();
    fsuipcOpen = 0;
    instanceParameter[0] = '\0';
    redrawHoldCount = kRedrawHoldPostUpdates;
    ResetAfdsServices();
    ResetSoundPlayerState();
    ResetAfdsUpdateState();
    ResetPitchModeState();
    ResetPitchLawState();
    ResetRollModeState();
    ResetRollLawState();
    ResetStabilizerTrimState();
    ResetAutobrakeState();
    ResetAutolandState();
    ResetNavRadioTuningState();
    ResetMcpState();
    ResetCommandDispatcherState();
    ResetCockpitGaugeState();
    ResetSystemsModule();
    ResetHubRecords();
    ResetGaugeCommonState();
    ResetHubBindingState();
}
