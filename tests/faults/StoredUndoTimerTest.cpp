// StoredUndoTimerTest.cpp: the real binary started on a settings file whose refill period start
// lies far outside what the clock can reach (it once overflowed the refill arithmetic).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchDir.h"
#include "support/E2eSupport.h"
#include "support/ParamNames.h"

namespace {

// The parameter is the stored period start as text, written into the settings file before the game
// is started.
class StoredUndoTimerTest : public ::testing::TestWithParam<const char*> {};

TEST_P(StoredUndoTimerTest, StartsAFreshPeriodAndPlays) {
    const ScratchDir scratch("undotimer");
    const std::string& dir = scratch.path();
    std::filesystem::create_directories(dir + "/data");
    // Apart from the period start these are ordinary values. The undo count of 1 is checked again
    // at the end: starting a fresh period must neither refill it nor reset it.
    const nlohmann::json settings = {{"music", 0.3}, {"fx", 0.3}, {"undo", 1},        {"hints", true},
                                     {"ads", false}, {"skin", 0}, {"firstLaunch", 1}, {"undoTimer", GetParam()}};
    std::ofstream(dir + "/data/settings.json") << settings.dump();

    const auto run = e2e::runScript("wait 5\ncell 4 4\ncell 7 4\nwait 1.5\ndump end.json\n", {}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(std::string("stored period start \"") + GetParam() + "\" is out of range"),
              std::string::npos)
        << run.err;
    const nlohmann::json stored = e2e::readJson(dir + "/data/settings.json");
    ASSERT_TRUE(stored.is_object());
    // value returns a std::string here, so the texts are compared and not two pointers.
    EXPECT_NE(stored.value("undoTimer", ""), GetParam()) << "the fresh period's start is stored";
    EXPECT_EQ(stored.value("undo", -1), 1);
    const nlohmann::json dump = e2e::readJson(dir + "/end.json");
    EXPECT_EQ(e2e::nodesNamed(dump, "bigDot").size(), 2u) << "the game does not play";
}

// A signed 64-bit count of nanoseconds from 1970 ends in April 2262, so 2263 lies just past it;
// the other two lie far beyond its ends, one on each side.
INSTANTIATE_TEST_SUITE_P(Starts, StoredUndoTimerTest,
                         ::testing::Values("9999-12-31 23:59:59", "2263-01-01 00:00:00", "0001-01-01 00:00:00"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string text = info.param;
                             // A test name must not be empty and may hold only letters, digits and
                             // underscores, while these texts contain dashes, colons and a space.
                             return text.empty() ? std::string("empty") : testsupport::testName(text);
                         });

}  // namespace
