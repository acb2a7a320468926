// The server's walk of a request list: every record bounds-checked against the
// view and the offset space.
#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "fsuipc/fsuipc_ipc.h"
#include "fsuipc/fsuipc_server.h"

namespace {

using fsuipc::OffsetImage;

// Lays out records byte by byte with literal kind numbers, so the tests check the format itself.
// View pads the list with zeros to the full view size, and the first zero field after the records
// serves as the closing 0. The list must not be longer than the view.
struct ListBuilder {
    std::vector<uint8_t> bytes;
    void Field(uint32_t v) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + 4);
    }
    void Read(uint32_t offset, uint32_t size) {
        Field(1), Field(offset), Field(size), Field(1);
        bytes.insert(bytes.end(), size, 0);
    }
    void Write(uint32_t offset, std::vector<uint8_t> data) {
        Field(2), Field(offset), Field(static_cast<uint32_t>(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    std::vector<uint8_t> View() {
        std::vector<uint8_t> view(fsuipc::kIpcViewBytes, 0);
        std::memcpy(view.data(), bytes.data(), bytes.size());
        return view;
    }
};

}  // namespace

TEST(ServeRequestList, ReadsTheImageAndWritesIntoIt) {
    auto image = std::make_unique<OffsetImage>();
    image->SetWord(0x0582, 0x4000);
    ListBuilder list;
    list.Write(0x07CC, {0x34, 0x12});
    list.Read(0x0582, 2);
    std::vector<uint8_t> view = list.View();
    std::vector<fsuipc::WriteLogEntry> log;
    ASSERT_TRUE(ServeRequestList(view.data(), static_cast<uint32_t>(view.size()), *image, &log));
    // The bytes 0x34, 0x12 are little-endian, so the word reads 0x1234.
    EXPECT_EQ(image->Word(0x07CC), 0x1234);
    uint16_t answer = 0;
    // The write record takes 12 + 2 = 14 bytes, so the read starts at 14 and its answer follows 16
    // header bytes later, at 30.
    std::memcpy(&answer, view.data() + 14 + 16, 2);
    EXPECT_EQ(answer, 0x4000);
    // Only the write is logged; the read leaves no entry.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].offset, 0x07CCu);
}

TEST(ServeRequestList, RefusesRecordsOutsideTheViewOrTheOffsetSpace) {
    struct Case {
        const char* name;
        uint32_t kind, offset, size;
        size_t at;   // where in the view the record starts
    };
    // The first read would end at 65535 + 16 = 65551, past the space's 65544 bytes. 0x9000 bytes
    // exceed the 0x8000 of the view, and 8 bytes before its end a 16-byte header does not fit. The
    // last size is refused by the check against the view, before the offset space is looked at.
    const Case cases[] = {
        {"read past the end of the space", 1, 0xFFFF, 16, 0},
        {"write of more bytes than the view holds", 2, 0x1000, 0x9000, 0},
        {"header cut by the end of the view", 1, 0x1000, 4, fsuipc::kIpcViewBytes - 8},
        {"unknown record kind", 7, 0x1000, 4, 0},
        {"size wrapping the offset", 2, 0x10, 0xFFFFFFF8u, 0},
    };
    for (const Case& c : cases) {
        auto image = std::make_unique<OffsetImage>();
        std::vector<uint8_t> view(fsuipc::kIpcViewBytes, 0);
        const uint32_t fields[3] = {c.kind, c.offset, c.size};
        // For the cut header only the 8 bytes left in the view are copied, which are the kind and
        // the offset.
        std::memcpy(view.data() + c.at, fields, c.at + 12 <= view.size() ? 12 : view.size() - c.at);
        if (c.at > 0) {
            // Fill the space before the record with one write that reaches it.
            const uint32_t filler[3] = {2, 0x2000, static_cast<uint32_t>(c.at - 12)};
            std::memcpy(view.data(), filler, 12);
        }
        EXPECT_FALSE(ServeRequestList(view.data(), static_cast<uint32_t>(view.size()), *image, nullptr)) << c.name;
    }
}

TEST(ServeRequestList, AnEightByteValueFitsAtTheLastOffset) {
    auto image = std::make_unique<OffsetImage>();
    ListBuilder list;
    // 65535 + 8 = 65543, within the space's 65544 bytes.
    list.Write(0xFFFF, {1, 2, 3, 4, 5, 6, 7, 8});
    std::vector<uint8_t> view = list.View();
    EXPECT_TRUE(ServeRequestList(view.data(), static_cast<uint32_t>(view.size()), *image, nullptr));
}

TEST(IpcViewName, OnlyTheProtocolsOwnNamesAreOpened) {
    // 70000 & 0xFFFF = 70000 - 65536 = 4464.
    EXPECT_EQ(fsuipc::IpcViewName(70000), "FsasmLib:IPC:4464");
    const char* good = "FsasmLib:IPC:4464";
    EXPECT_TRUE(fsuipc::IsIpcViewName(good, 64));
    // In turn: no digits, path characters, a number above 16 bits, another prefix and a letter
    // after the digits.
    for (const char* bad : {"FsasmLib:IPC:", "FsasmLib:IPC:../x", "FsasmLib:IPC:70000", "Other:1", "FsasmLib:IPC:12a"}) {
        EXPECT_FALSE(fsuipc::IsIpcViewName(bad, 64)) << bad;
    }
    // The array has no closing zero, so only the capacity passed along tells where the name must
    // end.
    char unterminated[8];
    std::memset(unterminated, 'F', sizeof(unterminated));
    EXPECT_FALSE(fsuipc::IsIpcViewName(unterminated, sizeof(unterminated)));
}

// Late answers are drained a few answers deep at most: a peer that streams without
// pause would otherwise hold the client for as long as it sends. With 64 KiB
// waiting, the exchange refuses at once and leaves the rest unread.
TEST(ExchangeFrame, AStreamingPeerIsDrainedOnlyAFewAnswersDeep) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const std::vector<uint8_t> stream(65536, 0x55);
    // Nobody reads yet, so the socket's buffers must take all 64 KiB for this send to return.
    ASSERT_EQ(send(ends[1], stream.data(), stream.size(), 0), static_cast<ssize_t>(stream.size()));
    fsuipc::PeerRequest request{};
    fsuipc::PeerReplyHeader reply{};
    uint8_t payload[fsuipc::kMaxReplyPayloadBytes];
    uint32_t payloadBytes = 0;
    EXPECT_FALSE(fsuipc::ExchangeFrame(ends[0], request, 100, &reply, payload, sizeof(payload), &payloadBytes));
    int unread = 0;
    ASSERT_EQ(ioctl(ends[0], FIONREAD, &unread), 0);
    // One answer is at most 8 + 4096 = 4104 bytes, and eight make 32832. More than 65536 - 32832 =
    // 32704 bytes must therefore be left, which means fewer than eight answers' worth was drained.
    EXPECT_GT(unread, 65536 - 8 * static_cast<int>(sizeof(reply) + fsuipc::kMaxReplyPayloadBytes));
    // Nothing was asked of the peer.
    uint8_t asked[sizeof(request)];
    // MSG_DONTWAIT makes recv return -1 on an empty socket instead of blocking the test.
    EXPECT_LT(recv(ends[1], asked, sizeof(asked), MSG_DONTWAIT), 0);
    close(ends[0]);
    close(ends[1]);
}
