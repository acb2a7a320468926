// The program's client of FSUIPC's inter-process protocol: the shared view, the
// request lists, the exchange with its time-out, the 52 offset blocks read every
// pass into FsuipcShadow, and the simulator's message line.
//
// Lists are built in the client's own buffers and copied into the view only at
// the exchange, so a list sent on its own (a message, a snapshot move) never
// disturbs the list a decoder pass is filling. A read's destination field on the
// wire is a token for the client's own record of the read (where and how many
// bytes), and the answers are copied by that record: the view is shared memory
// another process can change.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fsuipc/fsuipc_ipc.h"
#include "panelinterface/fsuipc_offsets.h"

// An image of the offset space: a value read from offset x is kept at position x.
struct OffsetShadow {
    uint8_t bytes[fsuipc::kOffsetSpaceBytes];

    template <typename T>
    T Get(uint16_t offset) const {
        T value;
        std::memcpy(&value, bytes + offset, sizeof(T));
        return value;
    }
    template <typename T>
    void Set(uint16_t offset, T value) {
        std::memcpy(bytes + offset, &value, sizeof(T));
    }
    uint8_t ShadowByte(uint16_t offset) const { return bytes[offset]; }
    int16_t ShadowWord(uint16_t offset) const { return Get<int16_t>(offset); }
    uint16_t ShadowUword(uint16_t offset) const { return Get<uint16_t>(offset); }
    uint32_t ShadowDword(uint16_t offset) const { return Get<uint32_t>(offset); }
    int32_t ShadowSdword(uint16_t offset) const { return Get<int32_t>(offset); }
    double ShadowDouble(uint16_t offset) const { return Get<double>(offset); }
    int64_t ShadowInt64(uint16_t offset) const { return Get<int64_t>(offset); }
    // The setters that keep the image in step with the program's own writes.
    void SetShadowByte(uint16_t offset, uint8_t value) { bytes[offset] = value; }
    void SetShadowWord(uint16_t offset, uint16_t value) { Set(offset, value); }
    void SetShadowDword(uint16_t offset, uint32_t value) { Set(offset, value); }
    // SentShadow's 16-bit values last sent or handled.
    uint16_t GetSentWord(uint16_t offset) const { return Get<uint16_t>(offset); }
    void SetSentWord(uint16_t offset, uint16_t value) { Set(offset, value); }
    // n bytes from the offset, zero bytes included, bounded by the image.
    std::string ShadowText(uint16_t offset, uint32_t n) const {
        const uint32_t room = fsuipc::kOffsetSpaceBytes - offset;
        return std::string(reinterpret_cast<const char*>(bytes + offset), n < room ? n : room);
    }
};
using FsuipcShadow = OffsetShadow;
using SentShadow = OffsetShadow;
static_assert(sizeof(OffsetShadow) == 65544);

struct FsuipcBlock {
    uint16_t offset;
    uint16_t size;
};
inline constexpr int kFsuipcBlockCount = 52;
extern const FsuipcBlock FsuipcBlockTable[kFsuipcBlockCount];
// The block read's list: 52 read headers, the answers, the closing 0.
inline constexpr uint32_t kFsuipcBlockBytes = 1215;
inline constexpr uint32_t kBlockReadListBytes =
    kFsuipcBlockCount * fsuipc::kIpcReadHeaderBytes + kFsuipcBlockBytes + fsuipc::kIpcEndBytes;
static_assert(kBlockReadListBytes == 2051);

// How long a message stays on the simulator's message line (written to offsets::kMessageSeconds).
inline constexpr uint16_t kSimulatorMessageSeconds = 3;
// The text field holds at most this many bytes with its closing zero.
inline constexpr uint32_t kFsuipcMessageTextBytes = 128;

inline constexpr int kFsuipcTimeoutMs = 2000;

// A request list under construction, in the client's own buffer.
class RequestList {
public:
    struct Read {
        void* destination;
        uint32_t size;
        uint32_t answerAt;   // where its answer lies in the list
    };
    bool Empty() const { return bytes_.empty(); }
    uint32_t Bytes() const { return static_cast<uint32_t>(bytes_.size()); }
    // True when a record of this size still fits into a view with its closing 0.
    bool Fits(uint32_t header, uint32_t size) const;
    void AddRead(uint16_t offset, uint32_t size, void* destination);
    void AddWrite(uint16_t offset, uint32_t size, const void* source);
    void Clear() {
        bytes_.clear();
        reads_.clear();
    }
    const std::vector<uint8_t>& Data() const { return bytes_; }
    const std::vector<Read>& Reads() const { return reads_; }

private:
    std::vector<uint8_t> bytes_;
    std::vector<Read> reads_;
};

class FsuipcLink {
public:
    FsuipcLink() = default;
    ~FsuipcLink();
    FsuipcLink(const FsuipcLink&) = delete;
    FsuipcLink& operator=(const FsuipcLink&) = delete;

    // Registers the message, names the atom and maps the view (FormCreate).
    bool SetUp(uint32_t processId);
    const std::string& ViewName() const { return viewName_; }
    void SetSocketPath(const std::string& path) { socketPath_ = path; }
    void SetTimeoutMs(int ms) { timeoutMs_ = ms; }

    // The simulator's window: looked for until found, then kept.
    bool FindSimulator();
    bool SimulatorKnown() const { return socket_ >= 0; }
    bool LinkOk() const { return linkOk_; }
    void ClearLink() { linkOk_ = false; }

    // The pass list the decoder fills (BeginFsuipcRequests .. FsuipcProcess).
    void BeginFsuipcRequests() { pass_.Clear(); }
    void FsuipcRead(uint16_t offset, uint32_t size, void* destination);
    void FsuipcWrite(uint16_t offset, uint32_t size, const void* source);
    void FsuipcWriteByte(uint16_t offset, uint8_t value);
    void FsuipcWriteWord(uint16_t offset, int32_t value);   // the low 2 bytes
    void FsuipcWriteDword(uint16_t offset, int32_t value);
    bool FsuipcProcess();

    // Sends a list of its own at once, leaving the pass list alone; true when the
    // exchange succeeded.
    bool SendOwnList(RequestList& list);
    void ReadFsuipcBlocks(FsuipcShadow& shadow);
    void ShowSimulatorMessage(const std::string& text);

    // Exchanges sent so far (each list, each part of a split list).
    int32_t Exchanges() const { return exchanges_; }

private:
    void Add(RequestList& list, bool read, uint16_t offset, uint32_t size, void* data);
    bool Exchange(RequestList& list);

    uint32_t messageId_ = 0;
    uint32_t atom_ = 0;
    std::string viewName_;
    fsuipc::IpcView view_;
    std::string socketPath_;
    int socket_ = -1;
    int timeoutMs_ = kFsuipcTimeoutMs;
    bool linkOk_ = false;
    RequestList pass_;
    int32_t exchanges_ = 0;
};

// Copies each read's answer from the view to its destination, by the client's
// own record of the read; the view's fields are not trusted. Public for the
// fuzz target.
void CopyFsuipcResults(const uint8_t* view, uint32_t viewBytes, const RequestList& list);
