// The FSUIPC client against the simulator's server on a thread of its own:
// reads, writes, the block table, the message line, split lists, lists of its
// own beside the pass list, and answers the other process changed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "fsuipc/fsuipc_server.h"
#include "panelinterface/fsuipc_client.h"

namespace {

// Runs a real FsuipcServer on a background thread and a FsuipcLink in the test's own thread,
// joined by a socket path. SetUp must listen before it starts the thread, and the link needs its
// path and timeout before SetUp and FindSimulator. The thread holds the lock through each Poll, so
// a test touches the image, the write log or the behaviour switches only inside WithServer, which
// waits for the poll to end. Tests queue requests after BeginFsuipcRequests, send them with
// FsuipcProcess, then compare both sides. TearDown stops and joins the thread before the members
// it uses are destroyed.
struct ServerFixture : ::testing::Test {
    fsuipc::FsuipcServer server;
    std::atomic<bool> stop{false};
    std::thread thread;
    std::mutex lock;
    FsuipcLink link;
    std::string path;

    void SetUp() override {
        path = "/tmp/fsuipc-client-test-" + std::to_string(getpid());
        ASSERT_TRUE(server.Listen(path));
        thread = std::thread([this] {
            while (!stop) {
                std::lock_guard<std::mutex> guard(lock);
                server.Poll(5);
            }
        });
        link.SetSocketPath(path);
        link.SetTimeoutMs(500);
        ASSERT_TRUE(link.SetUp(static_cast<uint32_t>(getpid())));
        ASSERT_TRUE(link.FindSimulator());
    }
    void TearDown() override {
        stop = true;
        thread.join();
    }
    template <typename F>
    void WithServer(F f) {
        std::lock_guard<std::mutex> guard(lock);
        f();
    }
    int CountWrites(uint32_t offset) {
        int n = 0;
        WithServer([&] {
            // Matches the start offset of a logged write only; one that starts lower and runs
            // across this offset is not counted.
            for (const auto& w : server.Writes()) n += w.offset == offset ? 1 : 0;
        });
        return n;
    }
};

}  // namespace

TEST_F(ServerFixture, ReadsAndWritesReachTheOffsetImage) {
    WithServer([&] { server.Image().SetWord(0x0582, 0x2000); });
    uint16_t heading = 0;
    link.BeginFsuipcRequests();
    link.FsuipcWriteWord(0x07CC, 0x1234);
    link.FsuipcWriteDword(0x07C8, 1);
    // The link keeps the pointer until FsuipcProcess, so heading has to outlive the exchange.
    link.FsuipcRead(0x0582, 2, &heading);
    EXPECT_TRUE(link.FsuipcProcess());
    EXPECT_TRUE(link.LinkOk());
    EXPECT_EQ(heading, 0x2000);
    WithServer([&] {
        EXPECT_EQ(server.Image().Word(0x07CC), 0x1234);
        EXPECT_EQ(server.Image().Dword(0x07C8), 1u);
    });
}

TEST_F(ServerFixture, TheBlockReadFillsTheShadowAndTheLaterBlockWins) {
    WithServer([&] {
        server.Image().SetDword(0x0570, 0x11111111);   // block 10 reads 0x0570..0x0577
        server.Image().SetWord(0x5400, 0xBEEF);
    });
    auto shadow = std::make_unique<FsuipcShadow>();
    *shadow = {};
    link.ReadFsuipcBlocks(*shadow);
    EXPECT_TRUE(link.LinkOk());
    EXPECT_EQ(shadow->ShadowDword(0x0570), 0x11111111u);
    EXPECT_EQ(shadow->ShadowUword(0x5400), 0xBEEF);
    // The whole table travels in one exchange, and the fixture's SetUp and FindSimulator calls
    // leave the count at 0.
    EXPECT_EQ(link.Exchanges(), 1);
}

TEST_F(ServerFixture, AMessageWritesItsTextWithTheClosingZeroAndThreeSeconds) {
    const std::string text(40, 'x');
    link.ShowSimulatorMessage(text);
    WithServer([&] {
        // A failed ASSERT leaves only this lambda, but that is enough to keep the indexing below
        // off an empty log.
        ASSERT_EQ(server.Writes().size(), 2u);
        EXPECT_EQ(server.Writes()[0].offset, 0x3380u);
        // 40 characters and the closing zero make 41 bytes.
        EXPECT_EQ(server.Writes()[0].bytes.size(), 41u);
        EXPECT_EQ(server.Image().Word(0x32FA), 3);
    });
}

TEST_F(ServerFixture, AListOfItsOwnLosesNoWriteOfThePassAndIsNotSentTwice) {
    link.BeginFsuipcRequests();
    link.FsuipcWriteDword(0x07DC, 1);                      // SPD
    // Sent while the pass list is half filled: were that list reused, the write to 0x07DC would be
    // lost or would go out again with FsuipcProcess.
    link.ShowSimulatorMessage("RIR-A19: no function in Flight Simulator");
    link.FsuipcWriteWord(0x0810, 1);                       // A/T ARM
    link.FsuipcProcess();
    EXPECT_EQ(CountWrites(0x07DC), 1);
    EXPECT_EQ(CountWrites(0x0810), 1);
    EXPECT_EQ(CountWrites(0x3380), 1);
}

TEST_F(ServerFixture, AListThatWouldOverrunTheViewIsSplit) {
    // 400 writes of 100 bytes: 44800 bytes, more than the 0x8000-byte view.
    std::vector<uint8_t> data(100, 0x5A);
    link.BeginFsuipcRequests();
    // Each write takes 112 bytes in the view, 12 of them beside the data, so at most 292 fit into
    // 32768 bytes and the rest need a second exchange. The last write starts at 0x6000 + 39900 =
    // 64476, so the cast to 16 bits does not wrap.
    for (int i = 0; i < 400; ++i) link.FsuipcWrite(static_cast<uint16_t>(0x6000 + i * 100), 100, data.data());
    EXPECT_TRUE(link.FsuipcProcess());
    EXPECT_EQ(link.Exchanges(), 2);
    WithServer([&] {
        EXPECT_EQ(server.Writes().size(), 400u);
        EXPECT_EQ(server.Image().Bytes()[0x6000 + 399 * 100 + 99], 0x5A);
    });
}

TEST_F(ServerFixture, ChangedSizesAndDestinationsInTheViewCannotMoveTheCopy) {
    WithServer([&] {
        server.Image().SetWord(0x0582, 0x1111);
        // Changes the request header in the shared view, so the client must copy by the size and
        // destination it kept itself, not by those in the view.
        server.Behaviour().tamper = [](uint8_t* view, uint32_t) {
            const uint32_t huge = 0x7FFF;
            const uint32_t elsewhere = 0xDEADBEEF;
            std::memcpy(view + 8, &huge, 4);        // the first read's size
            std::memcpy(view + 12, &elsewhere, 4);  // and its destination
        };
    });
    // The zeroed bytes directly behind value show a copy longer than the two bytes asked for.
    struct Guarded {
        uint16_t value;
        uint8_t after[16];
    } guarded{};
    link.BeginFsuipcRequests();
    link.FsuipcRead(0x0582, 2, &guarded.value);
    EXPECT_TRUE(link.FsuipcProcess());
    EXPECT_EQ(guarded.value, 0x1111);
    for (uint8_t byte : guarded.after) EXPECT_EQ(byte, 0);
}

TEST_F(ServerFixture, ARefusedLateOrVanishedAnswerClearsTheLinkAndKeepsTheLastValues) {
    uint16_t value = 77;
    // Each call starts a fresh list with the same read, so one failed exchange leaves nothing
    // queued for the next.
    const auto exchange = [&] {
        link.BeginFsuipcRequests();
        link.FsuipcRead(0x0582, 2, &value);
        return link.FsuipcProcess();
    };
    WithServer([&] { server.Behaviour().answer = 0; });
    EXPECT_FALSE(exchange());
    EXPECT_FALSE(link.LinkOk());
    EXPECT_EQ(value, 77);
    WithServer([&] {
        server.Behaviour().answer = 1;
        // 700 ms is past the fixture's 500 ms timeout, so the client gives up before the answer
        // comes.
        server.Behaviour().delayMs = 700;
    });
    EXPECT_FALSE(exchange());
    WithServer([&] { server.Behaviour().delayMs = 0; });
    // The 500 ms already waited and these 300 ms outlast the 700 ms delay, so the old answer is
    // out before the next request.
    usleep(300000);
    EXPECT_TRUE(exchange());   // the late answer is not taken for this one
    WithServer([&] { server.Behaviour().vanish = true; });
    EXPECT_FALSE(exchange());
    EXPECT_FALSE(exchange());
    EXPECT_TRUE(link.SimulatorKnown());   // the window is not searched for again
}

TEST(FsuipcLinkAlone, WithoutTheSimulatorNothingIsQueuedAndTheExchangeFails) {
    FsuipcLink link;
    link.SetSocketPath("/tmp/no-simulator-here-" + std::to_string(getpid()));
    // Setting up the link succeeds with no server listening; only the search for the simulator
    // fails.
    ASSERT_TRUE(link.SetUp(static_cast<uint32_t>(getpid()) + 1));
    EXPECT_FALSE(link.FindSimulator());
    link.BeginFsuipcRequests();
    link.FsuipcWriteWord(0x07CC, 5);
    link.ShowSimulatorMessage("nobody sees this");
    EXPECT_FALSE(link.FsuipcProcess());
    EXPECT_FALSE(link.LinkOk());
}

TEST(BlockTable, FiftyTwoBlocksOf1215Bytes) {
    uint32_t bytes = 0;
    for (const FsuipcBlock& block : FsuipcBlockTable) bytes += block.size;
    EXPECT_EQ(bytes, kFsuipcBlockBytes);
    EXPECT_EQ(FsuipcBlockTable[8].offset, 0x0560);
    // Indexes count from 0, so entry 9 is the block 10 named in the shadow test.
    EXPECT_EQ(FsuipcBlockTable[9].offset, 0x0570);
}
