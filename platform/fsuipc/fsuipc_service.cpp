// FSUIPC.dll, the simulator module: the offset image, the window "UIPCMAIN"
// that serves the gauge modules' request lists in the simulator's process, and
// the image handed to the simulator's inter-process server (FsuipcServiceImage).
#include "fsuipc/fsuipc_module.h"
#include "fsuipc/fsuipc_server.h"

#define FSUIPC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

fsuipc::OffsetImage image;
HWND window = nullptr;
// The request message's id, kept from the window's first message on: a module
// sends one every frame.
UINT requestMessage = 0;

LRESULT CALLBACK ServiceWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (requestMessage == 0) requestMessage = RegisterWindowMessageA(kFsuipcModuleMessage);
    if (message == requestMessage) {
        auto* list = reinterpret_cast<uint8_t*>(lParam);
        const auto bytes = static_cast<uint32_t>(wParam);
        if (list == nullptr || bytes < fsuipc::kIpcEndBytes) return 0;
        return fsuipc::ServeRequestList(list, bytes, image, nullptr) ? 1 : 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

FSUIPC_EXPORT fsuipc::OffsetImage* FsuipcServiceImage() { return &image; }

FSUIPC_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        image = fsuipc::OffsetImage{};
        requestMessage = 0;
        window = CreateWindowExA(0, kFsuipcModuleWindowClass, "FSUIPC", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        if (window != nullptr) SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(ServiceWindowProc));
    } else if (reason == DLL_PROCESS_DETACH) {
        if (window != nullptr) DestroyWindow(window);
        window = nullptr;
        requestMessage = 0;
    }
    return TRUE;
}
