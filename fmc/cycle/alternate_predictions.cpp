// The four alternates of the ALTN pages: those the crew did not enter follow the
// list of the six nearest airports (skipping the inhibited ones), each gets its
// cruise altitude and speed, a predicted arrival time and fuel remaining, and the
// four are sorted by arrival time.
#include <cmath>
#include <cstring>

#include "fmc/records/fmc_records.h"
#include "fmc/cycle/alternate_predictions.h"
#include "gaugekit/records/air_data_block.h"
#include "fmc/nav/atmosphere.h"
#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/performance_model.h"
#include "fmc/nav/weight_tables.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"

namespace {

// Slot 0 sets the terms for the whole block: ComputePredictions takes its entry bits and speed
// mode, and spreads the via leg, cruise altitude and speed they imply over the four records. It
// then copies the block aside and refills the free slots from the nearest-airport list, so an
// airport that changes slot brings along a record that already holds the values just spread.
// PredictAlternates passes the named slots to PredictOne, which writes the arrival time and fuel,
// and the sort comes last. A pending or executed diversion leaves the block untouched.
constexpr int32_t kViaFixChosen = 0x02;
constexpr int32_t kAltitudeEntered = 0x10;
constexpr int32_t kEconOrLrc = 0x20;
constexpr int32_t kRouteViaFix = 2;
constexpr float kNoArrival = -1.0f;
constexpr float kNoFuelLeft = -2.0f;
constexpr double kRadToDeg = 180.0 / 3.141592654;
constexpr int32_t kIdentChars = 4;
// Below the cruise altitude by more than this the diversion starts with a climb.
constexpr double kClimbMarginFt = 100.0;
// The ground speed below which no time can be predicted.
constexpr double kSlowestGroundSpeedKt = 1.0;

// Four characters decide: a shorter ident ends at its null, and one that fills four characters
// needs no terminator.
bool SameIdent(const char* a, const char* b) { return std::strncmp(a, b, kIdentChars) == 0; }

// Time and fuel start from the present state, or from the via fix's predictions when the route
// holds that fix. Climb, descent and the cruise between them are then added to the time and taken
// from the fuel. The table's state and performance records and the cockpit must not be null, as
// they are used here unchecked.
void PredictOne(AlternateRecord& a, const CockpitStateRecord* cockpit, const FmcDataTable* table, FmcRoute* route) {
    char ident[sizeof(a.ident) + 1] = {};
    std::memcpy(ident, a.ident, sizeof(a.ident));
    const AirportRecord* airport = FindAirport(ident);
    // An unknown airport leaves the record's arrival time and fuel as they stood.
    if (airport == nullptr) return;
    const FmcStateRecord* s = table->fmcState;
    const PerformanceRecord* p = table->performance;
    const AirDataBlock* air = cockpit->airDataBlock;
    double h = air != nullptr ? air->altitudeFt : 0.0;
    double t = s->timeHours;
    double fuel = p->fuelWeight;
    const double cruise = std::trunc(a.cruiseAltitude);
    const double zfw = p->zeroFuelWeight;
    float distance = 0.0f, course = 0.0f;
    double total = 0.0, toVia = 0.0;
    const RouteLeg* via = nullptr;
    if (a.routeMode == kRouteViaFix && a.overheadLeg.ident[0] != '\0' && route != nullptr) {
        const RouteLeg* leg = FindLeg(route->legs, 1);
        if (leg != nullptr) {
            float d = 0.0f, c = 0.0f;
            DistanceAndCourse(s->fmcLatitude, s->fmcLongitude, leg->latitude, leg->longitude, &d, &c);
            double along = d;
            for (int32_t n = 0; leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
                if (std::strncmp(leg->ident, a.overheadLeg.ident, sizeof(leg->ident)) == 0) {
                    via = leg;
                    break;
                }
                along += leg->distance;
            }
            if (via != nullptr) {
                DistanceAndCourse(via->latitude, via->longitude, a.latitude, a.longitude, &distance, &course);
                toVia = along;
                total = along + distance;
                // The clock and the fuel restart from the fix's own predictions, so the cruise
                // below counts the part beyond it, total minus toVia.
                t = via->predictedEta;
                fuel = via->predictedFuel;
            }
        }
    }
    // No via fix found on the route: a direct diversion.
    if (via == nullptr) {
        DistanceAndCourse(s->fmcLatitude, s->fmcLongitude, a.latitude, a.longitude, &distance, &course);
        total = distance;
        toVia = 0.0;
    }
    if (h < cruise - kClimbMarginFt) {
        double d = 0.0, ht = 0.0, f = 0.0;
        ClimbByAltitude(p->grossWeight, h, cruise, &d, &ht, &f, cockpit, nullptr, nullptr);
        t += ht;
        fuel -= f;
        // The climb covers part of the way, so its length comes out of what is left to cruise.
        total -= d;
    }
    // A speed of 1 or more is calibrated airspeed in knots, below 1 it is Mach: 280 goes through
    // TasFromCas, 0.78 through TasFromMach.
    const double tas = a.speed >= 1.0f ? TasFromCas(a.speed, cruise) : TasFromMach(a.speed, cruise);
    // A wind speed of zero or less, such as the -1 of a freshly filled slot, means still air: the
    // ground speed is then the true airspeed.
    const double gs = a.windSpeed > 0 ? WindGroundSpeed(course * kRadToDeg, tas, a.windDirection, a.windSpeed) : tas;
    // Without a speed no time can be told: the record keeps its unset values.
    if (!(gs >= kSlowestGroundSpeedKt)) {
        a.eta = kNoArrival;
        a.fuel = kNoFuelLeft;
        return;
    }
    // First estimate of the cruise length, allowing 3 nm of descent per 1000 ft in whole numbers:
    // 25500 ft gives 76500 / 1000 = 76 nm. It serves just to lighten the weight at the start of
    // the descent, and a negative estimate burns nothing.
    const double dc = (total - toVia) - static_cast<int32_t>(cruise) * 3 / 1000;
    const double fc = dc >= 0.0 ? dc / gs * PerformanceStep(tas, cruise, fuel + zfw, cockpit->aircraftDataRecord) : 0.0;
    double dd = 0.0, td = 0.0, fd = 0.0;
    DescentByAltitude(zfw + fuel - fc, cruise, airport->elevation, &dd, &td, &fd, cockpit, p, nullptr);
    // A descent that fits leaves the rest to cruise: on a direct diversion of 200 nm with no
    // climb, a 100 nm descent and 400 kt of ground speed give tc = 0.25 h.
    if (dd <= total) {
        t += td;
        fuel -= fd;
        const double tc = ((total - toVia) - dd) / gs;
        fuel -= PerformanceStep(tas, cruise, fuel + zfw, cockpit->aircraftDataRecord) * tc;
        a.eta = static_cast<float>(t + tc);
    } else {
        double altitude = 0.0;
        // Too close for a full descent from cruise, so time and fuel are those of descending over
        // the whole distance; the altitude it returns is not used.
        DescentByDistance(zfw + fuel - fc, cruise, total, &altitude, &td, &fd, cockpit, nullptr);
        a.eta = static_cast<float>(t + td);
        fuel -= fd;
    }
    a.fuel = fuel > 0.0 ? static_cast<float>(fuel) : kNoFuelLeft;
}

}  // namespace

// Predicts the block as it stands, without refilling or sorting. ComputePredictions makes the null
// checks, so another caller must make them itself.
void PredictAlternates(CockpitStateRecord* cockpit, FmcDataTable* table, AlternateBlock* block, FmcRoute* route) {
    for (AlternateRecord& a : block->alternates) {
        if (a.ident[0] != '\0') PredictOne(a, cockpit, table, route);
    }
}

void ComputePredictions(FmcDataTable* table, CockpitStateRecord* cockpit, AlternateBlock* block, FmcRoute* route) {
    if (table == nullptr || cockpit == nullptr || block == nullptr || route == nullptr) return;
    if (table->fmcState == nullptr || table->performance == nullptr) return;
    if (block->state == ALTN_DIVERSION_PENDING || block->state == ALTN_DIVERSION_EXECUTED) return;
    AlternateRecord& first = block->alternates[0];
    const int32_t bits = first.enteredBits;
    const int32_t mode = first.speedMode;
    if ((bits & kViaFixChosen) == 0) {
        const RouteLeg* leg = FindLeg(route->legs, 1);
        if (leg != nullptr) {
            for (AlternateRecord& a : block->alternates) std::memcpy(&a.overheadLeg, leg, sizeof(a.overheadLeg));
        }
    }
    const NavGuidanceBlock& g = cockpit->navGuidance;
    if ((bits & kAltitudeEntered) == 0) {
        for (AlternateRecord& a : block->alternates) a.cruiseAltitude = static_cast<float>(g.targetAltitude);
    }
    const int32_t altitude = static_cast<int32_t>(first.cruiseAltitude);
    // Target speeds from 400 up are Mach in thousandths: 780 becomes 0.78, while 280 stays 280 kt.
    // Mach thus falls below 1, the limit PredictOne tests.
    float speed = g.targetSpeed >= 400 ? g.targetSpeed / 1000.0f : static_cast<float>(g.targetSpeed);
    bool speedSet = true;
    if ((bits & kEconOrLrc) != 0) {
        const AirDataBlock* air = cockpit->airDataBlock;
        const float weight = air != nullptr ? static_cast<float>(air->grossWeightKlb) : 0.0f;
        if (mode == ALTN_ECON) speed = InterpolatePerformanceByAltitude(weight, table->performance->costIndex, altitude, 0);
        else if (mode == ALTN_LRC) speed = InterpolatePerformanceByAltitude(weight, table->performance->costIndex, altitude, 1);
        else speedSet = false;
    }
    if (speedSet) {
        for (AlternateRecord& a : block->alternates) a.speed = speed;
    }
    // The nearest airports refill the slots the crew did not choose.
    static AlternateBlock aside;
    // The loop overwrites slots while it still looks for old records, so it searches this copy.
    // Being static, the copy is shared between calls, which must not overlap.
    std::memcpy(&aside, block, sizeof(aside));
    int32_t k = 0;
    for (int32_t i = 0; i < kAlternateCount; ++i) {
        AlternateRecord& a = block->alternates[i];
        if (a.crewEntered != 0 || (block->state == ALTN_CREW_SELECTED && block->selected == i)) continue;
        const NearestAirport* entry = nullptr;
        // The list position is the slot index plus the inhibited airports met so far, and a slot
        // left alone still uses up its position. With the second airport inhibited, slot 0 takes
        // entry 0, slot 1 passes over entry 1 (k becomes 1) and takes entry 2, and slot 2 takes
        // entry 3.
        while (k + i < kNearestAirports) {
            entry = &cockpit->nearestAirports[k + i];
            if (entry->ident[0] != '\0' && (SameIdent(entry->ident, block->inhibit1) || SameIdent(entry->ident, block->inhibit2))) {
                ++k;
                entry = nullptr;
                continue;
            }
            break;
        }
        if (entry == nullptr || entry->ident[0] == '\0') continue;
        const AlternateRecord* kept = nullptr;
        for (const AlternateRecord& old : aside.alternates) {
            if (old.ident[0] != '\0' && SameIdent(old.ident, entry->ident)) kept = &old;
        }
        // An airport already in the block keeps its record whole, wind included, even when it
        // moves to another slot.
        if (kept != nullptr) {
            std::memcpy(&a, kept, sizeof(a));
            continue;
        }
        std::memset(a.ident, 0, sizeof(a.ident));
        std::memcpy(a.ident, entry->ident, kIdentChars);
        a.latitude = entry->latitudeDeg;
        a.longitude = entry->longitudeDeg;
        a.eta = kNoArrival;
        a.cruiseAltitude = static_cast<float>(altitude);
        a.speed = speed;
        a.windSpeed = -1;
        a.oat = -2000;
        a.crewEntered = 0;
        // Bits 0x01, 0x02, 0x10 and 0x20 of slot 0 pass on, the others are dropped: 0x36 becomes
        // 0x32.
        a.enteredBits = bits & 0x33;
        a.speedMode = mode;
        std::memcpy(&a.overheadLeg, &first.overheadLeg, sizeof(a.overheadLeg));
    }
    PredictAlternates(cockpit, table, block, route);
    // A stable sort by arrival time; the selection follows its record.
    for (int pass = 0; pass < kAlternateCount; ++pass) {
        for (int i = 0; i + 1 < kAlternateCount; ++i) {
            if (block->alternates[i].eta > block->alternates[i + 1].eta) {
                AlternateRecord swap;
                std::memcpy(&swap, &block->alternates[i], sizeof(swap));
                std::memcpy(&block->alternates[i], &block->alternates[i + 1], sizeof(swap));
                std::memcpy(&block->alternates[i + 1], &swap, sizeof(swap));
                if (block->selected == i) block->selected = i + 1;
                else if (block->selected == i + 1) block->selected = i;
            }
        }
    }
    // A state outside this range means no choice is in force, so slot 0, first after the sort,
    // becomes the selection. The test relies on the order of the state values.
    if (block->state < ALTN_CREW_SELECTED || block->state > ALTN_DIVERSION_EXECUTED) {
        block->state = ALTN_FMC_CHOICE;
        block->selected = 0;
    }
}
