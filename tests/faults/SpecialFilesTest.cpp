// SpecialFilesTest.cpp: the real binary started with something other than a regular file where its
// settings or its window's size are kept (a FIFO, a link to an endless device, a huge file), and
// under a file-size limit: it starts at once, says what it found, leaves a special file as it is,
// and plays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "ScratchDir.h"
#include "support/E2eSupport.h"

namespace {

namespace fs = std::filesystem;

const char* const kPlayTwoMoves = "wait 5\ncell 4 4\ncell 7 4\ndump end.json\n";

// What used to go wrong here was a start-up that never ended, or one that ate memory until it
// died: the run is stopped after a minute, and (where the leak checker's own reservations allow
// a cap) held to 1 GiB of data.
std::vector<std::string> bounded(std::vector<std::string> command) {
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> prefix = {"/usr/bin/timeout", "-s", "KILL", "60"};
#else
    std::vector<std::string> prefix = {"/usr/bin/prlimit", "--data=1073741824", "/usr/bin/timeout", "-s", "KILL", "60"};
#endif
    prefix.insert(prefix.end(), command.begin(), command.end());
    return prefix;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct SpecialFile {
    const char* name;
    // Puts the special file at the path.
    std::function<void(const std::string& path)> make;
    // Whether the path still holds what was put there.
    std::function<bool(const std::string& path)> kept;
    const char* found;  // how the log names it
};

void PrintTo(const SpecialFile& file, std::ostream* out) {
    *out << file.name;
}

const SpecialFile kFifo{"Fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
                        [](const std::string& path) { return fs::is_fifo(fs::symlink_status(path)); }, "a FIFO"};
const SpecialFile kEndless{
    "LinkToDevZero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
    [](const std::string& path) { return fs::is_symlink(path) && fs::read_symlink(path) == "/dev/zero"; },
    "a character device"};

class SpecialSettingsFile : public ::testing::TestWithParam<SpecialFile> {};

TEST_P(SpecialSettingsFile, IsLoggedAndLeftAsItIsAndTheGamePlaysOnDefaults) {
    const ScratchDir scratch("specialsettings");
    const std::string& dir = scratch.path();
    const std::string settings = dir + "/data/settings.json";
    fs::create_directories(dir + "/data");
    GetParam().make(settings);
    std::ofstream(dir + "/run.script") << kPlayTwoMoves;
    const auto run = e2e::runCommand(bounded({VORLEN_BINARY, "--headless", "--host", "silent", "--data-dir",
                                              dir + "/data", "--script", dir + "/run.script"}),
                                     {}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("settings file " + settings + " cannot be read (not a regular file but " + GetParam().found +
                           "); running on defaults and leaving the file as it is"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(GetParam().kept(settings)) << "the special file was replaced or moved";
    EXPECT_FALSE(fs::exists(fs::symlink_status(settings + ".corrupt-1")));
    const nlohmann::json dump = e2e::readJson(dir + "/end.json");
    ASSERT_TRUE(dump.is_object()) << "the script did not reach its end";
    EXPECT_EQ(e2e::nodesNamed(dump, "bigDot").size(), 2u) << "the two moves are not on the board";
}

class SpecialWindowFile : public ::testing::TestWithParam<SpecialFile> {};

// A window of its own (SDL's offscreen display), so that the remembered size is looked for.
TEST_P(SpecialWindowFile, IsLoggedAndLeftAsItIsAndTheDefaultWindowOpens) {
    const ScratchDir scratch("specialwindow");
    const std::string& dir = scratch.path();
    const std::string geometry = dir + "/data/window.json";
    fs::create_directories(dir + "/data");
    GetParam().make(geometry);
    std::ofstream(dir + "/run.script") << "frames 5\ndump end.json\n";
    const auto run = e2e::runCommand(
        bounded({VORLEN_BINARY, "--host", "silent", "--data-dir", dir + "/data", "--script", dir + "/run.script"}),
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("window: the saved window size in " + geometry + " cannot be read (not a regular file but " +
                           GetParam().found + "); opening the default window"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("window: the window size is not saved: " + geometry + " is not a regular file"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(GetParam().kept(geometry)) << "the special file was replaced or moved";
    EXPECT_TRUE(e2e::readJson(dir + "/end.json").is_object()) << "the script did not reach its end";
}

const auto kSpecialNames = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Kinds, SpecialSettingsFile, ::testing::Values(kFifo, kEndless), kSpecialNames);
INSTANTIATE_TEST_SUITE_P(Kinds, SpecialWindowFile, ::testing::Values(kFifo, kEndless), kSpecialNames);

// Valid JSON, but no settings file the game writes comes near a megabyte.
TEST(SpecialFilesTest, AnOversizedSettingsFileIsKeptAsideAndDefaultsServe) {
    const ScratchDir scratch("hugesettings");
    const std::string& dir = scratch.path();
    const std::string settings = dir + "/data/settings.json";
    fs::create_directories(dir + "/data");
    const std::string bytes = "{\"undo\": 1" + std::string(2 << 20, ' ') + "}";
    std::ofstream(settings, std::ios::binary) << bytes;
    const auto run = e2e::runScript(kPlayTwoMoves, {"--host", "silent"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("settings file " + settings +
                           " is damaged (cannot read: larger than 1048576 bytes); kept as " + settings + ".corrupt-1"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(readBytes(settings + ".corrupt-1") == bytes) << "the file was not kept as it was";
    EXPECT_EQ(e2e::readJson(settings).value("undo", -1), 3) << "the first-launch defaults were not written";
}

// SQLite's shared index alone is 32 KiB: a lower limit once ended the game at its first game.
TEST(SpecialFilesTest, UnderAFileSizeLimitAWritePastItFailsAndTheGamePlaysOn) {
    const ScratchDir scratch("fsize");
    const std::string& dir = scratch.path();
    std::ofstream(dir + "/run.script") << "wait 5\ncell 4 4\ncell 7 4\nwait 1\n";
    const auto run = e2e::runCommand({"/usr/bin/prlimit", "--fsize=16384", VORLEN_BINARY, "--headless", "--host",
                                      "silent", "--data-dir", dir + "/data", "--script", dir + "/run.script"},
                                     {}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    size_t moves = 0;
    for (size_t at = run.err.find("event> scoreDidChange"); at != std::string::npos;
         at = run.err.find("event> scoreDidChange", at + 1)) {
        ++moves;
    }
    EXPECT_GE(moves, 2u) << "the two moves were not played: " << run.err;
}

}  // namespace
