/*
 * Plays the panel's side of the serial link over a pseudo-terminal pair, with no thread of its
 * own: incoming bytes wait until the caller runs Poll, which cuts them into packets and passes
 * them to Handle. Handle updates the stored display, LED and brightness state or answers through
 * SendPacket, the route that Turn and the switch methods also take. Turn and Handle share the
 * counters and displays, so a turn continues from the last value set by either side. Open has to
 * succeed before anything is sent or polled.
 */
#include "simpanel/simulated_panel.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The panel's LED table: driver address and segments of LEDs 1 to 13.
struct Led {
    // Bus address as it arrives in a packet's sub; subtracting kFirstDriver gives the index into
    // segments_.
    uint8_t address;
    // Bits across the packet's lo and hi bytes. A pattern may straddle both: 0x03E0 is lo 0xE0 and
    // hi 0x03.
    uint16_t pattern;
};
constexpr Led kLeds[13] = {
    {208, 0x001F}, {208, 0x03E0}, {209, 0x007C}, {209, 0x0F80}, {210, 0x01F0}, {211, 0x003E}, {211, 0x07C0},
    {212, 0x00F8}, {213, 0x001F}, {213, 0x03E0}, {214, 0x007C}, {214, 0x0F80}, {215, 0x00F0},
};
constexpr uint8_t kFirstDriver = 208;
constexpr uint16_t kSerialNumber = 1904;

}  // namespace

SimulatedPanel::~SimulatedPanel() {
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
}

bool SimulatedPanel::Open() {
    char name[128] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return false;
    // Raw from the start, or the line discipline would echo the panel's own bytes.
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    // Poll reads until nothing is left, so a blocking master would hang it there. SendRaw has to
    // cope with EAGAIN for the same reason.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    devicePath_ = name;
    return true;
}

void SimulatedPanel::SendRaw(const uint8_t* bytes, size_t count) {
    size_t written = 0;
    while (written < count) {
        // A write may take only part of the bytes, so the loop goes on from the first unsent one.
        const ssize_t n = write(master_, bytes + written, count - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        } else {
            // A full buffer is waited on in 10 ms steps with no overall limit, so the call lasts
            // until the other end reads.
            pollfd room{master_, POLLOUT, 0};
            poll(&room, 1, 10);
        }
    }
}

void SimulatedPanel::SendPacket(uint8_t type, uint8_t sub, uint8_t lo, uint8_t hi) {
    const uint8_t bytes[5] = {type, sub, lo, hi, PacketCheck(type, sub, lo, hi)};
    SendRaw(bytes, sizeof(bytes));
}

void SimulatedPanel::SetRow(uint8_t address, uint16_t bits) {
    SendPacket(PKT_SWITCH_ROW, address, bits & 0xFF, bits >> 8);
}

void SimulatedPanel::Press(int mcpRow, int switchNumber) {
    const uint8_t address = static_cast<uint8_t>(kFirstMcpRowAddress + mcpRow - 1);
    // Switch 1 is bit 0: Press(2, 5) sends address 25 with bits 0x0010, then the same address with
    // 0.
    SetRow(address, static_cast<uint16_t>(1u << (switchNumber - 1)));
    SetRow(address, 0);
}

void SimulatedPanel::SetRow4(uint16_t bits) { SetRow(kFirstMcpRowAddress + 3, bits); }

void SimulatedPanel::Turn(int sub, int32_t delta) {
    int32_t value = counters_[sub] + delta;
    // The remainder keeps the sign in C++, hence the added 360: 5 - 10 gives -5, then 355, while
    // 350 + 20 gives 10.
    if (sub == DISPLAY_HDG) value = (value % 360 + 360) % 360;
    if (sub >= 4) value &= 0xFF;   // the EFIS counters wrap at 256
    counters_[sub] = value;
    if (sub < 4) displays_[sub] = value;   // the window shows its encoder's count
    // Negative values go out as 16-bit two's complement: -1 becomes lo 255, hi 255.
    SendPacket(PKT_COUNTER, static_cast<uint8_t>(sub), value & 0xFF, (value >> 8) & 0xFF);
}

void SimulatedPanel::SendAnalog(uint8_t channel, uint8_t value) { SendPacket(PKT_ANALOG, channel, value, 0); }

void SimulatedPanel::Poll() {
    uint8_t buffer[512];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof(buffer));
        if (n <= 0) break;
        input_.insert(input_.end(), buffer, buffer + n);
    }
    size_t at = 0;
    while (input_.size() - at >= kPacketBytes) {
        const uint8_t* p = input_.data() + at;
        // The check byte is the XOR of the other four, so a whole packet XORs to 0. Otherwise one
        // byte is dropped and the next five are tried, which finds the packet boundary again after
        // stray bytes.
        if ((p[0] ^ p[1] ^ p[2] ^ p[3] ^ p[4]) != 0) {
            ++at;
            continue;
        }
        Handle(PanelPacket{p[0], p[1], p[2], p[3], p[4]});
        at += kPacketBytes;
    }
    // Up to four bytes of an unfinished packet stay for the next Poll.
    input_.erase(input_.begin(), input_.begin() + static_cast<long>(at));
}

void SimulatedPanel::Handle(const PanelPacket& packet) {
    // Recorded before the switch, so unanswered queries and unhandled types are kept too.
    received_.push_back(packet);
    const int32_t value = static_cast<int16_t>(packet.lo | (packet.hi << 8));
    switch (packet.type) {
        case PKT_QUERY:
            if (!answersQueries_) break;
            ++queriesAnswered_;
            if (packet.sub == kIdentityFirmware) SendPacket(PKT_IDENTITY, kIdentityFirmware, firmwareMajor_, firmwareMinor_);
            if (packet.sub == kIdentityS || packet.sub == kIdentityI) SendPacket(PKT_IDENTITY, packet.sub, 1, 0);
            // A firmware query draws two replies, version then serial number; 1904 goes out as lo
            // 112, hi 7.
            if (packet.sub == kIdentityFirmware) SendPacket(PKT_IDENTITY, kIdentitySerial, kSerialNumber & 0xFF, kSerialNumber >> 8);
            break;
        case PKT_DISPLAY_VALUE:
            if (packet.sub < 4) {
                // The display's encoder counts on from what it shows.
                displays_[packet.sub] = packet.sub == DISPLAY_VS ? value : (packet.lo | (packet.hi << 8));
                // After the program sets HDG to 90, Turn(1, 2) therefore sends 92.
                counters_[packet.sub] = displays_[packet.sub];
            }
            break;
        case PKT_DISPLAY_CONTROL:
            if (packet.lo == kDisplayOnOff && packet.sub < 4) displayOn_[packet.sub] = packet.hi != 0;
            if (packet.lo == kDisplayMachFormat) mach_ = packet.hi != 0;
            break;
        case PKT_LED_OFF:
        case PKT_LED_ON:
            if (packet.sub >= kFirstDriver && packet.sub < kFirstDriver + 8) {
                const uint16_t pattern = static_cast<uint16_t>(packet.lo | (packet.hi << 8));
                uint16_t& segments = segments_[packet.sub - kFirstDriver];
                // Only the pattern's bits change, because LEDs share drivers: with LEDs 1 and 2
                // lit, driver 208 holds 0x03FF, and switching LED 1 off leaves 0x03E0.
                segments = packet.type == PKT_LED_ON ? (segments | pattern) : (segments & ~pattern);
            }
            break;
        case PKT_BRIGHTNESS:
            brightness_ = packet.hi;
            break;
        case PKT_RESET:
            // Reset darkens the LEDs only; displays, counters and brightness keep their values.
            for (uint16_t& segments : segments_) segments = 0;
            break;
        default:
            break;
    }
}

bool SimulatedPanel::LedLit(int led) const {
    const Led& entry = kLeds[led - 1];
    // All of the LED's segments must be on; a partly lit pattern counts as off. Valid for led 1 to
    // 13.
    return (segments_[entry.address - kFirstDriver] & entry.pattern) == entry.pattern;
}

std::string SimulatedPanel::Describe() const {
    static const char* const kNames[13] = {"THR", "SPD", "LNAV", "VNAV", "FLCH", "HDG HOLD", "V/S",
                                           "ALT HOLD", "LOC", "APP", "CMD L", "CMD C", "CMD R"};
    char line[256];
    // ALT and V/S are held in hundreds, so the format appends two zeros: 350 prints as 35000.
    std::snprintf(line, sizeof(line), "IAS %s%d%s  HDG %03d%s  ALT %d00%s  V/S %d00%s  LEDs:", mach_ ? "M." : "",
                  displays_[0], displayOn_[0] ? "" : " (blank)", displays_[1], displayOn_[1] ? "" : " (blank)",
                  displays_[2], displayOn_[2] ? "" : " (blank)", displays_[3], displayOn_[3] ? "" : " (blank)");
    std::string text = line;
    for (int led = 1; led <= 13; ++led) {
        if (LedLit(led)) text += std::string(" ") + kNames[led - 1];
    }
    return text;
}
