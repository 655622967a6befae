// FileUtilsTest.cpp: search-path lookup order, the once-per-name miss line, the writable folder,
// and reads that take only regular files of a bounded size.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "EngineFixture.h"
#include "platform/core/FileUtils.h"

using namespace platform;

namespace platform_core_tests {
namespace {

// Checks FileUtils against real files in a temporary folder, both its path lookup and its static
// readers. The fixture lays out two bucket folders that both hold dot.png, while font.fnt is in
// common alone, so the result shows which folder answered. Lookup tests go through the configured
// files object; RegularFileRead needs no such setup, since it calls a static function on one path
// that each table row prepares. Log checks depend on a LogCapture created before the call that
// should log.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir.path() + "/res";
        for (const char* bucket : {"hd", "common"}) std::filesystem::create_directories(root + "/" + bucket);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // any lookup or read.
        std::ofstream(root + "/hd/dot.png") << "hd";
        std::ofstream(root + "/common/dot.png") << "common";
        std::ofstream(root + "/common/font.fnt") << "font";
        // The root is given with a trailing slash, yet the paths expected in the tests have a
        // single separator after it.
        files.setResourceRoot(root + "/");
        files.setSearchPaths({"hd", "common"});
    }
    TempDir dir;
    std::string root;
    FileUtils files;
};

TEST_F(FileUtilsTest, TheFirstSearchPathHoldingTheFileWins) {
    EXPECT_EQ(files.fullPathForFilename("dot.png"), root + "/hd/dot.png");
    EXPECT_EQ(files.fullPathForFilename("font.fnt"), root + "/common/font.fnt");
    std::string bytes;
    ASSERT_TRUE(FileUtils::readFile(files.fullPathForFilename("font.fnt"), bytes));
    EXPECT_EQ(bytes, "font");
    // The new list replaces the old one: hd/dot.png still exists but is no longer found.
    files.setSearchPaths({root + "/common"});  // absolute paths are taken as they are
    EXPECT_EQ(files.fullPathForFilename("dot.png"), root + "/common/dot.png");
}

TEST_F(FileUtilsTest, AMissIsLoggedOnceWithTheFoldersSearched) {
    LogCapture capture;
    EXPECT_EQ(files.fullPathForFilename("gone.png"), "");
    EXPECT_EQ(files.fullPathForFilename("gone.png"), "");
    EXPECT_EQ(capture.count("resource not found: gone.png"), 1u);
    EXPECT_TRUE(capture.contains("resource not found: gone.png (searched: " + root + "/hd, " + root + "/common)"));
    EXPECT_FALSE(files.isFileExist(root + "/hd"));  // a folder is not a file
}

TEST_F(FileUtilsTest, TheWritableFolderIsCreatedAndEndsInASeparator) {
    // Neither a nor b exists yet, so the missing parents have to be created too.
    const std::string data = dir.path() + "/a/b/data";
    files.setWritablePath(data);
    EXPECT_EQ(files.getWritablePath(), data + "/");
    EXPECT_TRUE(std::filesystem::is_directory(data));

    // A regular file in the middle of the path makes creating a folder below it fail, whatever the
    // user's permissions.
    std::ofstream(dir.path() + "/plain") << "x";
    LogCapture capture;
    files.setWritablePath(dir.path() + "/plain/sub");
    EXPECT_TRUE(capture.contains("cannot create writable folder " + dir.path() + "/plain/sub/"));
}

// One row of the table: make prepares the path, the other fields say what reading it must give.
// name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct Kind {
    const char* name;
    std::function<void(const std::string& path)> make;
    FileRead result;
    const char* reason;  // what the reason starts with ("" when read)
    size_t bytes;        // what is read
};

class RegularFileRead : public ::testing::TestWithParam<Kind> {};

// The limit is 100 bytes.
TEST_P(RegularFileRead, TakesOnlyARegularFileWithinTheLimit) {
    TempDir dir;
    const std::string path = dir.path() + "/settings.json";
    GetParam().make(path);
    // The buffer starts non-empty so that a refusal has to clear it: the rows that expect 0 bytes
    // would otherwise see the 9 of "left over".
    std::string out = "left over", reason;
    EXPECT_EQ(FileUtils::readRegularFile(path, 100, out, reason), GetParam().result);
    // rfind from position 0 is a prefix test. An empty expected reason matches any text, so the
    // rows that are read do not constrain it.
    EXPECT_EQ(reason.rfind(GetParam().reason, 0), 0u) << reason;
    EXPECT_EQ(out.size(), GetParam().bytes);
}

void fill(const std::string& path, size_t bytes) {
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

// The sizes 100 and 101 pin the limit as inclusive. Links are judged by their target: one to a
// 7-byte file is read, a dangling one counts as missing, one to a device is refused. The FIFO has
// no writer, so a plain blocking open for reading would hang the test.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RegularFileRead,
    ::testing::Values(
        Kind{"Regular", [](const std::string& p) { fill(p, 40); }, FileRead::Read, "", 40},
        Kind{"AtTheLimit", [](const std::string& p) { fill(p, 100); }, FileRead::Read, "", 100},
        Kind{"OneOver", [](const std::string& p) { fill(p, 101); }, FileRead::TooLarge, "larger than 100 bytes", 0},
        Kind{"LinkToARegularFile",
             [](const std::string& p) {
                 fill(p + ".real", 7);
                 std::filesystem::create_symlink(p + ".real", p);
             },
             FileRead::Read, "", 7},
        Kind{"Missing", [](const std::string&) {}, FileRead::Missing, "No such file", 0},
        Kind{"DanglingLink", [](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); },
             FileRead::Missing, "No such file", 0},
        Kind{"Folder", [](const std::string& p) { std::filesystem::create_directory(p); }, FileRead::NotRegular,
             "not a regular file but a folder", 0},
        Kind{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, FileRead::NotRegular,
             "not a regular file but a FIFO", 0},
        Kind{"LinkToDevZero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
             FileRead::NotRegular, "not a regular file but a character device", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform_core_tests
