// The procedures database at the size of a large airport's file (60 SIDs and 60
// STARs with 10 transitions each, generated): reading the file and answering
// the SID list; and one key of the DEPARTURES page, a SID chosen, from the
// line-select key to the redrawn page, with the procedures answered from that
// file as the procedures module answers them (read and parsed once, kept until
// it changes), beside the same key with the file read for every question and
// parsed when its bytes changed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fmc/frame/cdu_keys.h"
#include "fmc/records/fmc_data.h"
#include "fmc/pages/page_frame.h"
#include "fmc/route/departures_arrivals.h"
#include "fmc/route/navdb.h"
#include "fmc/route/procedures_module.h"
#include "fmc/route/route_legs.h"
#include "gaugekit/hub_records.h"
#include "procedures/procedure_database.h"
#include "win32/host.h"

namespace {

constexpr int kProcedures = 60;
constexpr int kTransitions = 10;
constexpr int kLegsPerPart = 5;

std::string Leg(const std::string& ident, double lat, double lon) {
    char text[160];
    std::snprintf(text, sizeof(text), "<Leg Ident=\"%s\" Lat=\"%.6f\" Lon=\"%.6f\" Alt=\"%d\" AltType=\"A\"/>",
                  ident.c_str(), lat, lon, 3000 + static_cast<int>(lat * 10) % 9000);
    return text;
}

std::string Legs(const std::string& prefix, int n, double lat) {
    std::string text;
    for (int i = 0; i < n; ++i) text += Leg(prefix + std::to_string(i), lat + i * 0.05, -122.3 - i * 0.05);
    return text;
}

std::string LargeAirportFile() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Procedures ICAO=\"KSEA\">\n";
    for (const char* element : {"Sid", "Star"}) {
        for (int p = 0; p < kProcedures; ++p) {
            const std::string name = std::string(element[1] == 'i' ? "D" : "A") + std::to_string(p);
            xml += std::string("<") + element + " Name=\"" + name + "\"><Runways>16L,16C,16R</Runways>";
            xml += Legs("P" + std::to_string(p % 10), kLegsPerPart, 47.0);
            for (int t = 0; t < kTransitions; ++t) {
                xml += "<Transition Name=\"T" + std::to_string(t) + "\">" + Legs("T" + std::to_string(t), kLegsPerPart, 46.0) +
                       "</Transition>";
            }
            xml += std::string("</") + element + ">\n";
        }
    }
    return xml + "</Procedures>\n";
}

std::string airportFile;
std::string airportPath;

// The module's way: the airport's file kept parsed until it changes.
int32_t AnswerFromKeptFile(void** sids, void** stars, void** approaches, void*, FmcRoute* legs, int32_t* sidCount,
                           int32_t* starCount, int32_t* approachCount, void*, const char*, const char* procedure,
                           const char* transition, char* text, int32_t filter, const char* runway, int32_t kind) {
    orvex::AnswerFileInfo(orvex::AirportDocument(airportPath), sids, stars, approaches, legs, sidCount, starCount,
                          approachCount, procedure, transition, text, filter, runway, kind);
    return 0;
}

// The reference: every question reads the file, parsed again only when its bytes changed.
std::string readBytes;
pugi::xml_document readDocument;
int32_t AnswerReadingTheFile(void** sids, void** stars, void** approaches, void*, FmcRoute* legs, int32_t* sidCount,
                             int32_t* starCount, int32_t* approachCount, void*, const char*, const char* procedure,
                             const char* transition, char* text, int32_t filter, const char* runway, int32_t kind) {
    std::string bytes;
    if (FILE* file = std::fopen(airportPath.c_str(), "rb")) {
        bytes.resize(airportFile.size() + 1);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    if (bytes != readBytes) {
        readBytes = bytes;
        orvex::LoadAirportDocument(readBytes.data(), readBytes.size(), &readDocument);
    }
    orvex::AnswerFileInfo(&readDocument, sids, stars, approaches, legs, sidCount, starCount, approachCount, procedure,
                          transition, text, filter, runway, kind);
    return 0;
}

void BM_LargeAirportFileReadAndSidListAnswered(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document document;
        orvex::LoadAirportDocument(airportFile.data(), airportFile.size(), &document);
        void* sids = nullptr;
        int32_t count = 0;
        orvex::AnswerFileInfo(&document, &sids, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                              nullptr, 0, nullptr, QUERY_SID_LIST);
        benchmark::DoNotOptimize(count);
        orvex::FreeList(static_cast<ProcedureList*>(sids));
    }
    state.counters["bytes"] = static_cast<double>(airportFile.size());
}
BENCHMARK(BM_LargeAirportFileReadAndSidListAnswered)->Unit(benchmark::kMillisecond);

SystemHubTable table;
CduScreenBuffer screen;
FmcAliveWord alive;

void ShowDeparturesOfKsea() {
    ClearRoute(&Rte1);
    std::strcpy(Rte1.origin, "KSEA");
    std::strcpy(Rte1.destination, "KPDX");
    std::strcpy(Rte1.departureRunway, "RW16L");
    FreeDepartureLists();
    fmcData.fmcStateRecord.sidChosen = 0;
    fmcData.fmcStateRecord.departureRunwayChosen = 0;
    fmcData.fmcStateRecord.routeState = ROUTE_STATE_NONE;
    fmcData.fmcStateRecord.departuresRoute = 1;
    fmcData.fmcStateRecord.departuresPageNumber = 1;
    std::memcpy(fmcData.fmcStateRecord.depArrAirport, "KSEA", 4);
    fmcData.CduPageId = PAGE_DEPARTURES;
    DrawCduPage();
}

void BM_DeparturesKeyToRedrawnPage(benchmark::State& state, GetXmlFileInfoFn answer) {
    GetXMLFileInfoProc = answer;
    for (auto _ : state) {
        state.PauseTiming();
        ShowDeparturesOfKsea();
        state.ResumeTiming();
        // 1L: the first SID of the list; the page cycle then draws the page again.
        fmcData.lineSelectFlags[LineSelectSlot(1, true)] = 1;
        ProcessCduKeys();
        DrawCduPage();
        benchmark::DoNotOptimize(screen.cells[10].text[0]);
    }
}
BENCHMARK_CAPTURE(BM_DeparturesKeyToRedrawnPage, kept_file, AnswerFromKeptFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DeparturesKeyToRedrawnPage, file_read_every_question, AnswerReadingTheFile)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench_procedures";
    std::filesystem::create_directories(folder);
    airportFile = LargeAirportFile();
    airportPath = (folder / "KSEA.xml").string();
    std::ofstream(airportPath, std::ios::binary) << airportFile;
    // A file written just now is read at every question until it settles.
    std::filesystem::last_write_time(airportPath,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));

    win32host::Reset();
    InitFmcData();
    ResetRouteModel();
    table.entries[HUB_ENTRY_CDU_SCREEN_BUFFER] = &screen;
    table.entries[HUB_ENTRY_FMC_ALIVE_WORD] = &alive;
    KeepHubEntries(&table, ~0u);
    LoadAirportsFile(BENCH_SIMROOT "/Corvane/navdata/wpNavAPT.txt");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeDepartureLists();
    ResetRouteModel();
    FreeNavDatabase();
    std::filesystem::remove_all(folder);
    return 0;
}
