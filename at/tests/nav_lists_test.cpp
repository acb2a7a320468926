// The navigation lists from their files, the great-circle routine, and the
// nearby-station search that keeps the DmeStationTable.
#include <cmath>

#include "at/dme_stations.h"
#include "at/nav_lists.h"
#include "at/tests/at_fixture.h"
#include "gaugekit/units.h"

namespace at_test {
namespace {


// A wpNavAID.txt line: name (24), ident (5), type (4), latitude (10), longitude
// (11), frequency (6), class letter.
std::string NavaidLine(const std::string& ident, const std::string& type, double lat, double lon, double mhz,
                       char letter) {
    char line[128];
    std::snprintf(line, sizeof(line), "%-24s%-5s%-4s%10.6f%11.6f%6.2f%c\r\n", "STATION", ident.c_str(), type.c_str(),
                  lat, lon, mhz, letter);
    return line;
}

std::string AirportLine(const char* ident, double lat, double lon) {
    char line[64];
    std::snprintf(line, sizeof(line), "%-4s%10.6f%11.6f\r\n", ident, lat, lon);
    return line;
}

std::string Ident(const char* slot) { return std::string(slot); }

class NavListTest : public AtTest {
protected:
    void WriteNav(const std::string& name, const std::string& content) {
        folder->Write(std::string(kNavDataFolder) + name, content);
    }
};

TEST_F(NavListTest, AirportsComeFromTheirColumns) {
    WriteNav("airports.dat", "; airports\r\n;second comment\r\n" + AirportLine("KSEA", 47.449, -122.309) +
                                 AirportLine("KBFI", 47.53, -122.302));
    ASSERT_EQ(LoadAirportList(), 2);
    EXPECT_EQ(Ident(airportList.ident), "KSEA");
    EXPECT_EQ(Ident(airportList.ident + 5), "KBFI");
    EXPECT_FLOAT_EQ(airportList.latitude[0], 47.449f);
    EXPECT_FLOAT_EQ(airportList.longitude[1], -122.302f);
}

// airports.dat is read in binary mode: the CR LF counts two characters, so a
// 23-character line with CR LF passes the 25-character minimum, and without
// them it does not.
TEST_F(NavListTest, AirportLinesCountTheirLineBreaksAsRead) {
    WriteNav("airports.dat", "KAAA 47.000000-122.00000\r\nKBB 47.1-122.1\r\nKCCC 47.000000-122.0000\r\nKDDD 47.000000-122.0000");
    ASSERT_EQ(LoadAirportList(), 4);
    EXPECT_EQ(Ident(airportList.ident), "KAAA");
    EXPECT_EQ(Ident(airportList.ident + 5), "");   // short line: an empty entry in its place
    EXPECT_EQ(Ident(airportList.ident + 10), "KCCC");
    EXPECT_EQ(Ident(airportList.ident + 15), "");  // the same line without its CR LF
    EXPECT_FLOAT_EQ(airportList.latitude[1], 0.0f);
}

TEST_F(NavListTest, TheLastLineNeedsNoLineBreak) {
    const std::string lines = NavaidLine("SEA", "VORD", 47.43, -122.31, 116.8, 'H') + NavaidLine("PAE", "VOR ", 47.9, -122.28, 110.6, 'L');
    WriteNav("wpNavAID.txt", lines);
    ASSERT_EQ(LoadNavaidList(), 2);
    const std::string first = Ident(navaidList.ident + 6);
    WriteNav("wpNavAID.txt", lines.substr(0, lines.size() - 2));
    ASSERT_EQ(LoadNavaidList(), 2);
    EXPECT_EQ(Ident(navaidList.ident + 6), first);
    EXPECT_FLOAT_EQ(navaidList.frequency[1], 110.6f);
    EXPECT_EQ(navaidList.classLetter[1], 'L');
}

TEST_F(NavListTest, NavaidsTakeTheirKindFromTheTypeColumn) {
    WriteNav("wpNavAID.txt", "; navaids\r\n" + NavaidLine("ISEA", "ILSD", 47.4, -122.3, 110.3, 'T') +
                                 NavaidLine("SEA", "VORD", 47.43, -122.31, 116.8, 'H') +
                                 NavaidLine("OLM", "VOR ", 46.97, -122.9, 113.4, 'L') +
                                 NavaidLine("DME1", "DME ", 47.5, -122.0, 109.0, 'L') +
                                 NavaidLine("NDB", "NDB ", 47.6, -122.0, 362.0, 'H') +
                                 NavaidLine("ils", "ilsd", 47.7, -122.0, 111.0, 'T') + "a short line\r\n" +
                                 NavaidLine(";LAT", "VORD", 48.0, -122.0, 117.0, 'H'));
    ASSERT_EQ(LoadNavaidList(), 8);
    const int32_t kinds[] = {4, 3, 2, 1, 0, 0, 0, 3};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(navaidList.kind[i], kinds[i]) << i;
    EXPECT_EQ(Ident(navaidList.ident), "ISEA ");
    EXPECT_EQ(Ident(navaidList.ident + 6 * 6), "");    // the short line keeps its place, empty
    EXPECT_EQ(Ident(navaidList.ident + 7 * 6), ";LAT ");   // a ";" line after the first data line is data
    EXPECT_FLOAT_EQ(navaidList.latitude[7], 48.0f);
}

// The navigation data types VORTACs "VORT" and TACANs "TACN": they had kind 0, so
// SEA, OLM and BTG never entered the DME table and were never tuned. A VORTAC is
// a VOR/DME, a TACAN a DME; a type in other letters is still no station.
TEST_F(NavListTest, AVortacIsAVorDmeAndATacanADme) {
    WriteNav("wpNavAID.txt", NavaidLine("SEA", "VORT", 47.43, -122.31, 116.8, 'H') +
                                 NavaidLine("TCN", "TACN", 47.6, -122.0, 115.0, 'H') +
                                 NavaidLine("LOW", "vort", 47.7, -122.0, 116.0, 'H') +
                                 NavaidLine("LOW2", "TAC ", 47.8, -122.0, 116.0, 'H'));
    ASSERT_EQ(LoadNavaidList(), 4);
    const int32_t kinds[] = {NAVAID_VOR_DME, NAVAID_DME, NAVAID_OTHER, NAVAID_OTHER};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(navaidList.kind[i], kinds[i]) << i;
}

// A frequency in no band (one the search would turn into an integer out of
// range) refuses the navaid: its entry stays empty. A text that is no number
// reads 0, no frequency, as before.
TEST_F(NavListTest, ANavaidWhoseFrequencyIsInNoBandIsRefused) {
    const struct {
        const char* field;
        float frequency;  // 0 with kept false: refused
        bool kept;
    } cases[] = {{"116.80", 116.8f, true}, {"9e+99", 0, false}, {"  1e10", 0, false}, {" -5.00", 0, false},
                 {"1801.0", 0, false},    {"  1737", 1737.0f, true}, {"   nan", 0, true}};
    std::string lines;
    for (const auto& c : cases) {
        std::string line = NavaidLine("SEA", "VORD", 47.43, -122.31, 0.0, 'H');
        line.replace(54, 6, c.field);
        lines += line;
    }
    WriteNav("wpNavAID.txt", lines);
    ASSERT_EQ(LoadNavaidList(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(cases[i].field);
        EXPECT_EQ(navaidList.kind[i], cases[i].kept ? NAVAID_VOR_DME : NAVAID_OTHER);
        EXPECT_FLOAT_EQ(navaidList.frequency[i], cases[i].frequency);
    }
}

TEST_F(NavListTest, FixesReadTenCharactersOfLongitude) {
    WriteNav("wpNavFIX.txt", ";fixes\n10002                   10002 48.999861-120.767861\n");
    ASSERT_EQ(LoadFixList(), 1);
    EXPECT_EQ(Ident(fixList.ident), "10002");
    EXPECT_FLOAT_EQ(fixList.latitude[0], 48.999861f);
    EXPECT_FLOAT_EQ(fixList.longitude[0], -120.76786f);
}

// A line of more than 99 characters once became several entries.
TEST_F(NavListTest, ALongLineIsOneEntry) {
    WriteNav("wpNavAID.txt", NavaidLine("AAA", "VORD", 47.0, -122.0, 116.0, 'H').substr(0, 61) + std::string(150, 'x') +
                                 "\r\n" + NavaidLine("BBB", "VORD", 47.1, -122.0, 117.0, 'H'));
    ASSERT_EQ(LoadNavaidList(), 2);
    EXPECT_EQ(Ident(navaidList.ident + 6), "BBB  ");
}

TEST_F(NavListTest, MissingOrEmptyFilesGiveEmptyListsPublishedAsNull) {
    WriteNav("wpNavFIX.txt", "; only comments\r\n;\r\n");
    BindRecords();
    cockpit().airportCount = 5;
    cockpit().airportLatitudes = reinterpret_cast<float*>(0x1234);
    LoadAndPublishNavLists();
    EXPECT_EQ(cockpit().airportCount, 0);
    EXPECT_EQ(cockpit().airportLatitudes, nullptr);
    EXPECT_EQ(cockpit().airportLongitudes, nullptr);
    EXPECT_EQ(cockpit().airportIdents, nullptr);
    EXPECT_EQ(cockpit().navaidCount, 0);
    EXPECT_EQ(cockpit().navaidKinds, nullptr);
    EXPECT_EQ(cockpit().fixCount, 0);
    EXPECT_EQ(cockpit().fixIdents, nullptr);
}

TEST_F(NavListTest, ListsArePublishedInTheRecordAndFreedAgain) {
    WriteNav("airports.dat", AirportLine("KSEA", 47.449, -122.309));
    WriteNav("wpNavAID.txt", NavaidLine("SEA", "VORD", 47.43, -122.31, 116.8, 'H'));
    WriteNav("wpNavFIX.txt", "FIX                     ALPHA 47.000000-122.00000\n");
    BindRecords();
    LoadAndPublishNavLists();
    EXPECT_EQ(cockpit().airportCount, 1);
    EXPECT_EQ(cockpit().airportIdents, airportList.ident);
    EXPECT_EQ(cockpit().navaidCount, 1);
    EXPECT_EQ(cockpit().navaidLatitudes, navaidList.latitude);
    EXPECT_EQ(cockpit().navaidClassLetters, navaidList.classLetter);
    EXPECT_EQ(cockpit().fixCount, 1);
    EXPECT_EQ(cockpit().fixLongitudes, fixList.longitude);
    FreeNavLists();
    EXPECT_EQ(navaidList.count, 0);
    EXPECT_EQ(navaidList.latitude, nullptr);
}

// ---- Great circle ------------------------------------------------------------------------

TEST_F(AtTest, GreatCircleGivesDistanceAndBearingLessTheVariation) {
    float distance, bearing;
    GreatCircleDistanceBearing(47.0, -122.0, 48.0, -122.0, &distance, &bearing);
    EXPECT_NEAR(distance, 3438.0 * kPiTenDigits / 180.0, 1e-3);
    // Due north on the meridian: 2 pi, not 0.
    EXPECT_NEAR(bearing, 2.0 * kPiTenDigits, 1e-6);
    GreatCircleDistanceBearing(47.0, -122.0, 47.0, -121.0, &distance, &bearing);
    EXPECT_NEAR(bearing, kPiTenDigits / 2.0, 0.01);
    GreatCircleDistanceBearing(47.0, -122.0, 46.0, -122.0, &distance, &bearing);
    EXPECT_NEAR(bearing, kPiTenDigits, 1e-6);
    // At a pole every station lies south (north pole: pi) or north (south pole: 0).
    GreatCircleDistanceBearing(90.0, 0.0, 47.0, -122.0, &distance, &bearing);
    EXPECT_NEAR(bearing, kPiTenDigits, 1e-6);
    GreatCircleDistanceBearing(-90.0, 0.0, 47.0, -122.0, &distance, &bearing);
    EXPECT_FLOAT_EQ(bearing, 0.0f);
    // The station itself: distance 0.
    GreatCircleDistanceBearing(47.0, -122.0, 47.0, -122.0, &distance, &bearing);
    EXPECT_FLOAT_EQ(distance, 0.0f);
    Token(82) = 18.0;
    RefreshToken(82);
    GreatCircleDistanceBearing(47.0, -122.0, 48.0, -122.0, &distance, &bearing);
    EXPECT_NEAR(bearing, 2.0 * kPiTenDigits - 0.1 * kPiTenDigits, 1e-6);
}

// Rounding can push the cosine a hair past 1; antipodes give 0/0.
TEST_F(AtTest, GreatCircleBearingIsAlwaysANumber) {
    float distance, bearing;
    const double cases[][4] = {{10.0, 20.0, -10.0, -160.0}, {0.0, 0.0, 0.0, 180.0}, {47.0, -122.0, 47.0, -121.9999999},
                               {45.0, 10.0, 45.0000001, 10.0000001}};
    for (const auto& c : cases) {
        GreatCircleDistanceBearing(c[0], c[1], c[2], c[3], &distance, &bearing);
        EXPECT_TRUE(std::isfinite(bearing)) << c[0] << " " << c[3];
        EXPECT_TRUE(std::isfinite(distance));
    }
}

TEST(SlantRange, CountsTheHeightInStatuteMiles) {
    EXPECT_NEAR(SlantRangeNm(10.0f, 5280.0f), std::sqrt(101.0f), 1e-5);
    EXPECT_NEAR(SlantRangeNm(0.0f, -17.0f), 17.0f / 5280.0f, 1e-7);
}

// ---- The nearby-station search ---------------------------------------------------------------

class DmeSearchTest : public NavListTest {
protected:
    void SetUp() override {
        NavListTest::SetUp();
        BindRecords();
        // The AFDS tunes its VORs automatically (mode 1 keeps the entries).
        afds().nav1TuningMode = 1;
        afds().nav2TuningMode = 1;
        dmeInputs.latitudeDeg = 47.45f;
        dmeInputs.longitudeDeg = -122.30f;
        dmeInputs.radioAltitudeFt = 10000.0f;
        Token(TOKEN_ALTITUDE_FT) = 10000.0;
    }
    void Load(const std::string& lines) {
        WriteNav("wpNavAID.txt", lines);
        LoadNavaidList();
    }
    DmeStation& Entry(int i) { return cockpit().dmeStationTable[i]; }
    void TuneLeft(float mhz, int32_t mode = 3) {
        PublishFmcRecords();
        std::memcpy(R().navRadio + 0x4, &mhz, 4);
        std::memcpy(R().navRadio + 0x8, &mode, 4);
        const int32_t automatic = 1;
        std::memcpy(R().navRadio + 0x18, &automatic, 4);
    }
};

// Five stations south to north near Seattle.
std::string SeattleStations() {
    return NavaidLine("FAR", "VORD", 44.00, -122.30, 112.0, 'H') + NavaidLine("OLM", "VOR ", 46.97, -122.90, 113.4, 'L') +
           NavaidLine("ISEA", "ILSD", 47.43, -122.31, 110.3, 'T') + NavaidLine("SEA", "VORD", 47.44, -122.31, 116.8, 'H') +
           NavaidLine("PAE", "VORD", 47.90, -122.28, 110.6, 'H') + NavaidLine("DME1", "DME ", 48.40, -122.30, 109.0, 'H') +
           NavaidLine("NORTH", "VORD", 51.00, -122.30, 117.0, 'H');
}

TEST_F(DmeSearchTest, TheNearestDmeStationsFillInOrderOfDistance) {
    Load(SeattleStations());
    SearchNearbyStations();
    EXPECT_EQ(Ident(Entry(2).ident), "SEA  ");
    EXPECT_EQ(Ident(Entry(3).ident), "ISEA ");
    EXPECT_EQ(Ident(Entry(4).ident), "PAE  ");
    EXPECT_EQ(Ident(Entry(5).ident), "DME1 ");
    EXPECT_EQ(Entry(3).kind, NAVAID_ILS_DME);
    for (int e = 2; e < 5; ++e) EXPECT_LT(Entry(e).distanceNm, Entry(e + 1).distanceNm);
    // Both receivers automatic: the two nearest.
    EXPECT_EQ(Ident(Entry(0).ident), "SEA  ");
    EXPECT_EQ(Ident(Entry(1).ident), "ISEA ");
    // Slant range from the great circle and the height.
    float distance, bearing;
    GreatCircleDistanceBearing(47.45f, -122.30f, 47.90f, -122.28f, &distance, &bearing);
    EXPECT_NEAR(Entry(4).distanceNm, SlantRangeNm(distance, 10000.0f), 1e-4);
    EXPECT_NEAR(Entry(4).bearingRad, bearing, 1e-6);
}

TEST_F(DmeSearchTest, AVortacNearbyIsTunedAutomatically) {
    Load(NavaidLine("SEA", "VORT", 47.44, -122.31, 116.8, 'H') + NavaidLine("TCN", "TACN", 47.60, -122.30, 115.0, 'H'));
    SearchNearbyStations();
    EXPECT_EQ(Ident(Entry(0).ident), "SEA  ");
    EXPECT_EQ(Entry(0).kind, NAVAID_VOR_DME);
    EXPECT_EQ(Ident(Entry(3).ident), "TCN  ");
    EXPECT_EQ(Entry(3).kind, NAVAID_DME);
}

TEST_F(DmeSearchTest, AVorWithoutDmeCountsOnlyWhenTuned) {
    Load(SeattleStations());
    dmeInputs.latitudeDeg = 46.97f;
    dmeInputs.longitudeDeg = -122.90f;
    SearchNearbyStations();
    for (int e = 0; e < 6; ++e) EXPECT_NE(Ident(Entry(e).ident), "OLM  ") << e;
    TuneLeft(113.4f);
    SearchNearbyStations();
    EXPECT_EQ(Ident(Entry(0).ident), "OLM  ");
    EXPECT_EQ(Entry(0).kind, NAVAID_VOR);
    EXPECT_EQ(Ident(Entry(2).ident), "OLM  ");
    // The right receiver, automatic, takes the nearest that is not the left's.
    EXPECT_EQ(Ident(Entry(1).ident), Ident(Entry(3).ident));
}

TEST_F(DmeSearchTest, ATunedSideTakesTheLaterStationOnItsFrequency) {
    Load(NavaidLine("ONE", "VORD", 47.40, -122.30, 114.0, 'H') + NavaidLine("TWO", "VORD", 47.50, -122.20, 114.0, 'H'));
    TuneLeft(114.0f);
    SearchNearbyStations();
    EXPECT_EQ(Ident(Entry(0).ident), "TWO  ");
    EXPECT_EQ(Ident(Entry(1).ident), "ONE  ");   // the nearest, as it is not the left's
}

// The FMC's tuned frequency is another module's float: beyond any band or no
// number, it matches no station and the automatic side goes on as before.
TEST_F(DmeSearchTest, ATunedFrequencyBeyondAnyBandMatchesNoStation) {
    Load(SeattleStations());
    for (const float mhz : {1e30f, -1e30f, NAN}) {
        TuneLeft(mhz);
        SearchNearbyStations();
        EXPECT_EQ(Ident(Entry(1).ident), "SEA  ") << mhz;
        EXPECT_EQ(Ident(Entry(2).ident), "SEA  ") << mhz;
    }
}

TEST_F(DmeSearchTest, TheLongitudeWindowIsSixDegreesWithoutWrap) {
    Load(NavaidLine("NEAR", "VORD", 47.45, -116.40, 114.0, 'H') + NavaidLine("EDGE", "VORD", 47.45, -116.30, 115.0, 'H'));
    dmeInputs.radioAltitudeFt = 200000.0f;   // line of sight far beyond the stations
    SearchNearbyStations();
    EXPECT_EQ(Ident(Entry(2).ident), "NEAR ");
    EXPECT_EQ(Entry(3).kind, 0);
    // Across the 180 degree meridian nothing is near.
    Load(NavaidLine("DATE", "VORD", 47.45, 179.9, 114.0, 'H'));
    dmeInputs.longitudeDeg = -179.9f;
    SearchNearbyStations();
    EXPECT_EQ(Entry(2).kind, 0);
}

TEST_F(DmeSearchTest, TheFirstNavaidOfTheFileIsACandidate) {
    Load(NavaidLine("FIRST", "VORD", 45.00, -122.30, 114.0, 'H') + NavaidLine("FAR", "VORD", 49.0, -122.30, 115.0, 'H'));
    dmeInputs.latitudeDeg = 44.0f;
    dmeInputs.radioAltitudeFt = 100000.0f;
    SearchNearbyStations();
    EXPECT_EQ(Ident(Entry(2).ident), "FIRST");
}

TEST_F(DmeSearchTest, TheRangeDependsOnTheClassAndTheHeight) {
    // 30 nm south: in line of sight from 1000 ft (37.6 nm) but not from 500 ft (26.6 nm).
    const std::string stations = NavaidLine("HIGH", "VORD", 46.95, -122.30, 114.0, 'H') +
                                 NavaidLine("LOW", "VORD", 46.951, -122.30, 115.0, 'L') +
                                 NavaidLine("TERM", "VORD", 46.952, -122.30, 116.0, 'T');
    Load(stations);
    dmeInputs.radioAltitudeFt = 1000.0f;
    SearchNearbyStations();
    EXPECT_EQ(Entry(4).kind, 3);
    dmeInputs.radioAltitudeFt = 500.0f;
    SearchNearbyStations();
    EXPECT_EQ(Entry(2).kind, 0);
    // Low stations only up to 18000 ft.
    dmeInputs.radioAltitudeFt = 20000.0f;
    Token(TOKEN_ALTITUDE_FT) = 20000.0;
    SearchNearbyStations();
    EXPECT_EQ(Ident(Entry(2).ident), "TERM ");
    EXPECT_EQ(Ident(Entry(3).ident), "HIGH ");
    EXPECT_EQ(Entry(4).kind, 0);
}

// On the ground the radio altitude reads -17 ft: its square root has no value,
// and the line-of-sight term passes, so the airport's stations stay in range.
TEST_F(DmeSearchTest, OnTheGroundTheNearStationsAreInRange) {
    Load(SeattleStations());
    dmeInputs.radioAltitudeFt = -17.0f;
    Token(TOKEN_ALTITUDE_FT) = 400.0;
    SearchNearbyStations();
    EXPECT_EQ(Ident(Entry(2).ident), "SEA  ");
    EXPECT_EQ(Ident(Entry(3).ident), "ISEA ");
    EXPECT_EQ(Ident(Entry(4).ident), "PAE  ");
    EXPECT_EQ(Ident(Entry(5).ident), "DME1 ");   // a high-altitude station: no 40 nm limit
    // With a radio altitude of 0 only a station at the aircraft's position passes.
    dmeInputs.radioAltitudeFt = 0.0f;
    SearchNearbyStations();
    EXPECT_EQ(Entry(2).kind, 0);
}

TEST_F(DmeSearchTest, NoNavaidNearTheLatitudeKeepsTheAutomaticEntries) {
    Load(SeattleStations());
    SearchNearbyStations();
    ASSERT_EQ(Ident(Entry(0).ident), "SEA  ");
    dmeInputs.latitudeDeg = 30.0f;
    SearchNearbyStations();
    EXPECT_EQ(Ident(Entry(0).ident), "SEA  ");
    EXPECT_EQ(Entry(0).kind, 3);
    EXPECT_EQ(Entry(2).kind, 0);
    // Candidates near the latitude but none in range: the entries become empty copies.
    dmeInputs.latitudeDeg = 47.45f;
    dmeInputs.longitudeDeg = -119.0f;
    dmeInputs.radioAltitudeFt = 100.0f;
    SearchNearbyStations();
    EXPECT_EQ(Entry(0).kind, 0);
    EXPECT_EQ(Entry(1).kind, 0);
}

TEST_F(DmeSearchTest, TheAfdsTuningModeEmptiesItsSide) {
    Load(SeattleStations());
    afds().nav1TuningMode = 3;
    afds().nav2TuningMode = 0;
    SearchNearbyStations();
    EXPECT_EQ(Entry(0).kind, 0);
    EXPECT_EQ(Entry(1).kind, 0);
    EXPECT_NE(Entry(2).kind, 0);
}

// Without the FMC the search read its records unconditionally.
TEST_F(DmeSearchTest, WithoutTheFmcBothSidesAreAutomatic) {
    Load(SeattleStations());
    ASSERT_EQ(R().fmcData.fmcState, nullptr);
    SearchNearbyStations();
    EXPECT_EQ(Ident(Entry(0).ident), "SEA  ");
    EXPECT_EQ(Ident(Entry(1).ident), "ISEA ");
    // An FMC state without its radio record counts the same.
    R().fmcData.fmcState = reinterpret_cast<FmcStateRecord*>(R().fmcState);
    SearchNearbyStations();
    EXPECT_EQ(Ident(Entry(0).ident), "SEA  ");
}

TEST_F(DmeSearchTest, BetweenSearchesTheReceiversStationsFollowTheAircraft) {
    Load(SeattleStations());
    SearchNearbyStations();
    const float before = Entry(0).distanceNm;
    const float nearestBefore = Entry(3).distanceNm;
    dmeInputs.latitudeDeg = 47.60f;
    UpdateDmeSlantRanges();
    EXPECT_GT(Entry(0).distanceNm, before);
    EXPECT_FLOAT_EQ(Entry(3).distanceNm, nearestBefore);
    // An empty entry keeps its values.
    Entry(1).kind = 0;
    Entry(1).distanceNm = 123.0f;
    UpdateDmeSlantRanges();
    EXPECT_FLOAT_EQ(Entry(1).distanceNm, 123.0f);
}

}  // namespace
}  // namespace at_test
