// ZOMAFrench: the hub's user-interface texts in French (the neutral table), German
// and English, as string tables in this module's resources (strings/). Its only
// code hands the module's handle to the hub through the hub's language record, and
// takes it back when the module goes; the hub picks the language and loads the
// texts itself.
#include "gaugekit/records/language_record.h"
#include "panel/gauges.h"

namespace {
// Module init and deinit: nothing to set up, nothing to free.
void FSAPI LanguageModuleInitDeinit() {}
}  // namespace

extern "C" {

// Imported from ZOMA.dll: the address of the hub's language record, or null.
extern LanguageRecord* planguage;

// A module without gauges: the closing null alone.
GAUGE_EXPORT GAUGESLINKAGE Linkage = {
    GAUGE_MODULE_ID, LanguageModuleInitDeinit, LanguageModuleInitDeinit, 0, 0, MODULE_VERSION_FS9, {nullptr},
};

// Filled by the simulator; the module uses nothing of it.
GAUGE_EXPORT IMPORTSTABLE ImportTable = {
    {PANELS_ENTRY_ID, nullptr},
    {0x00000000, nullptr},
};

// A null record means a hub without one: nothing is written, and loading never
// fails on this module's account.
GAUGE_EXPORT BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            if (planguage != nullptr) {
                planguage->languageModule = module;
                planguage->number = 0;
            }
            break;
        case DLL_PROCESS_DETACH:
            if (planguage != nullptr) {
                planguage->languageModule = nullptr;
                planguage->number = 0;
            }
            break;
        default:
            break;
    }
    return TRUE;
}

}  // extern "C"
