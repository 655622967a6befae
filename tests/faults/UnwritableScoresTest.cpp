// UnwritableScoresTest.cpp: the real binary on a score file that cannot be written: a read-only
// file system, and a disk with no room left. Its games are shown, and a finished game that cannot
// be recorded is logged with its score. Each run gets a file system of its own, mounted in a mount
// namespace of its own (unshare), so nothing outside the test changes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ScratchDir.h"
#include "support/E2eSupport.h"

namespace {

struct Unwritable {
    const char* name;
    const char* makeUnwritable;  // shell commands run on the mounted folder $MNT
    const char* reason;
};

const Unwritable kCases[] = {
    {"read_only_file_system", "mount -o remount,ro \"$MNT\"", "Read-only file system"},
    {"full_disk", "dd if=/dev/zero of=\"$MNT/filler\" bs=4096 2>/dev/null || true", "No space left on device"},
};

// A small file system holding a copy of SEED, made unwritable, and the game run on it.
const char* const kRunOnMount =
    "mount -t tmpfs -o size=256k tmpfs \"$MNT\" || exit 77\n"
    "echo mounted >&2\n"
    "cp \"$SEED\" \"$MNT/vorlen.sqlite3\" || exit 1\n"
    "eval \"$MAKE_UNWRITABLE\"\n"
    "exec \"$VORLEN\" --headless --data-dir \"$MNT\" --script \"$SCRIPT\"\n";

void makeSeed(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE scores (id INTEGER PRIMARY KEY, score INTEGER, time "
                           "TEXT, date TEXT, isLast INTEGER); INSERT INTO scores (score, time, date, isLast) VALUES "
                           "(30, '00:02:00', '2026-12-01 10:00:00', 0), (90, '00:04:00', '2026-12-02 10:00:00', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

class UnwritableScoresTest : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableScoresTest, GamesAreShownAndTheLostResultIsLoggedWithItsScore) {
    const ScratchDir scratch(std::string("unwritable-") + GetParam().name);
    const std::string& dir = scratch.path();
    const std::string mount = dir + "/mnt";
    ASSERT_EQ(mkdir(mount.c_str(), 0755), 0);
    makeSeed(dir + "/seed.sqlite3");
    std::ostringstream script;
    script << "wait 5\n";
    for (const auto& [column, row] : e2e::fullTour()) script << "cell " << column << " " << row << "\n";
    script << "wait 1\nbutton newGame\nwait 2\nkey R\nwait 1\ndump " << dir << "/scores.json\n";
    const std::string scriptPath = dir + "/run.script";
    std::ofstream(scriptPath) << script.str();

    const auto run =
        e2e::runCommand({"/usr/bin/unshare", "-rm", "/bin/sh", "-c", kRunOnMount},
                        {"MNT=" + mount, "SEED=" + dir + "/seed.sqlite3", "VORLEN=" VORLEN_BINARY,
                         "SCRIPT=" + scriptPath, std::string("MAKE_UNWRITABLE=") + GetParam().makeUnwritable},
                        dir);
    if (run.err.find("mounted") == std::string::npos) GTEST_SKIP() << "no mount namespace here: " << run.err;
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string database = mount + "/vorlen.sqlite3";
    EXPECT_NE(run.err.find("Score database " + database + " cannot be written (" + GetParam().reason +
                           "); its results are read, no new one is recorded"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("is unusable"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Failed to record score 100 (time "), std::string::npos) << run.err;

    const nlohmann::json dump = e2e::readJson(dir + "/scores.json");
    ASSERT_TRUE(dump.is_object()) << "the scores view was not reached";
    const auto count = e2e::nodesNamed(dump, "gameCount");
    ASSERT_EQ(count.size(), 1u) << "the stored games are not shown";
    EXPECT_EQ(count[0]["text"], "2 GAMES RECORDED");
}

INSTANTIATE_TEST_SUITE_P(Files, UnwritableScoresTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
