// Bytes from the serial port through the panel decoder and the outputs, in each
// simulation mode (the first byte picks it).
#include <cstdint>
#include <cstring>

#include "fuzz_harness.h"
#include "fuzz_panel_ui.h"
#include "panelinterface/panel_core.h"

namespace {

int32_t Session(int32_t, int32_t) { return 0; }
void Read(void*) {}
int32_t Send(int32_t, int32_t) { return 0; }
int32_t OpenVexo(const char*, const char*, int32_t) { return 0; }
int32_t CloseVexo() { return 0; }
int32_t SendVexo(int32_t, int32_t, int32_t) { return 0; }

constexpr SimulationMode kModes[] = {MODE_FS2004, MODE_LUMORA, MODE_QEL, MODE_VEXO, MODE_ZOMA, MODE_PELBROOK};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static QuietPanelUi ui;
    static MemorySettings settings;
    static PanelExtensions extensions;
    static TComms comms(0);
    static FsuipcLink fsuipc;
    static PanelCore core(ui, settings, extensions, comms, fsuipc,
                          AircraftLibraries{Session, Read, Send, Session, Read, Send, OpenVexo, CloseVexo, Read, SendVexo},
                          [] { return ui.nowMs; });
    ui.gridVisible = (data[0] & 0x40) != 0;
    ui.joystickVisible = (data[0] & 0x80) != 0;
    if ((data[0] & 0x20) != 0) {
        core.EnterPanelCheck();
    } else {
        core.SelectMode(kModes[data[0] % 6]);
    }
    // The ring takes at most 4096 bytes a pass, as the port delivers them.
    for (size_t at = 1; at < size; at += 4096) {
        const size_t chunk = size - at < 4096 ? size - at : 4096;
        comms.ReceiveBytes(data + at, static_cast<uint32_t>(chunk));
        core.ProcessPanelPackets();
        core.UpdatePanelOutputs();
        ui.nowMs += 600;
    }
    return 0;
}
