// The TCP server of the display clients: ten slots, each learning its client's
// kind from the client's first message, and a record per pass to each identified
// client. Sockets are non-blocking and polled once a pass on the main thread.
// Each client's input is buffered until a whole message has arrived; each record
// goes to the slot's own socket, and a client that has not taken its previous
// record yet skips this one, so a slow reader never holds up the others nor
// makes the program's memory grow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panelinterface/display_records.h"

inline constexpr int kClientSlots = 10;
// The connections beyond the ten that are held open unserved; further ones are
// closed at once, so that no peer can take all of the program's descriptors.
inline constexpr int kUnservedConnectionsHeld = 10;
// The port the display clients use by default.
inline constexpr uint16_t kDisplayServerPort = 5214;

struct ClientSlot {
    int socket = -1;
    int32_t remotePort = 0;
    uint8_t used = 0;
    uint8_t kind = CLIENT_UNKNOWN;
    std::vector<uint8_t> input;    // a message not yet whole
    std::vector<uint8_t> output;   // the record being sent
    size_t outputSent = 0;
};

// What a client's bytes amount to: a kind learnt, an electrical indication
// taken. Kept apart from the sockets for the fuzz target.
struct ClientInputResult {
    bool kindLearnt = false;
    bool identityRefused = false;   // the rest of what the client sent now is not read
    bool indication = false;
    uint8_t indicationBytes[kElectricalRecordBytes] = {};
};
ClientInputResult TakeClientInput(ClientSlot& slot, const uint8_t* bytes, size_t count);
// What a pass reads of one client at most.
inline constexpr size_t kClientReadBytesPerPass = 4096;

class DisplayServer {
public:
    DisplayServer() = default;
    ~DisplayServer();
    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

    // Listens on the port (0: one the system picks) of the loopback address, or
    // of every address when anyAddress is set.
    bool Listen(uint16_t port, bool anyAddress);
    uint16_t Port() const { return port_; }
    void Close();

    // Accepts, reads and sends what is waiting. True when the slots changed (a
    // client came, went or named itself); `indication` is set when a lower-EICAS
    // client sent a whole electrical state.
    bool Poll(ElectricalRecord* indication, bool* indicationArrived);
    // Queues each identified client's record, unless its last one is still going.
    void SendRecords(const DisplayData& data);

    const ClientSlot& Slot(int index) const { return slots_[index]; }
    // The "Network" page's lines and status panel 5's text.
    std::vector<std::string> NetworkLines() const;
    std::string ClientsStatusText() const;

private:
    void Accept();
    void Drop(ClientSlot& slot);
    void Flush(ClientSlot& slot);

    int listener_ = -1;
    uint16_t port_ = 0;
    ClientSlot slots_[kClientSlots];
    std::vector<int> unserved_;
};
