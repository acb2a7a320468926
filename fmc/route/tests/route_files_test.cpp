// Route files and flight plans: the binary round trip, golden bytes, the text
// form, .pln imports, and the bad files a reader must refuse without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "entry_fixture.h"
#include "fmc/route/route_files.h"
#include "fmc/route/scratchpad_messages.h"

namespace {

using namespace entrytest;

// Adds the two file places and short save and load calls to EntryTest. A test writes a file or
// saves Rte1, reads it back through the same entry point as the program and looks at the route,
// the scratchpad text and the bytes on disk.
class RouteFilesTest : public EntryTest {
protected:
    std::filesystem::path RouteFile(const std::string& name) const {
        return folder.Root() / "Corvane" / "navdata" / "FlightPlans" / (name + ".rte");
    }
    // Flight plans live in another folder than route files, so one name can exist in both places
    // at once.
    std::filesystem::path FlightPlan(const std::string& name) const {
        return folder.Root() / "FLIGHTS" / "Corvane VA52-300ZI" / (name + ".pln");
    }
    // Binary mode keeps each byte as it is on disk, so sizes and offsets can be checked. A file
    // that cannot be opened gives an empty string.
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // RTE 1 KSEA-KPDX: ALDER, a discontinuity, BTG with a constraint, JKL.
    void BuildRte1() {
        std::strcpy(Rte1.origin, "KSEA");
        std::strcpy(Rte1.destination, "KPDX");
        std::strcpy(Rte1.departureRunway, "RW16L");
        std::strcpy(Rte1.companyRoute, "SEAPDX");
        // Five entries, of which the discontinuity is one, so a save has four legs to write.
        MakeRoute(&Rte1, {"ALDER", "-", "BTG", "JKL", "OLM"});
        // Legs count from 1 and the discontinuity takes number 2, so BTG is the third here; after
        // a save and a load it is the second.
        RouteLeg* btg = FindLeg(Rte1.legs, 3);
        btg->altitude = 11000;
        // A value and its state go together: the numbers are set along with kConstraintSet so that
        // the reload can be checked for constrained values.
        btg->altitudeState = kConstraintSet;
        btg->speed = 250.0f;
        btg->speedState = kConstraintSet;
    }
    // The 1 after the state asks for a save and the last argument, the file kind, is 0. The answer
    // is 1 when the file was written and 0 when the save was refused or failed, with the reason in
    // the scratchpad.
    int32_t Save(int32_t route, const char* name) {
        return LoadSaveRouteByName(&Rte1, &Rte2, &state, 1, route, name, scratchpad, saved, 0);
    }
    // The kind has to be found first, since the load is told which sort of file it will read and
    // does so by the answer of CheckRouteFile.
    void Load(int32_t route, const char* name) {
        const int32_t kind = CheckRouteFile(name);
        LoadSaveRouteByName(&Rte1, &Rte2, &state, 0, route, name, scratchpad, saved, kind);
    }
};

TEST_F(RouteFilesTest, SavedRouteComesBackWithItsLegsAndNoDiscontinuity) {
    BuildRte1();
    ASSERT_EQ(Save(1, "SEAPDX"), 1);
    const std::string bytes = ReadBytes(RouteFile("SEAPDX"));
    // The tag takes 4 bytes, the header 792 and a leg 448. Four legs make 4 + 792 + 1792 = 2588
    // bytes; a fifth would mean that the discontinuity was written.
    ASSERT_EQ(bytes.size(), 4u + 792u + 4u * 448u);
    uint32_t tag = 0;
    std::memcpy(&tag, bytes.data(), 4);
    EXPECT_EQ(tag, kRouteFileTag);
    int32_t storedCount = 0;
    // The header goes to disk in the layout of FmcRoute, so the count is found by its offset
    // behind the tag. It must say 4, the legs really written, and not the 5 of the route in
    // memory.
    std::memcpy(&storedCount, bytes.data() + 4 + offsetof(FmcRoute, legCount), 4);
    EXPECT_EQ(storedCount, 4);

    ClearRoute(&Rte1);
    // Set after the clearing, which would wipe it. The file holds "SEAPDX" in this field, so the
    // check below tells whether the load overwrote it.
    std::strcpy(Rte1.companyRoute, "MYNAME");
    EXPECT_EQ(CheckRouteFile("SEAPDX"), ROUTE_FILE_BINARY);
    Load(1, "SEAPDX");
    EXPECT_EQ(routetest::Idents(&Rte1), (std::vector<std::string>{"ALDER", "BTG", "JKL", "OLM"}));
    routetest::ExpectChainValid(&Rte1);
    EXPECT_STREQ(Rte1.companyRoute, "MYNAME");  // the crew's CO ROUTE name stays
    EXPECT_STREQ(Rte1.origin, "KSEA");
    EXPECT_EQ(FindLeg(Rte1.legs, 2)->altitude, 11000);
    EXPECT_EQ(FindLeg(Rte1.legs, 2)->speed, 250.0f);
    // Set up from the database: the runway record and the start at its far end.
    EXPECT_STREQ(Rte1.departureRunwayRecord.runway, "16L");
    EXPECT_NE(Rte1.startLatitude, 47.4638);
}

TEST_F(RouteFilesTest, SaveNeedsAirportsLegsAndAName) {
    // The route has a leg but no airports, and further down airports but no leg, so each refusal
    // has one cause and its own message.
    MakeRoute(&Rte1, {"ALDER"});
    EXPECT_EQ(Save(1, "NOAIRPORTS"), 0);
    EXPECT_STREQ(scratchpad, "ORIGIN AND DEST REQD");
    Type("");
    ClearRoute(&Rte1);
    std::strcpy(Rte1.origin, "KSEA");
    std::strcpy(Rte1.destination, "KPDX");
    EXPECT_EQ(Save(1, "NOLEGS"), 0);
    EXPECT_STREQ(scratchpad, "LEGS REQD");
    Type("");
    // A complete route again, so that from here on the name alone can be the reason for a refusal.
    BuildRte1();
    // An empty name writes no hidden ".rte"; separators and ".." never become paths.
    for (const char* name : {"", "..", "../X", "A\\B", "A/B", "C:X"}) {
        EXPECT_EQ(Save(1, name), 0) << name;
        // The look-up refuses the same names as the save, so a bad name cannot reach a file by way
        // of reading either.
        EXPECT_EQ(CheckRouteFile(name), ROUTE_FILE_NONE) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "Corvane" / "navdata" / "FlightPlans" / ".rte"));
}

TEST_F(RouteFilesTest, FailedWriteLeavesTheOldFileAndSaysSo) {
    BuildRte1();
    ASSERT_EQ(Save(1, "KEEP"), 1);
    const std::string before = ReadBytes(RouteFile("KEEP"));
    // A folder in the temporary file's place: the write cannot start.
    std::filesystem::create_directories(RouteFile("KEEP").string() + ".tmp");
    // The route is changed to a single leg, so that even a partial overwrite would alter the bytes
    // compared below.
    MakeRoute(&Rte1, {"FAR"});
    EXPECT_EQ(Save(1, "KEEP"), 0);
    EXPECT_STREQ(scratchpad, "PROBLEM WITH DB FILE");
    EXPECT_EQ(ReadBytes(RouteFile("KEEP")), before);
}

// The bytes of a route file written by hand: tag, header, legs.
std::string GoldenFile(uint32_t tag, int32_t storedCount, int32_t legsWritten, bool unterminated) {
    // The buffer starts as zeros, so the texts copied in without a terminator are still ended by
    // the zero behind them, and fields left unset read as 0.
    std::string bytes(4 + 792 + 448 * static_cast<size_t>(legsWritten), '\0');
    std::memcpy(&bytes[0], &tag, 4);
    char* header = &bytes[4];
    std::memcpy(header + offsetof(FmcRoute, origin), "KSEA", 4);
    std::memcpy(header + offsetof(FmcRoute, destination), "KPDX", 4);
    std::memcpy(header + offsetof(FmcRoute, legCount), &storedCount, 4);
    for (int32_t i = 0; i < legsWritten; ++i) {
        char* leg = &bytes[4 + 792 + 448 * static_cast<size_t>(i)];
        // The latitude falls by 0.1 a leg. Even the 201st, at 47.0 - 20.0 = 27.0, is a valid
        // place, so no leg of the long file drops out because of its position.
        const double latitude = 47.0 - i * 0.1;
        std::memcpy(leg + offsetof(RouteLeg, latitude), &latitude, 8);
        std::memcpy(leg, i == 0 ? "ALDER" : "JKL", i == 0 ? 5 : 3);
    }
    if (unterminated) {
        std::memset(header, 'X', 28);  // origin to company route: no terminator anywhere
        // The ident is at the start of a leg, and its 8 bytes are filled to the end, as are the 16
        // of the group name. A reader that trusted them would run on into the next field.
        std::memset(&bytes[4 + 792], 'Y', 8);
        std::memset(&bytes[4 + 792 + offsetof(RouteLeg, groupName)], 'Z', 16);
    }
    return bytes;
}

TEST_F(RouteFilesTest, GoldenFilesAndHostileOnes) {
    struct Case {
        const char* what;
        std::string bytes;
        int32_t read;
        size_t legs;
    };
    // The stored count is an upper bound: 100000 with two legs present gives 2, -5 gives none, and
    // 300 stops at 200 although 201 were written. These still answer 1, because the header was
    // good. A file cut at 500 bytes lacks part of its 796 bytes of tag and header and answers 0.
    // One cut at 1344 has one whole leg, and the 100 bytes of the second are dropped.
    const std::vector<Case> cases = {
        {"two legs", GoldenFile(kRouteFileTag, 2, 2, false), 1, 2},
        {"the oldest tag read", GoldenFile(kOldestRouteFileTag, 2, 2, false), 1, 2},
        {"an older tag ignored", GoldenFile(0xEE200027u, 2, 2, false), 0, 0},
        {"a count beyond the file", GoldenFile(kRouteFileTag, 100000, 2, false), 1, 2},
        {"a negative count", GoldenFile(kRouteFileTag, -5, 2, false), 1, 0},
        {"a count beyond 200", GoldenFile(kRouteFileTag, 300, 201, false), 1, 200},
        {"cut inside the header", GoldenFile(kRouteFileTag, 2, 2, false).substr(0, 500), 0, 0},
        {"cut inside a leg", GoldenFile(kRouteFileTag, 2, 2, false).substr(0, 4 + 792 + 448 + 100), 1, 1},
        {"texts without terminators", GoldenFile(kRouteFileTag, 2, 2, true), 1, 2},
    };
    for (const Case& c : cases) {
        FmcRoute route;
        // The route is local, so it is zeroed here; a refused file must then leave it with no
        // legs, which the count and chain checks look for.
        std::memset(&route, 0, sizeof(route));
        EXPECT_EQ(ReadRouteFileBytes(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), &route), c.read)
            << c.what;
        EXPECT_EQ(static_cast<size_t>(route.legCount), c.legs) << c.what;
        routetest::ExpectChainValid(&route);
        // strnlen gives the full size when it finds no terminator, so a smaller result shows that
        // the reader ended the text inside its field.
        EXPECT_LT(strnlen(route.origin, sizeof(route.origin)), sizeof(route.origin)) << c.what;
        EXPECT_LT(strnlen(route.companyRoute, sizeof(route.companyRoute)), sizeof(route.companyRoute)) << c.what;
        for (const RouteLeg* leg = FirstLeg(&route); leg != nullptr; leg = leg->next) {
            EXPECT_LT(strnlen(leg->ident, sizeof(leg->ident)), sizeof(leg->ident)) << c.what;
            EXPECT_LT(strnlen(leg->groupName, sizeof(leg->groupName)), sizeof(leg->groupName)) << c.what;
        }
        // The fixture does not know this local route, so its legs have to be given up here before
        // it goes out of scope.
        ClearRoute(&route);
    }
}

TEST_F(RouteFilesTest, TextRouteFile) {
    // The second h line is ignored, for the airports of the first stay. Of the w lines, those
    // without an ident, with the nine characters of TOOLONGID or without a latitude are left out,
    // as is the bare "w,". SHORT ends after its longitude and is taken, so the fields behind the
    // position may be missing.
    WriteFile(RouteFile("TEXT"),
              "; a comment line is no line of the file\r\n"
              "h,KSEA,KLAX,16L,24\r\n"
              "h,KXXX,KYYY,,\r\n"
              "w,ALDER,,0,46.8216,-122.4142,0,0,0,0,0\r\n"
              "w,BTG,AIRWAY J1,0,45.748,-122.592,116.6,250,0,11000,1\r\n"
              "w,,noident,0,1,1,0,0,0,0,0\r\n"
              "w,TOOLONGID,,0,1,1,0,0,0,0,0\r\n"
              "w,NOLAT,,0,,1\r\n"
              "w,SHORT,,5,45.0,-122.0\r\n"
              "w,\r\n");
    EXPECT_EQ(CheckRouteFile("TEXT"), ROUTE_FILE_TEXT);
    Load(1, "TEXT");
    EXPECT_STREQ(Rte1.origin, "KSEA");
    EXPECT_STREQ(Rte1.destination, "KLAX");
    // The header gives the bare runway "16L", and the route stores it with "RW" in front.
    EXPECT_STREQ(Rte1.departureRunway, "RW16L");
    EXPECT_STREQ(Rte1.arrivalRunway, "RW24");
    EXPECT_EQ(routetest::Idents(&Rte1), (std::vector<std::string>{"ALDER", "BTG", "SHORT"}));
    const RouteLeg* btg = FindLeg(Rte1.legs, 2);
    // The BTG line carries 11000 with a 1 behind it, read as at or above, and 250 for the speed.
    // Values other than zero also set the two constraint states.
    EXPECT_EQ(btg->altitude, 11000);
    EXPECT_EQ(btg->altitudeType, ALTITUDE_AT_OR_ABOVE);
    EXPECT_EQ(btg->altitudeState, kConstraintSet);
    EXPECT_EQ(btg->speedState, kConstraintSet);
    EXPECT_STREQ(btg->groupName, "AIRWAY J1");
    EXPECT_FLOAT_EQ(btg->frequency, 116.6f);
    // The third leg is SHORT, since the lines refused before it take no number. Its kind is the 5
    // in front of the latitude.
    EXPECT_EQ(FindLeg(Rte1.legs, 3)->kind, 5);

    // A one-character runway is no runway.
    char origin[5], destination[5], runway1[4], runway2[4];
    // The parser gets the text behind "h," and returns each field as given: "7" stays "7", with no
    // zero or "RW" added. The buffers have room for four characters of an airport and three of a
    // runway, so "KSE" and "16LL" are refused, not cut.
    ASSERT_EQ(ParseTextRouteHeader("KSEA,KPDX,7,10R", origin, destination, runway1, runway2), 1);
    EXPECT_STREQ(runway1, "7");
    EXPECT_EQ(ParseTextRouteHeader("KSE,KPDX,,", origin, destination, runway1, runway2), 0);
    EXPECT_EQ(ParseTextRouteHeader("KSEA,KPDX,16LL,", origin, destination, runway1, runway2), 0);
}

TEST_F(RouteFilesTest, FlightPlans) {
    const std::string head =
        "[flightplan]\r\n"
        "title=KSEA to KPDX\r\n"
        "departure_id=KSEA, N47* 26.99', W122* 18.68', +000433.00\r\n"
        "destination_id=KPDX, N45* 35.28', W122* 35.82', +000030.00\r\n";
    // The first and last waypoints are the departure and the destination themselves and make no
    // legs, so four waypoints leave ALDER and BTG. BTG has no altitude behind its position and is
    // still taken.
    WriteFile(FlightPlan("PLAN"), head +
                                      "departure_position=7L\r\n"
                                      "waypoint.0=KSEA, A, N47* 26.99', W122* 18.68', +000433.00\r\n"
                                      "waypoint.1=ALDER, I, N46* 49.30', W122* 24.85', +000000.00\r\n"
                                      "waypoint.2=BTG, V, N45* 44.88', W122* 35.52'\r\n"
                                      "waypoint.3=KPDX, A, N45* 35.28', W122* 35.82', +000030.00\r\n");
    // A route file of the same name: the flight plan takes precedence.
    WriteFile(RouteFile("PLAN"), "h,KSEA,KPDX,,\r\n");
    EXPECT_EQ(CheckRouteFile("PLAN"), ROUTE_FILE_FLIGHT_PLAN);
    Load(1, "PLAN");
    EXPECT_STREQ(Rte1.origin, "KSEA");
    EXPECT_STREQ(Rte1.destination, "KPDX");
    EXPECT_STREQ(Rte1.departureRunway, "RW07L");
    EXPECT_EQ(routetest::Idents(&Rte1), (std::vector<std::string>{"ALDER", "BTG"}));
    // Degrees and minutes become decimal degrees: 46 + 49.30 / 60 is about 46.8217. West is
    // negative, so the longitude is about -122.4142.
    EXPECT_NEAR(FindLeg(Rte1.legs, 1)->latitude, 46.0 + 49.30 / 60.0, 1e-9);
    EXPECT_NEAR(FindLeg(Rte1.legs, 1)->longitude, -(122.0 + 24.85 / 60.0), 1e-9);

    // Runway forms.
    for (const auto& [given, stored] : std::vector<std::pair<std::string, std::string>>{
             {"7", "RW07"}, {"7L", "RW07L"}, {"16R", "RW16R"}, {"LONGRUNWAY", "RWLONG"}}) {
        // One digit gets a leading zero: "7" becomes "RW07" and "7L" becomes "RW07L". Two digits
        // stay as they are. Text that is too long is cut to four characters behind "RW", so
        // "LONGRUNWAY" gives "RWLONG".
        ClearRoute(&Rte2);
        WriteFile(FlightPlan("RWY"), head + "departure_position=" + given + "\r\nwaypoint.0=ALDER, I, N46* 49.30', W122* 24.85'\r\n");
        EXPECT_EQ(ImportFlightPlan((FlightPlan("RWY")).c_str(), &Rte2), 1);
        EXPECT_EQ(std::string(Rte2.departureRunway), stored) << given;
    }

    // Only the two airports: no leg, the route is cleared.
    ClearRoute(&Rte2);
    WriteFile(FlightPlan("AIRPORTS"), head + "waypoint.0=KSEA, A, N47* 26.99', W122* 18.68', +000433.00\r\n"
                                             "waypoint.1=KPDX, A, N45* 35.28', W122* 35.82', +000030.00\r\n");
    EXPECT_EQ(ImportFlightPlan(FlightPlan("AIRPORTS").c_str(), &Rte2), 0);
    EXPECT_EQ(Rte2.legCount, 0);
    // The airports themselves were well formed, so a plan without legs must not leave its origin
    // behind in the route.
    EXPECT_STREQ(Rte2.origin, "");

    // 130 waypoints give 121 legs.
    std::string many = head;
    for (int i = 0; i < 130; ++i) {
        many += "waypoint." + std::to_string(i) + "=WP" + std::to_string(i) + ", I, N46* 00.00', W122* 00.00'\r\n";
    }
    WriteFile(FlightPlan("MANY"), many);
    ClearRoute(&Rte2);
    // Waypoints beyond the limit are dropped and the import still succeeds; with 130 given, the
    // last nine are lost.
    EXPECT_EQ(ImportFlightPlan(FlightPlan("MANY").c_str(), &Rte2), 1);
    EXPECT_EQ(Rte2.legCount, kMaxFlightPlanLegs);

    // A bad header, a bad departure, an over-long ident: refused or cut, nothing overruns.
    ClearRoute(&Rte2);
    // The first line is swapped and the rest of the good head kept, so the section name is the
    // sole reason for the refusal. Its case does not matter: "[flightplan]" and "[FLIGHTPLAN]"
    // both load in this test.
    WriteFile(FlightPlan("BAD"), "[FLIGHT]\r\n" + head.substr(head.find('\n') + 1));
    EXPECT_EQ(ImportFlightPlan(FlightPlan("BAD").c_str(), &Rte2), 0);
    // The departure has an ident but no position, which refuses the plan.
    WriteFile(FlightPlan("BADDEP"), "[FLIGHTPLAN]\r\ndeparture_id=KSEA\r\n");
    EXPECT_EQ(ImportFlightPlan(FlightPlan("BADDEP").c_str(), &Rte2), 0);
    EXPECT_EQ(Rte2.legCount, 0);
    WriteFile(FlightPlan("LONG"), "[FLIGHTPLAN]\r\n"
                                  "departure_id=KSEAKSEAKSEAKSEA, N47* 26.99', W122* 18.68', +000433.00\r\n"
                                  "destination_id=KPDX, N45* 35.28', W122* 35.82', +000030.00\r\n"
                                  "waypoint.0=ABCDEFGHIJKLMNOP, I, N46* 00.00', W122* 00.00'\r\n");
    // Both idents have 16 characters. They are cut to the room of their fields, 4 for the origin
    // and 7 for the leg, and the plan is accepted.
    EXPECT_EQ(ImportFlightPlan(FlightPlan("LONG").c_str(), &Rte2), 1);
    EXPECT_STREQ(Rte2.origin, "KSEA");
    EXPECT_STREQ(FirstLeg(&Rte2)->ident, "ABCDEFG");
}

// A waypoint off the earth (not a number, infinite, beyond the poles or the
// date line) is left out of each kind of file, as the navigation data leaves
// such a line out; an airport of a flight plan there refuses the plan.
TEST_F(RouteFilesTest, WaypointsOffTheEarthOrWithNumbersOffTheirRangeAreLeftOut) {
    // Each pair has one bad coordinate beside a good one, so both checks are tried alone. Text
    // such as "inf" and "nan" is read as a number by the usual conversions, so it takes a range
    // check to stop it.
    const std::vector<std::pair<std::string, std::string>> positions = {
        {"inf", "-122.0"}, {"-inf", "-122.0"}, {"nan", "-122.0"}, {"1e300", "-122.0"}, {"91", "-122.0"},
        {"-90.5", "-122.0"}, {"46.0", "inf"}, {"46.0", "nan"}, {"46.0", "-1e300"}, {"46.0", "180.01"}};
    for (const auto& [latitude, longitude] : positions) {
        ClearRoute(&Rte1);
        // The bad line stands between two good ones: BTG must still be read after it, and no empty
        // leg may stay in its place.
        WriteFile(RouteFile("OFFEARTH"), "h,KSEA,KPDX,,\r\n"
                                         "w,ALDER,,0,46.8216,-122.4142,0,0,0,0,0\r\n"
                                         "w,BAD,,0," + latitude + "," + longitude + ",0,0,0,0,0\r\n"
                                         "w,BTG,,0,45.748,-122.592,0,0,0,0,0\r\n");
        Load(1, "OFFEARTH");
        EXPECT_EQ(routetest::Idents(&Rte1), (std::vector<std::string>{"ALDER", "BTG"})) << latitude << " " << longitude;
    }
    // 180.001 is beyond the limit of a latitude and of a longitude alike, so the same value serves
    // for both fields.
    for (const double bad : {HUGE_VAL, -HUGE_VAL, std::nan(""), 1e300, 180.001}) {
        std::string bytes = GoldenFile(kRouteFileTag, 3, 3, false);
        // The second leg gets the bad latitude and the third the bad longitude, so just ALDER is
        // left of three. The file is still accepted, and the route's count must follow the legs
        // kept.
        std::memcpy(&bytes[4 + 792 + 448 + offsetof(RouteLeg, latitude)], &bad, 8);
        std::memcpy(&bytes[4 + 792 + 2 * 448 + offsetof(RouteLeg, longitude)], &bad, 8);
        FmcRoute route;
        std::memset(&route, 0, sizeof(route));
        EXPECT_EQ(ReadRouteFileBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &route), 1);
        EXPECT_EQ(routetest::Idents(&route), (std::vector<std::string>{"ALDER"})) << bad;
        EXPECT_EQ(FirstLeg(&route)->index, 1);
        routetest::ExpectChainValid(&route);
        ClearRoute(&route);
    }
    // A binary leg whose other numbers are beyond their fields (a course that is
    // no number, a speed of 1e30, an altitude of 2^31-1) is left out the same way.
    struct LegDamage {
        size_t at;
        float f;
        int32_t i;
    };
    for (const LegDamage& d : {LegDamage{offsetof(RouteLeg, course), NAN, 0}, LegDamage{offsetof(RouteLeg, speed), 1e30f, 0},
                               LegDamage{offsetof(RouteLeg, altitude), 0.0f, 2147483647}}) {
        std::string bytes = GoldenFile(kRouteFileTag, 2, 2, false);
        char* leg = &bytes[4 + 792 + 448];
        // An i other than zero selects the integer field; otherwise the float is written. Both
        // take four bytes at the given offset of the second leg, whose position stays good.
        if (d.i != 0) std::memcpy(leg + d.at, &d.i, 4);
        else std::memcpy(leg + d.at, &d.f, 4);
        FmcRoute route;
        std::memset(&route, 0, sizeof(route));
        EXPECT_EQ(ReadRouteFileBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &route), 1);
        EXPECT_EQ(routetest::Idents(&route), (std::vector<std::string>{"ALDER"})) << d.at;
        ClearRoute(&route);
    }
    // The departure is missing here and is added by the plans below, once good and once bad. It
    // then comes after the destination, so the import may not depend on the order of the two.
    const std::string airports =
        "[flightplan]\r\n"
        "destination_id=KPDX, N45* 35.28', W122* 35.82', +000030.00\r\n";
    for (const char* bad : {"N46* inf'", "N46* nan'", "N46* 1e300'", "N95* 00.00'", "N46* -inf'"}) {
        ClearRoute(&Rte2);
        // The bad position belongs to a waypoint here: that leg is lost and the import answers 1.
        WriteFile(FlightPlan("OFFEARTH"), airports + "departure_id=KSEA, N47* 26.99', W122* 18.68', +000433.00\r\n"
                                          "waypoint.0=ALDER, I, N46* 49.30', W122* 24.85', +000000.00\r\n"
                                          "waypoint.1=BAD, I, " + bad + ", W122* 00.00', +000000.00\r\n"
                                          "waypoint.2=BTG, V, N45* 44.88', W122* 35.52'\r\n");
        EXPECT_EQ(ImportFlightPlan(FlightPlan("OFFEARTH").c_str(), &Rte2), 1) << bad;
        EXPECT_EQ(routetest::Idents(&Rte2), (std::vector<std::string>{"ALDER", "BTG"})) << bad;
        ClearRoute(&Rte2);
        // The same latitude now belongs to the departure. One good waypoint is present, so the
        // refusal comes from the airport and not from a plan without legs.
        WriteFile(FlightPlan("OFFEARTH"), airports + "departure_id=KSEA, " + bad + ", W122* 18.68', +000433.00\r\n"
                                          "waypoint.0=ALDER, I, N46* 49.30', W122* 24.85', +000000.00\r\n");
        EXPECT_EQ(ImportFlightPlan(FlightPlan("OFFEARTH").c_str(), &Rte2), 0) << bad;
        EXPECT_EQ(Rte2.legCount, 0) << bad;
    }
}

}  // namespace
