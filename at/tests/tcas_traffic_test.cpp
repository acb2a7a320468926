/*
 * Tests the traffic acquisition, the TCAS step and the transponder reports against a scripted
 * simulator and a scripted TCAS computer. The module reaches the fake traffic through a
 * registered-service callback, an interface query and a function table, and the fakes answer from
 * one shared script. The computer's entry points are replaced by functions that log each call by
 * its ordinal and hand back prepared results. Both scripts are globals, so the fixture's set-up
 * clears them before each test. A test places objects, sets tokens and switches, runs a step, then
 * checks the records, the requested sounds or the FSUIPC image.
 */
#include "at_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "at/aural_sounds.h"
#include "at/tcas_link.h"
#include "at/tcas_traffic.h"

namespace at_test {
namespace {

// ---- A scripted traffic service --------------------------------------------------------------

struct FakeObject {
    UINT32 id;
    double lat, lon, altFt, hdg, gsKt, vsFpm;
    std::string atcId;
    // May be null, which stands for a simulator that has no name for the object.
    const char* name;
};
// The position in this list is the variable id handed to the module, so the order must match the
// values array in FakeValue, with the text variable last.
const char* const kVariables[] = {"PLANE LATITUDE", "PLANE LONGITUDE",  "PLANE ALTITUDE", "PLANE HEADING DEGREES TRUE",
                                  "GROUND VELOCITY", "VELOCITY WORLD Y", "ATC ID"};
// FakeValue ignores the unit id it is given, so a unit shows up in the tests only through the
// recorded lookups.
const char* const kUnits[] = {"DEGREES", "FEET", "KNOTS", "FEET PER MINUTE"};

struct FakeTraffic {
    bool present = true;
    bool interfacePresent = true;
    bool namesMode = false;
    std::vector<FakeObject> objects;
    std::vector<std::pair<UINT32, std::string>> failing;   // (object, variable) reads that fail
    std::vector<std::string> lookups;                       // variable and unit names looked up
    // Counts interface queries, so that a test can tell whether the module keeps the pointer it
    // found or asks again.
    int serviceQueries = 0;
};
FakeTraffic fake;

// Returns the position of the name, or -1 if it is not in the list. The array length is deduced,
// so a list can grow without a change here.
template <size_t N>
ENUM IndexOf(const char* const (&names)[N], PCSTRINGZ name) {
    for (size_t i = 0; i < N; ++i) {
        if (std::strcmp(names[i], name) == 0) return static_cast<ENUM>(i);
    }
    return -1;
}
const FakeObject* Object(UINT32 id) {
    for (const FakeObject& o : fake.objects) {
        if (o.id == id) return &o;
    }
    return nullptr;
}
// The script names a variable as text while the module asks by id, so the name goes through the
// same lookup before the two are compared.
bool Fails(UINT32 id, ENUM variable) {
    for (const auto& [object, name] : fake.failing) {
        if (object == id && IndexOf(kVariables, name.c_str()) == variable) return true;
    }
    return false;
}

ENUM FSAPI FakeVariableId(ITrafficInfo*, PCSTRINGZ name) {
    fake.lookups.push_back(name);
    return IndexOf(kVariables, name);
}
ENUM FSAPI FakeUnitId(ITrafficInfo*, PCSTRINGZ name) {
    fake.lookups.push_back(name);
    return IndexOf(kUnits, name);
}
// Ids come out in the order of placement, up to maxCount, so the first object placed belongs to
// traffic record 0, the second to record 1.
UINT32 FSAPI FakeObjects(ITrafficInfo*, FLOAT64 radiusM, UINT32 maxCount, UINT32* ids) {
    EXPECT_EQ(radiusM, 74080.0);
    UINT32 n = 0;
    for (const FakeObject& o : fake.objects) {
        if (n < maxCount) ids[n++] = o.id;
    }
    return n;
}
BOOL FSAPI FakeValue(ITrafficInfo*, UINT32 id, ENUM variable, ENUM, FLOAT64* value, SINT32) {
    const FakeObject* o = Object(id);
    if (o == nullptr || Fails(id, variable)) return FALSE;
    const double values[] = {o->lat, o->lon, o->altFt, o->hdg, o->gsKt, o->vsFpm};
    // Keeps -1, an unknown name, and 6, the text variable, from indexing past the six numbers.
    if (variable < 0 || variable > 5) return FALSE;
    *value = values[variable];
    return TRUE;
}
BOOL FSAPI FakeText(ITrafficInfo*, UINT32 id, ENUM variable, PSTRINGZ buffer, UINT32 size, SINT32) {
    const FakeObject* o = Object(id);
    if (o == nullptr || Fails(id, variable)) return FALSE;
    // strncpy pads a short id with zeros but writes no terminator when the id fills the whole
    // size.
    std::strncpy(buffer, o->atcId.c_str(), size);
    return TRUE;
}
BOOL FSAPI FakeUsesNames(ITrafficInfo*) { return fake.namesMode ? TRUE : FALSE; }
PCSTRINGZ FSAPI FakeName(ITrafficInfo*, UINT32 id) {
    const FakeObject* o = Object(id);
    return o != nullptr ? o->name : nullptr;
}
const ITrafficInfoFunctions kFakeInfoFunctions = {FakeVariableId, FakeUnitId,    FakeObjects, FakeValue,
                                                  FakeText,       FakeUsesNames, FakeName};
ITrafficInfo fakeInfo = {&kFakeInfoFunctions};
// The query is counted even when it fails. With interfacePresent false the service exists but does
// not offer the interface, a different failure from a missing service.
void* FSAPI FakeQuery(IPanelService*, PCSTRINGZ name) {
    ++fake.serviceQueries;
    return fake.interfacePresent && std::strcmp(name, "ITrafficInfo") == 0 ? &fakeInfo : nullptr;
}
const IPanelServiceFunctions kFakeServiceFunctions = {FakeQuery};
IPanelService fakeService = {&kFakeServiceFunctions};
// Stands at the head of the chain: with present false it returns null and FakeQuery is never
// reached.
void* FSAPI FakeRegistered(PCSTRINGZ name) {
    return fake.present && std::strcmp(name, "ITrafficInfo") == 0 ? &fakeService : nullptr;
}

// ---- A TCAS computer with scripted answers ------------------------------------------------

struct ScriptedComputer {
    std::vector<int> ordinals;          // the calls in order
    std::vector<uint32_t> evaluated;    // object ids of the intruder input at each 13
    int32_t advisoryCode = 0;
    TcasTargetResult answer = {};
    TcasOwnState ownSeen = {};
};
ScriptedComputer computer;

// Clears the code as well as logging the call, so an advisory seen after a reset must come from a
// later ordinal 8.
int32_t ScriptedReset(int32_t, void* advisory, int32_t) {
    computer.ordinals.push_back(3);
    static_cast<TcasAdvisoryBlock*>(advisory)->advisoryCode = 0;
    return 0;
}
int32_t ScriptedAdvisory(int32_t, void* advisory, int32_t) {
    computer.ordinals.push_back(8);
    static_cast<TcasAdvisoryBlock*>(advisory)->advisoryCode = computer.advisoryCode;
    return 0;
}
int32_t ScriptedOwn(int32_t, void* own) {
    computer.ordinals.push_back(12);
    // Copied at the time of the call. It keeps its old value through steps that do not call the
    // computer.
    computer.ownSeen = *static_cast<TcasOwnState*>(own);
    return 0;
}
// Gives the same answer for every intruder, and logs the object id so that a test can check which
// targets were passed and in what order.
int32_t ScriptedEvaluate(int32_t, void* intruder, void* result) {
    computer.ordinals.push_back(13);
    auto* r = static_cast<TcasTargetResult*>(result);
    EXPECT_EQ(r->shown, 0);   // zeroed by the module before the call
    computer.evaluated.push_back(static_cast<TcasIntruderInput*>(intruder)->objectId);
    *r = computer.answer;
    return 0;
}

class TcasTrafficTest : public AtTest {
protected:
    // The callback and the four computer entries must be in place before a step runs. The defaults
    // set at the end, bus powered and selector at 2, let a test start in TA/RA without further
    // settings.
    void SetUp() override {
        AtTest::SetUp();
        fake = FakeTraffic{};
        computer = ScriptedComputer{};
        panelTable.panel_get_registered_c_callback = FakeRegistered;
        tcasImports.reset = ScriptedReset;
        tcasImports.advisory = ScriptedAdvisory;
        tcasImports.updateOwn = ScriptedOwn;
        tcasImports.evaluate = ScriptedEvaluate;
        BindRecords();
        InitAuralSoundRecords();
        busPowerCopy = BUS_POWERED;
        cockpit().tcasModeSelector = 2;
        Token(TOKEN_TICK18) = 100;
    }
    void TearDown() override {
        // The callback points into this file's fakes, so it is taken out before the base fixture
        // tears down.
        panelTable.panel_get_registered_c_callback = nullptr;
        AtTest::TearDown();
    }
    // The fractions show how the module converts to integers: 181.7 becomes 181, 250.9 becomes 250
    // and -700.6 becomes -700, so it cuts toward zero and does not round or floor.
    static void Place(UINT32 id, double lat, const char* atcId) {
        fake.objects.push_back({id, lat, -122.0, 9000.0, 181.7, 250.9, -700.6, atcId, "NAMED"});
    }
    // Moves every object a little, so that the change sum changes.
    static void MoveAll() {
        for (FakeObject& o : fake.objects) o.lat += 0.001;
    }
    static bool Requested(int id) { return auralSounds[id].request != 0; }
    // The TCAS step with the tokens the warning cycle refreshes before it.
    static void Step() {
        const GAUGE_TOKEN read[] = {TOKEN_TICK18, TOKEN_RAW_LATITUDE, TOKEN_RAW_LONGITUDE, TOKEN_ON_GROUND};
        RefreshTokens(read, 4);
        RunTcasStep();
    }
};

TEST_F(TcasTrafficTest, TrafficIsAcquiredByPositionAndAFailedReadLeavesOnlyThatRecordEmpty) {
    Place(11, 47.1, "N11");
    Place(12, 47.2, "N12");
    // One failed variable is enough to leave the record out. Object 11 keeps its slot, empty with
    // id 0, and object 12 stays in slot 1 while the count is 1, so the count is not an index limit
    // for the records.
    fake.failing.push_back({11, "PLANE LATITUDE"});
    EXPECT_EQ(AcquireTraffic(), 0);
    const TrafficRecord* t = tcasBlocks.traffic;
    EXPECT_EQ(tcasBlocks.trafficCount, 1);
    EXPECT_EQ(t[0].objectId, 0u);
    EXPECT_EQ(t[1].objectId, 12u);
    EXPECT_DOUBLE_EQ(t[1].latitude, 47.2);
    EXPECT_DOUBLE_EQ(t[1].altitude, 9000.0);
    EXPECT_EQ(t[1].heading, 181);
    EXPECT_EQ(t[1].groundSpeed, 250);
    EXPECT_EQ(t[1].verticalSpeed, -700);
    EXPECT_STREQ(t[1].atcId, "N12");
    // The ids were looked up once, with their units.
    EXPECT_EQ(fake.lookups.size(), 11u);
    // The return value tells the caller whether the traffic changed: 0 after new data, 1 when the
    // change sum is the same. Eleven lookups are the seven variables plus the four units.
    EXPECT_EQ(AcquireTraffic(), 1);   // nothing moved
    EXPECT_EQ(fake.lookups.size(), 11u);
    EXPECT_EQ(fake.serviceQueries, 1);
}

TEST_F(TcasTrafficTest, InNamesModeTheNameStandsForTheAtcIdAndTheSpeedsStay) {
    Place(11, 47.1, "N11");
    fake.objects[0].name = "A-SIXTEEN-CHARACT";   // 17: cut to 16, no terminator
    fake.namesMode = true;
    // A marker value: it survives because names mode does not write the speed, although the object
    // offers 250.9.
    tcasBlocks.traffic[0].groundSpeed = 123;
    AcquireTraffic();
    EXPECT_EQ(std::string(tcasBlocks.traffic[0].atcId, 16), "A-SIXTEEN-CHARAC");
    EXPECT_EQ(tcasBlocks.traffic[0].groundSpeed, 123);
    fake.objects[0].name = nullptr;
    // Changing the name alone does not move the object, so the position is shifted to make the
    // second acquisition count as new traffic.
    MoveAll();
    AcquireTraffic();
    EXPECT_EQ(tcasBlocks.traffic[0].atcId[0], '\0');
}

TEST_F(TcasTrafficTest, WithoutTheTrafficServiceTheTcasGoesToStandby) {
    for (bool servicePresent : {false, true}) {
        fake.present = servicePresent;
        fake.interfacePresent = false;
        // Set again in each pass, because the failed acquisition has put the selector to 0.
        cockpit().tcasModeSelector = 2;
        AcquireTraffic();
        EXPECT_EQ(cockpit().tcasModeSelector, 0);
        EXPECT_EQ(tcasBlocks.trafficCount, 0);
    }
    // Found on a later acquisition once it is there.
    fake.present = fake.interfacePresent = true;
    Place(11, 47.1, "N11");
    AcquireTraffic();
    EXPECT_EQ(tcasBlocks.trafficCount, 1);
}

TEST_F(TcasTrafficTest, TheComputerIsFedOnlyWhenTheTrafficMovedAndItsAdvisoryIsSpoken) {
    Place(11, 47.1, "N11");
    Place(12, 47.2, "N12");
    computer.advisoryCode = 14;   // TRAFFIC TRAFFIC
    Step();
    // Standby to TA/RA resets the computer; then own state, each target, the advisory.
    EXPECT_EQ(computer.ordinals, (std::vector<int>{3, 12, 13, 13, 8}));
    EXPECT_EQ(computer.evaluated, (std::vector<uint32_t>{11, 12}));
    EXPECT_EQ(computer.ownSeen.modeWord, TCAS_MODE_TA_RA);
    EXPECT_TRUE(Requested(SOUND_TCAS_TRAFFIC_TRAFFIC));

    computer.ordinals.clear();
    PlayRequestedSounds(auralSounds, 200.0);
    Step();   // unchanged: the computer is not called, the code stands
    EXPECT_TRUE(computer.ordinals.empty());
    EXPECT_TRUE(Requested(SOUND_TCAS_TRAFFIC_TRAFFIC));
}

TEST_F(TcasTrafficTest, OnlyTheAdvisoriesOfTheAuralTableAreSpokenAndNoneWithoutTraffic) {
    struct Case {
        int32_t code;
        bool traffic;
        int sound;   // -1: none
    } const cases[] = {
        {1, true, SOUND_TCAS_CLIMB},   {2, true, SOUND_TCAS_DESCEND}, {15, true, SOUND_TCAS_TRAFFIC},
        {16, true, -1},                {17, true, -1},                {-1, true, -1},
        {0, true, -1},                 {14, false, -1},
    };
    for (const Case& c : cases) {
        fake.objects.clear();
        // The code shifts the latitude, for example 47.11 for code 1 and 47.25 for code 15, so
        // each placed object differs in position from the case before and counts as moved.
        if (c.traffic) Place(11, 47.1 + c.code * 0.01, "N11");
        // Put straight into the block as well, so that in the case without traffic a speakable
        // code, 14, is standing there and must still stay silent.
        tcasBlocks.advisory.advisoryCode = c.code;
        computer.advisoryCode = c.code;
        InitAuralSoundRecords();
        Step();
        // Runs over the whole range of TCAS sounds, so a wrong extra sound fails the test as well
        // as a missing one.
        for (int id = SOUND_TCAS_CLIMB; id <= SOUND_TCAS_TEST_FAIL; ++id) {
            EXPECT_EQ(Requested(id), id == c.sound) << "code " << c.code << " sound " << id;
        }
    }
}

TEST_F(TcasTrafficTest, TheResultsComeIntoTheRecordsWithSignedCodesAndADeadband) {
    Place(11, 47.1, "N11");
    // The codes are signed four-bit fields: bits 16 to 19 give the lower, bits 20 to 23 the upper.
    // In 0x008F0000 the lower is F, or -1, and the upper is 8, or -8. Vertical values below 50 in
    // size become 0, while -50.0 itself passes and 1234.7 is cut to 1234.
    struct Case {
        float vertical;
        uint32_t codeWord;
        int32_t verticalValue, lower, upper;
    } const cases[] = {
        {49.9f, 0x00310000, 0, 1, 3},
        {-49.9f, 0x00F00000, 0, 0, -1},
        {-50.0f, 0x008F0000, -50, -1, -8},
        {1234.7f, 0x0F7F0000, 1234, -1, 7},   // bits beyond 23 are not the records'
    };
    for (const Case& c : cases) {
        computer.answer = {};
        computer.answer.verticalValue = c.vertical;
        computer.answer.codeWord = c.codeWord;
        computer.answer.shown = 1;
        // Without a move the computer would not be called and the new answer would never reach the
        // record.
        MoveAll();
        Step();
        const TrafficRecord& r = tcasBlocks.traffic[0];
        EXPECT_EQ(r.verticalValue, c.verticalValue) << c.vertical;
        EXPECT_EQ(r.lowerCode, c.lower) << std::hex << c.codeWord;
        EXPECT_EQ(r.upperCode, c.upper) << std::hex << c.codeWord;
        EXPECT_EQ(r.shown, 1);
        // The highest code is worked out afresh on each pass and does not go below 0: it is 3
        // after the first case and back to 0 after the second, whose upper code is -1.
        EXPECT_EQ(tcasBlocks.highestUpperCode, c.upper > 0 ? c.upper : 0);
    }
}

TEST_F(TcasTrafficTest, TheOwnStateCarriesThePressureAltitudeAndPositionAndModeWordsFollowTheSelector) {
    Place(11, 47.1, "N11");
    Token(TOKEN_ALTITUDE_FT) = 9000.0;
    // 0.20 inHg above the standard 29.92, at 1000 ft per inch, takes 200 ft off the indicated 9000
    // and gives the 8800 expected below.
    Token(TOKEN_ALTIMETER_SETTING_INHG) = 30.12;
    // The token is in metres. The placed object flies at 9000 ft, so it is 100 ft below this true
    // altitude.
    Token(TOKEN_TRUE_ALTITUDE_M) = 9100.0 * 0.3048;
    Token(TOKEN_RAW_LATITUDE) = 47.0 * 111130.40236;
    // 238 degrees east is the same meridian as the -122 of the placed objects.
    Token(TOKEN_RAW_LONGITUDE) = 238.0 * 781874922259.2;
    Token(TOKEN_TRUE_HEADING) = 90.0;
    afds().altitudeWindow = 11000.7;
    Step();
    EXPECT_NEAR(computer.ownSeen.pressureAltitudeFt, 8800.0f, 0.1f);
    EXPECT_NEAR(computer.ownSeen.latitudeDeg, 47.0f, 1e-4f);
    EXPECT_NEAR(computer.ownSeen.longitudeDeg, 238.0f, 1e-4f);   // not brought into -180..180
    EXPECT_EQ(computer.ownSeen.selectedAltitudeFt, 11000);
    // The target 100 ft below the aircraft's true altitude, on its pressure altitude.
    EXPECT_NEAR(tcasBlocks.intruder.pressureAltitudeFt, 8800.0f - 100.0f, 0.1f);

    // The selector alone decides the mode when the bus is powered and there is no failure. Either
    // a dead bus or a failure forces standby even with the selector at 2.
    struct Case {
        int32_t selector, bus, failure, modeWord;
    } const cases[] = {
        {1, BUS_POWERED, 0, TCAS_MODE_TA_ONLY}, {2, BUS_POWERED, 0, TCAS_MODE_TA_RA},
        {0, BUS_POWERED, 0, TCAS_MODE_STANDBY}, {2, BUS_UNPOWERED, 0, TCAS_MODE_STANDBY},
        {2, BUS_POWERED, 1, TCAS_MODE_STANDBY},
    };
    for (const Case& c : cases) {
        cockpit().tcasModeSelector = c.selector;
        cockpit().tcasFailure = c.failure;
        busPowerCopy = c.bus;
        Step();
        // Read from the module's own block, since ownSeen is renewed only when the computer is
        // called.
        EXPECT_EQ(tcasBlocks.own.modeWord, c.modeWord) << c.selector << " " << c.bus << " " << c.failure;
        if (c.modeWord == TCAS_MODE_STANDBY) {
            EXPECT_EQ(tcasBlocks.trafficCount, 0);
        }
    }
}

TEST_F(TcasTrafficTest, TheSelfTestEndsAfter216TicksAndFailsWithoutAnInertialPosition) {
    for (bool positionValid : {true, false}) {
        InitAuralSoundRecords();
        ResetTcasTraffic();
        // The value 99999.0 marks the position as not available, and the same timing must then end
        // in the fail sound.
        R().overhead.iruLatitudeOutput[0] = positionValid ? 47.0 : 99999.0;
        cockpit().tcasSelfTestRequest = 1;
        Token(TOKEN_TICK18) = 65500;
        Step();
        // The counter wraps at 65535, so this is tick 181, and 181 - 65500 + 65535 = 216 ticks
        // have passed. The next value, 182, makes it 217 and ends the test.
        Token(TOKEN_TICK18) = 65500 + 216 - 65535;   // across the wrap, not yet more than 216
        Step();
        EXPECT_EQ(cockpit().tcasSelfTestRequest, 1);
        Token(TOKEN_TICK18) = 65500 + 217 - 65535;
        Step();
        EXPECT_EQ(cockpit().tcasSelfTestRequest, 0);
        EXPECT_EQ(Requested(SOUND_TCAS_TEST_OK), positionValid);
        EXPECT_EQ(Requested(SOUND_TCAS_TEST_FAIL), !positionValid);
    }
}

// ---- The transponder ----------------------------------------------------------------------

class TransponderTest : public TcasTrafficTest {
protected:
    void SetUp() override {
        TcasTrafficTest::SetUp();
        atFrame.fsuipcOpen = 1;
        // Neither 0 nor 1, so that a write of either value can be told from no write at all.
        fsuipcImage[kFsuipcTransponderStandby] = 0xAA;
        fsuipcImage[kFsuipcTransponderIdent] = 0xAA;
    }
    static void Transponder() {
        const GAUGE_TOKEN read[] = {TOKEN_TICK18, TOKEN_ON_GROUND};
        RefreshTokens(read, 2);
        UpdateTransponderFsuipc();
    }
    static int Writes() {
        int writes = 0;
        // The comparison adds 1 for each logged write and 0 for other calls.
        for (const std::string& call : fsuipcCalls) writes += call == "write";
        return writes;
    }
};

TEST_F(TransponderTest, StandbyOnTheGroundIsReportedAndTheLiftOffOnce) {
    cockpit().transponderModeSelector = 1;
    Token(TOKEN_ON_GROUND) = 1.0;
    Transponder();
    EXPECT_EQ(fsuipcImage[kFsuipcTransponderStandby], 1);
    // Same state as before, so the count of writes must stay at 1: standby is reported on a change
    // and not in each cycle.
    Transponder();
    EXPECT_EQ(Writes(), 1);
    Token(TOKEN_ON_GROUND) = 0.0;
    Transponder();
    Transponder();
    EXPECT_EQ(fsuipcImage[kFsuipcTransponderStandby], 0);
    EXPECT_EQ(Writes(), 2);
    // Without the FSUIPC link nothing is written.
    atFrame.fsuipcOpen = 0;
    // A selector change is made while the link is closed, so the unchanged count comes from the
    // closed link and not from an unchanged state.
    cockpit().transponderModeSelector = 0;
    Transponder();
    EXPECT_EQ(Writes(), 2);
}

TEST_F(TransponderTest, AnIdentLasts324TicksReportedEachCycleThenEndsOnce) {
    cockpit().transponderModeSelector = 2;
    cockpit().transponderIdentRequest = 1;
    // The ident is timed from the first cycle that sees the request. At 1324 exactly 324 ticks
    // have passed and it still holds; at 1325 it ends, writes 0 and clears the request.
    Token(TOKEN_TICK18) = 1000;
    Transponder();
    EXPECT_EQ(fsuipcImage[kFsuipcTransponderIdent], 1);
    Token(TOKEN_TICK18) = 1324;
    Transponder();
    EXPECT_EQ(fsuipcImage[kFsuipcTransponderIdent], 1);
    EXPECT_EQ(cockpit().transponderIdentRequest, 1);
    Token(TOKEN_TICK18) = 1325;
    Transponder();
    EXPECT_EQ(fsuipcImage[kFsuipcTransponderIdent], 0);
    EXPECT_EQ(cockpit().transponderIdentRequest, 0);
    // Taken after the end was reported, so a further cycle that wrote the 0 again would raise it.
    const int writes = Writes();
    Transponder();
    EXPECT_EQ(Writes(), writes);
}

}  // namespace
}  // namespace at_test
