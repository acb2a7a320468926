// What the panel logic needs of its surroundings, so that it runs and is tested
// without a window: the main window's texts and pictures (PanelUi), the stored
// settings (PanelSettings), the aircraft libraries (AircraftLibraries) and the
// program's other parts that the decoder and the outputs hand over to
// (PanelExtensions: user switches, keystrokes, analog inputs, the EFIS panels and
// the display clients, which come with their own code).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "aircraftsdk/aircraft_sdk.h"
#include "panelinterface/panel_packet.h"

// The status bar's six panels.
enum StatusPanel : int {
    STATUS_COM_PORT = 0,
    STATUS_MCP = 1,
    STATUS_SERIAL = 2,
    STATUS_FIRMWARE = 3,
    STATUS_SIMULATOR = 4,
    STATUS_CLIENTS = 5,
};

// The Home page's labels.
enum HomeLabel : int {
    LABEL_IAS,
    LABEL_HDG,
    LABEL_ALT,
    LABEL_VS,
    LABEL_VS_SIGN,
    LABEL_DHMDA,
    LABEL_INHPA,
    LABEL_DHMDA2,
    LABEL_INHPA2,
    LABEL_EFIS_MAP,
    LABEL_EFIS_RANGE,
    LABEL_EFIS_MAP2,
    LABEL_EFIS_RANGE2,
    LABEL_ALL_LED_ON,   // "MCP SWITCHES UP: FULL LED TEST"
    HOME_LABEL_COUNT
};

// The Home page's indicator images: the 13 LEDs first, in LED order.
enum HomeImage : int {
    IMG_MCP_THR,
    IMG_MCP_SPD,
    IMG_MCP_LNAV,
    IMG_MCP_VNAV,
    IMG_MCP_FLCH,
    IMG_MCP_HDG_HOLD,
    IMG_MCP_VS,
    IMG_MCP_ALT_HOLD,
    IMG_MCP_LOC,
    IMG_MCP_APP,
    IMG_MCP_CMD_L,
    IMG_MCP_CMD_C,
    IMG_MCP_CMD_R,
    IMG_MCP_FD_LEFT,
    IMG_MCP_AT_ARM,
    IMG_MCP_DISENGAGE,
    IMG_MCP_FD_RIGHT,
    IMG_EFIS_LEFT_BOTTOM,
    IMG_EFIS_LEFT_TOP,
    IMG_EFIS_RIGHT_BOTTOM,
    IMG_EFIS_RIGHT_TOP,
    IMG_EFIS2_LEFT_BOTTOM,
    IMG_EFIS2_LEFT_TOP,
    IMG_EFIS2_RIGHT_BOTTOM,
    IMG_EFIS2_RIGHT_TOP,
    // Panel Check's mirror of the knobs and keys: the MCP's IAS, HDG and ALT knob
    // pushes and SEL; per EFIS panel FPV, MTRS, WXR, STA, WPT, ARPT, DATA, POS and
    // the DH/MDA and BARO knob pushes; the EICAS panel's ten keys.
    IMG_MCP_IAS,
    IMG_MCP_HDG,
    IMG_MCP_ALT,
    IMG_MCP_SEL,
    IMG_EFIS_FPV,
    IMG_EFIS_DH_MDA = IMG_EFIS_FPV + 8,
    IMG_EFIS_BARO,
    IMG_EFIS2_FPV,
    IMG_EFIS2_DH_MDA = IMG_EFIS2_FPV + 8,
    IMG_EFIS2_BARO,
    IMG_EICAS_ENG,   // then STAT, ELEC, FUEL, ECS, HYD, DRS, GEAR, CANC, RCL
    HOME_IMAGE_COUNT = IMG_EICAS_ENG + 10
};
inline constexpr int kEfisImages = IMG_EFIS2_FPV - IMG_EFIS_FPV;
inline constexpr const char* kMirrorKeyCaptions[] = {"FPV", "MTRS", "WXR", "STA", "WPT", "ARPT", "DATA", "POS",
                                                     "DH",  "BARO"};
inline constexpr const char* kEicasKeyCaptions[] = {"ENG", "STAT", "ELEC", "FUEL", "ECS",
                                                    "HYD", "DRS",  "GEAR", "CANC", "RCL"};

class PanelUi {
public:
    virtual ~PanelUi() = default;
    virtual void SetStatus(StatusPanel panel, const std::string& text) = 0;
    virtual void SetLabel(HomeLabel label, const std::string& text) = 0;
    virtual void SetLabelVisible(HomeLabel label, bool visible) = 0;
    virtual void SetImageVisible(HomeImage image, bool visible) = 0;
    // The covers over the pictures of an absent EFIS panel (1 or 2).
    virtual void SetEfisCoverVisible(int efisPanel, bool visible) = 0;
    // A message box; modal, so window messages go on while it is open.
    virtual void ShowMessage(const std::string& text) = 0;
    // The "COMS" box and the packet memo.
    virtual bool PacketLogChecked() = 0;
    // "EFIS FSUIPC": the EFIS and EICAS codes written to FSUIPC go to the packet memo.
    virtual bool FsuipcLogChecked() = 0;
    virtual void LogPacket(const std::string& line) = 0;
    virtual bool IsSwitchGridVisible() = 0;
    virtual bool IsJoystickDialogVisible() = 0;
    virtual void Minimise() = 0;
    // Processes pending window messages once.
    virtual void ProcessEvents() = 0;
};

// The stored settings (the program's INI file): sections and keys as the file
// has them.
class PanelSettings {
public:
    virtual ~PanelSettings() = default;
    virtual bool Has(const std::string& section, const std::string& key) = 0;
    virtual int32_t ReadInteger(const std::string& section, const std::string& key, int32_t fallback) = 0;
    virtual void WriteInteger(const std::string& section, const std::string& key, int32_t value) = 0;
};

class MemorySettings final : public PanelSettings {
public:
    bool Has(const std::string& section, const std::string& key) override {
        return values_.count(section + "\n" + key) != 0;
    }
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t fallback) override {
        const auto found = values_.find(section + "\n" + key);
        return found != values_.end() ? found->second : fallback;
    }
    void WriteInteger(const std::string& section, const std::string& key, int32_t value) override {
        values_[section + "\n" + key] = value;
    }

private:
    std::map<std::string, int32_t> values_;
};

// The libraries' entry points, replaceable in tests; by default the imports.
struct AircraftLibraries {
    int32_t (*qelSession)(int32_t open, int32_t tag) = QELSession;
    void (*readQelData)(void* record) = ReadQELData;
    int32_t (*sendQelCommand)(int32_t code, int32_t value) = SendQELCommand;
    int32_t (*zomaSession)(int32_t open, int32_t tag) = ZOMASession;
    void (*readZomaData)(void* record) = ReadZOMAData;
    int32_t (*sendZomaCommand)(int32_t code, int32_t value) = SendZOMACommand;
    int32_t (*openVexo)(const char* client, const char* key, int32_t mode) = OpenVexoConnection;
    int32_t (*closeVexo)() = CloseVexoConnection;
    void (*readVexoVariables)(void* record) = ReadVexoVariables;
    int32_t (*sendVexoCommand)(int32_t group, int32_t command, int32_t parameter) = SendCommand;
};

// The parts of the program beyond the MCP's own controls. Each does nothing
// until its part is there.
class PanelExtensions {
public:
    virtual ~PanelExtensions() = default;
    // An expansion-port switch: the row's byte holding it, its mask, the row as the
    // packet's sub (0-23), switch 1-16.
    virtual void DispatchUserSwitch(uint8_t byte, uint8_t mask, int row, int switchNumber) {}
    virtual void SelectSwitchCell(int row, int switchNumber) {}
    virtual void LearnJoystickButton(int button) {}
    virtual void SendQueuedKeystroke() {}
    virtual void QueueKeystroke(int virtualKey, int count, bool tabHeld) {}
    virtual void ShowAnalogValue(int channel, uint8_t value) {}
    virtual void ApplyAnalogChannel(int channel, uint8_t value) {}
    virtual void StepAnalogVariable() {}
    virtual void ShowFlapsHandle(uint32_t value) {}
    virtual void QueueEfisCode(int code, int count) {}
    virtual void WriteEfisQueue() {}
    virtual void DecodeEfisPanels(const PanelPacket& packet) {}
    virtual bool EfisStdSelected() { return false; }
    virtual void UpdateDisplayClients() {}
    virtual void LoadDataFiles() {}
    virtual void SaveSetupFiles() {}
};
