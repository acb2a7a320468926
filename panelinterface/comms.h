// TComms: the serial link to the MCP panel. One port at 38400 8N1, a 4096-byte
// receive ring the decoder frames packets from, and a 4096-byte send buffer that
// each flush writes in one call. On this machine "COMn" is a device the settings
// name (default /dev/ttyS<n-1>), opened exclusively.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "panelinterface/panel_packet.h"

inline constexpr uint32_t kCommsRingBytes = 4096;
inline constexpr uint32_t kCommsSendBytes = 4096;
// A packet is queued while the send buffer holds at most this many bytes.
inline constexpr uint32_t kCommsSendQueueLimit = kCommsSendBytes - 6;

class TComms {
public:
    // Opens COM1, as the program's start does; 0 opens nothing (tests).
    explicit TComms(int openingPort = 1);
    ~TComms();
    TComms(const TComms&) = delete;
    TComms& operator=(const TComms&) = delete;

    // The device that stands for COMn.
    static std::string DefaultDevice(int port);
    void SetPortDevice(int port, const std::string& device) { devices_[port] = device; }
    std::string DeviceOf(int port) const;

    // (Re)opens port n; true only when every step of the set-up succeeded. A port
    // left not ready is closed, so it is not held "in use".
    bool OpenPort(int port);
    bool Ready() const { return ready_; }
    int Port() const { return port_; }

    int ReadInput();
    uint8_t PeekInput(uint32_t index) const { return ring_[(readIndex_ + index) % kCommsRingBytes]; }
    uint8_t PacketChecksum();
    void ConsumeInput(uint32_t count);
    uint32_t InputCount() const { return ringCount_; }
    const PanelPacket& LastPacket() const { return lastPacket_; }

    void QueuePacket(uint8_t type, uint8_t sub, uint8_t lo, uint8_t hi);
    void FlushSend();
    bool WriteBytes(const uint8_t* data, uint32_t count);
    void PurgeReceive();
    uint32_t SendCount() const { return sendCount_; }

    // Bytes as if the port had delivered them (the decoder's tests and fuzz target).
    void ReceiveBytes(const uint8_t* data, uint32_t count);

    // What the set-up calls, replaceable so that a failing step can be shown.
    struct DeviceCalls {
        std::function<int(const char* path)> open;
        std::function<bool(int fd)> configure;   // 38400 8N1, raw, reads return at once
    };
    DeviceCalls& Calls() { return calls_; }

private:
    void Close();
    void StoreByte(uint8_t byte);

    int fd_ = -1;
    bool ready_ = false;
    int port_ = 0;
    std::map<int, std::string> devices_;
    DeviceCalls calls_;

    uint8_t ring_[kCommsRingBytes] = {};
    uint32_t ringCount_ = 0;
    uint32_t writeIndex_ = 0;
    uint32_t readIndex_ = 0;
    PanelPacket lastPacket_{};

    uint8_t send_[kCommsSendBytes] = {};
    uint32_t sendCount_ = 0;
    uint32_t sendWriteIndex_ = 0;
};

// The packet log's line: "Packet: 1D  02  64  00    Chk: 7B".
std::string FormatPacketLogLine(const PanelPacket& packet);
