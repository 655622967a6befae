// HelpView.cpp: the rules page: a title, two blocks of rules and a picture.
#include "views/HelpView.h"

#include "platform/core/Node.h"
#include "views/PanelItems.h"

namespace views {

namespace {
// Kept as separate literals so that no letter after "\x03" is read as a hex digit.
const char* const kFirstRules =
    "THE PURPOSE OF THE GAME IS "
    "\x03"
    "TO FILL UP THE GRID \n BASED ON 2 SIMPLES MOVES:";
const char* const kSecondRules =
    "HORIZONTAL AND VERTICAL: SKIP 2 DOTS \n"
    "\x03"
    " DIAGONAL : SKIP 1 DOT";
}  // namespace

std::shared_ptr<HelpView> HelpView::create() {
    return platform::createNode<HelpView>();
}

bool HelpView::init() {
    if (!ViewAbstract::init()) return false;
    setup();
    return true;
}

void HelpView::buttonsDelegate(platform::Touch*, platform::EventTouch*) {}

void HelpView::setup() {
    const platform::Size size = panel->getContentSize();
    const float w = size.width, h = size.height;
    addLabel(*panel, "HOW TO PLAY", 1.f, {w / 2, 0.95f * h});
    addLabel(*panel, kFirstRules, 0.4f, {w / 2, 0.8f * h}, platform::TextHAlignment::CENTER);
    addLabel(*panel, kSecondRules, 0.4f, {w / 2, 0.7f * h}, platform::TextHAlignment::CENTER);
    addPicture(*panel, "help-screen.png", 0.75f, {w / 2, 0.4f * h});
}

}  // namespace views
