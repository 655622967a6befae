// DamagedScoreTextTest.cpp: a score row whose text is not UTF-8 (edited or damaged bytes) is still
// shown and dumped: the dump writes the bad bytes replaced and the run goes on to its end.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "ScratchDir.h"
#include "support/E2eSupport.h"

namespace {

// U+FFFD, the replacement character, as UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

bool execute(const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

TEST(DamagedScoreTextTest, ARowTimeOfBytesFFFEIsDumpedReplaced) {
    const ScratchDir scratch("badtext");
    const std::string& dir = scratch.path();
    const auto first = e2e::runScript("wait 5\nquit\n", {"--host", "silent"}, dir);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(execute(dir + "/data/vorlen.sqlite3",
                        "INSERT INTO scores (score, time, date, isLast) "
                        "VALUES (42, CAST(X'FFFE' AS TEXT), '01/01/2027', 1);"));

    const auto run = e2e::runScript("wait 5\nkey R\nwait 1\ndump scores.json\nkey Escape\nwait 1\ndump closed.json\n",
                                    {"--host", "silent"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json scores = e2e::readJson(dir + "/scores.json");
    ASSERT_TRUE(scores.is_object()) << "the dump is not JSON";
    ASSERT_EQ(e2e::nodesOfClass(scores, "ScoresView").size(), 1u);
    const auto texts = e2e::labelTexts(scores);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find(kReplacement + kReplacement) != std::string::npos;
    })) << "no label shows the row's time with its two bad bytes replaced";
    EXPECT_TRUE(e2e::readJson(dir + "/closed.json").is_object()) << "the script did not reach its end";
}

}  // namespace
