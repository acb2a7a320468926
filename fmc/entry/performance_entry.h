// The entry handlers of the performance pages: PERF INIT (weights, fuel,
// reserves, cost index, cruise altitude, step size), TAKEOFF REF (flaps, V
// speeds, assumed temperature, CG and trim, runway and shift, takeoff weight,
// acceleration height, wind, slope and condition, reference OAT), APPROACH REF
// (approach weight, flap and speed) and VNAV (speeds, transitions, restrictions,
// transition altitude, step size, constraint deletion), with their checkers.
//
// A refused entry shows INVALID ENTRY and changes nothing; an accepted one clears
// the scratchpad. VNAV changes go into the pending copy of the performance record
// (a performance modification that EXEC applies and ERASE drops).
#pragma once

#include <cstdint>

#include "fmc/nav/takeoff_trim.h"
#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "gaugekit/records/all_records.h"
#include "win32/win32.h"

// What every handler here works on.
struct PerformanceEntry {
    char* scratchpad;                  // 24 characters and the terminator
    char* savedEntry;
    int32_t* scratchpadLength;
    FmcStateRecord* state;
    PerformanceRecord* performance;
    PerformanceRecord* pending;        // the PendingPerformanceRecord
    int32_t weightInKilograms;         // weights typed and shown in 1000 kg
};

// ---- Checkers ------------------------------------------------------------------------

// 1 to 5 digits and at most one '.', which stands second to last: 350, 350.5, .5.
int32_t ParseWeight(const char* text, double* value);
int32_t IsCostIndex(const char* text);
int32_t IsStepSize(const char* text);
int32_t IsTakeoffSpeed(const char* text);
int32_t IsCgEntry(const char* text);
// 1 a Celsius temperature, 2 Fahrenheit, 0 neither.
int32_t IsThrustEntry(const char* text);
int32_t IsAccelHeight(const char* text);
int32_t IsTakeoffWind(const char* text, int32_t* direction, int32_t* speed);
int32_t IsReferenceOat(const char* text, int32_t* temperature);
// 1 up, 2 down, 0 invalid.
int32_t ParseSlope(const char* text, float* slope);
// 1 dry, 2 wet, 0 invalid.
int32_t IsRunwayCondition(const char* text);
// 1 slope only, 2 condition only, 3 both, 0 invalid; a down slope is negative.
int32_t ParseSlopeCondition(const char* text, float* slope, int32_t* wet);
int32_t IsRunwayNumber(const char* text);
int32_t IsSlashPair(const char* text);
// 1 runway only, 2 shift only, 3 both, 0 invalid.
int32_t ParseRunwayPosition(const char* text, char* runway, char* shift);
double IsaTemperature(double altitudeFt);
int32_t OatAtAltitude(const char* text, int32_t* temperature, double altitudeFt);
void WindComponents(int32_t* headAndCross, int32_t runwayHeading, int32_t windDirection, int32_t windSpeed);
int32_t IsSpeedAltitudeEntry(const char* text);
// Climb form "290/.780", descent form ".780/290".
int32_t IsClimbSpeedMachPair(const char* text);
int32_t IsDescentMachSpeedPair(const char* text);
// 1 a speed within the limits, 2 a Mach within them (0.001 either way), 0 neither.
int32_t ParseSpeedOrMach(const char* text, float minimumSpeed, float maximumSpeed, float minimumMach,
                         float maximumMach);

// A cruise, wind or alternate altitude in feet: three digits are hundreds, four
// or five digits feet rounded down to tens, FL and three digits a flight level;
// 0 for any other form (those with A or B among them).
int32_t AltitudeEntryFeet(const char* text, int32_t* feet);

// ---- PERF INIT -------------------------------------------------------------------------

void GrossWeightEntry(const PerformanceEntry& e);
// fuelRecord: the calculated-fuel restart of the fuel upkeep.
void FuelEntry(const PerformanceEntry& e, FuelTrackingBlock* fuelRecord);
void ZfwEntry(const PerformanceEntry& e);
void ReservesEntry(const PerformanceEntry& e);
void CostIndexEntry(const PerformanceEntry& e);
// Also 1L of the VNAV climb and cruise pages, which make it a modification.
void CruiseAltitudeEntry(const PerformanceEntry& e, int32_t pageId);
void StepSizeEntry(const PerformanceEntry& e);
// The step size entry of PERF INIT (on the ground only) and of VNAV CRZ (inTheAirToo).
void StepSizeEntryOnPage(const PerformanceEntry& e, int32_t inTheAirToo);

// ---- TAKEOFF REF -----------------------------------------------------------------------

// What the thrust entry reads of the aircraft: pressure altitude, outside
// temperature, anti-ice and packs, and the thrust module's aircraft data.
struct TakeoffConditions {
    double altitudeFt;
    double oatC;
    int32_t wingAntiIce;
    int32_t engineAntiIce;
    int32_t packRight;
    int32_t packLeft;
    const AircraftDataRecord* aircraftData;
};

void TakeoffFlapsEntry(const PerformanceEntry& e);
// speed 0 V1, 1 VR, 2 V2.
void TakeoffSpeedEntry(const PerformanceEntry& e, int32_t speed);
void TakeoffThrustEntry(const PerformanceEntry& e, const TakeoffConditions& conditions);
void CgTrimEntry(const PerformanceEntry& e);
// The zero-fuel weight the CG was entered at (the key sets it after CgTrimEntry):
// TAKEOFF REF shows the trim in large characters while the weight is unchanged.
extern float CgZeroFuelWeight;
// route: the active route (its origin); null with no active route.
void RunwayPositionEntry(const PerformanceEntry& e, const FmcRoute* route);
void TakeoffGrossWeightEntry(const PerformanceEntry& e);
void AccelHeightEntry(const PerformanceEntry& e);
void TakeoffWindEntry(const PerformanceEntry& e);
void SlopeConditionEntry(const PerformanceEntry& e);
void ReferenceOatEntry(const PerformanceEntry& e);

// ---- APPROACH REF ----------------------------------------------------------------------

// The reference runway: the departure runway near the origin, else the route's
// last runway leg at the destination. Kept while set.
void ComputeApproachRef(ApproachRecord* approach, const FmcStateRecord* state, const FmcRoute* rte1,
                        const FmcRoute* rte2, const FmcRoute* preModification);
// The approach weight (the performance gross weight unless one was entered) and
// VREF 20/25/30 when they are still to be computed.
void UpdateApproachVref(ApproachRecord* approach, const PerformanceRecord* performance);
void ApproachGrossWeightEntry(const PerformanceEntry& e, ApproachRecord* approach);
void SelectApproachFlapSpeed(int32_t line, const ApproachRecord* approach, char* scratchpad, int32_t* length);
void ApproachFlapSpeedEntry(const PerformanceEntry& e, ApproachRecord* approach);
void CALLBACK ApproachWeightTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
extern UINT_PTR ApproachWeightTimer;
// The approach record the timer procedure resets (the module's).
extern ApproachRecord* approachWeightTimerRecord;

// ---- VNAV ------------------------------------------------------------------------------

// The record a VNAV key shows and changes: the pending copy while a modification is pending.
PerformanceRecord* VnavTargetRecord(const PerformanceEntry& e);
// The first change copies the live record into the pending one and lights EXEC.
PerformanceRecord* BeginPerformanceModification(const PerformanceEntry& e);
void ClimbSpeedEntry(const PerformanceEntry& e);
void CruiseSpeedEntry(const PerformanceEntry& e);
void DescentSpeedEntry(const PerformanceEntry& e);
void ClimbSpeedTransitionEntry(const PerformanceEntry& e);
void ClimbSpeedRestrictionEntry(const PerformanceEntry& e);
// Both answer 1 when they stored a new pair (the descent path is then rebuilt).
int32_t DescentSpeedTransitionEntry(const PerformanceEntry& e);
int32_t DescentSpeedRestrictionEntry(const PerformanceEntry& e);
void VnavAltitudeEntry(const PerformanceEntry& e);
void VnavStepSizeEntry(const PerformanceEntry& e);
void VnavPerfValueToScratchpad(const PerformanceEntry& e);
// descent 0: the climb constraint, 1: the descent constraint.
void VnavDeleteEntry(const PerformanceEntry& e, int32_t descent);

// ---- What the upkeep and the pages share ------------------------------------------------

// 0 no active route, 1 performance data missing, 2 complete.
int32_t TakeoffRefReadiness(const FmcStateRecord* state, const PerformanceRecord* performance);
// The scratchpad's weight in 1000 lb (typed in 1000 kg when the crew chose kilograms).
int32_t ParseWeightEntry(const PerformanceEntry& e, double* pounds);
// A stored weight put back into the scratchpad: "%-5.1f" in the unit shown, the
// trailing blanks dropped so that the text can be entered again.
void RecallWeight(const PerformanceEntry& e, double weightKlb);
