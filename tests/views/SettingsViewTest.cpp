// SettingsViewTest.cpp: the switches and skin buttons of the settings page against the real settings store.
#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

#include "ViewsTest.h"
#include "board/GameScene.h"
#include "persistence/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/CheckBox.h"
#include "skins/Skin.h"
#include "skins/SkinTable.h"
#include "support/ParamNames.h"
#include "views/RadioButton.h"
#include "views/SettingsView.h"

namespace {

using persistence::Settings;
using Names = std::vector<std::string>;

// Looks the store up on each call instead of keeping a reference, which matters because one of the
// suites restarts the engine between two uses. Tests set values through it before the page opens
// and read back through it what a tap has stored.
Settings& settings() {
    return *Settings::getInstance();
}

// Fixture with the game already running and the page still closed. Tests store their values first
// and call open() afterwards, because the controls are expected to show what is stored at the time
// of opening.
class SettingsViewTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        startGame();
    }
    void open() {
        tapNode("settingsButton");
        ASSERT_NE(dynamic_cast<views::SettingsView*>(openView()), nullptr);
        frames(1);
    }
    // The on/off switches, top row first: music, effects, fewer ads, hints.
    std::vector<platform::CheckBox*> switches() const {
        // Skin buttons are check boxes too, as RadioButton derives from CheckBox, so they are
        // filtered out by type. Sorting by height, highest first, makes the index equal the row on
        // screen, whatever order the children have in the panel.
        std::vector<platform::CheckBox*> found;
        for (platform::Node* child : panel()->sortedChildren()) {
            auto* box = dynamic_cast<platform::CheckBox*>(child);
            if (box && !dynamic_cast<views::RadioButton*>(box)) found.push_back(box);
        }
        std::sort(found.begin(), found.end(), [](const platform::Node* a, const platform::Node* b) {
            return a->getPosition().y > b->getPosition().y;
        });
        return found;
    }
    std::vector<bool> switchStates() const {
        std::vector<bool> states;
        for (const platform::CheckBox* box : switches()) states.push_back(box->isSelected());
        return states;
    }
    // The name must be that of a button on the open page, since the result is dereferenced
    // unchecked. The names come from the skin table.
    platform::CheckBox& skinButton(const std::string& name) const {
        return *dynamic_cast<platform::CheckBox*>(panel()->getChildByName(name));
    }
    // Returns the selected skins in table order. It is a list so that a test can see none, or more
    // than one by mistake, and not just a single name.
    Names markedSkins() const {
        Names marked;
        for (const skins::SkinEntry& entry : skins::skinTable()) {
            if (skinButton(entry.name).isSelected()) marked.push_back(entry.name);
        }
        return marked;
    }
    void tapBox(const platform::CheckBox& box) {
        const platform::Size size = box.getContentSize();
        // Taps the middle of the box, converted from its own coordinates to the world's, so it
        // hits at any position and scale.
        tap(box.convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // A running count, so tests take it before an action and compare the difference afterwards.
    unsigned storeWrites() const { return platform::engine().store().writeCount(); }
};

// Stored values and what the page must show for them. The switches are listed in row order: music,
// effects, fewer ads, hints. Skin numbers -1, 0, 1 and 2 have a button; 7 and -2 have none and are
// shown as "spot".
struct StoredCase {
    float music, fx;
    bool ads, hints;
    int skin;
    std::vector<bool> switches;
    Names marked;
};

class StoredValuesTest : public SettingsViewTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValuesTest, ControlsShowTheStoredValuesAndOpeningStoresNothing) {
    const StoredCase& c = GetParam();
    settings().setMusicVolume(c.music);
    settings().setFxVolume(c.fx);
    settings().setReduceAds(c.ads);
    settings().setHints(c.hints);
    settings().setSkin(static_cast<skins::Skins>(c.skin));
    // Taken after the values are set, so that those writes do not count against opening the page.
    const unsigned writes = storeWrites();

    open();
    EXPECT_EQ(switchStates(), c.switches);
    EXPECT_EQ(markedSkins(), c.marked);
    // Opening must not write anything, not even to replace a skin number without a button. The
    // checks below confirm that the values still read back unchanged, including 7 and -2.
    EXPECT_EQ(storeWrites(), writes);
    EXPECT_FLOAT_EQ(settings().getMusicVolume(), c.music);
    EXPECT_FLOAT_EQ(settings().getFxVolume(), c.fx);
    EXPECT_EQ(settings().getReduceAds(), c.ads);
    EXPECT_EQ(settings().enableHints(), c.hints);
    EXPECT_EQ(settings().getSkin(), c.skin);
}

// A volume of 0 shows as off and anything above it as on, down to 0.05. The last two cases differ
// from the first in the skin number alone, which shows that an unknown number marks the same
// button as 0.
INSTANTIATE_TEST_SUITE_P(
    Stored, StoredValuesTest,
    ::testing::Values(StoredCase{0.3f, 0.3f, false, true, 0, {true, true, false, true}, {"spot"}},
                      StoredCase{0.f, 0.7f, true, false, 1, {false, true, true, false}, {"star"}},
                      StoredCase{0.05f, 0.f, false, false, -1, {true, false, false, false}, {"random"}},
                      StoredCase{0.f, 0.f, true, true, 2, {false, false, true, true}, {"diamond"}},
                      StoredCase{0.3f, 0.3f, false, true, 7, {true, true, false, true}, {"spot"}},
                      StoredCase{0.3f, 0.3f, false, true, -2, {true, true, false, true}, {"spot"}}),
    [](const auto& info) {
        const StoredCase& c = info.param;
        // Gives names such as "music_0_3_fx_0_3_ads_no_hints_yes_skin_minus_2". The skin has to be
        // part of the name, because three cases are otherwise equal and test names must be unique.
        return testsupport::testName("music", c.music, "fx", c.fx, "ads", c.ads, "hints", c.hints, "skin", c.skin);
    });

// One switch: its row, how to store "on" before the view opens, and the values it then reads back.
struct SwitchCase {
    const char* name;
    // Index into switches(), so 0 is the top row.
    size_t row;
    std::function<void()> storeOn;
    std::function<float()> stored;
    std::function<std::optional<float>()> applied;  // what the audio engine uses, where the switch sets it
    // Expected results of stored() after switching off and on again. Yes-or-no settings are read
    // as 0 and 1, so one comparison serves all four switches.
    float off, on;
};

// The list is built when the tests are registered, before a fixture has started an engine.
// Settings and audio are therefore reached inside lambdas, which run only in the test body. Music
// starts at 0.7 and not at the standard 0.3, so that going back to the standard can be told from
// going back to the earlier value.
std::vector<SwitchCase> switchCases() {
    return {
        {"music", 0, [] { settings().setMusicVolume(0.7f); }, [] { return settings().getMusicVolume(); },
         [] { return std::optional(platform::engine().audio().getBackgroundMusicVolume()); }, 0.f, 0.3f},
        {"effects", 1, [] { settings().setFxVolume(0.3f); }, [] { return settings().getFxVolume(); },
         [] { return std::optional(platform::engine().audio().getEffectsVolume()); }, 0.f, 0.3f},
        {"ads", 2, [] { settings().setReduceAds(true); }, [] { return settings().getReduceAds() ? 1.f : 0.f; },
         [] { return std::optional<float>(); }, 0.f, 1.f},
        {"hints", 3, [] { settings().setHints(true); }, [] { return settings().enableHints() ? 1.f : 0.f; },
         [] { return std::optional<float>(); }, 0.f, 1.f},
    };
}

class SwitchTest : public SettingsViewTest, public ::testing::WithParamInterface<SwitchCase> {};

// Follows one switch through on, off and on. For music the stored values are 0.7, then 0, then
// 0.3: the earlier volume is not remembered. Settings are read directly after each tap, with the
// page still open, so a page that stored its values on closing would fail.
TEST_P(SwitchTest, EachTapStoresAtOnceAndOnAgainRestoresTheStandardValue) {
    const SwitchCase& c = GetParam();
    c.storeOn();
    open();
    platform::CheckBox& box = *switches().at(c.row);
    ASSERT_TRUE(box.isSelected());

    tapBox(box);
    EXPECT_FALSE(box.isSelected());
    EXPECT_FLOAT_EQ(c.stored(), c.off);
    // Empty for the two switches that have no effect on sound, and the check is then skipped.
    if (const auto applied = c.applied()) {
        EXPECT_FLOAT_EQ(*applied, c.off) << "silent at once";
    }

    tapBox(box);
    EXPECT_TRUE(box.isSelected());
    EXPECT_FLOAT_EQ(c.stored(), c.on);
    if (const auto applied = c.applied()) {
        EXPECT_FLOAT_EQ(*applied, c.on);
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchTest, ::testing::ValuesIn(switchCases()),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

// A stored skin, the button tapped, and the marks and stored number expected afterwards. An empty
// list of marks means that the tap took the mark off.
struct SkinCase {
    int stored;
    const char* tapped;
    Names marked;
    int storedAfter;
};

class SkinChoiceTest : public SettingsViewTest, public ::testing::WithParamInterface<SkinCase> {};

// A tap switches the button's mark and stores its skin in either case. With skin 0 stored, tapping
// "star" marks it and stores 1, while tapping "spot" leaves no button marked and still stores 0.
TEST_P(SkinChoiceTest, TappedSkinIsStoredWhateverItsNewState) {
    const SkinCase& c = GetParam();
    settings().setSkin(static_cast<skins::Skins>(c.stored));
    open();
    const unsigned writes = storeWrites();

    tapBox(skinButton(c.tapped));
    EXPECT_EQ(markedSkins(), c.marked);
    EXPECT_EQ(settings().getSkin(), c.storedAfter);
    // The file is written once per change of value, so tapping the stored skin again writes nothing.
    EXPECT_EQ(storeWrites(), writes + (c.storedAfter != c.stored ? 1u : 0u));
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinChoiceTest,
                         ::testing::Values(SkinCase{0, "star", {"star"}, 1}, SkinCase{0, "random", {"random"}, -1},
                                           SkinCase{1, "diamond", {"diamond"}, 2}, SkinCase{2, "spot", {"spot"}, 0},
                                           SkinCase{-1, "star", {"star"}, 1}, SkinCase{7, "diamond", {"diamond"}, 2},
                                           SkinCase{0, "spot", {}, 0}, SkinCase{-1, "random", {}, -1}),
                         [](const auto& info) {
                             return testsupport::testName("stored", info.param.stored, "tap", info.param.tapped);
                         });

TEST_F(SettingsViewTest, UnmarkedStoredSkinIsMarkedAgainOnReopening) {
    settings().setSkin(skins::SkinStars);
    open();
    tapBox(skinButton("star"));
    // Stops the test here if the mark is still there, since the reopened page would then prove
    // nothing.
    ASSERT_EQ(markedSkins(), Names{});

    tapNode("CloseButton");
    // The marks must come from the stored skin again and not from how the page was left.
    open();
    EXPECT_EQ(markedSkins(), Names{"star"});
}

TEST_F(SettingsViewTest, BoardOnScreenKeepsItsSkinUntilTheNextBoard) {
    settings().setSkin(skins::SkinSpots);
    // Skins are compared by address, here and with getInstance() below, so the test asks for the
    // very same object and not for one that looks alike.
    const skins::SkinInterface* before = game().getBoard()->getSkin();
    open();
    tapBox(skinButton("star"));
    tapNode("CloseButton");
    EXPECT_EQ(game().getBoard()->getSkin(), before);

    tapNode("newButton");
    // The new board may take some frames to appear. The wait ends after 600, and the check after
    // it reports a missing board before it is used.
    for (int i = 0; i < 600 && !game().getBoard(); ++i) frames(1);
    ASSERT_NE(game().getBoard(), nullptr);
    EXPECT_EQ(game().getBoard()->getSkin(), skins::Stars::getInstance());
}

// A damaged or hand-edited settings file holds a skin no button stands for.
class OutOfRangeSkinFileTest : public SettingsViewTest {
protected:
    void SetUp() override {
        // Calls the base set-up directly and passes over the one in SettingsViewTest, which would
        // start the game before the file has been changed.
        ViewsTest::SetUp();
        // Puts the settings on disk, so that there is a complete file to read and alter.
        settings().flush();
        const std::string path = folder.file("settings.json");
        // The reading stream is a temporary and is closed again by the end of this statement,
        // before the same file is opened for writing. The writing stream below likewise closes
        // before the restart reads the file.
        nlohmann::json stored = nlohmann::json::parse(std::ifstream(path));
        stored["skin"] = 7;
        std::ofstream(path) << stored.dump();
        // The capture has to begin before the restart, or a message logged while the settings are
        // loaded or the game starts would be missed.
        log = std::make_unique<platform::LogCapture>();
        restartEngine();
        startGame();
    }
    std::unique_ptr<platform::LogCapture> log;
};

// Follows the number 7 through the whole launch. The board uses the standard skin, the page marks
// its button and the log names the bad value, yet the stored number stays 7.
TEST_F(OutOfRangeSkinFileTest, ReadsAsTheDefaultSkinIsLoggedAndShownSelected) {
    EXPECT_EQ(game().getBoard()->getSkin(), skins::Spots::getInstance());
    const unsigned writes = storeWrites();
    open();
    EXPECT_EQ(markedSkins(), Names{skins::defaultSkin().name});
    EXPECT_TRUE(log->contains("unknown skin 7 in the settings, using spot"));
    EXPECT_EQ(storeWrites(), writes) << "opening the view rewrites nothing";
    EXPECT_EQ(static_cast<int>(settings().getSkin()), 7) << "the file keeps its value until the player taps";
}

TEST_F(SettingsViewTest, PageShowsTheRowsTheNoteAndTheSkinButtons) {
    open();
    // The texts in the order panelTexts() gives them. The character with code 3 is added
    // separately because a hex escape in front of "AFFECTING" would take the letters A, F, F, E
    // and C as further digits.
    const Names texts = {
        "SETTINGS",
        "MUSIC",
        "EFFECTS",
        "REMOVE MOST ADS",
        "ENABLE HINTS",
        std::string("AUTOMATIC INGAME ADS WILL BE REDUCED \n WITHOUT ") + char(3) + "AFFECTING ANY OF THE GAMEPLAY",
        "APPEARANCE"};
    EXPECT_EQ(panelTexts(), texts);

    const platform::Size size = panel()->getContentSize();
    const auto table = skins::skinTable();
    std::vector<float> xs;
    // Goes through the skin table and not a fixed list, so a skin added there must also have a
    // button with the right images on this page.
    for (const skins::SkinEntry& entry : table) {
        SCOPED_TRACE(entry.name);
        const platform::CheckBox& box = skinButton(entry.name);
        EXPECT_EQ(box.className(), "RadioButton");
        EXPECT_EQ(box.backgroundImage(), entry.unselectedImage);
        EXPECT_EQ(box.crossImage(), entry.selectedImage);
        EXPECT_FLOAT_EQ(box.getPosition().y, 0.31f * size.height);
        EXPECT_EQ(box.getAnchorPoint(), (platform::Vec2{0.5f, 0.5f}));
        xs.push_back(box.getPosition().x);
    }
    // One row, in table order, from 0.65 to 0.95 of the panel width in equal steps.
    ASSERT_GE(xs.size(), 2u);
    EXPECT_FLOAT_EQ(xs.front(), 0.65f * size.width);
    EXPECT_FLOAT_EQ(xs.back(), 0.95f * size.width);
    // There is one step fewer than there are buttons, which is why at least two are required
    // first. Four buttons would stand 0.1 of the width apart, at 0.65, 0.75, 0.85 and 0.95.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 0.3f * size.width / (xs.size() - 1), 1e-3);
    for (const platform::CheckBox* toggle : switches()) {
        EXPECT_EQ(toggle->backgroundImage(), "toggle_off.png");
        EXPECT_EQ(toggle->crossImage(), "toggle_on.png");
        // Lines the switches up by their right edges, 20 units in from the panel's side, so the
        // check holds whatever the width of the image.
        EXPECT_FLOAT_EQ(toggle->getBoundingBox().origin.x + toggle->getBoundingBox().size.width, size.width - 20);
    }
}

}  // namespace
