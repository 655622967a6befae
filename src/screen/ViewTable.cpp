// ViewTable.cpp: the rows, in the order --help lists them.
#include "screen/ViewTable.h"

#include <algorithm>

#include "names/EventNames.h"
#include "names/NodeNames.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "screen/GUILayer.h"
#include "views/HelpView.h"
#include "views/ScoresView.h"
#include "views/SettingsView.h"
#include "views/UndoView.h"

namespace screen {

namespace {

template <typename View>
std::shared_ptr<views::ViewAbstract> make(GUILayer&) {
    return View::create();
}

std::shared_ptr<views::ViewAbstract> makeUndoView(GUILayer& screen) {
    return views::UndoView::create(screen.undoAccount());
}

void newGame(GUILayer& screen) {
    screen.newGame();
}

void undoOrOffer(GUILayer& screen) {
    screen.undoOrOffer();
}

void closeTopView(GUILayer& screen) {
    screen.closeTopView();
}

// The window, not the game: it works whatever is open.
void toggleFullscreen(GUILayer&) {
    auto& backend = platform::engine().backend();
    backend.setFullscreen(!backend.isFullscreen());
}

// The end panel's own new-game button.
void nextGame(GUILayer&) {
    platform::engine().events().dispatchCustomEvent(names::event::kNewGame);
}

using names::node::kHelpButton;
using names::node::kNewButton;
using names::node::kScoreButton;
using names::node::kSettingsButton;
using names::node::kUndoButton;

const std::vector<ViewRow> kRows = {
    {.what = "new game", .button = kNewButton, .keys = {{"N"}}, .keyText = "N", .help = "new game", .act = newGame},
    {.what = "take back",
     .button = kUndoButton,
     .keys = {{"U"}, {"Z", true}},
     .keyText = "U or Ctrl+Z",
     .help = "undo",
     .act = undoOrOffer},
    {.what = "help",
     .button = kHelpButton,
     .keys = {{"H"}, {"F1"}},
     .keyText = "H or F1",
     .help = "help",
     .make = make<views::HelpView>,
     .pauses = true},
    {.what = "settings",
     .button = kSettingsButton,
     .keys = {{"S"}},
     .keyText = "S",
     .help = "settings",
     .make = make<views::SettingsView>,
     .pauses = true},
    {.what = "scores",
     .button = kScoreButton,
     .keys = {{"R"}},
     .keyText = "R",
     .help = "scores",
     .make = make<views::ScoresView>,
     .pauses = true},
    // Opened by the undo button once the budget is empty; the game goes on under it.
    {.what = "undo", .make = makeUndoView},
    {.what = "close",
     .keys = {{"Escape"}},
     .scope = KeyScope::OpenView,
     .keyText = "Escape",
     .help = "closes an open view",
     .act = closeTopView},
    {.what = "fullscreen",
     .keys = {{"F11"}},
     .scope = KeyScope::Always,
     .keyText = "F11",
     .help = "fullscreen",
     .act = toggleFullscreen},
    {.what = "next game",
     .keys = {{"N"}, {"Return"}},
     .scope = KeyScope::EndPanel,
     .keyText = "N or Return",
     .help = "on the end panel: the next game",
     .act = nextGame},
};

bool matches(const KeyChord& chord, const std::string& key, const bool ctrl) {
    return key == chord.key && (!chord.ctrl || ctrl);
}

}  // namespace

const std::vector<ViewRow>& viewTable() {
    return kRows;
}

const ViewRow* rowForButton(const std::string& button) {
    const auto found = std::find_if(kRows.begin(), kRows.end(),
                                    [&](const ViewRow& row) { return row.button && button == row.button; });
    return found == kRows.end() ? nullptr : &*found;
}

const ViewRow& rowNamed(const std::string& what) {
    return *std::find_if(kRows.begin(), kRows.end(), [&](const ViewRow& row) { return what == row.what; });
}

const ViewRow* rowForKey(const KeyScope scope, const std::string& key, const bool ctrl) {
    for (const ViewRow& row : kRows) {
        if (row.scope != scope) continue;
        for (const KeyChord& chord : row.keys) {
            if (matches(chord, key, ctrl)) return &row;
        }
    }
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> keyHelp() {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const ViewRow& row : kRows) {
        if (row.keyText) lines.emplace_back(row.keyText, row.help);
    }
    return lines;
}

}  // namespace screen
