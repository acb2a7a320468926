// The three outside aircraft libraries the hardware panel interface imports by
// name: QEL.DLL (the QEL aircraft), Vexo_Connector.dll (the Vexo aircraft) and
// ZOMASDK.DLL (the ZOMA aircraft). All arguments are 32-bit. The data records
// are laid out as their makers publish them; only the fields the panel reads are
// named here.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- The QEL and ZOMA records' values -------------------------------------------------
// Both libraries publish the autopilot's modes in these numbers (the ZOMA
// aircraft's are its AfdsRecord's, which the bridge hands over as they are).
enum LibraryAutothrottleMode : int32_t {
    LIB_AT_THRUST = 3,
    LIB_AT_SPEED = 4,
};
enum LibraryPitchMode : int32_t {
    LIB_PITCH_ALT_HOLD = 1,
    LIB_PITCH_VS = 2,
    LIB_PITCH_FLCH = 3,
    LIB_PITCH_VNAV = 4,
    LIB_PITCH_GS = 5,
};
enum LibraryRollMode : int32_t {
    LIB_ROLL_HDG_HOLD = 1,
    LIB_ROLL_LNAV = 3,
    LIB_ROLL_LOC = 4,
};
inline constexpr int32_t kLibraryChannelEngaged = 1;
inline constexpr int32_t kLibrarySpeedWindowShown = 1;

// ---- QEL.DLL ------------------------------------------------------------------------
struct QelData {
    uint8_t reserved_0x00[4];
    int32_t autothrottleMode;     // LibraryAutothrottleMode
    uint8_t reserved_0x08[4];
    int32_t channelL;             // kLibraryChannelEngaged
    int32_t channelC;
    int32_t channelR;
    int32_t pitchSlot[2];         // LibraryPitchMode: active, armed
    int32_t rollSlot[2];          // LibraryRollMode: active, armed
    uint8_t reserved_0x28[8];
    double altitudeWindowFt;
    double headingWindowDeg;
    int32_t verticalSpeedWindowFpm;
    uint16_t speedWindow;         // knots below 400, else Mach x 1000
    uint8_t reserved_0x46[6];
    int32_t speedWindowShown;     // kLibrarySpeedWindowShown
    uint8_t reserved_0x50[2156 - 0x50];
};
static_assert(sizeof(QelData) == 2156);
static_assert(offsetof(QelData, autothrottleMode) == 4);
static_assert(offsetof(QelData, channelL) == 12);
static_assert(offsetof(QelData, pitchSlot) == 24);
static_assert(offsetof(QelData, rollSlot) == 32);
static_assert(offsetof(QelData, altitudeWindowFt) == 48);
static_assert(offsetof(QelData, headingWindowDeg) == 56);
static_assert(offsetof(QelData, verticalSpeedWindowFpm) == 64);
static_assert(offsetof(QelData, speedWindow) == 68);
static_assert(offsetof(QelData, speedWindowShown) == 76);

// ---- ZOMASDK.DLL ----------------------------------------------------------------------
struct ZomaData {
    uint8_t reserved_0x00[4];
    int32_t autothrottleMode;     // LibraryAutothrottleMode
    uint8_t reserved_0x08[8];
    int32_t channelL;             // kLibraryChannelEngaged
    int32_t channelC;
    int32_t channelR;
    int32_t pitchSlot[2];         // as QEL's
    int32_t rollSlot[2];
    uint8_t reserved_0x2c[12];
    double altitudeWindowFt;
    double headingWindowDeg;
    int32_t verticalSpeedWindowFpm;
    uint16_t speedWindow;         // knots below 400, else Mach x 1000
    uint8_t reserved_0x4e[34];
    int32_t speedWindowShown;     // kLibrarySpeedWindowShown
    uint8_t reserved_0x74[2632 - 0x74];
};
static_assert(sizeof(ZomaData) == 2632);
static_assert(offsetof(ZomaData, autothrottleMode) == 4);
static_assert(offsetof(ZomaData, channelL) == 16);
static_assert(offsetof(ZomaData, pitchSlot) == 28);
static_assert(offsetof(ZomaData, rollSlot) == 36);
static_assert(offsetof(ZomaData, altitudeWindowFt) == 56);
static_assert(offsetof(ZomaData, headingWindowDeg) == 64);
static_assert(offsetof(ZomaData, verticalSpeedWindowFpm) == 72);
static_assert(offsetof(ZomaData, speedWindow) == 76);
static_assert(offsetof(ZomaData, speedWindowShown) == 112);

// ---- Vexo_Connector.dll ---------------------------------------------------------------
enum VexoStatusBit : uint32_t {
    VEXO_CHANNEL_A = 0x1,
    VEXO_CHANNEL_B = 0x2,
    VEXO_DISENGAGE_DOWN = 0x8,
    VEXO_AUTOTHROTTLE_ARMED = 0x40,
    VEXO_N1 = 0x80,
    VEXO_SPEED = 0x100,
    VEXO_FLCH = 0x200,
    VEXO_VNAV = 0x400,
    VEXO_LNAV = 0x800,
    VEXO_VORLOC = 0x1000,
    VEXO_APPROACH = 0x2000,
    VEXO_HEADING_SELECT = 0x4000,
    VEXO_ALTITUDE_HOLD = 0x8000,
    VEXO_VERTICAL_SPEED = 0x10000,
    VEXO_SPEED_WINDOW_LIT = 0x2000000,
    VEXO_HEADING_WINDOW_LIT = 0x4000000,
    VEXO_VS_WINDOW_LIT = 0x8000000,
    VEXO_ALTITUDE_WINDOW_LIT = 0x10000000,
};

struct VexoData {
    uint8_t reserved_0x00[8];
    uint32_t dataValid;           // 0: the outputs of this pass are skipped
    uint8_t reserved_0x0c[12];
    uint32_t speedWindowMach;     // not 0: the speed window is a Mach number
    uint8_t reserved_0x1c[100];
    int32_t verticalSpeedWindowFpm;
    uint32_t headingWindowDeg;
    uint32_t speedWindowKt;
    uint8_t reserved_0x8c[4];
    double speedWindowMachNumber;
    uint32_t altitudeWindowFt;
    uint8_t reserved_0x9c[4];
    uint32_t status;              // VexoStatusBit
    uint8_t reserved_0xa4[1012 - 0xa4];
};
static_assert(sizeof(VexoData) == 1012);
static_assert(offsetof(VexoData, dataValid) == 8);
static_assert(offsetof(VexoData, speedWindowMach) == 24);
static_assert(offsetof(VexoData, verticalSpeedWindowFpm) == 128);
static_assert(offsetof(VexoData, headingWindowDeg) == 132);
static_assert(offsetof(VexoData, speedWindowKt) == 136);
static_assert(offsetof(VexoData, speedWindowMachNumber) == 144);
static_assert(offsetof(VexoData, altitudeWindowFt) == 152);
static_assert(offsetof(VexoData, status) == 160);

// Vexo command groups.
inline constexpr int32_t kVexoGroupMcp = 45600;
inline constexpr int32_t kVexoGroupEfisMinimums = 45601;

// The open calls answer this on failure.
inline constexpr int32_t kSdkFailure = -1;

extern "C" {
int32_t QELSession(int32_t open, int32_t tag);
void ReadQELData(void* record);
int32_t SendQELCommand(int32_t code, int32_t value);

int32_t ZOMASession(int32_t open, int32_t tag);
void ReadZOMAData(void* record);
int32_t SendZOMACommand(int32_t code, int32_t value);

int32_t OpenVexoConnection(const char* client, const char* key, int32_t mode);
int32_t CloseVexoConnection();
void ReadVexoVariables(void* record);
int32_t SendCommand(int32_t group, int32_t command, int32_t parameter);
}
