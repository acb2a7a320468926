/*
 * Connects to a TCP port on this machine, collects the bytes that arrive there, and turns one
 * flight-data record into a line of text. The constructor settles whether there is a connection,
 * and Send and Read fail at once without one. Read appends to one buffer, Latest copies the newest
 * whole record out of it, and DescribePfdNdRecord takes such a copy.
 */
#include "displayclient/display_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "panelinterface/display_records.h"

DisplayClient::DisplayClient(uint16_t port, int receiveBufferBytes) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    // Set before connect, because TCP settles its window scaling during the handshake.
    if (receiveBufferBytes > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof(receiveBufferBytes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd_);
        fd_ = -1;
        return;
    }
    // Non-blocking only from here on: connect has waited for a definite answer, while Read must
    // return as soon as nothing is waiting.
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL, 0) | O_NONBLOCK);
}

DisplayClient::~DisplayClient() {
    if (fd_ >= 0) close(fd_);
}

bool DisplayClient::Send(const std::string& bytes) {
    if (fd_ < 0) return false;
    // A message taken only in part also counts as a failure. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of a SIGPIPE.
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

bool DisplayClient::Read() {
    if (fd_ < 0) return false;
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = recv(fd_, buffer, sizeof(buffer), 0);
        if (n == 0) return false;
        if (n < 0) return true;   // nothing more for now
        received.insert(received.end(), buffer, buffer + n);
    }
}

std::vector<uint8_t> DisplayClient::Latest(size_t bytes) const {
    // Counted from the front, so the buffer must begin on a record boundary: with 2500 bytes held
    // and records of 1000, whole is 2000 and bytes 1000 to 1999 are returned.
    const size_t whole = bytes == 0 ? 0 : received.size() / bytes * bytes;
    if (whole == 0) return {};
    return std::vector<uint8_t>(received.begin() + static_cast<long>(whole - bytes), received.begin() + static_cast<long>(whole));
}

namespace {

// The byte at `at` is the length, cut to field - 1 so that it cannot lead past the field: a field
// of 7 yields at most 6 characters.
std::string ShortString(const std::vector<uint8_t>& r, int at, int field) {
    const int length = r[static_cast<size_t>(at)] < field ? r[static_cast<size_t>(at)] : field - 1;
    return std::string(reinterpret_cast<const char*>(r.data()) + at + 1, static_cast<size_t>(length));
}

template <typename T>
T Field(const std::vector<uint8_t>& r, int at) {
    T value{};
    std::memcpy(&value, r.data() + at, sizeof(value));
    return value;
}

}  // namespace

std::string DescribePfdNdRecord(const std::vector<uint8_t>& r) {
    if (r.size() != static_cast<size_t>(kPfdNdRecordBytes)) return "no whole record";
    char line[256];
    std::snprintf(line, sizeof(line), "altitude %.0f ft, lat %.4f lon %.4f, flaps %d, type %d, [%s] [%s] [%s] [%s], NAV1 %s",
                  static_cast<double>(Field<float>(r, PFD_ALTITUDE_FT)), Field<double>(r, PFD_LATITUDE),
                  Field<double>(r, PFD_LONGITUDE), r[PFD_FLAP_INDEX], r[PFD_TYPE_INDEX],
                  ShortString(r, PFD_SPEED_ANNUNCIATION, kAnnunciationBytes).c_str(),
                  ShortString(r, PFD_ROLL_ANNUNCIATION, kAnnunciationBytes).c_str(),
                  ShortString(r, PFD_PITCH_ANNUNCIATION, kAnnunciationBytes).c_str(),
                  ShortString(r, PFD_AUTOPILOT_STATUS, kAnnunciationBytes).c_str(),
                  ShortString(r, PFD_NAV1_FREQUENCY, 7).c_str());
    return line;
}
