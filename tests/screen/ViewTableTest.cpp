// ViewTableTest.cpp: every view of the table opens alike from its HUD button and from each of its
// keys, and pauses the game under it exactly as its row says.
#include <string>

#include "ScreenTest.h"
#include "board/GameScene.h"
#include "screen/ViewTable.h"
#include "views/ViewAbstract.h"

namespace {

// The front-most view on the game screen, or null.
const views::ViewAbstract* topView(const screen::GUILayer& layer) {
    const views::ViewAbstract* found = nullptr;
    for (const auto& child : layer.getChildren()) {
        if (auto* view = dynamic_cast<const views::ViewAbstract*>(child.get())) found = view;
    }
    return found;
}

class ViewTableTest : public ScreenTest {
protected:
    // What opening a view left: its class, and whether the game under it is paused.
    struct Opened {
        std::string viewClass;
        bool paused;
        bool touchOn;
    };

    Opened opened() const {
        const views::ViewAbstract* view = topView(*screen());
        return {view ? view->className() : "", board()->isPaused(), screen()->isTouchEnabled()};
    }

    void closeAll() {
        while (screen()->closeTopView()) frames(1);
        frames(30);
    }
};

TEST_F(ViewTableTest, EveryViewOpensAlikeFromItsButtonAndItsKeysAndPausesAsItsRowSays) {
    showGame();
    tapCell({4, 4});
    int viewsWithAButton = 0;
    for (const screen::ViewRow& row : screen::viewTable()) {
        if (!row.make || !row.button) continue;
        ++viewsWithAButton;
        tapButton(row.button);
        const Opened byTap = opened();
        EXPECT_FALSE(byTap.viewClass.empty()) << row.what << ": its button opened no view";
        EXPECT_EQ(byTap.paused, row.pauses) << row.what;
        EXPECT_EQ(byTap.touchOn, !row.pauses) << row.what;
        closeAll();
        ASSERT_TRUE(screen()->isTouchEnabled());
        for (const screen::KeyChord& chord : row.keys) {
            app->onKey(chord.key, chord.ctrl);
            const Opened byKey = opened();
            EXPECT_EQ(byKey.viewClass, byTap.viewClass) << row.what << ", key " << chord.key;
            EXPECT_EQ(byKey.paused, byTap.paused) << row.what << ", key " << chord.key;
            closeAll();
        }
    }
    EXPECT_EQ(viewsWithAButton, 3) << "help, settings and scores";
}

}  // namespace
