// ScoreManager.cpp: the table's creation and the recording of finished games, kept while another
// program holds the file.
#include "persistence/ScoreManager.h"

#include <chrono>
#include <cstdio>

#include "persistence/DBEngine.h"
#include "persistence/GameMoves.h"
#include "persistence/PreparedStatement.h"
#include "persistence/ScoreSalvage.h"
#include "persistence/Transaction.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace persistence {

namespace {

// Records finished games in the scores table and holds in memory those that another program's lock
// keeps out. recordResult appends each game to kept_ and drains that queue from the front, so
// games reach the table in the order they were handed in. Each game gets a write transaction of
// its own, in which the last result is read, the rule decides, the old mark is cleared and the new
// row inserted. When the file is locked, the remaining games stay queued and a repeating timer
// calls writeKept until none is left.
const char* const kProbe = "SELECT * FROM scores WHERE isLast = 1;";
const char* const kCreate =
    "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, score INTEGER, time TEXT, date TEXT, isLast INTEGER);";
// The id is left out on purpose: an INTEGER PRIMARY KEY is SQLite's row id, normally set to one
// above the highest in the table, so sorting by id gives the order of recording.
const char* const kInsert = "INSERT INTO scores (score, time, date, isLast) VALUES (@score, @time, @date, @islast);";
const char* const kClearMark = "UPDATE SCORES SET isLast = 0 WHERE id = @id;";

// Kept games are tried again this often; a try that finds the file held returns at once.
constexpr float kRetrySeconds = 1.0f;
const char* const kRetryKey = "writeKeptScores";

ScoreManager* instance = nullptr;

}  // namespace

ScoreManager* ScoreManager::getInstance() {
    if (!instance) {
        platform::Engine::addResetHook(&resetForTests);
        instance = new ScoreManager();
    }
    return instance;
}

// Also the game's end: the engine is torn down once more when the game closes.
void ScoreManager::resetForTests() {
    delete instance;
    instance = nullptr;
}

ScoreManager::~ScoreManager() {
    // Games still queued here exist only in memory; no last write is tried, so the log line is all
    // that remains of them.
    for (const Result& result : kept_) {
        platform::log(
            "Score %d (time %s) was not recorded: another program held the score database until the game "
            "closed",
            result.score, result.time.c_str());
    }
}

void ScoreManager::setupDatabase() {
    // The probe fails only while the table is missing.
    const bool fresh = !DBEngine::execute(kProbe);
    if (fresh && !DBEngine::execute(kCreate)) return;
    setupMovesTable();
    // Salvaged rows keep their old ids, so they are copied only into a table that this very call
    // has created.
    if (!fresh) return;
    const std::string& damaged = DBEngine::damagedAside();
    if (damaged.empty()) return;
    const int copied = salvageScores(damaged);
    if (copied < 0) {
        platform::log("No game could be copied from the damaged score file %s", damaged.c_str());
    } else {
        platform::log("Copied %d games that read back whole from the damaged score file %s into the new one", copied,
                      damaged.c_str());
    }
}

ScoreManager::Outcome ScoreManager::recordResult(const int score, const std::string& time, const RecordRule rule,
                                                 SavedGame game) {
    // Queued even when the file is free: older kept games must go in first, because the rule
    // compares each game with the one recorded before it.
    kept_.push_back({score, time, rule, std::move(game)});
    const Outcome outcome = writeInOrder();
    if (outcome == Outcome::Kept) {
        platform::log(
            "Score database %s is held by another program; score %d (time %s) is kept and recorded once it "
            "is free",
            DBEngine::path().c_str(), score, time.c_str());
    }
    return outcome;
}

bool ScoreManager::writeKept() {
    // An empty queue leaves the outcome at NotRecorded, which counts as nothing left to write.
    return writeInOrder() != Outcome::Kept;
}

ScoreManager::Outcome ScoreManager::writeInOrder() {
    Outcome outcome = Outcome::NotRecorded;
    while (!kept_.empty()) {
        Result& next = kept_.front();
        outcome = write(next);
        if (outcome == Outcome::Kept) {
            // Example: with A, B and C queued, A is recorded and B meets the lock; B and C stay,
            // both flagged so that their later recording is logged.
            for (Result& waiting : kept_) waiting.reported = true;
            retryLater();
            return outcome;
        }
        if (next.reported && outcome == Outcome::Recorded) {
            platform::log("Recorded the kept score %d (time %s)", next.score, next.time.c_str());
        }
        // Lost and NotRecorded games leave the queue too, since only a lock is worth another try.
        // `next` refers to this element and must not be used after the erase.
        kept_.erase(kept_.begin());
    }
    if (platform::Engine::exists()) platform::engine().scheduler().unschedule(nullptr, kRetryKey);
    return outcome;
}

void ScoreManager::retryLater() {
    platform::Scheduler& scheduler = platform::engine().scheduler();
    if (scheduler.isScheduled(nullptr, kRetryKey)) return;
    // The callback asks getInstance() rather than capturing `this`, so it holds no pointer to an
    // instance that resetForTests has deleted.
    scheduler.schedule([](float) { getInstance()->writeKept(); }, nullptr, kRetrySeconds,
                       platform::Scheduler::kRepeatForever, kRetrySeconds, kRetryKey, false);
}

ScoreManager::Outcome ScoreManager::write(const Result& result) {
    const auto lost = [&result](const std::string& why) {
        platform::log("Failed to record score %d (time %s): %s", result.score, result.time.c_str(), why.c_str());
        return Outcome::Lost;
    };
    // Every early return below without a commit rolls back in the destructor, so a mark already
    // cleared comes back when the insert fails.
    Transaction transaction;
    if (transaction.lockedOut()) return Outcome::Kept;
    if (!transaction.begun()) return lost("the score database cannot be written");
    std::optional<ScoreModel> last;
    if (!readLast(last)) return lost("the last recorded result cannot be read");
    if (!result.rule(result.score, last ? std::optional<int>(last->score) : std::nullopt)) {
        // Nothing was written; the commit merely ends the transaction, so its result does not
        // matter.
        transaction.commit();
        return Outcome::NotRecorded;
    }
    if (last && !updateScore(last->id)) return DBEngine::isLocked() ? Outcome::Kept : lost("its mark was kept");
    // newScore has already logged a failure that is not a lock, so Lost is returned without going
    // through `lost`, which would log it twice.
    if (!newScore(result.score, result.time.c_str())) return DBEngine::isLocked() ? Outcome::Kept : Outcome::Lost;
    // The score is kept even when its moves cannot be (that is logged): it is what the player earned.
    if (!result.game.moves.empty() && !storeGameOfNewScore(result.game) && DBEngine::isLocked()) return Outcome::Kept;
    // A commit refused by a lock is rolled back as well, so the retry writes the whole game afresh
    // and cannot insert its row twice.
    if (transaction.commit()) return Outcome::Recorded;
    return transaction.lockedOut() ? Outcome::Kept : lost(DBEngine::lastError());
}

bool ScoreManager::newScore(const int score, const char* const time) {
    // The one wall clock of the game, so that tests can set the date.
    const int64_t nanos = platform::engine().wallClockNanos();
    // Rounds down to whole seconds, then days: 90061.5 s after the epoch becomes 90061 s, which is
    // day 1 plus 3661 s, written as "1970-01-02 01:01:01". A kept game is dated when it is
    // written, not when it was finished.
    const std::chrono::sys_seconds now = std::chrono::floor<std::chrono::seconds>(
        std::chrono::sys_time<std::chrono::nanoseconds>(std::chrono::nanoseconds(nanos)));
    // Calendar arithmetic, not gmtime or strftime: the C library loads the zone file on their
    // first call, which would fall on the last tap of the first game.
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss clock{now - day};
    char date[80];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));

    PreparedStatement insert(DBEngine::getDatabase(), kInsert);
    insert.bindText("@time", time);
    insert.bindText("@date", date);
    insert.bindInt("@score", score);
    insert.bindInt("@islast", 1);
    if (insert.run()) return true;
    // A lock is not logged here, because the caller keeps the game and tries again.
    if (!DBEngine::isLocked()) {
        platform::log("Failed to record score %d (time %s): %s", score, time ? time : "", insert.error().c_str());
    }
    return false;
}

bool ScoreManager::updateScore(const int id) {
    PreparedStatement clearMark(DBEngine::getDatabase(), kClearMark);
    clearMark.bindInt("@id", id);
    if (clearMark.run()) return true;
    platform::log("Failed to clear the last-result mark of score row %d: %s", id, clearMark.error().c_str());
    return false;
}

}  // namespace persistence
