// Holds: a hold is a second leg at a fix of RTE 1 or RTE 2, directly behind the
// leg to the fix, with its hold flag set and the pattern in its holdData. Made
// from a leg held on the LEGS page, from a HOLD AT entry (the fix waits in work
// route C until a LEGS line takes it) or at the present position (PPOS); changed
// on the HOLD page; flown by the navigation cycle, which writes its holding speed
// and entry type. Holds of a route are numbered 1, 2, ... in route order.
#pragma once

#include <cstdint>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"
#include "fmc/route/ident_candidates.h"

// A new hold flies 1.5-minute legs from this altitude up, 1-minute legs below.
inline constexpr float kLongHoldLegAltitudeFt = 14000.0f;
inline constexpr float kLongHoldLegMin = 1.5f;
inline constexpr float kShortHoldLegMin = 1.0f;

// The names of the quadrants 1..8, for the HOLD page.
extern const char* const kHoldQuadrantNames[8];

int32_t CountHolds(const FmcRoute* route);
// The n-th hold leg (1-based), NULL when none.
RouteLeg* FindHoldLeg(const FmcRoute* route, int32_t n);
// The number of holds up to and including the leg of that index; 0 when none.
int32_t HoldNumberAtLeg(const FmcRoute* route, int32_t index);
// The quadrant of a bearing in whole degrees; 0 outside 0..359.
int32_t HeadingOctant(int32_t degrees);
// 1 for digits with at most one '.', standing just before the last character.
int32_t IsTenthsNumberText(const char* text, int32_t maximumLength);
// 1 when the leg is a hold (flag set, no discontinuity).
int32_t IsHoldLeg(const RouteLeg* leg);

// The aircraft's state a new hold takes its inbound course and leg time from:
// the true heading (token 0x56) and the altitude (token 0x49, metres). The keys
// that can create a hold take it as read when the key is pressed.
struct HoldAircraft {
    double trueHeadingDeg;
    double altitudeFt;
};

// The HOLD key: the HOLD page of the route's first hold, else LEGS in hold-entry mode.
void OpenHoldPageOf(int32_t* pageId, FmcStateRecord* state, FmcRoute* rte1, FmcRoute* rte2);

// LEGS 6L in hold-entry mode: the hold at the held leg, or the HOLD AT entry.
void LegsHoldEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad, char* savedEntry,
                   FmcStateRecord* state, int32_t* pageId, int32_t* length, FmcRoute* workRouteC,
                   IdentMatchRecord* entryMatch, IdentMatchRecord* placeMatch, IdentMatchRecord* secondPlaceMatch,
                   const HoldAircraft& aircraft);
// The HOLD AT entry: the fix into work route C and "HOLD AT <fix>" into the scratchpad.
void CreateHoldAt(char* scratchpad, char* savedEntry, FmcStateRecord* state, FmcRoute* workRouteC,
                  FmcRoute* preModificationCopy, int32_t* pageId, IdentMatchRecord* entryMatch,
                  IdentMatchRecord* placeMatch, IdentMatchRecord* secondPlaceMatch, int32_t* length);
// A LEGS line takes the pending HOLD AT fix: behind the same waypoint in the
// route, else in front of target (NULL: at the end).
void InsertHold(char* scratchpad, char* savedEntry, FmcStateRecord* state, FmcRoute* route, FmcRoute* fixRoute,
                RouteLeg* target, FmcRoute* preModificationCopy, int32_t* length, int32_t* pageId,
                const HoldAircraft& aircraft);

// The HOLD page's entries on the hold shown (route 0x244, number 0x248).
void HoldSpeedAltitudeEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad,
                            char* savedEntry, FmcStateRecord* state, int32_t* length,
                            const PerformanceRecord* performance);
void HoldQuadrantEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad,
                       char* savedEntry, FmcStateRecord* state, int32_t* length);
void HoldInboundCourseEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad,
                            char* savedEntry, FmcStateRecord* state, int32_t* length);
void HoldEfcEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad, char* savedEntry,
                  FmcStateRecord* state, int32_t* length);
void HoldLegTimeEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad,
                      char* savedEntry, FmcStateRecord* state, int32_t* length);
void HoldLegDistanceEntry(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad,
                          char* savedEntry, FmcStateRecord* state, int32_t* length);
void ExitHold(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad, char* savedEntry,
              FmcStateRecord* state, int32_t* length, int32_t* pageId);
// 1 when the hold is the leg being flown in the active route (EXIT HOLD offered).
int32_t HoldIsFlown(const FmcStateRecord* state, const RouteLeg* hold);

// PPOS on LEGS 6R in hold-entry mode: a hold at the present position as leg 1.
void CreateLatLonLeg(FmcRoute* rte1, FmcRoute* rte2, FmcRoute* preModificationCopy, char* scratchpad, char* savedEntry,
                     FmcStateRecord* state, int32_t* pageId, int32_t* length, const HoldAircraft& aircraft);
