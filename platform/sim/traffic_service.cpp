/*
 * Keeps the scripted intruders, flies them along their headings and answers the gauges' queries
 * through tables of C functions. A gauge gets the service object from RegisteredService, asks its
 * QueryService for the information interface, and then turns names into ids and ids into values.
 * Every call finds its way back to the TrafficService through the owner pointer stored beside the
 * interface. Radius queries measure from the position last given to SetOwnPosition, so that must
 * be kept current as the aircraft moves.
 */
#include "sim/traffic_service.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace sim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
// The simulator's earth: a sphere of the mean radius.
constexpr double kEarthRadiusM = 6371008.8;

// The numeric variables index kVariableUnit and must keep its order. VAR_ATC_ID stays after them,
// because GetObjectValue uses it as the upper bound of the numeric range.
enum TrafficVariable : ENUM {
    VAR_LATITUDE = 0,
    VAR_LONGITUDE,
    VAR_ALTITUDE,
    VAR_HEADING_TRUE,
    VAR_GROUND_VELOCITY,
    VAR_VELOCITY_WORLD_Y,
    VAR_ATC_ID,
};
enum TrafficUnit : ENUM {
    UNIT_DEGREES = 0,
    UNIT_FEET,
    UNIT_KNOTS,
    UNIT_FEET_PER_MINUTE,
};

struct NamedId {
    const char* name;
    ENUM id;
};
const NamedId kVariables[] = {
    {"PLANE LATITUDE", VAR_LATITUDE},
    {"PLANE LONGITUDE", VAR_LONGITUDE},
    {"PLANE ALTITUDE", VAR_ALTITUDE},
    {"PLANE HEADING DEGREES TRUE", VAR_HEADING_TRUE},
    {"GROUND VELOCITY", VAR_GROUND_VELOCITY},
    {"VELOCITY WORLD Y", VAR_VELOCITY_WORLD_Y},
    {"ATC ID", VAR_ATC_ID},
};
const NamedId kUnits[] = {
    {"DEGREES", UNIT_DEGREES},
    {"FEET", UNIT_FEET},
    {"KNOTS", UNIT_KNOTS},
    {"FEET PER MINUTE", UNIT_FEET_PER_MINUTE},
};
// Each numeric variable in the one unit the service gives it.
const TrafficUnit kVariableUnit[] = {UNIT_DEGREES, UNIT_DEGREES, UNIT_FEET, UNIT_DEGREES, UNIT_KNOTS,
                                     UNIT_FEET_PER_MINUTE};

template <size_t N>
ENUM FindId(const NamedId (&table)[N], PCSTRINGZ name) {
    if (name == nullptr) return kTrafficUnknownId;
    for (const NamedId& entry : table) {
        // Variable and unit names match without regard to case, unlike the service name, which
        // must match exactly.
        if (strcasecmp(entry.name, name) == 0) return entry.id;
    }
    return kTrafficUnknownId;
}

TrafficService* OwnerOf(ITrafficInfo* self) {
    // The cast holds because the interface is the first member of InfoObject, so both share one
    // address; it must stay first.
    return self != nullptr ? reinterpret_cast<TrafficService::InfoObject*>(self)->owner : nullptr;
}

// The pointer leads into the service's vector and is good only until intruders are added or
// removed.
const Intruder* ObjectOf(ITrafficInfo* self, UINT32 objectId) {
    TrafficService* owner = OwnerOf(self);
    if (owner == nullptr) return nullptr;
    for (const Intruder& intruder : owner->Intruders()) {
        if (intruder.objectId == objectId) return &intruder;
    }
    return nullptr;
}

ENUM FSAPI GetVariableId(ITrafficInfo*, PCSTRINGZ name) { return FindId(kVariables, name); }
ENUM FSAPI GetUnitId(ITrafficInfo*, PCSTRINGZ name) { return FindId(kUnits, name); }

// Declared ahead because the function table takes its address before the definition.
UINT32 FSAPI GetObjectsInRadius(ITrafficInfo* self, FLOAT64 radiusM, UINT32 maxCount, UINT32* ids);

BOOL FSAPI GetObjectValue(ITrafficInfo* self, UINT32 objectId, ENUM variable, ENUM unit, FLOAT64* value, SINT32) {
    const Intruder* object = ObjectOf(self, objectId);
    // The range test must come before the unit test, which uses the variable as an array index.
    if (object == nullptr || value == nullptr || variable < VAR_LATITUDE || variable >= VAR_ATC_ID) return FALSE;
    // Nothing is converted: an altitude asked for in any unit but feet returns FALSE and leaves
    // the caller's value untouched.
    if (unit != kVariableUnit[variable]) return FALSE;
    switch (variable) {
        case VAR_LATITUDE: *value = object->latitudeDeg; break;
        case VAR_LONGITUDE: *value = object->longitudeDeg; break;
        case VAR_ALTITUDE: *value = object->altitudeFt; break;
        case VAR_HEADING_TRUE: *value = object->trueHeadingDeg; break;
        case VAR_GROUND_VELOCITY: *value = object->groundSpeedKt; break;
        default: *value = object->verticalSpeedFpm; break;
    }
    return TRUE;
}

BOOL FSAPI GetObjectText(ITrafficInfo* self, UINT32 objectId, ENUM variable, PSTRINGZ buffer, UINT32 size, SINT32) {
    const Intruder* object = ObjectOf(self, objectId);
    if (object == nullptr || variable != VAR_ATC_ID || buffer == nullptr || size == 0) return FALSE;
    // An id longer than the buffer is cut, and the terminator is written only if there is room.
    // For a four-letter id, size 8 gives the letters and a terminator, while size 4 gives the
    // letters alone.
    const size_t length = std::min<size_t>(object->atcId.size(), size);
    std::memcpy(buffer, object->atcId.data(), length);
    if (length < size) buffer[length] = '\0';
    return TRUE;
}

// The simulator knows its traffic by ATC id.
BOOL FSAPI UsesObjectNames(ITrafficInfo*) { return FALSE; }

PCSTRINGZ FSAPI GetObjectName(ITrafficInfo* self, UINT32 objectId) {
    const Intruder* object = ObjectOf(self, objectId);
    // The text belongs to the intruder, so the pointer must not be kept once that intruder may be
    // replaced or removed.
    return object != nullptr ? object->atcId.c_str() : nullptr;
}

// The entries are matched to the interface by position, so their order must follow
// ITrafficInfoFunctions.
const ITrafficInfoFunctions kInfoFunctions = {GetVariableId,  GetUnitId,       GetObjectsInRadius, GetObjectValue,
                                              GetObjectText,  UsesObjectNames, GetObjectName};

void* FSAPI QueryService(IPanelService* self, PCSTRINGZ name) {
    if (self == nullptr || name == nullptr || std::strcmp(name, kTrafficServiceName) != 0) return nullptr;
    TrafficService* owner = reinterpret_cast<TrafficService::ServiceObject*>(self)->owner;
    return owner != nullptr ? owner->Interface() : nullptr;
}

const IPanelServiceFunctions kServiceFunctions = {QueryService};

UINT32 FSAPI GetObjectsInRadius(ITrafficInfo* self, FLOAT64 radiusM, UINT32 maxCount, UINT32* ids) {
    TrafficService* owner = OwnerOf(self);
    if (owner == nullptr || ids == nullptr) return 0;
    return owner->ObjectsWithin(radiusM, maxCount, ids);
}

}  // namespace

TrafficService::TrafficService() {
    // Both objects store this service's address and are handed out by pointer, so the service must
    // stay at one address while gauges use it.
    service_ = {{&kServiceFunctions}, this};
    info_ = {{&kInfoFunctions}, this};
}

void TrafficService::Reset() {
    intruders_.clear();
    // Ids are used again from here, so an id kept from before a reset may come to name another
    // intruder. The aircraft's own position is not reset.
    nextObjectId_ = 1;
}

void TrafficService::Place(const Intruder& placed) {
    for (Intruder& intruder : intruders_) {
        if (intruder.atcId == placed.atcId) {
            // The assignment overwrites the whole intruder, so its id is saved first; a gauge that
            // holds the id goes on following the same aircraft.
            const uint32_t id = intruder.objectId;
            intruder = placed;
            intruder.objectId = id;
            return;
        }
    }
    intruders_.push_back(placed);
    // Remove never gives ids back, so a name that is removed and placed again gets a new one.
    intruders_.back().objectId = nextObjectId_++;
}

bool TrafficService::Remove(const std::string& atcId) {
    const auto removed = std::remove_if(intruders_.begin(), intruders_.end(),
                                        [&](const Intruder& intruder) { return intruder.atcId == atcId; });
    // This must be read before the erase, which invalidates the iterator.
    const bool found = removed != intruders_.end();
    intruders_.erase(removed, intruders_.end());
    return found;
}

const Intruder* TrafficService::Find(const std::string& atcId) const {
    for (const Intruder& intruder : intruders_) {
        if (intruder.atcId == atcId) return &intruder;
    }
    return nullptr;
}

// Straight and level in the horizontal: along the heading at the ground speed.
void TrafficService::Advance(uint32_t ms) {
    const double dt = ms / 1000.0;
    for (Intruder& intruder : intruders_) {
        // Knots times seconds over 3600 gives nautical miles, and 60 of them make a degree of
        // latitude. At 360 kt, 10 s cover 1 NM; heading east at latitude 60, where the cosine is
        // 0.5, that is about 0.033 degrees of longitude.
        const double movedNm = intruder.groundSpeedKt * dt / 3600.0;
        const double heading = intruder.trueHeadingDeg * kDegToRad;
        intruder.latitudeDeg = std::clamp(intruder.latitudeDeg + movedNm * std::cos(heading) / 60.0, -89.9, 89.9);
        // Meridians draw together toward the poles, so the same distance spans more longitude. The
        // floor of 0.01 takes over above about 89.4 degrees and limits how far one step can turn.
        const double cosine = std::max(std::cos(intruder.latitudeDeg * kDegToRad), 0.01);
        double longitude = intruder.longitudeDeg + movedNm * std::sin(heading) / 60.0 / cosine;
        // Carries a track across the date line: 180.2 becomes -179.8.
        if (longitude > 180.0) longitude -= 360.0;
        if (longitude < -180.0) longitude += 360.0;
        intruder.longitudeDeg = longitude;
        intruder.altitudeFt += intruder.verticalSpeedFpm * dt / 60.0;
    }
}

void TrafficService::SetOwnPosition(double latitudeDeg, double longitudeDeg) {
    ownLatitudeDeg_ = latitudeDeg;
    ownLongitudeDeg_ = longitudeDeg;
}

uint32_t TrafficService::ObjectsWithin(double radiusM, uint32_t maxCount, uint32_t* ids) const {
    uint32_t count = 0;
    for (const Intruder& intruder : intruders_) {
        // The scan takes intruders in stored order, not by distance, so a small maxCount may leave
        // out the nearest. The caller's array needs room for maxCount ids.
        if (count >= maxCount) break;
        if (DistanceM(ownLatitudeDeg_, ownLongitudeDeg_, intruder.latitudeDeg, intruder.longitudeDeg) <= radiusM) {
            ids[count++] = intruder.objectId;
        }
    }
    return count;
}

void* TrafficService::RegisteredService(const char* name) {
    return name != nullptr && std::strcmp(name, kTrafficServiceName) == 0 ? &service_.service : nullptr;
}

double TrafficService::DistanceM(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg) {
    const double lat1 = lat1Deg * kDegToRad;
    const double lat2 = lat2Deg * kDegToRad;
    const double dLat = lat2 - lat1;
    const double dLon = (lon2Deg - lon1Deg) * kDegToRad;
    // The haversine formula; one degree along a meridian comes to about 111195 m. Rounding can
    // lift the root just above 1, where asin would give NaN, hence the min.
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2.0 * kEarthRadiusM * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace sim
