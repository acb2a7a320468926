// The FSUIPC offsets the panel reads and writes, by what they hold in the
// simulator. Sizes: w = 2 bytes, d = 4 bytes, q = 8 bytes.
#pragma once

#include <cstdint>

namespace offsets {
inline constexpr uint16_t kMagneticVariation = 0x02A0;   // w, 65536 = 360 degrees
inline constexpr uint16_t kIndicatedAirspeed = 0x02BC;   // d, knots x 128
inline constexpr uint16_t kAltimeterSetting = 0x0330;    // w, millibars x 16
inline constexpr uint16_t kLumoraWordA = 0x04F0;         // byte A of the Lumora MCP lights
inline constexpr uint16_t kLumoraWordB = 0x04F1;         // byte B
inline constexpr uint16_t kLumoraIas = 0x04E0;           // w, knots
inline constexpr uint16_t kLumoraHeading = 0x04E2;       // w
inline constexpr uint16_t kLumoraAltitude = 0x04E4;      // w, hundreds of feet
inline constexpr uint16_t kLumoraVerticalSpeed = 0x04E6; // signed w, ft/min
inline constexpr uint16_t kLumoraMach = 0x04E8;          // w, Mach x 100
inline constexpr uint16_t kLumoraDisplayBlank = 0x051C;  // bit 0 V/S blank, bit 1 IAS blank
inline constexpr uint16_t kLatitudeLow = 0x0560;         // q: whole units at 0x0564, fraction below
inline constexpr uint16_t kLatitudeHigh = 0x0564;
inline constexpr uint16_t kLongitudeLow = 0x0568;
inline constexpr uint16_t kLongitudeHigh = 0x056C;
inline constexpr uint16_t kAltitudeLow = 0x0570;         // q, metres x 2^32
inline constexpr uint16_t kAltitudeHigh = 0x0574;
inline constexpr uint16_t kTrueHeading = 0x0582;         // w, 65536 = 360 degrees
inline constexpr uint16_t kAutopilotMaster = 0x07BC;     // d
inline constexpr uint16_t kNav1Hold = 0x07C4;            // d
inline constexpr uint16_t kHeadingHold = 0x07C8;         // d
inline constexpr uint16_t kHeadingBug = 0x07CC;          // w, 65536 = 360 degrees
inline constexpr uint16_t kAltitudeHold = 0x07D0;        // d
inline constexpr uint16_t kAltitudeBug = 0x07D4;         // d, metres x 65536
inline constexpr uint16_t kIasHold = 0x07DC;             // d
inline constexpr uint16_t kIasBug = 0x07E2;              // w, knots
inline constexpr uint16_t kMachHold = 0x07E4;            // d
inline constexpr uint16_t kMachBug = 0x07E8;             // d, Mach x 65536
inline constexpr uint16_t kVerticalSpeedBug = 0x07F2;    // signed w, ft/min
inline constexpr uint16_t kGlideSlopeHold = 0x07FC;      // d
inline constexpr uint16_t kApproachHold = 0x0800;        // d
inline constexpr uint16_t kAutothrottleArm = 0x0810;     // d
inline constexpr uint16_t kFlapsHandle = 0x0BDC;         // d
inline constexpr uint16_t kNav1Course = 0x0C4E;          // w, degrees
inline constexpr uint16_t kLights = 0x0D0C;              // w, bit 0 navigation lights
inline constexpr uint16_t kFlightDirector = 0x2EE0;      // d
inline constexpr uint16_t kRadioStatus = 0x3300;         // w: bits 7/8 localiser, 9 glide slope captured
inline constexpr uint16_t kSimulatorReload = 0x3F02;     // w, changes when the simulator reloads
inline constexpr uint16_t kLumoraCommand0 = 0x5410;      // w, Lumora command words
inline constexpr uint16_t kLumoraCommand1 = 0x5412;
inline constexpr uint16_t kLumoraCommand2 = 0x5414;
inline constexpr uint16_t kLumoraIasWindow = 0x5406;     // w
inline constexpr uint16_t kLumoraHeadingWindow = 0x5408;
inline constexpr uint16_t kLumoraAltitudeWindow = 0x540A;
inline constexpr uint16_t kLumoraVsWindow = 0x540C;
inline constexpr uint16_t kLumoraMachWindow = 0x540E;
}  // namespace offsets
