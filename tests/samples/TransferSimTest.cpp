// Two stations on one simulated air, on virtual time: A sends a bulletin and a
// 20,000-byte JPEG to B over the repeater 0A; with lost hops the transfer either
// completes byte-identical or stops with a message, never with a wrong test.jpg.

#include <deque>
#include <filesystem>

#include "SamplesFixture.h"
#include "sim/Worlds.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

class TransferSimTest : public ::testing::Test {
protected:
    explicit TransferSimTest(std::uint64_t seed = 3)
        : world(sim::makeTwoModuleWorld(seed)),
          a(platform, dirA.path() + "/"),
          b(platform, dirB.path() + "/") {
        links.push_back({&a, &world->station(0), {}});
        links.push_back({&b, &world->station(1), {}});
        a.files.entered();
        b.files.entered();
    }

    sim::SimTime simNow() const { return sim::seconds(1) + sim::millis(platform.nowMs()); }

    // Virtual time in 10 ms steps: what each tool writes reaches its module, and what the
    // module prints reaches the tool when it has left the module's serial line.
    void run(int ms, const std::function<bool()>& until = nullptr) {
        for (int t = 0; t < ms; t += 10) {
            platform.advance(10);
            world->advanceTo(simNow());
            for (Link& l : links) {
                for (auto& chunk : l.module->takeOutput())
                    l.pending.push_back(std::move(chunk));
                while (!l.pending.empty() && l.pending.front().at <= simNow()) {
                    l.station->port.feed(l.pending.front().bytes);
                    l.pending.pop_front();
                }
                const std::string written = l.station->pump();
                if (!written.empty()) l.module->receive(written, simNow());
            }
            if (until && until()) return;
        }
    }

    std::string jpeg(std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
        bytes[0] = '\xFF';
        bytes[1] = '\xD8';
        const std::string path = dirA.file("send.jpg");
        writeBytes(path, bytes);
        return path;
    }

    struct Link {
        Station* station;
        sim::VirtualModule* module;
        std::deque<sim::OutputChunk> pending;
    };

    TempDir dirA, dirB;
    FakePlatform platform;
    std::unique_ptr<sim::Air> world;
    Station a, b;
    std::vector<Link> links;
};

TEST_F(TransferSimTest, BulletinAndA20000ByteJpegArriveAtB) {
    a.bulletin.inputEdited(u"ZQ-2 ﾃﾞﾓ");
    a.bulletin.colourButton(2);
    a.bulletin.send();
    run(3000);
    EXPECT_EQ(textToBytes(b.bulletinPage.rx.text), textToBytes(u"ZQ-2 ﾃﾞﾓ"))
        << "each character arrives as its low byte";
    EXPECT_EQ(b.bulletinPage.rx.colour, 0xFF00FFu);

    a.files.loadFile(jpeg(20000), FileKind::Jpeg);
    a.files.send();
    run(400000, [&] { return !a.files.sending(); });
    EXPECT_FALSE(a.files.sending());
    EXPECT_EQ(a.filePage.progress, std::make_pair(81, 81));
    EXPECT_TRUE(platform.messages.empty());
    // Compared as booleans: a failure must not print 20,000 binary bytes.
    EXPECT_TRUE(readBytes(dirB.file(kReceivedJpegFile)) == a.files.SendData());
    EXPECT_TRUE(b.files.ReceivedData() == a.files.SendData());
    EXPECT_EQ(b.filePage.rx.size, u"20000");
}

TEST_F(TransferSimTest, LossyAirCompletesIdenticallyOrStopsWithAMessage) {
    world->setLossRate(0.1);
    a.files.loadFile(jpeg(20000), FileKind::Jpeg);
    a.files.send();
    run(2000000, [&] { return !a.files.sending(); });
    ASSERT_FALSE(a.files.sending()) << "the sender never hangs";
    const bool written = std::filesystem::exists(dirB.file(kReceivedJpegFile));
    RecordProperty("completed", platform.messages.empty() ? "yes" : "no");
    RecordProperty("acknowledged", a.filePage.progress.first);
    if (platform.messages.empty()) {
        EXPECT_TRUE(written);
        EXPECT_EQ(a.filePage.progress, std::make_pair(81, 81));
    } else {
        EXPECT_EQ(platform.messages[0].text, kNoAckMessage);
        EXPECT_LT(a.filePage.progress.first, 81);
    }
    if (written) {
        EXPECT_TRUE(readBytes(dirB.file(kReceivedJpegFile)) == a.files.SendData());
    }
}

}  // namespace
}  // namespace zq2::test
