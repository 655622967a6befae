// FileUtilsTest.cpp: search-path lookup order, the once-per-name miss line, the writable folder.
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "platform/core/FileUtils.h"

using namespace platform;

namespace platform_core_tests {
namespace {

// Uses a FileUtils directly, with no engine, on a small resource tree in a temporary folder.
// dot.png exists in both search folders and font.fnt only in the second, so the returned path
// shows which folder answered. The root and the search paths are set before any lookup, since both
// go into the result.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir.path() + "/res";
        for (const char* bucket : {"hd", "common"}) std::filesystem::create_directories(root + "/" + bucket);
        // The unnamed stream closes at the end of the statement, so the contents are on disk
        // before a lookup.
        std::ofstream(root + "/hd/dot.png") << "hd";
        std::ofstream(root + "/common/dot.png") << "common";
        std::ofstream(root + "/common/font.fnt") << "font";
        // The root is given with a trailing separator, while the expected paths hold a single one,
        // so joining must not double it.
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
    files.setSearchPaths({root + "/common"});  // absolute paths are taken as they are
    EXPECT_EQ(files.fullPathForFilename("dot.png"), root + "/common/dot.png");
}

TEST_F(FileUtilsTest, AMissIsLoggedOnceWithTheFoldersSearched) {
    LogCapture capture;
    EXPECT_EQ(files.fullPathForFilename("gone.png"), "");
    // The second miss returns the same empty path but must add no log line.
    EXPECT_EQ(files.fullPathForFilename("gone.png"), "");
    EXPECT_EQ(capture.count("resource not found: gone.png"), 1u);
    EXPECT_TRUE(capture.contains("resource not found: gone.png (searched: " + root + "/hd, " + root + "/common)"));
    EXPECT_FALSE(files.isFileExist(root + "/hd"));  // a folder is not a file
}

TEST_F(FileUtilsTest, TheWritableFolderIsCreatedAndEndsInASeparator) {
    const std::string data = dir.path() + "/a/b/data";
    files.setWritablePath(data);
    EXPECT_EQ(files.getWritablePath(), data + "/");
    EXPECT_TRUE(std::filesystem::is_directory(data));

    // A plain file stands where a parent folder is needed, so creation fails whatever the user's
    // permissions.
    std::ofstream(dir.path() + "/plain") << "x";
    LogCapture capture;
    files.setWritablePath(dir.path() + "/plain/sub");
    EXPECT_TRUE(capture.contains("cannot create writable folder " + dir.path() + "/plain/sub/"));
}

}  // namespace
}  // namespace platform_core_tests
