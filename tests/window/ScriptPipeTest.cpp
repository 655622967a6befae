// ScriptPipeTest.cpp: a play script fed through a pipe runs each line as it arrives, numbers its
// lines from the start of the feed, and ends on `quit` or on a bad line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/E2eSupport.h"
#include "window/XSession.h"

namespace wintest {
namespace {

class ScriptPipe : public ::testing::Test {
protected:
    void SetUp() override {
        dir = e2e::makeTempDir("pipe");
        ASSERT_EQ(mkfifo((dir + "/feed").c_str(), 0600), 0);
        game.emplace(std::vector<std::string>{VORLEN_BINARY, "--headless", "--script", dir + "/feed", "--data-dir",
                                              dir + "/data"},
                     std::vector<std::string>{}, dir + "/game.log");
        ASSERT_TRUE(waitUntil([&] {
            fd = ::open((dir + "/feed").c_str(), O_WRONLY | O_NONBLOCK);
            return fd >= 0;
        }));
    }
    void TearDown() override {
        if (fd >= 0) close(fd);
    }
    void send(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    std::string log() const {
        std::ifstream in(dir + "/game.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir;
    int fd = -1;
    std::optional<Process> game;
};

TEST_F(ScriptPipe, RunsLinesAsTheyArriveAndEndsOnQuit) {
    send("wait 0.5");
    send("dump " + dir + "/first.json");
    ASSERT_TRUE(waitUntil([&] { return e2e::readJson(dir + "/first.json").is_object(); }));
    EXPECT_EQ(e2e::readJson(dir + "/first.json")["frame"], 30);
    // Nothing more has arrived: the program waits for the next line, it does not end.
    EXPECT_FALSE(game->wait(std::chrono::milliseconds(300)));
    send("frames 3");
    send("dump " + dir + "/second.json");
    ASSERT_TRUE(waitUntil([&] { return e2e::readJson(dir + "/second.json").is_object(); }));
    EXPECT_EQ(e2e::readJson(dir + "/second.json")["frame"], 33);
    send("quit");
    EXPECT_EQ(game->wait(std::chrono::seconds(30)), 0);
}

TEST_F(ScriptPipe, ABadLineEndsItWithTwoNamingTheLineOfTheFeed) {
    send("frames 1");
    send("# a comment");
    send("tap 10");
    EXPECT_EQ(game->wait(std::chrono::seconds(30)), 2);
    EXPECT_NE(log().find("line 3"), std::string::npos) << log();
    EXPECT_NE(log().find("tap 10"), std::string::npos) << log();
}

}  // namespace
}  // namespace wintest
