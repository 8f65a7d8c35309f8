// The module under more input than it can answer: a finite receive buffer and answer queue.

#include <algorithm>

#include "SimFixture.h"

namespace zq2::sim::test {
namespace {

TEST_F(SimFixture, AMillionCommandsAtOnceKeepTheBuffersBoundedAndTheNextIsAnswered) {
    std::string lines;
    for (int i = 0; i < 820; ++i)
        lines += "@CH\r\n";
    const std::size_t total = 5'000'000;  // a million lines in 2.5 s
    std::size_t most = 0;
    std::string answers;
    bool ctsWentOff = false;
    for (std::size_t at = 0; at < total; at += 4093) {  // reads of a terminal cut lines apart
        a.receive(std::string_view(lines).substr(at % 5, std::min<std::size_t>(4093, total - at)),
                  now);
        most = std::max(most, a.bufferedInput() + a.queuedOutput(now));
        ctsWentOff = ctsWentOff || !a.cts();
        answers += text(a);
        run(millis(2));
    }
    EXPECT_LE(most, VirtualModule::kReceiveBuffer + VirtualModule::kAnswerQueue);
    EXPECT_GT(a.droppedInput(), 4'900'000u);
    EXPECT_EQ(answers.find("*ER"), std::string::npos) << "lines that lost bytes are dropped whole";
    EXPECT_TRUE(ctsWentOff);

    const SimTime floodEnd = now;
    run(millis(20));
    a.receive("@EI\r\n", now);
    run(floodEnd + seconds(1) - now);
    SimTime answeredAt = 0;
    for (const OutputChunk& chunk : a.takeOutput())
        if (chunk.bytes == "*EI=01\r\n") answeredAt = chunk.at + LineTiming{}.duration(8);
    ASSERT_NE(answeredAt, 0) << "no answer to @EI within a second of the flood";
    EXPECT_LE(answeredAt, floodEnd + seconds(1));
    EXPECT_TRUE(a.cts());
    EXPECT_EQ(a.bufferedInput(), 0u);
}

TEST_F(SimFixture, CommandsWaitInTheReceiveBufferWhileTheAnswersLeave) {
    // Sixty "@RC" lines (300 bytes) fit the receive buffer; each is taken once the
    // answers before it (86 bytes each) need under a quarter second to leave.
    std::string commands;
    for (int i = 0; i < 60; ++i)
        commands += "@RC\r\n";
    a.receive(commands, now);
    EXPECT_EQ(a.droppedInput(), 0u);
    EXPECT_LE(a.queuedOutput(now), VirtualModule::kAnswerQueue);
    run(seconds(5));
    std::string out = text(a);
    std::size_t answers = 0;
    for (std::size_t at = out.find("*RC="); at != std::string::npos; at = out.find("*RC=", at + 1))
        ++answers;
    EXPECT_EQ(answers, 60u) << "every command is answered once the queue drains";
    EXPECT_EQ(a.droppedOutput(), 0u);
}

TEST_F(SimFixture, PowerOffEmptiesBothBuffersAtOnce) {
    std::string commands;
    for (int i = 0; i < 100; ++i)
        commands += "@RC\r\n";
    a.receive(commands, now);
    ASSERT_GT(a.bufferedInput(), 0u);
    a.setPower(false, now);
    EXPECT_EQ(text(a), "");
    EXPECT_EQ(a.bufferedInput(), 0u);
    EXPECT_EQ(a.queuedOutput(now), 0u);
    a.setPower(true, now);
    run(seconds(2));
    EXPECT_EQ(text(a), "") << "nothing from before power-off comes later";
    EXPECT_EQ(ask(a, "@EI"), "*EI=01");
}

}  // namespace
}  // namespace zq2::sim::test
