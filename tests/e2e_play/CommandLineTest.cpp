// CommandLineTest.cpp: the binary's command-line and script contract: exit statuses and messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <thread>

#include "support/E2eSupport.h"

namespace {

TEST(CommandLine, VersionAndHelp) {
    const auto version = e2e::runScript("", {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vorlen 1.10\n");
    const auto help = e2e::runScript("", {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* flag :
         {"--size", "--fullscreen", "--data-dir", "--resources", "--seed", "--headless", "--renderer", "--script",
          "--host", "--no-browser", "--trace", "--stats", "--log", "--version", "--help"}) {
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    }
    EXPECT_NE(help.out.find("headless run a fresh temporary folder that\n                    is removed at exit"),
              std::string::npos)
        << help.out;
}

TEST(CommandLine, HelpVersionAndOptionErrorsPrintOnlyWhatTheyAreFor) {
    const auto version = e2e::runBinary({"--version"});
    EXPECT_EQ(version.err, "");
    const auto help = e2e::runBinary({"--help"});
    EXPECT_EQ(help.err, "");
    const auto bad = e2e::runBinary({"--bogus"});
    // Exit status 2 stands for a bad option or script. The message goes to the error stream and
    // standard output stays empty, so a caller reading the output does not mistake the error for a
    // result.
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "vorlen: unknown option '--bogus' (see --help)\n");
    EXPECT_EQ(bad.out, "");
}

TEST(CommandLine, BadOptionsExitWithTwo) {
    // Covers an unknown flag, three flags with values they do not accept, and --seed with no value
    // of its own.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--size", "big"}, {"--host", "loud"}, {"--renderer", "vulkan"}, {"--seed"}}) {
        const auto r = e2e::runScript("quit\n", args);
        EXPECT_EQ(r.status, 2) << args.front();
        EXPECT_FALSE(r.err.empty());
    }
}

// Values that were once taken silently (cut to 32 bits, an empty script, the default folder, a
// misplaced frame) are refused with a message that names them.
TEST(CommandLine, OddValuesExitWithTwoAndSayWhy) {
    const std::string folder = e2e::makeTempDir("script-folder");
    const std::string quit = folder + "/quit.script";
    std::ofstream(quit) << "quit\n";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c : std::vector<Case>{{{"--seed", "4294967296"}, "0 to 4294967295"},
                                           {{"--seed", "-1"}, "0 to 4294967295"},
                                           {{"--script", folder}, "is a folder"},
                                           {{"--data-dir", ""}, "--data-dir needs a folder name"},
                                           {{"--data-dir", quit}, "is a file, not a folder"},
                                           {{"--resources", ""}, "--resources needs a folder name"},
                                           {{"--log", ""}, "--log needs a file name"},
                                           {{"--size", "99999x99999"}, "too large"},
                                           {{"--size", "540x16385"}, "too large"},
                                           {{"--size", "99999999999x960"}, "too large"},
                                           {{"--size", "540x99999999999999999999999"}, "too large"},
                                           {{"--size", "-540x960"}, "expected WxH"},
                                           {{"--size", "0x960"}, "expected WxH"},
                                           {{"--size", "64x64"}, "smaller than 320x480"},
                                           {{"--size", "319x480"}, "smaller than 320x480"},
                                           {{"--size", "480x320"}, "smaller than 320x480"}}) {
        // A script that ends at once, so that a value taken after all cannot keep the game running.
        std::vector<std::string> args = {"--headless", "--script", quit};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = e2e::runBinary(args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The edges still run: the smallest frame, the largest seed, the largest side.
    const auto edge = e2e::runScript("wait 0.1\n", {"--size", "320x480", "--seed", "4294967295"});
    EXPECT_EQ(edge.status, 0) << edge.err;
    const auto tall = e2e::runScript("wait 0.1\n", {"--size", "540x16384"});
    EXPECT_EQ(tall.status, 0) << tall.err;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        names.push_back(entry.path().string());
    }
    return names;
}

// A headless run that names no --data-dir keeps its settings and scores in a folder of its own
// under TMPDIR while it runs, and leaves nothing there, nor in the player's data folder, at exit.
TEST(CommandLine, HeadlessRunWithoutDataDirUsesATemporaryFolderRemovedAtExit) {
    const std::string root = e2e::makeTempDir("scratch-data");
    const std::string temp = root + "/tmp", home = root + "/home", pipe = root + "/play.pipe";
    std::filesystem::create_directories(temp);
    std::filesystem::create_directories(home);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    auto run = std::async(std::launch::async, [&] {
        return e2e::runCommand({VORLEN_BINARY, "--headless", "--script", pipe},
                               {"TMPDIR=" + temp, "HOME=" + home, "XDG_DATA_HOME=" + home + "/data"}, root);
    });
    std::ofstream script(pipe);
    script << "wait 1\n" << std::flush;
    // While the game runs, its scores are in a fresh folder under TMPDIR.
    std::string scores;
    for (int i = 0; i < 500 && scores.empty(); ++i) {
        for (const std::string& name : entriesOf(temp)) {
            if (name.ends_with("/vorlen.sqlite3")) scores = name;
        }
        if (scores.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    script << "quit\n" << std::flush;
    const auto r = run.get();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(scores.starts_with(temp + "/vorlen-data-")) << scores;
    EXPECT_EQ(entriesOf(temp), std::vector<std::string>{});
    EXPECT_EQ(entriesOf(home), std::vector<std::string>{});
}

// A window on a machine without a sound device: one line of the game says so, and the sound
// library's own error lines stay out of the log. (An ALSA configuration that cannot be read is a
// machine without a device, wherever the test runs.)
TEST(CommandLine, NoSoundDeviceIsOneLine) {
    const std::string dir = e2e::makeTempDir("no-sound");
    std::ofstream(dir + "/quit.script") << "wait 0.5\nquit\n";
    // The sound library keeps what it allocates when it fails to start: no leak of the game's.
    const auto r = e2e::runCommand({VORLEN_BINARY, "--script", dir + "/quit.script", "--data-dir", dir + "/data"},
                                   {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=alsa",
                                    "ALSA_CONFIG_PATH=" + dir + "/no-such-alsa.conf", "ASAN_OPTIONS=detect_leaks=0"},
                                   dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    const std::regex soundLine(R"((^|\n)audio: no sound device[^\n]*; playing silently\n)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(r.err, found, soundLine)) << r.err;
    EXPECT_EQ(r.err.find("audio: ", found.position() + found.length()), std::string::npos) << r.err;
}

TEST(CommandLine, BadScriptLineNamesItsNumberAndText) {
    const auto r = e2e::runScript("wait 0.1\n# a comment\n\ntap 10\nquit\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 4"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("tap 10"), std::string::npos) << r.err;
}

TEST(CommandLine, MissingResourcesExitWithOneAndSayWhat) {
    const auto r = e2e::runScript("quit\n", {"--resources", "/nonexistent/vorlen"});
    // Status 1 is for a start that fails although the options are well formed, as with the missing
    // display below; status 2 is for bad options and scripts.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--resources"), std::string::npos) << r.err;
}

TEST(CommandLine, NoDisplayWithoutHeadlessExitsWithOneAndSuggestsHeadless) {
    // Started without --headless, so the binary has to look for a display. The data folder lies in
    // a temporary directory, which keeps the run away from a player's own data.
    const auto r = e2e::runBinary({"--data-dir", e2e::makeTempDir("nodisplay") + "/data"},
                                  {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// The line is well formed and fails because no such button is found, yet it ends with the same
// status 2 and line number as a line that cannot be parsed.
TEST(CommandLine, ButtonThatIsNotOnScreenIsAScriptError) {
    const auto r = e2e::runScript("wait 0.1\nbutton noSuchButton\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

TEST(CommandLine, StatsLineHasEveryField) {
    // Half a second at 60 frames a second gives the frames=30 expected below, so changing the wait
    // means changing the pattern. Other output may come before the stats line but not after it,
    // and a draw call count of 0 does not match.
    const auto r = e2e::runScript("wait 0.5\n", {"--stats"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The exact line: every field, in order, and nothing after it.
    const std::regex line(
        R"((^|\n)stats frames=30 update_p50_ms=[0-9.]+ update_p99_ms=[0-9.]+ draw_p50_ms=[0-9.]+ )"
        R"(draw_p99_ms=[0-9.]+ peak_rss_mb=[0-9.]+ frame_max_ms=[0-9.]+ draw_calls_p50=[1-9][0-9]*\n$)");
    EXPECT_TRUE(std::regex_search(r.out, line)) << r.out;
}

TEST(CommandLine, SameSeedGivesTheSameScreenshotBytes) {
    // The tap comes after the splash and intro, and the screenshot three frames later, while the
    // visit's effects are still running. Anything random in them has to follow the seed for the
    // bytes to agree.
    const std::string script = "wait 5\ncell 4 4\nframes 3\nscreenshot shot.png\ndump dump.json\n";
    const auto a = e2e::runScript(script, {"--seed", "42"});
    const auto b = e2e::runScript(script, {"--seed", "42"});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    auto bytes = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        // A file that cannot be opened gives an empty string. The check that the first is not
        // empty matters for that reason: two missing screenshots would otherwise compare equal.
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = bytes(a.dir + "/shot.png");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, bytes(b.dir + "/shot.png"));
    const auto dump = e2e::readJson(a.dir + "/dump.json");
    for (const char* key :
         {"frame", "time", "frame_size", "design_size", "visible_size", "visible_origin", "resource_folder", "scene"}) {
        EXPECT_TRUE(dump.contains(key)) << key;
    }
}

}  // namespace
