// The FSUIPC offsets the panel reads and writes, by what they hold in the
// simulator. Sizes: w = 2 bytes, d = 4 bytes, q = 8 bytes.
#pragma once

#include <cstdint>

namespace offsets {
inline constexpr uint16_t kMagneticVariation = 0x02A0;   // w, 65536 = 360 degrees
inline constexpr uint16_t kGroundSpeed = 0x02B4;         // d, metres per second x 65536
inline constexpr uint16_t kTrueAirspeed = 0x02B8;        // d, knots x 128
inline constexpr uint16_t kIndicatedAirspeed = 0x02BC;   // d, knots x 128
inline constexpr uint16_t kVerticalSpeed = 0x02C8;       // signed d, metres per second x 256
inline constexpr uint16_t kAltimeterSetting = 0x0330;    // w, millibars x 16
inline constexpr uint16_t kAdf1Frequency = 0x034C;       // w, BCD
inline constexpr uint16_t kNav1Frequency = 0x0350;       // w, BCD without the leading 1
inline constexpr uint16_t kNav2Frequency = 0x0352;
inline constexpr uint16_t kTurnCoordinatorBall = 0x036E; // byte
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
inline constexpr uint16_t kPitchHigh = 0x057A;           // w, the high word of the pitch, 65536 = 360 degrees
inline constexpr uint16_t kBankHigh = 0x057E;            // w, the high word of the bank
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
inline constexpr uint16_t kLocaliserInverseHeading = 0x0870;   // w, the runway's heading + 180, 65536 = 360 degrees
inline constexpr uint16_t kGroundAltitude = 0x0B4C;      // signed w, metres
inline constexpr uint16_t kElevatorTrim = 0x0BC0;        // signed w
inline constexpr uint16_t kFlapsHandle = 0x0BDC;         // d
inline constexpr uint16_t kFlapsPosition = 0x0BE0;       // d, the left flaps' position, 16383 = full
inline constexpr uint16_t kDme1Text = 0x0C29;            // 5 characters
inline constexpr uint16_t kDme2Text = 0x0C33;
inline constexpr uint16_t kNav1LocaliserNeedle = 0x0C48; // signed byte
inline constexpr uint16_t kNav1GlideSlopeNeedle = 0x0C49;   // signed byte
inline constexpr uint16_t kNav1GlideSlopeAlive = 0x0C4C; // byte
inline constexpr uint16_t kNav1Course = 0x0C4E;          // w, degrees
inline constexpr uint16_t kNav1Radial = 0x0C50;          // w
inline constexpr uint16_t kNav2Course = 0x0C5E;          // w, degrees
inline constexpr uint16_t kNav2Radial = 0x0C60;          // w
inline constexpr uint16_t kAdf1RelativeBearing = 0x0C6A; // w
inline constexpr uint16_t kLights = 0x0D0C;              // w, bit 0 navigation lights
inline constexpr uint16_t kEngineStride = 0x98;          // the engines' blocks from 0x088C on lie this far apart
inline constexpr uint16_t kQnhPressure = 0x0EC6;         // w, millibars x 16 (the record takes the dword)
inline constexpr uint16_t kAngleOfAttack = 0x11BE;       // w, 32767 = 100 percent
inline constexpr uint16_t kMach = 0x11C6;                // w, Mach x 20480
inline constexpr uint16_t kFlightDirector = 0x2EE0;      // d
inline constexpr uint16_t kFlightDirectorPitch = 0x2EE8; // double, degrees
inline constexpr uint16_t kFlightDirectorBank = 0x2EF0;  // double, degrees
inline constexpr uint16_t kVor1Ident = 0x3000;           // 6 characters, then the name's 25
inline constexpr uint16_t kVor1Name = 0x3006;
inline constexpr uint16_t kVor2Ident = 0x301F;
inline constexpr uint16_t kVor2Name = 0x3025;
inline constexpr uint16_t kAdf1Ident = 0x303E;
inline constexpr uint16_t kAdf1Name = 0x3044;
inline constexpr uint32_t kIdentChars = 6;
inline constexpr uint32_t kNameChars = 25;
inline constexpr uint32_t kDmeChars = 5;
inline constexpr uint16_t kAtcType = 0x3160;             // 24 characters
inline constexpr uint32_t kAtcTypeChars = 24;
inline constexpr uint16_t kMessageSeconds = 0x32FA;      // w, how long the message line shows
inline constexpr uint16_t kRadioStatus = 0x3300;         // w, RadioStatusBit
inline constexpr uint16_t kMessageText = 0x3380;         // the message line's text, with its closing zero
inline constexpr uint16_t kSimulatorReload = 0x3F02;     // w, changes when the simulator reloads
inline constexpr uint16_t kEfisCode = 0x5280;            // byte, the EFIS panels' code for their reader
inline constexpr uint16_t kEfisValue = 0x5281;           // byte, its value
inline constexpr uint16_t kLumoraCommand0 = 0x5410;      // w, Lumora command words
inline constexpr uint16_t kLumoraCommand1 = 0x5412;
inline constexpr uint16_t kLumoraCommand2 = 0x5414;
inline constexpr uint16_t kLumoraIasWindow = 0x5406;     // w
inline constexpr uint16_t kLumoraHeadingWindow = 0x5408;
inline constexpr uint16_t kLumoraAltitudeWindow = 0x540A;
inline constexpr uint16_t kLumoraVsWindow = 0x540C;
inline constexpr uint16_t kLumoraMachWindow = 0x540E;

enum RadioStatusBit : uint16_t {
    RADIO_NAV1_GOOD = 0x0002,
    RADIO_NAV2_GOOD = 0x0004,
    RADIO_ADF1_GOOD = 0x0008,
    RADIO_NAV1_IS_ILS = 0x0040,
    RADIO_NAV1_RADIAL_CAPTURED = 0x0080,
    RADIO_LOCALISER_CAPTURED = 0x0100,
    RADIO_GLIDE_SLOPE_CAPTURED = 0x0200,
};
}  // namespace offsets
