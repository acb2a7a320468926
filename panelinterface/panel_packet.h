// The five-byte packet of the MCP panel's serial link, both directions:
// [type, sub, lo, hi, check], check = type ^ sub ^ lo ^ hi.
#pragma once

#include <cstddef>
#include <cstdint>

struct PanelPacket {
    uint8_t type;
    uint8_t sub;
    uint8_t lo;
    uint8_t hi;
    uint8_t check;
};
static_assert(sizeof(PanelPacket) == 5);

inline constexpr size_t kPacketBytes = sizeof(PanelPacket);

inline uint8_t PacketCheck(uint8_t type, uint8_t sub, uint8_t lo, uint8_t hi) { return type ^ sub ^ lo ^ hi; }
inline int32_t PacketValue(const PanelPacket& p) { return p.lo + 256 * p.hi; }
inline int32_t PacketSignedValue(const PanelPacket& p) { return static_cast<int16_t>(p.lo | (p.hi << 8)); }

// Panel to program.
enum PanelInputType : uint8_t {
    PKT_SWITCH_ROW = 1,     // sub: 0-23 an expansion-port row, 24 and up the MCP rows
    PKT_RESYNC_REQUEST = 4,
    PKT_IDENTITY = 9,       // sub: 'n', 'v', 'i', 's'
    PKT_COUNTER = 29,       // sub: 0 IAS, 1 HDG, 2 ALT, 3 V/S, 4-7 EFIS minimums and barometer
    PKT_ANALOG = 51,        // sub: channel 0-15, lo: value
};
// A packet type the log leaves out besides the identity replies.
inline constexpr uint8_t kUnloggedPacketType = 137;

// Program to panel.
enum PanelOutputType : uint8_t {
    PKT_RESET = 4,
    PKT_FACTORY_DEFAULTS = 7,
    PKT_QUERY = 9,
    PKT_DISPLAY_VALUE = 29,
    PKT_DISPLAY_CONTROL = 30,
    PKT_LED_OFF = 32,
    PKT_LED_ON = 33,
    PKT_LED_PREPARE = 34,
    PKT_BRIGHTNESS = 38,
};

inline constexpr uint8_t kFirstMcpRowAddress = 24;
inline constexpr uint8_t kExpansionRows = 24;
inline constexpr uint8_t kAnalogChannels = 16;

// [30, display, 48, on]: display on or blank; [30, 0, 192, mach]: the speed format.
inline constexpr uint8_t kDisplayOnOff = 48;
inline constexpr uint8_t kDisplayMachFormat = 192;

enum PanelDisplay : uint8_t { DISPLAY_IAS = 0, DISPLAY_HDG = 1, DISPLAY_ALT = 2, DISPLAY_VS = 3 };

// Identity items; each query's byte 2 makes its check byte 10, so a query ends in CR LF.
inline constexpr uint8_t kIdentitySerial = 'n';
inline constexpr uint8_t kIdentityFirmware = 'v';
inline constexpr uint8_t kIdentityI = 'i';
inline constexpr uint8_t kIdentityS = 's';
inline constexpr uint8_t kIdentityZ = 'z';
struct IdentityQuery {
    uint8_t sub;
    uint8_t lo;
    uint8_t hi;
};
inline constexpr IdentityQuery kQueryFirmware{kIdentityFirmware, 120, 13};
inline constexpr IdentityQuery kQueryS{kIdentityS, 125, 13};
inline constexpr IdentityQuery kQueryI{kIdentityI, 103, 13};
inline constexpr IdentityQuery kQueryZ{kIdentityZ, 116, 13};
inline constexpr uint8_t kQueryCheck = 10;
static_assert((PKT_QUERY ^ 'v' ^ 120 ^ 13) == kQueryCheck && (PKT_QUERY ^ 's' ^ 125 ^ 13) == kQueryCheck &&
              (PKT_QUERY ^ 'i' ^ 103 ^ 13) == kQueryCheck && (PKT_QUERY ^ 'z' ^ 116 ^ 13) == kQueryCheck);

// [38, 5, 0, b]: brightness.
inline constexpr uint8_t kBrightnessSub = 5;
inline constexpr uint8_t kBrightnessDim = 5;
inline constexpr uint8_t kBrightnessBright = 15;
