/*
 * Checks the functions that decide whether typed text is a valid entry, and the ones that write a
 * latitude or longitude as text. The plain checkers need only the text, so their cases are tables
 * of text and expected code run through one helper. The checks that depend on known places use a
 * fixture that writes small navigation data files into a simulated folder, loads them and frees
 * the database afterwards. That database is shared by the whole process, so a test that needs data
 * has to run through the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "fmc/route/entry_syntax.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/route/navdb.h"
#include "navdata_writer.h"

using namespace navtest;

namespace {

struct TextCase {
    const char* text;
    int32_t expected;
};

// Uses EXPECT rather than ASSERT, so one wrong case does not hide those after it. The text is
// printed in quotes so that an empty string can be seen in the failure message.
void ExpectEach(int32_t (*checker)(const char*), std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) EXPECT_EQ(checker(c.text), c.expected) << "'" << c.text << "'";
}

TEST(EntrySyntax, PlainCheckersAcceptTheirLengthsAndCharacters) {
    ExpectEach(IsAirportIdent, {{"KSEA", 1}, {"02OR", 1}, {"KSE", 0}, {"KSEAX", 0}, {"ksea", 0}, {"KS-A", 0}, {"", 0}});
    ExpectEach(IsFlightNumber, {{"Q52", 1}, {"ABCDEFGHIJ", 1}, {"ABCDEFGHIJK", 0}, {"AB-1", 0}, {"", 0}});
    ExpectEach(IsCompanyRouteName, {{"SEA-PDX1", 1}, {"ABCDEFGHI-", 1}, {"ABCDEFGHIJK", 0}, {"SEA/PDX", 0}, {"", 0}});
    ExpectEach(IsWaypointIdent, {{"A", 1}, {"SEA", 1}, {"ELMAA", 1}, {"ELMAAX", 0}, {"SE A", 0}, {"sea", 0}, {"", 0}});
}

TEST(EntrySyntax, RunwayEntriesRunFromZeroOneToThirtySix) {
    // A side letter is L, R or C, and a bare number needs both digits, so "4" is refused. The two
    // forms differ in length handling: "27LX" is accepted with its extra character, but "RW09LX"
    // is not.
    ExpectEach(IsRunwayEntry, {{"36", 1},   {"09", 1},   {"27L", 1},  {"27LX", 1}, {"RW09", 1}, {"RW36R", 1},
                               {"RW36C", 1}, {"37", 0},   {"00", 0},   {"RW00", 0}, {"27X", 0},  {"RW3", 0},
                               {"RW36X", 0}, {"4", 0},    {"40", 0},   {"", 0},     {"RW09LX", 0}});
}

TEST(EntrySyntax, SpeedsAndMachNumbersHaveTheirRanges) {
    ExpectEach(IsSpeedEntry, {{"100", 1}, {"400", 1}, {"099", 0}, {"401", 0}, {"25", 0}, {".78", 0}});
    ExpectEach(IsSpeedOrMachEntry, {{"250", 1}, {".400", 1}, {".780", 1}, {".999", 1}, {".399", 0}, {".78", 0}, {"0.78", 0}});
}

TEST(EntrySyntax, ParseWindSpeedStoresTheNumberEvenOutOfRange) {
    struct Case {
        const char* text;
        int32_t result;
        int32_t value;
    };
    // The start value -1 shows whether the function stored anything. "251" is refused for its
    // range but still stores 251, and the empty text stores 0, while "1234" and "4A" leave -1 in
    // place. A caller must therefore look at the result before it uses the value.
    for (const Case& c : {Case{"45", 1, 45}, Case{"250", 1, 250}, Case{"251", 0, 251}, Case{"000", 0, 0},
                          Case{"", 0, 0}, Case{"1234", 0, -1}, Case{"4A", 0, -1}}) {
        int32_t value = -1;
        EXPECT_EQ(ParseWindSpeed(c.text, &value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(EntrySyntax, ParseAltitudeEntryGivesTheFormCode) {
    // The code names the form, not the altitude. Three digits give 1 and four or five digits give
    // 5 or 2; an A or B at the end turns these into 4, 6 and 3. With FL in front the codes are 7
    // and 8. Zero means refused, as for "009", which lies below the lowest accepted level "010".
    ExpectEach(ParseAltitudeEntry,
               {{"009", 0},   {"010", 1},     {"350", 1},    {"350A", 4},   {"240B", 4},    {"9000", 5},
                {"FL350", 7}, {"9000A", 6},   {"12000", 2},  {"FL350A", 8}, {"12000B", 3},  {"FL35", 0},
                {"350C", 0},  {"FL35A", 0},   {"0009", 0},   {"1200X0", 0}, {"123456", 0},  {"", 0}});
}

TEST(EntrySyntax, ParseSignedDistanceTakesOneDecimalAndASignForLongTexts) {
    // At most three digits may stand before the point and one behind it, so "999.9" passes with a
    // sign but "1234.5" and "1.25" do not. A sign alone is no number.
    ExpectEach(ParseSignedDistance, {{"25", 1},     {"-12.5", 1}, {"+999.9", 1}, {".5", 1},     {"-5", 1},
                                     {"+.5", 1},    {"+", 0},     {"-", 0},      {"12.", 0},    {"1234.5", 0},
                                     {"1000", 0},   {"1.25", 0},  {"1.2.3", 0},  {"-999.95", 0}, {"", 0}});
}

TEST(EntrySyntax, ParseLatLonEntryChecksEveryField) {
    // The accepted texts include the limits N90 and E180. Minutes are checked apart from degrees:
    // "N4761.0" fails although 47 degrees is in range.
    ExpectEach(ParseLatLonEntry, {{"N4726.9W12218.6", 1}, {"N47W122", 1}, {"S9030.0E18060.0", 1}, {"N90E180", 1},
                                  {"N4726.9W1221.86", 0}, {"N4726X9W12218.6", 0}, {"N9100.0W12218.6", 0},
                                  {"N4761.0W12218.6", 0}, {"X4726.9W12218.6", 0}, {"N47X122", 0}, {"N91W122", 0},
                                  {"N47W181", 0}, {"N47W12", 0}, {"", 0}});
}

class EntrySyntaxWithData : public ::testing::Test {
protected:
    void SetUp() override {
        // Records left by an earlier test would otherwise take part in the lookups.
        FreeNavDatabase();
        NavaidLine seattle;
        seattle.ident = "SEA";
        NavaidLine olympia;
        olympia.ident = "OLM";
        folder.WriteNavdata("wpNavAID.txt", JoinLines({AidLine(seattle), AidLine(olympia)}));
        RunwayLine sea;
        sea.ident = "KSEA";
        sea.runway = "16L";
        // The copy keeps the ident KSEA, so the airport has two runway records, one with a side
        // letter and one without.
        RunwayLine two = sea;
        two.runway = "16";
        folder.WriteNavdata("wpNavAPT.txt", JoinLines({AptLine(sea), AptLine(two)}));
        folder.WriteNavdata("wpNavFIX.txt", JoinLines({FixLineText({"ELMAA", "ELMAA", 47.0, -122.0})}));
        // The loaders read the files written above, so they have to come after the writes.
        LoadAirports();
        LoadNavaids();
        LoadFixes();
    }
    void TearDown() override { FreeNavDatabase(); }
    SimFolder folder;
};

TEST_F(EntrySyntaxWithData, IsKnownIdentLooksInEveryList) {
    // Case is ignored, but the whole ident has to match: "ELMA" does not find ELMAA, and "KSEAX"
    // does not find KSEA.
    ExpectEach(IsKnownIdent, {{"SEA", 1}, {"sea", 1}, {"KSEA", 1}, {"KSEAX", 0}, {"ELMAA", 1}, {"ELMA", 0}, {"PDX", 0}});
}

TEST_F(EntrySyntaxWithData, PlaceBearingEntriesNeedKnownPlacesAndBearingsInRange) {
    ExpectEach(IsPlaceBearingDistance, {{"SEA090/25", 1},    {"SEA360/10", 1},  {"SEA090.5/12.5", 1}, {"ELMAA180/999.9", 1},
                                        {"KSEA045/5", 1},    {"SEA090/0", 0},   {"SEA090/1000", 0},   {"SEA361/10", 0},
                                        {"PDX090/10", 0},    {"SEA90/10", 0},   {"SEA090/1.25", 0},   {"SEA090", 0},
                                        {"/10", 0},          {"090/10", 0}});
    // The bearing limit differs from the distance form above: 360 is accepted there and refused
    // here, where 359 passes.
    ExpectEach(IsPlaceBearingPlaceBearing, {{"SEA090/OLM135", 1}, {"SEA090.5/OLM359", 1}, {"SEA360/OLM100", 0},
                                            {"SEA090/PDX135", 0}, {"SEA090/OLM", 0},      {"SEA090OLM135", 0}});
}

TEST_F(EntrySyntaxWithData, AirportHasRunwayComparesTheRunwayOverThreeCharacters) {
    EXPECT_EQ(AirportHasRunway("KSEA", "16L"), 1);
    EXPECT_EQ(AirportHasRunway("KSEA", "16"), 1);
    EXPECT_EQ(AirportHasRunway("KSEA", "16l"), 1);
    EXPECT_EQ(AirportHasRunway("KSEA", "16R"), 0);
    EXPECT_EQ(AirportHasRunway("KPDX", "16L"), 0);
    // The record for "16" ends after two characters, without a padding blank from the data line.
    EXPECT_EQ(FindAirportRunway("KSEA", "16")->runway[2], '\0');
}

TEST(EntrySyntax, LatitudeAndLongitudeTextsUseTheDegreeSign) {
    struct Case {
        double value;
        bool latitude;
        const char* degrees;
        const char* minutes;
    };
    const Case cases[] = {
        {47.448333, true, "N47\xB0", "26.9"},
        {-122.31, false, "W122\xB0", "18.6"},
        {-33.5, true, "S33\xB0", "30.0"},
        {8.25, false, "E008\xB0", "15.0"},
        // Minutes that round to 60.0 are not carried into the degrees.
        {47.99999, true, "N47\xB0", "60.0"},
    };
    // The minutes are the fraction times 60, to one decimal: 0.448333 gives 26.9. For 47.99999 the
    // fraction gives 59.9994, which is written as 60.0 beside an unchanged 47. The sign only picks
    // the letter, and longitude degrees are padded to three digits, as in E008.
    for (const Case& c : cases) {
        char degrees[kDegreeTextBuffer];
        char minutes[kMinuteTextBuffer];
        if (c.latitude) FormatLatitude(degrees, minutes, c.value);
        else FormatLongitude(degrees, minutes, c.value);
        EXPECT_STREQ(degrees, c.degrees) << c.value;
        EXPECT_STREQ(minutes, c.minutes) << c.value;
    }
}

}  // namespace
