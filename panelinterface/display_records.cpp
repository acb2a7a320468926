/*
 * Turns the FSUIPC shadow image and the MCP's state into the fixed-offset byte records that the
 * display clients receive. FillDisplayRecords does this on each data pass, writing into the record
 * left by the pass before through the small Put helpers. Its order matters: the MCP windows go in
 * before the altitude alert, which reads the selected altitude back out of the record, and the
 * alert runs before the annunciations, which use its captured flag. What must outlast a pass is
 * kept in DisplayData and McpState. The electrical functions stand apart: one changes a command
 * byte on a click, the other picks the picture for an indication byte.
 */
#include "panelinterface/display_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "panelinterface/fsuipc_offsets.h"
#include "panelinterface/panel_core.h"
#include "gaugekit/units.h"

namespace {

using namespace offsets;

// The alert band lies strictly between these two distances from the selected altitude, above or
// below it. With 10000 selected it runs from 9101 to 9699 and from 10301 to 10899.
constexpr int32_t kAlertInner = 300;
constexpr int32_t kAlertOuter = 900;

void PutU8(PfdNdRecord& r, int at, uint8_t v) { r.bytes[at] = v; }
// Copies the value with memcpy because a byte array promises no alignment for T. The assertion
// only proves that T fits in the array at all, so the caller must pick an offset that leaves
// sizeof(T) bytes after it.
template <typename T, size_t N>
void Put(uint8_t (&bytes)[N], int at, T v) {
    static_assert(sizeof(T) <= N);
    std::memcpy(bytes + at, &v, sizeof(T));
}
template <typename T, size_t N>
T Take(const uint8_t (&bytes)[N], int at) {
    T v;
    std::memcpy(&v, bytes + at, sizeof(T));
    return v;
}
// A short string in a field of `field` bytes: the length, then the characters.
void PutShort(PfdNdRecord& r, int at, int field, const std::string& text) {
    // One byte of the field is the length, so longer text is cut to field - 1 characters; a 7-byte
    // field holds 6.
    const size_t n = std::min(text.size(), static_cast<size_t>(field - 1));
    // Clearing the whole field first keeps the tail of a longer earlier text from staying behind a
    // shorter one.
    std::memset(r.bytes + at, 0, static_cast<size_t>(field));
    r.bytes[at] = static_cast<uint8_t>(n);
    std::memcpy(r.bytes + at + 1, text.data(), n);
}
// The characters at an offset, up to n or the first zero.
std::string Chars(const FsuipcShadow& s, uint16_t offset, uint32_t n) {
    std::string text = s.ShadowText(offset, n);
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
}
float F(double v) { return static_cast<float>(v); }

}  // namespace

// Each half of the byte is one decimal digit: 0x25 gives 2 * 10 + 5 = 25. Halves above 9 are not
// refused, so 0x1A gives 20.
int32_t BcdByteToInt(uint8_t byte) { return (byte / 16) * 10 + (byte % 16); }

// The high byte holds the whole part without its leading hundred, the low byte the two decimals:
// 0x1030 gives 10 + 100 and 30, so "110.30". Those six characters exactly fill the frequency field
// after its length byte.
std::string FormatFrequencyText(uint16_t word) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d.%02d", BcdByteToInt(static_cast<uint8_t>(word >> 8)) + 100,
                  BcdByteToInt(static_cast<uint8_t>(word & 0xFF)));
    return text;
}

// The high byte counts hundreds and the low byte the rest: 0x0345 gives 3 * 100 + 45, shown as
// "345.0". The sum is a whole number, so the decimal is always 0.
std::string FormatAdfFrequencyText(uint16_t word) {
    char text[16];
    std::snprintf(text, sizeof(text), "%.1f",
                  static_cast<double>(BcdByteToInt(static_cast<uint8_t>(word >> 8)) * 100 +
                                      BcdByteToInt(static_cast<uint8_t>(word & 0xFF))));
    return text;
}

// A point in third place marks a distance below 100: "05.3" becomes " 5.3 " and "00.0" becomes
// "---  ". Anything else keeps its first three characters, so "123.4" becomes "123  " and empty
// text becomes five spaces. Padding to five fills the DME field behind its length byte.
std::string FormatDmeText(const std::string& text) {
    std::string out;
    if (text.size() >= 3 && text[2] == '.') {
        if (text.compare(0, 4, "00.0") == 0) {
            out = "---";
        } else {
            out = text;
            if (!out.empty() && out[0] == '0') out[0] = ' ';
        }
    } else {
        out = text.substr(0, 3);
    }
    while (out.size() < 5) out += ' ';
    return out;
}

// The loop does not stop at a match, so a later entry wins over an earlier one, and 0 means none
// was found. The result less one is the row of the detent table in FlapPositionIndex, so the two
// lists must keep the same order.
int AircraftTypeIndex(const std::string& atcType) {
    int index = 0;
    const char* const kTypes[] = {"S83", "R19", "U26"};
    for (int t = 0; t < 3; ++t) {
        if (atcType.find(kTypes[t]) != std::string::npos) index = t + 1;
    }
    return index;
}

// Gives 0 for an unknown type, a lever at zero or a value between detents. For type 2, 1000 gives
// 1, 5461 gives 3, and 5000 gives 0 because detents must match exactly.
int FlapPositionIndex(int typeIndex, uint16_t v) {
    if (typeIndex < 1 || typeIndex > 3) return 0;
    // The detents of each type's flap lever, positions 2 to 5 (6: type 1 any value above 12000).
    static constexpr uint16_t kDetents[3][5] = {
        {2047, 4095, 6143, 10239, 0}, {2730, 5461, 10922, 13652, 16383}, {2730, 8191, 10922, 13652, 16383}};
    const uint16_t* d = kDetents[typeIndex - 1];
    if (v > 0 && v < d[0]) return 1;
    // Only the first four detents are compared here. Type 1 has 0 as its fifth entry, and
    // comparing that as well would turn a lever at zero into position 6.
    for (int p = 0; p < 4; ++p) {
        if (v == d[p]) return p + 2;
    }
    if (typeIndex == 1) return v > 12000 ? 6 : 0;
    return v == d[4] ? 6 : 0;
}

// Works as a small state machine, one step per call. With 10000 selected, climbing through 9500
// plays the entry tone once and 9750 sets captured; falling back to 9600 then starts the looped
// alert, and 9050 stops it and drops the capture.
void RunAltitudeAlert(AltitudeAlert& a, int32_t sel, int32_t alt, bool navHold, bool approachHold, bool soundOn,
                      SoundSink& sound) {
    const auto play = [&](const std::string& name, bool loop) {
        // The empty name gets through even with sound off, so that something already playing can
        // still be stopped.
        if (soundOn || name.empty()) sound.PlayWave(name, loop);
    };
    const auto stop = [&] {
        a.sounding = false;
        play("", false);
    };
    // The comparisons are strict on both sides, so an altitude exactly 300 or 900 away is in none
    // of the three zones and changes no capture state.
    const bool window = (sel - kAlertOuter < alt && alt < sel - kAlertInner) ||
                        (sel + kAlertInner < alt && alt < sel + kAlertOuter);
    const bool inside300 = sel - kAlertInner < alt && alt < sel + kAlertInner;
    const bool beyond900 = alt > sel + kAlertOuter || alt < sel - kAlertOuter;
    // While the count runs, neither branch below is taken, so no tone starts and the capture state
    // stays as it is; each call uses up one pass.
    if (a.delayPasses != 0) {
        --a.delayPasses;
    } else if (!a.captured) {
        if (window && !a.entryTonePlayed) {
            play("altentr", false);
            a.entryTonePlayed = true;
        }
        // Leaving the band arms the entry tone again, so it sounds once per entry and not on every
        // pass.
        if (!window) a.entryTonePlayed = false;
        if (inside300) a.captured = true;
    } else {
        if (window && !a.sounding) {
            play("altalrt", true);
            a.sounding = true;
        }
        if (!window && a.sounding) stop();
        // Capture survives the band itself and ends only beyond 900. That is what lets the looped
        // alert sound between 300 and 900 after the altitude was reached.
        a.captured = !beyond900;
    }
    if (navHold || (approachHold && !a.approachLatch)) {
        if (approachHold) a.approachLatch = true;
        if (a.sounding) stop();
    }
    // A new selection is handled last, so its reset overrides whatever the steps above decided in
    // this call. The remembered altitude starts at 0, so the first non-zero selection also counts
    // as a change and starts the delay.
    if (sel != a.lastSelectedFt) {
        a.captured = false;
        a.delayPasses = kAlertDelayPasses;
        a.lastSelectedFt = sel;
        a.sounding = false;
        play("", false);
    }
}

// FillDisplayRecords writes only the first four bytes of each EFIS block, so these start values at
// offset 12 remain through its passes.
DisplayData::DisplayData() {
    Put<int32_t>(pfd.bytes, PFD_EFIS1 + 12, kEfisMapRangeStart);
    Put<int32_t>(pfd.bytes, PFD_EFIS2 + 12, kEfisMapRangeStart);
}

// Fields that a mode does not write keep what the record already held; the alert therefore still
// has an altitude to read in modes that never fill PFD_ALT here.
void FillDisplayRecords(DisplayData& data, const FsuipcShadow& s, McpState& mcp, int mode, uint64_t nowMs,
                        bool soundOn, SoundSink& sound) {
    PfdNdRecord& r = data.pfd;
    // 1. The autopilot's flags.
    const bool airspeedHold = s.ShadowUword(kIasHold) != 0;
    const bool machHold = s.ShadowUword(kMachHold) != 0;
    const bool headingHold = s.ShadowUword(kHeadingHold) != 0;
    const bool altitudeHold = s.ShadowUword(kAltitudeHold) != 0;
    const bool navHold = s.ShadowUword(kNav1Hold) != 0;
    const bool approachHold = s.ShadowUword(kApproachHold) != 0;
    const bool flightDirector = s.ShadowUword(kFlightDirector) != 0;
    const bool master = s.ShadowUword(kAutopilotMaster) != 0;

    // 2. From the shadow image.
    PutU8(r, PFD_RESYNC, mcp.resyncCountdown > 0 ? 1 : 0);
    Put<float>(r.bytes, PFD_INDICATED_AIRSPEED, F(s.ShadowDword(kIndicatedAirspeed)));
    Put<float>(r.bytes, PFD_TRUE_AIRSPEED, F(s.ShadowDword(kTrueAirspeed)));
    Put<float>(r.bytes, PFD_MACH, F(s.ShadowUword(kMach)));
    Put<float>(r.bytes, PFD_GROUND_SPEED, F(s.ShadowDword(kGroundSpeed)));
    // The signed high word counts whole metres and the low word is a fraction of 2^32: 1000 and
    // 2147483648 make 1000.5 metres. The same sum works below sea level, where -1 and that
    // fraction make -0.5.
    Put<float>(r.bytes, PFD_ALTITUDE_FT,
               F((s.ShadowSdword(kAltitudeHigh) + s.ShadowDword(kAltitudeLow) / 4294967296.0) * kFeetPerMetreRadio));
    Put<float>(r.bytes, PFD_GROUND_ALTITUDE, F(s.ShadowWord(kGroundAltitude)));
    // Zero stands for not yet set: the simulator's setting is taken over once and stored in the
    // MCP's state, which is then shown on later passes. If the simulator also gives 0, the next
    // pass tries again.
    if (mcp.altimeterSixteenths == 0.0f) mcp.altimeterSixteenths = s.ShadowUword(kAltimeterSetting);
    Put<float>(r.bytes, PFD_ALTIMETER, mcp.altimeterSixteenths);
    Put<float>(r.bytes, PFD_QNH, F(s.ShadowDword(kQnhPressure)));
    Put<float>(r.bytes, PFD_PITCH, F(s.ShadowUword(kPitchHigh)));
    Put<float>(r.bytes, PFD_BANK, F(s.ShadowUword(kBankHigh)));
    Put<float>(r.bytes, PFD_ANGLE_OF_ATTACK, F(s.ShadowUword(kAngleOfAttack) * 100.0 / 32767.0));
    Put<float>(r.bytes, PFD_TRUE_HEADING, F(s.ShadowUword(kTrueHeading)));
    Put<float>(r.bytes, PFD_MAGNETIC_VARIATION, F(s.ShadowUword(kMagneticVariation)));
    Put<float>(r.bytes, PFD_HEADING_BUG, F(s.ShadowUword(kHeadingBug)));
    Put<float>(r.bytes, PFD_VERTICAL_SPEED, F(s.ShadowSdword(kVerticalSpeed)));
    Put<float>(r.bytes, PFD_TURN_BALL, F(s.ShadowByte(kTurnCoordinatorBall)));
    Put<double>(r.bytes, PFD_FD_PITCH, s.ShadowDouble(kFlightDirectorPitch));
    Put<double>(r.bytes, PFD_FD_BANK, s.ShadowDouble(kFlightDirectorBank));
    // The needle bytes are signed: without the cast to int8_t, 0x81 would widen to 129 instead of
    // -127.
    Put<int32_t>(r.bytes, PFD_NAV1_LOCALISER, static_cast<int8_t>(s.ShadowByte(kNav1LocaliserNeedle)));
    Put<int32_t>(r.bytes, PFD_NAV1_GLIDE_SLOPE, static_cast<int8_t>(s.ShadowByte(kNav1GlideSlopeNeedle)));
    Put<int32_t>(r.bytes, PFD_LOCALISER_INVERSE_HEADING, s.ShadowUword(kLocaliserInverseHeading));
    Put<int32_t>(r.bytes, PFD_NAV1_COURSE, s.ShadowUword(kNav1Course));
    Put<int32_t>(r.bytes, PFD_NAV1_RADIAL, s.ShadowUword(kNav1Radial));
    Put<int32_t>(r.bytes, PFD_NAV2_COURSE, s.ShadowUword(kNav2Course));
    Put<int32_t>(r.bytes, PFD_NAV2_RADIAL, s.ShadowUword(kNav2Radial));
    Put<int32_t>(r.bytes, PFD_ADF1_BEARING, s.ShadowUword(kAdf1RelativeBearing));
    const uint16_t radio = s.ShadowUword(kRadioStatus);
    Put<int32_t>(r.bytes, PFD_RADIO_STATUS, radio);
    PutU8(r, PFD_NAV1_IS_ILS, (radio & RADIO_NAV1_IS_ILS) != 0);
    PutU8(r, PFD_NAV1_GLIDE_SLOPE_ALIVE, s.ShadowByte(kNav1GlideSlopeAlive) != 0);
    PutU8(r, PFD_NAV1_GOOD, (radio & RADIO_NAV1_GOOD) != 0);
    PutU8(r, PFD_NAV2_GOOD, (radio & RADIO_NAV2_GOOD) != 0);
    PutU8(r, PFD_ADF1_GOOD, (radio & RADIO_ADF1_GOOD) != 0);
    PutU8(r, PFD_LOCALISER_CAPTURED, (radio & RADIO_LOCALISER_CAPTURED) != 0);
    PutU8(r, PFD_GLIDE_SLOPE_CAPTURED, (radio & RADIO_GLIDE_SLOPE_CAPTURED) != 0);
    PutShort(r, PFD_NAV1_ID, kIdentFieldBytes, Chars(s, kVor1Ident, kIdentChars));
    PutShort(r, PFD_NAV1_NAME, kNameFieldBytes, Chars(s, kVor1Name, kNameChars));
    PutShort(r, PFD_NAV1_FREQUENCY, kFrequencyFieldBytes, FormatFrequencyText(s.ShadowUword(kNav1Frequency)));
    PutShort(r, PFD_DME1, kDmeFieldBytes, FormatDmeText(Chars(s, kDme1Text, kDmeChars)));
    PutShort(r, PFD_NAV2_ID, kIdentFieldBytes, Chars(s, kVor2Ident, kIdentChars));
    PutShort(r, PFD_NAV2_NAME, kNameFieldBytes, Chars(s, kVor2Name, kNameChars));
    PutShort(r, PFD_NAV2_FREQUENCY, kFrequencyFieldBytes, FormatFrequencyText(s.ShadowUword(kNav2Frequency)));
    PutShort(r, PFD_DME2, kDmeFieldBytes, FormatDmeText(Chars(s, kDme2Text, kDmeChars)));
    PutShort(r, PFD_ADF_ID, kIdentFieldBytes, Chars(s, kAdf1Ident, kIdentChars));
    PutShort(r, PFD_ADF_NAME, kNameFieldBytes, Chars(s, kAdf1Name, kNameChars));
    PutShort(r, PFD_ADF_FREQUENCY, kFrequencyFieldBytes, FormatAdfFrequencyText(s.ShadowUword(kAdf1Frequency)));
    Put<int32_t>(r.bytes, PFD_ELEVATOR_TRIM, s.ShadowWord(kElevatorTrim));
    // The full 64-bit range is one turn, so 2^62 gives 90 degrees; read as signed, the upper half
    // of the range comes out negative.
    Put<double>(r.bytes, PFD_LONGITUDE, static_cast<double>(s.ShadowInt64(kLongitudeLow)) * 360.0 / 18446744073709551616.0);
    // Here 10001750 * 2^32 stands for 90 degrees, so half of that gives 45.
    Put<double>(r.bytes, PFD_LATITUDE, static_cast<double>(s.ShadowInt64(kLatitudeLow)) * 90.0 / (10001750.0 * 4294967296.0));
    Put<uint16_t>(r.bytes, PFD_RELOAD_WORD, s.ShadowUword(kSimulatorReload));
    Put<int32_t>(r.bytes, PFD_EFIS1, mcp.efisMinimums[0]);
    Put<int32_t>(r.bytes, PFD_EFIS2, mcp.efisMinimums[1]);

    // 3. The engines.
    EngineRecord& e = data.engine;
    Put<int32_t>(e.bytes, 0, s.ShadowWord(0x0E8C) * 256);
    Put<int32_t>(e.bytes, 4, s.ShadowWord(0x11D0) * 256);
    for (int n = 0; n < 4; ++n) {
        const uint16_t base = static_cast<uint16_t>(kEngineStride * n);
        const uint16_t fields[] = {0x0898, 0x0896, 0x08BC, 0x08BE};
        // After the two leading values each engine takes 16 bytes from offset 8. The last write,
        // for n = 3 and f = 3, starts at 68 and ends at 72, exactly the size of the record.
        for (int f = 0; f < 4; ++f) Put<int32_t>(e.bytes, 8 + 16 * n + 4 * f, s.ShadowUword(fields[f] + base));
    }

    // 4, 5. The aircraft type and its flap position.
    const int type = AircraftTypeIndex(s.ShadowText(kAtcType, kAtcTypeChars));
    PutU8(r, PFD_TYPE_INDEX, static_cast<uint8_t>(type));
    PutU8(r, PFD_FLAP_INDEX, static_cast<uint8_t>(FlapPositionIndex(type, s.ShadowUword(kFlapsPosition))));

    // 6. The MCP's windows, mode 0 only; the bugs take over once the hold-offs end.
    const auto refreshFromBugs = [&] {
        // Until the hold-off ends, the window keeps the MCP's own value; afterwards the
        // simulator's bug replaces it. A heading bug of 16384 is a quarter of 65536 and so shows
        // 90.
        if (nowMs >= mcp.holdOffUntilMs[DISPLAY_HDG]) {
            Put<int32_t>(r.bytes, PFD_HDG, RoundToInt(s.ShadowUword(kHeadingBug) / 65536.0 * 360.0));
        }
        if (nowMs >= mcp.holdOffUntilMs[DISPLAY_ALT]) {
            Put<int32_t>(r.bytes, PFD_ALT, RoundToInt(s.ShadowDword(kAltitudeBug) / 65536.0 * kFeetPerMetreFsuipc));
        }
    };
    if (mode == MODE_FS2004) {
        Put<int32_t>(r.bytes, PFD_IAS, mcp.displayed[DISPLAY_IAS]);
        Put<int32_t>(r.bytes, PFD_IAS2, mcp.displayed[DISPLAY_IAS]);
        Put<int32_t>(r.bytes, PFD_HDG, mcp.displayed[DISPLAY_HDG]);
        // Vertical speed and altitude are kept in hundreds in the MCP's windows, so a displayed
        // 100 goes out as an altitude of 10000.
        Put<int32_t>(r.bytes, PFD_VS, mcp.displayed[DISPLAY_VS] * 100);
        Put<int32_t>(r.bytes, PFD_ALT, mcp.displayed[DISPLAY_ALT] * 100);
        // Done before the alert, so that the alert compares against the bug's altitude once the
        // hold-off is over.
        refreshFromBugs();
    } else if (mode == MODE_PELBROOK) {
        Put<int32_t>(r.bytes, PFD_VS, mcp.clientVerticalSpeedFpm);
        PutU8(r, PFD_FD_LEFT, mcp.leftFlightDirector ? 1 : 0);
        PutU8(r, PFD_MCP_SWITCH, mcp.rightFlightDirector ? 1 : 0);
    }

    // 7. The altitude alert, in every mode.
    RunAltitudeAlert(data.alert, Take<int32_t>(r.bytes, PFD_ALT),
                     TruncatedInt(Take<float>(r.bytes, PFD_ALTITUDE_FT)), navHold, approachHold, soundOn, sound);

    // 8. The annunciations, mode 0 only.
    if (mode == MODE_FS2004) {
        std::string speed = airspeedHold || machHold ? "SPD" : "";
        std::string roll;
        if (headingHold) {
            const int32_t difference = static_cast<int32_t>(s.ShadowUword(kTrueHeading)) - s.ShadowUword(kMagneticVariation);
            const int32_t heading = RoundToInt((difference % 65536) / 65536.0 * 360.0);
            roll = heading == Take<int32_t>(r.bytes, PFD_HDG) ? "HDG" : "HDG SEL";
        }
        std::string pitch;
        // Uses the capture state that the alert has just updated. With the airspeed held as well,
        // a climb to a distant altitude shows "THR" and "FLCH SPD", and after capture "SPD" and
        // "ALT".
        if (altitudeHold && master) pitch = data.alert.captured ? "ALT" : "FLCH SPD";
        if ((airspeedHold || machHold) && pitch == "FLCH SPD") speed = "THR";
        PutShort(r, PFD_SPEED_ANNUNCIATION, kAnnunciationBytes, speed);
        PutShort(r, PFD_ROLL_ANNUNCIATION, kAnnunciationBytes, roll);
        PutShort(r, PFD_PITCH_ANNUNCIATION, kAnnunciationBytes, pitch);
        // Taken from the window's value, so a descent of -500 switches it on just as a climb does.
        PutU8(r, PFD_VS_ON, Take<int32_t>(r.bytes, PFD_VS) != 0 ? 1 : 0);
        refreshFromBugs();
    }
    PutShort(r, PFD_EMPTY_ANNUNCIATION, kAnnunciationBytes, "");

    // 9. The autopilot's status.
    if (flightDirector && !master && data.shownAutopilotStatus != SHOWN_AUTOPILOT_FD) {
        PutShort(r, PFD_AUTOPILOT_STATUS, kAnnunciationBytes, "FD");
        data.shownAutopilotStatus = SHOWN_AUTOPILOT_FD;
    } else if (master && data.shownAutopilotStatus != SHOWN_AUTOPILOT_CMD) {
        PutShort(r, PFD_AUTOPILOT_STATUS, kAnnunciationBytes, "CMD");
        data.shownAutopilotStatus = SHOWN_AUTOPILOT_CMD;
    } else if (!master && !flightDirector) {
        PutShort(r, PFD_AUTOPILOT_STATUS, kAnnunciationBytes, "");
        data.shownAutopilotStatus = SHOWN_AUTOPILOT_NONE;
    }
}

void ClickElectricalControl(ElectricalRecord& commands, int byte) {
    if (byte < 0 || byte >= kElectricalRecordBytes) return;
    uint8_t& b = commands.bytes[byte];
    // The selectors go 0, 1, 2 and back to 0. For the other controls only bit 0 flips and the
    // higher bits stay.
    if (byte == ELEC_STANDBY_POWER || byte == ELEC_APU_SELECTOR) {
        b = static_cast<uint8_t>((b + 1) % kElectricalSelectorPositions);
    } else {
        b ^= 1;
    }
}

ElectricalPicture ElectricalStatePicture(int byte, uint8_t state) {
    static constexpr ElectricalPicture kButton[4] = {PICTURE_BUTTON_OFF_DULL, PICTURE_BUTTON_OFF, PICTURE_BUTTON_ON,
                                                     PICTURE_BUTTON_ON_OFF};
    static constexpr ElectricalPicture kAvail[4] = {PICTURE_AVAIL_OFF, PICTURE_AVAIL_AVAIL, PICTURE_AVAIL_ON,
                                                    PICTURE_NONE};
    static constexpr ElectricalPicture kIsolation[4] = {PICTURE_ISLN_DULL, PICTURE_ISLN_ON, PICTURE_ISLN_AUTO,
                                                        PICTURE_NONE};
    static constexpr ElectricalPicture kDrive[4] = {PICTURE_DRIVE_DULL, PICTURE_DRIVE_ON, PICTURE_NONE, PICTURE_NONE};
    // Must come before the table lookups, which have four entries each; a state byte from a client
    // can hold any value up to 255.
    if (state > 3) return PICTURE_NONE;
    switch (byte) {
        case ELEC_BATTERY:
        case ELEC_UTILITY_L:
        case ELEC_UTILITY_R:
            return kButton[state];
        case ELEC_APU_GEN_1:
        case ELEC_APU_GEN_2:
            return kAvail[state];
        default:
            break;
    }
    // These range checks rely on the bus tie, generator control and drive groups following each
    // other in the enum: 9 to 12, 13 to 16 and 17 to 20. Byte 14 with state 3 gives
    // PICTURE_BUTTON_ON_OFF.
    if (byte >= ELEC_BUS_TIE_1 && byte < ELEC_GEN_CONTROL_1) return kIsolation[state];
    if (byte >= ELEC_GEN_CONTROL_1 && byte < ELEC_DRIVE_DISC_1) return kButton[state];
    if (byte >= ELEC_DRIVE_DISC_1 && byte < kElectricalRecordBytes) return kDrive[state];
    return PICTURE_NONE;
}
