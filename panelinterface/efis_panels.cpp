// The EFIS and EICAS expansion panels: their switches' assignment to a port, the
// port's set-up packets, and their presses turned into codes for the display
// product (FSUIPC 0x5280/0x5281, one a pass, with its handshake), commands of the
// aircraft libraries, keystrokes (mode 2) and the EFIS state the display clients
// receive.
#include <cstring>

#include "panelinterface/comms.h"

#include "panelinterface/panel_core.h"
#include "panelinterface/user_functions.h"

namespace {

// The panel codes of EFIS 1; EFIS 2's are 70 above, the EICAS's 51-60.
constexpr uint32_t kEfis2CodeBase = 70;
constexpr uint32_t kEicasCodeBase = 50;
constexpr int kEicasRow = 5;
// The channels of each EFIS's minimums and barometer knobs.
constexpr uint8_t kEfisChannels[2][2] = {{4, 5}, {6, 7}};
constexpr uint8_t kReleasedPort = 255;
constexpr uint8_t kPortConfigurationMode = 2;

constexpr int32_t kVexoEfisGroup = 45601;
constexpr int32_t kMapRanges[7] = {10, 20, 40, 80, 160, 320, 640};
// In sixteenths of a millibar: 1013.25 * 16 = 16212.
constexpr int32_t kStdAltimeterSixteenths = 16212;   // 1013.25 mb
constexpr uint8_t kVkF11 = 122;
constexpr uint8_t kVkF12 = 123;

// The flight-data record's EFIS block of a side.
uint8_t* EfisBlock(DisplayData& d, int side) { return d.pfd.bytes + (side == 0 ? PFD_EFIS1 : PFD_EFIS2); }
// Copied as bytes, so the target address needs no four-byte alignment.
void PutInt(uint8_t* at, int32_t v) { std::memcpy(at, &v, sizeof(v)); }
// Offsets within a side's EFIS block. The first three each hold a four-byte integer; from
// kPushStates on, each push button has one byte, offsets 16 to 23.
constexpr int kFirstSelector = 4;
constexpr int kSecondSelector = 8;
constexpr int kMapRange = 12;
constexpr int kPushStates = 16;

}  // namespace

// Adds to a ring that WriteEfisQueue empties in the same order. When the limit is reached the new
// code is dropped and the waiting ones stay. Code and value are cut to a byte, which the largest
// EFIS 2 code, 100 + 25 = 125, still fits.
void QueueEfisCode(EfisCodeQueue& queue, int code, int value) {
    if (queue.count >= kKeystrokeQueueLimit) return;
    queue.codes[queue.writeIndex] = static_cast<uint8_t>(code);
    queue.values[queue.writeIndex] = static_cast<uint8_t>(value);
    ++queue.writeIndex;
    ++queue.count;
    if (queue.writeIndex >= kKeystrokeSlots) queue.writeIndex = 0;
}

void UserFunctions::QueueEfisCode(int code, int count) { ::QueueEfisCode(efisCodes, code, count); }

// Sends at most one code a call. The code's own offset serves as the handshake: while its shadow
// holds neither of the two "taken" values, the display product has not fetched the previous code,
// and the queue waits untouched.
void UserFunctions::WriteEfisQueue() {
    EfisCodeQueue& q = efisCodes;
    if (q.count == 0 || shadow_ == nullptr) return;
    const uint8_t last = shadow_->ShadowByte(offsets::kEfisCode);
    if (last != kEfisCodeTaken && last != kEfisCodeTakenToo) return;
    fsuipc_.FsuipcWriteByte(offsets::kEfisCode, q.codes[q.readIndex]);
    fsuipc_.FsuipcWriteByte(offsets::kEfisValue, q.values[q.readIndex]);
    if (ui != nullptr && ui->FsuipcLogChecked()) {
        ui->LogPacket("EFIS/EICAS FSUIPC write: " + std::to_string(q.codes[q.readIndex]) + " " +
                      std::to_string(q.values[q.readIndex]));
    }
    // Until the blocks are read again the code counts as not yet taken.
    shadow_->SetShadowByte(offsets::kEfisCode, q.codes[q.readIndex]);
    ++q.readIndex;
    if (q.readIndex >= kKeystrokeSlots) q.readIndex = 0;
    --q.count;
}

int UserFunctions::Mode() const { return core_ != nullptr ? core_->Mode() : MODE_FS2004; }

// The table counts rows from 1 through all ports, six to a port: port 2, row 3 is table row 6 * 1
// + 3 = 9.
void UserFunctions::AssignSwitch(uint8_t kind, int port, int row, int switchNumber, uint32_t code) {
    SwitchEntry& e = Entry(6 * (port - 1) + row, switchNumber);
    e.kind = kind;
    e.panelCode = code;
}

// Searches the whole table, so the caller need not know which port the panel was on. The code is
// zeroed too, and EfisPress ignores a code of 0.
void UserFunctions::ClearSwitchesOfType(uint8_t kind) {
    for (auto& row : switches.entries) {
        for (SwitchEntry& e : row) {
            if (e.kind == kind) {
                e.kind = SWITCH_NONE;
                e.panelCode = 0;
            }
        }
    }
}

// Sets up one knob channel. The packet numbered 16, which ties the channel to its port, goes last,
// after the channel's other settings. Each packet is flushed before the next is queued. The port
// index counts from 0.
void UserFunctions::ConfigureExpansionPort(uint8_t channel, uint8_t portIndex, uint8_t wiring) {
    if (comms_ == nullptr) return;
    const uint8_t packets[8][4] = {{17, channel, wiring, 0x21}, {18, channel, 0, 0},       {19, channel, 0x80, 0},
                                   {20, channel, 0xFF, 0xFF},   {21, channel, 0xFF, 0xFF}, {22, channel, 0, 0},
                                   {23, channel, 0xFF, 0},      {16, channel, portIndex, kPortConfigurationMode}};
    for (const auto& p : packets) {
        comms_->QueuePacket(p[0], p[1], p[2], p[3]);
        comms_->FlushSend();
    }
}

// Moves an EFIS panel to port 1 to 4, or takes it off with port 0; other values change nothing.
// The EICAS panel follows EFIS 1 in both cases.
void UserFunctions::SelectEfisPort(int efisPanel, int port) {
    if (port < 0 || port > 4 || (efisPanel != EFIS_PANEL_1 && efisPanel != EFIS_PANEL_2)) return;
    const uint8_t kind = efisPanel == EFIS_PANEL_1 ? SWITCH_EFIS1 : SWITCH_EFIS2;
    const uint32_t base = efisPanel == EFIS_PANEL_1 ? 0 : kEfis2CodeBase;
    // The old assignment goes first: ClearSwitchesOfType works by kind and would wipe the new
    // entries if it ran after them. Both knob channels are released from the old port as well.
    if (efisPort[efisPanel] != 0) {
        ClearSwitchesOfType(kind);
        for (uint8_t channel : kEfisChannels[efisPanel]) {
            if (comms_ == nullptr) break;
            comms_->QueuePacket(16, channel, kReleasedPort, kPortConfigurationMode);
            comms_->FlushSend();
        }
    }
    efisPort[efisPanel] = port;
    if (port != 0) {
        // Together the rows give the codes 1 to 25 that EfisPress splits up: row 1 gives 1 to 8,
        // row 3 gives 9 and 10, row 4 gives 11 to 21, row 2 gives 22 to 25. EFIS 2 adds 70, so its
        // last code is 95.
        for (int s = 1; s <= 8; ++s) AssignSwitch(kind, port, 1, s, base + static_cast<uint32_t>(s));
        for (int s = 1; s <= 4; ++s) AssignSwitch(kind, port, 3, s, 0);   // held by the panel
        AssignSwitch(kind, port, 3, 9, base + 9);
        AssignSwitch(kind, port, 3, 10, base + 10);
        for (int s = 1; s <= 11; ++s) AssignSwitch(kind, port, 4, s, base + 10 + static_cast<uint32_t>(s));
        for (int s = 1; s <= 4; ++s) AssignSwitch(kind, port, 2, s, base + 21 + static_cast<uint32_t>(s));
        ConfigureExpansionPort(kEfisChannels[efisPanel][0], static_cast<uint8_t>(port - 1), 0);
        ConfigureExpansionPort(kEfisChannels[efisPanel][1], static_cast<uint8_t>(port - 1), 1);
    }
    if (efisPanel == EFIS_PANEL_1) {
        // The EICAS panel shares the EFIS 1 panel's port, on its row 5.
        if (efisPort[EICAS_PANEL] != 0) ClearSwitchesOfType(SWITCH_EICAS);
        efisPort[EICAS_PANEL] = port;
        if (port != 0) {
            for (int i = 1; i <= 10; ++i) AssignSwitch(SWITCH_EICAS, port, kEicasRow, i, kEicasCodeBase + static_cast<uint32_t>(i));
        }
    }
}

// Runs for releases as well as presses, because a selector reaching its centre shows only as
// contacts opening. The row counts from 0 here, unlike in AssignSwitch: the selectors of port 2
// are on row 6 * 1 + 1 = 7.
void UserFunctions::DispatchEfisSwitch(const SwitchEntry& entry, bool pressed, uint8_t byte, int row) {
    if (pressed) EfisPress(entry.panelCode);
    // Row 2 of an EFIS port holds the selectors, whose centres are no switch.
    for (int side = 0; side < 2; ++side) {
        const int port = efisPort[side];
        if (port != 0 && row == 6 * (port - 1) + 1) EfisCentreChecks(side, byte);
    }
}

// Each selector has two contacts, and its centre is both of them open. The remembered codes 1 and
// 2 stand for the centres; they cannot be mistaken for the end positions 22 to 25 that EfisPress
// stores in the same fields. Comparing with them makes a centre count once, however often the row
// is reported.
void UserFunctions::EfisCentreChecks(int side, uint8_t low) {
    EfisSide& e = efisSides[side];
    uint8_t* block = EfisBlock(displayData, side);
    const int base = side == 0 ? 0 : 100;
    const bool vexo = side == 0 && Mode() == MODE_VEXO;
    if ((low & 0x03) == 0 && e.firstSelectorCode != 1) {
        ::QueueEfisCode(efisCodes, base + 10, 0);
        e.firstSelectorCode = 1;
        PutInt(block + kFirstSelector, 0);
        if (vexo) libraries.sendVexoCommand(kVexoEfisGroup, 71, 0);
    }
    if ((low & 0x0C) == 0 && e.secondSelectorCode != 2) {
        ::QueueEfisCode(efisCodes, base + 24, 0);
        e.secondSelectorCode = 2;
        PutInt(block + kSecondSelector, 0);
        if (vexo) libraries.sendVexoCommand(kVexoEfisGroup, 74, 0);
    }
}

// Turns a panel code into the display product's code and, depending on the mode, into library
// commands, keystrokes and record fields. EFIS 2 is brought down to the same 1 to 25 and its
// queued codes get 100 added: panel code 73 becomes 3 and queues 100 + 3 + 23 = 126.
void UserFunctions::EfisPress(uint32_t panelCode) {
    if (panelCode >= 51 && panelCode <= 60) {
        ::QueueEfisCode(efisCodes, static_cast<int>(panelCode) - 19, 0);
        return;
    }
    int side = 0;
    int32_t code = static_cast<int32_t>(panelCode);
    if (code >= 71 && code <= 95) {
        side = 1;
        code -= static_cast<int32_t>(kEfis2CodeBase);
    } else if (code < 1 || code > 25) {
        return;
    }
    const int base = side == 0 ? 0 : 100;
    const int mode = Mode();
    const bool vexo = side == 0 && mode == MODE_VEXO;
    const bool zoma = side == 0 && mode == MODE_ZOMA;
    const auto queue = [&](int c) { ::QueueEfisCode(efisCodes, base + c, 0); };
    const auto sendVexo = [&](int32_t command, int32_t parameter) {
        if (vexo) libraries.sendVexoCommand(kVexoEfisGroup, command, parameter);
    };
    EfisSide& e = efisSides[side];
    uint8_t* block = EfisBlock(displayData, side);
    // Mode 2's aircraft moves its map and range by keys, one position a key.
    const auto keys = [&](int32_t& position, int32_t target, uint8_t key) {
        // The position is the caller's own count of where the aircraft stands, so it moves with
        // each key queued. From 1 to a target of 3 two keys go out; on the way down kVkTab is
        // added to each.
        if (side != 0 || mode != MODE_QEL) return;
        for (; position < target; ++position) ::QueueKeystroke(keystrokes, 0, kVkShift, 0, 0, key);
        for (; position > target; --position) ::QueueKeystroke(keystrokes, 0, kVkShift, 0, kVkTab, key);
    };
    if (code <= 2) {
        queue(code + 3);
        sendVexo(66 + code, 0);
    } else if (code <= 8) {
        queue(code + 23);
        // Codes 3 to 8 flip the push bytes 2 to 7; bytes 0 and 1 belong to codes 9 and 10.
        block[kPushStates + code - 1] ^= 1;
        sendVexo(80 + code, 0);
        if (zoma && code >= 4 && code <= 7) {
            static constexpr int32_t kZomaToggles[4] = {60, 63, 61, 62};
            uint8_t& state = zomaToggles[code - 4];
            const int32_t value = state != 1 ? 1 : 0;
            state = static_cast<uint8_t>(value);
            libraries.sendZomaCommand(kZomaToggles[code - 4], value);
        }
    } else if (code == 9) {
        queue(1);
        block[kPushStates] ^= 1;
        sendVexo(61, 0);
    } else if (code == 10) {
        queue(6);
        efisStd = !efisStd;
        // Standard pressure is one state for both sides, so either panel's button changes both
        // blocks.
        for (int s = 0; s < 2; ++s) EfisBlock(displayData, s)[kPushStates + 1] = efisStd ? 1 : 0;
        sendVexo(66, 0);
        if (mode == MODE_PELBROOK) {
            // The setting written on leaving standard is the core's current one with its fraction
            // cut off, or 0 without a core.
            const int32_t setting = efisStd ? kStdAltimeterSixteenths
                                            : static_cast<int32_t>(core_ != nullptr ? core_->State().altimeterSixteenths : 0.0f);
            fsuipc_.FsuipcWriteWord(offsets::kAltimeterSetting, setting);
        }
    } else if (code <= 14) {
        // Only the queued code depends on a change of position. The library commands and keys
        // below also go out when the same position is reported again; the keys then find the
        // target already reached.
        if (code != e.mapCode) {
            queue(code + 1);
            e.mapCode = code;
        }
        sendVexo(77, code - 11);
        static constexpr int32_t kZomaMap[4] = {56, 55, 57, 58};
        if (zoma) libraries.sendZomaCommand(kZomaMap[code - 11], 1);
        keys(e.keyMapPosition, code - 10, kVkF12);
    } else if (code <= 21) {
        // Code 18, for example, queues 19, stores kMapRanges[3] = 80, and sends parameter 4 to one
        // library or command 46 + 3 = 49 to the other.
        if (code != e.rangeCode) {
            queue(code + 1);
            e.rangeCode = code;
            PutInt(block + kMapRange, kMapRanges[code - 15]);
            sendVexo(81, code - 14);
            if (zoma && code <= 20) libraries.sendZomaCommand(46 + code - 15, 1);
        }
        // The seventh range, 640, has no key position, just as it has no command in the block
        // above.
        if (code <= 20) keys(e.keyRangePosition, code - 14, kVkF11);
    } else if (code <= 23) {
        // With the centre from EfisCentreChecks, the first selector queues 9, 10 or 11 and stores
        // 1, 0 or 2; the second queues 23, 24 or 25 and stores its value likewise.
        if (code != e.firstSelectorCode) {
            queue(code == 22 ? 9 : 11);
            e.firstSelectorCode = code;
            PutInt(block + kFirstSelector, code - 21);
            sendVexo(71, code - 21);
        }
    } else {
        if (code != e.secondSelectorCode) {
            queue(code == 24 ? 23 : 25);
            e.secondSelectorCode = code;
            PutInt(block + kSecondSelector, code - 23);
            sendVexo(74, code - 23);
        }
    }
}

namespace {

constexpr int kNoImage = -1;
// The lamp images must be numbered without gaps from IMG_MCP_THR, in the order of the LEDs. The
// remaining positions follow no such order and are listed singly.
int McpIndicatorImage(int position) {
    if (position >= 1 && position <= kLedCount) return IMG_MCP_THR + position - 1;
    switch (position) {
        case 14: return IMG_MCP_IAS;
        case 15: return IMG_MCP_HDG;
        case 16: return IMG_MCP_ALT;
        case 19: return IMG_MCP_SEL;
        case 17: return IMG_MCP_FD_LEFT;
        case 18: return IMG_MCP_AT_ARM;
        case 20: return IMG_MCP_DISENGAGE;
        case 21: return IMG_MCP_FD_RIGHT;
        default: return kNoImage;
    }
}

}  // namespace

// Records one MCP switch or lamp position, shows its image, and passes it on to the LEDs.
// Positions count from 1 to 21; others are ignored.
void UserFunctions::SetMcpIndicator(int position, uint16_t value, uint16_t mask) {
    if (position < 1 || position > 21) return;
    mcpIndicator[position] = IsBitSet(value, mask);
    const int image = McpIndicatorImage(position);
    if (ui != nullptr && image != kNoImage) ui->SetImageVisible(static_cast<HomeImage>(image), mcpIndicator[position]);
    if (core_ == nullptr) return;
    // These four switches held together light every LED. Position 19 lies between them but takes
    // no part.
    if (mcpIndicator[17] && mcpIndicator[18] && mcpIndicator[20] && mcpIndicator[21]) {
        for (int led = 1; led <= kLedCount; ++led) core_->SetLed(led, true);
        fullLedTest = true;
    } else {
        // The first change that ends the combination darkens all LEDs. Each then lights again when
        // its own position is next decoded, since only the current position is set below.
        if (fullLedTest) {
            for (int led = 1; led <= kLedCount; ++led) core_->SetLed(led, false);
            fullLedTest = false;
        }
        if (position <= kLedCount) core_->SetLed(position, mcpIndicator[position]);
    }
    if (comms_ != nullptr) comms_->FlushSend();
    if (ui != nullptr) ui->SetLabelVisible(LABEL_ALL_LED_ON, fullLedTest);
}

void UserFunctions::DecodeEfisPanels(const PanelPacket& packet) {
    if (packet.type != PKT_SWITCH_ROW) return;
    const uint16_t bits = static_cast<uint16_t>(packet.lo | (packet.hi << 8));
    // Handled before the check for a user interface, because these rows drive the LEDs as well as
    // the images. The 21 positions are spread over four rows: 12, 1, 3 and 5.
    if (packet.sub >= kSwitchRows) {
        switch (packet.sub % 6) {
            case 0:
                for (int b = 0; b < 12; ++b) SetMcpIndicator(b + 1, bits, static_cast<uint16_t>(1u << b));
                break;
            case 1: SetMcpIndicator(13, bits, 0x0001); break;
            case 2:
                for (int b = 0; b < 3; ++b) SetMcpIndicator(14 + b, bits, static_cast<uint16_t>(0x100u << b));
                break;
            case 3:
                for (int b = 0; b < 5; ++b) SetMcpIndicator(17 + b, bits, static_cast<uint16_t>(1u << b));
                break;
            default: break;
        }
        return;
    }
    if (ui == nullptr) return;
    // The packet's row counts from 0 through all ports: 7 is port 2, row 2.
    const int port = packet.sub / 6 + 1;
    const int row = packet.sub % 6 + 1;
    const auto showBitImages = [this, bits](int firstImage, int count, uint16_t firstMask) {
        for (int b = 0; b < count; ++b) {
            ui->SetImageVisible(static_cast<HomeImage>(firstImage + b), IsBitSet(bits, static_cast<uint16_t>(firstMask << b)));
        }
    };
    if (efisPort[EICAS_PANEL] == port && row == 5) {
        showBitImages(IMG_EICAS_ENG, 8, 0x0001);
        // The last two of the ten EICAS switches are in the high byte, so their mask starts at
        // 0x0100.
        showBitImages(IMG_EICAS_ENG + 8, 2, 0x0100);
    }
    for (int side = 0; side < 2; ++side) {
        if (efisPort[side] != port) continue;
        const int keys = side == 0 ? IMG_EFIS_FPV : IMG_EFIS2_FPV;
        if (row == 1) showBitImages(keys, 8, 0x0001);
        if (row == 3) showBitImages(keys + 8, 2, 0x0100);
        if (row == 2) {
            const HomeImage first = side == 0 ? IMG_EFIS_LEFT_TOP : IMG_EFIS2_LEFT_TOP;
            // Within each pair the images are numbered the other way round from the bits: bits 0
            // to 3 show first, first - 1, first + 2 and first + 1.
            const HomeImage images[4] = {first, static_cast<HomeImage>(first - 1), static_cast<HomeImage>(first + 2),
                                         static_cast<HomeImage>(first + 1)};
            for (int b = 0; b < 4; ++b) ui->SetImageVisible(images[b], IsBitSet(bits, 1u << b));
        } else if (row == 4) {
            const HomeLabel map = side == 0 ? LABEL_EFIS_MAP : LABEL_EFIS_MAP2;
            const HomeLabel range = side == 0 ? LABEL_EFIS_RANGE : LABEL_EFIS_RANGE2;
            // Bits 0 to 3 are the map positions and bits 4 to 10 the ranges. A label is written
            // only for a closed contact, so between two positions it keeps the last number.
            for (int b = 0; b < 4; ++b) {
                if (IsBitSet(bits, 1u << b)) ui->SetLabel(map, std::to_string(b + 1));
            }
            for (int b = 0; b < 7; ++b) {
                if (IsBitSet(bits, 0x10u << b)) ui->SetLabel(range, std::to_string(b + 1));
            }
        }
    }
}
