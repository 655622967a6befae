// StartupFaultTest.cpp: the real binary started on a broken data folder or broken resources: each
// fault gets a clear log line, nothing the player had is lost, and the game still plays.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "ScratchDir.h"
#include "support/E2eSupport.h"

namespace {

namespace fs = std::filesystem;

// Two moves on the first board, then the scene as it stands.
const char* const kPlayTwoMoves = "wait 5\ncell 4 4\ncell 7 4\ndump end.json\n";

// Reads in binary mode, so no byte is translated. A file that cannot be opened gives an empty
// string, which then fails the comparison with the bytes expected.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Makes the missing parent folders first, since a stream cannot create them. The stream is a
// temporary, so it is flushed and closed when the statement ends and the bytes are there before
// the game starts.
void writeBytes(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The seed is fixed and the standard defines the output of mt19937, so each run gets the same
// bytes; the cast keeps the low eight bits of each number.
std::string randomBytes(size_t count) {
    std::mt19937 random(20240611);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// The run finished its script and its last dump shows the board with both moves drawn.
void expectTwoMovesPlayed(const e2e::RunResult& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    const nlohmann::json dump = e2e::readJson(run.dir + "/end.json");
    // A fatal assertion leaves only this helper, not the test that called it. It keeps the node
    // lookups below from working on something that is not a dump.
    ASSERT_TRUE(dump.is_object()) << "no dump: the script did not reach its end";
    EXPECT_EQ(e2e::nodesOfClass(dump, "GameScene").size(), 1u);
    EXPECT_EQ(e2e::nodesNamed(dump, "bigDot").size(), 2u) << "the two moves are not on the board";
}

TEST(StartupFaultTest, DataFolderThatCannotBeCreated) {
    const ScratchDir scratch("nodata");
    const std::string& dir = scratch.path();
    // A regular file stands where the path needs a folder, so creating file/sub fails with "Not a
    // directory", whatever rights the user has.
    writeBytes(dir + "/file", "a regular file, so nothing can be made beneath it\n");
    const std::string data = dir + "/file/sub";
    const auto run = e2e::runScript(kPlayTwoMoves, {"--data-dir", data}, dir);
    EXPECT_NE(run.err.find("cannot create writable folder " + data + "/: Not a directory"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Failed to open database: " + data + "/vorlen.sqlite3"), std::string::npos) << run.err;
    // Nothing is there to be damaged: the folder does not exist.
    EXPECT_EQ(run.err.find("is damaged"), std::string::npos) << run.err;
    expectTwoMovesPlayed(run);
}

TEST(StartupFaultTest, ScoreFileOfRandomBytesIsKeptAsideAndTheNextGameIsRecorded) {
    const ScratchDir scratch("rnddb");
    const std::string& dir = scratch.path();
    const std::string database = dir + "/data/vorlen.sqlite3";
    const std::string bytes = randomBytes(8192);
    writeBytes(database, bytes);
    std::ostringstream script;
    script << "wait 5\n";
    // Each pair of the tour becomes one cell command, column first, so the script plays the whole
    // board and the game has a score to record.
    for (const auto& [column, row] : e2e::fullTour()) script << "cell " << column << " " << row << "\n";
    script << "wait 1\ndump end.json\n";
    const auto run = e2e::runScript(script.str(), {}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string reported = "Score database " + database + " is damaged (file is not a database); kept as ";
    const size_t at = run.err.find(reported);
    ASSERT_NE(at, std::string::npos) << run.err;
    // The name of the kept file runs from the end of the reported text to the next comma. With the
    // text found at 10, 80 characters long, and the comma at 130, the length is 130 - 10 - 80 =
    // 40. A comma in the scratch path would cut the name short.
    const std::string aside = run.err.substr(at + reported.size(), run.err.find(',', at) - at - reported.size());
    // Finding the prefix with rfind limited to position 0 is a test for "starts with"; what
    // follows the prefix is left open.
    EXPECT_EQ(aside.rfind(database + ".damaged-", 0), 0u) << aside;
    EXPECT_EQ(readBytes(aside), bytes) << "the damaged score file was not kept as it was";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string recorded;
    // The callback runs once for each row and appends its text, so a second row would lengthen the
    // string and fail the comparison below. An SQL NULL arrives as a null pointer, hence the
    // check. If the query fails, nothing is appended and the comparison fails as well.
    sqlite3_exec(
        db, "SELECT score || ':' || isLast FROM scores;",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
            return 0;
        },
        &recorded, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(recorded, "100:1") << "the full board was not recorded in the new database";
}

// One damaged file: name becomes the end of the test's name, so it may hold only letters, digits
// and underscores. The bytes are an owning string because one of the cases is put together at run
// time.
struct DamagedSettings {
    const char* name;
    std::string bytes;
};

class DamagedSettingsTest : public ::testing::TestWithParam<DamagedSettings> {};

// A number too large for any type once ended the game at its start (an exception nobody caught).
TEST_P(DamagedSettingsTest, IsKeptAsideAndDefaultsServe) {
    const ScratchDir scratch("badsettings");
    const std::string& dir = scratch.path();
    const std::string settings = dir + "/data/settings.json";
    writeBytes(settings, GetParam().bytes);
    const auto run = e2e::runScript(kPlayTwoMoves, {}, dir);
    EXPECT_NE(run.err.find("settings file " + settings + " is damaged"), std::string::npos) << run.err;
    // The folder is fresh and holds no earlier kept copy, so the suffix expected is 1.
    EXPECT_NE(run.err.find("kept as " + settings + ".corrupt-1"), std::string::npos) << run.err;
    EXPECT_EQ(readBytes(settings + ".corrupt-1"), GetParam().bytes) << "the damaged file was not kept as it was";
    const nlohmann::json fresh = e2e::readJson(settings);
    ASSERT_TRUE(fresh.is_object()) << readBytes(settings);
    // Each of the damaged texts holds "undo":2, so a 3 cannot have been carried over from them.
    // The fallback of -1 makes a missing key fail too.
    EXPECT_EQ(fresh.value("undo", -1), 3) << "the first-launch defaults were not written";
    expectTwoMovesPlayed(run);
}

// The three texts fail in different ways: the first stops in the middle of a key, the second is
// well formed but its number is beyond the range of a double, and the third closes all its
// brackets and is wrong only by its depth.
INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsTest,
                         ::testing::Values(DamagedSettings{"Truncated", R"({"music":0.3,"fx":0.3,"undo":2,"hin)"},
                                           DamagedSettings{"NumberTooLarge", R"({"undo":2,"music":2E2222222222})"},
                                           // Once a crash on every start, while it was written back.
                                           DamagedSettings{"NestedTooDeep", R"({"undo":2,"skin":)" +
                                                                                std::string(200'000, '[') +
                                                                                std::string(200'000, ']') + "}"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A host message nested this deep once crashed the game while its parameters were copied.
TEST(StartupFaultTest, DeeplyNestedHostLineIsDroppedAndTheGamePlays) {
    // The brackets balance and the method name is a real one, so depth alone is the ground for
    // dropping the message.
    const std::string deep = R"({"calling_method_name":"runGame","calling_method_params":{"a":)" +
                             std::string(200'000, '[') + std::string(200'000, ']') + "}}";
    // The two frames after the host line let the message be handled before the first move is made.
    const auto run = e2e::runScript("wait 5\nhost " + deep + "\nframes 2\ncell 4 4\ncell 7 4\ndump end.json\n");
    EXPECT_NE(run.err.find("host message dropped: not JSON (nested deeper than 32 levels)"), std::string::npos);
    expectTwoMovesPlayed(run);
}

TEST(StartupFaultTest, EmptyResourceFolderStopsWithStatusOneNamingIt) {
    const ScratchDir scratch("nores");
    const std::string& dir = scratch.path();
    const std::string resources = dir + "/resources";
    fs::create_directories(resources);
    const auto run = e2e::runScript(kPlayTwoMoves, {"--resources", resources}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("resources were not found (searched: " + resources + ")"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--resources"), std::string::npos) << "the message does not say what to do";
    // The missing dump shows that the game stopped before the script reached its last command.
    EXPECT_FALSE(fs::exists(dir + "/end.json"));
}

TEST(StartupFaultTest, MissingImageIsNamedWithTheFoldersSearchedAndTheGamePlays) {
    const ScratchDir scratch("noimage");
    const std::string& dir = scratch.path();
    const std::string resources = dir + "/resources";
    // The whole resource folder is copied so that the image can be taken out without touching the
    // source tree, and so that nothing else differs from a normal run.
    fs::copy(VORLEN_SOURCE_DIR "/resources", resources, fs::copy_options::recursive);
    // remove returns false when there was nothing to remove. If the image is ever renamed, the
    // test stops here instead of running with complete resources.
    ASSERT_TRUE(fs::remove(resources + "/hd/basedot@3x.png"));
    const auto run = e2e::runScript(kPlayTwoMoves, {"--resources", resources}, dir);
    EXPECT_NE(
        run.err.find("resource not found: basedot@3x.png (searched: " + resources + "/hd, " + resources + "/common)"),
        std::string::npos)
        << run.err;
    expectTwoMovesPlayed(run);
}

}  // namespace
