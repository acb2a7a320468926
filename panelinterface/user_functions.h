// The user's own functions on the expansion and joystick ports: the switch table
// and its dispatcher, the simulator variables it writes, the keystroke queue and
// its sender, the analog axes, the flap detents and held stepping. Their records
// are stored whole in the set-up files (data_files.h), so their layouts are fixed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "panelinterface/display_server.h"
#include "panelinterface/fsuipc_client.h"
#include "panelinterface/panel_ui.h"

// ---- Records ------------------------------------------------------------------------

enum SwitchKind : uint8_t {
    SWITCH_NONE = 0,
    SWITCH_EFIS1 = 1,
    SWITCH_EFIS2 = 2,
    SWITCH_EICAS = 3,
    SWITCH_MOMENTARY = 4,
    SWITCH_FLIP_FLOP = 5,
    SWITCH_TOGGLE = 6,
    SWITCH_ENCODER = 7,
    SWITCH_KEY = 8,
    SWITCH_ACTIVE_ON_OFF = 9,
};
inline constexpr uint8_t kSwitchKindCount = 10;

// CTRL, SHIFT, ALT, TAB (each its virtual-key code or 0), then the key.
enum KeyByte : int { KEY_CTRL = 0, KEY_SHIFT = 1, KEY_ALT = 2, KEY_TAB = 3, KEY_KEY = 4, KEY_BYTES = 5 };
inline constexpr uint8_t kVkTab = 9;
inline constexpr uint8_t kVkShift = 16;
inline constexpr uint8_t kVkControl = 17;
inline constexpr uint8_t kVkMenu = 18;   // ALT
struct KeyCombination {
    uint8_t bytes[KEY_BYTES] = {};
};
static_assert(sizeof(KeyCombination) == 5);

struct SwitchEntry {
    int32_t itemIndex = -1;          // line of variables.txt, -1 none
    uint8_t kind = SWITCH_NONE;
    KeyCombination keyCombination;   // kind 8
    uint8_t reserved10[2] = {};
    uint32_t panelCode = 0;          // kinds 1 to 3
    uint8_t reverse = 0;             // 1: on and off swapped
    uint8_t reserved17[21] = {};
    uint8_t flipState = 0;           // kind 5: the state the last press reached
    uint8_t reserved39 = 0;
};
static_assert(sizeof(SwitchEntry) == 40);
static_assert(offsetof(SwitchEntry, kind) == 4);
static_assert(offsetof(SwitchEntry, keyCombination) == 5);
static_assert(offsetof(SwitchEntry, panelCode) == 12);
static_assert(offsetof(SwitchEntry, reverse) == 16);
static_assert(offsetof(SwitchEntry, flipState) == 38);

// 24 rows (row r is switch packet sub r - 1; port p owns rows 6p-5 to 6p) of 16.
inline constexpr int kSwitchRows = 24;
inline constexpr int kSwitchesPerRow = 16;
struct SwitchTable {
    SwitchEntry entries[kSwitchRows][kSwitchesPerRow];   // [row - 1][switch - 1]
};
static_assert(sizeof(SwitchTable) == 15360);

struct JoystickRecord {
    int32_t axisItem = -1;   // line of analog.txt, -1 none
    uint16_t sensitivity = 7;
    uint8_t reverse = 0;
    uint8_t reserved = 0;
};
static_assert(sizeof(JoystickRecord) == 8);
static_assert(offsetof(JoystickRecord, sensitivity) == 4);
static_assert(offsetof(JoystickRecord, reverse) == 6);
inline constexpr int kJoystickChannels = 16;
inline constexpr uint16_t kSensitivityMax = 10;

inline constexpr int kFlapSlots = 9;
struct FlapDetentTable {
    int32_t flapValue[kFlapSlots] = {};       // the simulator's, slots 1 to 9
    int32_t joystickValue[kFlapSlots] = {};   // the channel's
};
static_assert(sizeof(FlapDetentTable) == 72);
static_assert(offsetof(FlapDetentTable, joystickValue) == 36);

// The panel's counter channels 4 to 19 (counter n is channel n + 3).
struct CounterRecord {
    uint8_t port = 0;       // expansion port 1 to 4
    uint8_t scan = 0;       // scan line 1 to 6
    uint8_t wiring = 0;     // wiring variant 1 to 4
    uint8_t reserved3 = 0;
    uint16_t startValue = 0;
    uint16_t minimum = 0;
    uint16_t maximum = 0;
    uint16_t increment = 0;
    uint16_t currentValue = 0;   // the last value seen from the panel
    uint8_t reserved14[18] = {};
};
static_assert(sizeof(CounterRecord) == 32);
static_assert(offsetof(CounterRecord, startValue) == 4);
static_assert(offsetof(CounterRecord, currentValue) == 12);
inline constexpr int kCounters = 16;
inline constexpr int kCounterChannelBase = 3;

// A stored position: longitude and latitude as 80-bit extended floats.
struct SnapshotRecord {
    uint8_t longitude[10] = {};
    uint8_t latitude[10] = {};
    uint8_t reserved20[40] = {};
    uint8_t name[256] = {};   // short string: length, then the characters
    uint8_t reserved316[4] = {};
};
static_assert(sizeof(SnapshotRecord) == 320);
static_assert(offsetof(SnapshotRecord, latitude) == 10);
static_assert(offsetof(SnapshotRecord, name) == 60);
inline constexpr int kSnapshots = 99;

// The 80-bit extended format, converted by hand (long double is not it on every
// machine). A value that is no finite number reads as 0.
double ExtendedToDouble(const uint8_t (&bytes)[10]);
void DoubleToExtended(double value, uint8_t (&bytes)[10]);
std::string SnapshotName(const SnapshotRecord& record);

// One line of a data file.
enum ItemKind : int16_t { ITEM_HELD_STEP = 1, ITEM_SINGLE_STEP = 2, ITEM_GROUP = 3 };
struct TFS2002item {
    std::string category;
    uint16_t offset = 0;
    uint8_t size = 0;
    int32_t onValue = 0;
    int32_t offValue = 0;
    int32_t mask = 0;
    int16_t itemKind = 0;
    int32_t step = 0;
    int32_t axisMin = 0;
    int32_t axisMax = 0;
    uint8_t centred = 0;
    std::string name;
};

// ---- Keystrokes -----------------------------------------------------------------------

inline constexpr int kKeystrokeSlots = 255;
inline constexpr int kKeystrokeQueueLimit = 254;
inline constexpr uint64_t kKeystrokeHoldMs = 150;
struct KeystrokeQueue {
    uint8_t columns[KEY_BYTES][257] = {};
    int32_t count = 0;
    int32_t writeIndex = 0;
    int32_t readIndex = 0;
    bool releasePhase = false;
    uint64_t dueMs = 0;
};

// Where key events go: the simulator's window (keybd_event), a recorder in tests.
class KeySink {
public:
    virtual ~KeySink() = default;
    virtual void KeyEvent(uint8_t virtualKey, bool down) = 0;
};

extern const std::array<const char*, 256> KeyNameTable;
std::string KeyCombinationText(const KeyCombination& combination);

// The switch grid's edits of an entry. The button assignment dialog's radio items
// "none", "momentary", "toggle", "flip / flop", "LU active On/Off" are the kinds:
inline constexpr uint8_t kRadioKinds[5] = {SWITCH_NONE, SWITCH_MOMENTARY, SWITCH_TOGGLE, SWITCH_FLIP_FLOP,
                                           SWITCH_ACTIVE_ON_OFF};
// OK of the assignment dialog: a captured key makes a key switch, else the radio's
// kind on the selected list entry (-1 none); with neither, a key switch that sends
// nothing. `reverse` and `flipState` stay.
void AssignFromDialog(SwitchEntry& entry, int radioIndex, int listIndex, const KeyCombination& captured);
// OK of the assignment dialog for a joystick button: as for a switch, but without
// a selected entry the item stays.
void AssignJoystickButtonFromDialog(SwitchEntry& entry, int radioIndex, int listIndex, const KeyCombination& captured);
// Joystick button n (1-16) is switch 13 + (n-1) mod 4 of row 13 + (n-1) / 4.
inline int JoystickButtonRow(int button) { return 13 + (button - 1) / 4; }
inline int JoystickButtonSwitch(int button) { return 13 + (button - 1) % 4; }
// "&Clear": kind 0, item -1, no key, not reversed.
void ClearSwitchEntry(SwitchEntry& entry);
inline constexpr int kGridRows = 6;
inline constexpr int kGridColumns = 12;
// "&Clear All" on page 1-4: switches 1 to 12 of the page's six rows.
void ClearGridPage(SwitchTable& table, int page);
void QueueKeystroke(KeystrokeQueue& queue, uint8_t ctrl, uint8_t shift, uint8_t alt, uint8_t tab, uint8_t key);

class PanelCore;
class TComms;

// ---- EFIS and EICAS panels ------------------------------------------------------------

// Codes for the display product, read from FSUIPC 0x5280 (code) and 0x5281 (value).
struct EfisCodeQueue {
    uint8_t codes[kKeystrokeSlots] = {};
    uint8_t values[kKeystrokeSlots] = {};
    int32_t count = 0;
    int32_t writeIndex = 0;
    int32_t readIndex = 0;
};
void QueueEfisCode(EfisCodeQueue& queue, int code, int value);
// The reader has taken the last code when it set the byte back to one of these.
inline constexpr uint8_t kEfisCodeTaken = 0;
inline constexpr uint8_t kEfisCodeTakenToo = 255;

enum EfisPanel : int { EFIS_PANEL_1 = 0, EFIS_PANEL_2 = 1, EICAS_PANEL = 2 };
struct EfisSide {
    int32_t mapCode = 0;          // the panel codes last acted on
    int32_t rangeCode = 0;
    int32_t firstSelectorCode = 0;
    int32_t secondSelectorCode = 0;
    int32_t keyMapPosition = 1;   // mode 2: where the aircraft's map and range stand
    int32_t keyRangePosition = 1;
};

// ---- The functions --------------------------------------------------------------------

// The analog axis's word for a channel value (reverse already applied).
int32_t AnalogAxisValue(const TFS2002item& item, uint16_t sensitivity, int32_t value);
inline constexpr int32_t kFlapMatchRange = 4;

class UserFunctions : public PanelExtensions {
public:
    using MsClock = std::function<uint64_t()>;
    UserFunctions(FsuipcLink& fsuipc, KeySink& keys, MsClock clock) : fsuipc_(fsuipc), keys_(keys), clock_(clock) {}
    // The shadow image the core reads the blocks into.
    void SetShadow(FsuipcShadow* shadow) { shadow_ = shadow; }
    // The core whose state the display clients' records carry (and its shadow).
    void AttachCore(PanelCore& core);

    // Seams of the decoder and the loop.
    void DispatchUserSwitch(uint8_t byte, uint8_t mask, int row, int switchNumber) override;
    void SendQueuedKeystroke() override;
    void QueueKeystroke(int virtualKey, int count, bool tabHeld) override;
    void ApplyAnalogChannel(int channel, uint8_t value) override;
    void StepAnalogVariable() override;
    void ShowAnalogValue(int channel, uint8_t value) override {
        if (showAnalogValue) showAnalogValue(channel, value);
    }
    void ShowFlapsHandle(uint32_t value) override {
        if (showFlapsHandle) showFlapsHandle(value);
    }
    void LearnJoystickButton(int button) override {
        if (learnJoystickButton) learnJoystickButton(button);
    }
    void SelectSwitchCell(int row, int switchNumber) override {
        if (selectSwitchCell) selectSwitchCell(row, switchNumber);
    }
    void QueueEfisCode(int code, int count) override;
    void WriteEfisQueue() override;
    bool EfisStdSelected() override { return efisStd; }
    // Panel Check: the panels' switches mirrored on the Home page, and the full
    // LED test while both F/D switches, the A/T arm and the disengage bar are up.
    void DecodeEfisPanels(const PanelPacket& packet) override;
    void SetMcpIndicator(int position, uint16_t value, uint16_t mask);
    PanelUi* ui = nullptr;
    bool mcpIndicator[22] = {};   // positions 1-21
    bool fullLedTest = false;
    // The data files and the default set-up files of the program folder
    // (data_files.cpp); a missing analog list is told through showMessage.
    void LoadDataFiles() override;
    void SaveSetupFiles() override;
    // One pass of the display server: its clients' events, the records filled
    // and sent (display_records.cpp, display_server.cpp).
    void UpdateDisplayClients() override;
    std::string programFolder = ".";
    std::function<void(const std::string&)> showMessage;
    // The switch grid's cell of a panel switch closed while the grid shows.
    std::function<void(int row, int switchNumber)> selectSwitchCell;
    // The joystick dialog's gauges and button learning while it shows.
    std::function<void(int channel, uint8_t value)> showAnalogValue;
    std::function<void(uint32_t value)> showFlapsHandle;
    std::function<void(int button)> learnJoystickButton;
    // After the data and default set-up files are loaded (the combos' names).
    std::function<void()> dataFilesLoaded;
    // Status panel 5 after a client came, went or named itself.
    std::function<void(const std::string&)> showClients;
    // The Electrical page after the lower EICAS sent its whole state.
    std::function<void()> showElectrical;

    DisplayServer display;
    DisplayData displayData;
    bool soundOn = false;   // "PelbrookSystems: Sound"
    SoundSink* sound = nullptr;

    void SetVariableOn(int32_t itemIndex);
    void SetVariableOff(int32_t itemIndex);
    void ApplyActiveOnOff(int32_t itemIndex);
    void WriteVariableValue(int32_t itemIndex, int32_t newValue);
    void ApplyAnalogAxis(int channel, int32_t value);
    void ApplyFlapDetent(int32_t value);
    // The first channel (1-16) whose axis item drives the flaps, or -1.
    int FlapChannel() const;

    // EFIS and EICAS panels (efis_panels.cpp): the port menus' choice (0 none,
    // expansion port 1-4) with the switch assignment and the port's set-up packets.
    void SelectEfisPort(int efisPanel, int port);
    void AssignSwitch(uint8_t kind, int port, int row, int switchNumber, uint32_t code);
    void ClearSwitchesOfType(uint8_t kind);
    void ConfigureExpansionPort(uint8_t channel, uint8_t portIndex, uint8_t wiring);
    void SetComms(TComms* comms) { comms_ = comms; }

    // The counter, LED and snapshot functions (panel_dialogs.cpp).
    void SendCounterSetup(uint8_t channel, int counter);
    // One step of a counter dialog's live loop: reads the port dry and takes the
    // packets as the decoder does; each good counter packet of a counter channel
    // (4 to 19) is handed to `take` with its counter (1 to 16) and value.
    void TakeCounterPackets(const std::function<void(int counter, uint16_t value)>& take);
    // The LED dialog's scroll bar moved to q (0 to 1535): the lit driver follows.
    void LedScrollChange(int position);
    void LearnSnapshot();
    void GoToSnapshot();
    // The joystick dialog's calibration of channel 0-15 (its button's Tag holds
    // the phase): the first click starts it, the second ends it; `wait` keeps
    // window messages going for the 300 ms steps. True while it is running.
    bool CalibrateChannel(int channel, const std::function<void(uint64_t)>& wait);
    bool calibrating[kJoystickChannels] = {};
    // The "Flap Positions" page: "Assign" takes the flaps and joystick gauges into
    // slot `flapCount`; "Clear All" empties the table. Both give the page's text.
    std::string AssignFlapPosition(int32_t flapsGauge, int32_t joystickGauge);
    std::string ClearFlapPositions();
    int flapCount = 1;   // 1 to 9, not stored
    CounterRecord counters[kCounters];
    SnapshotRecord snapshots[kSnapshots];
    int ledScrollPosition = 0;
    int efisPort[3] = {};         // EFIS 1, EFIS 2, EICAS
    EfisCodeQueue efisCodes;
    EfisSide efisSides[2];
    bool efisStd = false;
    uint8_t zomaToggles[4] = {};
    AircraftLibraries libraries;

    SwitchEntry& Entry(int row, int switchNumber) { return switches.entries[row - 1][switchNumber - 1]; }

    SwitchTable switches;
    JoystickRecord joysticks[kJoystickChannels];
    FlapDetentTable flaps;
    KeystrokeQueue keystrokes;
    std::vector<TFS2002item> variables;
    std::vector<TFS2002item> analog;
    struct HeldStep {
        bool active = false;
        int row = 0;
        int switchNumber = 0;
        int32_t itemIndex = -1;
    } held;

private:
    const TFS2002item* Variable(int32_t itemIndex) const;
    int32_t CurrentValue(const TFS2002item& item) const;
    void WriteMasked(int32_t itemIndex, int32_t value, bool toggle);
    void StepOnce(const TFS2002item& item);
    void Switch(int32_t itemIndex, bool on);
    void DispatchEfisSwitch(const SwitchEntry& entry, bool pressed, uint8_t byte, int row);
    void EfisPress(uint32_t code);
    void EfisCentreChecks(int side, uint8_t lowByte);
    int Mode() const;

    FsuipcLink& fsuipc_;
    KeySink& keys_;
    MsClock clock_;
    FsuipcShadow* shadow_ = nullptr;
    PanelCore* core_ = nullptr;
    TComms* comms_ = nullptr;
};
