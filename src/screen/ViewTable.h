// ViewTable.h: every view and command of the game screen in one table: the HUD button that opens
// it, the keys that act as that tap, its line in --help, how it opens and whether it pauses the
// game. The touch routing, the key map and --help all read it; a new view is one more row.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace views {
class ViewAbstract;
}

namespace screen {

class GUILayer;

// A key as the backend names it; with `ctrl`, only while Ctrl is held.
struct KeyChord {
    const char* key;
    bool ctrl = false;
};

// When a row's keys act.
enum class KeyScope {
    Game,      // while the game takes touches: the key taps the row's button
    OpenView,  // while a view is open
    EndPanel,  // while the end panel shows
    Always,
};

struct ViewRow {
    // Names the view in logs ("the help view could not be created").
    const char* what;
    // The HUD node whose tap opens it; null when only keys or another part open it.
    const char* button = nullptr;
    std::vector<KeyChord> keys = {};
    KeyScope scope = KeyScope::Game;
    // The keys and what they do as --help lists them; no line when `keyText` is null.
    const char* keyText = nullptr;
    const char* help = nullptr;
    // How it opens: a view made over the game screen, or an act of the game screen itself.
    std::shared_ptr<views::ViewAbstract> (*make)(GUILayer& screen) = nullptr;
    void (*act)(GUILayer& screen) = nullptr;
    // A pausing view stops the clock and the board and takes the touches until it closes; the
    // other lets the game go on under it.
    bool pauses = false;
};

const std::vector<ViewRow>& viewTable();
// The row a HUD button opens, or null.
const ViewRow* rowForButton(const std::string& button);
// The row of that name; every name used by the game screen is in the table.
const ViewRow& rowNamed(const std::string& what);
// The first row in `scope` that `key` (with Ctrl held or not) acts on, or null.
const ViewRow* rowForKey(KeyScope scope, const std::string& key, bool ctrl);
// The keys' lines of --help, in table order: the keys, and what they do.
std::vector<std::pair<std::string, std::string>> keyHelp();

}  // namespace screen
