// MonkeyFindingsTest.cpp: faults the monkey found, each replayed as a short fixed sequence on the
// real game and checked with the same invariants.
#include <gtest/gtest.h>

#include <string>

#include "MonkeyGame.h"
#include "MonkeyInvariants.h"
#include "screen/GUILayer.h"
#include "support/ParamNames.h"

namespace {

class MonkeyFindingsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(game.waitForBoard()) << "no board after the launch"; }
    std::string broken() { return invariants.check(game); }

    monkey::MonkeyGame game{7};
    monkey::MonkeyInvariants invariants{game.dataFolder() + "vorlen.sqlite3"};
};

// The host asks for a new game while a help, settings or scores view is open: the view keeps the touches.
TEST_P(MonkeyFindingsTest, RunGameUnderAViewLeavesTouchOffUntilItCloses) {
    ASSERT_TRUE(game.tapNamed(GetParam()));
    ASSERT_FALSE(game.screen()->isTouchEnabled());
    game.host(R"({"calling_method_name":"runGame","calling_method_params":{}})");
    game.frames(2);
    EXPECT_EQ(broken(), "");
    EXPECT_FALSE(game.screen()->isTouchEnabled()) << "the board under the view took touches";
    ASSERT_TRUE(game.waitForBoard());
    EXPECT_EQ(broken(), "");
    game.key("Escape", false);
    EXPECT_TRUE(game.screen()->isTouchEnabled()) << "closing the view handed the touches back";
    EXPECT_EQ(broken(), "");
}

INSTANTIATE_TEST_SUITE_P(Views, MonkeyFindingsTest, ::testing::Values("helpButton", "settingsButton", "scoreButton"),
                         [](const auto& info) { return testsupport::testName(info.param); });

}  // namespace
