// ButtonEdgesTest.cpp: every button of every screen answers a tap anywhere inside its box, up to a
// pixel from its edges, and not a pixel outside, whatever is drawn beneath (board dots under the
// end panel, the game screen under a view), at a portrait frame, the smallest and the largest.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "app/GameDescription.h"
#include "board/GameScene.h"
#include "endgame/EndScene.h"
#include "persistence/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/draw/CheckBox.h"
#include "platform/host/HostBridge.h"
#include "skins/SkinTable.h"
#include "support/GameLaunch.h"
#include "support/GamePaths.h"
#include "views/HelpView.h"
#include "views/SettingsView.h"
#include "views/UndoView.h"

namespace {

enum class Page { Hud, Help, Settings, Undo, End };

class ButtonEdgesTest : public ::testing::TestWithParam<platform::Size> {
protected:
    // The recorder has to be the endpoint before any button is tapped, because the checks for
    // messages read what it collected. The 150 frames are two and a half seconds of game time;
    // before they have passed, the game layer need not be in the scene.
    void SetUp() override {
        platform::logging::setQuiet(true);
        app = testsupport::launchGame(folder.path(), {.frame = GetParam()});
        ASSERT_NE(app, nullptr);
        platform::engine().host().setEndpoint(&host);
        frames(150);  // the splash and its fade
        ASSERT_NE(screen(), nullptr);
        waitForBoard();
    }
    // The app goes first, then the engine it ran on. Both are gone before the fixture's members
    // are destroyed, which matters for the recorder, as the engine was given its address.
    void TearDown() override {
        app.reset();
        platform::Engine::destroy();
        platform::logging::setQuiet(false);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) platform::engine().stepFrame(1.f / 60.f);
    }
    // The layer is looked up anew at every call instead of being kept, so a changed scene leaves
    // no stale pointer; null means that the scene has no such layer. The function shares its name
    // with the namespace, which still works in screen::GUILayer because a name before :: is not
    // looked up among functions.
    static screen::GUILayer* screen() {
        for (const auto& child : platform::engine().getRunningScene()->getChildren()) {
            if (auto* layer = dynamic_cast<screen::GUILayer*>(child.get())) return layer;
        }
        return nullptr;
    }
    static void waitForBoard() {
        // The board appears some time after the layer, so it is polled one frame at a time for at
        // most 600 frames, ten seconds of game time.
        for (int i = 0; i < 600 && !screen()->getBoard(); ++i) frames(1);
        ASSERT_NE(screen()->getBoard(), nullptr);
        frames(2);  // hit areas join the world at the next physics step
    }
    // Only direct children of the layer are searched, and the first that is a T or derives from it
    // is returned. Asking for the base class of the views therefore finds whichever view is open.
    template <typename T>
    static T* child() {
        for (const auto& c : screen()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    static views::ViewAbstract* openView() { return child<views::ViewAbstract>(); }

    // Brings the game to `page` from whatever state the last tap left.
    void show(Page page) {
        // A tap just outside the close button leaves its view open, and it would cover the page
        // wanted next.
        if (auto* view = openView()) view->removeMe();
        // The end panel belongs to a finished game, so any other page needs a new one.
        if (screen()->getEndPanel() && page != Page::End) screen()->newGame();
        // A tap outside a button of the end panel leaves the panel in place, so it is used again
        // without playing another game.
        if (page == Page::End && screen()->getEndPanel()) return;
        // After a new game, begun here or by the last tap, the board may not be there yet.
        if (!screen()->getBoard()) waitForBoard();
        switch (page) {
            case Page::Hud: break;
            case Page::Help: screen()->dispatcher("helpButton"); break;
            case Page::Settings: screen()->dispatcher("settingsButton"); break;
            case Page::Undo:
                // The last tap's request is answered, so that the plus button may ask again.
                for (int left = screen()->getOutstandingRewardRequests(); left > 0; --left) {
                    platform::engine().host().receive(
                        R"({"calling_method_name":"rewardWasHanded","calling_method_params":{}})");
                }
                frames(2);
                ASSERT_EQ(screen()->getOutstandingRewardRequests(), 0);
                // Set after the rewards have been handed over, since a reward raises the number of
                // undos. With none left, the undo button is the way to the undo view.
                persistence::Settings::getInstance()->setUndo(0);
                platform::engine().events().dispatchCustomEvent("updateUndo");
                screen()->dispatcher("undoButton");
                break;
            case Page::End:
                // A tap just outside a button may have visited a dot: the game must start afresh.
                if (!screen()->getBoard()->getHistory().empty()) {
                    screen()->newGame();
                    waitForBoard();
                }
                // The moves go through real touches at the place of each dot, so the end panel
                // comes up as it would for a player. locateCell gives an optional that is read
                // without a check, so every cell has to be on the board.
                for (const testsupport::Cell& cell : shortGame()) {
                    tapPixel(platform::engine().screen().designToPixel(*app::locateCell(cell.first, cell.second)));
                }
                ASSERT_NE(screen()->getEndPanel(), nullptr)
                    << "the short game did not end: " << screen()->getBoard()->getHistory().size() << " visits";
                break;
        }
        // The hit areas of a page just opened need these frames to join the world, or button()
        // would not find them.
        frames(2);
    }

    static const std::vector<testsupport::Cell>& shortGame() {
        // The search runs once in the process and all frames and spots share its result. The game
        // has eight moves, and the last of them ends it.
        static const std::vector<testsupport::Cell> game = testsupport::findGame(8);
        return game;
    }

    // A frame runs between press and release, so the game handles them as two events in order, and
    // another after the release, so its effect can be seen on return.
    static void tapPixel(platform::Vec2 pixel) {
        platform::engine().touchDown(0, pixel);
        frames(1);
        platform::engine().touchUp(0, pixel);
        frames(1);
    }

    // The front-most visible node of that name with a hit area in the world.
    static const platform::Node* button(const std::string& name) {
        // Overwritten by every later match. The walk follows the sorted children, back to front,
        // so the last match is the one drawn on top.
        const platform::Node* found = nullptr;
        const std::function<void(const platform::Node&)> walk = [&](const platform::Node& node) {
            // A hidden node hides its whole subtree, so nothing below it is searched.
            if (!node.isVisible()) return;
            // A node without a body in the world cannot be hit. Leaving it out makes the caller's
            // null check report a button that is drawn but not active.
            if (node.getName() == name && node.getPhysicsBody() && node.getPhysicsBody()->isInWorld()) found = &node;
            for (const platform::Node* c : node.sortedChildren()) walk(*c);
        };
        walk(*platform::engine().getRunningScene());
        return found;
    }

    // The button's box in frame pixels (y down): its drawn content, grown by `grow` about its centre.
    static platform::Rect pixelBox(const platform::Node& node, float grow) {
        const platform::Size s = node.getContentSize();
        const platform::Vec2 centre{s.width / 2, s.height / 2};
        // Start values beyond any pixel, so that the first corner replaces all four.
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        // Two opposite corners are enough for a box that is not rotated.
        for (const platform::Vec2 corner : {platform::Vec2{0, 0}, platform::Vec2{s.width, s.height}}) {
            // Each corner moves away from the centre by the factor: with a width of 90 and a
            // factor of 0.5 / 0.45 the sides lie at -5 and 95, a width of 100.
            const platform::Vec2 local = centre + (corner - centre) * grow;
            const platform::Vec2 p = platform::engine().screen().designToPixel(node.convertToWorldSpace(local));
            // The y axis turns over on the way to pixels, so the lower corner of the node becomes
            // the larger y. Taking the minimum and maximum makes the order of the corners
            // irrelevant.
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        return {{left, top}, {right - left, bottom - top}};
    }

    TempFolder folder;
    HostRecorder host;
    // Declared last, so that the app would be destroyed before the recorder and the folder even if
    // TearDown had not released it.
    std::unique_ptr<app::GameApp> app;
};

// What a button does when a tap reaches it, seen from outside the game.
struct Watch {
    // Logging is captured from construction on. The watch must therefore be made after the page is
    // shown and before the tap, or what show() set off would count as the button's answer.
    platform::LogCapture log;
    // The number of messages already received; later ones start at this index.
    size_t messages;
    explicit Watch(const HostRecorder& host) : messages(host.messages.size()) {}
};

using Reached = std::function<bool(const Watch&, const HostRecorder&)>;

Reached dispatched(const std::string& name) {
    // The name is captured by value, because the returned function outlives the argument.
    return [name](const Watch& w, const HostRecorder&) { return w.log.contains("button: " + name + " was touched"); };
}
// The helpers of the fixture are not available here, so the scene is searched two levels down,
// where a view is a child of the game layer. For a tap outside, the view must still be found.
Reached viewClosed() {
    return [](const Watch&, const HostRecorder&) {
        for (const auto& c : platform::engine().getRunningScene()->getChildren()) {
            for (const auto& v : c->getChildren()) {
                if (dynamic_cast<views::ViewAbstract*>(v.get())) return false;
            }
        }
        return true;
    };
}
Reached sent(const std::string& message) {
    return [message](const Watch& w, const HostRecorder& host) {
        for (size_t i = w.messages; i < host.messages.size(); ++i) {
            // A message without that key yields an empty name, which does not match and does not
            // throw.
            if (host.messages[i].value("calling_method_name", "") == message) return true;
        }
        return false;
    };
}
Reached newGameAsked() {
    return [](const Watch& w, const HostRecorder&) { return w.log.contains("gameStarted"); };
}

// reached is asked after inside and outside taps alike, so it has to be false when nothing
// happened.
struct ButtonCase {
    Page page;
    const char* name;
    Reached reached;
    // The hit box over the drawn box: the same but for three buttons drawn smaller than half (or
    // all) of their image, whose box the image sets.
    float boxOverDrawn = 1.f;
};

const std::vector<ButtonCase>& cases() {
    // The two factors compare box and drawing: an image drawn at 0.45 with a box of 0.5 has a box
    // about 1.11 times as wide as what is seen, and one drawn at 0.7 with a full box about 1.43
    // times. Without them the taps just outside the drawing would land inside the box.
    static const std::vector<ButtonCase> all = {
        {Page::Hud, "newButton", dispatched("newButton")},
        {Page::Hud, "undoButton", dispatched("undoButton")},
        {Page::Hud, "scoreButton", dispatched("scoreButton")},
        {Page::Hud, "helpButton", dispatched("helpButton"), 0.5f / 0.45f},
        {Page::Hud, "settingsButton", dispatched("settingsButton"), 0.5f / 0.45f},
        {Page::Help, "CloseButton", viewClosed()},
        {Page::Settings, "CloseButton", viewClosed()},
        {Page::Undo, "CloseButton", viewClosed()},
        {Page::Undo, "PlusButton", sent("showAdReward"), 1.f / 0.7f},
        {Page::End, "newGame", newGameAsked()},
        {Page::End, "twitter", sent("postToTwitter")},
        {Page::End, "facebook", sent("postToFacebook")},
    };
    return all;
}

TEST_P(ButtonEdgesTest, EveryButtonAnswersInsideItsBoxAndNotJustOutside) {
    // One pixel inside each edge and corner, the centre, and one pixel outside each edge.
    constexpr float kPixel = 1.f;
    for (const ButtonCase& c : cases()) {
        for (const char* where : {"centre", "left", "right", "top", "bottom", "top-left", "top-right", "bottom-left",
                                  "bottom-right", "outside-left", "outside-right", "outside-top", "outside-bottom"}) {
            // Shown again for every spot, since the tap before may have closed the view, begun a
            // game or visited a dot.
            show(c.page);
            // Looked up after show(), because the page may have been built anew and an older
            // pointer would be stale.
            const platform::Node* node = button(c.name);
            ASSERT_NE(node, nullptr) << c.name << " is not on its page";
            const platform::Rect box = pixelBox(*node, c.boxOverDrawn);
            const std::string w = where;
            // True unless the word begins with "outside": rfind from position 0 can match only at
            // the start.
            const bool inside = w.rfind("outside", 0) != 0;
            // The sign moves the edges inwards or outwards. A box from 100 to 150 is tapped at 101
            // and 149 inside, and at 99 and 151 outside.
            const float in = inside ? kPixel : -kPixel;
            const float left = box.origin.x + in, right = box.origin.x + box.size.width - in;
            const float top = box.origin.y + in, bottom = box.origin.y + box.size.height - in;
            const float midX = box.origin.x + box.size.width / 2, midY = box.origin.y + box.size.height / 2;
            // The spot starts at the centre and each word found in its name moves one axis.
            // "top-left" moves both; "outside-left" moves only x, so it misses the box by one edge
            // alone.
            float x = midX, y = midY;
            if (w.find("left") != std::string::npos) x = left;
            if (w.find("right") != std::string::npos) x = right;
            if (w.find("top") != std::string::npos) y = top;
            if (w.find("bottom") != std::string::npos) y = bottom;
            Watch watch(host);
            tapPixel({x, y});
            // One comparison serves both directions: an inside tap must reach the button and an
            // outside tap must not.
            EXPECT_EQ(c.reached(watch, host), inside)
                << c.name << " tapped at its " << where << " (" << x << ", " << y << ") of the box " << box.origin.x
                << "," << box.origin.y << " " << box.size.width << "x" << box.size.height;
        }
    }
}

// The settings view's toggles and skin buttons: a tap inside flips the box, one outside does not.
TEST_P(ButtonEdgesTest, EverySettingsControlAnswersInsideItsBoxAndNotJustOutside) {
    // Collects the check boxes at any depth below the open view, in the order of the children. It
    // needs an open view, and its pointers last only as long as that view, so it is called again
    // whenever they are needed.
    auto controls = [] {
        std::vector<platform::CheckBox*> found;
        const std::function<void(const platform::Node&)> walk = [&](const platform::Node& node) {
            for (const auto& c : node.getChildren()) {
                if (auto* box = dynamic_cast<platform::CheckBox*>(c.get())) found.push_back(box);
                walk(*c);
            }
        };
        walk(*openView());
        return found;
    };
    show(Page::Settings);
    std::vector<std::string> names;
    // The names are copied as strings because the view they come from is closed and reopened in
    // the loop.
    for (const platform::CheckBox* box : controls()) names.push_back(box->getName());
    const size_t count = names.size();
    ASSERT_GE(count, 8u) << "four toggles and four skin buttons";
    for (size_t k = 0; k < count; ++k) {
        for (const char* where : {"centre", "left", "right", "top", "bottom", "top-left", "bottom-right",
                                  "outside-left", "outside-right", "outside-top", "outside-bottom"}) {
            // Closes the settings view, so that the next show() opens a new one that reads the
            // skin set in between.
            show(Page::Hud);
            // A skin button already marked is marked again by its handler: start from another skin.
            const std::string& name = names[k];
            // Takes the first skin with a name other than the control's. For a toggle that is
            // simply the first skin in the table.
            for (const skins::SkinEntry& entry : skins::skinTable()) {
                if (name != entry.name) {
                    persistence::Settings::getInstance()->setSkin(entry.value);
                    break;
                }
            }
            show(Page::Settings);
            // The control is found by its place in the list, which relies on the view adding its
            // controls in the same order each time.
            platform::CheckBox* box = controls()[k];
            const platform::Rect r = pixelBox(*box, 1.f);
            const std::string w = where;
            const bool inside = w.rfind("outside", 0) != 0;
            const float in = inside ? 1.f : -1.f;
            float x = r.origin.x + r.size.width / 2, y = r.origin.y + r.size.height / 2;
            if (w.find("left") != std::string::npos) x = r.origin.x + in;
            if (w.find("right") != std::string::npos) x = r.origin.x + r.size.width - in;
            if (w.find("top") != std::string::npos) y = r.origin.y + in;
            if (w.find("bottom") != std::string::npos) y = r.origin.y + r.size.height - in;
            // Toggles keep what earlier taps did to them, so the state is compared with the one
            // just before the tap and not with a fixed value.
            const bool before = box->isSelected();
            tapPixel({x, y});
            // The control is fetched anew instead of read through box, so the check does not
            // depend on the old pointer surviving the tap.
            EXPECT_EQ(controls()[k]->isSelected() != before, inside)
                << "control " << k << " \"" << name << "\" tapped at its " << where << " (" << x << ", " << y << ")";
        }
    }
}

// The size becomes the test name, such as 540x960; the cast drops the decimal point, which is not
// allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Frames, ButtonEdgesTest,
                         ::testing::Values(platform::Size{540, 960}, platform::Size{320, 480},
                                           platform::Size{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
