// The simulator's traffic: scripted intruders that fly straight on at their
// heading, ground speed and vertical speed, and the service "ITrafficInfo"
// (panel/traffic_info.h) through which gauges see them. The simulator owns one;
// it moves the intruders at the start of every frame, after the aircraft.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panel/traffic_info.h"

namespace sim {

struct Intruder {
    uint32_t objectId;        // 1, 2, ... in the order the script names them
    std::string atcId;        // the script's name for it
    double latitudeDeg;
    double longitudeDeg;
    double altitudeFt;
    double trueHeadingDeg;
    double groundSpeedKt;
    double verticalSpeedFpm;
};

class TrafficService {
public:
    TrafficService();
    // No intruders, object ids from 1 again.
    void Reset();
    // Adds an intruder by its name, or moves the one of that name.
    void Place(const Intruder& placed);
    bool Remove(const std::string& atcId);
    const Intruder* Find(const std::string& atcId) const;
    const std::vector<Intruder>& Intruders() const { return intruders_; }

    // The intruders fly on for ms.
    void Advance(uint32_t ms);
    // Where the aircraft is now, for the service's radius query.
    void SetOwnPosition(double latitudeDeg, double longitudeDeg);

    // The registered service object for its name (kTrafficServiceName), else NULL.
    void* RegisteredService(const char* name);
    // The ITrafficInfo interface the service object answers.
    ITrafficInfo* Interface() { return &info_.info; }
    // The ids of the intruders within radiusM of the aircraft, in the order placed.
    uint32_t ObjectsWithin(double radiusM, uint32_t maxCount, uint32_t* ids) const;

    // Great-circle distance in metres on the simulator's sphere.
    static double DistanceM(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg);

    // The C objects the gauges hold: each knows its service.
    struct ServiceObject {
        IPanelService service;
        TrafficService* owner;
    };
    struct InfoObject {
        ITrafficInfo info;
        TrafficService* owner;
    };

private:
    ServiceObject service_;
    InfoObject info_;
    std::vector<Intruder> intruders_;
    uint32_t nextObjectId_ = 1;
    double ownLatitudeDeg_ = 0.0;
    double ownLongitudeDeg_ = 0.0;
};

}  // namespace sim
