// A display client of MCPR19's display server, as the display programs are: it
// connects over TCP, names itself by its kind's short string, and reads the
// records it is sent (and a lower EICAS sends its electrical state). For the
// tests and the demo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DisplayClient {
public:
    // Connects to the port of the loopback address; a receive buffer above 0
    // makes a client that falls behind soon (a slow reader).
    explicit DisplayClient(uint16_t port, int receiveBufferBytes = 0);
    ~DisplayClient();
    DisplayClient(const DisplayClient&) = delete;
    DisplayClient& operator=(const DisplayClient&) = delete;

    bool Connected() const { return fd_ >= 0; }
    bool Send(const std::string& bytes);
    // "PFDND1", "PFDND2", "EICASU" or "EICASL" as a short string.
    bool Name(const std::string& kind) { return Send(std::string(1, static_cast<char>(kind.size())) + kind); }
    // Appends what has arrived to `received`, without waiting; false once the
    // server has closed the connection.
    bool Read();
    // The newest whole record of `bytes` bytes in `received`, or empty.
    std::vector<uint8_t> Latest(size_t bytes) const;

    std::vector<uint8_t> received;

private:
    int fd_ = -1;
};

// A flight-data record's main values in one line, for a person to read.
std::string DescribePfdNdRecord(const std::vector<uint8_t>& record);
