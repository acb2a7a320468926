// What the counter, LED and snapshot dialogs do to the panel and the aircraft:
// the counter set-up packets, the LED driver walk, the snapshot learnt and gone
// to; and the 80-bit floats the snapshots are stored in.
#include <cmath>
#include <cstring>

#include "panelinterface/comms.h"
#include "panelinterface/panel_core.h"
#include "panelinterface/user_functions.h"

namespace {

constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
constexpr int kLedScrollStep = 8;   // positions per driver address
constexpr uint8_t kCounterConfigurationWiring = 0x23;
constexpr uint64_t kCalibrationStepMs = 300;
// A centred axis or none is calibrated short of the ends.
constexpr uint8_t kCalibrationLimitCentred = 253;
constexpr uint8_t kCalibrationLimit = 255;

}  // namespace

// Decodes a little-endian 80-bit extended float: eight mantissa bytes with an explicit integer
// bit, then a 15-bit exponent with the sign on top of the last byte. The mantissa is read as a
// whole number, so 63 more is taken off the exponent. For 1.0 the mantissa is 2^63 and the
// exponent 16383, giving ldexp(2^63, -63) = 1. Values too large for a double come back as 0.0,
// like infinity.
double ExtendedToDouble(const uint8_t (&b)[10]) {
    uint64_t mantissa = 0;
    std::memcpy(&mantissa, b, sizeof(mantissa));
    const int exponent = ((b[9] & 0x7F) << 8) | b[8];
    const bool negative = (b[9] & 0x80) != 0;
    if (exponent == 0x7FFF) return 0.0;                 // infinity or no number
    if (mantissa == 0) return negative ? -0.0 : 0.0;
    const double value = std::ldexp(static_cast<double>(mantissa), exponent - kExtendedBias - 63);
    if (!std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

// The reverse of ExtendedToDouble. Infinity and NaN are stored as ten zero bytes, and negative
// zero keeps its sign bit. For -2.5 the double exponent is 1024, so the stored one is 16384
// (0x4000); with the sign the last two bytes are 0x00 and 0xC0.
void DoubleToExtended(double value, uint8_t (&b)[10]) {
    std::memset(b, 0, sizeof(b));
    if (!std::isfinite(value) || value == 0.0) {
        if (std::signbit(value) && value == 0.0) b[9] = 0x80;
        return;
    }
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    const bool negative = (bits >> 63) != 0;
    int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    uint64_t mantissa;
    if (exponent == 0) {
        // A subnormal double: normalise it for the explicit integer bit.
        int shift = 0;
        // Zero has already returned, so fraction has a bit set and the loop ends. The smallest
        // subnormal, 2^-1074, shifts 52 times: exponent becomes -51 and the stored one 15309,
        // which is 16383 - 1074.
        while ((fraction & (uint64_t{1} << 52)) == 0) {
            fraction <<= 1;
            ++shift;
        }
        exponent = 1 - shift;
        mantissa = fraction << 11;
    } else {
        // The 53 significant bits move up 11 places, so the restored leading one lands on bit 63,
        // where the extended format keeps it.
        mantissa = ((uint64_t{1} << 52) | fraction) << 11;
    }
    const int extended = exponent - kDoubleBias + kExtendedBias;
    std::memcpy(b, &mantissa, sizeof(mantissa));
    b[8] = static_cast<uint8_t>(extended & 0xFF);
    b[9] = static_cast<uint8_t>(((extended >> 8) & 0x7F) | (negative ? 0x80 : 0));
}

// The name is length-prefixed: byte 0 holds the count and the text starts at byte 1, with no
// terminator needed.
std::string SnapshotName(const SnapshotRecord& record) {
    return std::string(reinterpret_cast<const char*>(record.name + 1), record.name[0]);
}

// Sends one counter's whole record as eight packets, flushed one by one. The counter is 1-based,
// and port, scan and wiring are stored from 1 but sent from 0. Sixteen-bit values go low byte
// first: 1000 (0x03E8) is sent as 0xE8, 0x03.
void UserFunctions::SendCounterSetup(uint8_t channel, int counter) {
    if (comms_ == nullptr || counter < 1 || counter > kCounters) return;
    const CounterRecord& r = counters[counter - 1];
    const auto lo = [](uint16_t v) { return static_cast<uint8_t>(v & 0xFF); };
    const auto hi = [](uint16_t v) { return static_cast<uint8_t>(v >> 8); };
    const uint8_t packets[8][4] = {
        {17, channel, static_cast<uint8_t>(r.wiring - 1), kCounterConfigurationWiring},
        {18, channel, lo(r.startValue), hi(r.startValue)},
        {19, channel, lo(r.maximum), hi(r.maximum)},
        {20, channel, lo(r.increment), hi(r.increment)},
        {21, channel, lo(r.increment), hi(r.increment)},
        {22, channel, lo(r.minimum), hi(r.minimum)},
        {23, channel, lo(r.maximum), hi(r.maximum)},
        {16, channel, static_cast<uint8_t>(r.port - 1), static_cast<uint8_t>(r.scan - 1)}};
    for (const auto& p : packets) {
        comms_->QueuePacket(p[0], p[1], p[2], p[3]);
        comms_->FlushSend();
    }
}

void UserFunctions::TakeCounterPackets(const std::function<void(int counter, uint16_t value)>& take) {
    if (comms_ == nullptr) return;
    // Reads until nothing more arrives, so the loop below works on all the input waiting.
    while (comms_->ReadInput() > 0) {
    }
    while (comms_->InputCount() > kPacketBytes - 1) {
        if (comms_->PacketChecksum() != 0) {
            // A bad checksum means the window does not start on a packet. Dropping a single byte
            // and testing again finds the next packet boundary without losing a good packet behind
            // the noise.
            comms_->ConsumeInput(1);
            continue;
        }
        const PanelPacket packet = comms_->LastPacket();
        comms_->ConsumeInput(kPacketBytes);
        // Every counter packet of the read counts, not only the last one taken:
        // a turn of two counters between two steps shows on both rows.
        const int counter = packet.sub - kCounterChannelBase;
        // Packets of other types, or from channels outside the counters, have already been
        // consumed and are dropped here. The callback therefore gets only counters from 1 to
        // kCounters and can index with counter - 1 unchecked.
        if (packet.type == PKT_COUNTER && counter >= 1 && counter <= kCounters) {
            take(counter, static_cast<uint16_t>(PacketValue(packet)));
        }
    }
}

// Eight scroll positions share a driver address, so a move from 15 to 16 goes from driver 1 to
// driver 2. A move within one driver still sends all three packets, with the same address as
// previous and next.
void UserFunctions::LedScrollChange(int q) {
    if (comms_ == nullptr) return;
    const uint8_t previous = static_cast<uint8_t>(ledScrollPosition / kLedScrollStep);
    const uint8_t next = static_cast<uint8_t>(q / kLedScrollStep);
    const uint8_t packets[3][4] = {{34, previous, 0, 0}, {32, previous, 255, 255}, {33, next, 255, 255}};
    for (const auto& p : packets) {
        comms_->QueuePacket(p[0], p[1], p[2], p[3]);
        comms_->FlushSend();
    }
    // Stored last, because the previous driver is worked out from the old position.
    ledScrollPosition = q;
}

void UserFunctions::LearnSnapshot() {
    if (core_ == nullptr) return;
    DoubleToExtended(core_->State().longitudeDeg, snapshots[0].longitude);
    DoubleToExtended(core_->State().latitudeDeg, snapshots[0].latitude);
}

// Hands the stored position to the shared state and raises the flag after both coordinates are in
// place. The aircraft is not moved here.
void UserFunctions::GoToSnapshot() {
    if (core_ == nullptr) return;
    McpState& s = core_->State();
    s.snapshotLatitudeDeg = ExtendedToDouble(snapshots[0].latitude);
    s.snapshotLongitudeDeg = ExtendedToDouble(snapshots[0].longitude);
    s.snapshotMoveActive = true;
}

// A toggle: the first call starts calibration and returns true, the next ends it and returns
// false. False also comes back for a bad channel or no connection. Ending takes three waits of 300
// ms, 900 ms in all, through the caller's wait function.
bool UserFunctions::CalibrateChannel(int channel, const std::function<void(uint64_t)>& wait) {
    if (channel < 0 || channel >= kJoystickChannels || comms_ == nullptr) return false;
    const uint8_t c = static_cast<uint8_t>(channel);
    const auto send = [this](uint8_t type, uint8_t sub, uint8_t lo) {
        comms_->QueuePacket(type, sub, lo, 0);
        comms_->FlushSend();
    };
    if (!calibrating[channel]) {
        calibrating[channel] = true;
        send(50, c, 0);
        return true;
    }
    calibrating[channel] = false;
    send(50, c, 1);
    const int32_t item = joysticks[channel].axisItem;
    // The range tests must come before the lookup, since an axis item can be negative or past the
    // end of analog.
    const bool centred = item < 0 || item >= static_cast<int32_t>(analog.size()) ||
                         analog[static_cast<size_t>(item)].centred == 1;
    const uint8_t limit = centred ? kCalibrationLimitCentred : kCalibrationLimit;
    wait(kCalibrationStepMs);
    if (!analog.empty()) send(48, c, limit);
    wait(kCalibrationStepMs);
    if (!analog.empty()) send(49, c, limit);
    wait(kCalibrationStepMs);
    return false;
}

// flapCount is the 1-based slot to fill next, so the message is built before it moves on. Once it
// reaches kFlapSlots it stays there, and further calls overwrite the last slot.
std::string UserFunctions::AssignFlapPosition(int32_t flapsGauge, int32_t joystickGauge) {
    flaps.flapValue[flapCount - 1] = flapsGauge;
    flaps.joystickValue[flapCount - 1] = joystickGauge;
    const std::string text = std::to_string(flapCount) + " positions assigned (9 maximum)";
    if (flapCount < kFlapSlots) ++flapCount;
    return text;
}

std::string UserFunctions::ClearFlapPositions() {
    flaps = {};
    // One, not zero, because flapCount names the next slot to fill.
    flapCount = 1;
    return "0 positions assigned (9 maximum)";
}
