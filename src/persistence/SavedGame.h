// SavedGame.h: the game in progress, kept in "game.json" beside the settings after every move, so
// that the next launch finds it: its moves (as their link code), the colour each visit was given,
// the board's skin and the clock. Written like the settings (temporary file, rename).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "rules/Cell.h"

namespace persistence {

struct SavedGame {
    std::vector<rules::Cell> moves;
    // One a move, as the random choice gave it.
    std::vector<platform::Color3B> colours;
    // The name of a skin of its own (never the random choice).
    std::string skin;
    int seconds = 0;
};

// Colours as stored: "rrggbb" each, one space between them; nothing when the text is not that.
std::string coloursText(const std::vector<platform::Color3B>& colours);
std::optional<std::vector<platform::Color3B>> parseColours(const std::string& text);
// Whether `name` names a skin of its own (not the random choice).
bool isDrawableSkin(const std::string& name);

// The file's name in the data folder.
inline constexpr const char* kSavedGameFile = "game.json";

// Writes `game` over the saved one.
void saveGame(const SavedGame& game);
// Leaves no game to resume.
void clearSavedGame();
// The game to resume: nothing when none was saved or the saved one had ended. A file that cannot
// be read or holds no legal game is logged, kept aside as "game.json.corrupt-N", and nothing is
// resumed.
std::optional<SavedGame> loadSavedGame();

}  // namespace persistence
