// TwoCopiesTest.cpp: two copies of the game recording on one score file at the same moment.
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include "PersistenceTest.h"
#include "platform/core/Log.h"

using persistence::ScoreManager;

namespace {

class TwoCopiesTest : public PersistenceTest {
protected:
    static constexpr int kGamesEach = 150;

    // In the child: a launch on the same folder that records its games as fast as it can, each a
    // new high result, then waits until the other copy lets it write what it kept.
    [[noreturn]] void recordGames(const int firstScore, const int startSignal) {
        platform::logging::setQuiet(true);
        startEngine();
        if (!openScores()) _exit(1);
        // Both start together, when the parent closes the pipe.
        char ignored = 0;
        if (read(startSignal, &ignored, 1) != 0) _exit(1);
        for (int i = 0; i < kGamesEach; ++i) recordGame(firstScore + i % 10);
        while (!ScoreManager::getInstance()->writeKept()) usleep(1000);
        platform::Engine::destroy();
        _exit(0);
    }
};

TEST_F(TwoCopiesTest, EveryGameIsRecordedAndOnlyOneIsMarkedAsTheLast) {
    ASSERT_TRUE(openScores());
    recordGame(10);
    platform::Engine::destroy();
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::array<pid_t, 2> copies{};
    for (size_t n = 0; n < copies.size(); ++n) {
        copies[n] = fork();
        ASSERT_GE(copies[n], 0);
        if (copies[n] == 0) {
            close(start[1]);
            recordGames(n == 0 ? 80 : 90, start[0]);
        }
    }
    close(start[0]);
    close(start[1]);
    for (const pid_t copy : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    startEngine();

    EXPECT_EQ(rawQuery("SELECT count(*) FROM scores;"), (Rows{{std::to_string(1 + 2 * kGamesEach)}}));
    EXPECT_EQ(rawQuery("SELECT count(*) FROM scores WHERE isLast = 1;"), (Rows{{"1"}}));
    EXPECT_EQ(rawQuery("SELECT isLast FROM scores ORDER BY id DESC LIMIT 1;"), (Rows{{"1"}}))
        << "the mark is not on the newest row";
    EXPECT_EQ(rawQuery("PRAGMA integrity_check;"), (Rows{{"ok"}}));
}

}  // namespace
