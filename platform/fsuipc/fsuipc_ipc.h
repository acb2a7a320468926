// FSUIPC's inter-process protocol as this machine carries it. On the simulator's
// machine a client registers the message "FsasmLib:IPC", maps a named 0x8000-byte
// view, fills it with a request list and sends the message to the window
// "FS98MAIN". Here the named view is POSIX shared memory of the same name, and the
// window is a Unix-domain socket at a known path: sending the message is one
// request frame answered by a 32-bit result. The same socket carries the frames of
// the ZOMA aircraft library's link to the hub (platform/aircraftsdk).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fsuipc {

inline constexpr char kIpcMessageName[] = "FsasmLib:IPC";
// The view's name and the atom's: this prefix and the decimal low 16 bits of the
// client's process id.
inline constexpr char kIpcViewPrefix[] = "FsasmLib:IPC:";
inline constexpr uint32_t kIpcViewBytes = 0x8000;
// Every 16-bit offset, with room for an 8-byte value at the last one.
inline constexpr uint32_t kOffsetSpaceBytes = 65536 + 8;

// Request list records: 32-bit little-endian fields, closed by a 32-bit 0.
enum IpcRecordKind : uint32_t {
    kIpcRecordEnd = 0,
    kIpcRecordRead = 1,    // kind, offset, size, destination; then size bytes for the answer
    kIpcRecordWrite = 2,   // kind, offset, size; then the size bytes to write
};
inline constexpr uint32_t kIpcReadHeaderBytes = 16;
inline constexpr uint32_t kIpcWriteHeaderBytes = 12;
inline constexpr uint32_t kIpcEndBytes = 4;

// Where the simulator's window is found: $FS98MAIN_SOCKET, else
// /tmp/FS98MAIN-<uid>.
std::string SimulatorSocketPath();

// RegisterWindowMessage and GlobalAddAtom answer numbers of the string range
// 0xC000..0xFFFF; both sides of the socket compute the message's the same way.
uint32_t RegisterIpcMessage();
// The view and atom name of a process id: "FsasmLib:IPC:" + (pid & 0xFFFF).
std::string IpcViewName(uint32_t processId);
// True for a name of that form only: the server opens no other shared memory.
bool IsIpcViewName(const char* name, size_t capacity);

// ---- Frames on the socket ------------------------------------------------------------
enum PeerFrameKind : uint32_t {
    kFrameSendMessage = 1,   // the registered message: messageId, atom, atomName, wParam, lParam
    kFrameZomaSession = 2,   // code = 1 open, 0 close; result 0 or -1
    kFrameZomaRead = 3,      // result 0 and the ZOMA data record as payload, or -1
    kFrameZomaCommand = 4,   // code, value: an external command for the aircraft
};

inline constexpr size_t kAtomNameBytes = 64;

struct PeerRequest {
    uint32_t kind;
    uint32_t messageId;
    uint32_t atom;
    uint32_t wParam;
    uint32_t lParam;
    int32_t code;
    double value;
    char atomName[kAtomNameBytes];
};
static_assert(sizeof(PeerRequest) == 96);
static_assert(offsetof(PeerRequest, value) == 24);
static_assert(offsetof(PeerRequest, atomName) == 32);

struct PeerReplyHeader {
    int32_t result;
    uint32_t payloadBytes;
};
static_assert(sizeof(PeerReplyHeader) == 8);
// No reply carries more than this (the largest is the ZOMA data record).
inline constexpr uint32_t kMaxReplyPayloadBytes = 4096;

// ---- Client side helpers -----------------------------------------------------------
// Connects to the simulator's socket; -1 when nobody listens there.
int ConnectSimulator(const std::string& path);
// Sends one frame and waits for its reply until the time-out: false when the
// socket fails, the time runs out or the reply is malformed. The payload (at most
// payloadCapacity bytes) lands in payload; *payloadBytes is its length.
bool ExchangeFrame(int socket, const PeerRequest& request, int timeoutMs, PeerReplyHeader* reply, void* payload,
                   uint32_t payloadCapacity, uint32_t* payloadBytes);

// A named view of shared memory, created by the client, opened by the server.
class IpcView {
public:
    IpcView() = default;
    ~IpcView();
    IpcView(const IpcView&) = delete;
    IpcView& operator=(const IpcView&) = delete;

    // Creates (or reuses) and maps the view of that name; the creator unlinks it.
    bool Create(const std::string& name, uint32_t bytes);
    // Maps an existing view, which must hold at least the given bytes.
    bool Open(const std::string& name, uint32_t bytes);
    void Close();
    uint8_t* Data() const { return data_; }
    uint32_t Bytes() const { return bytes_; }

private:
    uint8_t* data_ = nullptr;
    uint32_t bytes_ = 0;
    std::string createdName_;
};

}  // namespace fsuipc
