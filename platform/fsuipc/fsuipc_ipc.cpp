/*
 * Carries request and reply frames between a client and the simulator over a Unix stream socket,
 * and maps named shared memory that two processes can view together. A client connects with
 * ConnectSimulator and then calls ExchangeFrame once per request; the stream has no frame marks,
 * so both sides depend on fixed header sizes and on the payload length in the reply. IpcView holds
 * one mapping at a time and releases it on Close, on reuse and on destruction.
 */
#include "fsuipc/fsuipc_ipc.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fsuipc {

std::string SimulatorSocketPath() {
    const char* configured = std::getenv("FS98MAIN_SOCKET");
    // An empty variable counts as unset; the default path carries the user id, so each user gets a
    // separate socket.
    if (configured != nullptr && configured[0] != '\0') return configured;
    return "/tmp/FS98MAIN-" + std::to_string(static_cast<unsigned long>(getuid()));
}

uint32_t RegisterIpcMessage() {
    // FNV-1a of the name into the string-message range, so both processes agree.
    uint32_t hash = 2166136261u;
    for (const char* c = kIpcMessageName; *c != '\0'; ++c) hash = (hash ^ static_cast<uint8_t>(*c)) * 16777619u;
    // The remainder is at most 0x3FFF, which keeps the result within 0xC000..0xFFFF.
    return 0xC000u + hash % 0x4000u;
}

// Only the low 16 bits are kept, so the number has at most five digits, as IsIpcViewName demands:
// 70000 becomes 4464.
std::string IpcViewName(uint32_t processId) { return kIpcViewPrefix + std::to_string(processId & 0xFFFFu); }

bool IsIpcViewName(const char* name, size_t capacity) {
    const size_t prefix = sizeof(kIpcViewPrefix) - 1;
    const size_t length = strnlen(name, capacity);
    // A length equal to the capacity means no terminator was found, and strtoul below needs one.
    // One to five digits must follow the prefix.
    if (length == capacity || length <= prefix || length > prefix + 5) return false;
    if (std::memcmp(name, kIpcViewPrefix, prefix) != 0) return false;
    for (size_t i = prefix; i < length; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    // Five digits can still exceed 16 bits: 65535 passes, 65536 does not.
    return std::strtoul(name + prefix, nullptr, 10) <= 0xFFFFu;
}

int ConnectSimulator(const std::string& path) {
    sockaddr_un address{};
    // A path as long as sun_path is refused too, since the terminator needs the last byte.
    if (path.size() >= sizeof(address.sun_path)) return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative time-out as waiting without end.
int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool WriteAll(int fd, const void* data, size_t bytes) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (bytes > 0) {
        // With MSG_NOSIGNAL a closed peer makes send fail instead of killing the process with
        // SIGPIPE. A short write is normal on a stream, hence the loop.
        const ssize_t n = send(fd, p, bytes, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        bytes -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t bytes, Clock::time_point deadline) {
    auto* p = static_cast<uint8_t*>(data);
    while (bytes > 0) {
        pollfd waiting{fd, POLLIN, 0};
        // The remaining time is worked out anew on each pass, so a peer that trickles bytes cannot
        // extend the deadline. 0 from poll means that time ran out.
        const int ready = poll(&waiting, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = recv(fd, p, bytes, 0);
        if (n < 0 && errno == EINTR) continue;
        // 0 from recv means the peer closed the connection before the full count arrived.
        if (n <= 0) return false;
        p += n;
        bytes -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// Header and payload share one read deadline. After a false return part of a reply may still be on
// its way, so the caller should drop the socket, as ZOMASDK does.
bool ExchangeFrame(int socket, const PeerRequest& request, int timeoutMs, PeerReplyHeader* reply, void* payload,
                   uint32_t payloadCapacity, uint32_t* payloadBytes) {
    if (payloadBytes != nullptr) *payloadBytes = 0;
    if (socket < 0) return false;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // An answer that came after an earlier frame's time-out is not this frame's. A
    // few such answers at most: a peer that sends more is not answering frames,
    // and draining it could take as long as it keeps sending.
    constexpr size_t kStaleBytesLimit = 4 * (sizeof(PeerReplyHeader) + kMaxReplyPayloadBytes);
    uint8_t stale[256];
    size_t staleBytes = 0;
    for (;;) {
        // MSG_DONTWAIT ends the loop as soon as nothing is queued, so an idle socket costs one
        // call.
        const ssize_t n = recv(socket, stale, sizeof(stale), MSG_DONTWAIT);
        if (n <= 0) break;
        staleBytes += static_cast<size_t>(n);
        if (staleBytes > kStaleBytesLimit) return false;
    }
    if (!WriteAll(socket, &request, sizeof(request))) return false;
    if (!ReadAll(socket, reply, sizeof(*reply), deadline)) return false;
    // Checked before the payload is read, so the peer's length cannot overrun the buffer. With a
    // capacity of 0 the payload pointer may be null, since any payload is refused.
    if (reply->payloadBytes > payloadCapacity || reply->payloadBytes > kMaxReplyPayloadBytes) return false;
    if (reply->payloadBytes > 0 && !ReadAll(socket, payload, reply->payloadBytes, deadline)) return false;
    if (payloadBytes != nullptr) *payloadBytes = reply->payloadBytes;
    return true;
}

IpcView::~IpcView() { Close(); }

bool IpcView::Create(const std::string& name, uint32_t bytes) {
    Close();
    const std::string shmName = "/" + name;
    const int fd = shm_open(shmName.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    void* mapped = MAP_FAILED;
    if (ftruncate(fd, bytes) == 0) mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    // The mapping stays valid after its descriptor is closed.
    close(fd);
    if (mapped == MAP_FAILED) {
        shm_unlink(shmName.c_str());
        return false;
    }
    data_ = static_cast<uint8_t*>(mapped);
    bytes_ = bytes;
    // Set only on success; a non-empty name marks this view as the one that removes the object in
    // Close.
    createdName_ = shmName;
    return true;
}

bool IpcView::Open(const std::string& name, uint32_t bytes) {
    Close();
    const std::string shmName = "/" + name;
    const int fd = shm_open(shmName.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) return false;
    struct stat info {};
    void* mapped = MAP_FAILED;
    // The object must be at least as large as the view, because touching mapped pages past its end
    // raises SIGBUS.
    if (fstat(fd, &info) == 0 && info.st_size >= static_cast<off_t>(bytes)) {
        mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    close(fd);
    if (mapped == MAP_FAILED) return false;
    data_ = static_cast<uint8_t*>(mapped);
    bytes_ = bytes;
    return true;
}

void IpcView::Close() {
    if (data_ != nullptr) munmap(data_, bytes_);
    // Unlinking removes only the name: views already mapped elsewhere keep working, but no new
    // Open finds it. Clearing the members afterwards makes a second Close do nothing.
    if (!createdName_.empty()) shm_unlink(createdName_.c_str());
    data_ = nullptr;
    bytes_ = 0;
    createdName_.clear();
}

}  // namespace fsuipc
