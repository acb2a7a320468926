// A session of the hardware panel interface on what its outside sources give it:
// the data files and the set-up files it loaded, the values its peers answer (the
// aircraft libraries' records and FSUIPC's offsets) and the serial panel's bytes,
// through the decoder, the user switches and axes, the display clients' records
// and the outputs, in the mode the first byte picks.
//
// Input: a flags byte, then four sections each led by its 16-bit little-endian
// length (variables.txt, analog.txt, set-up bytes read as a .MSW, .MJY and .FLP,
// peer bytes: the first 2632 fill the libraries' records, the rest are 6-byte
// FSUIPC writes of an offset and a dword), then the panel's bytes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_harness.h"
#include "fuzz_panel_ui.h"
#include "panelinterface/data_files.h"
#include "panelinterface/panel_core.h"
#include "panelinterface/user_functions.h"

namespace {

class NoKeys final : public KeySink {
public:
    void KeyEvent(uint8_t, bool) override {}
};

// What the libraries answer: the peer bytes, as much of them as a record takes.
uint8_t peerRecord[sizeof(ZomaData)];
int32_t Session(int32_t, int32_t) { return 0; }
void Read(void* record) { std::memcpy(record, peerRecord, sizeof(QelData)); }
void ReadZoma(void* record) { std::memcpy(record, peerRecord, sizeof(ZomaData)); }
void ReadVexo(void* record) { std::memcpy(record, peerRecord, sizeof(VexoData)); }
int32_t Send(int32_t, int32_t) { return 0; }
int32_t OpenVexo(const char*, const char*, int32_t) { return 0; }
int32_t CloseVexo() { return 0; }
int32_t SendVexo(int32_t, int32_t, int32_t) { return 0; }
const AircraftLibraries kLibraries{Session, Read, Send, Session, ReadZoma, Send, OpenVexo, CloseVexo, ReadVexo, SendVexo};

constexpr SimulationMode kModes[] = {MODE_FS2004, MODE_LUMORA, MODE_QEL, MODE_VEXO, MODE_ZOMA, MODE_PELBROOK};

// The next section: its length, then its bytes (cut at the input's end).
std::string Section(const uint8_t* data, size_t size, size_t& at) {
    if (at + 2 > size) {
        at = size;
        return {};
    }
    const size_t length = std::min<size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
    std::string bytes(reinterpret_cast<const char*>(data + at + 2), length);
    at += 2 + length;
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static QuietPanelUi ui;
    static MemorySettings settings;
    static TComms comms(0);
    static FsuipcLink fsuipc;
    static NoKeys keys;
    static UserFunctions functions(fsuipc, keys, [] { return ui.nowMs; });
    static PanelCore core(ui, settings, functions, comms, fsuipc, kLibraries, [] { return ui.nowMs; });
    static bool attached = false;
    if (!attached) {
        functions.AttachCore(core);
        functions.SetComms(&comms);
        functions.libraries = kLibraries;
        functions.ui = &ui;
        attached = true;
    }

    size_t at = 1;
    functions.variables = ParseVariables(Section(data, size, at));
    functions.analog = ParseAnalog(Section(data, size, at));
    const std::string setup = Section(data, size, at);
    functions.switches = {};
    for (JoystickRecord& record : functions.joysticks) record = {};
    functions.flaps = {};
    ReadSwitchTable(setup, functions.switches, functions.variables.size());
    ReadJoystickRecords(setup, functions.joysticks, functions.analog.size());
    ReadFlapTable(setup, functions.flaps);
    const std::string peer = Section(data, size, at);
    std::memset(peerRecord, 0, sizeof(peerRecord));
    std::memcpy(peerRecord, peer.data(), std::min(peer.size(), sizeof(peerRecord)));
    core.Shadow() = {};
    for (size_t w = sizeof(peerRecord); w + 6 <= peer.size(); w += 6) {
        uint16_t offset;
        uint32_t value;
        std::memcpy(&offset, peer.data() + w, sizeof(offset));
        std::memcpy(&value, peer.data() + w + 2, sizeof(value));
        core.Shadow().SetShadowDword(static_cast<uint16_t>(std::min<uint32_t>(offset, 0xFFFC)), value);
    }

    ui.joystickVisible = (data[0] & 0x80) != 0;
    if ((data[0] & 0x40) != 0) {
        core.EnterPanelCheck();
    } else {
        core.SelectMode(kModes[data[0] % 6]);
    }
    // The ring takes at most 4096 bytes a pass, as the port delivers them.
    do {
        const size_t chunk = std::min<size_t>(size - at, 4096);
        if (chunk > 0) comms.ReceiveBytes(data + at, static_cast<uint32_t>(chunk));
        core.ProcessPanelPackets();
        functions.SendQueuedKeystroke();
        functions.UpdateDisplayClients();
        core.UpdatePanelOutputs();
        functions.StepAnalogVariable();
        ui.nowMs += 600;
        at += chunk;
    } while (at < size);
    return 0;
}
