// The line-select keys of PERF INIT, TAKEOFF REF, APPROACH REF and VNAV: which
// handler each key runs on which sub-page and flight phase, and the VNAV keys'
// own mode choices (ECON, ENG OUT, LRC, CLB DIR, DES NOW, ERASE).
#include "fmc/frame/performance_keys.h"

#include "fmc/frame/cdu_keys.h"
#include "fmc/records/fmc_data.h"
#include "fmc/frame/fms_cycle.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/pages/page_frame.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

// The CG as it stood when the CG key was last pressed (TAKEOFF REF shows the
// trim only while the zero fuel weight still equals it).

namespace {

// The outside temperature and the pressure altitude of the thrust entry.
constexpr GAUGE_TOKEN kTokenOutsideTemperature = 0x155;
constexpr GAUGE_TOKEN kTokenPressureAltitude = 0x49;

void ShowPage(int32_t page) { fmcData.CduPageId = page; }

// A route under modification still resolves to Rte1 or Rte2 itself, not to a copy of it. Any other
// state gives null, which TakeoffRefKey passes on to RunwayPositionEntry as it is.
FmcRoute* ActiveRoute() {
    switch (fmcData.fmcStateRecord.routeState) {
        case ROUTE_STATE_RTE1_ACTIVE:
        case ROUTE_STATE_RTE1_MODIFIED: return &Rte1;
        case ROUTE_STATE_RTE2_ACTIVE:
        case ROUTE_STATE_RTE2_MODIFIED: return &Rte2;
        default: return nullptr;
    }
}

// Collects the inputs of the thrust entry at the moment of the key press. The struct starts
// zeroed, so when the engine or pressurization record is absent its switches read as off.
TakeoffConditions ReadTakeoffConditions() {
    TakeoffConditions c = {};
    MODULE_VAR altitude = {};
    MODULE_VAR temperature = {};
    altitude.id = kTokenPressureAltitude;
    temperature.id = kTokenOutsideTemperature;
    // The lookups go through the panel import table, so they run only once it is linked. Otherwise
    // the zeroed variable stands and oatC becomes 0.
    if (ImportTable.PANELSentry.fnptr != nullptr) {
        lookup_var(&altitude);
        lookup_var(&temperature);
    }
    c.altitudeFt = fmcData.fmcStateRecord.roundedToken4a;
    c.oatC = temperature.var_value.n;
    if (engineFuelRecord != nullptr) {
        c.wingAntiIce = engineFuelRecord->wingAntiIceSwitch != 0;
        // One engine's anti-ice switch is enough to set the flag; the packs below are kept apart,
        // and a selector counts as on only above 0.
        c.engineAntiIce = engineFuelRecord->leftEngineAntiIceSwitch != 0 || engineFuelRecord->rightEngineAntiIceSwitch != 0;
    }
    if (pressurizationRecord != nullptr) {
        c.packLeft = pressurizationRecord->leftPackSelector > 0;
        c.packRight = pressurizationRecord->rightPackSelector > 0;
    }
    c.aircraftData = cockpitStateRecord != nullptr ? cockpitStateRecord->aircraftDataRecord : nullptr;
    return c;
}

// The readiness check decides which page comes next: 0 leads to RTE, 1 to PERF INIT. Any other
// result selects TAKEOFF REF, which is where the key was pressed, so the page stays.
void TakeoffRefReadinessKey() {
    switch (TakeoffRefReadiness(&fmcData.fmcStateRecord, &fmcData.performanceRecord)) {
        case 0: ShowPage(PAGE_RTE); break;
        case 1: ShowPage(PAGE_PERF_INIT); break;
        default: ShowPage(PAGE_TAKEOFF_REF); break;
    }
}

// The early return matters because pendingKind and execLight are not specific to performance
// changes: without it, ERASE on VNAV would also clear them when no performance modification is
// open.
void VnavEraseKey() {
    if (fmcData.fmcStateRecord.performanceModification == 0) return;
    fmcData.fmcStateRecord.performanceModification = 0;
    fmcData.fmcStateRecord.pendingKind = PENDING_NONE;
    fmcData.execLight = 0;
}

// page is the VNAV page shown, compared with the flight phase constants, while phase is the one
// being flown; the two can differ. Each branch opens a modification only after its conditions
// hold, so a key press that does not apply leaves no pending change behind.
void VnavRightKey6(const PerformanceEntry& e, int32_t page) {
    const int32_t phase = fmcData.fmcStateRecord.flightPhase;
    if (page == FLIGHT_PHASE_CLIMB) {
        if (phase == FLIGHT_PHASE_CLIMB && fmcData.performanceRecord.climbConstraintAltitude != kNoConstraintAltitude) {
            BeginPerformanceModification(e)->climbConstraintState = kConstraintDirect;
        }
    } else if (page == FLIGHT_PHASE_CRUISE) {
        // LRC needs no particular flight phase. It replaces the other two cruise modes but leaves
        // the climb modes alone, unlike VnavCruiseModeKey.
        PerformanceRecord* p = BeginPerformanceModification(e);
        p->cruiseLrc = 1;
        p->cruiseEcon = 0;
        p->cruiseEngineOut = 0;
    } else if (page == FLIGHT_PHASE_DESCENT) {
        // In climb or cruise the request is accepted without a constraint; once in descent it
        // needs a descent constraint altitude to act on.
        if (phase == FLIGHT_PHASE_CLIMB || phase == FLIGHT_PHASE_CRUISE ||
            (phase == FLIGHT_PHASE_DESCENT && fmcData.performanceRecord.descentConstraintAltitude != kNoConstraintAltitude)) {
            BeginPerformanceModification(e)->descentConstraintState = kConstraintDirect;
        }
    }
}

// Sets climb and cruise together, so both phases agree on ECON or ENG OUT, and clears LRC in
// either case. The changes go to the record returned by BeginPerformanceModification.
void VnavCruiseModeKey(const PerformanceEntry& e, bool econ) {
    PerformanceRecord* p = BeginPerformanceModification(e);
    p->climbEcon = econ ? 1 : 0;
    p->climbEngineOut = econ ? 0 : 1;
    p->cruiseEcon = econ ? 1 : 0;
    p->cruiseLrc = 0;
    p->cruiseEngineOut = econ ? 0 : 1;
    // Only ECON reaches into the descent; choosing ENG OUT leaves descentEcon as it was.
    if (econ) p->descentEcon = 1;
}

// Passes the result of a descent entry to the navigation guidance, overwriting the previous
// request whatever the value. Without a cockpit record the value is dropped, although the entry
// itself has already run.
void SetDescentPathRequest(int32_t value) {
    if (cockpitStateRecord != nullptr) cockpitStateRecord->navGuidance.recomputeRequest = value;
}

}  // namespace

// Built afresh for each key press. The state, both performance records and the scratchpad length
// are passed by address, so what a handler writes through them lands directly in fmcData.
PerformanceEntry CurrentPerformanceEntry() {
    PerformanceEntry e = {};
    e.scratchpad = fmcData.Scratchpad;
    e.savedEntry = fmcData.savedEntry;
    e.scratchpadLength = &fmcData.scratchpadLength;
    e.state = &fmcData.fmcStateRecord;
    e.performance = &fmcData.performanceRecord;
    e.pending = &fmcData.PendingPerformanceRecord;
    e.weightInKilograms = fmcData.fuelQuantityBlock.WeightInKilograms;
    return e;
}

void PerfInitKey(int32_t row, bool left) {
    const PerformanceEntry e = CurrentPerformanceEntry();
    if (left) {
        switch (row) {
            case 1: GrossWeightEntry(e); break;
            case 2: FuelEntry(e, &fmcData.fuelTrackingBlock); break;
            case 3: ZfwEntry(e); break;
            case 4: ReservesEntry(e); break;
            case 6: ShowPage(PAGE_INIT_REF_INDEX); break;
            default: break;
        }
        return;
    }
    switch (row) {
        // The page is passed along because VnavKey calls the same handler with PAGE_VNAV.
        case 1: CruiseAltitudeEntry(e, PAGE_PERF_INIT); break;
        case 2: CostIndexEntry(e); break;
        case 5: StepSizeEntry(e); break;
        case 6: ShowPage(PAGE_TAKEOFF_REF); break;
        default: break;
    }
}

void TakeoffRefKey(int32_t row, bool left) {
    const PerformanceEntry e = CurrentPerformanceEntry();
    const int32_t page = fmcData.fmcStateRecord.takeoffRefPageNumber;
    // Row 6 is handled before the page number is looked at, so both of its keys work the same on
    // either page. The other rows depend on the page.
    if (row == 6) {
        if (left) ShowPage(PAGE_INIT_REF_INDEX);
        else TakeoffRefReadinessKey();
        return;
    }
    if (page == 1) {
        if (left) {
            switch (row) {
                case 1: TakeoffFlapsEntry(e); break;
                case 2: TakeoffThrustEntry(e, ReadTakeoffConditions()); break;
                case 3:
                    CgTrimEntry(e);
                    // Copied after the entry has run and without asking whether it accepted
                    // anything, so each press of this key renews the value.
                    CgZeroFuelWeight = fmcData.performanceRecord.zeroFuelWeight;
                    break;
                case 4: RunwayPositionEntry(e, ActiveRoute()); break;
                default: break;
            }
        } else if (row <= 3) {
            // Rows 1 to 3 become speed indexes 0 to 2; the key in row 2, for example, passes 1.
            TakeoffSpeedEntry(e, row - 1);
        } else if (row == 4) {
            TakeoffGrossWeightEntry(e);
        }
    } else if (page == 2) {
        if (left && row == 3) TakeoffWindEntry(e);
        else if (left && row == 5) SlopeConditionEntry(e);
        else if (!left && row == 2) AccelHeightEntry(e);
        else if (!left && row == 5) ReferenceOatEntry(e);
    }
}

void ApproachRefKey(int32_t row, bool left) {
    const PerformanceEntry e = CurrentPerformanceEntry();
    if (left) {
        if (row == 1) ApproachGrossWeightEntry(e, &fmcData.approachRecord);
        else if (row == 6) ShowPage(PAGE_INIT_REF_INDEX);
        return;
    }
    // The first three rows pick one of the listed flap speeds and work on the scratchpad directly;
    // row 4 takes an entry through the common entry struct instead.
    if (row >= 1 && row <= 3) SelectApproachFlapSpeed(row, &fmcData.approachRecord, fmcData.Scratchpad, &fmcData.scratchpadLength);
    else if (row == 4) ApproachFlapSpeedEntry(e, &fmcData.approachRecord);
}

// Left keys choose their handler by the page shown, so a phase can be edited before it is flown.
// On the right, row 1 goes by the flight phase alone and row 6 weighs both.
void VnavKey(int32_t row, bool left) {
    const PerformanceEntry e = CurrentPerformanceEntry();
    const int32_t page = fmcData.fmcStateRecord.vnavPage;
    const int32_t phase = fmcData.fmcStateRecord.flightPhase;
    if (left) {
        switch (row) {
            case 1:
                if (page == FLIGHT_PHASE_CLIMB || page == FLIGHT_PHASE_CRUISE) CruiseAltitudeEntry(e, PAGE_VNAV);
                break;
            case 2:
                if (page == FLIGHT_PHASE_CLIMB) ClimbSpeedEntry(e);
                else if (page == FLIGHT_PHASE_CRUISE) CruiseSpeedEntry(e);
                else if (page == FLIGHT_PHASE_DESCENT) DescentSpeedEntry(e);
                break;
            case 3:
                // Only the descent handlers in rows 3 and 4 return a value for the guidance; their
                // climb counterparts leave the recompute request untouched.
                if (page == FLIGHT_PHASE_CLIMB) ClimbSpeedTransitionEntry(e);
                else if (page == FLIGHT_PHASE_DESCENT) SetDescentPathRequest(DescentSpeedTransitionEntry(e));
                break;
            case 4:
                if (page == FLIGHT_PHASE_CLIMB) ClimbSpeedRestrictionEntry(e);
                else if (page == FLIGHT_PHASE_CRUISE) VnavStepSizeEntry(e);
                else if (page == FLIGHT_PHASE_DESCENT) SetDescentPathRequest(DescentSpeedRestrictionEntry(e));
                break;
            case 5:
                if (page == FLIGHT_PHASE_CRUISE) VnavCruiseModeKey(e, true);
                break;
            // ERASE works on all VNAV pages, since a pending change may have been started on
            // another one.
            case 6: VnavEraseKey(); break;
            default: break;
        }
        return;
    }
    switch (row) {
        case 1:
            // Deletes the constraint of the phase being flown, whichever page is shown: 0 selects
            // climb, 1 descent. In cruise, or with no constraint altitude set, the key does
            // nothing.
            if (phase == FLIGHT_PHASE_CLIMB && fmcData.performanceRecord.climbConstraintAltitude != kNoConstraintAltitude) {
                VnavDeleteEntry(e, 0);
            } else if (phase == FLIGHT_PHASE_DESCENT && fmcData.performanceRecord.descentConstraintAltitude != kNoConstraintAltitude) {
                VnavDeleteEntry(e, 1);
            }
            break;
        case 3:
            if (page == FLIGHT_PHASE_CLIMB) VnavAltitudeEntry(e);
            break;
        case 4:
            if (page == FLIGHT_PHASE_CLIMB) VnavPerfValueToScratchpad(e);
            break;
        case 5:
            if (page == FLIGHT_PHASE_CRUISE) VnavCruiseModeKey(e, false);
            break;
        case 6: VnavRightKey6(e, page); break;
        default: break;
    }
}
