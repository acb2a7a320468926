#include "sim/flight/nav_receivers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "sim/flight/flight_tokens.h"

namespace sim::flight {
namespace {

// Seattle's runway 16C with its localizer at the far (south) end, the reciprocal
// 34C on the same frequency, the VOR, and lines the reader must skip.
constexpr char kNavaids[] =
    "; comment\n"
    "KSEA 16C                ISZI ILSD 47.435778-122.311231111.70T\n"
    "KSEA 34C                ITUC ILSD 47.465097-122.310975111.70T\n"
    "SEATTLE                 SEA  VORT 47.435361-122.309611116.80H\n"
    "SEA ISLAND              ZVR  NDB  49.191389-123.219722368.00L\n"
    "SHORT LINE              XX   VORD 47.0\n"
    "BAD NUMBER              BAD  VORD 47.4x5361-122.309611116.80H\n"
    "OFF THE EARTH           OFF  VORD 97.435361-122.309611116.80H\n"
    "KXXX 01                 INOR ILSD 47.435778-122.311231109.90T\n";
constexpr char kAirports[] =
    "SEATTLE TACOMA INTL     KSEA16C 9427161 47.463811-122.310988111.70161  433\n"
    "SEATTLE TACOMA INTL     KSEA34C 9427341 47.437972-122.311213111.70341  433\n";

constexpr double kFeetPerNm = 6076.12;

class NavReceiversTest : public ::testing::Test {
protected:
    void SetUp() override { receivers.SetStations(ParseNavStations(kNavaids, kAirports, &skipped)); }
    void Tune(uint32_t frequencyToken, uint32_t bcd, double obs = 0.0) {
        tokens[frequencyToken] = bcd;
        tokens[frequencyToken == NAV1_FREQUENCY_BCD ? NAV1_OBS : NAV2_OBS] = obs;
    }
    void Receive(double latitude, double longitude, double altitudeFt) {
        receivers.Update([this](uint32_t t) { return tokens[t]; }, {latitude, longitude, altitudeFt, 0.0},
                         [this](uint32_t t, double v) { tokens[t] = v; });
    }
    // A point north of the 16C threshold, on the extended centre line.
    void OnFinal(double distanceNm, double altitudeFt, double eastNm = 0.0) {
        const double lat = 47.463811 + distanceNm / 60.0;
        const double lon = -122.310988 + eastNm / (60.0 * std::cos(47.46 * M_PI / 180.0));
        Receive(lat, lon, altitudeFt);
    }
    NavReceivers receivers;
    std::map<uint32_t, double> tokens;
    int skipped = 0;
};

TEST_F(NavReceiversTest, TheReaderKeepsTheRadioNavaidsAndSkipsBadLines) {
    EXPECT_EQ(receivers.Stations().size(), 3u);   // two localizers and the VOR; the NDB is no radio navaid
    EXPECT_EQ(skipped, 4);   // short, a bad number, off the earth, a localizer without its runway
    const NavStation& localizer = receivers.Stations()[0];
    EXPECT_EQ(localizer.ident, "ISZI");
    EXPECT_EQ(localizer.frequencyHundredths, 11170);
    EXPECT_EQ(localizer.elevationFt, 433.0);
    EXPECT_NEAR(localizer.courseTrueDeg, 180.0, 0.5);   // threshold to the antenna at the far end
}

TEST_F(NavReceiversTest, OnTheGlidePathTheNeedlesCentreAndTheFlagsShowLocalizerGlideSlopeAndDme) {
    Tune(NAV1_FREQUENCY_BCD, 0x1170);
    // 10 nm out: 1000 ft past the threshold is the glide slope's antenna.
    const double distanceFt = 10.0 * kFeetPerNm + 1000.0;
    OnFinal(10.0, 433.0 + distanceFt * std::tan(3.0 * M_PI / 180.0));
    EXPECT_EQ(tokens[NAV1_FLAGS], 0xC1);
    EXPECT_NEAR(tokens[NAV1_NEEDLE], 0.0, 20.0);   // the course runs 0.4 degrees east of south
    EXPECT_NEAR(tokens[NAV1_GLIDE_SLOPE], 0.0, 0.02);
    EXPECT_NEAR(tokens[NAV1_COURSE], 180.0, 0.5);
    EXPECT_NEAR(tokens[NAV1_DME_NM], 10.0 + 1.6, 0.2);   // from the antenna at the far end
    // 300 ft high: above the path; half a mile east: left of the southbound course.
    OnFinal(10.0, 733.0 + distanceFt * std::tan(3.0 * M_PI / 180.0), 0.3);
    EXPECT_GT(tokens[NAV1_GLIDE_SLOPE], 0.2);
    EXPECT_GT(tokens[NAV1_NEEDLE], 50.0);
    OnFinal(10.0, 3600.0, -2.0);
    EXPECT_EQ(tokens[NAV1_NEEDLE], -127.0);
}

TEST_F(NavReceiversTest, BehindTheAntennaTheLocalizerHasNoGlideSlopeAndBeyondSightNoSignal) {
    Tune(NAV1_FREQUENCY_BCD, 0x1170);
    // South of both antennas the 34C localizer's front course is the one received.
    Receive(47.30, -122.3112, 3000.0);
    EXPECT_EQ(static_cast<int>(tokens[NAV1_FLAGS]) & 0xC0, 0xC0);
    EXPECT_NEAR(tokens[NAV1_COURSE], 0.0, 1.0);
    // Alone on the frequency, 16C's localizer is received on its back course.
    NavReceivers alone;
    std::vector<NavStation> stations = receivers.Stations();
    stations.erase(stations.begin() + 1);
    alone.SetStations(stations);
    alone.Update([this](uint32_t t) { return tokens[t]; }, {47.30, -122.3112, 3000.0, 0.0},
                 [this](uint32_t t, double v) { tokens[t] = v; });
    EXPECT_EQ(tokens[NAV1_FLAGS], 0x81);
    EXPECT_EQ(tokens[NAV1_GLIDE_SLOPE], 0.0);
    // A localizer is kept while the aircraft is in front of it: on 34C's final
    // over 16C's antenna, 34C stays on 111.70; past 34C's own antenna, 16C's.
    Receive(47.440, -122.3112, 500.0);
    EXPECT_NEAR(tokens[NAV1_COURSE], 0.0, 1.0);
    Receive(47.470, -122.3112, 3000.0);
    EXPECT_NEAR(tokens[NAV1_COURSE], 180.0, 1.0);
    // Low and far: below the radio horizon (1.23 x sqrt(200 ft) + the antenna's is about 23 nm).
    OnFinal(24.0, 633.0);
    EXPECT_EQ(tokens[NAV1_FLAGS], 0x08);
    EXPECT_EQ(tokens[NAV1_NEEDLE], 0.0);
}

TEST_F(NavReceiversTest, TheSecondRadioReceivesTheVorRadialToFromAndDme) {
    Tune(NAV2_FREQUENCY_BCD, 0x1680, 360.0);
    Receive(47.435361 + 10.0 / 60.0, -122.309611, 5000.0);
    EXPECT_EQ(tokens[NAV2_FLAGS], 0x01);
    EXPECT_NEAR(tokens[NAV2_RADIAL], 0.0, 0.5);
    EXPECT_EQ(tokens[NAV2_TO_FROM], 2.0);
    EXPECT_NEAR(tokens[NAV2_DME_NM], std::hypot(10.0, 5000.0 / kFeetPerNm), 0.05);
    Tune(NAV2_FREQUENCY_BCD, 0x1680, 180.0);
    Receive(47.435361 + 10.0 / 60.0, -122.309611, 5000.0);
    EXPECT_EQ(tokens[NAV2_TO_FROM], 1.0);
    // NAV 1 on no station's frequency hears nothing.
    EXPECT_EQ(tokens[NAV1_FLAGS], 0x08);
}

// Only the runways the localizers name are read: a bad line of one is skipped and
// counted and the next good line of its key taken; the lines of other runways,
// good or bad, are not looked at.
TEST(NavStationsTest, ALocalizerTakesTheFirstGoodLineOfItsRunway) {
    constexpr char navaids[] = "KSEA 16C                ISZI ILSD 47.435778-122.311231111.70T\n";
    constexpr char airports[] =
        "SEATTLE TACOMA INTL     KSEA34C 9427341 4x.437972-122.311213111.70341  433\n"
        "SEATTLE TACOMA INTL     KSEA16C 9427161 97.463811-122.310988111.70161  433\n"
        "SEATTLE TACOMA INTL     KSEA16C 9427161 47.463811-122.310988111.70161  433\n"
        "SEATTLE TACOMA INTL     KSEA16C 9427161 47.000000-122.000000111.70161  999\n";
    int skipped = 0;
    const std::vector<NavStation> stations = ParseNavStations(navaids, airports, &skipped);
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(stations[0].thresholdLatitudeDeg, 47.463811);
    EXPECT_EQ(stations[0].elevationFt, 433.0);
}

}  // namespace
}  // namespace sim::flight
