// The procedures module orvex.gau: SIDs, STARs, approaches and their transitions
// from the procedures database in the navdata folder (ProceduresDB.xml and one
// <ICAO>.xml an airport, procedure_database.h), and the procedures the crew saves
// stored into the airport's file. ORVEX_MODE lets scenario scripts and tests take
// the module away:
//   (unset) or "ok"  the database is read as it stands
//   "init-fails"     InitXMLFMC answers 0, as with a broken procedures database
//   "missing"        the load fails (DllMain answers FALSE), as if the file were not there
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fmc/route/procedures_module.h"
#include "procedures/orvex_control.h"
#include "procedures/procedure_database.h"
#include "win32/whole_files.h"
#include "win32/win32.h"

namespace {

OrvexCalls calls;

// The navdata folder the database path names ("...\Corvane\navdata"), kept by
// InitXMLFMC. An airport file is read once and kept parsed until it changes, so
// that a file the FMC changed shows at the next question.
std::string navdataFolder;
bool initialised = false;

// The announced save waiting for its store call.
int32_t announcedCode = 0;
std::string announcedAirport;
std::string announcedName;

bool ModeIs(const char* mode) {
    const char* value = getenv(kOrvexModeVariable);
    return value != nullptr && strcmp(value, mode) == 0;
}

void Keep(char* field, const char* text) {
    field[0] = '\0';
    if (text != nullptr) strncat(field, text, kOrvexPathBytes - 1);
}

std::string AirportFilePath(const char* airport) { return navdataFolder + "\\" + airport + ".xml"; }

}  // namespace

extern "C" {

// The FMC's own function types: a definition that differs from them does not compile.
InitXmlFmcFunction InitXMLFMC;
UnInitXmlFmcFunction UnInitXMLFMC;
GetXmlFileInfoFunction GetXMLFileInfo;
GetXmlWriteFunction GetXMLWrite;

__attribute__((visibility("default"))) BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        calls = OrvexCalls{};
        initialised = false;
        if (ModeIs(kOrvexModeMissing)) return FALSE;
    }
    return TRUE;
}

// The schema describes the files for their writers; the module does not validate
// against it.
__attribute__((visibility("default"))) int32_t InitXMLFMC(const char* databasePath, const char* schemaPath) {
    ++calls.init;
    Keep(calls.databasePath, databasePath);
    Keep(calls.schemaPath, schemaPath);
    initialised = false;
    if (ModeIs(kOrvexModeInitFails) || databasePath == nullptr) return 0;
    std::string manifest;
    if (!win32file::ReadWholeFile(databasePath, orvex::kMaxFileBytes, &manifest) ||
        !orvex::IsProceduresDatabase(manifest.data(), manifest.size())) {
        return 0;
    }
    const std::string path = databasePath;
    const size_t separator = path.find_last_of("\\/");
    navdataFolder = separator == std::string::npos ? std::string(".") : path.substr(0, separator);
    initialised = true;
    return 1;
}

__attribute__((visibility("default"))) void UnInitXMLFMC() {
    ++calls.uninit;
    initialised = false;
    announcedCode = 0;
    orvex::ClearAirportDocumentCache();
}

__attribute__((visibility("default"))) int32_t GetXMLFileInfo(void** sids, void** stars, void** approaches, void*,
                                                              FmcRoute* legs, int32_t* sidCount, int32_t* starCount,
                                                              int32_t* approachCount, void*, const char* airport,
                                                              const char* procedure, const char* transition, char* text,
                                                              int32_t filterByRunway, const char* runway, int32_t kind) {
    ++calls.fileInfo;
    const pugi::xml_document* document = nullptr;
    if (initialised && orvex::IsAirportFileName(airport)) document = orvex::AirportDocument(AirportFilePath(airport));
    orvex::AnswerFileInfo(document, sids, stars, approaches, legs, sidCount, starCount, approachCount, procedure,
                          transition, text, filterByRunway, runway, kind);
    return 0;
}

// The first call announces the save (route NULL), the second stores the route
// under the code paired with the announcement. A malformed airport file is not
// overwritten: the save is refused and the file stays as it is.
__attribute__((visibility("default"))) int32_t GetXMLWrite(const char* airport, const char* name, const char* second,
                                                           const char* runways, int32_t code, FmcRoute* route) {
    ++calls.write;
    if (!initialised || !orvex::IsAirportFileName(airport) || name == nullptr) return 0;
    if (route == nullptr) {
        announcedCode = StoreCodeOf(code);
        announcedAirport = airport;
        announcedName = name;
        return 0;
    }
    const bool paired = code == announcedCode && announcedAirport == airport && announcedName == name;
    announcedCode = 0;
    if (!paired) return 0;
    const std::string path = AirportFilePath(airport);
    pugi::xml_document document;
    std::string bytes;
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
        (!win32file::ReadWholeFile(path.c_str(), orvex::kMaxFileBytes, &bytes) ||
         !orvex::LoadAirportDocument(bytes.data(), bytes.size(), &document))) {
        return 0;
    }
    if (!orvex::StoreProcedure(&document, airport, code, name, second, runways, route)) return 0;
    const std::string text = orvex::DocumentText(document);
    const bool written = win32file::ReplaceWholeFile(path.c_str(), text.data(), text.size());
    orvex::ForgetAirportDocument(path);
    return written ? 1 : 0;
}

__attribute__((visibility("default"))) const OrvexCalls* OrvexGetCalls() {
    calls.airportFileReads = orvex::AirportFileReadings();
    return &calls;
}

}  // extern "C"
