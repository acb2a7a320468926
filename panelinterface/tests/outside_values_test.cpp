// Numbers from outside at and past their limits: the aircraft libraries' MCP
// windows, the simulator's altitude, a stored port, the flap detents and a step
// of the data files. Each reaches a 32-bit conversion or sum that must hold.
#include "panelinterface/tests/panel_test_bed.h"

#include <cmath>
#include <limits>

#include "panelinterface/data_files.h"
#include "panelinterface/fsuipc_offsets.h"
#include "panelinterface/user_functions.h"

using namespace offsets;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// A heading or altitude window of 1e300 or NaN from the QEL or ZOMA library shows
// what the window's 32-bit limit (or 0) shows, never an undefined conversion.
TEST_F(PanelBed, LibraryWindowsPastThirtyTwoBitsAreHeldAtTheLimit) {
    struct Case {
        double sent;
        double same;   // the finite value it must show as
    };
    const Case cases[] = {{1e300, 2147483647.0}, {-1e300, -2147483648.0}, {kInf, 2147483647.0}, {kNaN, 0.0}};
    for (const int mode : {MODE_QEL, MODE_ZOMA}) {
        SCOPED_TRACE(mode);
        Start(mode);
        const auto shown = [&](double heading, double altitude) {
            QelData& q = FakeLibraries::Qel();
            ZomaData& z = FakeLibraries::Zoma();
            q.headingWindowDeg = z.headingWindowDeg = 123;
            q.altitudeWindowFt = z.altitudeWindowFt = 12300;
            Passes(2);
            q.headingWindowDeg = z.headingWindowDeg = heading;
            q.altitudeWindowFt = z.altitudeWindowFt = altitude;
            Passes(2);
            return std::make_pair(panel.Display(DISPLAY_HDG), panel.Display(DISPLAY_ALT));
        };
        for (const Case& c : cases) {
            EXPECT_EQ(shown(c.sent, c.sent), shown(c.same, c.same)) << c.sent;
        }
    }
}

// FSUIPC's altitude at 2^31 m (0x0574 at its largest): ALT HOLD's knob selects the
// altitude held at the limit, and the display clients' record takes it too.
TEST_F(PanelBed, AnAltitudeOfTwoToThe31MetresSelectsTheLimitNotAWrappedAltitude) {
    Start(MODE_FS2004);
    SetWord(kAutopilotMaster, 1);
    SetDword(kAltitudeHigh, 0x7FFFFFFF);
    SetDword(kAltitudeLow, 0xFFFFFFFF);
    Passes(3);
    panel.SetRow4(0x0009);   // bar up
    Passes(2);
    panel.Press(3, 11);      // ALT knob: the altitude becomes the selection
    Passes(3);
    EXPECT_EQ(Dword(kAltitudeBug), 0x7FFFFFFFu);

    DisplayData data;
    FsuipcShadow shadow{};
    shadow.SetShadowDword(kAltitudeHigh, 0x7FFFFFFF);
    McpState mcp;
    struct Quiet final : SoundSink {
        void PlayWave(const std::string&, bool) override {}
    } quiet;
    FillDisplayRecords(data, shadow, mcp, MODE_FS2004, 0, false, quiet);
    float altitudeFt = 0;
    std::memcpy(&altitudeFt, data.pfd.bytes + PFD_ALTITUDE_FT, sizeof(altitudeFt));
    EXPECT_GT(altitudeFt, 7.0e9f);
    EXPECT_FALSE(data.alert.captured);
}

// A stored port index past COM255 (2147483647 would overflow as a port number) is
// no port the user chose: the loop opens its default, COM2.
TEST_F(PanelBed, AStoredPortPastTheLastComPortOpensTheDefault) {
    for (const int32_t stored : {2147483647, 255, -1}) {
        settings.WriteInteger("Comms", "port", stored);
        Start(MODE_FS2004);
        EXPECT_EQ(comms.Port(), 2) << stored;
        EXPECT_TRUE(ui.messages.empty()) << stored;
    }
}

// A detent stored at -2^31 (or 2^31 - 1) would overflow the match window's sum: it
// is held where no channel value matches it, and the others still match.
TEST(OutsideValues, FlapDetentsAtThe32BitLimitsMatchNoValue) {
    FlapDetentTable stored;
    stored.joystickValue[0] = INT32_MIN;
    stored.joystickValue[1] = INT32_MAX;
    stored.joystickValue[2] = 200;
    stored.flapValue[0] = 111;
    stored.flapValue[1] = 222;
    stored.flapValue[2] = 333;
    FlapDetentTable table;
    ReadFlapTable(std::string(reinterpret_cast<const char*>(&stored), sizeof(stored)), table);
    for (const int64_t at : {int64_t{table.joystickValue[0]}, int64_t{table.joystickValue[1]}}) {
        EXPECT_TRUE(at + kFlapMatchRange < 0 || at - kFlapMatchRange > 255) << at;          // matches no value
        EXPECT_TRUE(at - kFlapMatchRange > INT32_MIN && at + kFlapMatchRange < INT32_MAX) << at;   // its window holds
    }
    EXPECT_EQ(table.joystickValue[2], 200);
    FsuipcLink fsuipc;
    struct NoKeys final : KeySink {
        void KeyEvent(uint8_t, bool) override {}
    } keys;
    UserFunctions f(fsuipc, keys, [] { return uint64_t{0}; });
    f.flaps = table;
    f.ApplyFlapDetent(0);
}

// A step of 2^31 - 1 in variables.txt would overflow the held or single step's sum:
// it is read as the largest step a 16-bit word can take.
TEST(OutsideValues, AStepPastSixteenBitsIsReadAsTheLargestWordStep) {
    const TFS2002item up = ParseVariableLine("x,3000,2,100,0,0,2,2147483647,UP");
    const TFS2002item down = ParseVariableLine("x,3000,2,-100,0,0,2,-2147483648,DOWN");
    EXPECT_EQ(up.step, 65535);
    EXPECT_EQ(down.step, -65535);
    EXPECT_EQ(ParseVariableLine("x,3000,2,100,0,0,2,7,SMALL").step, 7);
}
