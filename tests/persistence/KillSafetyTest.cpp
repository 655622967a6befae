// KillSafetyTest.cpp: a game killed in the middle of recording a result leaves a sound score file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "PersistenceTest.h"
#include "platform/core/Log.h"

using persistence::DBEngine;

namespace {

// Kills a child process with SIGKILL at a random moment while it records games, then reopens the
// score file and checks what is left. The child reports through a pipe: 'r' once the store is
// open, then 'c' after each recorded game. The parent counts those bytes after the death and
// compares them with the growth in rows. All 30 runs use one folder, so each starts from what the
// last kill left.
class KillSafetyTest : public PersistenceTest {
protected:
    // In the child: launch on the same folder, then record games until killed; one byte per commit.
    [[noreturn]] void recordUntilKilled(const int out) {
        platform::logging::setQuiet(true);
        startEngine();
        if (!openScores()) _exit(1);
        const char ready = 'r';
        if (write(out, &ready, 1) != 1) _exit(1);
        // The scores stay within 80 to 100, and recordGame skips only scores of 79 or less, so
        // each call adds a row.
        for (int score = 0;; score = (score + 1) % 101) {
            recordGame(80 + score % 21);
            const char committed = 'c';
            if (write(out, &committed, 1) != 1) _exit(1);
        }
    }
    int countRows(const char* const where) const {
        return std::stoi(rawQuery(std::string("SELECT count(*) FROM scores") + where + ";").at(0).at(0));
    }
};

TEST_F(KillSafetyTest, KilledWriteKeepsEveryCommittedRowAndOneMark) {
    ASSERT_TRUE(openScores());
    recordGame(10);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<useconds_t> delay(500, 8000);

    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int before = countRows("");
        // The child must not inherit an open connection.
        platform::Engine::destroy();
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            recordUntilKilled(pipeEnds[1]);
        }
        // While the parent holds a write end, the read loop below would wait forever instead of
        // seeing end of file.
        close(pipeEnds[1]);
        char byte = 0;
        const bool started = read(pipeEnds[0], &byte, 1) == 1 && byte == 'r';
        if (started) usleep(delay(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the child did not start";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;
        int commits = 0;
        while (read(pipeEnds[0], &byte, 1) == 1) commits += byte == 'c';
        close(pipeEnds[0]);

        startEngine();
        ASSERT_TRUE(DBEngine::open());
        EXPECT_EQ(rawQuery("PRAGMA integrity_check;"), (Rows{{"ok"}}));
        EXPECT_EQ(countRows(" WHERE isLast = 1"), 1);
        const int after = countRows("");
        // With 5 rows before and 3 bytes read, 8 or 9 rows are right: the kill can fall between a
        // commit and its byte.
        EXPECT_GE(after, before + commits);
        EXPECT_LE(after, before + commits + 1);
    }
}

}  // namespace
