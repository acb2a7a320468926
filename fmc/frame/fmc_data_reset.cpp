// The FMC data reset: every route, record and page word back to its reset value.
// ResetFmcData runs after 30 s without power; ClearFmcDataForLoad when no usable
// state file exists and after a flight, and also clears the route headers, the
// radios, the fuel record and the alternates and takes the present position.
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/frame/fmc_data_reset.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/pages/page_frame.h"
#include "fmc/route/departures_arrivals.h"
#include "fmc/route/nav_radio.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/route_saving.h"
#include "gaugekit/panel_calls.h"

namespace {

constexpr GAUGE_TOKEN kTokenLatitude = 0x47;
constexpr GAUGE_TOKEN kTokenLongitude = 0x48;
// Raw units per degree: ClearFmcDataForLoad divides the simulator's value by this, so a raw
// latitude of 5556520.118 becomes 50 degrees. Latitude and longitude come in different scales and
// need their own divisors.
constexpr double kLatitudeTokenPerDegree = 111130.40236;
constexpr double kLongitudeTokenPerDegree = 781874922259.2;
constexpr int32_t kNoVref = 400;
constexpr int32_t kNoApproachSpeed = 400;

// Zeroes the whole record first and then writes the fields whose reset value is not zero. A field
// added to the record therefore resets to 0 unless it gets a line below the memset.
void SetPerformanceDefaults(PerformanceRecord& p) {
    std::memset(&p, 0, sizeof(p));
    p.stepSize = kStepSizeIcao;
    p.costIndex = kNoCostIndex;
    p.runwayShift = kNoRunwayShift;
    p.assumedTemperature = kNoAssumedTemperature;
    p.takeoffOat = kNoTakeoffOat;
    p.windDirection = p.windSpeed = p.headwind = p.crosswind = kNoWindValue;
    p.accelerationHeight = kDefaultAccelerationHeight;
    p.transitionAltitude = 18000;
    p.climbTransitionAltitude = 10000;
    p.climbTransitionSpeed = 250;
    p.climbSpeed = 300;
    p.climbMach = 0.8f;
    p.climbEcon = 1;
    p.climbConstraintAltitude = kNoConstraintAltitude;
    // The speed field itself takes 0.8 here, the value climbMach and descentMach get, while
    // climbSpeed and descentSpeed hold 300.
    p.cruiseSpeed = 0.8f;
    p.cruiseEcon = 1;
    p.descentSpeed = 300;
    p.descentMach = 0.8f;
    p.descentTransitionAltitude = 10000;
    p.descentTransitionSpeed = 240;
    p.descentEcon = 1;
    p.descentConstraintAltitude = kNoConstraintAltitude;
}

// The page words and markers of a reset state record. The IDENT texts are the
// module's own and stay.
void SetStateDefaults(FmcStateRecord& s) {
    // The two texts are held in locals across the memset, because wiping the whole record would
    // take them too. Each local is sized from its field, so a change of field length needs no edit
    // here.
    char model[sizeof(s.modelText)];
    char engine[sizeof(s.engineText)];
    std::memcpy(model, s.modelText, sizeof(model));
    std::memcpy(engine, s.engineText, sizeof(engine));
    std::memset(&s, 0, sizeof(s));
    std::memcpy(s.modelText, model, sizeof(model));
    std::memcpy(s.engineText, engine, sizeof(engine));
    s.rtePageRoute = s.rtePageNumber = 1;
    s.routeState = ROUTE_STATE_NONE;
    s.legsPageRoute = s.legsPageNumber = s.selectPageNumber = 1;
    s.departuresRoute = s.arrivalsRoute = s.departuresPageNumber = s.arrivalsPageNumber = 1;
    // This is the character '0', not a terminator, so after a reset the field is not an empty
    // text.
    s.depArrAirport[0] = '0';
    s.rte1StepIndex = s.rte2StepIndex = 1;
    s.waitingDistanceNm = s.waitingBearing1Deg = s.waitingBearing2Deg = 1.0f;
    s.heldLegFrequency = 1.0f;
    s.waitingPlaceLatitude = s.waitingPlaceLongitude = 1.0;
    s.heldLegLatitude = s.heldLegLongitude = 1.0;
    s.heldLegKind = 1;
    s.saveKind = 1;
    s.takeoffRefPageNumber = s.vnavPage = s.posInitPageNumber = s.progressPageNumber = 1;
    s.irsEntryLatitude = s.irsEntryLongitude = kNoIrsPosition;
    // The memset has nulled the record's two pointers, so this one and navigationCycleRecord below
    // must be set again before anything follows them.
    s.navRadioRecord = &fmcData.navRadioRecord;
    s.saveRoutePageNumber = 1;
    s.irsHeadingEntryDeg = kNoIrsHeading;
    s.navigationCycleRecord = fmcData.navigationCycleRecord;
}

void SetApproachDefaults(ApproachRecord& a) {
    std::memset(&a, 0, sizeof(a));
    a.vref20 = kNoVref;
    a.approachSpeed = kNoApproachSpeed;
}

// Unlike the other defaults functions this one does not zero the record first. Radio fields not
// named here keep their values, which is why ClearFmcDataForLoad zeroes the record before calling
// ResetAll.
void SetRadioDefaults(NavRadioRecord& r) {
    r.vorLeftCourseDeg = r.vorRightCourseDeg = kNoRadioCourseDeg;
    r.approachTuningState = APPROACH_TUNING_IDLE;
    r.approachFrequencyMhz = 0.0f;
}

}  // namespace

void ResetAlternateRecords() {
    AlternateBlock& b = fmcData.alternateBlock;
    for (AlternateRecord& a : b.alternates) {
        std::memset(&a, 0, sizeof(a));
        a.eta = kNoAlternateEta;
        a.cruiseAltitude = kNoAlternateCruiseAltitude;
        a.speed = kNoAlternateSpeed;
        // Zero would be a valid calm wind, so the reset value is -1; the fields around it get
        // markers of their own for the same purpose.
        a.windSpeed = -1;
        a.oat = kNoTemperature;
    }
    b.pageIndex = 1;
    b.selected = 0;
}

namespace {

void ClearRoutes() {
    FmcRoute* routes[] = {&Rte1, &Rte2, &PreModificationCopy, &WorkRouteA, &WorkRouteB, &WorkRouteC};
    for (FmcRoute* route : routes) ClearRoute(route);
}

void ResetAll() {
    ClearRoutes();
    // The procedure lists of the DEPARTURES, ARRIVALS and saving pages.
    FreeDepartureLists();
    FreeArrivalLists();
    FreeSavingLists();
    SetPerformanceDefaults(fmcData.performanceRecord);
    std::memset(&fmcData.PendingPerformanceRecord, 0, sizeof(fmcData.PendingPerformanceRecord));
    SetStateDefaults(fmcData.fmcStateRecord);
    SetApproachDefaults(fmcData.approachRecord);
    // Only the contents are wiped. The address that SetStateDefaults has just stored in the state
    // record still holds.
    std::memset(fmcData.navigationCycleRecord, 0, sizeof(fmcData.navigationCycleRecord));
    std::memset(fmcData.stateFileReservedBlock, 0, sizeof(fmcData.stateFileReservedBlock));
    std::memset(&fmcData.fixInfoRecord1, 0, sizeof(fmcData.fixInfoRecord1));
    std::memset(&fmcData.fixInfoRecord2, 0, sizeof(fmcData.fixInfoRecord2));
    SetRadioDefaults(fmcData.navRadioRecord);
    std::memset(fmcData.Scratchpad, 0, kScratchpadChars);
    std::memset(fmcData.savedEntry, 0, kScratchpadChars);
    // The length is kept apart from the text, so both have to be reset together.
    fmcData.scratchpadLength = 0;
    fmcData.CduPageId = PAGE_MENU;
    fmcData.FixInfoPageNumber = 1;
}

// Reads one simulator variable as a floating-point number. Without a linked panel table the lookup
// is skipped and the zero-initialised result comes back, which the caller turns into position 0,
// 0.
double Token(GAUGE_TOKEN id) {
    MODULE_VAR var = {};
    var.id = id;
    if (ImportTable.PANELSentry.fnptr != nullptr) lookup_var(&var);
    return var.var_value.n;
}

}  // namespace

void ResetFmcData() { ResetAll(); }

void ClearFmcDataForLoad() {
    // ResetAll sets this as well, but only after it has cleared the routes and freed the lists.
    // Setting it here means those steps already run with no route state.
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_NONE;
    std::memset(&fmcData.navRadioRecord, 0, sizeof(fmcData.navRadioRecord));
    ResetAll();
    FmcRoute* routes[] = {&Rte1, &Rte2, &PreModificationCopy, &WorkRouteA, &WorkRouteB, &WorkRouteC};
    for (FmcRoute* route : routes) {
        // ResetAll has already run ClearRoute on each route. Keep that order, since memset only
        // overwrites bytes and releases nothing. The markers below follow because 0 is itself a
        // possible course or coordinate.
        std::memset(route, 0, sizeof(*route));
        route->interceptCourse = kNoCourse;
        route->offsetStartLatitude = route->offsetStartLongitude = kNoPosition;
        route->startLatitude = route->startLongitude = kNoPosition;
    }
    std::memset(&fmcData.fuelTrackingBlock, 0, sizeof(fmcData.fuelTrackingBlock));
    fmcData.fmcStateRecord.lastLatitude = Token(kTokenLatitude) / kLatitudeTokenPerDegree;
    double longitude = Token(kTokenLongitude) / kLongitudeTokenPerDegree;
    // Brings a longitude counted eastward through 360 into the signed form: 200 becomes -160 and
    // 350 becomes -10, while exactly 180 stays as it is.
    if (longitude > 180.0) longitude -= 360.0;
    fmcData.fmcStateRecord.lastLongitude = longitude;
    // These writes have to follow ResetAll, whose memset of the state record would put them back
    // to 0.
    fmcData.fmcStateRecord.holdPageRoute = fmcData.fmcStateRecord.holdNumber = 1;
    fmcData.fmcStateRecord.legsHoldEntryMode = 0;
    fmcData.brightnessKnob = kBrightnessMax;
    fmcData.navigationLeg.index = 0;
    ResetAlternateRecords();
}
