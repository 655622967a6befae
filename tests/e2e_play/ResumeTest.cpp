// ResumeTest.cpp: the game in progress survives a quit and a kill -9 of the real binary, a finished
// game is not resumed, and a damaged or illegal saved game is kept aside for a new game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/E2eSupport.h"
#include "support/GamePaths.h"

namespace {

namespace fs = std::filesystem;

// Splash 2 s, fade 1 s, intro 1.5 s: the board is there after 4.5 s.
constexpr const char* kBoardShown = "wait 5.5\n";

// One script line for each cell, column first: {3, 0} becomes "cell 3 0".
std::string cellLines(const std::vector<std::pair<int, int>>& cells) {
    std::ostringstream s;
    for (const auto& [c, r] : cells) s << "cell " << c << " " << r << "\n";
    return s.str();
}

// What a player sees of a board: every visited item (place, colour, image), the paths, the
// marker, the hints, and the HUD's texts but the clock.
struct BoardView {
    // Each list keeps the order in which the dump's nodes are found, so two views are equal only
    // if the nodes also come in the same order.
    std::vector<std::string> items, paths, markers, hints;
    // Every label's text but the clock's: the score, the last score, the undo budget.
    std::vector<std::string> texts;
    // Stays -1 when no label reads as a clock, which tells a missing clock from one at 00:00:00.
    int clockSeconds = -1;
};

// Flattens a node to text so that views compare as strings and a failed check prints readable
// values. A node without a colour gives "null" and one without an image gives an empty string, but
// "world" has to be there, since reading a const JSON object does not add a missing key.
std::string describe(const nlohmann::json& n) {
    return n["world"].dump() + " " + n.value("colour", nlohmann::json()).dump() + " " + n.value("image", "");
}

BoardView viewOf(const nlohmann::json& dump) {
    BoardView view;
    for (const auto& n : e2e::nodesNamed(dump, "bigDot")) view.items.push_back(describe(n));
    // The paths are found by their image rather than by a node name. The rotation is added so that
    // a line turned another way at the same place counts as different.
    for (const auto& n : e2e::findNodes(dump, [](const auto& n) { return n.value("image", "") == "line@2x.png"; })) {
        view.paths.push_back(describe(n) + " " + n.value("rotation", nlohmann::json()).dump());
    }
    for (const auto& n : e2e::nodesNamed(dump, "radar")) view.markers.push_back(describe(n));
    for (const auto& n : e2e::nodesNamed(dump, "hintDot")) view.hints.push_back(n["world"].dump());
    for (const std::string& text : e2e::labelTexts(dump)) {
        int h = 0, m = 0, s = 0;
        // The length check is needed because sscanf ignores whatever follows the third number.
        // "00:01:02" gives 62 seconds, while a longer text that merely starts like a time stays
        // among the texts. If several labels fit, the last one sets the clock.
        if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) == 3 && text.size() == 8) {
            view.clockSeconds = h * 3600 + m * 60 + s;
        } else {
            view.texts.push_back(text);
        }
    }
    return view;
}

// A file that cannot be opened reads as an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The count must not exceed the tour's length, because resize would then pad the list with cell 0
// 0.
std::vector<std::pair<int, int>> firstCells(std::size_t count) {
    auto tour = e2e::fullTour();
    tour.resize(count);
    return tour;
}

// The clock is left out because it may have moved on between the two dumps; a test that cares
// about it compares clockSeconds itself.
void expectSameBoard(const BoardView& before, const BoardView& after) {
    EXPECT_EQ(after.items, before.items);
    EXPECT_EQ(after.paths, before.paths);
    EXPECT_EQ(after.markers, before.markers);
    EXPECT_EQ(after.hints, before.hints);
    EXPECT_EQ(after.texts, before.texts);
}

TEST(Resume, ADozenMovesQuitAndRelaunchShowTheSameBoardWithTheClockGoingOn) {
    const std::string script =
        std::string(kBoardShown) + cellLines(firstCells(12)) + "wait 3\ndump before.json\nquit\n";
    const auto first = e2e::runScript(script, {"--seed", "5", "--host", "silent"});
    ASSERT_EQ(first.status, 0) << first.err;
    const BoardView before = viewOf(e2e::readJson(first.dir + "/before.json"));
    // Twelve visits are joined by eleven lines. Checking this first keeps the later comparison
    // from passing on two empty boards.
    ASSERT_EQ(before.items.size(), 12u);
    ASSERT_EQ(before.paths.size(), 11u);

    // Another seed: the colours and the skin come from the saved game, not from the random choices.
    const auto second = e2e::runScript("wait 5.5\ndump after.json\nwait 4\ndump later.json\nquit\n",
                                       {"--seed", "77", "--host", "silent"}, first.dir);
    ASSERT_EQ(second.status, 0) << second.err;
    const BoardView after = viewOf(e2e::readJson(first.dir + "/after.json"));
    expectSameBoard(before, after);
    EXPECT_GE(after.clockSeconds, before.clockSeconds) << "the clock goes on from where it stopped";
    const BoardView later = viewOf(e2e::readJson(first.dir + "/later.json"));
    // Four seconds pass between the dumps; asking for three leaves room for a clock that shows
    // whole seconds.
    EXPECT_GE(later.clockSeconds, after.clockSeconds + 3);
    // Both streams are searched, so the test does not depend on which one the log goes to.
    EXPECT_NE((second.out + second.err).find("saved game: resuming 12 moves"), std::string::npos);
}

// The real binary on a play-script pipe, so the test decides when it dies.
class FedGame {
public:
    // The order matters: the pipe must exist before the game is told to read it, and the game must
    // be started before the pipe is opened for writing.
    explicit FedGame(const std::string& dir) : dir_(dir) {
        const std::string feed = dir + "/feed";
        mkfifo(feed.c_str(), 0600);
        std::vector<std::string> args = {VORLEN_BINARY, "--headless", "--data-dir", dir + "/data", "--script",
                                         feed,          "--seed",     "11",         "--host",      "silent"};
        // These pointers go into the strings of args, so args must stay unchanged until the spawn.
        // The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (dir + "/fed.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir + "/fed.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The game runs in the test's directory, which is where dumped() looks for its files.
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Opening a named pipe for writing blocks until a reader has opened it, so this line also
        // waits for the game to reach its script.
        lines_.open(feed);
    }
    // A failed assertion leaves the test early; this still ends the game, so no process outlives
    // the test. After killNow() the pid is -1 and nothing is done.
    ~FedGame() {
        if (pid_ > 0) killNow();
    }
    // Without the flush the lines could sit in the stream's buffer while the game waits for them.
    void send(const std::string& text) { lines_ << text << std::flush; }
    // Asks for a dump and waits until it is written: every line before it has been played.
    bool dumped(const std::string& name) {
        send("dump " + name + "\n");
        // Polls up to 600 times with 50 ms between tries, so it gives up after about 30 seconds. A
        // file that does not yet read as a JSON object counts as not written.
        for (int i = 0; i < 600; ++i) {
            if (e2e::readJson(dir_ + "/" + name).is_object()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // SIGKILL cannot be caught, so the game gets no chance to save on its way out: whatever is
    // resumed later was on disk already. Returns the signal that ended the process, or 0 if it had
    // exited by itself before.
    int killNow() {
        kill(pid_, SIGKILL);
        int status = 0;
        // Waits until the process is really gone, so the next run does not share its data
        // directory with it.
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

private:
    std::string dir_;
    pid_t pid_ = -1;
    // The pipe's writing end. It is closed only after the destructor's body has run, so the game
    // is killed before its script could end.
    std::ofstream lines_;
};

TEST(Resume, KillNineBetweenTwoMovesLosesNothingPlayed) {
    const std::string dir = e2e::makeTempDir("resume_kill");
    BoardView before;
    {
        // The inner block ends the first game before the second starts on the same directory.
        FedGame game(dir);
        game.send(std::string(kBoardShown) + cellLines(firstCells(9)) + "wait 1.5\n");  // the clock shows the score
        ASSERT_TRUE(game.dumped("before.json"));
        EXPECT_EQ(game.killNow(), SIGKILL);
        before = viewOf(e2e::readJson(dir + "/before.json"));
    }
    ASSERT_EQ(before.items.size(), 9u);
    // The seed differs from the first game's 11, so matching colours have to come from the saved
    // game.
    const auto again = e2e::runScript("wait 5.5\ndump after.json\nquit\n", {"--seed", "3", "--host", "silent"}, dir);
    ASSERT_EQ(again.status, 0) << again.err;
    expectSameBoard(before, viewOf(e2e::readJson(dir + "/after.json")));
}

TEST(Resume, AFinishedGameIsNotResumed) {
    const std::vector<std::pair<int, int>> game = testsupport::findGame(14);
    ASSERT_EQ(game.size(), 14u);
    const auto first = e2e::runScript(std::string(kBoardShown) + cellLines(game) + "wait 3\ndump end.json\nquit\n",
                                      {"--host", "silent"});
    ASSERT_EQ(first.status, 0) << first.err;
    // Proves that the first run really reached the end panel; otherwise the second run would be
    // testing an unfinished game.
    ASSERT_EQ(e2e::nodesOfClass(e2e::readJson(first.dir + "/end.json"), "EndScene").size(), 1u);
    const auto second = e2e::runScript("wait 5.5\ndump after.json\nquit\n", {"--host", "silent"}, first.dir);
    ASSERT_EQ(second.status, 0) << second.err;
    const auto after = e2e::readJson(first.dir + "/after.json");
    EXPECT_TRUE(e2e::nodesNamed(after, "bigDot").empty());
    EXPECT_TRUE(e2e::nodesOfClass(after, "EndScene").empty());
    // The board is there about 4.5 s after launch and the dump comes at 5.5 s, so a fresh clock
    // has barely started.
    EXPECT_LT(viewOf(after).clockSeconds, 5) << "a new game's clock";
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The text is written to the saved game as it stands, and logged is a piece of the message
// expected for it.
struct Damaged {
    const char* name;
    std::string text;
    const char* logged;
};

class DamagedSavedGame : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedSavedGame, IsLoggedKeptAsideAndANewGameStarts) {
    const std::string dir = e2e::makeTempDir("resume_damaged");
    fs::create_directories(dir + "/data");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts.
    std::ofstream(dir + "/data/game.json") << GetParam().text;
    // The dump comes before the move, so it shows the board as launched; the move then makes the
    // new game write its own save.
    const auto run =
        e2e::runScript(std::string(kBoardShown) + "dump fresh.json\ncell 2 2\nquit\n", {"--host", "silent"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string log = run.out + run.err;
    EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
    EXPECT_NE(log.find("saved game " + dir + "/data/game.json is damaged"), std::string::npos) << log;
    EXPECT_EQ(slurp(dir + "/data/game.json.corrupt-1"), GetParam().text) << "kept aside as it was";
    EXPECT_TRUE(e2e::nodesNamed(e2e::readJson(dir + "/fresh.json"), "bigDot").empty());
    const auto saved = e2e::readJson(dir + "/data/game.json");
    ASSERT_TRUE(saved.is_object()) << "the new game is saved afresh";
    // The only move is the start at cell 2 2, and its column and row are the last two characters
    // of "122".
    EXPECT_EQ(saved.value("moves", ""), "122");
}

// Builds the saved game's JSON; the defaults let a case spell out little more than the field it is
// about.
std::string savedGame(const std::string& moves, const std::string& colours, const std::string& skin = "spot",
                      int version = 1, int seconds = 5) {
    return nlohmann::json{
        {"version", version}, {"moves", moves}, {"colours", colours}, {"skin", skin}, {"seconds", seconds}}
        .dump();
}

// Where the moves are the fault, the colours are counted to fit, so that they are not a second
// fault. "100B" breaks at move 3 and comes with three colours, and "100.1" breaks at move 2 and
// comes with two.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSavedGame,
    ::testing::Values(Damaged{"not_json", "{\"moves\": \"100", "game.json is damaged ("},
                      Damaged{"a_list", "[1, 2]", "holds a JSON array"},
                      Damaged{"later_version", savedGame("100", "ff0000", "spot", 2), "version 2, not 1"},
                      Damaged{"illegal_jump", savedGame("100.1", "ff0000 00ff00"), "move 2: not a cell of the board"},
                      Damaged{"repeated_cell", savedGame("100B", "ff0000 00ff00 0000ff"), "move 3: already visited"},
                      Damaged{"out_of_range", savedGame("1a0", "ff0000"), "bad start cell"},
                      Damaged{"bad_character", savedGame("100*", "ff0000 00ff00 0000ff"), "bad character"},
                      Damaged{"colours_short", savedGame("100A", "ff0000"), "colours do not match"},
                      Damaged{"colours_not_hex", savedGame("100", "zz0000"), "colours do not match"},
                      Damaged{"random_skin", savedGame("100", "ff0000", "random"), "unknown skin"},
                      Damaged{"negative_clock", savedGame("100", "ff0000", "spot", 1, -4), "negative clock"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
