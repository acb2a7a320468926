// The state file: written at shut-down and read back at start-up and beside saved
// flights; short, hostile, newer and older files; a failing disk.
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "fmc/frame/fmc_data_reset.h"
#include "fmc/frame/fmc_state_file.h"
#include "fmc/route/ident_candidates.h"
#include "fmc/frame/tests/fmc_test_bed.h"

namespace {

using fmc_test::FmcTest;
using fmc_test::hub;

// Each test fills the module's state, saves it, changes or replaces the file on disk, clears the
// state and loads again. The helpers are static where they touch only the module's globals; the
// paths need the folder made for the running test.
class StateFileTest : public FmcTest {
protected:
    void SetUp() override {
        // Must come first: the base set-up deletes and recreates the test's folder, so directories
        // made before it would be lost.
        FmcTest::SetUp();
        std::filesystem::create_directories(folder / "Corvane" / "VI52-300");
        std::filesystem::create_directories(folder / "FLIGHTS");
    }

    std::filesystem::path StatePath() const { return folder / "Corvane" / "VI52-300" / "BQ52WFMC.dat"; }

    // A file that can't be opened gives an empty vector and no failure, so callers notice a
    // missing file only through the size or content they expect.
    static std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Replaces the whole file. Without truncation a shortened case would be followed by the tail
    // of the longer file written before it.
    static void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A state worth keeping: RTE 1 with three legs, a cruise altitude, LEGS page 2,
    // a scratchpad text, a tuned VOR and a FIX.
    static void FillState() {
        std::strcpy(Rte1.origin, "KSEA");
        std::strcpy(Rte1.destination, "KPDX");
        const char* idents[] = {"SEA", "OLM", "BTG"};
        // The latitudes step down by half a degree: 47.0, 46.5, 46.0. Legs are added to those the
        // route already has, so the state has to be cleared before this is called again, or RTE 1
        // would not end up with the three legs expected later.
        for (int i = 0; i < 3; ++i) AppendLeg(&Rte1, 47.0 - i * 0.5, -122.3, 0.0f, idents[i]);
        // A leg in a second route shows that each route gets its own legs back, and brings the
        // number of stored legs to four.
        AppendLeg(&Rte2, 45.6, -122.6, 0.0f, "PDX");
        fmcData.performanceRecord.cruiseAltitude = 35000;
        fmcData.CduPageId = PAGE_LEGS;
        fmcData.fmcStateRecord.legsPageNumber = 2;
        std::strcpy(fmcData.Scratchpad, "FL350");
        fmcData.scratchpadLength = 5;
        fmcData.navRadioRecord.vorLeftFrequencyMhz = 116.8f;
        std::strcpy(fmcData.fixInfoRecord1.fixLeg.ident, "SEA");
        fmcData.FixInfoPageNumber = 2;
        fmcData.brightnessKnob = 20;
        // One marked byte in the middle of the block shows that its content is carried through the
        // file.
        fmcData.stateFileReservedBlock[7] = 0x5a;
    }

    static void ExpectFilledState() {
        EXPECT_STREQ(Rte1.origin, "KSEA");
        EXPECT_STREQ(Rte1.destination, "KPDX");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(Rte1.legCount, 3);
        const char* idents[] = {"SEA", "OLM", "BTG"};
        int n = 0;
        const RouteLeg* previous = nullptr;
        for (const RouteLeg* leg = FirstLeg(&Rte1); leg != nullptr; leg = leg->next, ++n) {
            // Stops the walk if the list is longer than expected or runs in a circle, before
            // idents is read past its end.
            ASSERT_LT(n, 3);
            EXPECT_STREQ(leg->ident, idents[n]);
            EXPECT_EQ(leg->index, n + 1);
            // Checks the backward link against the leg just visited; for the first leg that is
            // null.
            EXPECT_EQ(leg->prev, previous);
            previous = leg;
        }
        // The loop also ends early on a chain that is too short, which the count in the route
        // alone would not show.
        EXPECT_EQ(n, 3);
        EXPECT_EQ(Rte2.legCount, 1);
        EXPECT_EQ(fmcData.performanceRecord.cruiseAltitude, 35000);
        EXPECT_EQ(fmcData.CduPageId, PAGE_LEGS);
        EXPECT_EQ(fmcData.fmcStateRecord.legsPageNumber, 2);
        EXPECT_STREQ(fmcData.Scratchpad, "FL350");
        EXPECT_EQ(fmcData.scratchpadLength, 5);
        EXPECT_FLOAT_EQ(fmcData.navRadioRecord.vorLeftFrequencyMhz, 116.8f);
        EXPECT_STREQ(fmcData.fixInfoRecord1.fixLeg.ident, "SEA");
        EXPECT_EQ(fmcData.FixInfoPageNumber, 2);
        EXPECT_EQ(fmcData.brightnessKnob, 20u);
        EXPECT_EQ(fmcData.stateFileReservedBlock[7], 0x5a);
        // The pointers are the module's own, whatever the file held.
        EXPECT_EQ(fmcData.fmcStateRecord.navRadioRecord, &fmcData.navRadioRecord);
        EXPECT_EQ(fmcData.fmcStateRecord.navigationCycleRecord, static_cast<void*>(fmcData.navigationCycleRecord));
    }

    // Everything the state file holds back to the values at load.
    static void Forget() {
        ResetRouteModel();
        InitFmcData();
    }

    // Each value here except the null leg list is compared with a field that FillState sets
    // differently, such as page 1 against 2 or altitude 0 against 35000. Called after a load over
    // a filled state, it therefore fails if the load leaves the old state in place.
    static void ExpectCleanStart() {
        EXPECT_EQ(fmcData.CduPageId, PAGE_MENU);
        EXPECT_EQ(Rte1.legCount, 0);
        EXPECT_EQ(Rte1.legs, nullptr);
        EXPECT_STREQ(fmcData.Scratchpad, "");
        EXPECT_EQ(fmcData.performanceRecord.cruiseAltitude, 0);
        EXPECT_EQ(fmcData.FixInfoPageNumber, 1);
    }
};

TEST_F(StateFileTest, ShutDownAndStartAgainBringsTheStateBack) {
    FillState();
    // With 0 the state goes to the fixed file at StatePath; with 1 it goes beside the flight named
    // by the hub.
    SaveFmcState(0);
    const std::vector<uint8_t> bytes = ReadBytes(StatePath());
    // The fixed part plus four legs: three of RTE 1 and one of RTE 2. Routes without legs add
    // nothing beyond the fixed part.
    EXPECT_EQ(bytes.size(), kFmcStateFileEmptyBytes + 4 * kFmcStateFileLegBytes);
    EXPECT_FALSE(std::filesystem::exists(StatePath().string() + ".tmp"));

    // Without this the checks would pass on values still in memory, even if the load read nothing.
    Forget();
    LoadFmcState(0);
    ExpectFilledState();
}

TEST_F(StateFileTest, ASavedFlightReloadsWithItsOwnState) {
    // A relative path, resolved against the current directory, which the test bed sets to the
    // test's folder. The hub keeps only a pointer, so the array has to outlive the calls that use
    // it.
    char flight[] = ".\\FLIGHTS\\Ferry.FLT";
    hub.cockpit.savedFlightPath = flight;
    FillState();
    hub.cockpit.saveFlightRequest = 1;
    SaveFmcState(1);
    EXPECT_EQ(hub.cockpit.saveFlightRequest, 0);
    // The suffix is added to the full file name, extension included: Ferry.FLT becomes
    // Ferry.FLTFMC.
    EXPECT_TRUE(std::filesystem::exists(folder / "FLIGHTS" / "Ferry.FLTFMC"));

    // Another state in between, then the flight again.
    Forget();
    // This leg has to disappear. A load that added to the existing route would leave four legs
    // instead of three.
    AppendLeg(&Rte1, 40.0, -120.0, 0.0f, "OTHER");
    hub.cockpit.loadFlightRequest = 1;
    LoadFmcState(1);
    EXPECT_EQ(hub.cockpit.loadFlightRequest, 0);
    ExpectFilledState();

    // A flight with no state file beside it: the FMC starts clean, the request is served.
    char other[] = ".\\FLIGHTS\\Nothing.FLT";
    // The state of the first flight is still loaded here, so a clean result proves that a missing
    // file clears it.
    hub.cockpit.savedFlightPath = other;
    hub.cockpit.loadFlightRequest = 1;
    LoadFmcState(1);
    EXPECT_EQ(hub.cockpit.loadFlightRequest, 0);
    ExpectCleanStart();

    // No path at all: nothing is read or written, and both requests are served.
    hub.cockpit.savedFlightPath = nullptr;
    hub.cockpit.loadFlightRequest = hub.cockpit.saveFlightRequest = 1;
    SaveFmcState(1);
    LoadFmcState(1);
    EXPECT_EQ(hub.cockpit.loadFlightRequest, 0);
    EXPECT_EQ(hub.cockpit.saveFlightRequest, 0);
}

// Offsets of the current format with the routes' legs behind them.
constexpr size_t kScratchpadAt = 4;
// The text starts after the 4-byte tag and takes 50 bytes: 4 + 50 = 54. The 4-byte length then
// puts the page at 58.
constexpr size_t kScratchpadLengthAt = 54;
constexpr size_t kPageIdAt = 58;
// 74 bytes of tag and header, 832 of state record and 1696 of further blocks: 74 + 832 + 1696 =
// 2602. Six 4-byte counts follow, which puts the routes at 2626.
constexpr size_t kLegCountsAt = 2602;
constexpr size_t kRoutesAt = 2626;
// A route's legs follow its own header directly, before the next route's header. This offset holds
// for the first route only, since later ones move with the number of legs before them.
constexpr size_t kFirstLegAt = kRoutesAt + sizeof(FmcRoute);

// Copies bytes because offsets such as 54 and 2602 are not multiples of four. The caller has to
// make sure that four bytes exist at that offset.
void PutWordAt(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

TEST_F(StateFileTest, ShortHostileAndNewerFilesStartTheFmcClean) {
    FillState();
    SaveFmcState(0);
    const std::vector<uint8_t> good = ReadBytes(StatePath());

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // Only one byte is missing, so everything before the last block reads well. A loader that
    // applied blocks as it read them would leave part of the file in the state.
    cases.push_back({"cut in the last block", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back({"cut in a leg", std::vector<uint8_t>(good.begin(), good.begin() + kFirstLegAt + 100)});
    std::vector<uint8_t> bytes = good;
    // One below 0xEE200021, the lowest tag that the conversion test loads.
    PutWordAt(bytes, 0, 0xEE200020u);
    cases.push_back({"older than the oldest known", bytes});
    bytes = good;
    PutWordAt(bytes, 0, 0xEE20002Au);
    cases.push_back({"newer than this module", bytes});
    bytes = good;
    PutWordAt(bytes, 0, 0x12345678u);
    cases.push_back({"no state file tag", bytes});
    bytes = good;
    PutWordAt(bytes, kLegCountsAt, 201);
    cases.push_back({"a leg count over 200", bytes});
    bytes = good;
    // Read as a signed number this is -1, which a check against the upper limit alone would let
    // through. It is the count of the second route.
    PutWordAt(bytes, kLegCountsAt + 4, 0xFFFFFFFFu);
    cases.push_back({"a negative leg count", bytes});
    bytes = good;
    // 200 is within the limit, so the count itself is acceptable; only the length of the file
    // shows that the legs are not there.
    PutWordAt(bytes, kLegCountsAt, 200);
    cases.push_back({"a count the file has no legs for", bytes});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillState();
        WriteBytes(StatePath(), c.bytes);
        Forget();
        // The load starts from a filled state, so refusing the file is not enough: the old state
        // has to be cleared too.
        FillState();
        LoadFmcState(0);
        ExpectCleanStart();
    }
}

TEST_F(StateFileTest, TextsLengthsPagesAndLinksFromTheFileAreBounded) {
    FillState();
    SaveFmcState(0);
    std::vector<uint8_t> bytes = ReadBytes(StatePath());
    // Fills the terminator as well, so the loader has to end the text itself.
    std::memset(&bytes[kScratchpadAt], 'X', kScratchpadBytes);      // no terminator
    PutWordAt(bytes, kScratchpadLengthAt, 1000);
    PutWordAt(bytes, kPageIdAt, 9999);
    // Links of the first stored leg that point nowhere.
    PutWordAt(bytes, kFirstLegAt + offsetof(RouteLeg, next), 0xDEADBEEFu);
    // Stored links are addresses from an earlier run and mean nothing after a load. The checks
    // below expect them to be rebuilt from the order of the legs in the file.
    PutWordAt(bytes, kFirstLegAt + offsetof(RouteLeg, prev), 0xDEADBEEFu);
    // Eight bytes fill the ident field, so the loaded text is seven Ys and a terminator.
    std::memset(&bytes[kFirstLegAt], 'Y', 8);                       // an ident without its end
    WriteBytes(StatePath(), bytes);

    Forget();
    LoadFmcState(0);
    EXPECT_EQ(fmcData.scratchpadLength, kScratchpadChars);
    EXPECT_EQ(std::strlen(fmcData.Scratchpad), static_cast<size_t>(kScratchpadChars));
    EXPECT_EQ(fmcData.CduPageId, PAGE_MENU);
    // Unlike a wrong count, these faults don't reject the file: the values are cut or replaced and
    // the route is kept.
    ASSERT_EQ(Rte1.legCount, 3);
    const RouteLeg* first = FirstLeg(&Rte1);
    EXPECT_STREQ(first->ident, "YYYYYYY");
    EXPECT_EQ(first->prev, nullptr);
    ASSERT_NE(first->next, nullptr);
    EXPECT_STREQ(first->next->ident, "OLM");
}

// A number outside its field's range (not a number, infinite, far beyond any value
// the field takes, a route leg off the earth) would reach conversions in the cycles
// and in the other modules: such a file is treated as no file.
TEST_F(StateFileTest, NumbersOutsideTheirFieldsRangeStartTheFmcClean) {
    FillState();
    SaveFmcState(0);
    const std::vector<uint8_t> good = ReadBytes(StatePath());
    constexpr size_t kStateAt = 74;
    constexpr size_t kPerformanceAt = kStateAt + sizeof(FmcStateRecord);
    // Two performance records lie in a row, the active one and then the pending one, which is why
    // the pending cost index below is reached by adding one record size.
    constexpr size_t kNavRadioAt = kPerformanceAt + 2 * sizeof(PerformanceRecord) + sizeof(FuelQuantityBlock) +
                                   sizeof(FuelTrackingBlock) + 3 * sizeof(IdentMatchRecord) + sizeof(ApproachRecord);
    struct Case {
        const char* what;
        size_t at;
        // A double holds every value used here exactly enough, including both ends of the 32-bit
        // integer range, not-a-number and infinity.
        double value;
        // Sets how many bytes are overwritten: four for f32 and i32, eight for f64. A wrong type
        // would leave half of a field or run into the next one.
        FieldType type;
    };
    const Case cases[] = {
        {"a gross weight that is no number", kPerformanceAt + offsetof(PerformanceRecord, grossWeight), NAN, FieldType::f32},
        {"a gross weight of 1e30", kPerformanceAt + offsetof(PerformanceRecord, grossWeight), 1e30, FieldType::f32},
        {"a destination ETA that is no number", kPerformanceAt + offsetof(PerformanceRecord, destinationEta), NAN,
         FieldType::f32},
        {"an infinite top of descent", kPerformanceAt + offsetof(PerformanceRecord, topOfDescentDistance), INFINITY,
         FieldType::f32},
        {"a cruise altitude of 2^31-1", kPerformanceAt + offsetof(PerformanceRecord, cruiseAltitude), 2147483647.0,
         FieldType::i32},
        {"a pending cost index of -2^31",
         kPerformanceAt + sizeof(PerformanceRecord) + offsetof(PerformanceRecord, costIndex), -2147483648.0,
         FieldType::i32},
        {"a VOR frequency of 1e30", kNavRadioAt + offsetof(NavRadioRecord, vorLeftFrequencyMhz), 1e30, FieldType::f32},
        {"an infinite FMC position", kStateAt + offsetof(FmcStateRecord, fmcLatitude), INFINITY, FieldType::f64},
        {"a leg latitude that is no number", kFirstLegAt + offsetof(RouteLeg, latitude), NAN, FieldType::f64},
        {"a leg beyond the pole", kFirstLegAt + offsetof(RouteLeg, latitude), 95.0, FieldType::f64},
        {"a leg speed of 1e30", kFirstLegAt + offsetof(RouteLeg, speed), 1e30, FieldType::f32},
        {"an origin position of 1e300", kRoutesAt + offsetof(FmcRoute, originLatitude), 1e300, FieldType::f64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that exactly one field is out of range.
        std::vector<uint8_t> bytes = good;
        if (c.type == FieldType::f32) {
            // 1e30 still fits a float and stays finite, so that case tests the range and not just
            // the check for infinity.
            const float v = static_cast<float>(c.value);
            std::memcpy(&bytes[c.at], &v, sizeof(v));
        } else if (c.type == FieldType::f64) {
            std::memcpy(&bytes[c.at], &c.value, sizeof(c.value));
        } else {
            // Reached only by the i32 cases, whose values fit; converting not-a-number or 1e30
            // here would be undefined.
            const int32_t v = static_cast<int32_t>(c.value);
            std::memcpy(&bytes[c.at], &v, sizeof(v));
        }
        WriteBytes(StatePath(), bytes);
        Forget();
        FillState();
        LoadFmcState(0);
        ExpectCleanStart();
    }
    // The file just written loads.
    WriteBytes(StatePath(), good);
    // The unchanged bytes load, so each refusal above came from its one changed field.
    Forget();
    LoadFmcState(0);
    ExpectFilledState();
}

TEST_F(StateFileTest, AFailedWriteLeavesTheLastGoodFile) {
    FillState();
    SaveFmcState(0);
    const std::vector<uint8_t> good = ReadBytes(StatePath());

    // Makes the state differ from the saved one, so that a file replaced by the second save would
    // be noticed.
    fmcData.performanceRecord.cruiseAltitude = 41000;
    // Too little for the whole file, so the write fails part of the way through.
    win32host::SetDiskSpace(5000);
    SaveFmcState(0);
    win32host::SetDiskSpace(-1);
    EXPECT_EQ(ReadBytes(StatePath()), good);
    // The incomplete temporary file has to be removed as well.
    EXPECT_FALSE(std::filesystem::exists(StatePath().string() + ".tmp"));

    Forget();
    LoadFmcState(0);
    EXPECT_EQ(fmcData.performanceRecord.cruiseAltitude, 35000);
}

// An older file as its writers laid it out: the blocks of that version, zero but
// for the tag, RTE 1's origin, its legs' idents and positions and the corrections.
std::vector<uint8_t> OlderFile(uint32_t tag, const std::vector<const char*>& idents, float latitudeCorrection) {
    const bool longLegs = tag >= 0xEE200024u;
    const size_t stateBytes = tag >= 0xEE200023u ? 832 : 632;
    const size_t legBytes = longLegs ? 448 : 208;
    const size_t headerBytes = longLegs ? 792 : 552;
    std::vector<uint8_t> bytes(4 + 70);
    PutWordAt(bytes, 0, tag);
    PutWordAt(bytes, kPageIdAt, PAGE_RTE);
    // Positions are kept as offsets, since each resize may move the buffer and leave pointers into
    // it dangling.
    const size_t stateAt = bytes.size();
    bytes.resize(bytes.size() + stateBytes);
    const double fmcLatitude = 47.5;
    std::memcpy(&bytes[stateAt + offsetof(FmcStateRecord, fmcLatitude)], &fmcLatitude, 8);
    if (stateBytes == 832) {
        std::memcpy(&bytes[stateAt + offsetof(FmcStateRecord, irsLatitudeCorrection)], &latitudeCorrection, 4);
    }
    // One of these blocks is the size of a leg, so the sum depends on the version: 1456 bytes with
    // short legs, 1696 with long ones.
    bytes.resize(bytes.size() + 720 + 68 + 120 + 112 + 84 + legBytes + 16 + 128);
    const size_t countsAt = bytes.size();
    bytes.resize(bytes.size() + 24);
    // Only the first of the six counts is set. The other routes have zero legs and consist of a
    // zeroed header alone.
    PutWordAt(bytes, countsAt, static_cast<uint32_t>(idents.size()));
    for (int route = 0; route < 6; ++route) {
        const size_t headerAt = bytes.size();
        bytes.resize(bytes.size() + headerBytes);
        if (route != 0) continue;
        std::memcpy(&bytes[headerAt], "KSEA", 5);
        for (const char* ident : idents) {
            const size_t legAt = bytes.size();
            bytes.resize(bytes.size() + legBytes);
            std::memcpy(&bytes[legAt], ident, std::strlen(ident) + 1);
            const double latitude = 47.0;
            std::memcpy(&bytes[legAt + offsetof(RouteLeg, latitude)], &latitude, 8);
        }
    }
    if (tag > 0xEE200021u) {
        const size_t fixAt = bytes.size();
        bytes.resize(bytes.size() + 1204);
        std::memcpy(&bytes[fixAt], "OLM", 4);
        // The page number is the last four bytes of the 1204-byte block.
        PutWordAt(bytes, fixAt + 1200, 2);
    }
    // The fill value applies only to the added bytes, which makes the reserved block recognisable
    // after the load.
    if (tag > 0xEE200024u) bytes.resize(bytes.size() + 456, 0x11);
    return bytes;
}

TEST_F(StateFileTest, OlderFilesAreConverted) {
    struct Case {
        uint32_t tag;
        size_t emptyBytes;
        bool fixKept;
        bool alternatesReset;
    };
    const Case cases[] = {
        {0xEE200021u, 5498, false, true}, {0xEE200022u, 6702, true, true},  {0xEE200023u, 6902, true, true},
        {0xEE200024u, 8582, true, true},  {0xEE200026u, 9038, true, true},  {0xEE200028u, 9038, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Checks the builder against fixed sizes before its files are used. For 0x..21: 74 + 632 +
        // 1456 + 24 + 6 * 552 = 5498.
        EXPECT_EQ(OlderFile(c.tag, {}, 0.0f).size(), c.emptyBytes);
        WriteBytes(StatePath(), OlderFile(c.tag, {"SEA", "OLM"}, 0.95f));
        Forget();
        // Neither value is what a reset gives (1 and -1.0), so the checks below can tell a block
        // left alone from one that was reset.
        fmcData.alternateBlock.recompute = 0;
        fmcData.alternateBlock.alternates[0].eta = 1.5f;
        LoadFmcState(0);
        EXPECT_EQ(fmcData.CduPageId, PAGE_RTE);
        EXPECT_STREQ(Rte1.origin, "KSEA");
        ASSERT_EQ(Rte1.legCount, 2);
        const RouteLeg* first = FirstLeg(&Rte1);
        EXPECT_STREQ(first->ident, "SEA");
        EXPECT_DOUBLE_EQ(first->latitude, 47.0);
        EXPECT_STREQ(first->next->ident, "OLM");
        // The winds of a leg stored before they were: a route without winds.
        if (c.tag < 0xEE200024u) {
            // The 208-byte legs of these versions hold no winds, so the values must come from the
            // conversion. Longer legs are skipped because OlderFile writes zeros there.
            EXPECT_EQ(first->winds[0].altitudeFt, kNoWindAltitude);
            EXPECT_EQ(first->winds[3].speedKt, kNoWindSpeed);
            EXPECT_EQ(first->oatAltitude, kNoTemperature);
            EXPECT_EQ(first->winds[1].isPropagated, 1);
        }
        EXPECT_STREQ(fmcData.fixInfoRecord1.fixLeg.ident, c.fixKept ? "OLM" : "");
        EXPECT_EQ(fmcData.FixInfoPageNumber, c.fixKept ? 2 : 1);
        EXPECT_EQ(fmcData.stateFileReservedBlock[0], c.tag > 0xEE200024u ? 0x11 : 0);
        EXPECT_EQ(fmcData.alternateBlock.recompute, c.alternatesReset ? 1 : 0);
        EXPECT_FLOAT_EQ(fmcData.alternateBlock.alternates[0].eta, c.alternatesReset ? -1.0f : 1.5f);
        // The older correction form: c' = p / c - p.
        if (c.tag >= 0xEE200023u) {
            // With p = 47.5 and c = 0.95: 47.5 / 0.95 = 50, less 47.5 gives 2.5.
            EXPECT_NEAR(fmcData.fmcStateRecord.irsLatitudeCorrection[0], 47.5 / 0.95 - 47.5, 1e-4);
        }
    }
    // The current form is taken as it stands.
    WriteBytes(StatePath(), OlderFile(kFmcStateFileTag, {}, 0.95f));
    Forget();
    LoadFmcState(0);
    // The same 0.95 that became about 2.5 under the older tags has to stay 0.95 here; converting
    // it again would spoil the correction at every load.
    EXPECT_FLOAT_EQ(fmcData.fmcStateRecord.irsLatitudeCorrection[0], 0.95f);
}

}  // namespace
