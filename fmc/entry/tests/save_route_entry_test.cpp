// Route and procedure saving: the runway choices, the names, and DELETE
// PROCEDURE's cut of the airport file, which keeps the file on any failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fmc/route/tests/entry_fixture.h"
#include "fmc/entry/save_route_entry.h"
#include "fmc/route/departures_arrivals.h"
#include "fmc/route/route_saving.h"

namespace {

using namespace entrytest;

std::vector<std::string> Names(ProcedureList* list) {
    std::vector<std::string> names;
    for (ProcedureList* node = GetProcedureByIndex(list, 1); node != nullptr; node = node->next) {
        names.push_back(std::string(node->name) + (node->flag != 0 ? "*" : ""));
    }
    return names;
}

class RouteSavingTest : public EntryTest {
protected:
    void TearDown() override {
        FreeSavingLists();
        EntryTest::TearDown();
    }
    std::filesystem::path File() const { return folder.Navdata("KSEA.xml"); }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // DELETE PROCEDURE of the first SID (state: KSEA, kind SID).
    void DeleteFirstSid() {
        ProcedureList* list = static_cast<ProcedureList*>(GlobalAlloc(GPTR, sizeof(ProcedureList)));
        std::strcpy(list->name, "DEP1");
        std::strcpy(state.saveAirport, "KSEA");
        state.saveKind = SAVE_SID_TRANSITION;
        state.arrivalsPageNumber = 1;
        savingLists.procedures = list;
        DeleteProcedureFromFile(list, scratchpad, saved, &length, &state, 1);
        ASSERT_EQ(state.arrivalRightListLength, 1);
        DeleteProcedureFromFile(list, scratchpad, saved, &length, &state, 0);
        EXPECT_EQ(state.saveKind, 0);
    }
};

TEST_F(RouteSavingTest, RunwayChoices) {
    int32_t count = 0;
    ProcedureList* list = BuildRunwayChoiceList("KSEA", &count);
    savingLists.sidRunways = list;
    EXPECT_EQ(Names(list), (std::vector<std::string>{"<All>*", "16L", "34R"}));
    EXPECT_EQ(count, 3);
    state.departuresPageNumber = 1;
    state.arrivalRightListLength = 1;
    ToggleSidRunway(list, scratchpad, saved, &length, &state, 2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"<All>", "16L*", "34R"}));
    EXPECT_EQ(state.arrivalRightListLength, 1);
    ToggleSidRunway(list, scratchpad, saved, &length, &state, 2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"<All>*", "16L", "34R"}));
    ToggleSidRunway(list, scratchpad, saved, &length, &state, 2);
    ToggleSidRunway(list, scratchpad, saved, &length, &state, 3);
    EXPECT_EQ(state.arrivalRightListLength, 2);
    ToggleSidRunway(list, scratchpad, saved, &length, &state, 1);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"<All>*", "16L", "34R"}));
    EXPECT_EQ(BuildRunwayChoiceList("KZZZ", &count), nullptr);
}

TEST_F(RouteSavingTest, NamesOfTheSaves) {
    state.saveKind = SAVE_SID_TRANSITION;
    state.saveRoutePageNumber = 2;
    Type("OLM");
    ProcedureNameEntry(&state, scratchpad, saved, &length);
    EXPECT_STREQ(state.transSaveName, "OLM");
    Type("DELETE");
    ProcedureNameEntry(&state, scratchpad, saved, &length);
    EXPECT_STREQ(state.transSaveName, "");
    state.saveKind = SAVE_RTE1;
    state.saveRoutePageNumber = 1;
    for (const char* bad : {"A", "ABCDEFGHIJK", "A/B", "a1"}) {
        Type(bad);
        ProcedureNameEntry(&state, scratchpad, saved, &length);
        EXPECT_EQ(Scratchpad(), "INVALID ENTRY") << bad;
    }
    Type("A..B");
    ProcedureNameEntry(&state, scratchpad, saved, &length);
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    EXPECT_STREQ(Rte1FileName(&state), "");
}

TEST_F(RouteSavingTest, DeletingTheLastProcedureDeletesTheFile) {
    WriteFile(File(), "<?xml version=\"1.0\"?>\n<Procedures>\n  <Sid Name=\"DEP1\">\n    <Leg Ident=\"A\"/>\n  </Sid>\n</Procedures>\n");
    DeleteFirstSid();
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_STREQ(state.saveAirport, "");
}

TEST_F(RouteSavingTest, DeletingKeepsTheOtherProcedures) {
    const std::string star = "  <Star Name=\"ARR1\">\n    <Leg Ident=\"B\"/>\n  </Star>\n";
    WriteFile(File(), "<?xml version=\"1.0\"?>\n<Procedures>\n  <Sid Name=\"DEP1\">\n    <Leg/>\n  </Sid>\n" + star +
                          "</Procedures>\n");
    DeleteFirstSid();
    EXPECT_EQ(Read(File()), "<?xml version=\"1.0\"?>\n<Procedures>\n  \n" + star + "</Procedures>\n");
    EXPECT_STREQ(state.saveAirport, "KSEA");
}

TEST_F(RouteSavingTest, AFailedDeleteLeavesTheFileAsItWas) {
    // An element without its end tag: cutting it would lose the file's tail.
    const std::string broken = "<?xml version=\"1.0\"?>\n<Procedures>\n  <Sid Name=\"DEP1\">\n    <Leg/>\n</Procedures>\n";
    WriteFile(File(), broken);
    DeleteFirstSid();
    EXPECT_EQ(Read(File()), broken);
    EXPECT_EQ(Scratchpad(), "PROBLEM WITH DB FILE");

    // The scratch file cannot be written.
    Type("");
    const std::string good = "<?xml?>\n<Procedures><Sid Name=\"DEP1\"></Sid><Star Name=\"A\"></Star></Procedures>";
    WriteFile(File(), good);
    std::filesystem::create_directories(folder.Navdata("tempd.xml"));
    DeleteFirstSid();
    EXPECT_EQ(Read(File()), good);
    EXPECT_EQ(Scratchpad(), "PROBLEM WITH DB FILE");
}

TEST_F(RouteSavingTest, TextAtTheLastOffsetIsFound) {
    WriteFile(File(), "xx<Sid ");
    EXPECT_EQ(FindTextInFile(File().c_str(), "<Sid "), 2);
    EXPECT_EQ(FindTextInFile(File().c_str(), "<Star "), -1);
    EXPECT_EQ(FindTextInFile(folder.Navdata("none.xml").c_str(), "x"), -1);
}

}  // namespace
