// The indexed loader and look-ups against the plain reading and the linear walks
// (navdb_reference), on generated data full of duplicate idents, mixed case, odd
// numbers, short and over-long lines, lone CRs and both line ends.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fmc/route/entry_syntax.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/route/navdb.h"
#include "fmc/route/route_legs.h"
#include "navdata_writer.h"
#include "navdb_reference.h"

using namespace navtest;

namespace {

// Few letters, so that idents repeat within and across the lists.
const char kIdentLetters[] = "ABCab1";
// These serve both as field contents and as search keys. "vord" checks that case is ignored and
// "XYZ " is an unusual type. The last "VOR" is padded to "VOR " when written to a line, but as a
// key it ends one character early and so differs from the stored blank.
const char* const kTypes[] = {"DME ", "ILS ", "ILSD", "LOC ", "MLS ", "MLSD", "NDB ", "TACN",
                              "VOR ", "VORD", "VORT", "vord", "XYZ ", "VOR"};
// "16L" and "16l" are the same runway to FindAirportRunway, which ignores case, but not to
// FindRunwayRecord, which compares exact characters.
const char* const kRunways[] = {"01 ", "09L", "27R", "16 ", "36C", "16L", "9  ", "16l"};
// Number texts that the fast reader must read as strtod does.
const char* const kOddNumbers[] = {"  -0.000000", " +12.5", ".5", "5.", "-.5",      "1e5",   "2.5E-3",
                                   "inf",         "nan",    "0x1A", "abc", "   ", "- 5", "12.3456789012"};

// All randomness of the data comes from one engine, so the order of the calls is part of the data:
// an added or moved draw changes everything generated after it.
class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    // Gives 0 to n - 1; n must be above zero, as it is the divisor.
    int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    // Both length limits are included. The letter index runs below sizeof - 1, which keeps the
    // array's terminating zero out of the idents.
    std::string Ident(int minLength, int maxLength) {
        const int length = minLength + Below(maxLength - minLength + 1);
        std::string ident;
        for (int i = 0; i < length; ++i) ident += kIdentLetters[Below(sizeof(kIdentLetters) - 1)];
        return ident;
    }

    // About 3 in 100 fields hold an odd text; the others spread evenly over plus and minus
    // magnitude. With magnitude 90, a draw of 1500000 gives 0.5 * 90, written as " 45.000000".
    // Right does not shorten a text wider than the field, PutField does: "12.3456789012" in six
    // columns becomes "12.345".
    std::string Number(double magnitude, int decimals, size_t width) {
        if (Chance(3)) return Right(kOddNumbers[Below(std::size(kOddNumbers))], width);
        const double value = (Below(2000001) - 1000000) / 1000000.0 * magnitude;
        return Fixed(value, decimals, width);
    }

    // The maximum can be drawn itself. The rare "-7" makes an unsigned reader wrap round, and "x"
    // has no digits and reads as 0.
    std::string Integer(int maximum, size_t width) {
        if (Chance(2)) return Right(Chance(50) ? "-7" : "x", width);
        return Right(std::to_string(Below(maximum + 1)), width);
    }

    std::string Name() {
        std::string name = "NAME " + std::to_string(Below(100000));
        if (Chance(2)) name += '\r';  // a lone CR is a character of the line
        return name;
    }

    // The line as the file holds it: sometimes cut short, sometimes far too long.
    std::string Damage(std::string line) {
        // The new length lies between 0 and one less than the old, so a cut line always loses
        // something and may be empty. The line must not be empty on entry, since Below needs a
        // positive bound. The other branch adds 50 to 249 characters, to overrun a line buffer.
        if (Chance(3)) line.resize(static_cast<size_t>(Below(static_cast<int>(line.size()))));
        else if (Chance(2)) line += std::string(static_cast<size_t>(50 + Below(200)), 'Z');
        return line;
    }

private:
    std::mt19937 random_;
};

// About 30 in 100 lines get a new ident and the others repeat an earlier one, which gives airports
// several runway records. Repeated idents are added to the list again, so the common ones grow
// still more common.
std::string AptText(Generator& g, std::vector<std::string>* airportIdents) {
    std::string line;
    std::string ident = airportIdents->empty() || g.Chance(30) ? g.Ident(3, 4) : (*airportIdents)[g.Below(static_cast<int>(airportIdents->size()))];
    airportIdents->push_back(ident);
    PutField(line, 0, 24, g.Name());
    PutField(line, 24, 4, ident);
    PutField(line, 28, 3, kRunways[g.Below(std::size(kRunways))]);
    PutField(line, 31, 5, g.Integer(15000, 5));
    PutField(line, 36, 3, g.Integer(360, 3));
    PutField(line, 39, 10, g.Number(90.0, 6, 10));
    PutField(line, 49, 11, g.Number(180.0, 6, 11));
    // Half the lines carry a zero frequency. Of the others about half are negative, and the plain
    // reading leaves those lines out, so the loader must drop the same ones.
    PutField(line, 60, 6, g.Chance(50) ? "  0.00" : g.Number(120.0, 2, 6));
    PutField(line, 66, 3, g.Integer(360, 3));
    // One line in ten has an elevation below zero, which the field has to keep as a signed number.
    PutField(line, 69, 5, g.Chance(10) ? Right("-" + std::to_string(g.Below(200)), 5) : g.Integer(14000, 5));
    return g.Damage(line);
}

std::string AidText(Generator& g) {
    std::string line;
    PutField(line, 0, 24, g.Name());
    // Lengths from 1 to 5 over six letters: the one-letter idents can only be six different ones,
    // so they repeat heavily here and among the fixes.
    PutField(line, 24, 5, g.Ident(1, 5));
    PutField(line, 29, 4, kTypes[g.Below(std::size(kTypes))]);
    PutField(line, 33, 10, g.Number(90.0, 6, 10));
    PutField(line, 43, 11, g.Number(180.0, 6, 11));
    PutField(line, 54, 6, g.Number(400.0, 2, 6));
    PutField(line, 60, 1, g.Chance(50) ? "H" : "T");
    return g.Damage(line);
}

std::string FixText(Generator& g) {
    std::string line;
    PutField(line, 0, 24, g.Name());
    PutField(line, 24, 5, g.Ident(1, 5));
    PutField(line, 29, 10, g.Number(90.0, 6, 10));
    PutField(line, 39, 11, g.Number(180.0, 6, 11));
    return g.Damage(line);
}

// About one line end in five is a bare LF, so a reader cannot settle on one kind from the first
// line.
std::string JoinMixed(Generator& g, const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size()) text += g.Chance(20) ? "\n" : "\r\n";
    }
    return text;  // and no line end after the last line
}

// A list that is too long fails inside the loop, before the vector is read past its end; one that
// is too short fails at the last check. The bytes from next on are left out, as the expected
// records are not linked.
template <class Record>
void ExpectSameRecords(const Record* first, const std::vector<Record>& expected, const char* what) {
    size_t i = 0;
    for (const Record* r = first; r != nullptr; r = r->next, ++i) {
        ASSERT_LT(i, expected.size()) << what;
        ASSERT_EQ(std::memcmp(r, &expected[i], offsetof(Record, next)), 0) << what << " record " << i;
    }
    EXPECT_EQ(i, expected.size()) << what;
}

// A copy of the leg's fields, with the texts in strings of their own, so that it outlives the
// route it was read from.
struct Candidate {
    std::string ident;
    double latitude;
    double longitude;
    float frequency;
    std::string type;
    // Bit for bit: a "nan" field reads as a NaN in both.
    bool operator==(const Candidate& o) const {
        // With == on the numbers a NaN would differ from itself, and 0.0 would pass for -0.0.
        return ident == o.ident && type == o.type && std::memcmp(&latitude, &o.latitude, sizeof(double)) == 0 &&
               std::memcmp(&longitude, &o.longitude, sizeof(double)) == 0 &&
               std::memcmp(&frequency, &o.frequency, sizeof(float)) == 0;
    }
};

void PrintTo(const Candidate& c, std::ostream* out) {
    *out << c.ident << " " << c.type << " " << c.latitude << "," << c.longitude << " " << c.frequency;
}

// Empties the route after copying it. The candidates are appended to whatever the list holds, so
// without this the next ident would start with the legs of the last one.
std::vector<Candidate> CandidatesOf(FmcRoute* list) {
    std::vector<Candidate> candidates;
    for (const RouteLeg* leg = FirstLeg(list); leg != nullptr; leg = leg->next) {
        candidates.push_back({leg->ident, leg->latitude, leg->longitude, leg->frequency, leg->groupName});
    }
    ClearRoute(list);
    return candidates;
}

// Writes generated files into the temporary folder, loads them by the default paths, then picks
// the idents to search for. The queries are taken from the loaded records, so the loads must come
// first.
class NavdbDifferential : public ::testing::Test {
protected:
    void SetUp() override {
        FreeNavDatabase();
        ResetRouteModel();
        // The fixed seed gives the same files and the same queries on every run, so a failure can
        // be repeated.
        Generator g(20240601);
        std::vector<std::string> airports;
        std::vector<std::string> apt, aid, fix;
        for (int i = 0; i < 2000; ++i) apt.push_back(AptText(g, &airports));
        for (int i = 0; i < 1500; ++i) aid.push_back(AidText(g));
        for (int i = 0; i < 4000; ++i) fix.push_back(FixText(g));
        folder.WriteNavdata("wpNavAPT.txt", JoinMixed(g, apt));
        folder.WriteNavdata("wpNavAID.txt", JoinMixed(g, aid));
        folder.WriteNavdata("wpNavFIX.txt", JoinMixed(g, fix));
        LoadAirports();
        LoadNavaids();
        LoadFixes();
        // Every ident of the data, as typed and in other cases, and idents no
        // record has.
        std::set<std::string> queries;
        // These idents still have their padding blanks; the trimmed and upper-case forms are added
        // below.
        for (const AirportRecord* r = FirstAirportRecord(); r != nullptr; r = r->next) queries.insert(r->ident);
        for (const NavaidRecord* r = FirstNavaidRecord(); r != nullptr; r = r->next) queries.insert(r->ident);
        for (const FixRecord* r = FirstFixRecord(); r != nullptr; r = r->next) queries.insert(r->ident);
        for (int i = 0; i < 200; ++i) queries.insert(g.Ident(1, 6));
        // Walks a copy because the loop inserts into the set, and a walk over the set itself could
        // meet its own insertions. "aB1  " adds "aB1" and "AB1" beside the padded form.
        for (std::string q : std::vector<std::string>(queries.begin(), queries.end())) {
            while (!q.empty() && q.back() == ' ') q.pop_back();
            queries.insert(q);
            for (char& c : q) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            queries.insert(q);
        }
        // An ident of blanks only, as from a line cut before its ident column, is trimmed to
        // nothing; the empty query is taken out here.
        queries.erase("");
        // A sample keeps the linear walks quick; the short idents, which repeat
        // most, are all in it.
        for (const std::string& q : queries) {
            // The local set hides the member of the same name, hence this->. Chance is drawn only
            // for queries of three characters or more; a short ident in its padded form counts as
            // a long one.
            if (q.size() <= 2 || g.Chance(3)) this->queries.push_back(q);
        }
    }
    void TearDown() override {
        FreeNavDatabase();
        ResetRouteModel();
    }

    // Constructed before SetUp runs, so the current directory is already this folder when the
    // files are written and loaded. It is removed after TearDown.
    SimFolder folder;
    std::vector<std::string> queries;
};

TEST_F(NavdbDifferential, TheLoaderReadsWhatThePlainReadingReads) {
    const std::string apt = folder.Navdata("wpNavAPT.txt").string();
    const std::string aid = folder.Navdata("wpNavAID.txt").string();
    const std::string fix = folder.Navdata("wpNavFIX.txt").string();
    // Read again from the same files, so these records owe nothing to the lists the loader built.
    const auto airports = reference::ReadAirports(apt.c_str());
    const auto navaids = reference::ReadNavaids(aid.c_str());
    const auto fixes = reference::ReadFixes(fix.c_str());
    EXPECT_EQ(navDatabase.airportCount, static_cast<int32_t>(airports.size()));
    EXPECT_EQ(navDatabase.navaidCount, static_cast<int32_t>(navaids.size()));
    EXPECT_EQ(navDatabase.fixCount, static_cast<int32_t>(fixes.size()));
    ExpectSameRecords(FirstAirportRecord(), airports, "airport");
    ExpectSameRecords(FirstNavaidRecord(), navaids, "navaid");
    ExpectSameRecords(FirstFixRecord(), fixes, "fix");
}

// Both sides search the same loaded lists, so the tests compare pointers: with so many duplicate
// idents, an equal-looking record further down would be a wrong answer.
TEST_F(NavdbDifferential, EveryIdentLookUpFindsWhatTheLinearWalkFinds) {
    // A separate engine with its own seed, so the starting records do not depend on how many draws
    // the fixture made.
    std::mt19937 pick(7);
    std::vector<AirportRecord*> airports;
    std::vector<NavaidRecord*> navaids;
    std::vector<FixRecord*> fixes;
    for (AirportRecord* r = FirstAirportRecord(); r != nullptr; r = r->next) airports.push_back(r);
    for (NavaidRecord* r = FirstNavaidRecord(); r != nullptr; r = r->next) navaids.push_back(r);
    for (FixRecord* r = FirstFixRecord(); r != nullptr; r = r->next) fixes.push_back(r);
    int multiple = 0;
    for (const std::string& q : queries) {
        SCOPED_TRACE("ident '" + q + "'");
        char padded[16];
        // Pads to five characters and cuts at seven: "AB" becomes "AB   ", the form in which the
        // records hold their idents.
        std::snprintf(padded, sizeof(padded), "%-5.7s", q.c_str());
        // The unpadded key matters too: "AB" ends where a stored ident has a blank, so it must not
        // match there, and the index has to refuse it as the walk does.
        for (const char* key : {q.c_str(), static_cast<const char*>(padded)}) {
            ASSERT_EQ(FindAirport(key), reference::FindAirport(key));
            ASSERT_EQ(FindNavaid(key), reference::FindNavaid(key));
            ASSERT_EQ(FindFix(key), reference::FindFix(key));
        }
        // Starting at a random record means that matches before it must be passed over, though an
        // index by ident knows them.
        AirportRecord* from = airports[pick() % airports.size()];
        ASSERT_EQ(FindAirportFrom(q.c_str(), from), reference::FindAirportFrom(q.c_str(), from));
        NavaidRecord* navaidFrom = navaids[pick() % navaids.size()];
        for (const char* type : kTypes) {
            // A find takes one off the count and a miss leaves it alone, so both must end at 2 or
            // both at 3.
            int32_t n = 3;
            int32_t m = 3;
            ASSERT_EQ(FindNavaidOfType(padded, type, navaidFrom, &n), reference::FindNavaidOfType(padded, type, navaidFrom, &m));
            ASSERT_EQ(n, m);
        }
        FixRecord* fixFrom = fixes[pick() % fixes.size()];
        int32_t n = 3;
        int32_t m = 3;
        ASSERT_EQ(FindFixFrom(padded, fixFrom, &n), reference::FindFixFrom(padded, fixFrom, &m));
        ASSERT_EQ(n, m);

        // The look-ups of a typed waypoint: the matches, the one record, the candidates.
        IdentMatchRecord match;
        IdentMatchRecord expected;
        const int32_t total = LookupIdent(q.c_str(), &match);
        ASSERT_EQ(total, reference::LookupIdent(q.c_str(), &expected));
        // The whole record is compared, unused bytes included, which works only if both sides
        // clear it before filling it.
        ASSERT_EQ(std::memcmp(&match, &expected, sizeof(match)), 0);
        ASSERT_EQ(CountIdentMatches(&match), total);
        if (total == 1) {
            double lat = 0.0;
            double lon = 0.0;
            ASSERT_NE(FindSingleMatch(&match, &lat, &lon), nullptr);
        }
        if (total > 1) ++multiple;
        // The two sides fill different work routes, so neither adds to the other's list. The
        // comparison below goes by position, which makes the order of the candidates part of the
        // result.
        FindIdentCandidates(&WorkRouteA, &match);
        reference::FindIdentCandidates(&WorkRouteB, &expected);
        const std::vector<Candidate> got = CandidatesOf(&WorkRouteA);
        const std::vector<Candidate> want = CandidatesOf(&WorkRouteB);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], want[i]) << "candidate " << i;

        // The place of a place-bearing entry, and an airport's runway.
        ASSERT_EQ(IsKnownIdent(q.c_str()), reference::IsKnownIdent(q.c_str()));
        // Only an ident accepted as a waypoint can be the place. "AB" gives "AB090/10", whose
        // answer must then depend only on whether some record has the ident.
        if (IsWaypointIdent(q.c_str())) {
            ASSERT_EQ(IsPlaceBearingDistance((q + "090/10").c_str()), reference::IsKnownIdent(q.c_str()));
        }
        // "99" is on no generated runway. "9" does not match the stored "9 ", because a blank in
        // the second place is not the end of the text.
        for (const char* runway : {"01", "09L", "27R", "16", "36C", "16L", "9", "16l", "99"}) {
            if (q.size() > 5) break;
            ASSERT_EQ(FindAirportRunway(q.c_str(), runway), reference::FindAirportRunway(q.c_str(), runway));
            RunwayRecord got;
            RunwayRecord want;
            FindRunwayRecord(&got, q.c_str(), runway);
            reference::FindRunwayRecord(&want, q.c_str(), runway);
            ASSERT_EQ(std::memcmp(&got, &want, sizeof(got)), 0) << runway;
        }
    }
    // The data must exercise the lists of SELECT DESIRED WAYPOINT.
    EXPECT_GT(multiple, 100);
}

}  // namespace
