// LastTapOpensNoFileTest.cpp: the tap that ends a game and opens the end panel opens no file, for
// each of the three endings: its result goes to the score database's log, open since launch. The
// real binary runs the session script with its SDL backend and a real sound device (SDL's dummy
// driver, so the mixer reads and decodes as on a player's machine) under strace, which records
// every file the process opens and every write with the file written; a dump just before and just
// after each last tap marks where that tap lies in the record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/E2eSupport.h"

namespace {

const char* const kSession = VORLEN_SOURCE_DIR "/bench/scripts/session_three_endings.script";

struct Ending {
    const char* name;
    const char* character;  // the class the panel of that score shows
};

const Ending kEndings[] = {{"low_score", "DoodSad"}, {"score_85", "DoodHappy"}, {"full_board", "DoodCrazy"}};

std::string onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// The session with a dump before and after the last cell of each game: the last cell before
// each "button newGame", and the script's last cell.
std::string markedSession(const std::string& dir, int& endings) {
    std::ifstream in(kSession);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<size_t> lastTaps;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool cell = lines[i].rfind("cell ", 0) == 0;
        if (!cell) continue;
        size_t next = i + 1;
        while (next < lines.size() && lines[next].rfind("cell ", 0) != 0 && lines[next] != "button newGame") ++next;
        if (next == lines.size() || lines[next] == "button newGame") lastTaps.push_back(i);
    }
    std::string script;
    endings = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool last = std::find(lastTaps.begin(), lastTaps.end(), i) != lastTaps.end();
        if (last) script += "dump " + dir + "/before-" + std::to_string(endings) + ".json\n";
        script += lines[i] + "\n";
        if (last) script += "dump " + dir + "/after-" + std::to_string(endings++) + ".json\n";
    }
    return script;
}

// One run of the session serves the three endings.
class LastTapOpensNoFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        strace_ = onPath("strace");
        if (strace_.empty()) return;
        dir_ = e2e::makeTempDir("last-tap");
        std::ofstream(dir_ + "/session.script") << markedSession(dir_, endings_);
        std::vector<std::string> command = {strace_,      "-f",
                                            "-qq",        "-y",
                                            "-e",         "trace=open,openat,creat,write,pwrite64",
                                            "-o",         dir_ + "/files.trace",
                                            VORLEN_BINARY};
        for (const char* flag : {"--seed", "3", "--host", "silent", "--renderer", "software", "--size", "540x960"}) {
            command.emplace_back(flag);
        }
        command.insert(command.end(), {"--data-dir", dir_ + "/data", "--script", dir_ + "/session.script"});
        // -qq: no attach and exit notes in the record, only the calls. The leak checker cannot run
        // under a tracer; the headless suites check leaks.
        run_ = e2e::runCommand(
            command, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"}, dir_);
        std::ifstream in(dir_ + "/files.trace");
        // -y names the folder of a relative open and the file of each write: "openat(AT_FDCWD</dir>,
        // "path"", "pwrite64(4</path>, ".
        const std::regex opened(R"((?:open|openat|creat)\((?:AT_FDCWD(?:<[^>]*>)?, )?"([^"]*)\")");
        const std::regex written(R"((?:write|pwrite64)\(\d+<([^>]*)>)");
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, opened)) {
                opens_.push_back(m[1]);
                events_.push_back({true, m[1]});
            } else if (std::regex_search(line, m, written)) {
                events_.push_back({false, m[1]});
            }
        }
    }

    void SetUp() override {
        if (strace_.empty()) GTEST_SKIP() << "strace is not installed (tools/install-deps.sh test)";
        ASSERT_EQ(run_.status, 0) << run_.err;
        ASSERT_EQ(endings_, static_cast<int>(std::size(kEndings))) << "the session script changed its games";
        // Without a sound device nothing would read the sounds at all, and the test would prove nothing.
        ASSERT_TRUE(openedAnywhere("/common/sonar.mp3")) << "the game ran without a sound device:\n" << run_.err;
    }

    static bool openedAnywhere(const std::string& ending) {
        for (const std::string& path : opens_) {
            if (path.size() >= ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0) {
                return true;
            }
        }
        return false;
    }

    struct Event {
        bool open;  // else a write
        std::string path;
    };

    // What was opened or written after the dump `before` was opened and before `after` was.
    static std::vector<Event> eventsBetween(const std::string& before, const std::string& after) {
        std::vector<Event> between;
        bool inside = false;
        for (const Event& event : events_) {
            if (event.open && event.path == after) return between;
            if (inside) between.push_back(event);
            if (event.open && event.path == before) inside = true;
        }
        ADD_FAILURE() << "the record holds no " << before << " followed by " << after;
        return between;
    }

    static inline std::string strace_, dir_;
    static inline int endings_ = 0;
    static inline e2e::RunResult run_;
    static inline std::vector<std::string> opens_;
    static inline std::vector<Event> events_;
};

TEST_F(LastTapOpensNoFile, InAnyOfTheThreeEndingsAndItsResultGoesToTheLog) {
    for (size_t i = 0; i < std::size(kEndings); ++i) {
        const Ending& ending = kEndings[i];
        SCOPED_TRACE(ending.name);
        const std::string before = dir_ + "/before-" + std::to_string(i) + ".json";
        const std::string after = dir_ + "/after-" + std::to_string(i) + ".json";
        EXPECT_TRUE(e2e::nodesOfClass(e2e::readJson(before), "EndScene").empty())
            << "the game ended before its last tap";
        EXPECT_EQ(e2e::nodesOfClass(e2e::readJson(after), ending.character).size(), 1u)
            << "the last tap did not open the " << ending.name << " panel";
        std::string opened;
        bool recorded = false;
        for (const Event& event : eventsBetween(before, after)) {
            if (event.open) opened += "  " + event.path + "\n";
            recorded = recorded || (!event.open && event.path == dir_ + "/data/vorlen.sqlite3-wal");
        }
        EXPECT_TRUE(recorded) << "the score was not written to the database's log on that tap";
        EXPECT_TRUE(opened.empty()) << "the last tap of the " << ending.name << " game opened:\n" << opened;
    }
}

}  // namespace
