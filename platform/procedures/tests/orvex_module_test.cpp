// The procedures module as the FMC loads it: an airport's file is read once for
// the questions of a DEP/ARR key and kept, and read anew after a save through the
// module or an edit on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fmc/route/procedures_module.h"
#include "procedures/orvex_control.h"
#include "procedures/procedure_database.h"
#include "win32/host.h"
#include "win32/win32.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which SetUp asserts against for the airport file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so a time set afterwards with
// SetWrittenAgo is not overwritten by a late flush.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file last written that long ago has settled: its times show any change.
void SetWrittenAgo(const fs::path& path, int seconds) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
}

// Takes ownership of the list: the names are copied into strings before the nodes are freed, so
// the caller must not use the list again. NULL gives an empty vector.
std::vector<std::string> Names(void* list) {
    std::vector<std::string> names;
    for (auto* node = static_cast<ProcedureList*>(list); node != nullptr; node = node->next) names.push_back(node->name);
    orvex::FreeList(static_cast<ProcedureList*>(list));
    return names;
}

template <typename Fn>
Fn Bind(HMODULE module, const char* name) {
    // The step through a plain function pointer type lets the result be cast to any signature. A
    // missing export stays null and fails the ASSERT_TRUE in SetUp.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Each test loads the module itself and works on its own copy of the navdata, so saves and edits
// never touch the source files.
class OrvexModule : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv(kOrvexModeVariable);
        // The module is loaded by a relative path, so the current directory has to be set first.
        win32host::SetCurrentDirectory(getenv("SIMROOT"));
        module_ = LoadLibraryA(".\\gauges\\ZOMA\\orvex.gau");
        ASSERT_NE(module_, nullptr);
        init_ = Bind<InitXmlFmcFn>(module_, "InitXMLFMC");
        uninit_ = Bind<UnInitXmlFmcFn>(module_, "UnInitXMLFMC");
        fileInfo_ = Bind<GetXmlFileInfoFn>(module_, "GetXMLFileInfo");
        write_ = Bind<GetXmlWriteFn>(module_, "GetXMLWrite");
        calls_ = Bind<OrvexGetCallsFn>(module_, ORVEX_GET_CALLS_SYMBOL);
        ASSERT_TRUE(init_ && uninit_ && fileInfo_ && write_ && calls_);
        folder_ = fs::temp_directory_path() /
                  (std::string("orvex_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left its folder behind.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy_file(fs::path(ORVEX_NAVDATA) / "ProceduresDB.xml", folder_ / "ProceduresDB.xml");
        seattle_ = ReadFile(fs::path(ORVEX_NAVDATA) / "KSEA.xml");
        ASSERT_FALSE(seattle_.empty());
        WriteFile(Seattle(), seattle_);
        // Without this the file would count as lately changed and be read again to compare its
        // bytes, and the counts of readings would not hold.
        SetWrittenAgo(Seattle(), 60);
        ASSERT_EQ(init_((folder_ / "ProceduresDB.xml").c_str(), ".\\Corvane\\navdata\\FMC.xsd"), 1);
    }
    void TearDown() override {
        // gtest runs TearDown even after a fatal failure in SetUp, so the module may not have been
        // loaded.
        if (module_ == nullptr) return;
        uninit_();
        FreeLibrary(module_);
        fs::remove_all(folder_);
    }

    fs::path Seattle() const { return folder_ / "KSEA.xml"; }
    // The count runs on from the module's load, so tests compare differences, not totals.
    int32_t Reads() const { return calls_()->airportFileReads; }

    std::vector<std::string> List(int32_t kind, const char* runway = nullptr) {
        void* lists[3] = {};
        int32_t counts[3] = {};
        fileInfo_(&lists[0], &lists[1], &lists[2], nullptr, nullptr, &counts[0], &counts[1], &counts[2], nullptr, "KSEA",
                  nullptr, nullptr, nullptr, runway != nullptr ? 1 : 0, runway, kind);
        // Relies on the SID, STAR and approach list codes being consecutive, in the order of the
        // lists array.
        const int i = kind - QUERY_SID_LIST;
        for (int k = 0; k < 3; ++k) {
            // The asked list is freed by Names, the other two here, so each list is freed once.
            if (k != i) orvex::FreeList(static_cast<ProcedureList*>(lists[k]));
        }
        return Names(lists[i]);
    }
    std::string SidRunways(const char* sid) {
        // Starts as "x" so that an answer the module failed to write differs from an empty one.
        char text[kRunwayTextBytes] = "x";
        fileInfo_(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "KSEA", sid, nullptr,
                  text, 0, nullptr, QUERY_SID_RUNWAYS);
        return text;
    }
    // What a DEPARTURES and an ARRIVALS key ask of the origin's file.
    std::vector<std::string> AskAsADepArrKey() {
        std::vector<std::string> answers = List(QUERY_SID_LIST, "16L");
        answers.push_back(SidRunways("HAROB6"));
        for (const std::string& star : List(QUERY_STAR_LIST)) answers.push_back(star);
        for (const std::string& approach : List(QUERY_APPROACH_LIST)) answers.push_back(approach);
        return answers;
    }

    HMODULE module_ = nullptr;
    InitXmlFmcFn init_ = nullptr;
    UnInitXmlFmcFn uninit_ = nullptr;
    GetXmlFileInfoFn fileInfo_ = nullptr;
    GetXmlWriteFn write_ = nullptr;
    OrvexGetCallsFn calls_ = nullptr;
    fs::path folder_;
    std::string seattle_;
};

TEST_F(OrvexModule, TheQuestionsOfADepArrKeyReadTheFileOnce) {
    const int32_t before = Reads();
    const std::vector<std::string> first = AskAsADepArrKey();
    EXPECT_EQ(first, (std::vector<std::string>{"HAROB6", "SUMMA2", "16L,16C,16R", "CHINS5", "GLASR2", "I16L"}));
    // Four questions, one reading.
    EXPECT_EQ(Reads() - before, 1);
    EXPECT_EQ(AskAsADepArrKey(), first) << "the next key answers from the kept file";
    EXPECT_EQ(Reads() - before, 1);
}

TEST_F(OrvexModule, ASaveOrAnEditedFileIsReadAnew) {
    const std::vector<std::string> sids = {"HAROB6", "SUMMA2"};
    ASSERT_EQ(List(QUERY_SID_LIST), sids);
    int32_t reads = Reads();

    // A SID saved through the module.
    RouteLeg leg{};
    std::strcpy(leg.ident, "ALDER");
    leg.latitude = 47.0;
    leg.longitude = -122.4;
    FmcRoute route{};
    // The route only points at the leg, so the leg must outlive the write.
    route.legs = &leg;
    route.legCount = 1;
    write_("KSEA", "NEW1", nullptr, nullptr, ANNOUNCE_SID, nullptr);
    write_("KSEA", "NEW1", nullptr, "16L", WRITE_SID, &route);
    EXPECT_EQ(List(QUERY_SID_LIST), (std::vector<std::string>{"HAROB6", "SUMMA2", "NEW1"}));
    // The save and the question after it add one reading in all.
    EXPECT_EQ(Reads(), ++reads);

    // Edits on disk of a settled file: another size, then the same size written later.
    WriteFile(Seattle(), seattle_);
    SetWrittenAgo(Seattle(), 40);
    List(QUERY_SID_LIST);
    EXPECT_EQ(List(QUERY_SID_LIST), sids);
    EXPECT_EQ(Reads(), ++reads) << "read once after the edit";
    std::string renamed = seattle_;
    // Both quoted names are 8 characters, so the size stays the same and only the write time, 20
    // seconds ago instead of 40, shows the edit.
    renamed.replace(renamed.find("\"SUMMA2\""), 8, "\"SUMMA3\"");
    WriteFile(Seattle(), renamed);
    SetWrittenAgo(Seattle(), 20);
    EXPECT_EQ(List(QUERY_SID_LIST), (std::vector<std::string>{"HAROB6", "SUMMA3"}));
    EXPECT_EQ(Reads(), ++reads);

    // A file written just now may change again within its time stamp's tick: an
    // edit of the same size that keeps its time still shows.
    WriteFile(Seattle(), seattle_);
    EXPECT_EQ(List(QUERY_SID_LIST), sids);
    const fs::file_time_type written = fs::last_write_time(Seattle());
    WriteFile(Seattle(), renamed);
    // With size and write time both as before, the new name can only show if the bytes are looked
    // at again.
    fs::last_write_time(Seattle(), written);
    EXPECT_EQ(List(QUERY_SID_LIST), (std::vector<std::string>{"HAROB6", "SUMMA3"}));

    // A file that went answers nothing, and one that came back answers again.
    fs::remove(Seattle());
    EXPECT_EQ(List(QUERY_SID_LIST), std::vector<std::string>{});
    WriteFile(Seattle(), seattle_);
    EXPECT_EQ(List(QUERY_SID_LIST), sids);
}

}  // namespace
