// What the panel sends, per simulation mode: MCP buttons and switches, the
// window counters, the EFIS counters, identity replies, expansion rows, analog
// channels.
#include <cmath>
#include <cstdlib>

#include "panelinterface/fsuipc_offsets.h"
#include "panelinterface/panel_core.h"
#include "gaugekit/units.h"

namespace {

using namespace offsets;

// An identity reply moves identityDeadlineMs_ this far ahead of Now(), in normal running and in
// the panel check alike.
constexpr uint64_t kIdentityTimeoutMs = 10000;
constexpr uint64_t kIasHoldOffFsMs = 500;     // modes 0 and 9
constexpr uint64_t kHoldOffMs = 2000;
constexpr uint64_t kLumoraSelHoldOffMs = 500;
constexpr int32_t kFirmwareUpgradeBelow = 22;  // 2.2
constexpr int32_t kClimbFpm = 1800;
constexpr int32_t kAltitudeBandFt = 100;
constexpr int32_t kMinimumsLow = -1000;
constexpr int32_t kMinimumsHigh = 15000;
// The working altimeter setting counts sixteenths of a millibar, so the limits are 948 x 16 =
// 15168 and 1084 x 16 = 17344.
constexpr float kAltimeterLow = 15168.0f;      // 948 mb
constexpr float kAltimeterHigh = 17344.0f;     // 1084 mb
constexpr int kKeyD = 68;
// EFIS codes of the minimums knob, side 1 and side 2 (+100).
constexpr int kEfisMinimumsUp = 2;
constexpr int kEfisMinimumsDown = 3;
constexpr int kEfisSide2 = 100;
constexpr int32_t kVexoMinimumsUp = 58;
constexpr int32_t kVexoMinimumsDown = 59;

// One MCP push control: where it sits, and what it sends to each outside target.
struct McpPush {
    int row;
    int bit;            // switch - 1
    int lumoraEntry;
    int libraryCode;    // QEL and ZOMA, 0 none
    // 0 cannot mean "none" here as it does for libraryCode, because CMD L and CMD C really send
    // Vexo command 0 and differ only in the parameter.
    int vexoCommand;    // -1 none
    int vexoParameter;
};
// Rows 1 to 3 only; the switches of row 4 are read by HandleRow4. Mode 0 does not use this table:
// HandleMcpRowMode0 tests the same rows and bits in its own code, so a control that moves has to
// be changed in both places.
constexpr McpPush kMcpPushes[] = {
    {1, 0, 1, 9, 5, 0},    // THR
    {1, 1, 2, 10, 6, 0},   // SPD
    {1, 2, 3, 14, 10, 0},  // LNAV
    {1, 3, 4, 15, 9, 0},   // VNAV
    {1, 4, 5, 16, 8, 0},   // FL CH
    {1, 5, 6, 12, 13, 0},  // HDG HOLD
    {1, 6, 7, 20, 15, 0},  // V/S
    {1, 7, 8, 11, 14, 0},  // ALT HOLD
    {1, 8, 9, 18, 11, 0},  // LOC
    {1, 9, 10, 19, 12, 0}, // APP
    {1, 10, 11, 1, 0, 0},  // CMD L
    {1, 11, 12, 2, 0, 1},  // CMD C
    {2, 0, 13, 3, -1, 0},  // CMD R
    {3, 8, 14, 8, 55, 0},  // IAS knob push
    {3, 9, 15, 13, -1, 0}, // HDG knob push
    {3, 10, 16, 0, 56, 0}, // ALT knob push
};

// Row 4's switches.
constexpr uint16_t kFdLeft = 1u << 0;
constexpr uint16_t kAtArm = 1u << 1;
constexpr uint16_t kSel = 1u << 2;
constexpr uint16_t kDisengage = 1u << 3;   // set = bar up
constexpr uint16_t kFdRight = 1u << 4;

// The Lumora command words and bits, entries 1 to 18.
struct LumoraBit {
    int word;   // 0 = 0x5410, 1 = 0x5412, 2 = 0x5414
    uint16_t mask;
};
// Indexed by McpPush::lumoraEntry. Entry 0 is a filler with an empty mask, 1 to 13 are the buttons
// from THR to CMD R, 14 to 16 the knob pushes, and HandleRow4 uses 17 for SEL and 18 for the
// DISENGAGE bar.
constexpr LumoraBit kLumoraBits[19] = {
    {0, 0},      {1, 0x0020}, {1, 0x0040}, {1, 0x0800}, {1, 0x0400}, {1, 0x0100}, {1, 0x0200},
    {2, 0x0800}, {1, 0x4000}, {1, 0x1000}, {1, 0x2000}, {2, 0x0001}, {2, 0x0002}, {2, 0x0010},
    {0, 0x0400}, {0, 0x0800}, {0, 0x1000}, {1, 0x0080}, {2, 0x0400},
};
constexpr uint16_t kLumoraWordOffsets[3] = {kLumoraCommand0, kLumoraCommand1, kLumoraCommand2};

// A full circle is 65536 units, so 90 degrees gives 16384 and, with the 5 added, 16389.
int32_t HeadingBugWord(double degrees) { return RoundToInt(degrees / 360.0 * 65536.0) + 5; }
// Metres with 16 fractional bits. The 32-bit result is full at 32768 m; RoundToInt holds a larger
// altitude at the limit instead of letting it wrap.
int32_t AltitudeBugDword(int32_t feet) { return RoundToInt(feet / kFeetPerMetreFsuipc * 65536.0); }

}  // namespace

// Empties the serial input of whole packets and acts on each one. The FSUIPC writes of the
// handlers fall between BeginFsuipcRequests and FsuipcProcess, so a new handler that writes to
// FSUIPC belongs inside this bracket.
void PanelCore::ProcessPanelPackets() {
    fsuipc_.BeginFsuipcRequests();
    // Runs before the input is read, so the codes that HandleEfisCounter queues further down are
    // not part of this write.
    ext_.WriteEfisQueue();
    // Less than one whole packet stays in the input until a later call brings the rest.
    while (comms_.InputCount() > kPacketBytes - 1) {
        if (comms_.PacketChecksum() != 0) {
            comms_.ConsumeInput(1);   // no start byte: one byte at a time until five check again
            continue;
        }
        // Copied out before ConsumeInput, since the input moves on before the handlers use the
        // packet.
        const PanelPacket packet = comms_.LastPacket();
        if (ui_.PacketLogChecked() && packet.type != PKT_IDENTITY && packet.type != kUnloggedPacketType) {
            ui_.LogPacket(FormatPacketLogLine(packet));
        }
        comms_.ConsumeInput(kPacketBytes);
        // In the panel check the packets only drive the display and the EFIS decoding, and
        // DispatchPacket with its outputs to the simulation is bypassed.
        if (panelCheck_) {
            ShowPanelCheckPacket(packet);
        } else {
            DispatchPacket(packet);
        }
    }
    fsuipc_.FsuipcProcess();
}

// Shows raw panel values on the Home page for testing the hardware. Unlike HandleIdentity it
// stores nothing in the settings and raises no firmware message. Switch rows and analog packets
// get no further than DecodeEfisPanels.
void PanelCore::ShowPanelCheckPacket(const PanelPacket& packet) {
    ext_.DecodeEfisPanels(packet);
    if (packet.type == PKT_IDENTITY) {
        if (packet.sub == kIdentitySerial) ui_.SetStatus(STATUS_SERIAL, "Serial Number: " + std::to_string(PacketValue(packet)));
        if (packet.sub == kIdentityFirmware) {
            ui_.SetStatus(STATUS_FIRMWARE,
                          "Firmware Version: " + std::to_string(packet.lo) + "." + std::to_string(packet.hi));
        }
        ui_.SetStatus(STATUS_MCP, "MCP: Active");
        identityDeadlineMs_ = Now() + kIdentityTimeoutMs;
        return;
    }
    if (packet.type != PKT_COUNTER) return;
    const int32_t value = PacketValue(packet);
    switch (packet.sub) {
        case 0: ui_.SetLabel(LABEL_IAS, std::to_string(value)); break;
        case 1: ui_.SetLabel(LABEL_HDG, FormatZeroPadded(3, value)); break;
        // The counter holds hundreds of feet, so 350 is shown as 35000. Zero is a case of its own
        // because it would otherwise appear as a single digit.
        case 2: ui_.SetLabel(LABEL_ALT, value == 0 ? "00000" : std::to_string(value * 100)); break;
        // The one counter here read as signed, since a descent is negative; ShowVerticalSpeed
        // takes it in hundreds of feet per minute.
        case 3: ShowVerticalSpeed(PacketSignedValue(packet)); break;
        case 4: ui_.SetLabel(LABEL_DHMDA, std::to_string(value)); break;
        case 5: ui_.SetLabel(LABEL_INHPA, std::to_string(value)); break;
        case 6: ui_.SetLabel(LABEL_DHMDA2, std::to_string(value)); break;
        case 7: ui_.SetLabel(LABEL_INHPA2, std::to_string(value)); break;
        default: break;
    }
}

void PanelCore::DispatchPacket(const PanelPacket& packet) {
    switch (packet.type) {
        case PKT_SWITCH_ROW:
            if (packet.sub < kFirstMcpRowAddress) {
                HandleExpansionRow(packet);
            } else {
                // The MCP rows repeat every six addresses: a sub of 24 gives row 1, 27 gives row
                // 4, and 28 and 29 give rows 5 and 6, which are ignored. The low byte carries
                // switches 1 to 8 and the high byte 9 to 16.
                const int row = packet.sub % 6 + 1;
                if (row <= 4) HandleMcpRow(row, static_cast<uint16_t>(packet.lo | (packet.hi << 8)));
            }
            // The handlers only change the copies in state_.lumoraCommand. Writing after the whole
            // row lets several switches of one packet go out together.
            if (mode_ == MODE_LUMORA) WriteLumoraWords();
            break;
        case PKT_RESYNC_REQUEST:
            ResyncPanel();
            break;
        case PKT_IDENTITY:
            HandleIdentity(packet);
            break;
        case PKT_COUNTER:
            HandleCounter(packet);
            break;
        case PKT_ANALOG:
            HandleAnalog(packet);
            break;
        default:
            break;
    }
}

void PanelCore::HandleIdentity(const PanelPacket& packet) {
    const int32_t value = PacketValue(packet);
    switch (packet.sub) {
        case kIdentitySerial:
            ui_.SetStatus(STATUS_SERIAL, "Serial Number: " + std::to_string(value));
            settings_.WriteInteger("Data", "n", value);
            break;
        case kIdentityFirmware: {
            ui_.SetStatus(STATUS_FIRMWARE, "Firmware Version: " + std::to_string(packet.lo) + "." + std::to_string(packet.hi));
            // Major and minor become one number: bytes 2 and 1 give 21, which is below 22 and
            // brings the upgrade message, while 2 and 2 give 22 and do not.
            const int32_t version = packet.lo * 10 + packet.hi;
            settings_.WriteInteger("Data", "v", version);
            if (version < kFirmwareUpgradeBelow && !state_.firmwareMessageShown) {
                // Set before the box opens, so that an identity reply handled while the box is up
                // cannot open a second one.
                state_.firmwareMessageShown = true;
                ui_.ShowMessage(kMessageFirmwareUpgrade);
            }
            break;
        }
        case kIdentityI:
            state_.identityI = value;
            settings_.WriteInteger("Data", "i", value);
            break;
        case kIdentityS:
            settings_.WriteInteger("Data", "s", value);
            break;
        default:
            break;
    }
    // Reached for an unknown sub too: whatever the reply says, it proves that the panel is alive
    // and renews the deadline.
    ui_.SetStatus(STATUS_MCP, "MCP: Active");
    identityDeadlineMs_ = Now() + kIdentityTimeoutMs;
}

// The row handed on is the packet's sub (0 to 23); the switch table's row is sub + 1.
void PanelCore::HandleExpansionRow(const PanelPacket& packet) {
    const int row = packet.sub;
    // Each packet carries the state of all 16 switches of its row. Switch 11, for example, is in
    // the high byte under mask 0x04, as (11 - 1) % 8 = 2.
    for (int sw = 1; sw <= 16; ++sw) {
        const uint8_t byte = sw <= 8 ? packet.lo : packet.hi;
        const uint8_t mask = static_cast<uint8_t>(1u << ((sw - 1) % 8));
        const bool set = (byte & mask) != 0;
        // Switches 1 to 12 belong to the switch grid and 13 to 16 to the joystick dialog. While
        // the matching dialog is visible its switches only select or teach, and the user's
        // functions do not run.
        if (sw <= 12) {
            if (ui_.IsSwitchGridVisible()) {
                if (set) ext_.SelectSwitchCell(row, sw);
            } else {
                // Called for switches that are off as well, with the byte and the mask, so that
                // the receiver can tell on from off.
                ext_.DispatchUserSwitch(byte, mask, row, sw);
            }
        } else if (ui_.IsJoystickDialogVisible()) {
            // Rows 12 to 15 carry the joystick buttons.
            if (set && packet.sub >= 12 && packet.sub <= 15) ext_.LearnJoystickButton((packet.sub - 12) * 4 + (sw - 12));
        } else {
            ext_.DispatchUserSwitch(byte, mask, row, sw);
        }
    }
}

// Flips the entry's bit in the local copy if the switch is set. The bit has no fixed pressed
// level: each press inverts it, so the copy must be kept between presses. The entry is not checked
// and must be 0 to 18.
void PanelCore::ToggleLumoraBit(uint16_t bits, uint16_t mask, int entry) {
    if (!IsBitSet(bits, mask)) return;
    state_.lumoraCommand[kLumoraBits[entry].word] ^= kLumoraBits[entry].mask;
}

void PanelCore::WriteLumoraWords() {
    for (int i = 0; i < 3; ++i) fsuipc_.FsuipcWriteWord(kLumoraWordOffsets[i], state_.lumoraCommand[i]);
}

// Sends the pushes of rows 1 to 3 to the target of the current mode. Row 4 is taken first because
// its switches matter in mode 9 too, where the pushes are ignored.
void PanelCore::HandleMcpRow(int row, uint16_t bits) {
    if (row == 4) {
        HandleRow4(bits);
        return;
    }
    if (mode_ == MODE_PELBROOK) return;
    if (mode_ == MODE_FS2004) {
        std::string message;
        HandleMcpRowMode0(row, bits, &message);
        // Shown once after the whole row, so several buttons in one packet cause one message at
        // most.
        if (!message.empty()) fsuipc_.ShowSimulatorMessage(message);
        return;
    }
    // No break after a match: buttons pressed together are all sent, in table order.
    for (const McpPush& push : kMcpPushes) {
        const uint16_t mask = static_cast<uint16_t>(1u << push.bit);
        if (push.row != row || !IsBitSet(bits, mask)) continue;
        switch (mode_) {
            case MODE_LUMORA:
                ToggleLumoraBit(bits, mask, push.lumoraEntry);
                break;
            case MODE_QEL:
                if (push.libraryCode != 0) libs_.sendQelCommand(push.libraryCode, 1);
                break;
            case MODE_ZOMA:
                if (push.libraryCode != 0) libs_.sendZomaCommand(push.libraryCode, 1);
                break;
            case MODE_VEXO:
                if (push.vexoCommand >= 0) libs_.sendVexoCommand(kVexoGroupMcp, push.vexoCommand, push.vexoParameter);
                break;
            default:
                break;
        }
    }
}

// Mode 0: the simulator's own autopilot. The bar condition is the DISENGAGE bar
// up with the autopilot master on.
void PanelCore::HandleMcpRowMode0(int row, uint16_t bits, std::string* message) {
    McpState& s = state_;
    // The hold flags and autopilotMaster are what the outputs last read from the simulator. The
    // buttons below write the opposite of them and leave the flags alone, so a flag changes only
    // when the outputs read it again.
    const bool bar = s.disengageUp && s.autopilotMaster;
    const auto pressed = [bits](int bit) { return (bits & (1u << bit)) != 0; };
    // The first text wins: THR and CMD C in one packet show only the THR message.
    const auto note = [message](const char* text) {
        if (message->empty()) *message = text;
    };
    if (row == 1) {
        if (pressed(0) || pressed(3) || pressed(4)) note(kMessageNoFunction);
        if (pressed(1)) {
            // Either hold counts as on and both are cleared together; otherwise the hold that
            // matches the window's unit, knots or Mach, is switched on.
            if (s.iasHold || s.machHold) {
                fsuipc_.FsuipcWriteDword(kIasHold, 0);
                fsuipc_.FsuipcWriteDword(kMachHold, 0);
            } else {
                fsuipc_.FsuipcWriteDword(s.iasDisplayKnots ? kIasHold : kMachHold, 1);
            }
        }
        // LNAV lends the HDG window to the NAV1 course. While courseMode is on,
        // HandleWindowCounter writes the knob to the course instead of the heading bug, and HDG
        // HOLD and the heading knob push do nothing. Leaving it shows the magnetic heading and
        // gives the HDG HOLD light back its state.
        if (pressed(2)) {
            s.courseMode = !s.courseMode;
            if (s.courseMode) {
                s.nav1Course = shadow_->ShadowUword(kNav1Course);
                SendDisplay(DISPLAY_HDG, s.nav1Course);
                SetLed(LED_LNAV, true);
                SetLed(LED_HDG_HOLD, false);
            } else {
                SendDisplay(DISPLAY_HDG, s.magneticHeadingDeg);
                SetLed(LED_LNAV, false);
                SetLed(LED_HDG_HOLD, s.headingHold);
            }
            comms_.FlushSend();
        }
        if (pressed(5) && !s.courseMode && bar) fsuipc_.FsuipcWriteDword(kHeadingHold, s.headingHold ? 0 : 1);
        if (pressed(6)) {
            const int32_t selectedFt = s.displayed[DISPLAY_ALT] * 100;
            if (s.vsMode) {
                SetLed(LED_VS, false);
                s.vsMode = false;
                comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_VS, kDisplayOnOff, 0);
                // Leaving V/S mode does not stop the climb or descent: the simulator gets 1800
                // ft/min towards the selected altitude.
                fsuipc_.FsuipcWriteWord(kVerticalSpeedBug, selectedFt > s.altitudeFt ? kClimbFpm : -kClimbFpm);
            } else if (s.altitudeHold && std::abs(s.altitudeFt - selectedFt) > kAltitudeBandFt) {
                const int32_t vs = shadow_->ShadowWord(kVerticalSpeedBug) / 100;
                SendDisplay(DISPLAY_VS, vs);
                SetLed(LED_VS, true);
                s.vsMode = true;
                comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_VS, kDisplayOnOff, 1);
            }
            comms_.FlushSend();
        }
        if (pressed(7) && bar) fsuipc_.FsuipcWriteDword(kAltitudeHold, s.altitudeHold ? 0 : 1);
        if (pressed(8) && bar) fsuipc_.FsuipcWriteDword(kNav1Hold, s.nav1Hold ? 0 : 1);
        // Both holds are set from approachHold alone, so the glide slope follows the approach even
        // if its own flag differed.
        if (pressed(9) && bar) {
            const int32_t on = s.approachHold ? 0 : 1;
            fsuipc_.FsuipcWriteDword(kApproachHold, on);
            fsuipc_.FsuipcWriteDword(kGlideSlopeHold, on);
        }
        if (pressed(10)) {
            // Tests only the bar's position, not "bar", which also needs the master that this
            // button is there to switch on. Switching off is done by the bar in HandleRow4.
            if (!s.disengageUp) {
                note(kMessageDisengage);
            } else {
                fsuipc_.FsuipcWriteWord(kAutopilotMaster, 1);
            }
        }
        if (pressed(11)) note(kMessageCmdC);
    } else if (row == 2) {
        if (pressed(0)) note(kMessageCmdR);
    } else if (row == 3) {
        if (pressed(8) && bar) {
            // The simulator's value is in 1/128 knot: 32000 becomes 250. The push takes the
            // present speed as the selected one, shows it in knots and turns the speed hold on.
            const int32_t ias = RoundToInt(shadow_->ShadowDword(kIndicatedAirspeed) / 128.0);
            SendDisplay(DISPLAY_IAS, ias);
            comms_.QueuePacket(PKT_DISPLAY_CONTROL, DISPLAY_IAS, kDisplayMachFormat, 0);
            comms_.FlushSend();
            fsuipc_.FsuipcWriteWord(kIasBug, ias);
            fsuipc_.FsuipcWriteDword(kIasHold, 1);
        }
        if (pressed(9) && !s.courseMode && bar) {
            const int32_t d = s.trueHeadingDeg - s.magneticVariationDeg;
            fsuipc_.FsuipcWriteWord(kHeadingBug, HeadingBugWord(d));
            fsuipc_.FsuipcWriteDword(kHeadingHold, 1);
            // Brought into 0 to 359 even for a negative difference: true 5 less a variation of 10
            // is -5 and shows 355. The second remainder is needed because in C++ the first keeps
            // the sign, so that -400 gives -40 and then 320.
            SendDisplay(DISPLAY_HDG, ((d + 360) % 360 + 360) % 360);
            comms_.FlushSend();
        }
        if (pressed(10) && bar) {
            const int32_t selected = s.altitudeFt / 100;
            SendDisplay(DISPLAY_ALT, selected);
            comms_.FlushSend();
            fsuipc_.FsuipcWriteDword(kAltitudeBug, AltitudeBugDword(selected * 100));
            fsuipc_.FsuipcWriteDword(kAltitudeHold, 1);
        }
    }
}

// Row 4 holds switches with a position, unlike the pushes of the other rows. Each packet states
// all five, so every call passes on the whole row and not just the switch that moved.
void PanelCore::HandleRow4(uint16_t bits) {
    McpState& s = state_;
    const bool fdLeft = (bits & kFdLeft) != 0;
    const bool atArm = (bits & kAtArm) != 0;
    const bool sel = (bits & kSel) != 0;
    const bool barUp = (bits & kDisengage) != 0;
    const bool fdRight = (bits & kFdRight) != 0;
    switch (mode_) {
        case MODE_FS2004:
            fsuipc_.FsuipcWriteWord(kFlightDirector, fdLeft ? 1 : 0);
            if (atArm) {
                fsuipc_.FsuipcWriteWord(kAutothrottleArm, 1);
            } else {
                fsuipc_.FsuipcWriteDword(kIasHold, 0);
                fsuipc_.FsuipcWriteDword(kMachHold, 0);
                fsuipc_.FsuipcWriteWord(kAutothrottleArm, 0);
            }
            // SEL changes over to the other unit: a window in knots asks for the Mach hold, one in
            // Mach for the speed hold. With neither hold on it has no effect.
            if (sel && (s.iasHold || s.machHold)) fsuipc_.FsuipcWriteDword(s.iasDisplayKnots ? kMachHold : kIasHold, 1);
            // Kept because the buttons arrive in other packets: HandleMcpRowMode0 needs the
            // position for its bar condition and for CMD L. Raising the bar writes nothing;
            // lowering it switches the master off.
            s.disengageUp = barUp;
            if (!barUp) fsuipc_.FsuipcWriteWord(kAutopilotMaster, 0);
            break;
        case MODE_PELBROOK:
            // The simulator has one flight director word here and gets the left switch; both
            // positions are kept for the display clients.
            fsuipc_.FsuipcWriteWord(kFlightDirector, fdLeft ? 1 : 0);
            s.leftFlightDirector = fdLeft;
            s.rightFlightDirector = fdRight;
            break;
        case MODE_LUMORA:
            // Each position has its own bit, and flipping that bit is the signal: left flight
            // director on flips 0x0020, off flips 0x0040. A-T ARM and the right flight director
            // work the same way in word 1.
            s.lumoraCommand[2] ^= fdLeft ? 0x0020 : 0x0040;
            s.lumoraCommand[1] ^= atArm ? 0x0008 : 0x0010;
            if (sel) {
                ToggleLumoraBit(bits, kSel, 17);
                s.holdOffUntilMs[DISPLAY_IAS] = Now() + kLumoraSelHoldOffMs;
            }
            // The mask is passed as the bits too, because the switch's real bit is clear when the
            // bar is down and ToggleLumoraBit would otherwise return at once.
            if (!barUp) ToggleLumoraBit(kDisengage, kDisengage, 18);
            s.disengageUp = barUp;
            s.lumoraCommand[1] ^= fdRight ? 0x0002 : 0x0004;
            break;
        case MODE_QEL:
        case MODE_ZOMA: {
            // Both libraries take the same codes in this row, except that code 25 for the right
            // flight director goes to ZOMA only.
            const auto send = mode_ == MODE_QEL ? libs_.sendQelCommand : libs_.sendZomaCommand;
            send(5, fdLeft ? 1 : 0);
            send(6, atArm ? 1 : 0);
            if (sel) {
                send(7, 1);
                // A deadline of Now() has already passed, so this ends a hold-off still running
                // from the IAS knob, and HoldOffPassed is true again at once.
                s.holdOffUntilMs[DISPLAY_IAS] = Now();
            }
            // The sense is inverted: the libraries get 1 for the bar down.
            send(4, barUp ? 0 : 1);
            if (mode_ == MODE_ZOMA) send(25, fdRight ? 1 : 0);
            break;
        }
        case MODE_VEXO:
            libs_.sendVexoCommand(kVexoGroupMcp, 29, fdLeft ? 1 : 0);
            // This command carries no wanted position, so it is sent only if the switch and the
            // last status read from the aircraft disagree. The DISENGAGE bar below is matched in
            // the same way.
            if (atArm != ((s.vexoStatus & VEXO_AUTOTHROTTLE_ARMED) != 0)) libs_.sendVexoCommand(kVexoGroupMcp, 4, 0);
            if (sel) libs_.sendVexoCommand(kVexoGroupMcp, 7, 0);
            {
                const bool downBit = (s.vexoStatus & VEXO_DISENGAGE_DOWN) != 0;
                if ((barUp && downBit) || (!barUp && !downBit)) libs_.sendVexoCommand(kVexoGroupMcp, 3, 0);
            }
            break;
        default:
            break;
    }
}

void PanelCore::HandleCounter(const PanelPacket& packet) {
    // Subs 0 to 3 are the window counters and 4 to 7 the EFIS counters; higher ones are dropped.
    // Of the windows only V/S can go below zero, so it alone is read as signed.
    if (packet.sub <= DISPLAY_VS) {
        HandleWindowCounter(packet.sub, packet.sub == DISPLAY_VS ? PacketSignedValue(packet) : PacketValue(packet));
    } else if (packet.sub < 4 + kEfisCounters) {
        HandleEfisCounter(packet.sub, PacketValue(packet));
    }
}

// Takes the new absolute value of a window, not a step, and writes it in the units of the mode's
// target. It then records the value and starts the hold-off during which HoldOffPassed stays
// false, so a knob still turning is not overtaken by the target's older value.
void PanelCore::HandleWindowCounter(int display, int32_t v) {
    McpState& s = state_;
    const bool fs = mode_ == MODE_FS2004 || mode_ == MODE_PELBROOK;
    uint64_t holdOff = kHoldOffMs;
    if (display == DISPLAY_IAS && fs) holdOff = kIasHoldOffFsMs;
    bool setDeadline = true;
    switch (mode_) {
        case MODE_FS2004:
        case MODE_PELBROOK:
            if (display == DISPLAY_IAS) {
                if (s.iasDisplayKnots) {
                    fsuipc_.FsuipcWriteWord(kIasBug, v);
                } else {
                    // The Mach window counts thousandths and its last digit is dropped: 787
                    // becomes 780, and 0.780 x 65536 is written as 51118. The shortened value is
                    // also the one recorded in displayed.
                    v = v / 10 * 10;
                    fsuipc_.FsuipcWriteDword(kMachBug, RoundToInt(v / 1000.0 * 65536.0));
                }
            } else if (display == DISPLAY_HDG) {
                if (s.courseMode) {
                    s.nav1Course = v;
                    fsuipc_.FsuipcWriteWord(kNav1Course, v);
                    // A course starts no hold-off; the HDG deadline stays as it was.
                    setDeadline = false;
                } else {
                    fsuipc_.FsuipcWriteWord(kHeadingBug, HeadingBugWord(v));
                }
            } else if (display == DISPLAY_ALT) {
                fsuipc_.FsuipcWriteDword(kAltitudeBug, AltitudeBugDword(v * 100));
                // With altitude hold on and no V/S chosen, the new altitude also needs a vertical
                // speed, so 1800 ft/min towards it is written.
                if (s.altitudeHold && !s.vsMode) {
                    fsuipc_.FsuipcWriteWord(kVerticalSpeedBug, s.altitudeFt < v * 100 ? kClimbFpm : -kClimbFpm);
                }
            } else if (std::abs(s.altitudeFt - s.displayed[DISPLAY_ALT] * 100) > kAltitudeBandFt) {
                fsuipc_.FsuipcWriteWord(kVerticalSpeedBug, v * 100);
                if (mode_ == MODE_PELBROOK) s.clientVerticalSpeedFpm = v * 100;
            }
            break;
        case MODE_LUMORA: {
            static constexpr uint16_t kWindows[4] = {kLumoraIasWindow, kLumoraHeadingWindow, kLumoraAltitudeWindow,
                                                     kLumoraVsWindow};
            if (display == DISPLAY_IAS && s.lumoraMach) {
                fsuipc_.FsuipcWriteWord(kLumoraMachWindow, v / 10);
            } else {
                // Only V/S is multiplied here; the altitude window stays in hundreds of feet,
                // unlike for the libraries below.
                fsuipc_.FsuipcWriteWord(kWindows[display], display == DISPLAY_VS ? v * 100 : v);
            }
            break;
        }
        case MODE_QEL:
        case MODE_ZOMA: {
            static constexpr int kCodes[4] = {24, 22, 21, 23};
            // Altitude and V/S are counted in hundreds: 350 becomes 35000, while speed and heading
            // go out unchanged.
            const int32_t value = display >= DISPLAY_ALT ? v * 100 : v;
            if (mode_ == MODE_QEL) {
                libs_.sendQelCommand(kCodes[display], value);
            } else {
                libs_.sendZomaCommand(kCodes[display], value);
            }
            break;
        }
        case MODE_VEXO: {
            static constexpr int kCommands[4] = {20, 21, 19, 22};
            int32_t value = display >= DISPLAY_ALT ? v * 100 : v;
            // Replaces the value above for the speed window. Knots go out in thousandths, so 250
            // becomes 250000; with vexoMach set, the Mach thousandths lose their last digit, so
            // 787 becomes 780.
            if (display == DISPLAY_IAS) value = s.vexoMach == 0 ? v * 1000 : v / 10 * 10;
            libs_.sendVexoCommand(kVexoGroupMcp, kCommands[display], value);
            break;
        }
        default:
            // Without a known target nothing is recorded either, and displayed and the deadlines
            // keep their values.
            return;
    }
    s.displayed[display] = v;
    if (setDeadline) s.holdOffUntilMs[display] = Now() + holdOff;
}

// Turns the EFIS counters into steps. Subs 4 and 6 are the minimums knobs of sides 1 and 2, 5 and
// 7 the altimeter knobs. Both altimeter knobs move the same setting, whereas each side has its own
// minimums.
void PanelCore::HandleEfisCounter(int sub, int32_t v) {
    McpState& s = state_;
    const int index = sub - 4;
    // The stored count starts at -1, so the first packet only sets the reference and does not
    // count as a turn from zero.
    const int32_t delta = s.efisLastCount[index] < 0 ? 0 : EncoderDelta(v, s.efisLastCount[index]);
    s.efisLastCount[index] = v;
    const int side = index / 2;
    if (sub == 4 || sub == 6) {
        const int base = side == 0 ? 0 : kEfisSide2;
        if (delta > 0) {
            ext_.QueueEfisCode(base + kEfisMinimumsUp, delta);
        } else {
            ext_.QueueEfisCode(base + kEfisMinimumsDown, -delta);
        }
        // Ten per count, held within the limits: 14990 and two counts up would be 15010 and stays
        // at 15000.
        int32_t minimums = s.efisMinimums[side] + delta * 10;
        if (minimums < kMinimumsLow) minimums = kMinimumsLow;
        if (minimums > kMinimumsHigh) minimums = kMinimumsHigh;
        s.efisMinimums[side] = minimums;
        // Only side 1's knob reaches the aircraft libraries. QEL and ZOMA get a keystroke with the
        // number of counts and the direction; Vexo gets a single command however many counts the
        // packet brought.
        if (sub == 4) {
            if ((mode_ == MODE_QEL || mode_ == MODE_ZOMA) && delta != 0) {
                ext_.QueueKeystroke(kKeyD, std::abs(delta), delta < 1);
            } else if (mode_ == MODE_VEXO && delta != 0) {
                libs_.sendVexoCommand(kVexoGroupEfisMinimums, delta > 0 ? kVexoMinimumsUp : kVexoMinimumsDown, 0);
            }
        }
        return;
    }
    // A setting of 0 is none yet: it starts from the simulator's.
    if (s.altimeterSixteenths == 0.0f) s.altimeterSixteenths = shadow_->ShadowUword(kAltimeterSetting);
    // Five sixteenths, or 0.3125 mb, per count: from 16208 (1013 mb) two counts up give 16218,
    // which is 1013.625 mb.
    float setting = s.altimeterSixteenths + static_cast<float>(delta * 5);
    if (setting < kAltimeterLow) setting = kAltimeterLow;
    if (setting > kAltimeterHigh) setting = kAltimeterHigh;
    s.altimeterSixteenths = setting;
    // With STD selected in mode 9 the simulator is not written, but the working setting has
    // already moved and later turns go on from there.
    if (!(mode_ == MODE_PELBROOK && ext_.EfisStdSelected())) {
        fsuipc_.FsuipcWriteWord(kAltimeterSetting, static_cast<int32_t>(setting));
    }
}

void PanelCore::HandleAnalog(const PanelPacket& packet) {
    // Only 16 channels exist; a higher one is ignored.
    if (packet.sub >= kAnalogChannels) return;
    if (ui_.IsJoystickDialogVisible()) {
        // The dialog takes the channel counted from 0, ApplyAnalogChannel below from 1. While the
        // dialog is visible the channel is only shown and its function does not run.
        ext_.ShowAnalogValue(packet.sub, packet.lo);
    } else {
        ext_.ApplyAnalogChannel(packet.sub + 1, packet.lo);
    }
}
