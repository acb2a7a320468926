// FmcStateRecord: the FMC's shared state of pages, routes, the parked entry,
// positions and time (FmcDataTable entry 3). The FMC state file writes and reads
// it raw, and other modules read it at fixed offsets, so every offset below is a
// file format; the reserved bytes are kept as they come.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gaugekit/records/fields.h"

struct NavRadioRecord;

inline constexpr int kIrsUnitCount = 3;

// routeState.
enum RouteState : int32_t {
    ROUTE_STATE_NONE = 0,
    ROUTE_STATE_RTE1_ACTIVE = 1,
    ROUTE_STATE_RTE2_ACTIVE = 2,
    ROUTE_STATE_RTE1_MODIFIED = 3,
    ROUTE_STATE_RTE2_MODIFIED = 4,
};
// A modification adds this to the active route's state; EXEC or ERASE takes it off.
inline constexpr int32_t kRouteStateModifiedStep = ROUTE_STATE_RTE1_MODIFIED - ROUTE_STATE_RTE1_ACTIVE;
static_assert(ROUTE_STATE_RTE2_MODIFIED - ROUTE_STATE_RTE2_ACTIVE == kRouteStateModifiedStep);

// pendingKind: EXEC is lit while it is nonzero.
enum PendingKind : int32_t {
    PENDING_NONE = 0,
    PENDING_ACTIVATE_RTE1 = 1,
    PENDING_ACTIVATE_RTE2 = 2,
    PENDING_MODIFY_RTE1 = 3,
    PENDING_MODIFY_RTE2 = 4,
    PENDING_PERFORMANCE = 5,
};

// flightPhase: the VNAV phase, below climb no predictions; vnavPage: the phase
// whose VNAV page the CDU follows.
enum FlightPhase : int32_t {
    FLIGHT_PHASE_NONE = 0,
    FLIGHT_PHASE_CLIMB = 1,
    FLIGHT_PHASE_CRUISE = 2,
    FLIGHT_PHASE_DESCENT = 3,
};

// irsSource: the IRS units whose mean position the FMC uses. The monitor never
// takes the right unit alone; POS REF still has a label for it.
enum IrsSet : int32_t { IRS_SET_NONE = 0, IRS_SET_ALL = 1, IRS_SET_LEFT = 2, IRS_SET_CENTRE = 3, IRS_SET_RIGHT = 4 };

// fmcPositionSource.
enum PositionSource : int32_t {
    POSITION_SOURCE_NONE = 0,
    POSITION_SOURCE_IRS = 1,
    POSITION_SOURCE_RADIO = 2,
    POSITION_SOURCE_GPS = 3,
};

// saveKind: what the saving pages save or delete.
enum SaveKind : int32_t {
    SAVE_NONE = 0,
    SAVE_RTE1 = 1,
    SAVE_RTE2 = 2,
    SAVE_SID = 3,
    SAVE_STAR_OR_APPROACH = 4,
    SAVE_SID_TRANSITION = 5,
    SAVE_STAR_TRANSITION = 6,
    SAVE_APPROACH_TRANSITION = 7,
    SAVE_RUNWAY_SID_LEGS = 8,
    SAVE_RUNWAY_STAR_LEGS = 9,
};

// legsHoldEntryMode while the LEGS page takes a HOLD AT entry; 0 otherwise.
inline constexpr int32_t kLegsHoldEntryOn = 1;

// 200.0 in a latitude or longitude of this record: no position; 400.0 no heading.
inline constexpr double kNoIrsPosition = 200.0;
inline constexpr float kNoIrsHeading = 400.0f;

struct FmcStateRecord {
    char modelText[10];                // "Q52-300"
    char engineText[13];               // EngData of fmc_ident.txt
    uint8_t reserved_0x17[1];
    char zuluHourText[3];              // "%2.2d"
    char zuluMinuteText[3];
    char zuluTenthText[2];             // tenths of a minute, "%1.1d"
    double fmcLatitude;                // degrees, north positive
    double fmcLongitude;               // degrees, east positive
    char lastLatitudeDegreeText[5];    // of lastLatitude, "N47\xB0"
    char lastLatitudeMinuteText[5];
    char lastLongitudeDegreeText[6];
    char lastLongitudeMinuteText[8];
    int32_t onGround;                  // nonzero on the ground (token 0x3c)
    int32_t messageShowing;            // a scratchpad message covers the scratchpad
    char refAirportLine[24];           // POS INIT reference airport; cleared in the air
    uint8_t reserved_0x68[4];
    int32_t rtePageRoute;              // 1 or 2
    int32_t rtePageNumber;             // 1 RTE, 2 and on RTE VIA/TO
    int32_t routeState;                // RouteState
    int32_t legsPageRoute;             // route of LEGS, RTE DATA and HOLD
    int32_t legsPageNumber;            // five legs a page
    int32_t selectPageNumber;          // SELECT DESIRED WAYPOINT, six candidates a page
    char flightNumber[12];
    float firstLegCourseRad;           // true, from the FMC position to the LEGS route's first leg
    float firstLegDistanceNm;
    float magneticVariationDeg;        // -180..180, east positive (token 0x52)
    int32_t pendingKind;               // PendingKind
    int32_t flightPhase;               // FlightPhase
    int32_t modificationCopyHeld;      // the pre-modification copy holds the active route
    int16_t departuresRoute;           // 1, 2, or 3 an airport typed without a route
    int16_t arrivalsRoute;
    int16_t departuresPageNumber;      // also CHOOSE SID RWYS
    int16_t arrivalsPageNumber;        // also SAVE TRANS, CHOOSE STAR RWYS, DELETE PROCEDURE
    char depArrAirport[5];
    uint8_t reserved_0xb5[3];
    int32_t sidListLength;             // or the chosen SID's transition count
    int32_t starListLength;            // or the chosen STAR's transitions plus 1
    int32_t arrivalRightListLength;    // also the selected line of the saving pages (0 none)
    int32_t departureRunwayListLength;
    int32_t rte1StepIndex;             // LEGS plan-mode STEP
    int32_t rte2StepIndex;
    int32_t efisMode;                  // CockpitStateRecord.hsiMode; kEfisModePlan plan
    int32_t SelectionKind;             // the entry waiting for SELECT DESIRED WAYPOINT
    float waitingDistanceNm;           // also the ARRIVALS runway extension (-1.0 none)
    float waitingBearing1Deg;
    float waitingBearing2Deg;
    uint8_t reserved_0xe4[4];
    double waitingPlaceLatitude;
    double waitingPlaceLongitude;
    int32_t rte1LegHeld;               // a leg of RTE 1 is held for copying
    uint8_t reserved_0xfc[4];
    double heldLegLatitude;
    double heldLegLongitude;
    float heldLegFrequency;
    int32_t heldLegKind;
    float heldLegBearingDeg;
    float heldLegDistanceNm;
    int32_t rte2LegHeld;
    char heldLegName[8];
    int32_t saveKind;                  // SaveKind
    char saveAirport[22];
    char sidRunwaysSaveName[11];
    char starRunwaysSaveName[11];
    char transSaveName[24];
    int32_t messageShownWord;          // cleared whenever a message is shown
    int32_t selectionSource;           // 0 LEGS, 1 RTE VIA/TO
    int32_t takeoffRefPageNumber;      // 1 or 2
    int32_t vnavPage;                  // FlightPhase: the VNAV page the CDU follows
    uint8_t reserved_0x184[4];
    double timeHours;                  // from the start of the zulu year: day x 24 + hours
    double irsEntryLatitude;           // entered IRS position, 200.0 none
    double irsEntryLongitude;
    int32_t posInitPageNumber;         // 1 to 3
    int32_t interceptKept;
    int32_t progressPageNumber;        // 1 or 2
    NavRadioRecord* navRadioRecord;
    int32_t performanceModification;   // the PendingPerformanceRecord holds the change
    int32_t arrivalsRightSide;         // 0 list, 1 approach chosen, 2 runway chosen
    int32_t starChosen;
    int32_t sidChosen;
    int32_t departureRunwayChosen;
    char starTransition[11];
    char sidTransition[11];
    char approachTransition[11];
    uint8_t reserved_0x1e5[15];
    int32_t saveRoutePageNumber;       // 1 to 3
    double lastLatitude;               // kept while unpowered
    double lastLongitude;
    float irsHeadingEntryDeg;          // 400.0 none; dropped two seconds after entry
    uint8_t reserved_0x20c[4];
    double irsHeadingEntryTime;        // as timeHours
    int32_t posRef3Display;            // 0 latitude/longitude, 1 bearing/distance
    float irsLatitude;                 // mean of the IRS units in use
    float irsLongitude;
    float radioLatitude;
    float radioLongitude;
    int32_t irsSource;                 // IrsSet
    int32_t fmcPositionSource;         // PositionSource
    int32_t abeamPointsSelected;
    int32_t legsRteCopyDone;
    int32_t rteCopyDone;               // 1 RTE 1 to RTE 2, 2 RTE 2 to RTE 1
    int32_t directToRoute;             // modified route whose first leg a direct-to changed
    int32_t holdPageRoute;
    int32_t holdNumber;
    int32_t legsHoldEntryMode;         // kLegsHoldEntryOn: the LEGS page takes a HOLD AT entry
    int32_t heldLegIndex;
    int32_t holdAtPending;
    void* navigationCycleRecord;       // the navigation cycle's 128-byte record
    int32_t roundedToken4a;            // token 0x4a rounded to the nearest integer
    float irsLatitudeCorrection[kIrsUnitCount];
    float irsLongitudeCorrection[kIrsUnitCount];
    int32_t windPageLeg;               // from 1
    uint8_t leftEngineRan;             // since the last after-flight reset
    uint8_t rightEngineRan;
    uint8_t reserved_0x27e[0x340 - 0x27e];
};

static_assert(sizeof(FmcStateRecord) == 832);
static_assert(offsetof(FmcStateRecord, modelText) == 0x000);
static_assert(offsetof(FmcStateRecord, engineText) == 0x00a);
static_assert(offsetof(FmcStateRecord, reserved_0x17) == 0x017);
static_assert(offsetof(FmcStateRecord, zuluHourText) == 0x018);
static_assert(offsetof(FmcStateRecord, zuluMinuteText) == 0x01b);
static_assert(offsetof(FmcStateRecord, zuluTenthText) == 0x01e);
static_assert(offsetof(FmcStateRecord, fmcLatitude) == 0x020);
static_assert(offsetof(FmcStateRecord, fmcLongitude) == 0x028);
static_assert(offsetof(FmcStateRecord, lastLatitudeDegreeText) == 0x030);
static_assert(offsetof(FmcStateRecord, lastLatitudeMinuteText) == 0x035);
static_assert(offsetof(FmcStateRecord, lastLongitudeDegreeText) == 0x03a);
static_assert(offsetof(FmcStateRecord, lastLongitudeMinuteText) == 0x040);
static_assert(offsetof(FmcStateRecord, onGround) == 0x048);
static_assert(offsetof(FmcStateRecord, messageShowing) == 0x04c);
static_assert(offsetof(FmcStateRecord, refAirportLine) == 0x050);
static_assert(offsetof(FmcStateRecord, reserved_0x68) == 0x068);
static_assert(offsetof(FmcStateRecord, rtePageRoute) == 0x06c);
static_assert(offsetof(FmcStateRecord, rtePageNumber) == 0x070);
static_assert(offsetof(FmcStateRecord, routeState) == 0x074);
static_assert(offsetof(FmcStateRecord, legsPageRoute) == 0x078);
static_assert(offsetof(FmcStateRecord, legsPageNumber) == 0x07c);
static_assert(offsetof(FmcStateRecord, selectPageNumber) == 0x080);
static_assert(offsetof(FmcStateRecord, flightNumber) == 0x084);
static_assert(offsetof(FmcStateRecord, firstLegCourseRad) == 0x090);
static_assert(offsetof(FmcStateRecord, firstLegDistanceNm) == 0x094);
static_assert(offsetof(FmcStateRecord, magneticVariationDeg) == 0x098);
static_assert(offsetof(FmcStateRecord, pendingKind) == 0x09c);
static_assert(offsetof(FmcStateRecord, flightPhase) == 0x0a0);
static_assert(offsetof(FmcStateRecord, modificationCopyHeld) == 0x0a4);
static_assert(offsetof(FmcStateRecord, departuresRoute) == 0x0a8);
static_assert(offsetof(FmcStateRecord, arrivalsRoute) == 0x0aa);
static_assert(offsetof(FmcStateRecord, departuresPageNumber) == 0x0ac);
static_assert(offsetof(FmcStateRecord, arrivalsPageNumber) == 0x0ae);
static_assert(offsetof(FmcStateRecord, depArrAirport) == 0x0b0);
static_assert(offsetof(FmcStateRecord, reserved_0xb5) == 0x0b5);
static_assert(offsetof(FmcStateRecord, sidListLength) == 0x0b8);
static_assert(offsetof(FmcStateRecord, starListLength) == 0x0bc);
static_assert(offsetof(FmcStateRecord, arrivalRightListLength) == 0x0c0);
static_assert(offsetof(FmcStateRecord, departureRunwayListLength) == 0x0c4);
static_assert(offsetof(FmcStateRecord, rte1StepIndex) == 0x0c8);
static_assert(offsetof(FmcStateRecord, rte2StepIndex) == 0x0cc);
static_assert(offsetof(FmcStateRecord, efisMode) == 0x0d0);
static_assert(offsetof(FmcStateRecord, SelectionKind) == 0x0d4);
static_assert(offsetof(FmcStateRecord, waitingDistanceNm) == 0x0d8);
static_assert(offsetof(FmcStateRecord, waitingBearing1Deg) == 0x0dc);
static_assert(offsetof(FmcStateRecord, waitingBearing2Deg) == 0x0e0);
static_assert(offsetof(FmcStateRecord, reserved_0xe4) == 0x0e4);
static_assert(offsetof(FmcStateRecord, waitingPlaceLatitude) == 0x0e8);
static_assert(offsetof(FmcStateRecord, waitingPlaceLongitude) == 0x0f0);
static_assert(offsetof(FmcStateRecord, rte1LegHeld) == 0x0f8);
static_assert(offsetof(FmcStateRecord, reserved_0xfc) == 0x0fc);
static_assert(offsetof(FmcStateRecord, heldLegLatitude) == 0x100);
static_assert(offsetof(FmcStateRecord, heldLegLongitude) == 0x108);
static_assert(offsetof(FmcStateRecord, heldLegFrequency) == 0x110);
static_assert(offsetof(FmcStateRecord, heldLegKind) == 0x114);
static_assert(offsetof(FmcStateRecord, heldLegBearingDeg) == 0x118);
static_assert(offsetof(FmcStateRecord, heldLegDistanceNm) == 0x11c);
static_assert(offsetof(FmcStateRecord, rte2LegHeld) == 0x120);
static_assert(offsetof(FmcStateRecord, heldLegName) == 0x124);
static_assert(offsetof(FmcStateRecord, saveKind) == 0x12c);
static_assert(offsetof(FmcStateRecord, saveAirport) == 0x130);
static_assert(offsetof(FmcStateRecord, sidRunwaysSaveName) == 0x146);
static_assert(offsetof(FmcStateRecord, starRunwaysSaveName) == 0x151);
static_assert(offsetof(FmcStateRecord, transSaveName) == 0x15c);
static_assert(offsetof(FmcStateRecord, messageShownWord) == 0x174);
static_assert(offsetof(FmcStateRecord, selectionSource) == 0x178);
static_assert(offsetof(FmcStateRecord, takeoffRefPageNumber) == 0x17c);
static_assert(offsetof(FmcStateRecord, vnavPage) == 0x180);
static_assert(offsetof(FmcStateRecord, reserved_0x184) == 0x184);
static_assert(offsetof(FmcStateRecord, timeHours) == 0x188);
static_assert(offsetof(FmcStateRecord, irsEntryLatitude) == 0x190);
static_assert(offsetof(FmcStateRecord, irsEntryLongitude) == 0x198);
static_assert(offsetof(FmcStateRecord, posInitPageNumber) == 0x1a0);
static_assert(offsetof(FmcStateRecord, interceptKept) == 0x1a4);
static_assert(offsetof(FmcStateRecord, progressPageNumber) == 0x1a8);
static_assert(offsetof(FmcStateRecord, navRadioRecord) == 0x1ac);
static_assert(offsetof(FmcStateRecord, performanceModification) == 0x1b0);
static_assert(offsetof(FmcStateRecord, arrivalsRightSide) == 0x1b4);
static_assert(offsetof(FmcStateRecord, starChosen) == 0x1b8);
static_assert(offsetof(FmcStateRecord, sidChosen) == 0x1bc);
static_assert(offsetof(FmcStateRecord, departureRunwayChosen) == 0x1c0);
static_assert(offsetof(FmcStateRecord, starTransition) == 0x1c4);
static_assert(offsetof(FmcStateRecord, sidTransition) == 0x1cf);
static_assert(offsetof(FmcStateRecord, approachTransition) == 0x1da);
static_assert(offsetof(FmcStateRecord, reserved_0x1e5) == 0x1e5);
static_assert(offsetof(FmcStateRecord, saveRoutePageNumber) == 0x1f4);
static_assert(offsetof(FmcStateRecord, lastLatitude) == 0x1f8);
static_assert(offsetof(FmcStateRecord, lastLongitude) == 0x200);
static_assert(offsetof(FmcStateRecord, irsHeadingEntryDeg) == 0x208);
static_assert(offsetof(FmcStateRecord, reserved_0x20c) == 0x20c);
static_assert(offsetof(FmcStateRecord, irsHeadingEntryTime) == 0x210);
static_assert(offsetof(FmcStateRecord, posRef3Display) == 0x218);
static_assert(offsetof(FmcStateRecord, irsLatitude) == 0x21c);
static_assert(offsetof(FmcStateRecord, irsLongitude) == 0x220);
static_assert(offsetof(FmcStateRecord, radioLatitude) == 0x224);
static_assert(offsetof(FmcStateRecord, radioLongitude) == 0x228);
static_assert(offsetof(FmcStateRecord, irsSource) == 0x22c);
static_assert(offsetof(FmcStateRecord, fmcPositionSource) == 0x230);
static_assert(offsetof(FmcStateRecord, abeamPointsSelected) == 0x234);
static_assert(offsetof(FmcStateRecord, legsRteCopyDone) == 0x238);
static_assert(offsetof(FmcStateRecord, rteCopyDone) == 0x23c);
static_assert(offsetof(FmcStateRecord, directToRoute) == 0x240);
static_assert(offsetof(FmcStateRecord, holdPageRoute) == 0x244);
static_assert(offsetof(FmcStateRecord, holdNumber) == 0x248);
static_assert(offsetof(FmcStateRecord, legsHoldEntryMode) == 0x24c);
static_assert(offsetof(FmcStateRecord, heldLegIndex) == 0x250);
static_assert(offsetof(FmcStateRecord, holdAtPending) == 0x254);
static_assert(offsetof(FmcStateRecord, navigationCycleRecord) == 0x258);
static_assert(offsetof(FmcStateRecord, roundedToken4a) == 0x25c);
static_assert(offsetof(FmcStateRecord, irsLatitudeCorrection) == 0x260);
static_assert(offsetof(FmcStateRecord, irsLongitudeCorrection) == 0x26c);
static_assert(offsetof(FmcStateRecord, windPageLeg) == 0x278);
static_assert(offsetof(FmcStateRecord, leftEngineRan) == 0x27c);
static_assert(offsetof(FmcStateRecord, rightEngineRan) == 0x27d);
static_assert(offsetof(FmcStateRecord, reserved_0x27e) == 0x27e);

inline constexpr RecordField kFmcStateRecordFields[] = {
    RECORD_FIELD(FmcStateRecord, modelText),
    RECORD_FIELD(FmcStateRecord, engineText),
    RECORD_FIELD(FmcStateRecord, zuluHourText),
    RECORD_FIELD(FmcStateRecord, zuluMinuteText),
    RECORD_FIELD(FmcStateRecord, zuluTenthText),
    RECORD_FIELD(FmcStateRecord, fmcLatitude),
    RECORD_FIELD(FmcStateRecord, fmcLongitude),
    RECORD_FIELD(FmcStateRecord, lastLatitudeDegreeText),
    RECORD_FIELD(FmcStateRecord, lastLatitudeMinuteText),
    RECORD_FIELD(FmcStateRecord, lastLongitudeDegreeText),
    RECORD_FIELD(FmcStateRecord, lastLongitudeMinuteText),
    RECORD_FIELD(FmcStateRecord, onGround),
    RECORD_FIELD(FmcStateRecord, messageShowing),
    RECORD_FIELD(FmcStateRecord, refAirportLine),
    RECORD_FIELD(FmcStateRecord, rtePageRoute),
    RECORD_FIELD(FmcStateRecord, rtePageNumber),
    RECORD_FIELD(FmcStateRecord, routeState),
    RECORD_FIELD(FmcStateRecord, legsPageRoute),
    RECORD_FIELD(FmcStateRecord, legsPageNumber),
    RECORD_FIELD(FmcStateRecord, selectPageNumber),
    RECORD_FIELD(FmcStateRecord, flightNumber),
    RECORD_FIELD(FmcStateRecord, firstLegCourseRad),
    RECORD_FIELD(FmcStateRecord, firstLegDistanceNm),
    RECORD_FIELD(FmcStateRecord, magneticVariationDeg),
    RECORD_FIELD(FmcStateRecord, pendingKind),
    RECORD_FIELD(FmcStateRecord, flightPhase),
    RECORD_FIELD(FmcStateRecord, modificationCopyHeld),
    RECORD_FIELD(FmcStateRecord, departuresRoute),
    RECORD_FIELD(FmcStateRecord, arrivalsRoute),
    RECORD_FIELD(FmcStateRecord, departuresPageNumber),
    RECORD_FIELD(FmcStateRecord, arrivalsPageNumber),
    RECORD_FIELD(FmcStateRecord, depArrAirport),
    RECORD_FIELD(FmcStateRecord, sidListLength),
    RECORD_FIELD(FmcStateRecord, starListLength),
    RECORD_FIELD(FmcStateRecord, arrivalRightListLength),
    RECORD_FIELD(FmcStateRecord, departureRunwayListLength),
    RECORD_FIELD(FmcStateRecord, rte1StepIndex),
    RECORD_FIELD(FmcStateRecord, rte2StepIndex),
    RECORD_FIELD(FmcStateRecord, efisMode),
    RECORD_FIELD(FmcStateRecord, SelectionKind),
    RECORD_FIELD(FmcStateRecord, waitingDistanceNm),
    RECORD_FIELD(FmcStateRecord, waitingBearing1Deg),
    RECORD_FIELD(FmcStateRecord, waitingBearing2Deg),
    RECORD_FIELD(FmcStateRecord, waitingPlaceLatitude),
    RECORD_FIELD(FmcStateRecord, waitingPlaceLongitude),
    RECORD_FIELD(FmcStateRecord, rte1LegHeld),
    RECORD_FIELD(FmcStateRecord, heldLegLatitude),
    RECORD_FIELD(FmcStateRecord, heldLegLongitude),
    RECORD_FIELD(FmcStateRecord, heldLegFrequency),
    RECORD_FIELD(FmcStateRecord, heldLegKind),
    RECORD_FIELD(FmcStateRecord, heldLegBearingDeg),
    RECORD_FIELD(FmcStateRecord, heldLegDistanceNm),
    RECORD_FIELD(FmcStateRecord, rte2LegHeld),
    RECORD_FIELD(FmcStateRecord, heldLegName),
    RECORD_FIELD(FmcStateRecord, saveKind),
    RECORD_FIELD(FmcStateRecord, saveAirport),
    RECORD_FIELD(FmcStateRecord, sidRunwaysSaveName),
    RECORD_FIELD(FmcStateRecord, starRunwaysSaveName),
    RECORD_FIELD(FmcStateRecord, transSaveName),
    RECORD_FIELD(FmcStateRecord, messageShownWord),
    RECORD_FIELD(FmcStateRecord, selectionSource),
    RECORD_FIELD(FmcStateRecord, takeoffRefPageNumber),
    RECORD_FIELD(FmcStateRecord, vnavPage),
    RECORD_FIELD(FmcStateRecord, timeHours),
    RECORD_FIELD(FmcStateRecord, irsEntryLatitude),
    RECORD_FIELD(FmcStateRecord, irsEntryLongitude),
    RECORD_FIELD(FmcStateRecord, posInitPageNumber),
    RECORD_FIELD(FmcStateRecord, interceptKept),
    RECORD_FIELD(FmcStateRecord, progressPageNumber),
    RECORD_FIELD(FmcStateRecord, navRadioRecord),
    RECORD_FIELD(FmcStateRecord, performanceModification),
    RECORD_FIELD(FmcStateRecord, arrivalsRightSide),
    RECORD_FIELD(FmcStateRecord, starChosen),
    RECORD_FIELD(FmcStateRecord, sidChosen),
    RECORD_FIELD(FmcStateRecord, departureRunwayChosen),
    RECORD_FIELD(FmcStateRecord, starTransition),
    RECORD_FIELD(FmcStateRecord, sidTransition),
    RECORD_FIELD(FmcStateRecord, approachTransition),
    RECORD_FIELD(FmcStateRecord, saveRoutePageNumber),
    RECORD_FIELD(FmcStateRecord, lastLatitude),
    RECORD_FIELD(FmcStateRecord, lastLongitude),
    RECORD_FIELD(FmcStateRecord, irsHeadingEntryDeg),
    RECORD_FIELD(FmcStateRecord, irsHeadingEntryTime),
    RECORD_FIELD(FmcStateRecord, posRef3Display),
    RECORD_FIELD(FmcStateRecord, irsLatitude),
    RECORD_FIELD(FmcStateRecord, irsLongitude),
    RECORD_FIELD(FmcStateRecord, radioLatitude),
    RECORD_FIELD(FmcStateRecord, radioLongitude),
    RECORD_FIELD(FmcStateRecord, irsSource),
    RECORD_FIELD(FmcStateRecord, fmcPositionSource),
    RECORD_FIELD(FmcStateRecord, abeamPointsSelected),
    RECORD_FIELD(FmcStateRecord, legsRteCopyDone),
    RECORD_FIELD(FmcStateRecord, rteCopyDone),
    RECORD_FIELD(FmcStateRecord, directToRoute),
    RECORD_FIELD(FmcStateRecord, holdPageRoute),
    RECORD_FIELD(FmcStateRecord, holdNumber),
    RECORD_FIELD(FmcStateRecord, legsHoldEntryMode),
    RECORD_FIELD(FmcStateRecord, heldLegIndex),
    RECORD_FIELD(FmcStateRecord, holdAtPending),
    RECORD_FIELD(FmcStateRecord, navigationCycleRecord),
    RECORD_FIELD(FmcStateRecord, roundedToken4a),
    RECORD_FIELD(FmcStateRecord, irsLatitudeCorrection),
    RECORD_FIELD(FmcStateRecord, irsLongitudeCorrection),
    RECORD_FIELD(FmcStateRecord, windPageLeg),
    RECORD_FIELD(FmcStateRecord, leftEngineRan),
    RECORD_FIELD(FmcStateRecord, rightEngineRan),
};
