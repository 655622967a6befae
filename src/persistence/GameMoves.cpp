// GameMoves.cpp: the moves table of the score database.
#include "persistence/GameMoves.h"

#include <sqlite3.h>

#include "persistence/DBEngine.h"
#include "persistence/PreparedStatement.h"
#include "platform/core/Log.h"
#include "rules/MoveCode.h"

namespace persistence {

namespace {
// Keeps each recorded game as a row under its score's id, and turns that row back into a game to
// replay. Storing takes the id from the connection's last insert, so it has to come right after
// the score row's own insert. Reading decodes the moves again and fails without them, while a bad
// skin or bad colours are only dropped.
const char* const kCreate =
    "CREATE TABLE IF NOT EXISTS moves (scoreId INTEGER PRIMARY KEY, code TEXT NOT NULL, skin TEXT, colours TEXT);";
const char* const kSelect = "SELECT code, skin, colours FROM moves WHERE scoreId = @id;";
const char* const kInsert = "INSERT INTO moves (scoreId, code, skin, colours) VALUES (@id, @code, @skin, @colours);";
}  // namespace

void setupMovesTable() {
    DBEngine::execute(kCreate);
}

bool storeGameOfNewScore(const SavedGame& game) {
    // A file opened while another program held it may not have gained the table at launch.
    if (!DBEngine::execute(kCreate)) return false;
    sqlite3* const db = DBEngine::getDatabase();
    // Read before the insert below, which sets the connection's last row id itself.
    const sqlite3_int64 id = db ? sqlite3_last_insert_rowid(db) : 0;
    const std::string code = rules::encodeMoves(game.moves);
    const std::string colours = coloursText(game.colours);
    PreparedStatement insert(db, kInsert);
    insert.bindInt("@id", static_cast<int>(id));
    insert.bindText("@code", code.c_str());
    insert.bindText("@skin", game.skin.c_str());
    insert.bindText("@colours", colours.c_str());
    if (insert.run()) return true;
    platform::log("Failed to record the moves of score row %lld: %s", static_cast<long long>(id),
                  insert.error().c_str());
    return false;
}

std::optional<SavedGame> recordedGame(const int scoreId) {
    PreparedStatement select(DBEngine::getDatabase(), kSelect);
    select.bindInt("@id", scoreId);
    if (!select.nextRow()) {
        // A score without a row ends the step with no error text, so it gives no game and no log
        // line.
        if (!select.error().empty())
            platform::log("Failed to read the moves of score row %d: %s", scoreId, select.error().c_str());
        return std::nullopt;
    }
    const rules::DecodedMoves decoded = rules::decodeMoves(select.columnText(0));
    if (!decoded.error.empty()) {
        platform::log("The moves of score row %d are %s; it cannot be replayed", scoreId, decoded.error.c_str());
        return std::nullopt;
    }
    // The clock stays at 0 here, as the table has no column for it.
    SavedGame game;
    game.moves = decoded.moves;
    game.skin = select.columnText(1);
    if (!isDrawableSkin(game.skin)) game.skin.clear();
    // Text that cannot be parsed becomes an empty list, so a caller may get fewer colours than
    // moves.
    game.colours = parseColours(select.columnText(2)).value_or(std::vector<platform::Color3B>{});
    return game;
}

}  // namespace persistence
