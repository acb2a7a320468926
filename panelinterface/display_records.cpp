#include "panelinterface/display_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "panelinterface/panel_core.h"
#include "gaugekit/units.h"

namespace {

// FSUIPC offsets the records read.
constexpr uint16_t kHeadingBug = 0x07CC;
constexpr uint16_t kAltitudeBug = 0x07D4;
constexpr uint16_t kAirspeedHold = 0x07DC;
constexpr uint16_t kMachHold = 0x07E4;
constexpr uint16_t kHeadingHold = 0x07C8;
constexpr uint16_t kAltitudeHold = 0x07D0;
constexpr uint16_t kNavHold = 0x07C4;
constexpr uint16_t kApproachHold = 0x0800;
constexpr uint16_t kFlightDirector = 0x2EE0;
constexpr uint16_t kAutopilotMaster = 0x07BC;
constexpr uint16_t kHeadingMagnetic = 0x0582;
constexpr uint16_t kMagneticVariation = 0x02A0;
constexpr uint16_t kAltimeterWord = 0x0330;
constexpr uint16_t kFlapsWord = 0x0BE0;
constexpr uint16_t kAtcType = 0x3160;
constexpr uint32_t kAtcTypeChars = 24;
constexpr uint16_t kReloadWord = 0x3F02;
// The engines' blocks lie 0x98 apart.
constexpr uint16_t kEngineStride = 0x98;

constexpr int32_t kAlertInner = 300;
constexpr int32_t kAlertOuter = 900;

void PutU8(PfdNdRecord& r, int at, uint8_t v) { r.bytes[at] = v; }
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
    const size_t n = std::min(text.size(), static_cast<size_t>(field - 1));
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

int32_t BcdByteToInt(uint8_t byte) { return (byte / 16) * 10 + (byte % 16); }

std::string FormatFrequencyText(uint16_t word) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d.%02d", BcdByteToInt(static_cast<uint8_t>(word >> 8)) + 100,
                  BcdByteToInt(static_cast<uint8_t>(word & 0xFF)));
    return text;
}

std::string FormatAdfFrequencyText(uint16_t word) {
    char text[16];
    std::snprintf(text, sizeof(text), "%.1f",
                  static_cast<double>(BcdByteToInt(static_cast<uint8_t>(word >> 8)) * 100 +
                                      BcdByteToInt(static_cast<uint8_t>(word & 0xFF))));
    return text;
}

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

int AircraftTypeIndex(const std::string& atcType) {
    int index = 0;
    const char* const kTypes[] = {"S83", "R19", "U26"};
    for (int t = 0; t < 3; ++t) {
        if (atcType.find(kTypes[t]) != std::string::npos) index = t + 1;
    }
    return index;
}

int FlapPositionIndex(int typeIndex, uint16_t v) {
    if (typeIndex < 1 || typeIndex > 3) return 0;
    // The detents of each type's flap lever, positions 2 to 5 (6: type 1 any value above 12000).
    static constexpr uint16_t kDetents[3][5] = {
        {2047, 4095, 6143, 10239, 0}, {2730, 5461, 10922, 13652, 16383}, {2730, 8191, 10922, 13652, 16383}};
    const uint16_t* d = kDetents[typeIndex - 1];
    if (v > 0 && v < d[0]) return 1;
    for (int p = 0; p < 4; ++p) {
        if (v == d[p]) return p + 2;
    }
    if (typeIndex == 1) return v > 12000 ? 6 : 0;
    return v == d[4] ? 6 : 0;
}

void RunAltitudeAlert(AltitudeAlert& a, int32_t sel, int32_t alt, bool navHold, bool approachHold, bool soundOn,
                      SoundSink& sound) {
    const auto play = [&](const std::string& name, bool loop) {
        if (soundOn || name.empty()) sound.PlayWave(name, loop);
    };
    const auto stop = [&] {
        a.sounding = false;
        play("", false);
    };
    const bool window = (sel - kAlertOuter < alt && alt < sel - kAlertInner) ||
                        (sel + kAlertInner < alt && alt < sel + kAlertOuter);
    const bool inside300 = sel - kAlertInner < alt && alt < sel + kAlertInner;
    const bool beyond900 = alt > sel + kAlertOuter || alt < sel - kAlertOuter;
    if (a.delayPasses != 0) {
        --a.delayPasses;
    } else if (!a.captured) {
        if (window && !a.entryTonePlayed) {
            play("altentr", false);
            a.entryTonePlayed = true;
        }
        if (!window) a.entryTonePlayed = false;
        if (inside300) a.captured = true;
    } else {
        if (window && !a.sounding) {
            play("altalrt", true);
            a.sounding = true;
        }
        if (!window && a.sounding) stop();
        a.captured = !beyond900;
    }
    if (navHold || (approachHold && !a.approachLatch)) {
        if (approachHold) a.approachLatch = true;
        if (a.sounding) stop();
    }
    if (sel != a.lastSelectedFt) {
        a.captured = false;
        a.delayPasses = kAlertDelayPasses;
        a.lastSelectedFt = sel;
        a.sounding = false;
        play("", false);
    }
}

DisplayData::DisplayData() {
    Put<int32_t>(pfd.bytes, PFD_EFIS1 + 12, kEfisMapRangeStart);
    Put<int32_t>(pfd.bytes, PFD_EFIS2 + 12, kEfisMapRangeStart);
}

void FillDisplayRecords(DisplayData& data, const FsuipcShadow& s, McpState& mcp, int mode, uint64_t nowMs,
                        bool soundOn, SoundSink& sound) {
    PfdNdRecord& r = data.pfd;
    // 1. The autopilot's flags.
    const bool airspeedHold = s.ShadowUword(kAirspeedHold) != 0;
    const bool machHold = s.ShadowUword(kMachHold) != 0;
    const bool headingHold = s.ShadowUword(kHeadingHold) != 0;
    const bool altitudeHold = s.ShadowUword(kAltitudeHold) != 0;
    const bool navHold = s.ShadowUword(kNavHold) != 0;
    const bool approachHold = s.ShadowUword(kApproachHold) != 0;
    const bool flightDirector = s.ShadowUword(kFlightDirector) != 0;
    const bool master = s.ShadowUword(kAutopilotMaster) != 0;

    // 2. From the shadow image.
    PutU8(r, PFD_RESYNC, mcp.resyncCountdown > 0 ? 1 : 0);
    Put<float>(r.bytes, 44, F(s.ShadowDword(0x02BC)));
    Put<float>(r.bytes, 48, F(s.ShadowDword(0x02B8)));
    Put<float>(r.bytes, 52, F(s.ShadowUword(0x11C6)));
    Put<float>(r.bytes, 56, F(s.ShadowDword(0x02B4)));
    Put<float>(r.bytes, PFD_ALTITUDE_FT,
               F((s.ShadowSdword(0x0574) + s.ShadowDword(0x0570) / 4294967296.0) * kFeetPerMetreRadio));
    Put<float>(r.bytes, 64, F(s.ShadowWord(0x0B4C)));
    if (mcp.altimeterSixteenths == 0.0f) mcp.altimeterSixteenths = s.ShadowUword(kAltimeterWord);
    Put<float>(r.bytes, PFD_ALTIMETER, mcp.altimeterSixteenths);
    Put<float>(r.bytes, 72, F(s.ShadowDword(0x0EC6)));
    Put<float>(r.bytes, 76, F(s.ShadowUword(0x057A)));
    Put<float>(r.bytes, 80, F(s.ShadowUword(0x057E)));
    Put<float>(r.bytes, 84, F(s.ShadowUword(0x11BE) * 100.0 / 32767.0));
    Put<float>(r.bytes, 88, F(s.ShadowUword(0x0582)));
    Put<float>(r.bytes, 92, F(s.ShadowUword(0x02A0)));
    Put<float>(r.bytes, 96, F(s.ShadowUword(kHeadingBug)));
    Put<float>(r.bytes, 100, F(s.ShadowSdword(0x02C8)));
    Put<float>(r.bytes, 104, F(s.ShadowByte(0x036E)));
    Put<double>(r.bytes, 112, s.ShadowDouble(0x2EE8));
    Put<double>(r.bytes, 120, s.ShadowDouble(0x2EF0));
    Put<int32_t>(r.bytes, 128, static_cast<int8_t>(s.ShadowByte(0x0C48)));
    Put<int32_t>(r.bytes, 132, static_cast<int8_t>(s.ShadowByte(0x0C49)));
    const uint16_t words[] = {0x0870, 0x0C4E, 0x0C50, 0x0C5E, 0x0C60, 0x0C6A, 0x3300};
    for (int i = 0; i < 7; ++i) Put<int32_t>(r.bytes, 136 + 4 * i, s.ShadowUword(words[i]));
    const uint16_t navStatus = s.ShadowUword(0x3300);
    PutU8(r, 164, (navStatus & 0x0040) != 0);
    PutU8(r, 165, s.ShadowByte(0x0C4C) != 0);
    PutU8(r, 166, (navStatus & 0x0002) != 0);
    PutU8(r, 167, (navStatus & 0x0004) != 0);
    PutU8(r, 168, (navStatus & 0x0008) != 0);
    PutU8(r, 169, (navStatus & 0x0100) != 0);
    PutU8(r, 170, (navStatus & 0x0200) != 0);
    PutShort(r, PFD_NAV1_ID, 7, Chars(s, 0x3000, 6));
    PutShort(r, 179, 26, Chars(s, 0x3006, 25));
    PutShort(r, PFD_NAV1_FREQUENCY, 7, FormatFrequencyText(s.ShadowUword(0x0350)));
    PutShort(r, PFD_DME1, 6, FormatDmeText(Chars(s, 0x0C29, 5)));
    PutShort(r, 224, 7, Chars(s, 0x301F, 6));
    PutShort(r, 231, 26, Chars(s, 0x3025, 25));
    PutShort(r, PFD_NAV2_FREQUENCY, 7, FormatFrequencyText(s.ShadowUword(0x0352)));
    PutShort(r, PFD_DME2, 6, FormatDmeText(Chars(s, 0x0C33, 5)));
    PutShort(r, 276, 7, Chars(s, 0x303E, 6));
    PutShort(r, 283, 26, Chars(s, 0x3044, 25));
    PutShort(r, PFD_ADF_FREQUENCY, 7, FormatAdfFrequencyText(s.ShadowUword(0x034C)));
    Put<int32_t>(r.bytes, 356, s.ShadowWord(0x0BC0));
    Put<double>(r.bytes, PFD_LONGITUDE, static_cast<double>(s.ShadowInt64(0x0568)) * 360.0 / 18446744073709551616.0);
    Put<double>(r.bytes, PFD_LATITUDE, static_cast<double>(s.ShadowInt64(0x0560)) * 90.0 / (10001750.0 * 4294967296.0));
    Put<uint16_t>(r.bytes, PFD_RELOAD_WORD, s.ShadowUword(kReloadWord));
    Put<int32_t>(r.bytes, PFD_EFIS1, mcp.efisMinimums[0]);
    Put<int32_t>(r.bytes, PFD_EFIS2, mcp.efisMinimums[1]);

    // 3. The engines.
    EngineRecord& e = data.engine;
    Put<int32_t>(e.bytes, 0, s.ShadowWord(0x0E8C) * 256);
    Put<int32_t>(e.bytes, 4, s.ShadowWord(0x11D0) * 256);
    for (int n = 0; n < 4; ++n) {
        const uint16_t base = static_cast<uint16_t>(kEngineStride * n);
        const uint16_t fields[] = {0x0898, 0x0896, 0x08BC, 0x08BE};
        for (int f = 0; f < 4; ++f) Put<int32_t>(e.bytes, 8 + 16 * n + 4 * f, s.ShadowUword(fields[f] + base));
    }

    // 4, 5. The aircraft type and its flap position.
    const int type = AircraftTypeIndex(s.ShadowText(kAtcType, kAtcTypeChars));
    PutU8(r, PFD_TYPE_INDEX, static_cast<uint8_t>(type));
    PutU8(r, PFD_FLAP_INDEX, static_cast<uint8_t>(FlapPositionIndex(type, s.ShadowUword(kFlapsWord))));

    // 6. The MCP's windows, mode 0 only; the bugs take over once the hold-offs end.
    const auto refreshFromBugs = [&] {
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
        Put<int32_t>(r.bytes, PFD_VS, mcp.displayed[DISPLAY_VS] * 100);
        Put<int32_t>(r.bytes, PFD_ALT, mcp.displayed[DISPLAY_ALT] * 100);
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
            const int32_t difference = static_cast<int32_t>(s.ShadowUword(kHeadingMagnetic)) - s.ShadowUword(kMagneticVariation);
            const int32_t heading = RoundToInt((difference % 65536) / 65536.0 * 360.0);
            roll = heading == Take<int32_t>(r.bytes, PFD_HDG) ? "HDG" : "HDG SEL";
        }
        std::string pitch;
        if (altitudeHold && master) pitch = data.alert.captured ? "ALT" : "FLCH SPD";
        if ((airspeedHold || machHold) && pitch == "FLCH SPD") speed = "THR";
        PutShort(r, PFD_SPEED_ANNUNCIATION, kAnnunciationBytes, speed);
        PutShort(r, PFD_ROLL_ANNUNCIATION, kAnnunciationBytes, roll);
        PutShort(r, PFD_PITCH_ANNUNCIATION, kAnnunciationBytes, pitch);
        PutU8(r, PFD_VS_ON, Take<int32_t>(r.bytes, PFD_VS) != 0 ? 1 : 0);
        refreshFromBugs();
    }
    PutShort(r, PFD_EMPTY_ANNUNCIATION, kAnnunciationBytes, "");

    // 9. The autopilot's status.
    if (flightDirector && !master && data.autopilotStatus != 1) {
        PutShort(r, PFD_AUTOPILOT_STATUS, kAnnunciationBytes, "FD");
        data.autopilotStatus = 1;
    } else if (master && data.autopilotStatus != 2) {
        PutShort(r, PFD_AUTOPILOT_STATUS, kAnnunciationBytes, "CMD");
        data.autopilotStatus = 2;
    } else if (!master && !flightDirector) {
        PutShort(r, PFD_AUTOPILOT_STATUS, kAnnunciationBytes, "");
        data.autopilotStatus = 0;
    }
}

void ClickElectricalControl(ElectricalRecord& commands, int byte) {
    if (byte < 0 || byte >= kElectricalRecordBytes) return;
    uint8_t& b = commands.bytes[byte];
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
    if (byte >= ELEC_BUS_TIE_1 && byte < ELEC_GEN_CONTROL_1) return kIsolation[state];
    if (byte >= ELEC_GEN_CONTROL_1 && byte < ELEC_DRIVE_DISC_1) return kButton[state];
    if (byte >= ELEC_DRIVE_DISC_1 && byte < kElectricalRecordBytes) return kDrive[state];
    return PICTURE_NONE;
}
