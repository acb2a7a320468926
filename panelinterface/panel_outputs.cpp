// What is sent back to the panel, per simulation mode: the 13 LEDs and the four
// displays, only on change; the dimming, the snapshot move, the Home page mirror
// and the re-sync.
#include <cmath>
#include <cstdlib>

#include "panelinterface/fsuipc_offsets.h"
#include "panelinterface/panel_core.h"
#include "gaugekit/units.h"

namespace {

using namespace offsets;

// Scales the low half of a 64-bit position to a fraction of one high unit; a full circle of
// longitude is also this many units.
constexpr double kTwoTo32 = 4294967296.0;
constexpr double kLatitudeUnits = 10001750.0;   // FSUIPC latitude: 10001750 units = 90 degrees
constexpr double kSnapshotArrivalDeg = 0.01;
// After a change between knots and Mach, the IAS window is left alone for this long.
constexpr uint64_t kLumoraMachHoldOffMs = 1000;
constexpr int32_t kAltitudeBandFt = 100;
constexpr int32_t kLibraryMachFrom = 400;       // a speed window above 399 is Mach x 1000

// The fields the outputs read, which the QEL and ZOMA records both have.
struct LibraryView {
    int32_t autothrottleMode;
    int32_t channel[3];
    int32_t pitch[2];
    int32_t roll[2];
    double altitudeWindowFt;
    double headingWindowDeg;
    int32_t verticalSpeedWindowFpm;
    // Knots below kLibraryMachFrom, otherwise Mach x 1000: 250 is 250 knots, 780 is Mach 0.780.
    uint16_t speedWindow;
    int32_t speedWindowShown;
};

// A template because the two records are separate types with the same field names. The values are
// listed in the order of LibraryView's fields, so a field moved there must be moved here too.
template <typename Record>
LibraryView ViewOf(const Record& d) {
    return {d.autothrottleMode, {d.channelL, d.channelC, d.channelR}, {d.pitchSlot[0], d.pitchSlot[1]},
            {d.rollSlot[0], d.rollSlot[1]}, d.altitudeWindowFt, d.headingWindowDeg, d.verticalSpeedWindowFpm,
            d.speedWindow, d.speedWindowShown};
}

}  // namespace

void PanelCore::SendNow(uint8_t type, uint8_t sub, uint8_t lo, uint8_t hi) {
    comms_.QueuePacket(type, sub, lo, hi);
    comms_.FlushSend();
}

// Marks the LED as both wanted and sent, so SendLeds won't repeat it. It only queues; the caller
// flushes. LED 4 goes out as address 209 with bytes 0x80 and 0x0F. The number must be 1 to 13.
void PanelCore::SetLed(int led, bool on) {
    state_.ledWanted[led] = on;
    state_.ledSent[led] = on;
    const LedEntry& entry = LedTable[led];
    comms_.QueuePacket(on ? PKT_LED_ON : PKT_LED_OFF, entry.address, entry.pattern & 0xFF, entry.pattern >> 8);
}

// Compares wanted with sent, so an output method can set every LED on each pass and still cost no
// traffic while nothing changes.
void PanelCore::SendLeds() {
    for (int led = 1; led <= kLedCount; ++led) {
        if (state_.ledWanted[led] != state_.ledSent[led]) SetLed(led, state_.ledWanted[led]);
    }
}

// Sends the low 16 bits, low byte first: 784 goes out as 0x10, 0x03, and -12 as 0xF4, 0xFF. The
// full value is remembered, so the next equal one is dropped.
void PanelCore::SendDisplay(int display, int32_t value) {
    if (value == state_.displayed[display]) return;
    state_.displayed[display] = value;
    comms_.QueuePacket(PKT_DISPLAY_VALUE, static_cast<uint8_t>(display), value & 0xFF, (value >> 8) & 0xFF);
}

// The value is in hundreds, and the sign has its own label: -12 shows "1200" with "-".
void PanelCore::ShowVerticalSpeed(int32_t hundredsFpm) {
    if (hundredsFpm == 0) {
        ui_.SetLabel(LABEL_VS, "0000");
        ui_.SetLabel(LABEL_VS_SIGN, " ");
    } else {
        ui_.SetLabel(LABEL_VS, std::to_string(std::abs(hundredsFpm)) + "00");
        ui_.SetLabel(LABEL_VS_SIGN, hundredsFpm < 0 ? "-" : "+");
    }
}

// The bug is in 1/65536 Mach and the result in thousandths, cut off. The added 5 makes up for the
// stored fraction falling just short: Mach 0.78 is stored as 51118, which alone would give 779 and
// with 5 more gives 780.
int32_t PanelCore::MachFromShadow() const {
    return static_cast<int32_t>((shadow_->ShadowDword(kMachBug) + 5) / 65536.0 * 1000.0);
}

void PanelCore::UpdatePanelOutputs() {
    const uint16_t reload = shadow_->ShadowUword(kSimulatorReload);
    // A changed reload word restarts the countdown, which delays the re-sync by a number of
    // passes; a further reload in the meantime starts it over.
    if (reload != state_.reloadWordSeen) {
        state_.reloadWordSeen = reload;
        state_.resyncCountdown = kResyncCountdownStart;
    }
    if (lightsDim_) {
        const uint16_t lights = shadow_->ShadowUword(kLights);
        // Any change in the lights word sends the brightness again, but only its lowest bit
        // chooses between dim and bright.
        if (lights != sent_->GetSentWord(kLights)) {
            sent_->SetSentWord(kLights, lights);
            SendNow(PKT_BRIGHTNESS, kBrightnessSub, 0, (lights & 1) != 0 ? kBrightnessDim : kBrightnessBright);
        }
    }
    switch (mode_) {
        case MODE_FS2004: OutputsMode0(); break;
        case MODE_LUMORA: OutputsLumora(); break;
        case MODE_QEL: OutputsLibrary(false); break;
        case MODE_ZOMA: OutputsLibrary(true); break;
        case MODE_VEXO: OutputsVexo(); break;
        default: break;
    }
    if (!panelCheck_) UpdateHomePage();
    ext_.ShowFlapsHandle(shadow_->ShadowDword(kFlapsHandle));
    // Sends what the mode's method queued after its own last flush, such as the window on and off
    // packets of OutputsLibrary and OutputsVexo.
    comms_.FlushSend();
}

void PanelCore::UpdateHomePage() {
    // Relies on the LED images following each other in LED order from IMG_MCP_THR, so LED 7 uses
    // IMG_MCP_THR + 6.
    for (int led = 1; led <= kLedCount; ++led) ui_.SetImageVisible(static_cast<HomeImage>(IMG_MCP_THR + led - 1), state_.ledWanted[led]);
    ui_.SetLabel(LABEL_IAS, std::to_string(state_.displayed[DISPLAY_IAS]));
    ui_.SetLabel(LABEL_HDG, FormatZeroPadded(3, state_.displayed[DISPLAY_HDG]));
    const bool vsShown = state_.ledWanted[LED_VS];
    ui_.SetLabelVisible(LABEL_VS, vsShown);
    ui_.SetLabelVisible(LABEL_VS_SIGN, vsShown);
    ShowVerticalSpeed(state_.displayed[DISPLAY_VS]);
    const int32_t alt = state_.displayed[DISPLAY_ALT];
    // The window holds hundreds of feet: 350 shows "35000". Zero needs its own text, since adding
    // "00" would give "000".
    ui_.SetLabel(LABEL_ALT, alt == 0 ? "00000" : std::to_string(alt) + "00");
}

// Works in numbered steps whose order matters: the holds and position read first feed the snapshot
// move, the LEDs and the end of V/S mode, and the speed format is settled before the windows are
// sent.
void PanelCore::OutputsMode0() {
    McpState& s = state_;
    const FsuipcShadow& f = *shadow_;
    // 1. Holds and captures.
    s.altitudeHold = f.ShadowUword(kAltitudeHold) != 0;
    s.headingHold = f.ShadowUword(kHeadingHold) != 0;
    s.nav1Hold = f.ShadowUword(kNav1Hold) != 0;
    s.approachHold = f.ShadowUword(kApproachHold) != 0;
    s.glideSlopeHold = f.ShadowUword(kGlideSlopeHold) != 0;
    s.iasHold = f.ShadowUword(kIasHold) != 0;
    s.machHold = f.ShadowUword(kMachHold) != 0;
    s.autopilotMaster = f.ShadowUword(kAutopilotMaster) != 0;
    const uint16_t radio = f.ShadowUword(kRadioStatus);
    s.localiserCapture = (radio & (RADIO_NAV1_RADIAL_CAPTURED | RADIO_LOCALISER_CAPTURED)) != 0;
    s.glideSlopeCapture = (radio & RADIO_GLIDE_SLOPE_CAPTURED) != 0;
    // 2. Altitude, in whole hundreds of feet.
    const double metres = f.ShadowSdword(kAltitudeHigh) + f.ShadowDword(kAltitudeLow) / kTwoTo32;
    // Rounded to whole feet, then cut to the hundred: 35099 becomes 35000.
    s.altitudeFt = RoundToInt(metres * kFeetPerMetreFsuipc) / 100 * 100;
    // 3. Headings and speed.
    s.trueHeadingDeg = RoundToInt(f.ShadowUword(kTrueHeading) / 65536.0 * 360.0);
    s.magneticVariationDeg = RoundToInt(f.ShadowWord(kMagneticVariation) / 65536.0 * 360.0);
    // The second modulo keeps the result in 0 to 359, since C++ leaves a negative remainder
    // negative: true 5 with variation 10 gives -5, then 355.
    s.magneticHeadingDeg = ((s.trueHeadingDeg - s.magneticVariationDeg) % 360 + 360) % 360;
    s.indicatedAirspeedKt = RoundToInt(f.ShadowDword(kIndicatedAirspeed) / 128.0);
    // 4. Position.
    s.latitudeDeg = (f.ShadowSdword(kLatitudeHigh) + f.ShadowDword(kLatitudeLow) / kTwoTo32) * 90.0 / kLatitudeUnits;
    s.longitudeDeg = (f.ShadowSdword(kLongitudeHigh) + f.ShadowDword(kLongitudeLow) / kTwoTo32) * 360.0 / kTwoTo32;
    // 5. Snapshot move.
    if (s.snapshotMoveActive) MoveToSnapshot();
    // 6. LEDs.
    s.ledWanted[LED_THR] = false;
    s.ledWanted[LED_SPD] = s.iasHold || s.machHold;
    s.ledWanted[LED_LNAV] = s.courseMode;
    s.ledWanted[LED_VNAV] = false;
    s.ledWanted[LED_FLCH] = false;
    s.ledWanted[LED_HDG_HOLD] = s.headingHold;
    s.ledWanted[LED_VS] = s.vsMode;
    s.ledWanted[LED_ALT_HOLD] = s.altitudeHold;
    s.ledWanted[LED_LOC] = s.nav1Hold;
    // Stays dark while NAV 1 hold is on, so LOC and APP are never lit together in this mode.
    s.ledWanted[LED_APP] = (s.glideSlopeHold || s.approachHold) && !s.nav1Hold;
    // In this mode the three CMD lights show the autopilot master, the localiser or radial capture
    // and the glide slope capture.
    s.ledWanted[LED_CMD_L] = s.autopilotMaster;
    s.ledWanted[LED_CMD_C] = s.localiserCapture;
    s.ledWanted[LED_CMD_R] = s.glideSlopeCapture;
    SendLeds();
    comms_.FlushSend();
    // 7. End of V/S mode.
    const int32_t selectedFt = s.displayed[DISPLAY_ALT] * 100;
    // V/S mode lasts only while altitude hold is on and the aircraft is more than 100 ft from the
    // selected altitude. With 10000 selected it goes on at 9800 and ends at 9900. The LEDs were
    // set before this step, so the V/S light goes out on the next pass.
    if (!(s.altitudeHold && std::abs(s.altitudeFt - selectedFt) > kAltitudeBandFt) && s.vsMode) {
        s.vsMode = false;
        comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_VS, kDisplayOnOff, 0);
        RequestList list;
        // Clears the simulator's vertical speed bug too, so the V/S window later follows a zero
        // and not the old rate.
        const uint16_t zero = 0;
        list.AddWrite(kVerticalSpeedBug, sizeof(zero), &zero);
        fsuipc_.SendOwnList(list);
    }
    // 8. Speed format.
    if ((s.iasHold || s.machHold) && s.iasDisplayKnots != s.iasHold) {
        int32_t value = 0;
        if (s.iasHold) {
            value = f.ShadowUword(kIasBug);
            comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_IAS, kDisplayMachFormat, 0);
        } else {
            value = MachFromShadow();
            comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_IAS, kDisplayMachFormat, 1);
        }
        // Queued directly and not through SendDisplay, which would drop a value equal to the last
        // one even though its format has changed. Storing it in displayed keeps step 9 from
        // sending it twice.
        comms_.QueuePacket(PKT_DISPLAY_VALUE, DISPLAY_IAS, value & 0xFF, (value >> 8) & 0xFF);
        comms_.FlushSend();
        s.displayed[DISPLAY_IAS] = value;
    }
    // With neither hold on, the last format stays.
    if (s.iasHold || s.machHold) s.iasDisplayKnots = s.iasHold;
    // 9. Windows after their hold-off.
    if (HoldOffPassed(DISPLAY_IAS)) SendDisplay(DISPLAY_IAS, s.iasDisplayKnots ? f.ShadowUword(kIasBug) : MachFromShadow());
    // In course mode the window is not drawn from the heading bug.
    if (HoldOffPassed(DISPLAY_HDG) && !s.courseMode) {
        SendDisplay(DISPLAY_HDG, RoundToInt(f.ShadowUword(kHeadingBug) / 65536.0 * 360.0));
    }
    if (HoldOffPassed(DISPLAY_ALT)) {
        // The bug is in 1/65536 metre. The extra 5 ft keeps a value slightly under a full hundred
        // from losing one: 9996 ft becomes 10001, then 100.
        SendDisplay(DISPLAY_ALT, RoundToInt(f.ShadowDword(kAltitudeBug) / 65536.0 * kFeetPerMetreFsuipc + 5) / 100);
    }
    // The division cuts towards zero: -1850 gives -18.
    if (HoldOffPassed(DISPLAY_VS)) SendDisplay(DISPLAY_VS, f.ShadowWord(kVerticalSpeedBug) / 100);
    comms_.FlushSend();
    // 10. The re-sync after a simulator reload.
    if (s.resyncCountdown > 0 && --s.resyncCountdown == 0) ResyncPanel();
}

// Each pass closes a tenth of the gap left: one degree away becomes 0.9, then 0.81 if the
// simulator has followed. The steps shrink, so the move ends by nearness and not by reaching the
// exact position.
void PanelCore::MoveToSnapshot() {
    McpState& s = state_;
    const double latitude = 0.9 * s.latitudeDeg + 0.1 * s.snapshotLatitudeDeg;
    const double longitude = 0.9 * s.longitudeDeg + 0.1 * s.snapshotLongitudeDeg;
    RequestList list;
    // Only the high halves are written, in the units OutputsMode0 reads: 45 degrees of latitude is
    // 5000875 and 90 degrees of longitude is 1073741824.
    const int32_t latitudeUnits = TruncatedInt(latitude * kLatitudeUnits / 90.0);
    const int32_t longitudeUnits = TruncatedInt(longitude * kTwoTo32 / 360.0);
    list.AddWrite(kLatitudeHigh, sizeof(latitudeUnits), &latitudeUnits);
    list.AddWrite(kLongitudeHigh, sizeof(longitudeUnits), &longitudeUnits);
    fsuipc_.SendOwnList(list);
    s.latitudeDeg = latitude;
    s.longitudeDeg = longitude;
    // Both axes must be within the limit before the move stops.
    if (std::fabs(latitude - s.snapshotLatitudeDeg) < kSnapshotArrivalDeg &&
        std::fabs(longitude - s.snapshotLongitudeDeg) < kSnapshotArrivalDeg) {
        s.snapshotMoveActive = false;
    }
}

// Takes every light and window from the aircraft's own words in the FSUIPC shadow, not from the
// simulator's autopilot fields that mode 0 uses.
void PanelCore::OutputsLumora() {
    McpState& s = state_;
    const FsuipcShadow& f = *shadow_;
    const uint8_t a = f.ShadowByte(kLumoraWordA);
    const uint8_t b = f.ShadowByte(kLumoraWordB);
    s.ledWanted[LED_THR] = (b & 0x04) != 0;
    s.ledWanted[LED_SPD] = (b & 0x02) != 0;
    s.ledWanted[LED_LNAV] = (a & 0x40) != 0;
    s.ledWanted[LED_VNAV] = (b & 0x40) != 0;
    s.ledWanted[LED_FLCH] = (b & 0x01) != 0;
    s.ledWanted[LED_HDG_HOLD] = (a & 0x80) != 0;
    s.ledWanted[LED_VS] = (a & 0x04) != 0;
    s.ledWanted[LED_ALT_HOLD] = (a & 0x08) != 0;
    s.ledWanted[LED_LOC] = (a & 0x20) != 0;
    s.ledWanted[LED_APP] = (a & 0x10) != 0;
    s.ledWanted[LED_CMD_L] = (a & 0x01) != 0;
    s.ledWanted[LED_CMD_C] = (a & 0x02) != 0;
    s.ledWanted[LED_CMD_R] = (b & 0x20) != 0;
    SendLeds();
    const uint8_t blank = f.ShadowByte(kLumoraDisplayBlank);
    // A set bit means blank, so the test is inverted.
    const bool shown[2] = {(blank & 0x02) == 0, (blank & 0x01) == 0};   // IAS, V/S
    const int displays[2] = {DISPLAY_IAS, DISPLAY_VS};
    for (int i = 0; i < 2; ++i) {
        // The first pass after a re-sync sends both displays, because ResyncPanel clears the valid
        // flag; later passes send changes only.
        if (!s.lumoraDisplaySentValid || shown[i] != s.lumoraDisplayShown[displays[i]]) {
            s.lumoraDisplayShown[displays[i]] = shown[i];
            comms_.QueuePacket(PKT_DISPLAY_CONTROL, static_cast<uint8_t>(displays[i]), kDisplayOnOff, shown[i] ? 1 : 0);
        }
    }
    s.lumoraDisplaySentValid = true;
    if (HoldOffPassed(DISPLAY_IAS)) {
        const bool mach = (b & 0x80) != 0;
        if (mach != s.lumoraMach) {
            s.lumoraMach = mach;
            // Takes effect from the next pass. The hold-off was already tested above, so the value
            // in the new format still goes out now.
            s.holdOffUntilMs[DISPLAY_IAS] = Now() + kLumoraMachHoldOffMs;
            comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_IAS, kDisplayMachFormat, mach ? 1 : 0);
        }
        // The Mach word is in hundredths and the display takes thousandths: 78 goes out as 780.
        SendDisplay(DISPLAY_IAS, mach ? f.ShadowUword(kLumoraMach) * 10 : f.ShadowUword(kLumoraIas));
    }
    if (HoldOffPassed(DISPLAY_HDG)) SendDisplay(DISPLAY_HDG, f.ShadowUword(kLumoraHeading));
    // Goes out undivided, so the word is taken as hundreds of feet already, unlike the vertical
    // speed in the next line.
    if (HoldOffPassed(DISPLAY_ALT)) SendDisplay(DISPLAY_ALT, f.ShadowUword(kLumoraAltitude));
    if (HoldOffPassed(DISPLAY_VS)) SendDisplay(DISPLAY_VS, f.ShadowWord(kLumoraVerticalSpeed) / 100);
    comms_.FlushSend();
}

// Modes 2 and 4 read the same fields from their libraries' records.
void PanelCore::OutputsLibrary(bool zoma) {
    McpState& s = state_;
    // Without the link the record is not read again, and the outputs go on from its last contents.
    if (zoma && zomaLink_) libs_.readZomaData(&records_.zoma);
    if (!zoma && qelLink_) libs_.readQelData(&records_.qel);
    const LibraryView v = zoma ? ViewOf(records_.zoma) : ViewOf(records_.qel);
    // A mode counts as active when it stands in either of the two slots.
    const auto pitchIs = [&](int32_t m) { return v.pitch[0] == m || v.pitch[1] == m; };
    const auto rollIs = [&](int32_t m) { return v.roll[0] == m || v.roll[1] == m; };
    s.ledWanted[LED_THR] = v.autothrottleMode == LIB_AT_THRUST;
    s.ledWanted[LED_SPD] = v.autothrottleMode == LIB_AT_SPEED;
    s.ledWanted[LED_LNAV] = rollIs(LIB_ROLL_LNAV);
    s.ledWanted[LED_VNAV] = pitchIs(LIB_PITCH_VNAV);
    s.ledWanted[LED_FLCH] = pitchIs(LIB_PITCH_FLCH);
    s.ledWanted[LED_HDG_HOLD] = rollIs(LIB_ROLL_HDG_HOLD);
    s.ledWanted[LED_VS] = pitchIs(LIB_PITCH_VS);
    s.ledWanted[LED_ALT_HOLD] = pitchIs(LIB_PITCH_ALT_HOLD);
    // A glide slope in either pitch slot moves the light from LOC to APP.
    s.ledWanted[LED_LOC] = rollIs(LIB_ROLL_LOC) && !pitchIs(LIB_PITCH_GS);
    s.ledWanted[LED_APP] = pitchIs(LIB_PITCH_GS);
    s.ledWanted[LED_CMD_L] = v.channel[0] == kLibraryChannelEngaged;
    s.ledWanted[LED_CMD_C] = v.channel[1] == kLibraryChannelEngaged;
    s.ledWanted[LED_CMD_R] = v.channel[2] == kLibraryChannelEngaged;
    // The V/S display follows LED 7.
    if (s.ledWanted[LED_VS] != s.ledSent[LED_VS]) {
        comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_VS, kDisplayOnOff, s.ledWanted[LED_VS] ? 1 : 0);
    }
    SendLeds();
    if (HoldOffPassed(DISPLAY_IAS) && v.speedWindow != s.displayed[DISPLAY_IAS]) {
        // The format is sent ahead of the value so that the number is shown in the right form: 399
        // as knots, 400 and above as Mach.
        comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_IAS, kDisplayMachFormat, v.speedWindow >= kLibraryMachFrom ? 1 : 0);
        comms_.FlushSend();
        SendDisplay(DISPLAY_IAS, v.speedWindow);
    }
    if (HoldOffPassed(DISPLAY_HDG)) SendDisplay(DISPLAY_HDG, TruncatedInt(v.headingWindowDeg));
    if (HoldOffPassed(DISPLAY_VS)) SendDisplay(DISPLAY_VS, v.verticalSpeedWindowFpm / 100);
    if (HoldOffPassed(DISPLAY_ALT)) SendDisplay(DISPLAY_ALT, TruncatedInt(v.altitudeWindowFt) / 100);
    // ResyncPanel sets the remembered value to -1, so the window's state is sent afresh after a
    // re-sync.
    if (v.speedWindowShown != s.librarySpeedShownSent) {
        s.librarySpeedShownSent = v.speedWindowShown;
        comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_IAS, kDisplayOnOff, v.speedWindowShown == kLibrarySpeedWindowShown ? 1 : 0);
    }
}

void PanelCore::OutputsVexo() {
    McpState& s = state_;
    libs_.readVexoVariables(&records_.vexo);
    const VexoData& d = records_.vexo;
    // Without valid data nothing is changed, and the LEDs and windows keep what they last had.
    if (d.dataValid == 0) return;
    s.vexoStatus = d.status;
    s.vexoMach = d.speedWindowMach;
    // LED n uses entry n - 1. The last entry only fills the array, as the loop stops at LED 12.
    static constexpr uint32_t kLedBits[kLedCount] = {VEXO_N1,      VEXO_SPEED,          VEXO_LNAV,          VEXO_VNAV,
                                                     VEXO_FLCH,    VEXO_HEADING_SELECT, VEXO_VERTICAL_SPEED, VEXO_ALTITUDE_HOLD,
                                                     VEXO_VORLOC,  VEXO_APPROACH,       VEXO_CHANNEL_A,     VEXO_CHANNEL_B, 0};
    for (int led = 1; led < kLedCount; ++led) s.ledWanted[led] = (d.status & kLedBits[led - 1]) != 0;
    SendLeds();   // LED 13 keeps its state
    comms_.FlushSend();
    if (HoldOffPassed(DISPLAY_IAS)) {
        // Any nonzero flag counts as Mach and is brought down to 1, the form compared and sent
        // below.
        const int32_t mach = d.speedWindowMach != 0 ? 1 : 0;
        if (mach != s.vexoMachSent) {
            s.vexoMachSent = mach;
            SendNow(PKT_DISPLAY_CONTROL, DISPLAY_IAS, kDisplayMachFormat, static_cast<uint8_t>(mach));
        }
        // A Mach number of 0.78 goes out as 780; rounding keeps a fraction just below from giving
        // 779.
        SendDisplay(DISPLAY_IAS, mach == 0 ? static_cast<int32_t>(d.speedWindowKt) : RoundToInt(d.speedWindowMachNumber * 1000.0));
    }
    if (HoldOffPassed(DISPLAY_HDG)) SendDisplay(DISPLAY_HDG, TruncatedInt(d.headingWindowDeg));
    if (HoldOffPassed(DISPLAY_VS)) SendDisplay(DISPLAY_VS, d.verticalSpeedWindowFpm / 100);
    if (HoldOffPassed(DISPLAY_ALT)) SendDisplay(DISPLAY_ALT, TruncatedInt(d.altitudeWindowFt) / 100);
    static constexpr uint32_t kLitBits[4] = {VEXO_SPEED_WINDOW_LIT, VEXO_HEADING_WINDOW_LIT, VEXO_VS_WINDOW_LIT,
                                             VEXO_ALTITUDE_WINDOW_LIT};
    static constexpr uint8_t kLitDisplays[4] = {DISPLAY_IAS, DISPLAY_HDG, DISPLAY_VS, DISPLAY_ALT};
    for (int i = 0; i < 4; ++i) {
        const bool lit = (d.status & kLitBits[i]) != 0;
        // Each window's bit is compared with the last status sent, so one window's change doesn't
        // resend the others. After a re-sync all four are sent.
        if (!s.vexoLitSentValid || lit != ((s.vexoLitSent & kLitBits[i]) != 0)) {
            comms_.QueuePacket(PKT_DISPLAY_CONTROL, kLitDisplays[i], kDisplayOnOff, lit ? 1 : 0);
        }
    }
    s.vexoLitSent = d.status;
    s.vexoLitSentValid = true;
}

// Brings the panel and the remembered state back to a known start: queries, windows, all LEDs off,
// then the change records cleared, so the output pass at the end sends the current picture again.
void PanelCore::ResyncPanel() {
    McpState& s = state_;
    // Taken as seen first, otherwise the output pass below would treat the reload as new and
    // restart the countdown.
    s.reloadWordSeen = shadow_->ShadowUword(kSimulatorReload);
    fsuipc_.ShowSimulatorMessage(kMessageActive);
    for (const IdentityQuery& q : {kQueryFirmware, kQueryS, kQueryI, kQueryZ}) comms_.QueuePacket(PKT_QUERY, q.sub, q.lo, q.hi);
    comms_.FlushSend();
    // In mode 0 the LNAV and V/S lights come from the program's own courseMode and vsMode and not
    // from the simulator, so they are cleared here with their lights.
    if (mode_ == MODE_FS2004) {
        s.courseMode = false;
        s.nav1Course = shadow_->ShadowUword(kNav1Course);
        SetLed(LED_LNAV, false);
        comms_.FlushSend();
        SetLed(LED_VS, false);
        s.vsMode = false;
        comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_VS, kDisplayOnOff, 0);
        comms_.FlushSend();
    }
    comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_IAS, kDisplayOnOff, 1);
    comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_HDG, kDisplayOnOff, 1);
    comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_ALT, kDisplayOnOff, 1);
    // Starts dark. OutputsLibrary switches it on again if LED 7 is wanted, since that LED has by
    // then been marked as off.
    comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_VS, kDisplayOnOff, 0);
    comms_.FlushSend();
    for (int led = 1; led <= kLedCount; ++led) {
        // SetLed overwrites the wanted state, so it is saved and put back. The off packet goes out
        // whatever was sent before, because the panel may not show what ledSent says.
        const bool wanted = s.ledWanted[led];
        SetLed(led, false);
        s.ledWanted[led] = wanted;   // the next pass lights it again
    }
    comms_.FlushSend();
    s.disengageUp = true;
    // Zeroed values make every nonzero window differ and so be sent again; cleared hold-offs let
    // that happen in the pass below.
    for (int d = 0; d < kDisplayCount; ++d) {
        s.displayed[d] = 0;
        s.holdOffUntilMs[d] = 0;
    }
    s.nav1Course = 0;
    s.iasHold = false;
    s.machHold = false;
    s.iasDisplayKnots = true;
    // These marks make the next output pass in a library, Vexo or Lumora mode resend the window
    // states, even if they haven't changed.
    s.librarySpeedShownSent = -1;
    s.vexoLitSentValid = false;
    s.lumoraDisplaySentValid = false;
    for (int32_t& last : s.efisLastCount) last = -1;
    s.altimeterSixteenths = 0.0f;
    // Comes last, as it depends on all the records cleared above.
    UpdatePanelOutputs();
}
