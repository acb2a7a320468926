// The hub module's face to the process: DllMain builds the records and takes the
// binding messages on the simulator's main window; `planguage` is the language
// record the language module writes its handle into; HubGetControl is the
// simulator stand-in's handle on the hub.
#include "gaugekit/hub_binding.h"
#include "gaugekit/records/all_records.h"
#include "gaugekit/records/language_record.h"
#include "hub/hub.h"

#define HUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace hub {

namespace {

constexpr int32_t kDefaultVersion = 202;

int32_t version = kDefaultVersion;
HWND attachedWindow = nullptr;
WNDPROC simulatorWindowProc = nullptr;

LRESULT CALLBACK HubWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kHubMessageTableAddress: return reinterpret_cast<LRESULT>(Table());
        case kHubMessageVersion: return version;
        case kHubMessageGroundServices: RecordCall("GroundServicesMessage", nullptr, 0, 0.0, nullptr); return 0;
        case kHubMessageAudio: RecordCall("AudioMessage", nullptr, 0, 0.0, nullptr); return 0;
        default: return CallWindowProcA(simulatorWindowProc, window, message, wParam, lParam);
    }
}

void PostCommand(int32_t code, double value) {
    auto* hubMain = static_cast<HubMainRecord*>(Table()->entries[HUB_ENTRY_HUB_MAIN]);
    hubMain->commandValue = value;
    hubMain->commandCode = code;
}

HINSTANCE hubModule = nullptr;

// The language record stays: the language module published itself at load.
void ResetHub() {
    ResetRecords();
    LoadLanguageSetting(hubModule);
    ResetKeyState();
    FillHubFields(attachedWindow);
    version = kDefaultVersion;
}

const HubControl control = {
    SetVersion,       PostCommand, Table,          SetAssignment,      SetKeyTestResult, CallCount, Call,
    ClearCalls,       ResetHub,    SetLanguage,    LoadText,           LoadFilledText,   LoadAssignmentName,
    ShowTextMessage,
};

}  // namespace

void SetVersion(int32_t newVersion) { version = newVersion; }
int32_t Version() { return version; }

// Subclasses the simulator's window, as the hub does, so that SendMessageA to
// "FS98MAIN" reaches it. Without a window the modules cannot bind.
void AttachToWindow() {
    attachedWindow = FindWindowExA(nullptr, nullptr, kSimulatorWindowClass, nullptr);
    if (attachedWindow == nullptr) return;
    simulatorWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongA(attachedWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(HubWindowProc)));
}

void DetachFromWindow() {
    if (attachedWindow != nullptr && IsWindow(attachedWindow)) {
        SetWindowLongA(attachedWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(simulatorWindowProc));
    }
    attachedWindow = nullptr;
}

}  // namespace hub

extern "C" {
__attribute__((visibility("default"))) LanguageRecord* planguage = &hub::languageRecord;
}

HUB_EXPORT const HubControl* HubGetControl() { return &hub::control; }

HUB_EXPORT BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            hub::hubModule = module;
            hub::LoadLanguageSetting(module);
            hub::CreateRecords();
            hub::AttachToWindow();
            hub::FillHubFields(FindWindowExA(nullptr, nullptr, kSimulatorWindowClass, nullptr));
            break;
        case DLL_PROCESS_DETACH:
            hub::DetachFromWindow();
            hub::ResetKeyState();
            hub::FreeRecords();
            break;
        default:
            break;
    }
    return TRUE;
}
