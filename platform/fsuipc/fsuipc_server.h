// FSUIPC's side inside the simulator: the offset image and the inter-process
// server that answers request lists. The simulator stand-in owns one server,
// mirrors its state into the image every frame and reads back what clients
// wrote; tests run one on a thread of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fsuipc/fsuipc_ipc.h"

namespace fsuipc {

// The simulator's variables as FSUIPC numbers them: a value at offset x is kept
// at position x. Reads and writes outside the space are refused.
class OffsetImage {
public:
    bool Read(uint32_t offset, uint32_t size, void* destination) const;
    bool Write(uint32_t offset, uint32_t size, const void* source);
    uint8_t* Bytes() { return bytes_; }
    const uint8_t* Bytes() const { return bytes_; }
    uint16_t Word(uint32_t offset) const;
    uint32_t Dword(uint32_t offset) const;
    void SetWord(uint32_t offset, uint16_t value) { Write(offset, 2, &value); }
    void SetDword(uint32_t offset, uint32_t value) { Write(offset, 4, &value); }

private:
    uint8_t bytes_[kOffsetSpaceBytes] = {};
};

struct WriteLogEntry {
    uint32_t offset;
    std::vector<uint8_t> bytes;
};

// Walks a request list in a view: reads copy the image into their answer bytes,
// writes copy their bytes into the image (and into the log). Every record is
// bounds-checked against the view and the offset space; false for a list that
// runs off the view or names bytes outside the space (what came before it stays
// done, as FSUIPC served it record by record).
bool ServeRequestList(uint8_t* view, uint32_t viewBytes, OffsetImage& image, std::vector<WriteLogEntry>* log);

// How the server answers, for the tests of its clients' failure handling.
struct ServerBehaviour {
    int32_t answer = 1;   // 0 plays a server that refuses the list
    int delayMs = 0;      // an answer later than the client's time-out
    bool vanish = false;  // connections are closed unanswered
    // Runs on the served view before the answer: another process changing it.
    std::function<void(uint8_t* view, uint32_t bytes)> tamper;
};

// The frames of other kinds (the aircraft library's) go to this handler, which
// fills the reply's result and payload.
using PeerFrameHandler =
    std::function<void(const PeerRequest& request, int32_t* result, std::vector<uint8_t>* payload)>;

class FsuipcServer {
public:
    FsuipcServer() = default;
    ~FsuipcServer();
    FsuipcServer(const FsuipcServer&) = delete;
    FsuipcServer& operator=(const FsuipcServer&) = delete;

    // Listens on the socket path (a stale socket file there is replaced).
    bool Listen(const std::string& path);
    void Close();
    bool Listening() const { return listener_ >= 0; }
    // Accepts and serves what is pending, waiting up to timeoutMs for the first event.
    void Poll(int timeoutMs);

    OffsetImage& Image() { return *image_; }
    // Serves another owner's image (FSUIPC.dll's, in the simulator) instead of its own.
    void UseImage(OffsetImage* image) { image_ = image != nullptr ? image : &ownImage_; }
    std::vector<WriteLogEntry>& Writes() { return writes_; }
    ServerBehaviour& Behaviour() { return behaviour_; }
    void SetPeerFrameHandler(PeerFrameHandler handler) { peerHandler_ = std::move(handler); }
    // Called after each served list, with the writes it made.
    void SetAfterListHandler(std::function<void(const std::vector<WriteLogEntry>&)> handler) {
        afterList_ = std::move(handler);
    }
    int32_t ListsServed() const { return listsServed_; }

private:
    struct Client {
        int fd;
        std::vector<uint8_t> pending;   // bytes of a request frame not yet whole
    };
    void Accept();
    bool ServeClient(Client& client);
    void Answer(Client& client, const PeerRequest& request);

    int listener_ = -1;
    std::string path_;
    std::vector<Client> clients_;
    OffsetImage ownImage_;
    OffsetImage* image_ = &ownImage_;
    std::vector<WriteLogEntry> writes_;
    ServerBehaviour behaviour_;
    PeerFrameHandler peerHandler_;
    std::function<void(const std::vector<WriteLogEntry>&)> afterList_;
    int32_t listsServed_ = 0;
};

}  // namespace fsuipc
