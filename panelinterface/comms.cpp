#include "panelinterface/comms.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// CreateFile without sharing: the device is locked against a second opener, by
// the terminal's exclusive mode and by an advisory lock, which a device that is
// not a terminal also honours.
int OpenExclusive(const char* path) {
    const int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The settings read, then 38400 baud, 8 data bits, no parity, 1 stop bit; raw
// bytes; a read returns at once with what is there (VMIN 0, VTIME 0). Each call
// must succeed: a port half set up is no port.
bool ConfigureLine(int fd) {
    termios settings{};
    bool ok = tcgetattr(fd, &settings) == 0;
    if (ok) {
        cfmakeraw(&settings);
        ok = cfsetispeed(&settings, B38400) == 0 && cfsetospeed(&settings, B38400) == 0;
        settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
        settings.c_cflag |= CS8 | CLOCAL | CREAD;
        settings.c_cc[VMIN] = 0;
        settings.c_cc[VTIME] = 0;
    }
    ok = ok && tcsetattr(fd, TCSANOW, &settings) == 0;
    ok = ok && ioctl(fd, TIOCEXCL) == 0;
    return ok;
}

}  // namespace

TComms::TComms(int openingPort) {
    calls_.open = OpenExclusive;
    calls_.configure = ConfigureLine;
    if (openingPort > 0) OpenPort(openingPort);
}

TComms::~TComms() { Close(); }

std::string TComms::DefaultDevice(int port) { return "/dev/ttyS" + std::to_string(port - 1); }

std::string TComms::DeviceOf(int port) const {
    const auto found = devices_.find(port);
    return found != devices_.end() ? found->second : DefaultDevice(port);
}

void TComms::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    ready_ = false;
}

bool TComms::OpenPort(int port) {
    Close();
    port_ = port;
    if (port < 1 || port > 255) return false;
    const std::string device = DeviceOf(port);
    fd_ = calls_.open(device.c_str());
    if (fd_ < 0) return false;
    ready_ = calls_.configure(fd_);
    if (!ready_) {
        Close();
        return false;
    }
    PurgeReceive();
    return ready_;
}

void TComms::StoreByte(uint8_t byte) {
    if (ringCount_ >= kCommsRingBytes) return;   // a full ring loses what arrives
    ring_[writeIndex_] = byte;
    writeIndex_ = (writeIndex_ + 1) % kCommsRingBytes;
    ++ringCount_;
}

int TComms::ReadInput() {
    if (!ready_) return 0;
    uint8_t buffer[kPacketBytes];
    const ssize_t n = read(fd_, buffer, sizeof(buffer));
    if (n <= 0) return 0;
    for (ssize_t i = 0; i < n; ++i) StoreByte(buffer[i]);
    return static_cast<int>(n);
}

void TComms::ReceiveBytes(const uint8_t* data, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) StoreByte(data[i]);
}

uint8_t TComms::PacketChecksum() {
    uint8_t bytes[kPacketBytes];
    uint8_t check = 0;
    for (uint32_t i = 0; i < kPacketBytes; ++i) {
        bytes[i] = PeekInput(i);
        check ^= bytes[i];
    }
    lastPacket_ = PanelPacket{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]};
    return check;
}

void TComms::ConsumeInput(uint32_t count) {
    if (count > ringCount_) count = ringCount_;
    readIndex_ = (readIndex_ + count) % kCommsRingBytes;
    ringCount_ -= count;
}

void TComms::QueuePacket(uint8_t type, uint8_t sub, uint8_t lo, uint8_t hi) {
    if (sendCount_ > kCommsSendQueueLimit) return;
    const uint8_t bytes[kPacketBytes] = {type, sub, lo, hi, PacketCheck(type, sub, lo, hi)};
    for (uint8_t byte : bytes) {
        send_[sendWriteIndex_] = byte;
        sendWriteIndex_ = (sendWriteIndex_ + 1) % kCommsSendBytes;
        ++sendCount_;
    }
}

void TComms::FlushSend() {
    if (sendCount_ > 0) WriteBytes(send_, sendCount_);
    sendCount_ = 0;
    sendWriteIndex_ = 0;
}

bool TComms::WriteBytes(const uint8_t* data, uint32_t count) {
    if (!ready_) return false;
    // A synchronous write: the terminal is non-blocking for the reads, so wait
    // for room rather than lose the tail of a batch.
    uint32_t written = 0;
    for (int stalls = 0; written < count && stalls < 100;) {
        const ssize_t n = write(fd_, data + written, count - written);
        if (n > 0) {
            written += static_cast<uint32_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) break;
        ++stalls;
        pollfd room{fd_, POLLOUT, 0};
        poll(&room, 1, 10);
    }
    return written == count;
}

void TComms::PurgeReceive() {
    if (fd_ >= 0) tcflush(fd_, TCIFLUSH);
}

std::string FormatPacketLogLine(const PanelPacket& p) {
    char line[64];
    std::snprintf(line, sizeof(line), "Packet: %02X  %02X  %02X  %02X    Chk: %02X", p.type, p.sub, p.lo, p.hi, p.check);
    return line;
}
