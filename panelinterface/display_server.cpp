/*
 * Serves the display records over TCP to a fixed set of client slots and takes in each client's
 * identity and the lower EICAS's indications. After Listen, Poll accepts, reads and sends on what
 * is still waiting, while SendRecords starts a new record for each client that has named itself.
 * The listener and the client sockets do not block; a half-read message or half-sent record waits
 * in its slot for a later pass. The kind learnt from the identity decides both which record a
 * client gets and whether its further input is read.
 */
#include "panelinterface/display_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kKindTexts[] = {"", "PFDND 1", "PFDND 2", "EICAS Upper", "EICAS Lower"};
constexpr const char* kKindStatus[] = {"", "PFDND 1 ", "PFDND 2 ", "EICAS U ", "EICAS L "};

bool NonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

// Treats the input as a stream, so it does not matter how TCP cuts it up: slot.input carries an
// unfinished message over to the next call. If 28 bytes arrive at once from a new "EICASL" client,
// the first 7 name it and the other 21 are taken as an indication in the same call.
ClientInputResult TakeClientInput(ClientSlot& slot, const uint8_t* bytes, size_t count) {
    ClientInputResult result;
    size_t at = 0;
    while (at < count) {
        if (slot.kind == CLIENT_UNKNOWN) {
            // The identity: a 7-byte short string, whole or in pieces.
            const size_t take = std::min(count - at, static_cast<size_t>(kIdentityBytes) - slot.input.size());
            slot.input.insert(slot.input.end(), bytes + at, bytes + at + take);
            at += take;
            if (slot.input.size() < kIdentityBytes) break;
            for (uint8_t k = CLIENT_PFDND1; k <= CLIENT_EICAS_LOWER; ++k) {
                // The first byte is the length of the short string, 6 for each of the known names,
                // which are then compared without a terminating zero.
                if (slot.input[0] == 6 && std::memcmp(slot.input.data() + 1, kClientKindNames[k], 6) == 0) {
                    slot.kind = k;
                    result.kindLearnt = true;
                }
            }
            // Seven bytes that name no kind are let go with all that came with them,
            // so that the client's next message starts a new seven.
            slot.input.clear();
            if (slot.kind == CLIENT_UNKNOWN) {
                result.identityRefused = true;
                break;
            }
        } else if (slot.kind == CLIENT_EICAS_LOWER) {
            const size_t take = std::min(count - at, static_cast<size_t>(kElectricalRecordBytes) - slot.input.size());
            slot.input.insert(slot.input.end(), bytes + at, bytes + at + take);
            at += take;
            if (slot.input.size() < kElectricalRecordBytes) break;
            // When several whole messages come in one call, the last one stays in the result.
            std::memcpy(result.indicationBytes, slot.input.data(), kElectricalRecordBytes);
            result.indication = true;
            slot.input.clear();
        } else {
            // The other displays have nothing to say; what they send is not read.
            break;
        }
    }
    return result;
}

DisplayServer::~DisplayServer() { Close(); }

// Closes first, so it can be called again to change the port. With port 0 the system picks a free
// one, and getsockname reads back the number that port_ then holds.
bool DisplayServer::Listen(uint16_t port, bool anyAddress) {
    Close();
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return false;
    const int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(anyAddress ? INADDR_ANY : INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener_, 16) != 0 ||
        !NonBlocking(listener_) || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        Close();
        return false;
    }
    port_ = ntohs(address.sin_port);
    return true;
}

// Leaves the listener at -1, which makes Poll return at once, and may be called repeatedly, as the
// destructor does after an earlier Close.
void DisplayServer::Close() {
    for (ClientSlot& slot : slots_) Drop(slot);
    for (int fd : unserved_) close(fd);
    unserved_.clear();
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
    port_ = 0;
}

void DisplayServer::Drop(ClientSlot& slot) {
    if (slot.socket >= 0) close(slot.socket);
    // Replacing the whole slot keeps a half-read message or unsent bytes from passing to the next
    // client that gets it.
    slot = ClientSlot{};
}

void DisplayServer::Accept() {
    for (;;) {
        sockaddr_in peer{};
        socklen_t length = sizeof(peer);
        const int fd = accept(listener_, reinterpret_cast<sockaddr*>(&peer), &length);
        // This is the normal way out: on the non-blocking listener, accept fails once no
        // connection is waiting.
        if (fd < 0) return;
        if (!NonBlocking(fd)) {
            close(fd);
            continue;
        }
        ClientSlot* free = nullptr;
        for (ClientSlot& slot : slots_) {
            if (slot.used == 0) {
                free = &slot;
                break;
            }
        }
        if (free == nullptr) {
            // With all ten taken the connection stays open but is never served.
            if (static_cast<int>(unserved_.size()) < kUnservedConnectionsHeld) {
                unserved_.push_back(fd);
            } else {
                close(fd);
            }
            continue;
        }
        *free = ClientSlot{};
        free->socket = fd;
        free->used = 1;
        free->remotePort = ntohs(peer.sin_port);
    }
}

void DisplayServer::Flush(ClientSlot& slot) {
    while (slot.outputSent < slot.output.size()) {
        // Sending goes on from outputSent: if 400 of 552 bytes went out earlier, the next call
        // offers the remaining 152. MSG_NOSIGNAL turns a closed peer into an error return instead
        // of a SIGPIPE that would end the process.
        const ssize_t n = send(slot.socket, slot.output.data() + slot.outputSent, slot.output.size() - slot.outputSent,
                               MSG_NOSIGNAL);
        if (n <= 0) return;   // the peer is slow, or gone: the read will tell
        slot.outputSent += static_cast<size_t>(n);
    }
    slot.output.clear();
    slot.outputSent = 0;
}

// Returns true when a client came or went or a kind was learnt. An arrived indication is reported
// only through the two pointers, either of which may be null.
bool DisplayServer::Poll(ElectricalRecord* indication, bool* indicationArrived) {
    if (indicationArrived != nullptr) *indicationArrived = false;
    if (listener_ < 0) return false;
    bool changed = false;
    int before = 0;
    for (const ClientSlot& slot : slots_) before += slot.used;
    Accept();
    int after = 0;
    for (const ClientSlot& slot : slots_) after += slot.used;
    changed = after != before;
    for (ClientSlot& slot : slots_) {
        if (slot.used == 0) continue;
        uint8_t buffer[512];
        bool discarding = false;
        // A bounded read per pass: a client that keeps sending must not hold the
        // other clients, the panel and FSUIPC.
        for (size_t taken = 0; taken < kClientReadBytesPerPass;) {
            const ssize_t n = recv(slot.socket, buffer, sizeof(buffer), 0);
            // Zero means that the peer has closed. Having nothing to read, or being interrupted,
            // is no failure and just ends this client's turn below.
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                Drop(slot);
                changed = true;
                break;
            }
            if (n < 0) break;
            taken += static_cast<size_t>(n);
            // After a refused identity, the rest of this pass's input is still read from the
            // socket but thrown away; the next pass starts afresh.
            if (discarding) continue;
            const ClientInputResult result = TakeClientInput(slot, buffer, static_cast<size_t>(n));
            discarding = result.identityRefused;
            changed = changed || result.kindLearnt;
            if (result.indication && indication != nullptr) {
                std::memcpy(indication->bytes, result.indicationBytes, kElectricalRecordBytes);
                if (indicationArrived != nullptr) *indicationArrived = true;
            }
        }
        // The slot may have been dropped in the loop above, and then has no socket to send on.
        if (slot.used != 0) Flush(slot);
    }
    return changed;
}

void DisplayServer::SendRecords(const DisplayData& data) {
    for (ClientSlot& slot : slots_) {
        if (slot.used == 0 || slot.kind == CLIENT_UNKNOWN) continue;
        // Skipping instead of queueing means that a slow client misses passes but never gets a
        // record mixed from two of them.
        if (!slot.output.empty()) continue;   // the last record is still on its way
        const uint8_t* record = nullptr;
        size_t bytes = 0;
        switch (slot.kind) {
            case CLIENT_PFDND1:
            case CLIENT_PFDND2: record = data.pfd.bytes, bytes = kPfdNdRecordBytes; break;
            case CLIENT_EICAS_UPPER: record = data.engine.bytes, bytes = kEngineRecordBytes; break;
            default: record = data.electrical.bytes, bytes = kElectricalRecordBytes; break;
        }
        // The bytes are copied, so data may change on the next pass while this record is still
        // being sent.
        slot.output.assign(record, record + bytes);
        slot.outputSent = 0;
        Flush(slot);
    }
}

std::vector<std::string> DisplayServer::NetworkLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < kClientSlots; ++i) {
        const ClientSlot& slot = slots_[i];
        std::string line = std::to_string(i + 1);
        if (slot.used != 0) {
            line += ":  Connected\tPort: " + std::to_string(slot.remotePort) + "   ";
            // The range check keeps a client that has not yet named itself without a label.
            if (slot.kind >= CLIENT_PFDND1 && slot.kind <= CLIENT_EICAS_LOWER) line += kKindTexts[slot.kind];
        } else {
            line += ":  ---";
        }
        lines.push_back(line);
    }
    return lines;
}

std::string DisplayServer::ClientsStatusText() const {
    std::string text;
    for (uint8_t k = CLIENT_PFDND1; k <= CLIENT_EICAS_LOWER; ++k) {
        for (const ClientSlot& slot : slots_) {
            if (slot.used != 0 && slot.kind == k) {
                text += kKindStatus[k];
                // One client of a kind is enough: two connected PFDND 1 displays still add the
                // label once.
                break;
            }
        }
    }
    return text;
}
