// The stand-in of the outside procedures module orvex.gau: it answers that there
// are no procedures. ORVEX_MODE chooses how it behaves when the FMC loads it:
//   (unset) or "ok"  InitXMLFMC answers 1; every list is empty, every save ignored
//   "init-fails"     InitXMLFMC answers 0, as with a broken procedures database
//   "missing"        the load fails (DllMain answers FALSE), as if the file were not there
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fmc/route/procedures_module.h"
#include "procedures/orvex_control.h"
#include "win32/win32.h"

namespace {

OrvexCalls calls;

bool ModeIs(const char* mode) {
    const char* value = getenv(kOrvexModeVariable);
    return value != nullptr && strcmp(value, mode) == 0;
}

void Keep(char* field, const char* text) {
    field[0] = '\0';
    if (text != nullptr) strncat(field, text, kOrvexPathBytes - 1);
}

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
        if (ModeIs(kOrvexModeMissing)) return FALSE;
    }
    return TRUE;
}

__attribute__((visibility("default"))) int32_t InitXMLFMC(const char* databasePath, const char* schemaPath) {
    ++calls.init;
    Keep(calls.databasePath, databasePath);
    Keep(calls.schemaPath, schemaPath);
    return ModeIs(kOrvexModeInitFails) ? 0 : 1;
}

__attribute__((visibility("default"))) void UnInitXMLFMC() { ++calls.uninit; }

// No lists, no legs, no runway text.
__attribute__((visibility("default"))) int32_t GetXMLFileInfo(void** sids, void** stars, void** approaches, void*,
                                                              FmcRoute*, int32_t* sidCount, int32_t* starCount,
                                                              int32_t* approachCount, void*, const char*, const char*,
                                                              const char*, char* text, int32_t, const char*, int32_t) {
    ++calls.fileInfo;
    if (sids != nullptr) *sids = nullptr;
    if (stars != nullptr) *stars = nullptr;
    if (approaches != nullptr) *approaches = nullptr;
    if (sidCount != nullptr) *sidCount = 0;
    if (starCount != nullptr) *starCount = 0;
    if (approachCount != nullptr) *approachCount = 0;
    if (text != nullptr) text[0] = '\0';
    return 0;
}

__attribute__((visibility("default"))) int32_t GetXMLWrite(const char*, const char*, const char*, const char*, int32_t,
                                                           FmcRoute*) {
    ++calls.write;
    return 0;
}

__attribute__((visibility("default"))) const OrvexCalls* OrvexGetCalls() { return &calls; }

}  // extern "C"
