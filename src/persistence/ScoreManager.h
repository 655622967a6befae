// ScoreManager.h: the score table: creating it, recording finished games and the two queries,
// whose rows are collected into one result list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/SavedGame.h"
#include "persistence/ScoreModel.h"

namespace persistence {

class ScoreManager {
public:
    // Created on first use with an empty result list.
    static ScoreManager* getInstance();
    // Makes sure the table exists; called once at launch, right after DBEngine::open().
    void setupDatabase();
    // The row marked as the last recorded result, or null. Valid until the next query.
    ScoreModel* lastScore();
    // Every row with a score of 80 or more, or null when there is none. Valid until the next query.
    std::vector<ScoreModel>* allScores();
    // Every recorded game, in the order it was recorded; nullopt (logged) when the table cannot be read.
    std::optional<std::vector<ScoreModel>> recordedScores();
    // The highest score, the first game that reached it; nullopt when none is recorded or the table
    // cannot be read.
    std::optional<ScoreModel> bestScore();
    // How many games are recorded; nullopt (logged) when the table cannot be read.
    std::optional<int> scoreCount();
    // Whether the latest query failed (rather than found nothing).
    bool lastQueryFailed() const { return queryFailed_; }
    // Records a finished game in one transaction: clears the mark of the row `lastId` when given,
    // inserts the new marked row and the game (when it has moves), commits; any failure rolls all
    // of it back and is logged.
    bool recordResult(int score, const std::string& time, std::optional<int> lastId, const SavedGame& game = {});
    // Inserts a marked row dated now (UTC, by the wall clock); a failure is logged.
    bool newScore(int score, const char* time);
    // Clears the mark of the row with that id; a failure is logged.
    bool updateScore(int id);
    // Appends a copy of the row to the singleton's result list.
    static void setResult(ScoreModel row);
    void append(ScoreModel* row);

    ScoreManager(const ScoreManager&) = delete;
    ScoreManager& operator=(const ScoreManager&) = delete;

private:
    ScoreManager() = default;
    static void resetForTests();
    // Empties the list, runs the query with the row reader; true when it ran.
    bool query(const char* sql);

    std::vector<ScoreModel> results_;
    bool queryFailed_ = false;
};

// The row reader of both queries: SQLite calls it once per row (a null user pointer).
int result(void* unused, int columns, char** values, char** names);

}  // namespace persistence
