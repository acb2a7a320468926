/*
 * Gathers the simulator traffic around the aircraft, has the TCAS computer judge it and turns its
 * advisories into aural sounds; it also reports the transponder's standby and ident states through
 * FSUIPC. RunTcasStep drives the traffic side: it sets the mode word, runs the self-test, then
 * calls AcquireTraffic and, when positions changed, UpdateTcasComputer. These two share
 * tcasBlocks, where a traffic record and its result have the same index and an objectId of 0 marks
 * an unused position. UpdateTransponderFsuipc works apart from that path. ResetTcasTraffic must
 * set the start state before either runs.
 */
#include "at/tcas_traffic.h"

#include <cmath>
#include <cstring>

#include "at/air_data.h"
#include "at/aircraft_files.h"
#include "at/at_frame.h"
#include "at/at_tokens.h"
#include "at/aural_sounds.h"
#include "at/fsuipc_link.h"
#include "at/tcas_link.h"
#include "at/thrust_management.h"
#include "at/thrust_rating.h"
#include "fmc/nav/engine_tables.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"
#include "gaugekit/records/all_records.h"
#include "gaugekit/units.h"

TcasState tcasState;

namespace {

constexpr float kStandardPressureInHg = 29.92f;
constexpr double kFeetPerSecondPerKnot = 1.6878056;
constexpr double kGravityFtPerS2 = 32.2;
// Climb capability below these, ft/min, tells the computer the climb is limited.
constexpr double kClimbCapabilityLowFpm = 1500.0;
constexpr double kClimbCapabilityMediumFpm = 2500.0;
// A vertical value within this of 0 shows as 0.
constexpr float kVerticalValueDeadbandFt = 50.0f;
// The inertial reference's "no value".
constexpr double kMaxHeadingDeg = 360.0;
constexpr double kMaxLatitudeDeg = 90.0;
constexpr double kMaxLongitudeDeg = 180.0;
constexpr size_t kAtcIdBytes = sizeof(TrafficRecord{}.atcId);
constexpr UINT32 kTrafficBufferBytes = 16;

// A value from outside into an integer field: truncated, held to the field's range.
int32_t Truncate(double value, double low, double high) {
    // Casting a double outside the integer's range is undefined, so both ends are settled before
    // the cast. With limits 0 and 65535, -3.2 gives 0, 359.7 gives 359 and 70000 gives 65535.
    if (!(value > low)) return static_cast<int32_t>(low);   // NaN too
    if (value >= high) return static_cast<int32_t>(high);
    return static_cast<int32_t>(value);
}

// The bits of the value as a float, for the change sum. A move too small to alter the float does
// not count as a change.
uint32_t FloatPattern(double value) {
    const float single = static_cast<float>(value);
    uint32_t pattern;
    std::memcpy(&pattern, &single, sizeof(pattern));
    return pattern;
}

// The selected inertial reference unit gives a position: heading, latitude and
// longitude all within range.
bool PositionValid() {
    const OverheadRecord* o = overheadRecord;
    if (o == nullptr) return false;
    const int32_t unit = o->captainIruSourceIndex;
    // The index selects from three arrays below, so it is checked before any of them is read.
    if (unit < 0 || unit >= kIruCount) return false;
    // A NaN fails its comparison and so counts as no position.
    return o->iruHeadingOutput[unit] <= kMaxHeadingDeg && o->iruLatitudeOutput[unit] <= kMaxLatitudeDeg &&
           o->iruLongitudeOutput[unit] <= kMaxLongitudeDeg;
}

bool Powered() { return busPowerCopy == BUS_POWERED; }

// Searches again on each call until the service is found, then answers from the stored pointer.
// The ids are looked up once, with the service.
bool FindTrafficService() {
    TcasState& t = tcasState;
    if (t.traffic != nullptr) return true;
    auto* service = static_cast<IPanelService*>(PanelFunctions()->panel_get_registered_c_callback(kTrafficServiceName));
    if (service == nullptr || service->functions == nullptr) return false;
    auto* traffic = static_cast<ITrafficInfo*>(service->functions->QueryService(service, kTrafficServiceName));
    if (traffic == nullptr || traffic->functions == nullptr) return false;
    const ITrafficInfoFunctions& f = *traffic->functions;
    t.latitudeVar = f.GetVariableId(traffic, "PLANE LATITUDE");
    t.longitudeVar = f.GetVariableId(traffic, "PLANE LONGITUDE");
    t.altitudeVar = f.GetVariableId(traffic, "PLANE ALTITUDE");
    t.headingVar = f.GetVariableId(traffic, "PLANE HEADING DEGREES TRUE");
    t.groundSpeedVar = f.GetVariableId(traffic, "GROUND VELOCITY");
    t.verticalSpeedVar = f.GetVariableId(traffic, "VELOCITY WORLD Y");
    t.atcIdVar = f.GetVariableId(traffic, "ATC ID");
    t.degreesUnit = f.GetUnitId(traffic, "DEGREES");
    t.feetUnit = f.GetUnitId(traffic, "FEET");
    t.knotsUnit = f.GetUnitId(traffic, "KNOTS");
    t.feetPerMinuteUnit = f.GetUnitId(traffic, "FEET PER MINUTE");
    // Stored last: a non-null pointer means that every id above is filled in.
    t.traffic = traffic;
    return true;
}

// One listed object into its record; false when a read failed (the record stays empty).
bool FillRecord(TrafficRecord& record, UINT32 objectId, uint32_t* changeSum) {
    const TcasState& t = tcasState;
    ITrafficInfo* traffic = t.traffic;
    const ITrafficInfoFunctions& f = *traffic->functions;
    double value = 0.0;
    if (!f.GetObjectValue(traffic, objectId, t.latitudeVar, t.degreesUnit, &value, 0)) return false;
    record.latitude = value;
    *changeSum += FloatPattern(value);
    if (!f.GetObjectValue(traffic, objectId, t.longitudeVar, t.degreesUnit, &value, 0)) return false;
    record.longitude = value;
    *changeSum += FloatPattern(value);
    if (!f.GetObjectValue(traffic, objectId, t.headingVar, t.degreesUnit, &value, 0)) return false;
    record.heading = static_cast<uint16_t>(Truncate(value, 0.0, 65535.0));
    if (!f.GetObjectValue(traffic, objectId, t.altitudeVar, t.feetUnit, &value, 0)) return false;
    record.altitude = value;
    if (f.UsesObjectNames(traffic)) {
        // Known by name: the speeds keep what they held.
        const char* name = f.GetObjectName(traffic, objectId);
        // Cleared first, so that a null name leaves an empty id instead of that of the object
        // which held this position before.
        std::memset(record.atcId, 0, kAtcIdBytes);
        if (name != nullptr) std::strncpy(record.atcId, name, kAtcIdBytes);
    } else {
        if (!f.GetObjectValue(traffic, objectId, t.groundSpeedVar, t.knotsUnit, &value, 0)) return false;
        record.groundSpeed = static_cast<uint16_t>(Truncate(value, 0.0, 65535.0));
        if (!f.GetObjectValue(traffic, objectId, t.verticalSpeedVar, t.feetPerMinuteUnit, &value, 0)) return false;
        record.verticalSpeed = static_cast<int16_t>(Truncate(value, -32768.0, 32767.0));
        char buffer[kTrafficBufferBytes] = {};
        if (!f.GetObjectText(traffic, objectId, t.atcIdVar, buffer, sizeof(buffer), 0)) return false;
        // Copies the full size of atcId, which therefore must not exceed the buffer. The buffer
        // starts zeroed, so bytes the service leaves alone are zeros.
        std::memcpy(record.atcId, buffer, kAtcIdBytes);
    }
    // Written only after every read has succeeded. AcquireTraffic has zeroed it, so an early
    // return leaves the position marked unused and UpdateTcasComputer passes over it.
    record.objectId = objectId;
    return true;
}

// Climb capability, ft/min: the excess of the engines' thrust at the autothrottle's
// N1 limit over the drag, at the true airspeed and the gross weight.
double ClimbCapabilityFpm() {
    const AirDataBlock& a = airData;
    const AircraftDataRecord& d = aircraftData;
    const double speedFps = a.trueAirspeedKt * kFeetPerSecondPerKnot;
    const double n1 = ratingState.autothrottleN1Limit;
    // The lookups take the same unset temperature as the go-around thrust balance.
    const double r1 = TemperatureRatioLookupA(n1, a.mach, kGoAroundLookupTempC, &d);
    const double r2 = TemperatureRatioLookupB(n1, a.mach, kGoAroundLookupTempC, &d);
    // The ram term is taken off the static thrust and grows with airspeed. The test keeps a zero
    // or negative temperature ratio out of the square root and the division.
    const double ram = a.totalTemperatureRatio > 0.0 ? speedFps / kGravityFtPerS2 * d.inletAreaSqFt *
                                                           a.totalPressureRatio * r2 / std::sqrt(a.totalTemperatureRatio)
                                                     : 0.0;
    const double engineThrust = a.totalPressureRatio * d.staticThrustLbf * r1 - ram;
    // The two combustion tokens weight the thrust of one engine; with both at 0 only the drag
    // remains and the capability turns negative.
    const double available = (TokenValue(TOKEN_RIGHT_COMBUSTION) + TokenValue(TOKEN_LEFT_COMBUSTION)) * engineThrust;
    // Without a weight the climb counts as none.
    if (!(a.grossWeightKlb > 0.0)) return 0.0;
    // Excess thrust over weight, times speed, is the climb rate; 60 makes it per minute and 1000
    // turns klb into lb. At 400 ft/s, 20000 lbf of excess and 200 klb: 60 x 400 x 20000 / 200000 =
    // 2400 ft/min.
    const double capability = 60.0 * speedFps * (available - a.dragLbf) / (1000.0 * a.grossWeightKlb);
    return std::isfinite(capability) ? capability : 0.0;
}

// Refreshed together at the start of UpdateTcasComputer, before FillOwnState and the own true
// altitude read them.
const GAUGE_TOKEN kComputerTokens[] = {TOKEN_ALTIMETER_SETTING_INHG, TOKEN_ALTITUDE_FT, TOKEN_HEIGHT_ABOVE_GROUND_M,
                                       TOKEN_TRUE_HEADING, TOKEN_TRUE_ALTITUDE_M};

void FillOwnState() {
    TcasOwnState& own = tcasBlocks.own;
    const float altimeter = static_cast<float>(TokenValue(TOKEN_ALTITUDE_FT));
    // Takes the altimeter setting back out at 1000 ft per inHg: 5000 ft indicated with 30.12 set
    // is 5000 - 0.20 x 1000 = 4800 ft.
    own.pressureAltitudeFt =
        altimeter - (static_cast<float>(TokenValue(TOKEN_ALTIMETER_SETTING_INHG)) - kStandardPressureInHg) * 1000.0f;
    own.radioAltitudeFt = static_cast<float>(RadioAltitudeFt(TokenValue(TOKEN_HEIGHT_ABOVE_GROUND_M)));
    own.pressureMinusRadioFt = own.pressureAltitudeFt - own.radioAltitudeFt;
    own.selectedAltitudeFt = afdsRecord != nullptr ? Truncate(afdsRecord->altitudeWindow, -2147483648.0, 2147483647.0) : 0;
    own.altimeterAltitudeFt = altimeter;
    own.modeWord = tcasState.modeWord;
    const double climb = ClimbCapabilityFpm();
    // The flags nest: 2400 ft/min sets only the second, 1000 ft/min sets both.
    own.climbBelow1500 = climb < kClimbCapabilityLowFpm ? 1 : 0;
    own.climbBelow2500 = climb < kClimbCapabilityMediumFpm ? 1 : 0;
    own.slewing = cockpitStateRecord != nullptr ? cockpitStateRecord->slewing : 0;
    own.latitudeDeg = static_cast<float>(TokenValue(TOKEN_RAW_LATITUDE) / kLatitudeUnitsPerDegree);
    own.longitudeDeg = static_cast<float>(TokenValue(TOKEN_RAW_LONGITUDE) / kLongitudeUnitsPerDegree);
    own.trueHeadingDeg = static_cast<float>(TokenValue(TOKEN_TRUE_HEADING));
}

// A 4-bit field of the code word as a signed number.
int32_t SignedNibble(uint32_t word, int shift) {
    // For the word 0x00E30000, shift 16 gives 3, and shift 20 gives 14, which becomes -2.
    const int32_t nibble = static_cast<int32_t>((word >> shift) & 0xF);
    return nibble >= 8 ? nibble - 16 : nibble;
}

// The write only queues the request and process carries it out, so process is skipped when queuing
// failed.
void WriteFsuipcByte(uint32_t offset, uint8_t value) {
    if (fsuipcClient.write(offset, 1, &value, &atFrame.fsuipcResult)) fsuipcClient.process(&atFrame.fsuipcResult);
}

// Lost power or a failure overrides the selector, and a selector value other than the two named
// here gives standby.
int32_t ModeWordFor(int32_t selector, bool failed) {
    if (!Powered() || failed) return TCAS_MODE_STANDBY;
    if (selector == TCAS_SELECTOR_TA_ONLY) return TCAS_MODE_TA_ONLY;
    if (selector == TCAS_SELECTOR_TA_RA) return TCAS_MODE_TA_RA;
    return TCAS_MODE_STANDBY;
}

// Needs a non-null cockpitStateRecord, which RunTcasStep has checked. The request stays set while
// the test runs and is cleared together with the start tick when it ends, so the next request
// starts a fresh count.
void RunSelfTest(bool failed, bool positionValid) {
    CockpitStateRecord* c = cockpitStateRecord;
    TcasState& t = tcasState;
    if (c->tcasSelfTestRequest == 0 || !Powered()) return;
    const int32_t now = TickNow();
    if (t.selfTestStartTick == kTcasNoStartTick) t.selfTestStartTick = now;
    // An elapsed count of 216 still waits; 217 ends the test. The result reflects the failure and
    // position at that moment, not at the start.
    if (TicksSince(t.selfTestStartTick, now) <= kTcasSelfTestTicks) return;
    c->tcasSelfTestRequest = 0;
    t.selfTestStartTick = kTcasNoStartTick;
    RequestAuralSound(!failed && positionValid ? SOUND_TCAS_TEST_OK : SOUND_TCAS_TEST_FAIL);
}

}  // namespace

// Detects movement by adding the float patterns of each latitude and longitude and comparing the
// sum with that of the previous call. Altitude, heading and speed changes alone do not alter it.
// With no traffic the sum is 0, so the first empty call after traffic reports a change and later
// empty calls do not.
int32_t AcquireTraffic() {
    TcasState& t = tcasState;
    TcasBlocks& b = tcasBlocks;
    b.trafficCount = 0;
    uint32_t changeSum = 0;
    if (!FindTrafficService()) {
        // No traffic service: the TCAS goes to standby until a mode is selected again.
        if (cockpitStateRecord != nullptr) cockpitStateRecord->tcasModeSelector = TCAS_SELECTOR_STANDBY;
    } else {
        UINT32 ids[kTrafficRecords] = {};
        UINT32 listed = t.traffic->functions->GetObjectsInRadius(t.traffic, kTrafficRadiusM, kTrafficRecords, ids);
        // Holds the loop within ids and the traffic records, whatever count the service returns.
        if (listed > static_cast<UINT32>(kTrafficRecords)) listed = kTrafficRecords;
        // Unmarks all positions first, so neither objects gone since the last call nor failed
        // reads pass for current targets.
        for (TrafficRecord& record : b.traffic) record.objectId = 0;
        for (UINT32 i = 0; i < listed; ++i) {
            if (FillRecord(b.traffic[i], ids[i], &changeSum)) ++b.trafficCount;
        }
    }
    // The unsigned sum may wrap, which is harmless because it is only compared for equality.
    const int32_t unchanged = changeSum == t.previousChangeSum ? 1 : 0;
    t.previousChangeSum = changeSum;
    return unchanged;
}

// The order matters: own state first, then each target against it, then the advisory over them
// all, and only then are the results decoded into the records.
void UpdateTcasComputer() {
    TcasBlocks& b = tcasBlocks;
    RefreshTokens(kComputerTokens, static_cast<int>(sizeof(kComputerTokens) / sizeof(kComputerTokens[0])));
    FillOwnState();
    if (tcasImports.updateOwn != nullptr) tcasImports.updateOwn(tcasHandle, &b.own);
    const float ownTrueAltitudeFt = static_cast<float>(TokenValue(TOKEN_TRUE_ALTITUDE_M) / kMetresPerFoot);
    // Walks every position and tests objectId instead of stopping at trafficCount, because a
    // failed read can leave a gap between used records.
    for (int i = 0; i < kTrafficRecords; ++i) {
        const TrafficRecord& record = b.traffic[i];
        if (record.objectId == 0) continue;
        // One input block serves all targets in turn. Only the fields set here change; the words
        // set by ConnectTcasComputer carry over.
        TcasIntruderInput& intruder = b.intruder;
        intruder.objectId = record.objectId;
        intruder.latitudeDeg = static_cast<float>(record.latitude);
        intruder.longitudeDeg = static_cast<float>(record.longitude);
        // The target's height above the aircraft, on the aircraft's pressure altitude.
        intruder.pressureAltitudeFt = static_cast<float>(record.altitude) - ownTrueAltitudeFt + b.own.pressureAltitudeFt;
        // Cleared so that a target the computer does not mark stays hidden instead of keeping its
        // mark from an earlier pass.
        b.results[i].shown = 0;
        if (tcasImports.evaluate != nullptr) tcasImports.evaluate(tcasHandle, &intruder, &b.results[i]);
    }
    if (tcasImports.advisory != nullptr) tcasImports.advisory(tcasHandle, &b.advisory, 0);
    // Starting from 0, negative upper codes never count, and hidden targets are left out below.
    int32_t highest = 0;
    for (int i = 0; i < kTrafficRecords; ++i) {
        TrafficRecord& record = b.traffic[i];
        if (record.objectId == 0) continue;
        const TcasTargetResult& result = b.results[i];
        record.shown = result.shown;
        record.lowerCode = SignedNibble(result.codeWord, 16);
        record.upperCode = SignedNibble(result.codeWord, 20);
        const float vertical = result.verticalValue;
        // 49.9 becomes 0, 50.0 stays 50 and -1200.7 becomes -1200.
        record.verticalValue = std::fabs(vertical) < kVerticalValueDeadbandFt
                                   ? 0
                                   : Truncate(vertical, -2147483648.0, 2147483647.0);
        if (record.shown != 0 && record.upperCode > highest) highest = record.upperCode;
    }
    b.highestUpperCode = highest;
}

void RunTcasStep() {
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr) return;
    TcasState& t = tcasState;
    const bool positionValid = PositionValid();
    // Withdrawn before anything is requested, so a sound lasts only while its cause is found
    // again, and the requests made later in this step survive.
    for (int id = SOUND_TCAS_CLIMB; id <= SOUND_TCAS_TEST_FAIL; ++id) WithdrawAuralSound(static_cast<AuralSoundId>(id));

    const bool failed = c->tcasFailure != TCAS_FAILURE_NONE;
    const int32_t modeWord = ModeWordFor(c->tcasModeSelector, failed);
    // Resets the computer only on the change out of standby, so the old mode word must be compared
    // before it is overwritten below.
    if (t.modeWord == TCAS_MODE_STANDBY && modeWord != TCAS_MODE_STANDBY && tcasImports.reset != nullptr) {
        tcasImports.reset(tcasHandle, &tcasBlocks.advisory, 0);
    }
    t.modeWord = modeWord;
    tcasBlocks.own.modeWord = modeWord;

    RunSelfTest(failed, positionValid);

    // The self-test has already run, so it can report a failure or a missing position even though
    // the traffic part stops here.
    if (c->tcasModeSelector == TCAS_SELECTOR_STANDBY || failed || !positionValid || !Powered()) {
        // A zero count shows outside readers no traffic while the TCAS is not working.
        tcasBlocks.trafficCount = 0;
        return;
    }
    // When nothing moved, the advisory block keeps the last answer, so a standing advisory is
    // requested again below.
    if (AcquireTraffic() == 0) UpdateTcasComputer();
    // Nothing is spoken without traffic, and only the advisories the aural table holds.
    const int32_t code = tcasBlocks.advisory.advisoryCode;
    if (tcasBlocks.trafficCount > 0 && code >= kFirstSpokenAdvisoryCode && code <= kLastSpokenAdvisoryCode) {
        RequestAuralSound(static_cast<AuralSoundId>(kTcasAdvisorySoundBase + code));
    }
}

// Without an open FSUIPC link nothing is touched, so a pending ident request waits and its timer
// does not start.
void UpdateTransponderFsuipc() {
    if (atFrame.fsuipcOpen == 0) return;
    CockpitStateRecord* c = cockpitStateRecord;
    if (c == nullptr) return;
    TcasState& t = tcasState;
    const int32_t selector = c->transponderModeSelector;
    const bool onGround = TokenValue(TOKEN_ON_GROUND) == 1.0;
    const int32_t standby =
        !Powered() || selector == TRANSPONDER_SELECTOR_STANDBY || (selector == TRANSPONDER_SELECTOR_AIRBORNE && onGround) ? 1 : 0;
    // Written only on a change; the -1 set by ResetTcasTraffic matches neither state and forces
    // the first write.
    if (standby != t.previousStandby) WriteFsuipcByte(kFsuipcTransponderStandby, static_cast<uint8_t>(standby));
    t.previousStandby = standby;

    if (c->transponderIdentRequest == 0) return;
    // Repeated on every call while the request is pending, so power loss or standby during an
    // ident drops the byte to 0 at once, while the timer keeps its start.
    WriteFsuipcByte(kFsuipcTransponderIdent, !Powered() || selector == TRANSPONDER_SELECTOR_STANDBY ? 0 : 1);
    const int32_t now = TickNow();
    if (t.identStartTick == kTcasNoStartTick) t.identStartTick = now;
    // Past 324 ticks the request and the timer are cleared together and the byte returns to 0.
    if (TicksSince(t.identStartTick, now) > kTransponderIdentTicks) {
        c->transponderIdentRequest = 0;
        t.identStartTick = kTcasNoStartTick;
        WriteFsuipcByte(kFsuipcTransponderIdent, 0);
    }
}

// Zeros alone would be wrong as a start: mode word 0 is TA/RA, so the reset on leaving standby
// would be missed, and a start tick of 0 would look like a running timer. Clearing the service
// pointer makes the next AcquireTraffic search again.
void ResetTcasTraffic() {
    tcasState = TcasState{};
    tcasState.modeWord = TCAS_MODE_STANDBY;
    tcasState.selfTestStartTick = kTcasNoStartTick;
    tcasState.previousStandby = -1;
    tcasState.identStartTick = kTcasNoStartTick;
}
