// The procedures database: the answers over the shipped Seattle file, a saved
// procedure coming back, and files that do not parse answering nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "procedures/procedure_database.h"
#include "win32/win32.h"

namespace {

// Reads in binary mode so that the parser gets the file's bytes unchanged. A path that cannot be
// opened gives an empty string rather than an error, which LoadAirportDocument then refuses.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The answers hand their lists out as void*, so the cast back to ProcedureList happens here. A
// null list gives an empty vector.
std::vector<std::string> Names(void* list) {
    std::vector<std::string> names;
    for (auto* node = static_cast<ProcedureList*>(list); node != nullptr; node = node->next) names.push_back(node->name);
    return names;
}

// Owns what one query hands out: the name lists and the leg chain are released in the destructor.
// Keep it uncopied, because a copy would hold the same pointers and release them a second time.
// The tests read SIDs from slot 0, STARs from slot 1 and approaches from slot 2.
struct Answer {
    void* lists[3] = {};
    int32_t counts[3] = {};
    FmcRoute legs{};
    char text[kRunwayTextBytes] = {};
    ~Answer() {
        for (void* list : lists) orvex::FreeList(static_cast<ProcedureList*>(list));
        for (RouteLeg* leg = legs.legs; leg != nullptr;) {
            // The next pointer has to be read before GlobalFree, since the leg's memory is gone
            // afterwards.
            RouteLeg* next = leg->next;
            GlobalFree(leg);
            leg = next;
        }
    }
    std::vector<std::string> Idents() const {
        std::vector<std::string> idents;
        for (const RouteLeg* leg = legs.legs; leg != nullptr; leg = leg->next) idents.push_back(leg->ident);
        return idents;
    }
};

// Puts the long argument list of AnswerFileInfo in one place, so that a test names just the kind
// and the arguments it needs. Everything left out goes in as null, or as 0 for the filter.
void Ask(const pugi::xml_document* document, Answer* a, int32_t kind, const char* procedure = nullptr,
         const char* transition = nullptr, int32_t filter = 0, const char* runway = nullptr) {
    orvex::AnswerFileInfo(document, &a->lists[0], &a->lists[1], &a->lists[2], &a->legs, &a->counts[0], &a->counts[1],
                          &a->counts[2], procedure, transition, a->text, filter, runway, kind);
}

// Loads the Seattle file afresh for each test. A failed ASSERT in SetUp keeps the test body from
// running on an empty document.
class SeattleProcedures : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string bytes = ReadFile(std::string(ORVEX_NAVDATA) + "/KSEA.xml");
        ASSERT_TRUE(orvex::LoadAirportDocument(bytes.data(), bytes.size(), &document));
    }
    pugi::xml_document document;
};

TEST_F(SeattleProcedures, ListsTransitionsAndRunways) {
    Answer sids;
    Ask(&document, &sids, QUERY_SID_LIST);
    EXPECT_EQ(Names(sids.lists[0]), (std::vector<std::string>{"HAROB6", "SUMMA2"}));
    EXPECT_EQ(sids.counts[0], 2);
    Answer north;
    // With filter 1 and runway 34R, HAROB6 drops out: its runways are 16L, 16C and 16R, as the
    // runway query below shows.
    Ask(&document, &north, QUERY_SID_LIST, nullptr, nullptr, 1, "34R");
    EXPECT_EQ(Names(north.lists[0]), (std::vector<std::string>{"SUMMA2"}));
    Answer stars;
    Ask(&document, &stars, QUERY_STAR_LIST);
    EXPECT_EQ(Names(stars.lists[1]), (std::vector<std::string>{"CHINS5", "GLASR2"}));
    Answer approaches;
    Ask(&document, &approaches, QUERY_APPROACH_LIST);
    EXPECT_EQ(Names(approaches.lists[2]), (std::vector<std::string>{"I16L"}));
    Answer transitions;
    Ask(&document, &transitions, QUERY_SID_TRANSITIONS, "HAROB6");
    EXPECT_EQ(Names(transitions.lists[0]), (std::vector<std::string>{"OLM", "ELMAA", "HQM"}));
    EXPECT_EQ(transitions.counts[0], 3);
    Answer runways;
    Ask(&document, &runways, QUERY_SID_RUNWAYS, "HAROB6");
    EXPECT_STREQ(runways.text, "16L,16C,16R");
    // Reuses the Answer on purpose: the shorter "All" has to replace "16L,16C,16R" completely,
    // terminator included, or the comparison fails.
    Ask(&document, &runways, QUERY_STAR_RUNWAYS, "CHINS5");
    EXPECT_STREQ(runways.text, "All");
    Answer none;
    Ask(&document, &none, QUERY_SID_TRANSITIONS, "NOSUCH");
    EXPECT_EQ(none.lists[0], nullptr);
    EXPECT_EQ(none.counts[0], 0);
}

TEST_F(SeattleProcedures, LegsCarryTheirKindsGroupsConstraintsAndHolds) {
    Answer sid;
    Ask(&document, &sid, QUERY_SID_LEGS, "HAROB6");
    // An ASSERT, because the lines below follow legs->next, which would be null with fewer than
    // two legs.
    ASSERT_EQ(sid.Idents(), (std::vector<std::string>{"FOURT", "HAROB"}));
    EXPECT_EQ(sid.legs.legCount, 2);
    const RouteLeg* harob = sid.legs.legs->next;
    EXPECT_EQ(harob->kind, LEG_SID);
    // HAROB is the second leg and carries index 2, so the index counts from 1.
    EXPECT_EQ(harob->index, 2);
    EXPECT_EQ(harob->altitude, 7000);
    EXPECT_EQ(harob->altitudeType, ALTITUDE_AT_OR_ABOVE);
    EXPECT_EQ(harob->altitudeState, kConstraintSet);
    EXPECT_EQ(harob->speed, 250.0f);
    EXPECT_EQ(sid.legs.legs->speedState, kNoConstraint);

    Answer transition;
    Ask(&document, &transition, QUERY_SID_TRANSITION_LEGS, "HAROB6", "HQM");
    ASSERT_EQ(transition.Idents(), (std::vector<std::string>{"ELMAA", "HQM"}));
    // The group name is a prefix followed by the transition's name. Skipping
    // kTransitionPrefixLength characters, the four of "@Sd.", leaves "HQM".
    EXPECT_STREQ(transition.legs.legs->groupName, "@Sd.HQM");
    EXPECT_STREQ(transition.legs.legs->groupName + kTransitionPrefixLength, "HQM");

    Answer runway;
    // For a runway transition the runway's name goes in the transition argument, not in the runway
    // argument.
    Ask(&document, &runway, QUERY_SID_RUNWAY_TRANSITION_LEGS, "HAROB6", "16L");
    ASSERT_EQ(runway.Idents(), (std::vector<std::string>{"(1000)"}));
    EXPECT_EQ(runway.legs.legs->kind, LEG_SID_RUNWAY_TRANSITION);
    EXPECT_EQ(runway.legs.legs->pathType, 4);
    EXPECT_EQ(runway.legs.legs->fixedCourse, 161);

    Answer approach;
    Ask(&document, &approach, QUERY_APPROACH_LEGS, "I16L");
    // FOURT stands twice: the fourth leg, then a fifth that carries the hold. Asserting all five
    // names first makes the chain of next pointers below valid.
    ASSERT_EQ(approach.Idents(), (std::vector<std::string>{"KARFO", "RW16L", "(2000)", "FOURT", "FOURT"}));
    std::vector<int32_t> kinds;
    for (const RouteLeg* leg = approach.legs.legs; leg != nullptr; leg = leg->next) kinds.push_back(leg->kind);
    EXPECT_EQ(kinds, (std::vector<int32_t>{LEG_APPROACH, LEG_RUNWAY, LEG_APPROACH, LEG_APPROACH, LEG_APPROACH}));
    const RouteLeg* hold = approach.legs.legs->next->next->next->next;
    EXPECT_EQ(hold->hasHold, 1);
    EXPECT_EQ(hold->holdData.inboundCourse, 50);
    EXPECT_EQ(hold->holdData.turnDirection, 0);
    EXPECT_EQ(hold->holdData.legTimeMin, 1.0f);
    EXPECT_EQ(hold->holdData.efcTime, kNoEfcTime);
}

// A route saved as a procedure comes back from the file it was written into, in
// the element forms DELETE PROCEDURE cuts out.
TEST(ProcedureStore, SavedProcedureComesBack) {
    FmcRoute route{};
    // The legs live in a stack array linked both ways, so they stay in a plain FmcRoute. An Answer
    // would pass them to GlobalFree.
    RouteLeg legs[3]{};
    const char* idents[] = {"ALDER", "DISCO", "BTG"};
    for (int i = 0; i < 3; ++i) {
        std::strcpy(legs[i].ident, idents[i]);
        // Gives the latitudes 46.8, 46.3 and 45.8.
        legs[i].latitude = 46.8 - i * 0.5;
        legs[i].longitude = -122.4;
        legs[i].altitudeState = kNoConstraint;
        legs[i].speedState = kNoConstraint;
        legs[i].next = i < 2 ? &legs[i + 1] : nullptr;
        legs[i].prev = i > 0 ? &legs[i - 1] : nullptr;
    }
    // DISCO is marked as a discontinuity, so the saved procedure is expected to come back without
    // it, as ALDER and BTG, although the route counts three legs.
    legs[1].isDiscontinuity = 1;
    legs[2].altitude = 5000;
    legs[2].altitudeState = kConstraintSet;
    legs[2].altitudeType = ALTITUDE_AT_OR_BELOW;
    route.legs = &legs[0];
    route.legCount = 3;

    pugi::xml_document document;
    // One route is stored three times into the same document. The transition names NEW1, the STAR
    // stored just before it, as its parent.
    ASSERT_TRUE(orvex::StoreProcedure(&document, "KXYZ", WRITE_STAR, "NEW1", nullptr, "10R,28L", &route));
    ASSERT_TRUE(orvex::StoreProcedure(&document, "KXYZ", WRITE_STAR_TRANSITION, "NEW1", "ALDER", nullptr, &route));
    ASSERT_TRUE(orvex::StoreProcedure(&document, "KXYZ", WRITE_SID, "DEP1", nullptr, nullptr, &route));
    // A quote in the procedure name or a path in the airport name must make the store return
    // false.
    EXPECT_FALSE(orvex::StoreProcedure(&document, "KXYZ", WRITE_SID, "BAD\"NAME", nullptr, nullptr, &route));
    EXPECT_FALSE(orvex::StoreProcedure(&document, "../X", WRITE_SID, "DEP2", nullptr, nullptr, &route));
    const std::string text = orvex::DocumentText(document);
    // Searching backwards from position 0 can match just at the start, so this asks whether the
    // text begins with the XML declaration.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<Star Name=\"NEW1\">"), std::string::npos);
    EXPECT_NE(text.find("<Sid Name=\"DEP1\""), std::string::npos);

    // A second document, filled from the text, makes the answers below depend on what was written
    // and not on the tree in memory.
    pugi::xml_document reread;
    ASSERT_TRUE(orvex::LoadAirportDocument(text.data(), text.size(), &reread));
    Answer star;
    Ask(&reread, &star, QUERY_STAR_LEGS, "NEW1");
    EXPECT_EQ(star.Idents(), (std::vector<std::string>{"ALDER", "BTG"}));
    EXPECT_EQ(star.legs.legs->next->altitude, 5000);
    EXPECT_EQ(star.legs.legs->next->altitudeType, ALTITUDE_AT_OR_BELOW);
    Answer runways;
    Ask(&reread, &runways, QUERY_STAR_RUNWAYS, "NEW1");
    EXPECT_STREQ(runways.text, "10R,28L");
    Answer sidRunways;
    Ask(&reread, &sidRunways, QUERY_SID_RUNWAYS, "DEP1");
    // DEP1 was stored with a null runway list, which reads back as "All".
    EXPECT_STREQ(sidRunways.text, "All");
    Answer transitions;
    Ask(&reread, &transitions, QUERY_STAR_TRANSITIONS, "NEW1");
    EXPECT_EQ(Names(transitions.lists[1]), (std::vector<std::string>{"ALDER"}));
}

TEST(ProcedureStore, FilesThatDoNotParseAnswerNothing) {
    // In turn: no bytes, elements left open, a foreign root element, and bytes that are not XML.
    for (const std::string& bytes : {std::string(""), std::string("<Procedures><Sid Name=\"X\">"),
                                    std::string("<Other/>"), std::string("\xff\xfe<junk")}) {
        pugi::xml_document document;
        EXPECT_FALSE(orvex::LoadAirportDocument(bytes.data(), bytes.size(), &document));
        // The query still runs after the refused load. pugixml can keep the part of a tree it read
        // before an error, so SID X from the second input must not turn up here.
        Answer a;
        Ask(&document, &a, QUERY_SID_LIST);
        EXPECT_EQ(a.lists[0], nullptr);
        EXPECT_EQ(a.counts[0], 0);
    }
    // The lengths leave out the terminator. The root that airport files use, Procedures, does not
    // count as a procedures database; ProceduresDB does.
    EXPECT_FALSE(orvex::IsProceduresDatabase("<Procedures/>", 13));
    EXPECT_TRUE(orvex::IsProceduresDatabase("<ProceduresDB/>", 15));
    for (const char* bad : {"", "KSEAX", "K/EA", "..", "K.XY"}) EXPECT_FALSE(orvex::IsAirportFileName(bad)) << bad;
}

// Hostile files: a thousand legs, names longer than the fields, NaN positions.
TEST(ProcedureStore, HostileFilesAreCutToTheFields) {
    std::string xml = "<Procedures><Sid Name=\"AVERYLONGSIDNAME\"><Runways>";
    xml += std::string(1000, 'R');
    xml += "</Runways>";
    // The longitude 1e400 is beyond the range of a double, and there are more legs than a route
    // takes.
    for (int i = 0; i < 1000; ++i) xml += "<Leg Ident=\"LONGIDENT\" Lat=\"nan\" Lon=\"1e400\" Path=\"99\"/>";
    xml += "<Transition Name=\"AVERYLONGTRANSITION\"><Leg Ident=\"A\"/></Transition></Sid></Procedures>";
    pugi::xml_document document;
    ASSERT_TRUE(orvex::LoadAirportDocument(xml.data(), xml.size(), &document));
    Answer list;
    Ask(&document, &list, QUERY_SID_LIST);
    // A listed name is cut to 11 characters.
    EXPECT_EQ(Names(list.lists[0]), (std::vector<std::string>{"AVERYLONGSI"}));
    Answer legs;
    // The lookup takes the full 16-character name from the file, not the cut one the list shows.
    Ask(&document, &legs, QUERY_SID_LEGS, "AVERYLONGSIDNAME");
    EXPECT_EQ(legs.legs.legCount, kMaxRouteLegs);
    EXPECT_STREQ(legs.legs.legs->ident, "LONGIDE");
    // NaN equals nothing, itself included, so this passes only if the bad latitude was replaced by
    // zero. The path type 99 likewise becomes 0.
    EXPECT_EQ(legs.legs.legs->latitude, 0.0);
    EXPECT_EQ(legs.legs.legs->pathType, 0);
    Answer runways;
    Ask(&document, &runways, QUERY_SID_RUNWAYS, "AVERYLONGSIDNAME");
    // The 1000 characters fill the buffer up to its last byte, which stays free for the
    // terminator.
    EXPECT_EQ(std::strlen(runways.text), static_cast<size_t>(kRunwayTextBytes - 1));
    Answer transition;
    Ask(&document, &transition, QUERY_SID_TRANSITION_LEGS, "AVERYLONGSIDNAME", "AVERYLONGTRANSITION");
    // The four characters of the prefix and 11 of the name remain, 15 in all.
    EXPECT_STREQ(transition.legs.legs->groupName, "@Sd.AVERYLONGTR");
}

}  // namespace
