// The program frame: start-up, the main loop, the change of simulation mode,
// Panel Check, the port preference and shut-down.
#include <cstdio>

#include "panelinterface/panel_core.h"

namespace {

// StartMainLoop waits this long twice, once between opening the port and the re-sync and again
// before the passes begin.
constexpr uint64_t kStartDelayMs = 500;
constexpr uint64_t kFsuipcStartMs = 50;
constexpr uint64_t kQueryIntervalMs = 2000;
constexpr uint64_t kPreferenceDelayMs = 100;
// Stored with no port: the loop opens COM2.
constexpr int32_t kDefaultPortIndex = 1;
// COM1 to COM255, as the Preferences list offers them.
constexpr int32_t kPortIndexCount = 255;

}  // namespace

// Entry 0 is a filler so that LED numbers 1 to 13 index the table directly. Two LEDs may share an
// address because their patterns have no bits in common, as 0x001F and 0x03E0 at 208. SetLed
// splits each pattern into a low and a high byte.
const LedEntry LedTable[kLedCount + 1] = {
    {0, 0},
    {208, 0x001F}, {208, 0x03E0}, {209, 0x007C}, {209, 0x0F80}, {210, 0x01F0}, {211, 0x003E}, {211, 0x07C0},
    {212, 0x00F8}, {213, 0x001F}, {213, 0x03E0}, {214, 0x007C}, {214, 0x0F80}, {215, 0x00F0},
};

// Pads on the left and never cuts: width 3 turns 5 into "005" and leaves 1234 as it is.
std::string FormatZeroPadded(int width, int32_t value) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    return text;
}

// The counts run round at 256, so a step of more than half a turn is taken as a wrap. From 250 to
// 2 the difference is -248, which becomes +8; from 2 to 250 it becomes -8. Exactly 128 either way
// is left alone, and only one wrap is undone.
int32_t EncoderDelta(int32_t now, int32_t before) {
    int32_t d = now - before;
    if (d < -128) d += 256;
    if (d > 128) d -= 256;
    return d;
}

PanelCore::PanelCore(PanelUi& ui, PanelSettings& settings, PanelExtensions& extensions, TComms& comms,
                     FsuipcLink& fsuipc, AircraftLibraries libraries, MsClock clock)
    : ui_(ui), settings_(settings), ext_(extensions), comms_(comms), fsuipc_(fsuipc), libs_(libraries),
      clock_(std::move(clock)), shadow_(std::make_unique<FsuipcShadow>()), sent_(std::make_unique<SentShadow>()) {
    *shadow_ = {};
    *sent_ = {};
}

// Starts from zeroed shadows and a fresh McpState, so nothing from an earlier run counts as
// already read or sent.
void PanelCore::FormCreate(uint32_t processId) {
    fsuipc_.SetUp(processId);
    *shadow_ = {};
    *sent_ = {};
    state_ = McpState{};
    // Only OutputsMode0 counts this down; in the other modes it stays where it is.
    state_.resyncCountdown = kResyncCountdownStart;
}

void PanelCore::FormShow() {
    lightsDim_ = settings_.ReadInteger("Night", "lightsDim", 1) != 0;
    startMinimised_ = settings_.ReadInteger("Screen", "minimised", 0) != 0;
    // An EFIS panel on no expansion port (0) is covered on the Home page.
    ui_.SetEfisCoverVisible(1, settings_.ReadInteger("EFIS1", "Port", 0) == 0);
    ui_.SetEfisCoverVisible(2, settings_.ReadInteger("EFIS2", "Port", 0) == 0);
    int32_t mode = settings_.ReadInteger("Startup", "Simulation", MODE_FS2004);
    if (mode < 0 || mode > MODE_PELBROOK) mode = MODE_FS2004;   // 99 (Panel Check) and unknown modes start in 0
    // Modes 5 to 8 are kept: no button is down and the panel drives nothing.
    mode_ = static_cast<SimulationMode>(mode);
    SetLinkOfMode(mode, true);
    ext_.LoadDataFiles();
    // Must be set before RunMainLoop, whose loop would otherwise end without a single pass.
    running_ = true;
}

// The link of one mode's library, opened or closed; each QEL and ZOMA call sets
// that library's link flag from its result.
void PanelCore::SetLinkOfMode(int32_t mode, bool open) {
    switch (mode) {
        case MODE_QEL:
            qelLink_ = libs_.qelSession(open ? 1 : 0, kLibrarySessionTag) != kSdkFailure;
            break;
        case MODE_VEXO:
            if (open) {
                // Vexo has no link flag here; OutputsVexo goes by the dataValid field of the
                // record instead.
                libs_.openVexo(kVexoClientName, vexoKey_.c_str(), 1);
            } else {
                libs_.closeVexo();
            }
            break;
        case MODE_ZOMA:
            zomaLink_ = libs_.zomaSession(open ? 1 : 0, kLibrarySessionTag) != kSdkFailure;
            break;
        default:
            break;
    }
}

// The index counts from 0 and the port from 1, so index 1 opens COM2. A failure is shown to the
// user and returned; StartMainLoop carries on regardless, while ApplyPortPreference stops.
bool PanelCore::OpenStoredPort(int portIndex) {
    if (comms_.OpenPort(portIndex + 1)) {
        ui_.SetStatus(STATUS_COM_PORT, "COM Port: " + std::to_string(portIndex + 1));
        return true;
    }
    ui_.ShowMessage(kMessagePortInUse);
    ui_.SetStatus(STATUS_COM_PORT, "COM Port: ---");
    ui_.SetStatus(STATUS_MCP, "MCP: Inactive");
    return false;
}

// Waits without freezing the window. Event handlers run during the wait, so a caller can't assume
// that members are unchanged afterwards.
void PanelCore::DelayWithMessages(uint64_t ms) {
    const uint64_t until = Now() + ms;
    while (Now() < until) ui_.ProcessEvents();
}

void PanelCore::StartMainLoop() {
    if (startMinimised_) ui_.Minimise();
    // An index past the ports is no port the user chose: the default is opened.
    int32_t port = settings_.ReadInteger("Comms", "port", kDefaultPortIndex);
    // A stored 300 or -1 becomes index 1, COM2. The setting itself is not rewritten.
    if (port < 0 || port >= kPortIndexCount) port = kDefaultPortIndex;
    OpenStoredPort(port);
    DelayWithMessages(kStartDelayMs);
    ResyncPanel();
    DelayWithMessages(kStartDelayMs);
    // MainLoopPass makes no regular FSUIPC read until kFsuipcStartMs after this moment.
    loopStartMs_ = Now();
}

// Passes call ProcessEvents, which can deliver the loop message again; inLoop_ turns that nested
// call away. FormClose ends the loop by clearing running_, and the pass under way still finishes.
void PanelCore::RunMainLoop() {
    if (inLoop_) return;   // the loop message is handled once; its passes run everything else
    inLoop_ = true;
    StartMainLoop();
    while (running_) MainLoopPass();
    inLoop_ = false;
}

// One pass takes panel input first, then refreshes the simulator data and sends the outputs, so a
// packet from the panel is handled before the displays are worked out.
void PanelCore::MainLoopPass() {
    // Reads until nothing more is waiting, so that ProcessPanelPackets sees all the input received
    // so far.
    while (comms_.ReadInput() > 0) {
    }
    ProcessPanelPackets();
    ext_.SendQueuedKeystroke();
    if (fsuipc_.SimulatorKnown()) {
        if (Now() > loopStartMs_ + kFsuipcStartMs) {
            fsuipc_.ReadFsuipcBlocks(*shadow_);
            // The three library modes take their LEDs and windows from their own libraries, so
            // they go on without a good FSUIPC link.
            if (fsuipc_.LinkOk() || mode_ == MODE_QEL || mode_ == MODE_VEXO || mode_ == MODE_ZOMA) {
                ext_.UpdateDisplayClients();
                UpdatePanelOutputs();
                ext_.StepAnalogVariable();
            }
        }
    } else {
        const bool found = fsuipc_.FindSimulator();
        ui_.ProcessEvents();
        if (found) {
            // The blocks are read before the re-sync because ResyncPanel takes the reload word
            // from the shadow and ends with an output pass over it.
            fsuipc_.ReadFsuipcBlocks(*shadow_);
            ResyncPanel();
        } else {
            fsuipc_.ClearLink();
        }
    }
    if (Now() > nextQueryMs_) {
        comms_.QueuePacket(PKT_QUERY, kQueryFirmware.sub, kQueryFirmware.lo, kQueryFirmware.hi);
        comms_.FlushSend();
        ui_.SetStatus(STATUS_SIMULATOR,
                      fsuipc_.SimulatorKnown() ? "Flight Simulator: Active" : "Flight Simulator: Inactive");
        nextQueryMs_ = Now() + kQueryIntervalMs;
    }
    if (Now() > identityDeadlineMs_) ui_.SetStatus(STATUS_MCP, "MCP: Inactive");
    ui_.ProcessEvents();
}

// The mode is stored even when it is Panel Check; FormShow turns that into mode 0 at the next
// start.
void PanelCore::FormClose() {
    settings_.WriteInteger("Startup", "Simulation", mode_);
    settings_.WriteInteger("Screen", "minimised", startMinimised_ ? 1 : 0);
    settings_.WriteInteger("Night", "lightsDim", lightsDim_ ? 1 : 0);
    ext_.SaveSetupFiles();
    running_ = false;
    SetLinkOfMode(mode_, false);   // the current mode's only
}

void PanelCore::HideIndicatorImages() {
    // Relies on the order of the enum: everything from IMG_MCP_FD_LEFT to the end is hidden, and
    // images before it keep their state.
    for (int image = IMG_MCP_FD_LEFT; image < HOME_IMAGE_COUNT; ++image) {
        ui_.SetImageVisible(static_cast<HomeImage>(image), false);
    }
}

void PanelCore::ResetPanelDisplays() {
    state_.vsMode = false;
    SendNow(PKT_DISPLAY_CONTROL, DISPLAY_VS, kDisplayOnOff, 0);
    ui_.SetLabelVisible(LABEL_ALL_LED_ON, false);
    for (HomeLabel label : {LABEL_EFIS_MAP, LABEL_EFIS_RANGE, LABEL_DHMDA, LABEL_INHPA, LABEL_EFIS_MAP2,
                            LABEL_EFIS_RANGE2, LABEL_DHMDA2, LABEL_INHPA2}) {
        ui_.SetLabel(label, "");
    }
}

void PanelCore::SelectMode(SimulationMode mode) {
    switch (mode) {
        case MODE_QEL:   // the Vexo link is left as it is
            SetLinkOfMode(MODE_QEL, true);
            SetLinkOfMode(MODE_ZOMA, false);
            break;
        case MODE_VEXO:
            SetLinkOfMode(MODE_QEL, false);
            SetLinkOfMode(MODE_ZOMA, false);
            SetLinkOfMode(MODE_VEXO, true);
            break;
        case MODE_ZOMA:
            SetLinkOfMode(MODE_QEL, false);
            SetLinkOfMode(MODE_ZOMA, true);
            break;
        default:   // 0, 1 and 9
            SetLinkOfMode(MODE_QEL, false);
            SetLinkOfMode(MODE_ZOMA, false);
            SetLinkOfMode(MODE_VEXO, false);
            break;
    }
    // The mode must be set before ResyncPanel, which clears the course and V/S modes only in mode
    // 0 and then runs the outputs of mode_. Clearing panelCheck_ first lets that same run refresh
    // the Home page.
    mode_ = mode;
    HideIndicatorImages();
    panelCheck_ = false;
    ResetPanelDisplays();
    ResyncPanel();
}

void PanelCore::EnterPanelCheck() {
    mode_ = MODE_PANEL_CHECK;
    SendNow(PKT_RESET, 0, 0, 0);
    // While this is set, UpdatePanelOutputs leaves the Home page alone, so the labels made visible
    // here stay.
    panelCheck_ = true;
    for (HomeLabel label : {LABEL_IAS, LABEL_HDG, LABEL_ALT, LABEL_VS}) ui_.SetLabelVisible(label, true);
    ResyncPanel();
    // Comes after the re-sync, which switches the V/S display off. The re-sync has also zeroed the
    // displayed values, so the next line shows "0000" with no sign.
    SendNow(PKT_DISPLAY_CONTROL, DISPLAY_VS, kDisplayOnOff, 1);
    ShowVerticalSpeed(state_.displayed[DISPLAY_VS]);
}

void PanelCore::ApplyPortPreference(int portIndex) {
    // Stored before the port is tried, so the choice is kept for the next start even if opening
    // fails now.
    settings_.WriteInteger("Comms", "port", portIndex);
    if (!OpenStoredPort(portIndex)) return;
    DelayWithMessages(kPreferenceDelayMs);
    SendNow(PKT_RESET, 0, 0, 0);
}

void PanelCore::FactoryDefaults(bool confirmed) {
    if (confirmed) SendNow(PKT_FACTORY_DEFAULTS, 0, 4, 0);
}
