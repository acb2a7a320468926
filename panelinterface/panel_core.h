// The hardware panel interface without its window: the frame and main loop, the
// decoding of what the panel sends and the outputs sent back, per simulation
// mode. The Qt main window (main_window.h) owns one PanelCore and shows what it
// is told through PanelUi.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "panelinterface/comms.h"
#include "panelinterface/fsuipc_client.h"
#include "panelinterface/panel_ui.h"

enum SimulationMode : uint8_t {
    MODE_FS2004 = 0,      // the simulator's autopilot through FSUIPC
    MODE_LUMORA = 1,      // the Lumora glass cockpit through its FSUIPC offsets
    MODE_QEL = 2,         // QEL.DLL
    MODE_VEXO = 3,        // Vexo_Connector.dll
    MODE_ZOMA = 4,        // ZOMASDK.DLL
    MODE_PELBROOK = 9,    // the Pelbrook Systems display clients through FSUIPC
    MODE_PANEL_CHECK = 99,
};

inline constexpr int kLedCount = 13;
struct LedEntry {
    uint8_t address;    // LED driver 208-215
    uint16_t pattern;   // its segments
};
extern const LedEntry LedTable[kLedCount + 1];   // 1-based

enum McpLed : int {
    LED_THR = 1, LED_SPD, LED_LNAV, LED_VNAV, LED_FLCH, LED_HDG_HOLD, LED_VS, LED_ALT_HOLD, LED_LOC, LED_APP,
    LED_CMD_L, LED_CMD_C, LED_CMD_R,
};

inline constexpr int kDisplayCount = 4;
inline constexpr int kEfisCounters = 4;

// The state the decoder and the outputs share (and the display clients read).
struct McpState {
    // Decoder.
    bool courseMode = false;
    bool vsMode = false;
    bool disengageUp = false;
    uint64_t holdOffUntilMs[kDisplayCount] = {};
    int32_t displayed[kDisplayCount] = {};   // IAS, HDG, ALT (hundreds of feet), V/S (hundreds of ft/min)
    int32_t nav1Course = 0;
    int32_t efisLastCount[kEfisCounters] = {-1, -1, -1, -1};
    int32_t efisMinimums[2] = {};
    float altimeterSixteenths = 0.0f;         // the working altimeter setting, mb x 16
    uint16_t lumoraCommand[3] = {};           // copies of 0x5410, 0x5412, 0x5414
    bool firmwareMessageShown = false;
    int32_t identityI = 0;
    bool leftFlightDirector = false;          // mode 9, for the display clients
    bool rightFlightDirector = false;
    int32_t clientVerticalSpeedFpm = 0;       // mode 9

    // Taken from the target by the outputs, tested by the decoder.
    bool iasHold = false;
    bool machHold = false;
    bool iasDisplayKnots = true;
    bool altitudeHold = false;
    bool headingHold = false;
    bool nav1Hold = false;
    bool approachHold = false;
    bool glideSlopeHold = false;
    bool autopilotMaster = false;
    bool localiserCapture = false;
    bool glideSlopeCapture = false;
    int32_t altitudeFt = 0;                   // a multiple of 100
    int32_t trueHeadingDeg = 0;
    int32_t magneticVariationDeg = 0;
    int32_t magneticHeadingDeg = 0;
    int32_t indicatedAirspeedKt = 0;
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    bool lumoraMach = false;
    uint32_t vexoStatus = 0;
    uint32_t vexoMach = 0;

    // Outputs.
    bool ledWanted[kLedCount + 1] = {};
    bool ledSent[kLedCount + 1] = {};
    uint16_t reloadWordSeen = 0;
    int32_t resyncCountdown = 5;
    bool lumoraDisplayShown[kDisplayCount] = {};
    bool lumoraDisplaySentValid = false;
    int32_t librarySpeedShownSent = -1;       // QEL and ZOMA
    int32_t vexoMachSent = -1;
    uint32_t vexoLitSent = 0;
    bool vexoLitSentValid = false;
    bool snapshotMoveActive = false;
    double snapshotLatitudeDeg = 0.0;
    double snapshotLongitudeDeg = 0.0;
};
inline constexpr int32_t kResyncCountdownStart = 5;

// The aircraft libraries' records as the outputs read them.
struct LibraryRecords {
    QelData qel{};
    ZomaData zoma{};
    VexoData vexo{};
};

class PanelCore {
public:
    using MsClock = std::function<uint64_t()>;
    PanelCore(PanelUi& ui, PanelSettings& settings, PanelExtensions& extensions, TComms& comms, FsuipcLink& fsuipc,
              AircraftLibraries libraries, MsClock clock);

    // ---- Frame (start, loop, modes, shut-down) ----------------------------------------
    void FormCreate(uint32_t processId);
    void FormShow();
    // The handler of the loop message: returns when the run flag is cleared.
    void RunMainLoop();
    // Its steps before the passes, and one pass.
    void StartMainLoop();
    void MainLoopPass();
    void FormClose();
    bool Running() const { return running_; }
    void SelectMode(SimulationMode mode);   // the mode buttons
    void EnterPanelCheck();
    // The Preferences dialog's OK with the chosen port index (0 = COM1).
    void ApplyPortPreference(int portIndex);
    void FactoryDefaults(bool confirmed);
    void DelayWithMessages(uint64_t ms);

    // ---- Decoder and outputs ---------------------------------------------------------
    void ProcessPanelPackets();
    void UpdatePanelOutputs();
    void ResyncPanel();
    void SetLed(int led, bool on);
    void ShowVerticalSpeed(int32_t hundredsFpm);

    SimulationMode Mode() const { return mode_; }
    bool PanelCheck() const { return panelCheck_; }
    McpState& State() { return state_; }
    FsuipcShadow& Shadow() { return *shadow_; }
    SentShadow& Sent() { return *sent_; }
    LibraryRecords& Records() { return records_; }
    bool QelLinked() const { return qelLink_; }
    bool ZomaLinked() const { return zomaLink_; }
    uint64_t IdentityDeadlineMs() const { return identityDeadlineMs_; }
    void SetLightsDimPreference(bool on) { lightsDim_ = on; }
    void SetStartMinimised(bool on) { startMinimised_ = on; }
    // The Vexo connector's access key: a setting, with no key built in.
    void SetVexoKey(const std::string& key) { vexoKey_ = key; }

private:
    uint64_t Now() const { return clock_(); }
    bool OpenStoredPort(int portIndex);
    void SetLinkOfMode(int32_t mode, bool open);
    void HideIndicatorImages();
    void ResetPanelDisplays();

    // Decoder (panel_decoder.cpp).
    void DispatchPacket(const PanelPacket& packet);
    void ShowPanelCheckPacket(const PanelPacket& packet);
    void HandleIdentity(const PanelPacket& packet);
    void HandleExpansionRow(const PanelPacket& packet);
    void HandleMcpRow(int row, uint16_t bits);
    void HandleMcpRowMode0(int row, uint16_t bits, std::string* message);
    void HandleRow4(uint16_t bits);
    void HandleCounter(const PanelPacket& packet);
    void HandleWindowCounter(int display, int32_t value);
    void HandleEfisCounter(int sub, int32_t value);
    void HandleAnalog(const PanelPacket& packet);
    void ToggleLumoraBit(uint16_t bits, uint16_t mask, int entry);
    void WriteLumoraWords();

    // Outputs (panel_outputs.cpp).
    void SendLeds();
    void SendDisplay(int display, int32_t value);
    void SendNow(uint8_t type, uint8_t sub, uint8_t lo, uint8_t hi);
    bool HoldOffPassed(int display) const { return Now() >= state_.holdOffUntilMs[display]; }
    void OutputsMode0();
    void OutputsLumora();
    void OutputsLibrary(bool zoma);
    void OutputsVexo();
    void MoveToSnapshot();
    void UpdateHomePage();
    int32_t MachFromShadow() const;

    PanelUi& ui_;
    PanelSettings& settings_;
    PanelExtensions& ext_;
    TComms& comms_;
    FsuipcLink& fsuipc_;
    AircraftLibraries libs_;
    MsClock clock_;

    McpState state_;
    LibraryRecords records_;
    std::unique_ptr<FsuipcShadow> shadow_;
    std::unique_ptr<SentShadow> sent_;
    SimulationMode mode_ = MODE_FS2004;
    bool panelCheck_ = false;
    bool running_ = false;
    bool inLoop_ = false;
    bool qelLink_ = false;
    bool zomaLink_ = false;
    bool lightsDim_ = false;
    bool startMinimised_ = false;
    std::string vexoKey_;
    uint64_t loopStartMs_ = 0;
    uint64_t nextQueryMs_ = 0;
    uint64_t identityDeadlineMs_ = 0;
};

// The texts the program shows.
inline constexpr char kMessageNoFunction[] = "RIR-A19: no function in Flight Simulator";
inline constexpr char kMessageCmdC[] = "RIR-A19: no function in FS2002. Localiser lock indicator only.";
inline constexpr char kMessageCmdR[] = "RIR-A19: no function in FS2002. Glide Slope lock indicator only.";
inline constexpr char kMessageDisengage[] = "RIR-A19: toggle the DISENGAGE switch down and then up. Then press CMD L.";
inline constexpr char kMessageActive[] = "Pelbrook RIR-A19: ACTIVE";
inline constexpr char kMessagePortInUse[] = "Error: Comm port already in use";
inline constexpr char kMessageFirmwareUpgrade[] =
    "A firmware upgrade for your MCP is available from Pelbrook Systems.";
inline constexpr char kFactoryDefaultsQuestion[] =
    "Factory Defaults will clear rotary encoder hardware set-ups and joystick calibration. Are you sure?";
inline constexpr char kVexoClientName[] = "mcpR19.exe";
// The libraries' fixed session tag.
inline constexpr int32_t kLibrarySessionTag = 19;

std::string FormatZeroPadded(int width, int32_t value);
int32_t EncoderDelta(int32_t now, int32_t before);
inline bool IsBitSet(uint32_t value, uint32_t mask) { return (value & mask) == mask; }
// Toward zero, held at the 32-bit limits, NaN as 0: the libraries, FSUIPC and the
// snapshot file hand over any double, and the windows and records hold 32 bits.
inline int32_t TruncatedInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}
// To the nearest, halves away from zero.
inline int32_t RoundToInt(double value) { return TruncatedInt(std::round(value)); }
