// ScoreManager.h: the score table: creating it, recording finished games and the queries, each a
// prepared statement whose rows are returned by value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/SavedGame.h"
#include "persistence/ScoreModel.h"

namespace persistence {

class ScoreManager {
public:
    // Whether a finished game is recorded, given the score of the last recorded result (none yet).
    using RecordRule = bool (*)(int score, std::optional<int> lastScore);
    enum class Outcome {
        Recorded,
        NotRecorded,  // the rule left it out
        Kept,         // another program holds the file: written when it is free
        Lost,         // the write failed (logged with its score)
    };

    // Created on first use.
    static ScoreManager* getInstance();
    // Makes sure the table exists; called once at launch, right after DBEngine::open().
    void setupDatabase();
    // The row marked as the last recorded result; nullopt when none is or the table cannot be read.
    std::optional<ScoreModel> lastScore();
    // Every row with a score of 80 or more; nullopt when there is none or the table cannot be read.
    std::optional<std::vector<ScoreModel>> allScores();
    // Every recorded game, in the order it was recorded; nullopt (logged) when the table cannot be read.
    std::optional<std::vector<ScoreModel>> recordedScores();
    // The highest score, the first game that reached it; nullopt when none is recorded or the table
    // cannot be read.
    std::optional<ScoreModel> bestScore();
    // How many games are recorded; nullopt (logged) when the table cannot be read.
    std::optional<int> scoreCount();
    // Whether another program holds the file so that the table cannot be read now (not logged).
    bool busy();
    // A finished game: in one write transaction the last result is read, `rule` decides, its mark is
    // cleared and the new marked row inserted. While another program holds the file the game is
    // kept, in order after any kept before it, and written at the next chance; never waited for. The
    // game's moves (when it has any) are stored in the same transaction.
    Outcome recordResult(int score, const std::string& time, RecordRule rule, SavedGame game = {});
    // Games kept for another program's lock, not yet written.
    size_t keptResults() const { return kept_.size(); }
    // Writes the kept games that the file now takes; true when none is left.
    bool writeKept();
    // Inserts a marked row dated now (UTC, by the wall clock); a failure is logged.
    bool newScore(int score, const char* time);
    // Clears the mark of the row with that id; a failure is logged.
    bool updateScore(int id);

    ScoreManager(const ScoreManager&) = delete;
    ScoreManager& operator=(const ScoreManager&) = delete;

private:
    struct Result {
        int score;
        std::string time;
        RecordRule rule;
        SavedGame game;
        bool reported = false;  // its keeping was logged
    };
    ScoreManager() = default;
    ~ScoreManager();
    static void resetForTests();
    // Writes the kept games in order, up to the first that the file does not take yet; the outcome
    // of the last one tried.
    Outcome writeInOrder();
    Outcome write(const Result& result);
    // The marked row into `last`; false when the table cannot be read.
    static bool readLast(std::optional<ScoreModel>& last);
    void retryLater();

    std::vector<Result> kept_;
};

}  // namespace persistence
