// SavedGame.cpp: the game in progress as typed keys of its own store, and the checks that a saved
// game is one the rules accept before it is resumed.
#include "persistence/SavedGame.h"

#include <cstdio>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Log.h"
#include "rules/Game.h"
#include "rules/MoveCode.h"
#include "skins/SkinTable.h"

namespace persistence {

namespace {

// Writes the game in progress to a store of its own and hands it back at a later launch once its
// parts have been checked. Saving sets the keys and then flushes; loading takes empty moves as no
// game, lets problemOf fill in the game or name the first fault, and replays the moves to leave
// out a game that had ended. Saving, clearing and loading share one store, opened on first use.
// The colour text and the skin check also serve the moves table.
constexpr int kVersion = 1;
const char* const kVersionKey = "version";
const char* const kMovesKey = "moves";
const char* const kColoursKey = "colours";
const char* const kSkinKey = "skin";
const char* const kSecondsKey = "seconds";

std::string path() {
    return platform::engine().files().getWritablePath() + kSavedGameFile;
}

// Opened once per engine, like the settings' store.
std::unique_ptr<platform::KeyValueStore>& store() {
    static std::unique_ptr<platform::KeyValueStore> opened;
    static bool hooked = false;
    // The flag outlives the store, so reopening after a reset does not add the hook again.
    if (!hooked) {
        hooked = true;
        platform::Engine::addResetHook([] { opened.reset(); });
    }
    if (!opened) opened = std::make_unique<platform::KeyValueStore>(path(), "saved game");
    return opened;
}

// Why the stored game cannot be resumed; empty when it can.
std::string problemOf(const platform::KeyValueStore& kept, SavedGame& game) {
    // The game is filled in as the checks pass, so it is complete only when the returned text is
    // empty.
    const int version = kept.getIntegerForKey(kVersionKey);
    if (version != kVersion) return "version " + std::to_string(version) + ", not " + std::to_string(kVersion);
    const rules::DecodedMoves decoded = rules::decodeMoves(kept.getStringForKey(kMovesKey));
    if (!decoded.error.empty()) return "moves: " + decoded.error;
    const std::optional<std::vector<platform::Color3B>> colours = parseColours(kept.getStringForKey(kColoursKey));
    // Each move needs its own colour: three moves go with a text of 20 characters, three groups of
    // six and two spaces.
    if (!colours || colours->size() != decoded.moves.size()) return "colours do not match the moves";
    game.skin = kept.getStringForKey(kSkinKey);
    if (!isDrawableSkin(game.skin)) return "unknown skin \"" + game.skin + "\"";
    game.seconds = kept.getIntegerForKey(kSecondsKey);
    if (game.seconds < 0) return "negative clock";
    game.moves = decoded.moves;
    game.colours = *colours;
    return {};
}

}  // namespace

std::string coloursText(const std::vector<platform::Color3B>& colours) {
    std::string text;
    for (const platform::Color3B colour : colours) {
        // Six hex digits and the closing null need seven bytes; red 255, green 128, blue 0 gives
        // "ff8000".
        char part[8];
        std::snprintf(part, sizeof part, "%02x%02x%02x", colour.r, colour.g, colour.b);
        if (!text.empty()) text += ' ';
        text += part;
    }
    return text;
}

std::optional<std::vector<platform::Color3B>> parseColours(const std::string& text) {
    std::vector<platform::Color3B> colours;
    // Each step covers six digits and the space after them, so "ff8000 00ff00" is read at 0 and 7.
    // An empty text gives an empty list, not a failure.
    for (std::size_t at = 0; at < text.size(); at += 7) {
        unsigned r = 0, g = 0, b = 0;
        int used = 0;
        const std::string part = text.substr(at, 6);
        // The %n count is not part of sscanf's result, so 3 means that all the numbers were read.
        // The length check catches a short last one: "ff800 " also yields three numbers but uses
        // only 5 characters.
        if (part.size() != 6 || std::sscanf(part.c_str(), "%2x%2x%2x%n", &r, &g, &b, &used) != 3 || used != 6) {
            return std::nullopt;
        }
        if (at + 6 < text.size() && text[at + 6] != ' ') return std::nullopt;
        colours.push_back({static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)});
    }
    return colours;
}

bool isDrawableSkin(const std::string& name) {
    for (const skins::SkinEntry& entry : skins::drawableSkins()) {
        if (name == entry.name) return true;
    }
    return false;
}

void saveGame(const SavedGame& game) {
    platform::KeyValueStore& kept = *store();
    kept.setIntegerForKey(kVersionKey, kVersion);
    kept.setStringForKey(kMovesKey, rules::encodeMoves(game.moves));
    kept.setStringForKey(kColoursKey, coloursText(game.colours));
    kept.setStringForKey(kSkinKey, game.skin);
    kept.setIntegerForKey(kSecondsKey, game.seconds);
    kept.flush();
}

void clearSavedGame() {
    platform::KeyValueStore& kept = *store();
    // The moves key alone decides whether there is a game, so version, skin and clock may stay
    // behind. With no moves stored, nothing is flushed.
    if (!kept.hasKey(kMovesKey) || kept.getStringForKey(kMovesKey).empty()) return;
    kept.setStringForKey(kMovesKey, "");
    kept.setStringForKey(kColoursKey, "");
    kept.flush();
}

std::optional<SavedGame> loadSavedGame() {
    const platform::KeyValueStore& kept = *store();
    // No file, a cleared one, or one kept aside as damaged just now.
    if (!kept.hasKey(kMovesKey) || kept.getStringForKey(kMovesKey).empty()) return std::nullopt;
    SavedGame game;
    const std::string problem = problemOf(kept, game);
    if (!problem.empty()) {
        platform::keepDamagedFileAside(path(), problem, "saved game");
        // This destroys the store that `kept` refers to, so `kept` must not be used after it.
        store().reset();  // the next save starts a fresh file
        return std::nullopt;
    }
    // Whether the game ended is worked out from its moves, as no key records it. The stored game
    // is left in place until the next save or clear.
    if (rules::replay(game.moves).game.ended()) {
        platform::log("saved game: it had ended; starting a new game");
        return std::nullopt;
    }
    platform::log("saved game: resuming %zu moves at %d s", game.moves.size(), game.seconds);
    return game;
}

}  // namespace persistence
