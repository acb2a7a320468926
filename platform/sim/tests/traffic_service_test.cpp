/*
 * Checks the traffic service from both of its sides. The tests place, move, advance and remove
 * intruders through TrafficService itself, then read them the way a gauge does, through the
 * function table of the ITrafficInfo that InterfaceOf fetches. Object ids tie the sides together:
 * they are handed out in the order of placing, from 1, and the gauge's calls name an intruder by
 * them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "sim/traffic_service.h"

namespace sim {
namespace {

// Builds the description only; the object id is left zero here and is given out when Place takes
// the intruder in.
Intruder At(const char* name, double lat, double lon, double altFt, double hdg, double kt, double fpm) {
    Intruder intruder = {};
    intruder.atcId = name;
    intruder.latitudeDeg = lat;
    intruder.longitudeDeg = lon;
    intruder.altitudeFt = altFt;
    intruder.trueHeadingDeg = hdg;
    intruder.groundSpeedKt = kt;
    intruder.verticalSpeedFpm = fpm;
    return intruder;
}

// The interface as a gauge reaches it: the service object, then ITrafficInfo by name.
ITrafficInfo* InterfaceOf(TrafficService& traffic) {
    // Two steps, each by name: the service object first, then the interface from its QueryService.
    // The functions sit in a table and take their own object as the first argument.
    auto* service = static_cast<IPanelService*>(traffic.RegisteredService(kTrafficServiceName));
    if (service == nullptr) return nullptr;
    return static_cast<ITrafficInfo*>(service->functions->QueryService(service, kTrafficServiceName));
}

TEST(TrafficService, AnswersOnlyUnderItsNameAndListsTheIntrudersWithinTheRadius) {
    TrafficService traffic;
    EXPECT_EQ(traffic.RegisteredService("IWeatherInfo"), nullptr);
    ITrafficInfo* info = InterfaceOf(traffic);
    ASSERT_NE(info, nullptr);
    auto* service = static_cast<IPanelService*>(traffic.RegisteredService(kTrafficServiceName));
    EXPECT_EQ(service->functions->QueryService(service, "IOther"), nullptr);

    // A degree of latitude is 60 nm, so on the same meridian 0.5 degrees is 30 nm and 0.7 is 42.
    traffic.SetOwnPosition(47.0, -122.0);
    traffic.Place(At("NEAR", 47.5, -122.0, 9000, 180, 300, 0));    // 30 nm north
    traffic.Place(At("FAR", 47.7, -122.0, 9000, 180, 300, 0));     // 42 nm north
    traffic.Place(At("CLOSE", 47.1, -122.0, 9000, 180, 300, 0));
    UINT32 ids[4] = {};
    // 74080 m is 40 x 1852, that is 40 nm: FAR, with id 2, drops out. The ids come in the order of
    // placing, not of distance, as CLOSE is nearer than NEAR but listed after it.
    EXPECT_EQ(info->functions->GetObjectsInRadius(info, 74080.0, 4, ids), 2u);
    EXPECT_EQ(ids[0], 1u);
    EXPECT_EQ(ids[1], 3u);
    // The count is held to the caller's room.
    EXPECT_EQ(info->functions->GetObjectsInRadius(info, 74080.0, 1, ids), 1u);
}

TEST(TrafficService, GivesEachVariableInItsUnitAndRefusesTheRest) {
    TrafficService traffic;
    ITrafficInfo* info = InterfaceOf(traffic);
    traffic.Place(At("N123AB", 47.25, -122.5, 11000, 90, 250, -1500));
    const auto& f = *info->functions;
    const ENUM feet = f.GetUnitId(info, "FEET");
    const ENUM degrees = f.GetUnitId(info, "degrees");
    const ENUM altitude = f.GetVariableId(info, "PLANE ALTITUDE");
    const ENUM vs = f.GetVariableId(info, "VELOCITY WORLD Y");
    const ENUM fpm = f.GetUnitId(info, "FEET PER MINUTE");
    EXPECT_EQ(f.GetVariableId(info, "PLANE BANK DEGREES"), kTrafficUnknownId);
    FLOAT64 value = 0.0;
    EXPECT_TRUE(f.GetObjectValue(info, 1, altitude, feet, &value, 0));
    EXPECT_DOUBLE_EQ(value, 11000.0);
    EXPECT_TRUE(f.GetObjectValue(info, 1, vs, fpm, &value, 0));
    EXPECT_DOUBLE_EQ(value, -1500.0);
    // The unit must suit the variable: an altitude is refused in degrees. An object or a variable
    // that does not exist is refused too.
    EXPECT_FALSE(f.GetObjectValue(info, 1, altitude, degrees, &value, 0));
    EXPECT_FALSE(f.GetObjectValue(info, 2, altitude, feet, &value, 0));
    EXPECT_FALSE(f.GetObjectValue(info, 1, kTrafficUnknownId, feet, &value, 0));

    char buffer[16];
    // Filled with x so that the comparison below holds only if the call writes the closing zero
    // itself.
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_TRUE(f.GetObjectText(info, 1, f.GetVariableId(info, "ATC ID"), buffer, sizeof(buffer), 0));
    EXPECT_STREQ(buffer, "N123AB");
    // A number can't be fetched as a text.
    EXPECT_FALSE(f.GetObjectText(info, 1, altitude, buffer, sizeof(buffer), 0));
    EXPECT_FALSE(f.UsesObjectNames(info));
    EXPECT_STREQ(f.GetObjectName(info, 1), "N123AB");
    EXPECT_EQ(f.GetObjectName(info, 9), nullptr);
}

TEST(TrafficService, IntrudersFlyOnAndKeepTheirIdsWhenMovedOrOthersGo) {
    TrafficService traffic;
    traffic.Place(At("A", 47.0, -122.0, 10000, 90, 360, 600));
    traffic.Place(At("B", 47.0, -122.0, 10000, 0, 360, 0));
    // 360 knots for a minute is 6 nm. B flies due north, so its latitude grows by 6/60 = 0.1
    // degrees; A flies east and climbs 600 feet.
    traffic.Advance(60000);   // a minute: 6 nm
    const Intruder* a = traffic.Find("A");
    const Intruder* b = traffic.Find("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(a->altitudeFt, 10600.0, 1e-6);
    EXPECT_NEAR(TrafficService::DistanceM(47.0, -122.0, a->latitudeDeg, a->longitudeDeg), 6 * 1852.0, 15.0);
    EXPECT_NEAR(b->latitudeDeg, 47.1, 1e-9);

    EXPECT_TRUE(traffic.Remove("A"));
    EXPECT_FALSE(traffic.Remove("A"));
    // B exists, so placing it again moves it and leaves its id at 2. C is new and gets 3: the id 1
    // that A gave up is not used again.
    traffic.Place(At("B", 48.0, -122.0, 5000, 0, 0, 0));
    traffic.Place(At("C", 48.0, -122.0, 5000, 0, 0, 0));
    // Looked up anew, since the pointers found above were taken before the list changed.
    EXPECT_EQ(traffic.Find("B")->objectId, 2u);
    EXPECT_EQ(traffic.Find("B")->altitudeFt, 5000.0);
    EXPECT_EQ(traffic.Find("C")->objectId, 3u);
}

}  // namespace
}  // namespace sim
