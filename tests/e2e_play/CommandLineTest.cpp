// CommandLineTest.cpp: the binary's command-line and script contract: exit statuses and messages.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "support/E2eSupport.h"

namespace {

TEST(CommandLine, VersionAndHelp) {
    const auto version = e2e::runScript("", {"--version"});
    EXPECT_EQ(version.status, 0);
    // The whole output is compared, so this string has to change together with the program's
    // version.
    EXPECT_EQ(version.out, "vorlen 1.10\n");
    const auto help = e2e::runScript("", {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* flag :
         {"--size", "--fullscreen", "--data-dir", "--resources", "--seed", "--headless", "--renderer", "--script",
          "--host", "--no-browser", "--trace", "--stats", "--log", "--version", "--help"}) {
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    }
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
    // The folder has two uses: it holds quit.script, and it is itself the wrong value in the case
    // that passes a folder to --script.
    const std::string folder = e2e::makeTempDir("script-folder");
    const std::string quit = folder + "/quit.script";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the binary reads it.
    std::ofstream(quit) << "quit\n";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // 4294967296 is 2^32, one past the largest seed, and would become 0 if cut to 32 bits. For the
    // frame, 319x480 is one pixel too narrow, while 480x320 is wide enough but too short, so each
    // side is checked by itself. Every case needs a flag and a value, because the failure message
    // reads both entries.
    for (const Case& c : std::vector<Case>{{{"--seed", "4294967296"}, "0 to 4294967295"},
                                           {{"--seed", "-1"}, "0 to 4294967295"},
                                           {{"--script", folder}, "is a folder"},
                                           {{"--data-dir", ""}, "--data-dir needs a folder name"},
                                           {{"--size", "64x64"}, "smaller than 320x480"},
                                           {{"--size", "319x480"}, "smaller than 320x480"},
                                           {{"--size", "480x320"}, "smaller than 320x480"}}) {
        // A script that ends at once, so that a value taken after all cannot keep the game running.
        std::vector<std::string> args = {"--headless", "--script", quit};
        // The case's arguments go after the defaults. In the folder case --script therefore
        // appears twice, and the second one must still be checked for its message to appear.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = e2e::runBinary(args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The edges still run: the smallest frame, the largest seed.
    const auto edge = e2e::runScript("wait 0.1\n", {"--size", "320x480", "--seed", "4294967295"});
    // Both limits are inclusive: 320x480 and 4294967295 themselves are accepted.
    EXPECT_EQ(edge.status, 0) << edge.err;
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
