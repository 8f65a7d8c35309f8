// zq2sim as a program: its options, and a module answering on its terminal.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>

#include "link/BridgeConnection.h"
#include "link/PosixBridgeSocket.h"
#include "sim/SimOptions.h"
#include "support/FakePlatform.h"

// Passed to posix_spawn so the child gets the test's environment.
extern char** environ;

namespace zq2::sim::test {
namespace {

// One row per argument list, giving whether parsing succeeds and, if it does, the fields it must
// yield.
struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    std::uint64_t seed;
    double loss;
    bool verbose;
    std::string link;
};

TEST(SimOptions, ParsesEachOptionAndRefusesBadOnes) {
    // The empty row fixes the defaults: seed 1, no loss, quiet, no link directory. "10%" reads as
    // 0.1. The rows refuse a loss above 1, below 0 or nan, and a LAN port outside 1..65535. A
    // valid --lan leaves the other fields at their defaults.
    const OptionCase cases[] = {
        {{}, true, 1, 0, false, ""},
        {{"--seed", "42", "--loss", "0.25", "--verbose", "--link", "build"},
         true,
         42,
         0.25,
         true,
         "build"},
        {{"--seed=9", "--loss=10%", "-v"}, true, 9, 0.1, true, ""},
        {{"--seed"}, false, 0, 0, false, ""},
        {{"--seed", "x1"}, false, 0, 0, false, ""},
        {{"--loss", "1.5"}, false, 0, 0, false, ""},
        {{"--loss", "-0.1"}, false, 0, 0, false, ""},
        {{"--loss", "nan"}, false, 0, 0, false, ""},
        {{"--link"}, false, 0, 0, false, ""},
        {{"--fast"}, false, 0, 0, false, ""},
        {{"--lan", "30704"}, true, 1, 0, false, ""},
        {{"--lan", "0"}, false, 0, 0, false, ""},
        {{"--lan", "65536"}, false, 0, 0, false, ""},
        {{"--lan"}, false, 0, 0, false, ""},
    };
    for (const OptionCase& c : cases) {
        const auto parsed = parseSimOptions(c.args);
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(parsed.error.empty(), c.ok) << what << ": " << parsed.error;
        // Refused rows check only that an error text is present.
        if (!c.ok) continue;
        EXPECT_EQ(parsed.options.seed, c.seed) << what;
        EXPECT_DOUBLE_EQ(parsed.options.loss, c.loss) << what;
        EXPECT_EQ(parsed.options.verbose, c.verbose) << what;
        EXPECT_EQ(parsed.options.linkDir, c.link) << what;
    }
    EXPECT_TRUE(parseSimOptions({"--help"}).options.help);
}

// Reads from fd until `done` holds for what has arrived; the bound only keeps a
// broken program from hanging the test.
std::string readUntil(int fd, const std::function<bool(const std::string&)>& done) {
    std::string got;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done(got) && std::chrono::steady_clock::now() < give_up) {
        pollfd p{fd, POLLIN, 0};
        // A timeout or an interrupted poll just loops, so the deadline is checked again every 100
        // ms.
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // End of file, meaning every writer closed, or a read error returns what has arrived.
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

// Spawns the built zq2sim with its stdout on a pipe read through out. TearDown kills and reaps a
// child still running and removes the link directory.
class Zq2sim : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::string(ZQ2_BINARY_DIR) + "/zq2sim";
        if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "zq2sim not built";
        // The process id in the name keeps concurrent test runs from sharing links.
        linkDir =
            std::filesystem::temp_directory_path() / ("zq2sim-test-" + std::to_string(getpid()));
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
        std::filesystem::remove_all(linkDir);
    }

    // Starts zq2sim and returns the two lines that name its terminals.
    std::string start(std::vector<std::string> args) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        // The child closes the read end, so it stays open only in the parent.
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Closing the parent's write end lets a read see end of file once the child exits, instead
        // of waiting out the 10 s bound.
        close(pipeFds[1]);
        out = pipeFds[0];
        // A failed spawn leaves pid at -1, so TearDown signals nothing.
        if (rc != 0) pid = -1;
        // The banner ends after two newlines, one line per module terminal.
        return readUntil(
            out, [](const std::string& s) { return std::count(s.begin(), s.end(), '\n') >= 2; });
    }

    int stop() {
        int status = -1;
        // Returns the raw wait status for the WIFEXITED checks and clears pid, so TearDown does
        // not kill it again.
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }

    std::string program;
    std::filesystem::path linkDir;
    pid_t pid = -1;
    int out = -1;
};

TEST_F(Zq2sim, FirstTerminalAnswersChAndTheProgramEndsCleanlyOnSigterm) {
    const std::string banner = start({"--link", linkDir.string(), "--seed", "3"});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(banner, m, std::regex(R"(A \(ID 01\): (/dev/\S+))"))) << banner;
    const std::string pathA = m[1];
    EXPECT_TRUE(std::regex_search(banner, std::regex(R"(B \(ID 05\): /dev/\S+)"))) << banner;
    // Module A's symlink must point at the same terminal the banner names.
    EXPECT_EQ(std::filesystem::read_symlink(linkDir / "zq2-a"), pathA);
    EXPECT_TRUE(std::filesystem::is_symlink(linkDir / "zq2-b"));

    const int fd = ::open(pathA.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios raw{};
    tcgetattr(fd, &raw);
    // Raw mode turns off echo and CR/LF translation, so the answer arrives byte for byte.
    cfmakeraw(&raw);
    cfsetspeed(&raw, B115200);
    tcsetattr(fd, TCSANOW, &raw);
    ASSERT_EQ(::write(fd, "@CH\r\n", 5), 5);
    const std::string answer =
        readUntil(fd, [](const std::string& s) { return s.find("\r\n") != std::string::npos; });
    close(fd);
    // The answer must be "*CH=" followed by two uppercase hex digits and CR LF.
    EXPECT_TRUE(std::regex_match(answer, std::regex("\\*CH=[0-9A-F]{2}\r\n"))) << answer;

    const int status = stop();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A clean exit on SIGTERM must remove both links.
    EXPECT_FALSE(std::filesystem::exists(linkDir / "zq2-a"));
    EXPECT_FALSE(std::filesystem::is_symlink(linkDir / "zq2-b"));
}

TEST_F(Zq2sim, BadOptionEndsWithUsage) {
    // A loss of 2 is out of range, so the program exits with status 2. start returns on end of
    // file without a banner.
    start({"--loss", "2"});
    int status = -1;
    waitpid(pid, &status, 0);
    // pid is cleared after reaping, so TearDown does not kill a reaped process.
    pid = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// A loopback port nobody listens on just now.
int freeLoopbackPort() {
    // Binding without a port makes the system pick one. The socket is closed before returning, so
    // the port is free only as of that moment.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

TEST_F(Zq2sim, LanPinControlDrivesModuleADtrThroughTheBridgeConnection) {
    const std::string port = std::to_string(freeLoopbackPort());
    std::string banner = start({"--lan", port, "--verbose"});
    // The pin control line may come after the two terminal lines, so reading goes on until it
    // arrives.
    if (banner.find("pin control (DTR)") == std::string::npos)
        banner += readUntil(out, [](const std::string& s) {
            return s.find("pin control (DTR)") != std::string::npos;
        });
    ASSERT_NE(banner.find("A pin control (DTR): 127.0.0.1:" + port), std::string::npos) << banner;

    // The connection's waits pass in real time here: the peer is a real program.
    zq2::test::FakePlatform platform;
    // Each WaitTime sleeps for real, so the spawned program has time to answer.
    platform.onWait = [](int ms) { ::usleep(static_cast<useconds_t>(ms) * 1000); };
    PosixBridgeSocket socket;
    // Answers the address prompt with Ok, the loopback host and the port it is offered.
    struct Address : BridgeView {
        AddressChoice askAddress(const Text&, const Text& p) override {
            return {Button::Ok, u"127.0.0.1", p};
        }
        void showNotice(const Text&, const Text&) override {}
        void closeNotice() override {}
    } view;
    std::vector<Text> lines;
    BridgeConnection bridge(platform, socket, view, Text(), fromUtf8(port),
                            {[&](const Text& l) { lines.push_back(l); }, nullptr, nullptr});
    ASSERT_TRUE(bridge.connect());
    // Drops connect's output, so the check sees only what setPin reports.
    lines.clear();
    bridge.setPin(true);
    // After the read-line marker, each reply byte is shown as two hex digits and its decimal
    // value.
    EXPECT_EQ(lines, (std::vector<Text>{kBridgeReadLine, u"1B  27", u"02  2", u"00  0", u"00  0",
                                        u"00  0"}));
    bridge.setPin(false);
    // Index 8 is the third line of the second report, the one that read 02 after setPin(true).
    EXPECT_EQ(lines.at(8), u"00  0") << "pin states after off";
    bridge.disconnect();
    const std::string log =
        readUntil(out, [](const std::string& s) { return s.find("DTR off") != std::string::npos; });
    // The verbose log shows bit 0x2 set in both mask and states for DTR on, and then DTR off.
    EXPECT_NE(log.find("A # pins mask 00000002 states 00000002: DTR on"), std::string::npos) << log;
    EXPECT_NE(log.find("DTR off"), std::string::npos) << log;
}

}  // namespace
}  // namespace zq2::sim::test
