/*
 * Serves clients of a Unix-domain socket from calls to Poll, which accepts connections, gathers
 * each client's bytes into whole request frames and answers them in turn. A message frame names a
 * shared memory view; its request list is walked against the offset image, so the data travels in
 * the view and the socket carries only the result. Other frames go to the peer handler, whose
 * payload returns on the socket. Nothing here takes a lock, so Poll and other users of the image
 * or the write log must not run at the same time.
 */
#include "fsuipc/fsuipc_server.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fsuipc {

bool OffsetImage::Read(uint32_t offset, uint32_t size, void* destination) const {
    // Comparing size with what is left avoids a sum that could wrap: 0x10 + 0xFFFFFFF8 would come
    // out as 8 in 32 bits and pass.
    if (offset > kOffsetSpaceBytes || size > kOffsetSpaceBytes - offset) return false;
    std::memcpy(destination, bytes_ + offset, size);
    return true;
}

bool OffsetImage::Write(uint32_t offset, uint32_t size, const void* source) {
    if (offset > kOffsetSpaceBytes || size > kOffsetSpaceBytes - offset) return false;
    std::memcpy(bytes_ + offset, source, size);
    return true;
}

// A refused read leaves value untouched, so an offset outside the space gives 0.
uint16_t OffsetImage::Word(uint32_t offset) const {
    uint16_t value = 0;
    Read(offset, 2, &value);
    return value;
}

uint32_t OffsetImage::Dword(uint32_t offset) const {
    uint32_t value = 0;
    Read(offset, 4, &value);
    return value;
}

namespace {

// Records follow one another without padding, so after a 1-byte write the next fields are
// unaligned; memcpy loads them from any address.
uint32_t LoadField(const uint8_t* p) {
    uint32_t value;
    std::memcpy(&value, p, sizeof(value));
    return value;
}

}  // namespace

// viewBytes must be at least 4, or the subtraction in the loop condition wraps; the module window
// checks this before it calls.
bool ServeRequestList(uint8_t* view, uint32_t viewBytes, OffsetImage& image, std::vector<WriteLogEntry>* log) {
    uint32_t position = 0;
    // Each field is loaded once: the client can change the view while it is served.
    while (position <= viewBytes - kIpcEndBytes) {
        const uint32_t kind = LoadField(view + position);
        if (kind == kIpcRecordEnd) return true;
        const uint32_t header = kind == kIpcRecordRead ? kIpcReadHeaderBytes : kIpcWriteHeaderBytes;
        if (kind != kIpcRecordRead && kind != kIpcRecordWrite) return false;
        // The header is checked before the size, so neither this subtraction nor the one for size
        // can go below zero. It also ensures that the offset and size fields loaded next lie
        // inside the view.
        if (header > viewBytes - position) return false;
        const uint32_t offset = LoadField(view + position + 4);
        const uint32_t size = LoadField(view + position + 8);
        uint8_t* data = view + position + header;
        if (size > viewBytes - position - header) return false;
        if (kind == kIpcRecordRead) {
            if (!image.Read(offset, size, data)) return false;
        } else {
            if (!image.Write(offset, size, data)) return false;
            if (log != nullptr) log->push_back({offset, std::vector<uint8_t>(data, data + size)});
        }
        position += header + size;
    }
    // Reached when the records leave fewer than 4 bytes, too few for a closing 0.
    return false;
}

FsuipcServer::~FsuipcServer() { Close(); }

bool FsuipcServer::Listen(const std::string& path) {
    Close();
    sockaddr_un address{};
    // The path and its closing zero must both fit into sun_path.
    if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // bind fails on a path that already exists, even when no process listens there any more.
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return false;
    }
    listener_ = fd;
    path_ = path;
    return true;
}

// Also runs when nothing is open, from Listen and the destructor; the socket file is removed only
// if this server was listening on it.
void FsuipcServer::Close() {
    for (Client& client : clients_) close(client.fd);
    clients_.clear();
    if (listener_ >= 0) {
        close(listener_);
        unlink(path_.c_str());
    }
    listener_ = -1;
    path_.clear();
}

// Takes connections until accept4 fails; the listener is non-blocking, so an empty queue ends the
// loop instead of waiting.
void FsuipcServer::Accept() {
    for (;;) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        clients_.push_back({fd, {}});
    }
}

void FsuipcServer::Poll(int timeoutMs) {
    if (listener_ < 0) return;
    std::vector<pollfd> waiting;
    waiting.push_back({listener_, POLLIN, 0});
    for (const Client& client : clients_) waiting.push_back({client.fd, POLLIN, 0});
    if (poll(waiting.data(), waiting.size(), timeoutMs) <= 0) return;
    if ((waiting[0].revents & POLLIN) != 0) Accept();
    std::vector<Client> kept;
    for (size_t i = 0; i < clients_.size(); ++i) {
        Client& client = clients_[i];
        // Clients that Accept just added have no entry in waiting. With two old clients it holds 3
        // entries, and a new one at i = 2 would look at index 3; it counts as quiet and is first
        // served by the next Poll.
        const short events = i + 1 < waiting.size() ? waiting[i + 1].revents : 0;
        if (events == 0 || ServeClient(client)) {
            kept.push_back(std::move(client));
        } else {
            close(client.fd);
        }
    }
    clients_ = std::move(kept);
}

// Reads what the client sent and answers every whole frame; false when the
// connection is gone or is to be dropped.
bool FsuipcServer::ServeClient(Client& client) {
    uint8_t buffer[512];
    for (;;) {
        const ssize_t n = recv(client.fd, buffer, sizeof(buffer), 0);
        // A client that closes its end is dropped at once, along with frames not yet answered, so
        // it must stay connected until its reply arrives.
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            return false;
        }
        client.pending.insert(client.pending.end(), buffer, buffer + n);
    }
    // A partial frame stays in pending for a later call: 100 bytes give one answer to a 96-byte
    // request and leave 4.
    while (client.pending.size() >= sizeof(PeerRequest)) {
        if (behaviour_.vanish) return false;
        PeerRequest request;
        std::memcpy(&request, client.pending.data(), sizeof(request));
        client.pending.erase(client.pending.begin(), client.pending.begin() + sizeof(request));
        Answer(client, request);
    }
    return true;
}

// The result stays 0 for a message with a wrong id, a refused name or a view that does not open,
// the same as for a list that fails. A frame of another kind gets -1 when no handler is set.
void FsuipcServer::Answer(Client& client, const PeerRequest& request) {
    int32_t result = 0;
    std::vector<uint8_t> payload;
    if (request.kind == kFrameSendMessage) {
        // Only a view of the protocol's own name is opened: the name is the peer's.
        IpcView view;
        if (request.messageId == RegisterIpcMessage() && IsIpcViewName(request.atomName, sizeof(request.atomName)) &&
            view.Open(request.atomName, kIpcViewBytes)) {
            std::vector<WriteLogEntry> made;
            const bool served = ServeRequestList(view.Data(), view.Bytes(), *image_, &made);
            // A list that fails part way is counted too, and the writes before its bad record are
            // logged, because they are already in the image.
            ++listsServed_;
            writes_.insert(writes_.end(), made.begin(), made.end());
            if (afterList_) afterList_(made);
            if (behaviour_.tamper) behaviour_.tamper(view.Data(), view.Bytes());
            result = served ? behaviour_.answer : 0;
        }
    } else if (peerHandler_) {
        peerHandler_(request, &result, &payload);
    } else {
        result = -1;
    }
    // A payload over the limit is dropped whole, not cut; the result is still sent.
    if (payload.size() > kMaxReplyPayloadBytes) payload.clear();
    if (behaviour_.delayMs > 0) usleep(static_cast<useconds_t>(behaviour_.delayMs) * 1000u);
    std::vector<uint8_t> reply(sizeof(PeerReplyHeader) + payload.size());
    const PeerReplyHeader header{result, static_cast<uint32_t>(payload.size())};
    std::memcpy(reply.data(), &header, sizeof(header));
    if (!payload.empty()) std::memcpy(reply.data() + sizeof(header), payload.data(), payload.size());
    size_t sent = 0;
    // A client that stops reading is given up after about a second.
    for (int waits = 0; sent < reply.size() && waits < 10;) {
        // Without MSG_NOSIGNAL, sending to a client that has hung up would raise SIGPIPE, which by
        // default ends the process.
        const ssize_t n = send(client.fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        // The count covers the whole reply and is not reset by progress: ten waits of up to 100 ms
        // each.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            ++waits;
            pollfd writable{client.fd, POLLOUT, 0};
            poll(&writable, 1, 100);
            continue;
        }
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace fsuipc
