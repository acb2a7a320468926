/*
 * Watches the FMC fly its route for scenario scripts, and gives them values that set the route
 * against the aircraft. Both log commands reset one shared log and have ObserveFrame run on the
 * flight's frames: it compares the route's first leg and leg count with those of the frame before,
 * prints what happened to the leg that went, and then remembers the new state. Some value readers
 * work from the live route and flight; the others report what the log has gathered, so they depend
 * on a log command given earlier. Records are reached through the hub, and a missing one reads as
 * no route or no leg.
 */
#include "sim/nav_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fmc/records/fmc_records.h"
#include "fmc/records/fmc_state_record.h"
#include "fmc/records/route_records.h"
#include "gaugekit/records/all_records.h"
#include "sim/flight/flight_model.h"
#include "sim/simulator.h"

namespace sim {

namespace {

using Result = ScenarioRunner::Result;
using Args = ScenarioRunner::Args;

constexpr double kDegToRad = M_PI / 180.0;
// A minute of arc of the sphere is a nautical mile.
constexpr double kNmPerRadian = 10800.0 / M_PI;
// A damaged chain is walked no further than this.
constexpr int kChainWalkLimit = 4 * kMaxRouteLegs;
// Where a fly-by turn must start, from the world's own geometry: a coordinated
// turn at the bank the AFDS's bank-limit selector allows (AUTO flies 25) has the
// radius V^2 / (g tan(bank)) and meets the next course R tan(A/2) before the
// fix. Standard gravity and the nautical mile exactly, in metres.
constexpr double kBankBySelectorDeg[] = {25.0, 5.0, 10.0, 15.0, 20.0, 25.0};
constexpr double kMetresPerNm = 1852.0;
constexpr double kMetresPerSecondPerKnot = kMetresPerNm / 3600.0;
constexpr double kStandardGravity = 9.80665;
// The FMC's published rule on top of the geometry: the turn starts 0.6 nm
// earlier for the roll-in, and never farther out than 5.5 nm at 200 kt of
// ground speed (in proportion).
constexpr double kRollInMarginNm = 0.6;
constexpr double kLeadLimitNmPerKnot = 5.5 / 200.0;
constexpr int32_t kFlyOverWord = 1;
// Clock tokens of the simulator.
constexpr uint32_t kTokenSecond = 0x05;
constexpr uint32_t kTokenHour = 0x06;
constexpr uint32_t kTokenMinute = 0x07;

struct Point {
    double lat;
    double lon;
};

// The haversine form keeps its precision for points close together, where an arc cosine would lose
// it. Rounding can push h just above 1 for opposite points, so it is held to 1 before the arc
// sine. The result is in radians.
double CentralAngle(Point a, Point b) {
    const double p1 = a.lat * kDegToRad, p2 = b.lat * kDegToRad;
    const double dp = p2 - p1, dl = (b.lon - a.lon) * kDegToRad;
    const double h = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2.0 * std::asin(std::sqrt(std::min(1.0, h)));
}

double DistanceNm(Point a, Point b) { return CentralAngle(a, b) * kNmPerRadian; }

// The great circle's course where it leaves a, from 0 up to 360 degrees. The arc tangent gives -90
// for a point due west on the equator, which becomes 270. Longitudes on either side of the date
// line need no care, since only the sine and cosine of their difference are used.
double CourseDeg(Point a, Point b) {
    const double p1 = a.lat * kDegToRad, p2 = b.lat * kDegToRad, dl = (b.lon - a.lon) * kDegToRad;
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    const double course = std::atan2(y, x) / kDegToRad;
    return course < 0.0 ? course + 360.0 : course;
}

// Brings an angle into -180..180, so that a difference of two courses becomes the shorter way
// round: 350 - 10 = 340 becomes -20.
double FoldDeg(double deg) {
    deg = std::fmod(deg, 360.0);
    if (deg > 180.0) deg -= 360.0;
    if (deg < -180.0) deg += 360.0;
    return deg;
}

// The hub's entries carry no type, so the caller must name the record type that belongs to the
// entry; nothing here checks it. The result is null while there is no hub or no table.
template <class Record>
const Record* HubRecord(ScenarioRunner& runner, int entry) {
    const HubControl* hub = runner.Sim().Hub();
    SystemHubTable* table = hub != nullptr ? hub->table() : nullptr;
    return table != nullptr ? static_cast<const Record*>(table->entries[entry]) : nullptr;
}

// The route the navigation cycle flies: RTE 1 or 2, or the pre-modification
// copy while a modification is pending.
const FmcRoute* FlownRoute(ScenarioRunner& runner) {
    const auto* data = HubRecord<FmcDataTable>(runner, HUB_ENTRY_FMC_DATA_TABLE);
    if (data == nullptr || data->fmcState == nullptr) return nullptr;
    // In any other route state no route is being flown, and the callers treat the null as a route
    // without legs.
    switch (data->fmcState->routeState) {
        case ROUTE_STATE_RTE1_ACTIVE: return data->route1;
        case ROUTE_STATE_RTE2_ACTIVE: return data->route2;
        case ROUTE_STATE_RTE1_MODIFIED:
        case ROUTE_STATE_RTE2_MODIFIED: return data->routeBeforeModification;
        default: return nullptr;
    }
}

// The route's pointer may stand in the middle of the chain, so the walk goes back to the leg that
// has no predecessor. That leg is the one being flown to, called leg 1 below.
const RouteLeg* FirstLeg(const FmcRoute* route) {
    const RouteLeg* leg = route != nullptr ? route->legs : nullptr;
    for (int steps = 0; leg != nullptr && leg->prev != nullptr && steps < kChainWalkLimit; ++steps) leg = leg->prev;
    return leg;
}

// The leg the navigation cycle passed last. A change of it is what tells a sequenced fix from one
// that an edit took away.
const RouteLeg* PassedLeg(ScenarioRunner& runner) {
    const auto* session = HubRecord<FmcSessionRecord>(runner, HUB_ENTRY_FMC_SESSION);
    return session != nullptr ? session->navigationLeg : nullptr;
}

Point AircraftPoint(ScenarioRunner& runner) {
    const AircraftState& a = runner.Sim().Flight().Aircraft();
    return {a.latitudeDeg, a.longitudeDeg};
}

// One leg as the log remembers it between frames.
struct LegSeen {
    bool present = false;
    std::string ident;
    Point position = {};
    float eta = 0.0f;
    bool flyOver = false;
    bool discontinuity = false;
};

LegSeen See(const RouteLeg* leg) {
    LegSeen seen;
    if (leg == nullptr) return seen;
    seen.present = true;
    // The length is bounded by the field, because an identifier that fills it has no terminating
    // zero.
    seen.ident.assign(leg->ident, strnlen(leg->ident, sizeof(leg->ident)));
    seen.position = {leg->latitude, leg->longitude};
    seen.eta = leg->predictedEta;
    // Only the low 16 bits are compared, and they must equal 1 as a whole: 0x00010001 counts as
    // fly-over, 3 does not.
    seen.flyOver = (leg->pathFlags & 0xFFFF) == kFlyOverWord;
    seen.discontinuity = leg->isDiscontinuity != 0;
    return seen;
}

// The position and predicted time are compared as well as the name, because a route may hold one
// fix twice. The comparison is exact, so a revised prediction also makes a leg look different;
// ObserveFrame therefore asks for a change of the leg count too. Two absent legs are the same.
bool SameLeg(const LegSeen& a, const LegSeen& b) {
    return a.present == b.present && a.ident == b.ident && a.position.lat == b.position.lat &&
           a.position.lon == b.position.lon && a.eta == b.eta;
}

struct Sequence {
    double distanceNm;
    double anticipationNm;   // negative: the fix had no turn anticipation
};

// The predictions at a waypoint as the FMC made them when "vnav log" was given.
struct Prediction {
    double etaHours;
    int32_t altitudeFt;
    double fuelKlb;
};

// The legs, start point and leg count describe the route at the end of the last observed frame;
// the rest gathers over the life of the log.
struct NavLog {
    const ScenarioRunner* observer = nullptr;   // the runner whose simulator calls ObserveFrame
    bool vnav = false;
    // Keyed by identifier, so a fix that occurs twice in the route keeps the prediction of its
    // later leg.
    std::map<std::string, Prediction> predicted;
    // Below zero means that no predicted waypoint has been reached yet, which the readers report
    // as an error. A real error is an absolute value and cannot be negative.
    double worstTimeErrorMin = -1.0;
    double worstFuelErrorKlb = -1.0;
    LegSeen passed;
    LegSeen leg1;
    LegSeen leg2;
    // Where the path to leg 1 begins. The inbound course of a turn is measured from here.
    Point start = {};
    int32_t legCount = 0;
    std::vector<Sequence> sequences;
};

// One log serves the whole program, so the log commands and the readers that take no runner see
// the same state.
NavLog& Log() {
    static NavLog log;
    return log;
}

// The turn anticipation expected for the remembered leg 1: R tan(A/2) plus the
// roll-in margin, within the ground speed's limit. Negative for a fly-over fix
// or a fix with nothing after it to turn to.
double AnticipationNm(ScenarioRunner& runner, const NavLog& log) {
    if (log.leg1.flyOver || !log.leg2.present || log.leg2.discontinuity) return -1.0;
    const auto* afds = HubRecord<AfdsRecord>(runner, HUB_ENTRY_AFDS);
    const int32_t selector = afds != nullptr ? afds->bankLimitSelector : 0;
    // Position 0 and values outside 1..5 take the 25 degrees of entry 0, which also covers a
    // missing record.
    const double bankDeg = selector > 0 && selector < 6 ? kBankBySelectorDeg[selector] : kBankBySelectorDeg[0];
    const AirData air = runner.Sim().Flight().Derived();
    const double speed = air.tasKt * kMetresPerSecondPerKnot;
    // At 300 kt true airspeed the speed is 154.3 m/s, and a bank of 25 degrees gives a radius of
    // 5209 m, or 2.81 nm.
    const double radiusNm = speed * speed / (std::tan(bankDeg * kDegToRad) * kStandardGravity) / kMetresPerNm;
    // Folding the difference keeps a turn through north small: inbound 350 and outbound 020 differ
    // by -330, which folds to a turn of 30 degrees.
    const double turnDeg = std::fabs(FoldDeg(CourseDeg(log.leg1.position, log.leg2.position) -
                                             CourseDeg(log.start, log.leg1.position)));
    const double groundSpeedKt = std::hypot(air.groundNorthKt, air.groundEastKt);
    // With that radius of 2.81 nm, a turn of 90 degrees gives 2.81 + 0.6 = 3.41 nm. A turn of 150
    // degrees would give about 11.1 nm, but at 300 kt of ground speed the limit is 8.25 nm.
    return std::min(std::tan(turnDeg / 2.0 * kDegToRad) * radiusNm + kRollInMarginNm,
                    groundSpeedKt * kLeadLimitNmPerKnot);
}

std::string ClockText(ScenarioRunner& runner) {
    const SimState& state = runner.Sim().State();
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", static_cast<int>(state.Token(kTokenHour)) % 100,
                  static_cast<int>(state.Token(kTokenMinute)) % 100, static_cast<int>(state.Token(kTokenSecond)) % 100);
    return text;
}

// A negative anticipation selects the line without that figure, as used for fly-over fixes and for
// events that are not a passing.
void PrintEvent(ScenarioRunner& runner, const char* what, const std::string& ident, double distanceNm,
                double anticipationNm) {
    const AircraftState& a = runner.Sim().Flight().Aircraft();
    char text[200];
    if (anticipationNm >= 0.0) {
        std::snprintf(text, sizeof(text), "lnav %s %s %-7s at %5.2f nm (anticipation %4.2f nm) %6.0f ft %4.0f kt",
                      ClockText(runner).c_str(), what, ident.c_str(), distanceNm, anticipationNm, a.altitudeFt,
                      a.iasKt);
    } else {
        std::snprintf(text, sizeof(text), "lnav %s %s %-7s at %5.2f nm %6.0f ft %4.0f kt", ClockText(runner).c_str(),
                      what, ident.c_str(), distanceNm, a.altitudeFt, a.iasKt);
    }
    runner.Out() << text << "\n";
}

// The clock as a fraction of hours, in the unit of the FMC's predictions: 14:30:36 is 14.51.
double ClockHours(ScenarioRunner& runner) {
    const SimState& state = runner.Sim().State();
    return state.Token(kTokenHour) + state.Token(kTokenMinute) / 60.0 + state.Token(kTokenSecond) / 3600.0;
}

// Hours of the day (the FMC's times count days too) as hh:mm.
std::string HoursText(double hours) {
    // Whole days fall away, so 25.5 prints as 01:30, and a negative time is moved up into the day.
    double h = std::fmod(hours, 24.0);
    if (h < 0.0) h += 24.0;
    // Rounding can reach 1440 minutes, as 23.995 hours does; the remainder turns that into 00:00
    // instead of 24:00.
    const int minutes = static_cast<int>(std::lround(h * 60.0)) % (24 * 60);
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

const PerformanceRecord* Performance(ScenarioRunner& runner) {
    const auto* data = HubRecord<FmcDataTable>(runner, HUB_ENTRY_FMC_DATA_TABLE);
    return data != nullptr ? data->performance : nullptr;
}

// What the FMC predicted for a waypoint when the log began, against what was flown.
void PrintAgainstPrediction(ScenarioRunner& runner, NavLog& log, const std::string& ident) {
    const auto it = log.predicted.find(ident);
    if (it == log.predicted.end()) return;
    const Prediction& p = it->second;
    const AircraftState& a = runner.Sim().Flight().Aircraft();
    const PerformanceRecord* performance = Performance(runner);
    const double fuel = performance != nullptr ? performance->fuelWeight : 0.0;
    const double flownHours = ClockHours(runner);
    // Taking out whole days is not enough around midnight. Predicted at 23.9 and flown at 0.1
    // gives -1428 minutes, which the lines below turn into 12 minutes late. The result lies within
    // half a day either way, positive when late.
    double errorMin = std::fmod(flownHours - p.etaHours, 24.0) * 60.0;
    if (errorMin > 720.0) errorMin -= 1440.0;
    if (errorMin < -720.0) errorMin += 1440.0;
    log.worstTimeErrorMin = std::max(log.worstTimeErrorMin, std::fabs(errorMin));
    log.worstFuelErrorKlb = std::max(log.worstFuelErrorKlb, std::fabs(fuel - p.fuelKlb));
    char text[200];
    std::snprintf(text, sizeof(text), "vnav %-7s predicted %s %6d ft %5.1f klb, flown %s %6.0f ft %5.1f klb",
                  ident.c_str(), HoursText(p.etaHours).c_str(), p.altitudeFt, p.fuelKlb, HoursText(flownHours).c_str(),
                  a.altitudeFt, fuel);
    runner.Out() << text << "\n";
}

// A change of leg 1 by one leg less: passed (the cycle's passed leg changed),
// the end of the route, a leg dropped before a discontinuity, or an edit of the
// route (a direct-to) that took it out.
void ObserveFrame(ScenarioRunner& runner) {
    // The log still holds the previous frame until the assignments at the end, and the distance
    // and anticipation are worked out from that older route with the aircraft as it is now.
    NavLog& log = Log();
    const FmcRoute* route = FlownRoute(runner);
    const RouteLeg* first = FirstLeg(route);
    const LegSeen leg1 = See(first);
    const LegSeen passed = See(PassedLeg(runner));
    const int32_t legCount = route != nullptr ? route->legCount : 0;
    // The count must fall by exactly one and the first leg must differ. A leg deleted further down
    // the route leaves the first leg alone, and a count that falls by several is taken as a new
    // route, so neither prints a line.
    const bool oneLegLess = log.leg1.present && legCount == log.legCount - 1 && !SameLeg(leg1, log.leg1);
    if (oneLegLess) {
        const double distanceNm = DistanceNm(AircraftPoint(runner), log.leg1.position);
        // Both halves are needed: the cycle must have moved its passed leg in this frame, and to
        // the very fix that was leg 1. Only such a passing enters the sequences that the values
        // read.
        if (!SameLeg(passed, log.passed) && passed.ident == log.leg1.ident) {
            const double anticipationNm = AnticipationNm(runner, log);
            log.sequences.push_back({distanceNm, anticipationNm});
            PrintEvent(runner, "passed", log.leg1.ident, distanceNm, anticipationNm);
            if (log.vnav) PrintAgainstPrediction(runner, log, log.leg1.ident);
        } else if (legCount == 0) {
            PrintEvent(runner, "end of route at", log.leg1.ident, distanceNm, -1.0);
            if (log.vnav) PrintAgainstPrediction(runner, log, log.leg1.ident);
        } else if (leg1.discontinuity) {
            PrintEvent(runner, "discontinuity after", log.leg1.ident, distanceNm, -1.0);
        } else {
            PrintEvent(runner, "route changed, left", log.leg1.ident, distanceNm, -1.0);
        }
    }
    // Done on every frame, event or not, and after the printing, because AnticipationNm needs the
    // old legs and the old start.
    log.passed = passed;
    log.leg1 = leg1;
    log.leg2 = See(first != nullptr ? first->next : nullptr);
    log.start = route != nullptr ? Point{route->startLatitude, route->startLongitude} : Point{};
    log.legCount = legCount;
}

Result StartLog(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    NavLog& log = Log();
    // Read before the reset below clears it. It tells whether this runner's flight already calls
    // ObserveFrame.
    const bool observing = log.observer == &runner;
    // A repeated command starts from nothing: sequences, worst errors and predictions go, and so
    // does the vnav mode until StartVnavLog sets it again.
    log = NavLog{};
    log.observer = &runner;
    // Takes the present route as the starting point. The cleared log has no leg 1, so this call
    // prints nothing.
    ObserveFrame(runner);
    // Added once for a runner, or each passing would be examined twice in a frame. The observer
    // keeps a reference, so the runner must live as long as frames are flown.
    if (!observing) runner.Sim().Flight().AddFrameObserver([&runner] { ObserveFrame(runner); });
    return ScenarioRunner::Done();
}

// The lnav log, with each waypoint's predictions as they stand now kept to be
// printed against what is flown when it is passed.
Result StartVnavLog(ScenarioRunner& runner, const Args& args) {
    if (!args.empty()) return ScenarioRunner::Error({});
    // Must come first, since StartLog clears the whole log, including the mode and the predictions
    // set below.
    Result result = StartLog(runner, args);
    NavLog& log = Log();
    log.vnav = true;
    int steps = 0;
    for (const RouteLeg* leg = FirstLeg(FlownRoute(runner)); leg != nullptr && steps < kChainWalkLimit;
         leg = leg->next, ++steps) {
        // A discontinuity is no waypoint, and a time of zero is taken as no prediction. Such a leg
        // can still be passed, but then has no vnav line.
        if (leg->isDiscontinuity != 0 || leg->predictedEta == 0.0f) continue;
        log.predicted[std::string(leg->ident, strnlen(leg->ident, sizeof(leg->ident)))] = {
            leg->predictedEta, leg->altitude, leg->predictedFuel};
        char text[160];
        std::snprintf(text, sizeof(text), "vnav %-7s predicted %s %6d ft %5.1f klb",
                      std::string(leg->ident, strnlen(leg->ident, sizeof(leg->ident))).c_str(),
                      HoursText(leg->predictedEta).c_str(), leg->altitude, leg->predictedFuel);
        runner.Out() << text << "\n";
    }
    // The summary is left out when there is no performance record; the log runs all the same.
    if (const PerformanceRecord* p = Performance(runner)) {
        char text[200];
        std::snprintf(text, sizeof(text),
                      "vnav top of climb %s %.0f nm, top of descent %s %.0f nm, destination %s %.0f nm %.1f klb",
                      HoursText(p->topOfClimbEta).c_str(), p->topOfClimbDistance, HoursText(p->topOfDescentEta).c_str(),
                      p->topOfDescentDistance, HoursText(p->destinationEta).c_str(), p->destinationDistance,
                      p->destinationFuel);
        runner.Out() << text << "\n";
    }
    return result;
}

const ScenarioRunner::ExtensionCommand kNavCommands[] = {
    {"lnav log", "lnav log", ScenarioRunner::When::WithSimulator, StartLog},
    {"vnav log", "vnav log", ScenarioRunner::When::WithSimulator, StartVnavLog},
};

// Gives the position of the fix being flown to, or an error when there is no route or a
// discontinuity comes first. Success also means that FlownRoute is not null at that moment.
bool LegOne(ScenarioRunner& runner, Point* fix, std::string* error) {
    const RouteLeg* leg = FirstLeg(FlownRoute(runner));
    if (leg == nullptr || leg->isDiscontinuity != 0) {
        *error = "no active leg";
        return false;
    }
    *fix = {leg->latitude, leg->longitude};
    return true;
}

// Parsing only chooses a reader; the value is worked out when the reader is called, so it follows
// the flight. The position moves past the name on success and stays put on an error.
bool ParseNavValue(ScenarioRunner& runner, const Args& args, size_t* position, std::string* text,
                   ScenarioRunner::ValueReader* reader, std::string* error) {
    if (*position >= args.size()) {
        *error = "expected lnav togo, leftofleg, trackerror, positionerror, sequenced, anticipationerror, timeerror or fuelerror";
        return false;
    }
    const std::string name = args[*position].text;
    ScenarioRunner* scenario = &runner;
    if (name == "togo") {
        *reader = [scenario](double* value, std::string* readError) {
            Point fix;
            if (!LegOne(*scenario, &fix, readError)) return false;
            *value = DistanceNm(AircraftPoint(*scenario), fix);
            return true;
        };
    } else if (name == "leftofleg") {
        // The aircraft's distance left of the active leg's great circle, from the
        // route's start to leg 1 (nm; negative right): where an offset is flown.
        *reader = [scenario](double* value, std::string* readError) {
            Point fix;
            if (!LegOne(*scenario, &fix, readError)) return false;
            // Not null here, because LegOne has just found a leg on the same route.
            const FmcRoute* route = FlownRoute(*scenario);
            const Point start = {route->startLatitude, route->startLongitude};
            const Point aircraft = AircraftPoint(*scenario);
            const double d13 = CentralAngle(start, aircraft);
            // Positive when the aircraft bears to the right of the leg, hence the minus sign
            // below. With the leg at 090 and the aircraft 10 nm out on 080, the turn is -10
            // degrees and the value is about 1.74 nm left.
            const double turn = (CourseDeg(start, aircraft) - CourseDeg(start, fix)) * kDegToRad;
            *value = -std::asin(std::sin(d13) * std::sin(turn)) * kNmPerRadian;
            return true;
        };
    } else if (name == "trackerror") {
        *reader = [scenario](double* value, std::string* readError) {
            Point fix;
            if (!LegOne(*scenario, &fix, readError)) return false;
            const AirData air = scenario->Sim().Flight().Derived();
            // East before north gives degrees clockwise from north, but in -180..180. Folding the
            // difference below settles that: a track of -90 against a course of 270 is an error of
            // 0. The course is the one from the aircraft straight to the fix, not that of the leg.
            const double trackDeg = std::atan2(air.groundEastKt, air.groundNorthKt) / kDegToRad;
            *value = std::fabs(FoldDeg(trackDeg - CourseDeg(AircraftPoint(*scenario), fix)));
            return true;
        };
    } else if (name == "positionerror") {
        *reader = [scenario](double* value, std::string* readError) {
            const auto* data = HubRecord<FmcDataTable>(*scenario, HUB_ENTRY_FMC_DATA_TABLE);
            if (data == nullptr || data->fmcState == nullptr) {
                *readError = "the FMC has not published its state";
                return false;
            }
            const Point fmc = {data->fmcState->fmcLatitude, data->fmcState->fmcLongitude};
            *value = DistanceNm(fmc, AircraftPoint(*scenario));
            return true;
        };
    } else if (name == "sequenced") {
        *reader = [](double* value, std::string*) {
            *value = static_cast<double>(Log().sequences.size());
            return true;
        };
    } else if (name == "anticipationerror") {
        *reader = [](double* value, std::string* readError) {
            double worst = -1.0;
            for (const Sequence& s : Log().sequences) {
                // Fly-over fixes are left out. A fix passed at 3.60 nm with 3.41 nm expected
                // counts 0.19 nm, and the largest such difference is the value.
                if (s.anticipationNm >= 0.0) worst = std::max(worst, std::fabs(s.distanceNm - s.anticipationNm));
            }
            // With nothing to measure this is an error, so a script cannot mistake an empty log
            // for a perfect one.
            if (worst < 0.0) {
                *readError = "no fly-by fix sequenced since lnav log";
                return false;
            }
            *value = worst;
            return true;
        };
    } else if (name == "timeerror" || name == "fuelerror") {
        const bool time = name == "timeerror";
        *reader = [time](double* value, std::string* readError) {
            // The largest error since the log began, in minutes for the time and in thousands of
            // pounds for the fuel, without its sign.
            const double worst = time ? Log().worstTimeErrorMin : Log().worstFuelErrorKlb;
            if (worst < 0.0) {
                *readError = "no predicted waypoint passed since vnav log";
                return false;
            }
            *value = worst;
            return true;
        };
    } else {
        *error = "no lnav value " + name;
        return false;
    }
    *position += 1;
    *text = "lnav " + name;
    return true;
}

}  // namespace

// The set points into the static table, so it stays valid after the return.
ScenarioRunner::ExtensionCommandSet NavCommandSet() {
    return {kNavCommands, sizeof(kNavCommands) / sizeof(kNavCommands[0])};
}

ScenarioRunner::ValueSource NavValueSource() { return {"lnav", ParseNavValue}; }

}  // namespace sim
