/*
 * Writes small navigation text files into a simulated folder, loads them and checks the records,
 * links, runway index and look-ups that come of them. Line builders lay out the fixed columns,
 * JoinLines and WriteNavdata put the text on disk, and a load call fills the global navDatabase,
 * whose airports, navaids and fixes pointers stand on the last record of their lists. Tests walk
 * back from there through prev, or forward from a first-record call, and hold the answers of the
 * look-ups against the lines written. The database is shared by all the tests, so it is freed
 * around them, and a file has to be written before its load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fmc/route/entry_syntax.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/route/navdb.h"
#include "navdata_writer.h"

using namespace navtest;

namespace {

// navDatabase outlives a test, so a record or index left by one test would answer the look-ups of
// the next. Freeing at both ends makes the order of the tests of no matter, and it relies on
// FreeNavDatabase accepting a database that is already empty.
class Navdb : public ::testing::Test {
protected:
    void SetUp() override { FreeNavDatabase(); }
    void TearDown() override { FreeNavDatabase(); }

    // The three loads do not depend on one another: a file the test has not written leaves its own
    // list empty while the others still fill.
    void LoadAll() {
        LoadAirports();
        LoadNavaids();
        LoadFixes();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the files stay in
    // place for the whole test, over several loads.
    SimFolder folder;
};

// The name is the ident with " FIX" after it. An ident under five characters comes out padded with
// blanks, so Fix("ABC") is found by the key "ABC  ".
std::string Fix(const std::string& ident, double lat = 47.0, double lon = -122.0) {
    return FixLineText({ident + " FIX", ident, lat, lon});
}

TEST_F(Navdb, EachLineIsARecordInFileOrderWithTheHeadOnTheLast) {
    folder.WriteNavdata("wpNavFIX.txt", JoinLines({Fix("ALPHA", 47.1), Fix("BRAVO", 47.2), Fix("CHARL", 47.3)}));
    LoadFixes();
    ASSERT_EQ(navDatabase.fixCount, 3);
    // The list pointer is the tail, not the first record: it holds the last line of the file, and
    // its next is null.
    EXPECT_STREQ(navDatabase.fixes->ident, "CHARL");
    EXPECT_EQ(navDatabase.fixes->next, nullptr);
    FixRecord* first = FirstFixRecord();
    EXPECT_EQ(first->prev, nullptr);
    EXPECT_STREQ(first->ident, "ALPHA");
    EXPECT_STREQ(first->next->ident, "BRAVO");
    // In a list of three the middle record joins both ends, so this forward link and the backward
    // link after it close the chain in both directions.
    EXPECT_EQ(first->next->next, navDatabase.fixes);
    EXPECT_EQ(navDatabase.fixes->prev, first->next);
    for (const char* ident : {"ALPHA", "BRAVO", "CHARL"}) {
        const FixRecord* fix = FindFix(ident);
        ASSERT_NE(fix, nullptr) << ident;
        EXPECT_STREQ(fix->ident, ident);
    }
    EXPECT_DOUBLE_EQ(FindFix("CHARL")->latitude, 47.3);
}

TEST_F(Navdb, AnAirportRecordHoldsEveryColumnOfItsLine) {
    RunwayLine r;
    r.name = "SEATTLE TACOMA INTL";
    r.ident = "KSEA";
    r.runway = "16L";
    r.lengthFt = 11901;
    r.headingDeg = 161;
    r.latitude = 47.463797;
    r.longitude = -122.307752;
    r.ilsMhz = 110.30;
    r.ilsCourseDeg = 161;
    r.elevationFt = 433;
    // A copy that differs in two fields: a runway without a letter, to see the blank trimmed, and
    // a height below zero, to see the sign read.
    RunwayLine twoCharacters = r;
    twoCharacters.runway = "16";
    twoCharacters.elevationFt = -12;
    folder.WriteNavdata("wpNavAPT.txt", JoinLines({AptLine(r), AptLine(twoCharacters)}));
    LoadAirports();
    ASSERT_EQ(navDatabase.airportCount, 2);
    const AirportRecord* a = FirstAirportRecord();
    // The name keeps the blanks of its column: 19 characters and 5 blanks make the width of 24.
    // The runway field, in contrast, loses its trailing blank.
    EXPECT_STREQ(a->name, "SEATTLE TACOMA INTL     ");
    EXPECT_STREQ(a->ident, "KSEA");
    EXPECT_STREQ(a->runway, "16L");
    EXPECT_EQ(a->runwayLength, 11901);
    EXPECT_EQ(a->runwayHeading, 161);
    EXPECT_EQ(a->latitude, 47.463797);
    EXPECT_EQ(a->longitude, -122.307752);
    // 110.30 has no exact binary form, so the expected value must be the float literal; the double
    // 110.30 would compare unequal.
    EXPECT_EQ(a->ilsFrequency, 110.30f);
    EXPECT_EQ(a->ilsCourse, 161);
    EXPECT_EQ(a->elevation, 433);
    // A runway field "16 " is the runway 16, and so is its index key.
    EXPECT_STREQ(a->next->runway, "16");
    EXPECT_EQ(a->next->elevation, -12);
    ASSERT_EQ(navDatabase.runwayIndexCount, 2);
    // The index stands in key order, not file order. The file has 16L first, but "KSEA16" ends
    // where "KSEA16L" goes on and so sorts before it.
    EXPECT_STREQ(navDatabase.runwayIndex[0].key, "KSEA16");
    EXPECT_STREQ(navDatabase.runwayIndex[1].key, "KSEA16L");
}

TEST_F(Navdb, ANavaidRecordHoldsEveryColumnOfItsLine) {
    NavaidLine n;
    n.name = "SEATTLE";
    n.ident = "SEA";
    n.type = "VORT";
    n.latitude = 47.435361;
    n.longitude = -122.309611;
    n.frequency = 116.80;
    n.flag = 'H';
    folder.WriteNavdata("wpNavAID.txt", JoinLines({AidLine(n)}));
    LoadNavaids();
    ASSERT_EQ(navDatabase.navaidCount, 1);
    const NavaidRecord* r = navDatabase.navaids;
    // A navaid ident is stored over five characters with its blanks, which is why the look-ups
    // need a padded key.
    EXPECT_STREQ(r->ident, "SEA  ");
    EXPECT_STREQ(r->type, "VORT");
    EXPECT_EQ(r->latitude, 47.435361);
    EXPECT_EQ(r->longitude, -122.309611);
    EXPECT_EQ(r->frequency, 116.80f);
    EXPECT_EQ(r->flag, 'H');
}

TEST_F(Navdb, EveryLineEndFormGivesTheSameRecordsAndTheLastLineCounts) {
    const std::vector<std::string> lines = {Fix("ALPHA"), Fix("BRAVO"), Fix("CHARL")};
    struct Case {
        const char* name;
        LineEnd end;
        bool finalEnd;
    };
    const Case cases[] = {
        {"CR LF", LineEnd::CrLf, true},
        {"LF", LineEnd::Lf, true},
        {"CR LF, no final line end", LineEnd::CrLf, false},
        {"LF, no final line end", LineEnd::Lf, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteNavdata("wpNavFIX.txt", JoinLines(lines, c.end, c.finalEnd));
        // Each case loads over the list of the case before without a free between, so a count of 3
        // also shows that nothing was added to the old list.
        LoadFixes();
        ASSERT_EQ(navDatabase.fixCount, 3);
        EXPECT_STREQ(navDatabase.fixes->ident, "CHARL");
        // The longitude is the last field Fix fills in, right beside the line end, so a mishandled
        // CR or a cut last line would show here first.
        EXPECT_EQ(navDatabase.fixes->longitude, -122.0);
        EXPECT_NE(FindFix("CHARL"), nullptr);
    }
}

TEST_F(Navdb, AShortLineReadsBlanksAndZerosNotThePreviousLine) {
    RunwayLine full;
    full.ident = "KAAA";
    // The full line goes first and has a frequency and a height that are not zero. If the cut line
    // after it took over old buffer contents, 110.30 and 433 would turn up in its record.
    full.ilsMhz = 110.30;
    full.elevationFt = 433;
    RunwayLine shortOne;
    shortOne.ident = "KBBB";
    shortOne.latitude = 45.5;
    // Cut after the latitude: no longitude, ILS, course or elevation.
    const std::string cut = AptLine(shortOne).substr(0, 49);
    const std::string fix = Fix("ALPHA", 47.5, -122.5);
    folder.WriteNavdata("wpNavAPT.txt", JoinLines({AptLine(full), cut}));
    // 29 characters are the name of 24 and the ident of 5. The latitude starts at column 29, so
    // both coordinates are gone and read as 0.0, yet the line still counts as a record.
    folder.WriteNavdata("wpNavFIX.txt", JoinLines({fix, fix.substr(0, 29)}));
    LoadAirports();
    LoadFixes();
    const AirportRecord* b = navDatabase.airports;
    EXPECT_STREQ(b->ident, "KBBB");
    EXPECT_EQ(b->latitude, 45.5);
    EXPECT_EQ(b->longitude, 0.0);
    EXPECT_EQ(b->ilsFrequency, 0.0f);
    EXPECT_EQ(b->elevation, 0);
    const FixRecord* f = navDatabase.fixes;
    EXPECT_STREQ(f->ident, "ALPHA");
    EXPECT_EQ(f->latitude, 0.0);
    EXPECT_EQ(f->longitude, 0.0);
    // A line cut inside the name: blanks up to the name's width.
    folder.WriteNavdata("wpNavFIX.txt", JoinLines({fix, "AB"}));
    LoadFixes();
    EXPECT_STREQ(navDatabase.fixes->name, "AB                      ");
    // Missing text reads as blanks, not as an empty string: the ident is five blanks.
    EXPECT_STREQ(navDatabase.fixes->ident, "     ");
}

TEST_F(Navdb, ALineLongerThanTheReadBufferIsOneRecord) {
    // The extra 200 characters lie behind the last column. The loader has to skip them up to the
    // line end, for if they were read as a line of their own the count would be above 2.
    const std::string longLine = Fix("ALPHA", 47.5) + std::string(200, 'X');
    folder.WriteNavdata("wpNavFIX.txt", JoinLines({longLine, Fix("BRAVO", 47.6)}));
    LoadFixes();
    ASSERT_EQ(navDatabase.fixCount, 2);
    EXPECT_STREQ(FirstFixRecord()->ident, "ALPHA");
    EXPECT_EQ(FirstFixRecord()->latitude, 47.5);
    EXPECT_STREQ(navDatabase.fixes->ident, "BRAVO");
    // And as the last line, without a line end.
    folder.WriteNavdata("wpNavFIX.txt", JoinLines({Fix("BRAVO"), longLine}, LineEnd::CrLf, false));
    LoadFixes();
    EXPECT_EQ(navDatabase.fixCount, 2);
    // A line that just fills the buffer, and one a character longer.
    for (size_t length : {size_t{kFixLineBuffer - 1}, size_t{kFixLineBuffer}}) {
        SCOPED_TRACE(length);
        std::string exact = Fix("ALPHA");
        exact.resize(length, 'X');
        folder.WriteNavdata("wpNavFIX.txt", JoinLines({exact, Fix("BRAVO")}));
        LoadFixes();
        EXPECT_EQ(navDatabase.fixCount, 2);
    }
}

TEST_F(Navdb, AMissingFileLeavesOnlyItsListEmpty) {
    folder.WriteNavdata("wpNavAPT.txt", JoinLines({AptLine({})}));
    folder.WriteNavdata("wpNavAID.txt", JoinLines({AidLine({})}));
    LoadAll();
    EXPECT_EQ(navDatabase.airportCount, 1);
    EXPECT_EQ(navDatabase.navaidCount, 1);
    EXPECT_EQ(navDatabase.fixCount, 0);
    EXPECT_EQ(navDatabase.fixes, nullptr);
    // A look-up in a list that was not loaded answers null, as for an unknown ident, so callers
    // need no separate test for a missing file.
    EXPECT_EQ(FindFix("TESTX"), nullptr);
    EXPECT_NE(FindAirport("KTST"), nullptr);
    EXPECT_NE(FindNavaid("TST  "), nullptr);
}

TEST_F(Navdb, AFileWithoutALineGivesAnEmptyListAndRunwayIndex) {
    for (const char* text : {"", "\x1A"}) {
        folder.WriteNavdata("wpNavAPT.txt", text);
        LoadAirports();
        EXPECT_EQ(navDatabase.airportCount, 0);
        EXPECT_EQ(navDatabase.runwayIndexCount, 0);
        EXPECT_EQ(FindAirport("KTST"), nullptr);
        RunwayRecord out;
        // The record is filled with 0xff so that a length of 0 can only come from FindRunwayRecord
        // writing it, not from memory that happened to be zero.
        std::memset(&out, 0xff, sizeof(out));
        FindRunwayRecord(&out, "KTST", "16L");
        EXPECT_EQ(out.runwayLength, 0);
    }
}

TEST_F(Navdb, ACtrlZEndsTheFileAsTextModeReadsIt) {
    // BRAVO is a well-formed line behind the Ctrl-Z, so what keeps it out is the end-of-file mark
    // and not an error in the line.
    folder.WriteNavdata("wpNavFIX.txt", JoinLines({Fix("ALPHA")}) + "\x1A" + JoinLines({Fix("BRAVO")}));
    LoadFixes();
    EXPECT_EQ(navDatabase.fixCount, 1);
    EXPECT_EQ(FindFix("BRAVO"), nullptr);
}

// A position off the earth or a frequency in no band is a line in error: it is
// left out, and the lines around it still load.
TEST_F(Navdb, ALineOffTheEarthOrWithAFrequencyInNoBandIsLeftOut) {
    // The column counts from zero. The limits themselves are kept: -90.000000 and 180.000000 load,
    // while 90.000001 does not. 1e999 overflows a double to infinity, whereas 9e+99 and 1e300 are
    // finite doubles too large for a float, so the check has to come before the value is narrowed.
    // A frequency of 0.00 in the airport file is kept, but -1.00 in the navaid file is not.
    const struct {
        const char* file;
        size_t column;
        size_t width;
        const char* text;
        bool kept;
    } cases[] = {
        {"wpNavFIX.txt", 29, 10, "nan", false},        {"wpNavFIX.txt", 29, 10, "-inf", false},
        {"wpNavFIX.txt", 29, 10, "90.000001", false},  {"wpNavFIX.txt", 39, 11, "-180.5", false},
        {"wpNavFIX.txt", 39, 11, "1e999", false},      {"wpNavFIX.txt", 29, 10, "-90.000000", true},
        {"wpNavFIX.txt", 39, 11, "180.000000", true},  {"wpNavAID.txt", 33, 10, "INF", false},
        {"wpNavAID.txt", 54, 6, "9e+99", false},       {"wpNavAID.txt", 54, 6, "nan", false},
        {"wpNavAID.txt", 54, 6, "-1.00", false},       {"wpNavAID.txt", 54, 6, "1737.0", true},
        {"wpNavAPT.txt", 49, 11, "nan", false},        {"wpNavAPT.txt", 60, 6, "1e300", false},
        {"wpNavAPT.txt", 60, 6, "  0.00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " column " + std::to_string(c.column) + ": " + c.text);
        const std::string file = c.file;
        std::string line = file == "wpNavFIX.txt" ? Fix("BRAVO") : file == "wpNavAID.txt" ? AidLine({}) : AptLine({});
        // One field is overwritten in a line that is otherwise good, so that field alone decides
        // whether the line is kept.
        PutField(line, c.column, c.width, Right(c.text, c.width));
        const std::string good = file == "wpNavFIX.txt" ? Fix("ALPHA") : file == "wpNavAID.txt" ? AidLine({}) : AptLine({});
        folder.WriteNavdata(file, JoinLines({good, line, good}));
        // Files of the earlier cases are still in the folder and load as well, so the count is
        // taken from the list of the file under test.
        LoadAll();
        const int32_t count = file == "wpNavFIX.txt" ? navDatabase.fixCount
                            : file == "wpNavAID.txt" ? navDatabase.navaidCount
                                                     : navDatabase.airportCount;
        // Three lines go in, a good one on each side of the altered one: 3 records if it is kept,
        // 2 if it is left out. Less than 2 would mean that the load stopped at the bad line.
        EXPECT_EQ(count, c.kept ? 3 : 2);
        if (file == "wpNavFIX.txt") {
            EXPECT_EQ(FindFix("BRAVO") != nullptr, c.kept);
            EXPECT_STREQ(navDatabase.fixes->ident, "ALPHA");
            // With BRAVO left out, the last ALPHA must be joined straight to the first, with no
            // gap or empty record between them.
            EXPECT_EQ(navDatabase.fixes->prev->next, navDatabase.fixes);
        }
    }
}

// The list's limit: the first records are kept and the load answers how many
// lines it left out.
TEST_F(Navdb, ALoadPastTheRecordLimitKeepsTheFirstRecordsAndSaysHowManyWereLeftOut) {
    folder.WriteNavdata("wpNavFIX.txt", JoinLines({Fix("ALPHA"), Fix("BRAVO"), Fix("CHARL"), Fix("DELTA")}));
    const std::string path = folder.Root().string() + "\\Corvane\\navdata\\wpNavFIX.txt";
    EXPECT_EQ(LoadFixesFile(path.c_str()), 0);
    SetNavListRecordLimit(3);
    // Four lines against a limit of 3 answer 1, the number left out, and the load still counts as
    // usable: ALPHA, BRAVO and CHARL stay.
    EXPECT_EQ(LoadFixesFile(path.c_str()), 1);
    // The limit is kept apart from the list, so it is set back before the test ends; otherwise it
    // could cut the loads of later tests.
    SetNavListRecordLimit(0);
    EXPECT_EQ(navDatabase.fixCount, 3);
    EXPECT_NE(FindFix("CHARL"), nullptr);
    EXPECT_EQ(FindFix("DELTA"), nullptr);
}

// The record storage reaches the record limit: a list of four million records,
// more than 64 chunks hold, is whole.
TEST_F(Navdb, TheRecordStorageHoldsMoreThanSixtyFourChunks) {
    // 4,000,000 records over 64 chunks would need 62,500 in each, more than a chunk holds, so the
    // storage must go past 64 chunks.
    constexpr int32_t kRecords = 4'000'000;
    FixRecord* last = AllocFixRecords(nullptr, kRecords);
    int32_t count = 0;
    // The walk runs from the tail back over prev, so a broken link between two chunks would end it
    // early and show as a smaller count.
    for (const FixRecord* record = last; record != nullptr; record = record->prev) ++count;
    EXPECT_EQ(count, kRecords);
}

TEST_F(Navdb, LoadingAgainReplacesTheList) {
    folder.WriteNavdata("wpNavFIX.txt", JoinLines({Fix("ALPHA"), Fix("BRAVO")}));
    LoadFixes();
    folder.WriteNavdata("wpNavFIX.txt", JoinLines({Fix("CHARL")}));
    // There is no free between the loads. The old records and whatever index leads to them must
    // both go, or FindFix would still reach ALPHA.
    LoadFixes();
    EXPECT_EQ(navDatabase.fixCount, 1);
    EXPECT_EQ(FindFix("ALPHA"), nullptr);
    EXPECT_NE(FindFix("CHARL"), nullptr);
}

// Lines out of key order: the index is sorted, so every runway is found, and of
// two equal keys the first line's.
TEST_F(Navdb, FindRunwayRecordFindsEveryRunwayOfAnUnsortedFile) {
    // KSEA 16L stands at positions 1 and 7. Lengths run from 5000 in file order, so the two lines
    // carry 5001 and 5007 and the length tells which one a look-up chose.
    const char* runways[][2] = {{"KSEA", "34R"}, {"KSEA", "16L"}, {"KPDX", "10R"}, {"KSEA", "16C"}, {"KBFI", "13R"},
                                {"KBFI", "31L"}, {"KPDX", "03"},  {"KSEA", "16L"}};
    std::vector<std::string> lines;
    int length = 5000;
    for (const auto& runway : runways) {
        RunwayLine r;
        r.ident = runway[0];
        r.runway = runway[1];
        r.lengthFt = length++;
        lines.push_back(AptLine(r));
    }
    folder.WriteNavdata("wpNavAPT.txt", JoinLines(lines));
    LoadAirports();
    for (int i = 1; i < navDatabase.runwayIndexCount; ++i) {
        // Equal neighbours are allowed because of the doubled KSEA16L. The 7 characters are the
        // airport's 4 and the runway's 3.
        EXPECT_LE(std::strncmp(navDatabase.runwayIndex[i - 1].key, navDatabase.runwayIndex[i].key, 7), 0);
    }
    length = 5000;
    for (const auto& runway : runways) {
        SCOPED_TRACE(std::string(runway[0]) + runway[1]);
        RunwayRecord out;
        FindRunwayRecord(&out, runway[0], runway[1]);
        const AirportRecord* record = FindAirportRunway(runway[0], runway[1]);
        ASSERT_NE(record, nullptr);
        // The bytes are compared from the start of the airport record, so this also holds
        // RunwayRecord to the same layout as the beginning of AirportRecord, padding included.
        EXPECT_EQ(std::memcmp(&out, record, sizeof(out)), 0);
        EXPECT_EQ(out.runwayLength, std::string(runway[0]) + runway[1] == "KSEA16L" ? 5001 : length);
        ++length;
    }
    RunwayRecord none;
    // In key order 16R falls between KSEA16L and KSEA34R, so the search fails inside the index and
    // not past its end. The record was not set beforehand, so the look-up itself must zero every
    // byte of it.
    FindRunwayRecord(&none, "KSEA", "16R");
    RunwayRecord zero;
    std::memset(&zero, 0, sizeof(zero));
    EXPECT_EQ(std::memcmp(&none, &zero, sizeof(none)), 0);
    // The key is compared as stored: case counts here.
    FindRunwayRecord(&none, "ksea", "16L");
    EXPECT_EQ(none.runwayLength, 0);
}

TEST_F(Navdb, FindAirportFromStepsThroughTheRunwaysOfOneAirport) {
    std::vector<std::string> lines;
    for (const char* runway : {"13L", "13R", "31L", "31R"}) {
        RunwayLine r;
        r.ident = "KBFI";
        r.runway = runway;
        lines.push_back(AptLine(r));
        r.ident = "KSEA";
        // The two airports alternate line by line, so a step from one KBFI runway to the next has
        // to pass over a KSEA record.
        lines.push_back(AptLine(r));
    }
    folder.WriteNavdata("wpNavAPT.txt", JoinLines(lines));
    LoadAirports();
    AirportRecord* record = FindAirport("KBFI");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record, FirstAirportRecord());
    std::vector<std::string> found;
    // The search includes the record it is given, so it goes on from next; starting from the
    // record itself would find the same runway forever. After the last match the answer is null,
    // which ends the loop.
    for (; record != nullptr; record = FindAirportFrom("kbfi", record->next)) found.push_back(record->runway);
    EXPECT_EQ(found, (std::vector<std::string>{"13L", "13R", "31L", "31R"}));
    EXPECT_EQ(FindAirportFrom("KBFI", nullptr), nullptr);
}

TEST_F(Navdb, IdentsCompareOverTheirFieldWithoutRegardToCase) {
    NavaidLine n;
    n.ident = "SEA";
    folder.WriteNavdata("wpNavAID.txt", JoinLines({AidLine(n)}));
    folder.WriteNavdata("wpNavAPT.txt", JoinLines({AptLine({})}));
    LoadAll();
    // A three-letter ident in the file is padded with blanks: only a padded key matches.
    EXPECT_EQ(FindNavaid("SEA"), nullptr);
    EXPECT_NE(FindNavaid("SEA  "), nullptr);
    EXPECT_NE(FindNavaid("sea  "), nullptr);
    // What follows the fifth character of a key is not looked at.
    EXPECT_NE(FindNavaid("SEA    extra"), nullptr);
    EXPECT_EQ(FindNavaid("SE   "), nullptr);
    // Airports compare over 4 characters only.
    EXPECT_NE(FindAirport("ktstX"), nullptr);
    EXPECT_EQ(FindAirport("KTS"), nullptr);
}

TEST_F(Navdb, FindNavaidOfTypeAndFindFixFromCountTheirMatches) {
    std::vector<std::string> navaids;
    for (const char* type : {"VORD", "NDB ", "VORD", "VORT"}) {
        NavaidLine n;
        n.ident = "ABC";
        n.type = type;
        navaids.push_back(AidLine(n));
    }
    folder.WriteNavdata("wpNavAID.txt", JoinLines(navaids));
    folder.WriteNavdata("wpNavFIX.txt", JoinLines({Fix("ABC"), Fix("XYZ"), Fix("ABC")}));
    LoadAll();
    NavaidRecord* first = FirstNavaidRecord();
    // The count is taken down by one for each match and left alone when nothing is found: 2
    // becomes 1, then 0, and the two failed searches leave it at 0.
    int32_t count = 2;
    NavaidRecord* vor = FindNavaidOfType("ABC  ", "VORD", first, &count);
    EXPECT_EQ(vor, first);
    EXPECT_EQ(count, 1);
    NavaidRecord* second = FindNavaidOfType("ABC  ", "vord", vor->next, &count);
    // The NDB between the two VORD records has the same ident and is passed over because of its
    // type.
    EXPECT_EQ(second, first->next->next);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(FindNavaidOfType("ABC  ", "VORD", second->next, &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(FindNavaidOfType("ABC  ", "VORD", nullptr, &count), nullptr);
    count = 5;
    FixRecord* fix = FindFixFrom("ABC  ", FirstFixRecord(), &count);
    fix = FindFixFrom("ABC  ", fix->next, &count);
    // The second match is the last line; XYZ is passed over without touching the count, so 5 goes
    // down to 3 for two matches.
    EXPECT_EQ(fix, navDatabase.fixes);
    EXPECT_EQ(count, 3);
    int16_t counts[kNavaidTypeCount] = {};
    CountNavaidsOfIdent("abc  ", counts);
    EXPECT_EQ(counts[NavaidTypeIndex("VORD")], 2);
    EXPECT_EQ(counts[NavaidTypeIndex("NDB ")], 1);
    EXPECT_EQ(counts[NavaidTypeIndex("VORT")], 1);
    EXPECT_EQ(CountFixesOfIdent("ABC  "), 2);
}

TEST_F(Navdb, FindSingleMatchTakesTheFixOfAnIdentThatOnlyFixesHave) {
    // The same ident at two places: the first line wins, so the latitude expected below is 10.0
    // and not 30.0.
    folder.WriteNavdata("wpNavFIX.txt", JoinLines({Fix("DUPLI", 10.0, 20.0), Fix("DUPLI", 30.0, 40.0)}));
    NavaidLine n;
    n.ident = "NAV";
    n.latitude = 1.0;
    folder.WriteNavdata("wpNavAID.txt", JoinLines({AidLine(n)}));
    folder.WriteNavdata("wpNavAPT.txt", JoinLines({AptLine({})}));
    LoadAll();
    struct Case {
        const char* ident;
        double latitude;
    };
    for (const Case& c : {Case{"DUPLI", 10.0}, Case{"NAV", 1.0}, Case{"KTST", 47.0}}) {
        SCOPED_TRACE(c.ident);
        IdentMatchRecord match;
        // LookupIdent takes "NAV" without its blanks, unlike FindNavaid, and FindSingleMatch then
        // goes back to the database with the match it filled.
        LookupIdent(c.ident, &match);
        double lat = -1.0;
        double lon = -1.0;
        EXPECT_NE(FindSingleMatch(&match, &lat, &lon), nullptr);
        EXPECT_EQ(lat, c.latitude);
    }
    // A match that the database no longer holds (a saved entry): no record, and
    // nothing stored.
    IdentMatchRecord stale;
    LookupIdent("DUPLI", &stale);
    // Six bytes are the five characters of the padded ident and its terminator. The rest of the
    // match still describes a fix that was found.
    std::memcpy(stale.ident, "GONE ", 6);
    double lat = -1.0;
    EXPECT_EQ(FindSingleMatch(&stale, &lat, nullptr), nullptr);
    EXPECT_EQ(lat, -1.0);
}

TEST_F(Navdb, AllocAndFreeRecordsKeepTheListLinked) {
    FixRecord* head = AllocFixRecords(nullptr, 3);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->next, nullptr);
    // The call returns the new tail, so the first of three records is two steps back.
    EXPECT_EQ(head->prev->prev, FirstFixRecord());
    EXPECT_EQ(FirstFixRecord()->prev, nullptr);
    EXPECT_EQ(head->latitude, 0.0);
    EXPECT_EQ(AllocFixRecords(head, 0), head);
    // Only the list's own tail can grow or shrink it.
    FixRecord* middle = head->prev;
    // A record that is not the tail is handed back unchanged and the list keeps its three records.
    // Growing or cutting there would lose the records behind it.
    EXPECT_EQ(AllocFixRecords(middle, 1), middle);
    EXPECT_EQ(FreeFixRecords(middle, 1), middle);
    FixRecord* tail = FreeFixRecords(head, 1);
    EXPECT_EQ(tail, middle);
    // The freed record was the tail's next, so that link has to be cleared or it would point at
    // freed storage.
    EXPECT_EQ(tail->next, nullptr);
    // Two records are left and five are asked for: the call frees the two and answers null for the
    // empty list.
    EXPECT_EQ(FreeFixRecords(tail, 5), nullptr);
    EXPECT_EQ(FirstFixRecord(), nullptr);
    EXPECT_EQ(FreeFixRecords(nullptr, 1), nullptr);
    // Records allocated after a load are found once they carry an ident.
    head = AllocFixRecords(nullptr, 1);
    std::strcpy(head->ident, "NEWFX");
    // The tail returned by the allocation is stored by hand here, as no load does it. FindFix must
    // then see an ident that was written after the record was made.
    navDatabase.fixes = head;
    EXPECT_EQ(FindFix("NEWFX"), head);
}

TEST_F(Navdb, FreeNavDatabaseEmptiesEverything) {
    folder.WriteNavdata("wpNavAPT.txt", JoinLines({AptLine({})}));
    folder.WriteNavdata("wpNavAID.txt", JoinLines({AidLine({})}));
    folder.WriteNavdata("wpNavFIX.txt", JoinLines({Fix("ALPHA")}));
    LoadAll();
    FreeNavDatabase();
    NavDatabase zero;
    std::memset(&zero, 0, sizeof(zero));
    // The whole structure is compared as bytes, so the counts, list pointers and runway index must
    // be zero too, not just the three lists that the look-ups show.
    EXPECT_EQ(std::memcmp(&navDatabase, &zero, sizeof(zero)), 0);
    EXPECT_EQ(FindAirport("KTST"), nullptr);
    EXPECT_EQ(FindNavaid("TST  "), nullptr);
    EXPECT_EQ(FindFix("ALPHA"), nullptr);
    EXPECT_EQ(FirstFixRecord(), nullptr);
}

}  // namespace
