// What the display clients receive: the flight-data record of the PFD/ND clients,
// the engine record of the upper EICAS and the electrical command record of the
// lower EICAS, filled on each data pass from the FSUIPC shadow image and the MCP's
// state; the annunciations, the flap position and aircraft type indices, the
// altitude alert and the radio texts.
#pragma once

#include <cstdint>
#include <string>

#include "panelinterface/fsuipc_client.h"

struct McpState;

// The kinds a client names itself by, as a 7-byte short string.
enum DisplayClientKind : uint8_t {
    CLIENT_UNKNOWN = 0,
    CLIENT_PFDND1 = 1,
    CLIENT_PFDND2 = 2,
    CLIENT_EICAS_UPPER = 3,
    CLIENT_EICAS_LOWER = 4,
};
inline constexpr int kIdentityBytes = 7;
inline constexpr const char* kClientKindNames[] = {"", "PFDND1", "PFDND2", "EICASU", "EICASL"};

inline constexpr int kPfdNdRecordBytes = 552;
inline constexpr int kEngineRecordBytes = 72;
inline constexpr int kElectricalRecordBytes = 21;

// Field offsets of the flight-data record.
enum PfdNdField : int {
    PFD_RESYNC = 0,
    PFD_IAS = 4,
    PFD_IAS2 = 8,
    PFD_HDG = 12,
    PFD_VS = 16,
    PFD_ALT = 20,
    PFD_VS_ON = 24,
    PFD_FD_LEFT = 26,
    PFD_MCP_SWITCH = 27,
    PFD_INDICATED_AIRSPEED = 44,   // f32 from here to 104: the FSUIPC values as they are
    PFD_TRUE_AIRSPEED = 48,
    PFD_MACH = 52,
    PFD_GROUND_SPEED = 56,
    PFD_ALTITUDE_FT = 60,
    PFD_GROUND_ALTITUDE = 64,
    PFD_ALTIMETER = 68,
    PFD_QNH = 72,
    PFD_PITCH = 76,
    PFD_BANK = 80,
    PFD_ANGLE_OF_ATTACK = 84,      // percent
    PFD_TRUE_HEADING = 88,
    PFD_MAGNETIC_VARIATION = 92,
    PFD_HEADING_BUG = 96,
    PFD_VERTICAL_SPEED = 100,
    PFD_TURN_BALL = 104,
    PFD_FD_PITCH = 112,            // f64
    PFD_FD_BANK = 120,
    PFD_NAV1_LOCALISER = 128,      // s32 from here to 160
    PFD_NAV1_GLIDE_SLOPE = 132,
    PFD_LOCALISER_INVERSE_HEADING = 136,
    PFD_NAV1_COURSE = 140,
    PFD_NAV1_RADIAL = 144,
    PFD_NAV2_COURSE = 148,
    PFD_NAV2_RADIAL = 152,
    PFD_ADF1_BEARING = 156,
    PFD_RADIO_STATUS = 160,
    PFD_NAV1_IS_ILS = 164,         // u8 flags to 170
    PFD_NAV1_GLIDE_SLOPE_ALIVE = 165,
    PFD_NAV1_GOOD = 166,
    PFD_NAV2_GOOD = 167,
    PFD_ADF1_GOOD = 168,
    PFD_LOCALISER_CAPTURED = 169,
    PFD_GLIDE_SLOPE_CAPTURED = 170,
    PFD_NAV1_ID = 172,             // short strings to 309
    PFD_NAV1_NAME = 179,
    PFD_NAV1_FREQUENCY = 205,
    PFD_DME1 = 218,
    PFD_NAV2_ID = 224,
    PFD_NAV2_NAME = 231,
    PFD_NAV2_FREQUENCY = 257,
    PFD_DME2 = 270,
    PFD_ADF_ID = 276,
    PFD_ADF_NAME = 283,
    PFD_ADF_FREQUENCY = 309,
    PFD_ELEVATOR_TRIM = 356,       // s32
    PFD_LONGITUDE = 360,
    PFD_LATITUDE = 368,
    PFD_FLAP_INDEX = 376,
    PFD_RELOAD_WORD = 378,
    PFD_SPEED_ANNUNCIATION = 380,
    PFD_ROLL_ANNUNCIATION = 393,
    PFD_PITCH_ANNUNCIATION = 406,
    PFD_EMPTY_ANNUNCIATION = 419,
    PFD_AUTOPILOT_STATUS = 458,
    PFD_EFIS1 = 500,
    PFD_EFIS2 = 524,
    PFD_TYPE_INDEX = 548,
};
// The short strings' fields: a length byte and the characters.
inline constexpr int kIdentFieldBytes = 7;
inline constexpr int kNameFieldBytes = 26;
inline constexpr int kFrequencyFieldBytes = 7;
inline constexpr int kDmeFieldBytes = 6;
inline constexpr int kAnnunciationBytes = 13;
inline constexpr int kEfisBlockBytes = 24;
inline constexpr int32_t kEfisMapRangeStart = 10;

struct PfdNdRecord {
    uint8_t bytes[kPfdNdRecordBytes] = {};
};
struct EngineRecord {
    uint8_t bytes[kEngineRecordBytes] = {};
};
struct ElectricalRecord {
    uint8_t bytes[kElectricalRecordBytes] = {};
};

// The Electrical page: one command byte per control of the lower EICAS's record.
enum ElectricalByte : int {
    ELEC_STANDBY_POWER = 0,   // 0 OFF, 1 AUTO, 2 BAT
    ELEC_UTILITY_L = 1,
    ELEC_UTILITY_R = 2,
    ELEC_APU_SELECTOR = 3,    // 0 OFF, 1 ON, 2 START
    ELEC_EXT_POWER_1 = 4,
    ELEC_APU_GEN_1 = 5,
    ELEC_BATTERY = 6,
    ELEC_APU_GEN_2 = 7,
    ELEC_EXT_POWER_2 = 8,
    ELEC_BUS_TIE_1 = 9,       // to 12
    ELEC_GEN_CONTROL_1 = 13,  // to 16
    ELEC_DRIVE_DISC_1 = 17,   // to 20
};
inline constexpr int kElectricalSelectorPositions = 3;
// A click on a control: the two selectors step through their three positions,
// every other control's byte has bit 0 inverted.
void ClickElectricalControl(ElectricalRecord& commands, int byte);

// The pictures an indication byte's state (0 to 3) shows on its control.
enum ElectricalPicture : int {
    PICTURE_NONE = 0,          // the state has no picture: what shows stays
    PICTURE_BUTTON_OFF_DULL,
    PICTURE_BUTTON_OFF,
    PICTURE_BUTTON_ON,
    PICTURE_BUTTON_ON_OFF,
    PICTURE_AVAIL_OFF,
    PICTURE_AVAIL_AVAIL,
    PICTURE_AVAIL_ON,
    PICTURE_ISLN_DULL,
    PICTURE_ISLN_ON,
    PICTURE_ISLN_AUTO,
    PICTURE_DRIVE_DULL,
    PICTURE_DRIVE_ON,
    ELECTRICAL_PICTURE_COUNT
};
// PICTURE_NONE also for the bytes the page does not draw (0, 3, 4, 8).
ElectricalPicture ElectricalStatePicture(int byte, uint8_t state);

// Alias sounds and looped WAVE resources; a recorder in tests.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    // An empty name stops what is playing.
    virtual void PlayWave(const std::string& name, bool loop) = 0;
};

int32_t BcdByteToInt(uint8_t byte);
std::string FormatFrequencyText(uint16_t word);
std::string FormatAdfFrequencyText(uint16_t word);
std::string FormatDmeText(const std::string& text);
// The aircraft type index from the ATC type text: the last of "S83", "R19", "U26" found.
int AircraftTypeIndex(const std::string& atcType);
int FlapPositionIndex(int typeIndex, uint16_t flapWord);

struct AltitudeAlert {
    int32_t delayPasses = 0;
    bool captured = false;
    bool entryTonePlayed = false;
    bool sounding = false;
    bool approachLatch = false;
    int32_t lastSelectedFt = 0;
};
inline constexpr int32_t kAlertDelayPasses = 128;
void RunAltitudeAlert(AltitudeAlert& alert, int32_t selectedFt, int32_t altitudeFt, bool navHold, bool approachHold,
                      bool soundOn, SoundSink& sound);

// What the autopilot status annunciation shows.
enum ShownAutopilotStatus { SHOWN_AUTOPILOT_NONE = 0, SHOWN_AUTOPILOT_FD = 1, SHOWN_AUTOPILOT_CMD = 2 };

// The records and what they remember from pass to pass.
struct DisplayData {
    PfdNdRecord pfd;
    EngineRecord engine;
    ElectricalRecord electrical;          // the Electrical page's commands
    ElectricalRecord indication;          // the lower EICAS's last whole message
    AltitudeAlert alert;
    int shownAutopilotStatus = SHOWN_AUTOPILOT_NONE;
    DisplayData();
};

// One data pass: the records from the shadow image and the MCP's state.
void FillDisplayRecords(DisplayData& data, const FsuipcShadow& shadow, McpState& mcp, int mode, uint64_t nowMs,
                        bool soundOn, SoundSink& sound);
