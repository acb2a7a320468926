// PROGRESS 1/2 (the waypoints ahead with distance, time and fuel, the speed in
// force, the next vertical event), PROGRESS 2/2 (wind components, track errors,
// air data, fuel used and quantity) and POS REPORT (the last waypoint passed and
// the estimates). The drawers only read.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/records/fmc_data.h"
#include "fmc/cycle/fms_tokens.h"
#include "fmc/entry/performance_entry.h"
#include "fmc/nav/atmosphere.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/lateral_guidance.h"
#include "fmc/nav/nav_state.h"
#include "fmc/nav/performance_model.h"
#include "fmc/nav/weight_tables.h"
#include "fmc/cycle/fms_upkeep.h"
#include "fmc/pages/page_frame.h"
#include "fmc/pages/pages.h"
#include "fmc/pages/performance_pages.h"
#include "fmc/pages/route_pages.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_records.h"
#include "gaugekit/panel_calls.h"

namespace {

// A first leg of this path type shows its ident alone, without distance, time or fuel.
constexpr int32_t kVectorsPath = 5;
constexpr float kTopOfDescentShownNm = 200.0f;
constexpr float kStepClimbDestinationMarginNm = 300.0f;
constexpr int32_t kStepClimbCeilingFt = 43000;
constexpr GAUGE_TOKEN kTokenHeading = 0x51;
constexpr GAUGE_TOKEN kTokenStaticTemperature = 0x155;

const FmcStateRecord& S() { return fmcData.fmcStateRecord; }

void DrawTitle() {
    char flight[16];
    RecordText(flight, S().flightNumber, sizeof(S().flightNumber));
    DrawText(2, 0, SIZE_LARGE, ALIGN_CENTRE, "%s PROGRESS", flight);
}

// Times and fuel for points ahead are withheld until the flight phase has moved past NONE.
bool Predicting() { return S().flightPhase > FLIGHT_PHASE_NONE; }

void DrawEta(float eta, int32_t column, int32_t row, int32_t alignment) {
    int32_t hhmm = 0;
    // An estimate of exactly 0 counts as missing. Leading zeros are kept, so an hhmm of 130 is
    // drawn as "0130 z".
    if (Predicting() && eta != 0.0f && TimeOfDay(eta, &hhmm)) DrawText(column, row, SIZE_LARGE, alignment, "%04d z", hhmm);
}

void DrawFuel(float fuel, int32_t row) {
    if (Predicting() && fuel > 0.0f) DrawText(4, row, SIZE_LARGE, ALIGN_RIGHT, "%4.1f ", ShownWeight(fuel));
}

// True only for a route with a destination and a distance along it that is not negative. The
// distance is meaningful to the caller only when this returns true.
bool HasDestinationAhead(const FmcRoute* route, double* alongNm) {
    if (route == nullptr || route->destination[0] == '\0') return false;
    *alongNm = DistanceAlongRoute(route, S().fmcLatitude, S().fmcLongitude);
    return *alongNm >= 0.0;
}

void DrawWaypointLines(const FmcRoute* route) {
    // Leg 1 is the one being flown to. A discontinuity there leaves the first line blank, but the
    // leg after it can still be shown.
    const RouteLeg* to = FindLeg(route->legs, 1);
    if (to != nullptr && to->isDiscontinuity == 0) {
        DrawFieldCell(to->ident, sizeof(to->ident), 0, 2, SIZE_LARGE, ALIGN_LEFT);
        if (to->pathType != kVectorsPath) {
            DrawText(1, 2, SIZE_LARGE, ALIGN_QUARTER_CENTRE, "%d", RoundToInt(S().firstLegDistanceNm));
            DrawEta(to->predictedEta, 3, 2, ALIGN_QUARTER_CENTRE);
            DrawFuel(to->predictedFuel, 2);
        }
    }
    const RouteLeg* next = to != nullptr ? to->next : nullptr;
    if (next != nullptr && next->isDiscontinuity == 0) {
        DrawFieldCell(next->ident, sizeof(next->ident), 0, 4, SIZE_LARGE, ALIGN_LEFT);
        // Normally this is the distance left to the first waypoint plus the length stored with
        // that leg: 12.4 and 30.0 give 42. Behind a discontinuity there is no such chain, so the
        // direct distance from the present position is used.
        const double distance = to->isDiscontinuity != 0
                                    ? GreatCircleDistance(S().fmcLatitude, S().fmcLongitude, next->latitude, next->longitude)
                                    : S().firstLegDistanceNm + to->distance;
        DrawText(1, 4, SIZE_LARGE, ALIGN_QUARTER_CENTRE, "%d", RoundToInt(distance));
        DrawEta(next->predictedEta, 3, 4, ALIGN_QUARTER_CENTRE);
        DrawFuel(next->predictedFuel, 4);
    }
    double along = 0.0;
    if (!HasDestinationAhead(route, &along)) return;
    const PerformanceRecord& p = fmcData.performanceRecord;
    DrawFieldCell(route->destination, sizeof(route->destination), 0, 6, SIZE_LARGE, ALIGN_LEFT);
    // The distance stored with the performance data has priority; the one measured along the route
    // stands in while the stored one is zero or negative.
    DrawText(1, 6, SIZE_LARGE, ALIGN_QUARTER_CENTRE, "%d",
             RoundToInt(p.destinationDistance > 0.0f ? p.destinationDistance : along));
    DrawEta(p.destinationEta, 3, 6, ALIGN_QUARTER_CENTRE);
    DrawFuel(p.destinationFuel, 6);
}

void DrawSpeedLine() {
    const PerformanceRecord& p = fmcData.performanceRecord;
    const int32_t phase = S().flightPhase;
    // The MCP speed governs during speed intervention and in every phase other than climb, cruise
    // and descent. Without the AFDS record only the phase decides.
    const bool mcp = (afdsRecord != nullptr && afdsRecord->speedIntervention != 0) ||
                     (phase != FLIGHT_PHASE_CLIMB && phase != FLIGHT_PHASE_CRUISE && phase != FLIGHT_PHASE_DESCENT);
    if (mcp) {
        DrawCell("  MCP SPD", 0, 7, SIZE_SMALL, ALIGN_LEFT);
        if (afdsRecord == nullptr) return;
        const int32_t window = static_cast<uint16_t>(afdsRecord->speedWindow);
        // The window holds either knots or thousandths of Mach, and the flag tells which: 250
        // gives " 250", and 800 in Mach gives " .800".
        DrawText(0, 8, SIZE_LARGE, ALIGN_LEFT, afdsRecord->speedWindowMach == SPEED_WINDOW_KNOTS ? " %d" : " .%3d", window);
        return;
    }
    // This label stays when none of the mode flags of the current phase is set. Where several are
    // set, ECON wins over E/O, and in cruise E/O wins over LRC.
    const char* label = "  SEL SPD";
    if (phase == FLIGHT_PHASE_CLIMB) label = p.climbEcon ? "  ECON SPD" : p.climbEngineOut ? "  E/O SPD" : label;
    else if (phase == FLIGHT_PHASE_CRUISE) label = p.cruiseEcon ? "  ECON SPD" : p.cruiseEngineOut ? "  E/O SPD" : p.cruiseLrc ? "  LRC SPD" : label;
    else if (p.descentEcon) label = "  ECON SPD";
    DrawCell(label, 0, 7, SIZE_SMALL, ALIGN_LEFT);
    const int32_t target = cockpitStateRecord != nullptr ? cockpitStateRecord->navGuidance.targetSpeed : 0;
    // The target carries no unit flag, so its size decides: 280 is drawn as knots, and 790, being
    // 400 or more, as Mach " .790". A missing cockpit record shows as 0.
    DrawText(0, 8, SIZE_LARGE, ALIGN_LEFT, target < 400 ? " %d" : " .%3d", target);
}

void DrawEvent(float eta, float distance) {
    int32_t hhmm = 0;
    // Time and distance share one text, so an invalid time suppresses the distance as well.
    if (TimeOfDay(eta, &hhmm)) DrawText(4, 8, SIZE_LARGE, ALIGN_RIGHT, "%04d z/%4.0f NM", hhmm, distance);
}

void DrawStepClimbEvent() {
    const PerformanceRecord& p = fmcData.performanceRecord;
    DrawCell("TO STEP CLIMB ", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
    // No step means no climb to predict. Leaving here also keeps the table lookup from being asked
    // about a step of 0.
    if (p.stepSize == 0) {
        DrawCell("NONE", 4, 8, SIZE_SMALL, ALIGN_RIGHT);
        return;
    }
    // The cruise speed field holds either a Mach number or knots, told apart by size: 0.8 is
    // converted from Mach and 290 from calibrated airspeed.
    const double tas = p.cruiseSpeed >= 1.0f ? TasFromCas(p.cruiseSpeed, p.cruiseAltitude)
                                             : TasFromMach(p.cruiseSpeed, p.cruiseAltitude);
    const AircraftDataRecord* data = cockpitStateRecord != nullptr ? cockpitStateRecord->aircraftDataRecord : nullptr;
    const float fuelFlow = static_cast<float>(PerformanceStep(tas, p.cruiseAltitude, p.grossWeight, data));
    // The ICAO marker is not a height, so it is replaced by the real step before the lookup and
    // the ceiling test use it.
    const int32_t step = p.stepSize == kStepSizeIcao ? kIcaoStepFt : p.stepSize;
    const double groundSpeed = navState.air.groundSpeedKt;
    // The weight is stored in 1000 lb and handed to the table in pounds: 600.0 becomes 600000.
    const float d = LookupCruiseTable(p.grossWeight * 1000.0f, fuelFlow, static_cast<float>(groundSpeed),
                                      p.cruiseAltitude, step);
    // A step is ruled out when it comes within 300 NM of the destination or would end above 43000
    // ft. With 1000 NM to go, a distance of 700 already gives NONE; from 41000 ft a step of 2000
    // is still allowed. This is tested before NOW, so a step due at once is ruled out by the same
    // limits.
    if (d >= p.destinationDistance - kStepClimbDestinationMarginNm || p.cruiseAltitude + step > kStepClimbCeilingFt) {
        DrawCell("NONE", 4, 8, SIZE_SMALL, ALIGN_RIGHT);
    } else if (d <= 0.0f) {
        DrawCell("NOW", 4, 8, SIZE_SMALL, ALIGN_RIGHT);
    } else if (groundSpeed > 0.0) {
        // Hours to the step are added to the current time: 240 NM at 480 kt is 0.5 h. The test on
        // the ground speed avoids a division by zero; when it fails, the value cell stays blank
        // under its label.
        DrawEvent(static_cast<float>(d / groundSpeed + S().timeHours), d);
    }
}

void DrawVerticalEvent(const FmcRoute* route) {
    const PerformanceRecord& p = fmcData.performanceRecord;
    switch (S().flightPhase) {
        case FLIGHT_PHASE_CLIMB:
            DrawCell("TO T/C  ", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
            DrawEvent(p.topOfClimbEta, p.topOfClimbDistance);
            break;
        case FLIGHT_PHASE_DESCENT: {
            DrawCell("TO E/D  ", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
            if (route == nullptr) break;
            const RouteLeg* leg = FindLeg(route->legs, static_cast<int16_t>(route->legCount));
            // The search runs from the last leg back, so of several matching legs the one nearest
            // the destination is taken. Ident and altitude must both match, as the same waypoint
            // can occur more than once. The count bounds the walk over the linked legs.
            for (int32_t n = 0; leg != nullptr && n < kMaxRouteLegs; ++n, leg = leg->prev) {
                if (leg->isDiscontinuity == 0 && std::strncmp(leg->ident, p.endOfDescentIdent, sizeof(leg->ident)) == 0 &&
                    leg->altitude == p.endOfDescentAltitude) {
                    DrawEvent(leg->predictedEta,
                              static_cast<float>(CumulativeLegDistance(route, leg->index, &fmcData.fmcStateRecord)));
                    // Leaves only the loop; the break after it leaves the switch.
                    break;
                }
            }
            break;
        }
        case FLIGHT_PHASE_CRUISE:
            // In cruise one cell pair serves two events: the top of descent from 200 NM on, and
            // the step climb while it is farther away.
            if (p.topOfDescentDistance <= kTopOfDescentShownNm) {
                DrawCell("TO T/D  ", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
                DrawEvent(p.topOfDescentEta, p.topOfDescentDistance);
            } else {
                DrawStepClimbEvent();
            }
            break;
        default: break;
    }
}

void DrawFirstPage(const FmcRoute* route) {
    DrawCell("  TO", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("DTG", 1, 1, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("ETA", 3, 1, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("FUEL  ", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("  NEXT", 0, 3, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("  DEST", 0, 5, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("  < POS REPORT", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    DrawCell("POS REF >  ", 4, 12, SIZE_LARGE, ALIGN_RIGHT);
    // Without a route the headings stay and the waypoint lines are blank. The two calls below
    // still run, since the speed needs no route and DrawVerticalEvent checks for null itself.
    if (route != nullptr) DrawWaypointLines(route);
    DrawSpeedLine();
    DrawVerticalEvent(route);
}

// The wind as drawn: "%03.3d\xB0/%d", or "000\xB0/0" for a calm.
void DrawWind(int32_t column, int32_t row) {
    // The speed is rounded before the test, so a wind of 0.4 kt is drawn as calm, without a
    // direction. Otherwise the direction gets three digits, 5 becoming "005".
    const int32_t speed = RoundToInt(navState.air.windSpeedKt);
    if (speed == 0) DrawCell("000\xB0/0", column, row, SIZE_LARGE, ALIGN_CENTRE);
    else DrawText(column, row, SIZE_LARGE, ALIGN_CENTRE, "%.3d\xB0/%d", RoundToInt(navState.air.trueWindDirectionDeg), speed);
}

double HeadingDeg() {
    // The variable starts zeroed, and the lookup is made only when the panel's function table is
    // linked. Without the panel the heading is therefore 0.
    MODULE_VAR heading = {};
    heading.id = kTokenHeading;
    if (ImportTable.PANELSentry.fnptr != nullptr) lookup_var(&heading);
    return heading.var_value.n;
}

void DrawSecondPage(const FmcRoute* route) {
    int32_t head = 0, cross = 0;
    // Splits the wind into a part along the heading and a part across it, both signed. The signs
    // choose the labels and letters below, T/WIND or H/WIND and L or R, and the numbers are then
    // drawn without them.
    BearingDistanceToXY(&head, &cross, static_cast<float>(HeadingDeg()), static_cast<float>(navState.air.windSpeedKt),
                        static_cast<float>(navState.air.windDirectionDeg));
    DrawCell(head < 0 ? "  T/WIND" : "  H/WIND", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("WIND", 2, 1, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell("X/WIND  ", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("  XTK ERROR", 0, 3, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("VTK ERROR  ", 4, 3, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("  TAS", 0, 5, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("SAT  ", 4, 5, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("  LEFT", 0, 7, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("FUEL USED", 2, 7, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell("RIGHT  ", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("FUEL QTY", 2, 10, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell(" TOTALIZER", 0, 11, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("CALCULATED ", 4, 11, SIZE_SMALL, ALIGN_RIGHT);
    // Wind, track errors and airspeed are drawn only in the air; on the ground their labels stand
    // over blank cells. Temperature and fuel below are drawn in both cases.
    if (S().onGround == 0) {
        DrawText(0, 2, SIZE_LARGE, ALIGN_LEFT, "  %d KT", std::abs(head));
        DrawText(4, 2, SIZE_LARGE, ALIGN_RIGHT, cross < 0 ? "L %d KT  " : "R %d KT  ", std::abs(cross));
        DrawWind(2, 2);
        const RouteLeg* to = route != nullptr ? FindLeg(route->legs, 1) : nullptr;
        // A hold or a discontinuity at the first leg leaves the track error blank, since the error
        // is measured against a straight line from the route's start point to that waypoint.
        if (to != nullptr && to->isDiscontinuity == 0 && to->hasHold == 0) {
            float legDistance = 0.0f, legCourse = 0.0f, d = 0.0f, c = 0.0f;
            DistanceAndCourse(route->startLatitude, route->startLongitude, to->latitude, to->longitude, &legDistance,
                              &legCourse);
            // Both courses are taken from the same start point, one to the waypoint and one to the
            // aircraft. Their difference and the distance flown give the offset from the line,
            // whose sign picks L or R.
            DistanceAndCourse(route->startLatitude, route->startLongitude, S().fmcLatitude, S().fmcLongitude, &d, &c);
            const double error = CrossTrackDistance(c, legCourse, d);
            DrawText(0, 4, SIZE_LARGE, ALIGN_LEFT, error < 0.0 ? "L %-6.1f NM" : "R %-6.1f NM", std::fabs(error));
        }
        if (S().flightPhase == FLIGHT_PHASE_DESCENT && route != nullptr && cockpitStateRecord != nullptr) {
            // The vertical error exists only in descent with a route. The sign is written apart
            // from the number, so -150 gives "- 150 FT".
            const int32_t deviation = cockpitStateRecord->navGuidance.pathDeviation;
            DrawText(4, 4, SIZE_LARGE, ALIGN_LEFT, deviation < 0 ? "- %d FT" : "+ %d FT", std::abs(deviation));
        }
        DrawText(0, 6, SIZE_LARGE, ALIGN_LEFT, "%d KT", RoundToInt(navState.air.fmsTrueAirspeedKt));
    }
    // The literal is split after the degree sign because C is a hexadecimal digit: in one piece
    // the compiler would read it as part of the \x escape.
    DrawText(4, 6, SIZE_LARGE, ALIGN_RIGHT, "%+d\xB0" "C  ", RoundToInt(FmsTokenValue(kTokenStaticTemperature)));
    const bool kilograms = fmcData.fuelQuantityBlock.WeightInKilograms != 0;
    const double left = ShownWeight(fmcData.fuelTrackingBlock.fuelUsedLeftKlb);
    const double right = ShownWeight(fmcData.fuelTrackingBlock.fuelUsedRightKlb);
    DrawText(0, 8, SIZE_LARGE, ALIGN_LEFT, kilograms ? " L %-5.1f" : "  L %-5.1f", left);
    // Both sides are already in the shown unit, so their sum needs no further conversion.
    DrawText(2, 8, SIZE_LARGE, ALIGN_CENTRE, "TOT %-5.1f", left + right);
    DrawText(4, 8, SIZE_LARGE, ALIGN_RIGHT, "R %-5.1f ", right);
    // With a manually entered fuel weight the totalizer cell stays blank; the calculated figure
    // below is drawn for every source.
    if (fmcData.performanceRecord.fuelSource != kFuelSourceManual) {
        const FuelQuantityBlock& f = fmcData.fuelQuantityBlock;
        // Gallons times pounds per gallon, divided by 1000, gives the 1000 lb that ShownWeight
        // expects: 10000 gallons at 6.7 lb make 67.0.
        const double total = (f.tank12fGallons + f.tank131Gallons + f.tank130Gallons) * f.fuelLbPerGallon / 1000.0;
        DrawText(0, 12, SIZE_LARGE, ALIGN_LEFT, "  %-5.1f", ShownWeight(total));
    }
    DrawText(4, 12, SIZE_LARGE, ALIGN_RIGHT, "%-5.1f  ", ShownWeight(fmcData.performanceRecord.fuelWeight));
}

}  // namespace

void DrawProgressPage() {
    DrawTitle();
    const int32_t page = S().progressPageNumber;
    DrawText(4, 0, SIZE_SMALL, ALIGN_RIGHT, "%d/2    ", page);
    const FmcRoute* route = RouteOfState();
    // A page number other than 1 or 2 leaves only the title and the number itself on the screen.
    if (page == 1) DrawFirstPage(route);
    else if (page == 2) DrawSecondPage(route);
}

void DrawPositionReportPage() {
    DrawTitle();
    DrawCell("  POS", 0, 1, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("ATA", 3, 1, SIZE_SMALL, ALIGN_QUARTER_CENTRE);
    DrawCell("ALT  ", 4, 1, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell(" EST", 0, 3, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("ETA ", 4, 3, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell(" NEXT", 0, 5, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("DEST ETA ", 4, 5, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell(" TEMP", 0, 7, SIZE_SMALL, ALIGN_LEFT);
    DrawCell("WIND", 2, 7, SIZE_SMALL, ALIGN_CENTRE);
    DrawCell("SPD ", 4, 7, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("POS FUEL  ", 4, 9, SIZE_SMALL, ALIGN_RIGHT);
    DrawCell("  < PROGRESS", 0, 12, SIZE_LARGE, ALIGN_LEFT);
    const FmcRoute* route = RouteOfState();
    if (route != nullptr) {
        const RouteLeg& passed = route->fromLeg;
        // Index 0 marks that no waypoint has been passed yet; the whole report line and the fuel
        // at that point then stay blank.
        if (passed.index != 0) {
            DrawFieldCell(passed.ident, sizeof(passed.ident), 0, 2, SIZE_LARGE, ALIGN_LEFT);
            int32_t hhmm = 0;
            // The time at the passed waypoint goes through TimeOfDay directly. DrawEta would hide
            // it while there is no prediction and would treat a time of 0 as missing.
            if (TimeOfDay(passed.predictedEta, &hhmm)) DrawText(3, 2, SIZE_LARGE, ALIGN_QUARTER_CENTRE, "%04d z", hhmm);
            char altitude[24];
            AltitudeText(altitude, sizeof(altitude), passed.altitude, fmcData.performanceRecord.transitionAltitude, "  ");
            DrawCell(altitude, 4, 2, SIZE_LARGE, ALIGN_RIGHT);
            DrawText(4, 10, SIZE_LARGE, ALIGN_RIGHT, "%-5.1f ", ShownWeight(passed.predictedFuel));
        }
        const RouteLeg* to = FindLeg(route->legs, 1);
        if (to != nullptr && to->isDiscontinuity == 0) {
            DrawFieldCell(to->ident, sizeof(to->ident), 0, 4, SIZE_LARGE, ALIGN_LEFT);
            DrawEta(to->predictedEta, 4, 4, ALIGN_RIGHT);
        }
        const RouteLeg* next = to != nullptr ? to->next : nullptr;
        if (next != nullptr && next->isDiscontinuity == 0) DrawFieldCell(next->ident, sizeof(next->ident), 0, 6, SIZE_LARGE, ALIGN_LEFT);
        double along = 0.0;
        // Only the yes or no matters here; the distance is asked for because the function needs
        // somewhere to put it.
        if (HasDestinationAhead(route, &along)) DrawEta(fmcData.performanceRecord.destinationEta, 4, 6, ALIGN_RIGHT);
    }
    DrawText(0, 8, SIZE_LARGE, ALIGN_LEFT, "%+d\xB0" "C", RoundToInt(FmsTokenValue(kTokenStaticTemperature)));
    DrawWind(2, 8);
    const int32_t phase = S().flightPhase;
    // The range test relies on the phase codes from climb to descent being consecutive. Without
    // the AFDS record the FMC target is shown in these phases, as no intervention can be read.
    const bool fmcSpeed = phase >= FLIGHT_PHASE_CLIMB && phase <= FLIGHT_PHASE_DESCENT &&
                          (afdsRecord == nullptr || afdsRecord->speedIntervention == 0);
    if (fmcSpeed) {
        const int32_t target = cockpitStateRecord != nullptr ? cockpitStateRecord->navGuidance.targetSpeed : 0;
        DrawText(4, 8, SIZE_LARGE, ALIGN_RIGHT, target < 400 ? "%d  " : ".%3d  ", target);
    } else if (afdsRecord != nullptr) {
        // Unlike the FMC target above, the window has a flag for its unit, so its size is not
        // consulted. With neither a governing FMC speed nor an AFDS record the cell stays blank.
        DrawText(4, 8, SIZE_LARGE, ALIGN_RIGHT, afdsRecord->speedWindowMach == SPEED_WINDOW_MACH ? ".%3d  " : "%d  ",
                 static_cast<int32_t>(static_cast<uint16_t>(afdsRecord->speedWindow)));
    }
}
