// A small route builder for the tests: legs held by the fixture, linked in order,
// indexed from 1, with no constraints and empty winds.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "fmc/nav/earth_geometry.h"
#include "fmc/nav/nav_records.h"

struct RouteFixture {
    FmcRoute route{};
    std::vector<std::unique_ptr<RouteLeg>> legs;

    RouteFixture() {
        route.offsetStartLatitude = route.offsetStartLongitude = kNoPosition;
        route.startLatitude = route.startLongitude = kNoPosition;
    }

    RouteLeg& Add(const char* ident, double lat, double lon) {
        auto leg = std::make_unique<RouteLeg>();
        std::memset(leg.get(), 0, sizeof(RouteLeg));
        std::memcpy(leg->ident, ident, strnlen(ident, sizeof(leg->ident) - 1));
        leg->latitude = lat;
        leg->longitude = lon;
        leg->altitudeState = kNoConstraint;
        leg->speedState = kNoConstraint;
        leg->offsetLatitude = leg->offsetLongitude = kNoPosition;
        for (LegWindSlot& wind : leg->winds) {
            wind.altitudeFt = -1000;
            wind.speedKt = -1;
        }
        if (!legs.empty()) {
            legs.back()->next = leg.get();
            leg->prev = legs.back().get();
        }
        leg->index = static_cast<int16_t>(legs.size() + 1);
        legs.push_back(std::move(leg));
        route.legCount = static_cast<int32_t>(legs.size());
        route.legs = legs.back().get();
        return *legs.back();
    }

    // Courses and distances to the next fix, as the route code stores them.
    void ComputeCourses() {
        for (auto& leg : legs) {
            if (leg->next == nullptr) continue;
            DistanceAndCourse(leg->latitude, leg->longitude, leg->next->latitude, leg->next->longitude,
                              &leg->distance, &leg->course);
        }
    }

    RouteLeg& operator[](size_t i) { return *legs[i]; }
};
