/*
 * Once a frame, one snapshot of the simulator and the records is taken, and each unit then goes
 * through its power and failure checks, its mode selector, its timed phase and its drift, in that
 * order. The unit states live in the OverheadRecord; the static state here keeps only what has to
 * be compared or timed between frames. The readouts are taken once state and offsets are settled,
 * latitude before longitude because the second reads the stored first. Summary, horn and lights
 * come last, since they judge the new states. Times are in ticks, 18 to the second.
 */
#include "systems/inertial_reference.h"

#include <cmath>

#include "afds/module/sound_player.h"
#include "gaugekit/gauge_common.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/logic/confirmation_timer.h"
#include "systems/iru_readouts.h"
#include "systems/systems_common.h"
#include "systems/systems_state.h"

namespace {

constexpr int32_t kAlignStartTicks = 108;            // 6 s
constexpr int32_t kAlignTicks = 2268;                // 126 s
constexpr int32_t kLongAlignTicks = 10926;           // 607 s
constexpr int32_t kRealignTicks = 540;               // 30 s
constexpr int32_t kShutdownTicks = 540;
constexpr int32_t kOnDcAtAlignStartTicks = 54;
constexpr int32_t kHornDelayTicks = 1080;            // 60 s on battery on the ground
constexpr double kDriftAboveKt = 50.0;
constexpr int32_t kDriftRateSpan = 28;               // drawn -14..14
constexpr int32_t kDriftRateLowest = -14;
constexpr int32_t kRandMax = 32767;
constexpr int32_t kFailedUnitExtraDrift = 50;
// Drift per unit of rate and tick: degrees of latitude, nm of longitude.
constexpr double kLatitudeDriftPerTick = 2.57201646090535e-8;    // 1/38880000
// One unit of rate is 0.1 nm an hour on either axis: an hour has 64800 ticks, which gives 64800 /
// 38880000 = 1/600 degree of latitude and 64800 / 648000 = 0.1 nm of longitude. A drawn rate of 14
// is thus 1.4 nm an hour, and a drifting failure adds 5 nm an hour.
constexpr double kLongitudeDriftPerTick = 1.5432098765432098e-6; // 1/648000
// The position signature: longitude in 1e9 units, latitude in 1000 units.
constexpr double kSignatureLongitudeScale = 1e-9;
constexpr double kSignatureLatitudeScale = -0.001;

struct IruUnitState {
    double signatureAtAlign = 0.0;
    double savedLatitudeOffset = 0.0;
    double savedLongitudeOffset = 0.0;
    ConfirmationTimer drift;
};

struct InertialReferenceState {
    IruUnitState units[kIruCount];
    ConfirmationTimer horn;
    bool hornSounding = false;
};

InertialReferenceState state;

struct IrsInputs {
    int32_t nowTick;
    double signature;
    bool onGround;
    double iasKt;
    bool hotBattery;
    bool leftMain;
    bool rightMain;
    int32_t failureCode;
    bool driftEnabled;
    bool waitForPosition;
    int32_t alignTicks;
    int32_t simRateX100;
};

// Units 0 and 1 are on the left main AC bus, unit 2 on the right.
bool UnitBusPowered(const IrsInputs& in, int32_t unit) { return unit == IRU_RIGHT ? in.rightMain : in.leftMain; }

// The codes are cumulative: two failures take the left and centre units, three take the right one
// as well. UnitDrifts follows the same order.
bool UnitFails(int32_t code, int32_t unit) {
    switch (unit) {
        case IRU_LEFT: return code == IRS_FAILURE_ONE_FAILS || code == IRS_FAILURE_TWO_FAIL || code == IRS_FAILURE_THREE_FAIL;
        case IRU_CENTER: return code == IRS_FAILURE_TWO_FAIL || code == IRS_FAILURE_THREE_FAIL;
        default: return code == IRS_FAILURE_THREE_FAIL;
    }
}

bool UnitDrifts(int32_t code, int32_t unit) {
    switch (unit) {
        case IRU_LEFT: return code == IRS_FAILURE_ONE_DRIFTS || code == IRS_FAILURE_TWO_DRIFT || code == IRS_FAILURE_THREE_DRIFT;
        case IRU_CENTER: return code == IRS_FAILURE_TWO_DRIFT || code == IRS_FAILURE_THREE_DRIFT;
        default: return code == IRS_FAILURE_THREE_DRIFT;
    }
}

IrsInputs ReadInputs() {
    IrsInputs in = {};
    in.nowTick = CurrentTick();
    // Both parts are cut to whole numbers, so that signatures can be compared exactly. A longitude
    // change counts once the raw value passes a step of 1e9, a latitude change once it passes
    // 1000.
    in.signature = std::trunc(SimToken(TOKEN_LONGITUDE_RAW) * kSignatureLongitudeScale) -
                   std::trunc(SimToken(TOKEN_LATITUDE_RAW) * kSignatureLatitudeScale);
    in.onGround = SimToken(TOKEN_ON_GROUND) != 0.0;
    in.iasKt = SimToken(TOKEN_IAS_KT);
    in.hotBattery = BusPowered(electricalRecord->hotBatteryBus);
    in.leftMain = BusPowered(electricalRecord->leftMainAcBus);
    in.rightMain = BusPowered(electricalRecord->rightMainAcBus);
    in.failureCode = overheadRecord->irsFailure;
    in.driftEnabled = systemsDataRecord->irsPositionDriftOption != 0;
    in.waitForPosition = systemsDataRecord->irsAlignWaitsForPositionOption != 0;
    in.alignTicks = systemsDataRecord->longIrsAlignmentOption != 0 ? kLongAlignTicks : kAlignTicks;
    in.simRateX100 = afdsRecord->simRateX100;
    return in;
}

void SetOffsets(OverheadRecord* o, int32_t unit, double value) {
    o->iruLatitudeOffset[unit] = value;
    o->iruLongitudeOffsetNm[unit] = value;
}

// State and start tick are set together, because RunTimedPhase measures the new state from this
// tick.
void StartTimedState(const IrsInputs& in, OverheadRecord* o, int32_t unit, int32_t newState) {
    o->iruState[unit] = newState;
    o->iruTimedStateStartTick[unit] = in.nowTick;
}

// A draw of 0 gives -14, 16384 gives 0 and 32767 gives 14. The range fits the int8_t the rate is
// stored in.
int32_t DrawDriftRate() { return kDriftRateLowest + SystemsRandom() * kDriftRateSpan / kRandMax; }

// Acts on where the selector stands, not on its movement, and runs every frame. Each timer start
// is therefore guarded by the current state; otherwise it would be renewed for ever.
void ApplySelector(const IrsInputs& in, OverheadRecord* o, int32_t unit) {
    int32_t& unitState = o->iruState[unit];
    IruUnitState& u = state.units[unit];
    switch (o->iruModeSelector[unit]) {
        case IRU_MODE_OFF:
            // The range test rests on the numeric order of the state constants. SHUTDOWN must stay
            // outside the range, or its start tick would be renewed every frame and the unit would
            // not reach OFF.
            if (unitState >= IRU_STATE_ATTITUDE && unitState <= IRU_STATE_ALIGN_FROM_NAV) {
                StartTimedState(in, o, unit, IRU_STATE_SHUTDOWN);
            } else if (unitState == IRU_STATE_FAULT || unitState == IRU_STATE_ALIGN_FAULT) {
                unitState = IRU_STATE_OFF;
            }
            SetOffsets(o, unit, kIruNoEntry);
            break;
        case IRU_MODE_ALIGN:
            // Only a unit in NAV reacts to ALIGN. One that is off stays off; its first alignment
            // starts when NAV is selected.
            if (unitState == IRU_STATE_NAV) {
                if (!in.waitForPosition) SetOffsets(o, unit, 0.0);
                unitState = IRU_STATE_ALIGN_FROM_NAV;
                // Saved after the clearing above, so that the zeroing is not itself taken for a
                // newly entered position.
                u.savedLatitudeOffset = o->iruLatitudeOffset[unit];
                u.savedLongitudeOffset = o->iruLongitudeOffsetNm[unit];
            }
            break;
        case IRU_MODE_NAV:
            if (UnitBusPowered(in, unit)) {
                // A unit coming from ATT needs the whole alignment again, and one still shutting
                // down need not reach OFF first. An alignment fault is not in the list, so it is
                // not retried from here.
                if (unitState == IRU_STATE_OFF || unitState == IRU_STATE_SHUTDOWN || unitState == IRU_STATE_ATTITUDE) {
                    StartTimedState(in, o, unit, IRU_STATE_ALIGN_START);
                    u.signatureAtAlign = in.signature;
                    afdsRecord->iruDriftRate[unit] = static_cast<int8_t>(DrawDriftRate());
                    // With the wait option the offsets start empty, and the alignment ends in a
                    // fault unless both are entered before its time is up.
                    SetOffsets(o, unit, in.waitForPosition ? kIruNoEntry : 0.0);
                }
                // A new position entered while ALIGN was selected: realign on it.
                if (unitState == IRU_STATE_ALIGN_FROM_NAV &&
                    (o->iruLatitudeOffset[unit] != u.savedLatitudeOffset ||
                     o->iruLongitudeOffsetNm[unit] != u.savedLongitudeOffset)) {
                    StartTimedState(in, o, unit, IRU_STATE_REALIGNING);
                    u.signatureAtAlign = in.signature;
                }
            }
            // unitState refers to the field StartTimedState writes, so a unit just sent to
            // REALIGNING no longer matches here. With unchanged offsets, or without its AC bus,
            // the unit goes straight back to NAV.
            if (unitState == IRU_STATE_ALIGN_FROM_NAV) unitState = IRU_STATE_NAV;
            break;
        case IRU_MODE_ATT:
            // Zeroed only on the frame that enters ATT, so that a heading entered later is kept.
            if (!in.waitForPosition && unitState != IRU_STATE_ATTITUDE) o->iruHeadingEntry[unit] = 0.0;
            unitState = IRU_STATE_ATTITUDE;
            break;
        default:
            break;
    }
}

void RunTimedPhase(const IrsInputs& in, OverheadRecord* o, int32_t unit) {
    int32_t& unitState = o->iruState[unit];
    const int32_t elapsed = ElapsedTicks(o->iruTimedStateStartTick[unit]);
    // Moving the aircraft or losing the unit's AC bus spoils an alignment.
    const bool disturbed = in.signature != state.units[unit].signatureAtAlign || !UnitBusPowered(in, unit);
    switch (unitState) {
        // Disturbance is not acted on in this phase, but the signature dates from its start, so an
        // aircraft that has moved meanwhile faults once ALIGNING runs.
        case IRU_STATE_ALIGN_START:
            // The alignment proper is timed from its own start: 6 s, then 126 s.
            if (elapsed > kAlignStartTicks) StartTimedState(in, o, unit, IRU_STATE_ALIGNING);
            break;
        case IRU_STATE_ALIGNING:
            // Time is tested before disturbance: on the frame where it runs out, only a missing
            // position can still cause a fault.
            if (elapsed > in.alignTicks) {
                const bool positioned = !IruNoEntry(o->iruLatitudeOffset[unit]) && !IruNoEntry(o->iruLongitudeOffsetNm[unit]);
                unitState = positioned ? IRU_STATE_NAV : IRU_STATE_ALIGN_FAULT;
            } else if (disturbed) {
                unitState = IRU_STATE_ALIGN_FAULT;
            }
            break;
        case IRU_STATE_NAV:
            if (IruNoEntry(o->iruHeadingEntry[unit])) o->iruHeadingEntry[unit] = 0.0;
            break;
        case IRU_STATE_REALIGNING:
            if (elapsed > kRealignTicks) unitState = IRU_STATE_NAV;
            else if (disturbed) unitState = IRU_STATE_ALIGN_FAULT;
            break;
        case IRU_STATE_SHUTDOWN:
            if (elapsed > kShutdownTicks) unitState = IRU_STATE_OFF;
            break;
        default:
            break;
    }
}

void Drift(const IrsInputs& in, OverheadRecord* o, int32_t unit) {
    IruUnitState& u = state.units[unit];
    if (o->iruState[unit] == IRU_STATE_NAV && in.iasKt > kDriftAboveKt && in.driftEnabled && in.simRateX100 > 0) {
        const int32_t rate = afdsRecord->iruDriftRate[unit];
        int32_t drift = rate;
        // The extra widens the drift in the direction it already has: -3 becomes -53, while 0
        // becomes 50.
        if (UnitDrifts(in.failureCode, unit)) drift = rate < 0 ? rate - kFailedUnitExtraDrift : rate + kFailedUnitExtraDrift;
        const int64_t ticks = ConfirmationTicks(u.drift, in.nowTick);
        const int64_t n = static_cast<int64_t>(in.simRateX100) * ticks / 100;
        o->iruLatitudeOffset[unit] += drift * kLatitudeDriftPerTick * static_cast<double>(n);
        o->iruLongitudeOffsetNm[unit] += drift * kLongitudeDriftPerTick * static_cast<double>(n);
    }
    // Restarted whatever the state, so that time spent out of NAV or at 50 kt and below is not
    // added later in one jump.
    StartConfirmation(u.drift, in.nowTick);
}

void UpdateUnit(const IrsInputs& in, OverheadRecord* o, int32_t unit) {
    int32_t& unitState = o->iruState[unit];
    // A fault is judged afresh each frame. Once the failure is gone the unit goes on from OFF, and
    // with NAV selected and its AC bus powered it begins a new alignment.
    if (unitState == IRU_STATE_FAULT) unitState = IRU_STATE_OFF;
    if (!UnitBusPowered(in, unit) && !in.hotBattery) {
        unitState = IRU_STATE_OFF;
    } else if (UnitFails(in.failureCode, unit)) {
        unitState = o->iruModeSelector[unit] != IRU_MODE_OFF ? IRU_STATE_FAULT : IRU_STATE_OFF;
    } else {
        ApplySelector(in, o, unit);
        RunTimedPhase(in, o, unit);
    }
    Drift(in, o, unit);
    o->iruHeadingOutput[unit] = IruHeading(unit);
    o->iruLatitudeOutput[unit] = IruLatitude(unit);
    o->iruLongitudeOutput[unit] = IruLongitude(unit);
}

// Units in NAV outrank those in ATT: one in NAV and two in ATT still give the one-NAV summary.
int32_t Summary(int32_t inNav, int32_t inAttitude) {
    switch (inNav) {
        case 3: return IRS_SUMMARY_THREE_NAV;
        case 2: return IRS_SUMMARY_TWO_NAV;
        case 1: return IRS_SUMMARY_ONE_NAV;
        default: return inAttitude > 0 ? IRS_SUMMARY_ATTITUDE : IRS_SUMMARY_NONE;
    }
}

void StopHorn() {
    if (!state.hornSounding) return;
    StopLoopingSound(SOUND_IRUDC, SOUND_MODE_OUTSIDE_LOUDER);
    state.hornSounding = false;
}

// A unit running on the hot battery bus on the ground sounds the horn in the
// wheel well after a minute.
void UpdateHorn(const IrsInputs& in, const OverheadRecord* o) {
    if (!in.onGround || !in.hotBattery) {
        StopHorn();
        return;
    }
    if (!state.horn.running) StartConfirmation(state.horn, in.nowTick);
    bool onBattery = false;
    for (int32_t unit = 0; unit < kIruCount; ++unit) {
        if (o->iruModeSelector[unit] != IRU_MODE_OFF && !UnitBusPowered(in, unit)) onBattery = true;
    }
    if (!onBattery) {
        // Restarted on each frame without a unit on battery, so the 60 s count from the last such
        // frame.
        StartConfirmation(state.horn, in.nowTick);
        StopHorn();
    } else if (!state.hornSounding && ConfirmationElapsed(state.horn, kHornDelayTicks, in.nowTick)) {
        state.hornSounding = true;
        StartLoopingSound(SOUND_IRUDC, SOUND_MODE_OUTSIDE_LOUDER);
    }
}

void UpdateLights(const IrsInputs& in, OverheadRecord* o) {
    const bool blinkOn = BlinkToggle() != 0;
    for (int32_t unit = 0; unit < kIruCount; ++unit) {
        const int32_t s = o->iruState[unit];
        const bool selected = o->iruModeSelector[unit] != IRU_MODE_OFF;
        const bool bus = UnitBusPowered(in, unit);
        const int32_t sinceStart = ElapsedTicks(o->iruTimedStateStartTick[unit]);
        const bool noTimer = o->iruTimedStateStartTick[unit] == kNoValue;
        o->irsAlignLight[unit] = in.hotBattery && (s == IRU_STATE_ALIGNING || s == IRU_STATE_REALIGNING ||
                                                   s == IRU_STATE_SHUTDOWN || (s == IRU_STATE_ALIGN_FAULT && blinkOn));
        // In ALIGN_START the light is also on for the first 3 s with AC power present; a missing
        // start tick counts as being within them.
        o->irsOnDcLight[unit] = in.hotBattery && ((selected && !bus) ||
                                                  (s == IRU_STATE_ALIGN_START && (sinceStart < kOnDcAtAlignStartTicks || noTimer)));
        o->irsDcFailLight[unit] = selected && (in.leftMain || in.rightMain) && !in.hotBattery;
        o->irsFaultLight[unit] = selected && in.hotBattery && s == IRU_STATE_FAULT;
    }
}

}  // namespace

void UpdateInertialReferenceSystem() {
    const IrsInputs in = ReadInputs();
    OverheadRecord* o = overheadRecord;
    int32_t inNav = 0;
    int32_t inAttitude = 0;
    for (int32_t unit = 0; unit < kIruCount; ++unit) {
        UpdateUnit(in, o, unit);
        if (o->iruState[unit] == IRU_STATE_NAV) ++inNav;
        if (o->iruState[unit] == IRU_STATE_ATTITUDE) ++inAttitude;
    }
    o->irsSummary = Summary(inNav, inAttitude);
    // With both switches at 0 the sources are 0 and 2; a switch in another position gives 1 on
    // either side.
    o->captainIruSourceIndex = o->captainSourceSwitch[2] != 0 ? 1 : 0;
    o->firstOfficerIruSource = 1 + (o->firstOfficerSourceSwitch[2] == 0 ? 1 : 0);
    UpdateHorn(in, o);
    UpdateLights(in, o);
}

void ResetInertialReferenceState() {
    state = {};
    ResetIruReadoutState();
}
