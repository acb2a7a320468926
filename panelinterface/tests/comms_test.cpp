// The serial link on a pseudo-terminal playing the panel: framing, resync, the
// ring and send buffer at their edges, exclusive opening and failed set-ups.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "panelinterface/comms.h"
#include "simpanel/simulated_panel.h"

namespace {

// Frames what the ring holds as the decoder does, returning the packets.
std::vector<PanelPacket> Frame(TComms& comms) {
    std::vector<PanelPacket> packets;
    // A packet is five bytes; with fewer, the check would take in bytes that have not arrived.
    while (comms.InputCount() > 4) {
        if (comms.PacketChecksum() != 0) {
            // Only one byte is dropped, since a packet may begin at the very next one.
            comms.ConsumeInput(1);
            continue;
        }
        packets.push_back(comms.LastPacket());
        comms.ConsumeInput(5);
    }
    return packets;
}

// Reads until a pause of two milliseconds brings nothing new, because the answer may arrive in
// pieces. The limit of 50 tries keeps a panel that never stops sending from hanging the test.
void ReadAll(TComms& comms) {
    for (int tries = 0; tries < 50; ++tries) {
        while (comms.ReadInput() > 0) {
        }
        usleep(2000);
        if (comms.ReadInput() == 0) break;
    }
}

struct PtyFixture : ::testing::Test {
    SimulatedPanel panel;
    TComms comms{0};
    void SetUp() override {
        // The panel opens first, because the path of its device is needed to map port 2.
        ASSERT_TRUE(panel.Open());
        comms.SetPortDevice(2, panel.DevicePath());
        ASSERT_TRUE(comms.OpenPort(2));
    }
};

}  // namespace

TEST(PacketCheck, IdentityQueriesEndInCarriageReturnLineFeed) {
    for (const IdentityQuery& q : {kQueryFirmware, kQueryS, kQueryI, kQueryZ}) {
        // A check of 10 after a high byte of 13 means the last two bytes sent are carriage return
        // and line feed.
        EXPECT_EQ(PacketCheck(PKT_QUERY, q.sub, q.lo, q.hi), 10);
        EXPECT_EQ(q.hi, 13);
    }
}

TEST(PacketCheck, NegativeVerticalSpeedIsTwosComplement) {
    // The low byte comes first: 244 + 255 * 256 = 65524, and 65524 - 65536 = -12.
    const PanelPacket p{PKT_COUNTER, 3, 244, 255, 0};
    EXPECT_EQ(PacketSignedValue(p), -12);
}

TEST(PacketLog, LineShowsFourBytesAndTheCheck) {
    // The check is the exclusive or of the four bytes: 1D ^ 02 ^ 64 ^ 00 = 7B.
    const PanelPacket p{29, 2, 100, 0, PacketCheck(29, 2, 100, 0)};
    EXPECT_EQ(FormatPacketLogLine(p), "Packet: 1D  02  64  00    Chk: 7B");
}

TEST(Framing, DropsOneByteAtATimeUntilFiveBytesCheck) {
    TComms comms{0};
    // The first five bytes combine to 28, not 0, so the leading 0 is dropped; the next five, 1 ^
    // 24 ^ 5 ^ 0 ^ 28, give 0.
    const uint8_t bytes[] = {0, 1, 24, 5, 0, 28};
    comms.ReceiveBytes(bytes, sizeof(bytes));
    const std::vector<PanelPacket> packets = Frame(comms);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].type, 1);
    EXPECT_EQ(packets[0].sub, 24);
    EXPECT_EQ(packets[0].lo, 5);
}

TEST(Framing, ResynchronisesAfterGarbageAndAfterACutPacket) {
    TComms comms{0};
    std::vector<uint8_t> bytes = {0xFF, 0x13, 0x77};                         // garbage
    const uint8_t whole[] = {29, 1, 90, 0, PacketCheck(29, 1, 90, 0)};
    bytes.insert(bytes.end(), whole, whole + 5);
    // The framer first tries these three with the next packet's 1 and 24: 29 ^ 2 ^ 7 ^ 1 ^ 24 = 1,
    // so that fails. Two more drops bring it to the start of the whole packet.
    bytes.insert(bytes.end(), {29, 2, 7});                                  // a cut packet
    const uint8_t next[] = {1, 24, 0x10, 0, PacketCheck(1, 24, 0x10, 0)};
    bytes.insert(bytes.end(), next, next + 5);
    comms.ReceiveBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    const std::vector<PanelPacket> packets = Frame(comms);
    // Must stop the test on failure, as front and back need a packet to look at.
    ASSERT_GE(packets.size(), 2u);
    EXPECT_EQ(packets.front().sub, 1);
    EXPECT_EQ(packets.front().lo, 90);
    EXPECT_EQ(packets.back().type, 1);
    EXPECT_EQ(packets.back().lo, 0x10);
}

TEST(Framing, FourBytesWaitForTheFifth) {
    TComms comms{0};
    const uint8_t bytes[] = {4, 0, 0, 0};
    comms.ReceiveBytes(bytes, 4);
    EXPECT_TRUE(Frame(comms).empty());
    // The incomplete packet must stay in the ring, or the fifth byte would have nothing to
    // complete.
    EXPECT_EQ(comms.InputCount(), 4u);
    const uint8_t check = 4;
    comms.ReceiveBytes(&check, 1);
    EXPECT_EQ(Frame(comms).size(), 1u);
}

TEST(Ring, HoldsExactly4096BytesAndWrapsItsIndices) {
    TComms comms{0};
    std::vector<uint8_t> bytes(4100);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
    comms.ReceiveBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(comms.InputCount(), 4096u);   // the last four were lost
    // Leaves one byte, the last that fitted. Its value is 4095 % 256 = 255, and it stays at offset
    // 0, so the two new bytes are found at offsets 1 and 2.
    comms.ConsumeInput(4095);
    EXPECT_EQ(comms.PeekInput(0), static_cast<uint8_t>(4095));
    const uint8_t more[] = {7, 8};
    comms.ReceiveBytes(more, 2);             // written at 0 and 1 after the wrap
    EXPECT_EQ(comms.PeekInput(1), 7);
    EXPECT_EQ(comms.PeekInput(2), 8);
}

TEST_F(PtyFixture, SendBufferTakesAPacketAt4090BytesAndDropsItAt4091) {
    for (int i = 0; i < 818; ++i) comms.QueuePacket(32, 208, 0, 0);   // 4090 bytes
    EXPECT_EQ(comms.SendCount(), 4090u);
    comms.QueuePacket(33, 208, 0, 0);
    EXPECT_EQ(comms.SendCount(), 4095u);
    // A packet that does not fit is dropped whole: the count stays at 4095 and no part of it is
    // queued.
    comms.QueuePacket(33, 209, 0, 0);
    EXPECT_EQ(comms.SendCount(), 4095u);
    comms.FlushSend();
    EXPECT_EQ(comms.SendCount(), 0u);
}

TEST_F(PtyFixture, PacketsCrossThePseudoTerminalBothWays) {
    comms.QueuePacket(PKT_QUERY, kQueryFirmware.sub, kQueryFirmware.lo, kQueryFirmware.hi);
    // The value is sent low byte first: 0x2C + 0x01 * 256 = 44 + 256 = 300.
    comms.QueuePacket(PKT_DISPLAY_VALUE, 1, 0x2C, 0x01);
    comms.FlushSend();
    // Gives the bytes time to cross before the panel looks for them once.
    usleep(20000);
    panel.Poll();
    EXPECT_EQ(panel.Display(1), 300);
    EXPECT_EQ(panel.QueriesAnswered(), 1);
    ReadAll(comms);
    const std::vector<PanelPacket> packets = Frame(comms);
    ASSERT_FALSE(packets.empty());
    EXPECT_EQ(packets[0].type, PKT_IDENTITY);
    EXPECT_EQ(packets[0].sub, 'v');
}

TEST_F(PtyFixture, ASecondOpenerFindsThePortInUse) {
    TComms second{0};
    second.SetPortDevice(2, panel.DevicePath());
    EXPECT_FALSE(second.OpenPort(2));
    EXPECT_FALSE(second.Ready());
    // The refused attempt must not disturb the link that is already open.
    EXPECT_TRUE(comms.Ready());
}

TEST(OpenPort, APortThatFailsItsSetUpIsNotReadyAndIsClosed) {
    // A plain file opens but is no terminal: its line settings fail.
    char path[] = "/tmp/comms-not-a-tty-XXXXXX";
    // This descriptor stays open for the lock test below. A flock lock belongs to one opening of
    // the file, so a lock left by the port's own opening would conflict with this one.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    TComms comms{0};
    comms.SetPortDevice(3, path);
    EXPECT_FALSE(comms.OpenPort(3));
    EXPECT_FALSE(comms.Ready());
    EXPECT_EQ(comms.ReadInput(), 0);
    // Closed: nobody holds the lock, so the next opener is not told "in use".
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    close(fd);
    unlink(path);
}

TEST(OpenPort, EveryStepMustSucceed) {
    TComms comms{0};
    int closedFd = -1;
    // Opens a real descriptor and remembers its number, so the test can later ask the system
    // whether it is still open.
    comms.Calls().open = [&](const char*) { return closedFd = open("/dev/null", O_RDWR); };
    comms.Calls().configure = [](int) { return false; };   // e.g. the baud rate refused
    EXPECT_FALSE(comms.OpenPort(4));
    // Asked before anything else is opened, as the system may give the same number out again.
    EXPECT_EQ(fcntl(closedFd, F_GETFD), -1);               // the handle was closed
}
