// SettingsView.cpp: the settings page; every tap is written to the store at once.
#include "views/SettingsView.h"

#include <array>
#include <span>
#include <vector>

#include "persistence/Settings.h"
#include "platform/core/Log.h"
#include "skins/SkinTable.h"
#include "views/PanelItems.h"
#include "views/RadioButton.h"

namespace views {

namespace {
using persistence::Settings;

// Switching a volume on always restores this, whatever was stored before.
constexpr float kOnVolume = 0.3f;

// The literal is split around "\x03" because a hex escape takes in all the hex digits that follow
// it. Joined up, the A, F, F, E and C of AFFECTING would become part of the escape.
const char* const kAdsNote =
    "AUTOMATIC INGAME ADS WILL BE REDUCED \n WITHOUT "
    "\x03"
    "AFFECTING ANY OF THE GAMEPLAY";

// Ties a caption to the getter that decides the switch's first state and to the member that stores
// a tap. The getters are lambdas without captures, which is what lets them convert to plain
// function pointers.
struct SwitchRow {
    const char* label;
    float labelY, switchY;  // fractions of the panel height
    bool (*isOn)(const Settings&);
    void (SettingsView::*handler)(platform::Node*, SettingsView::State);
};

// A volume counts as on when it is above 0. The switches are centred on their height while
// captions stand on their lower edge, hence the 0.02 between the two fractions. The gap between
// 0.6 and 0.4 leaves room for the note at 0.52.
const std::array<SwitchRow, 4> kSwitchRows{{
    {"MUSIC", 0.8f, 0.82f, [](const Settings& s) { return s.getMusicVolume() > 0; }, &SettingsView::musicSet},
    {"EFFECTS", 0.7f, 0.72f, [](const Settings& s) { return s.getFxVolume() > 0; }, &SettingsView::fxSet},
    {"REMOVE MOST ADS", 0.6f, 0.62f, [](const Settings& s) { return s.getReduceAds(); }, &SettingsView::adsSet},
    {"ENABLE HINTS", 0.4f, 0.42f, [](const Settings& s) { return s.enableHints(); }, &SettingsView::hintsSet},
}};

// The skin buttons share one row, spread evenly between these fractions of the panel width.
constexpr double kFirstSkinX = 0.65;
constexpr double kLastSkinX = 0.95;

// The first button lands on kFirstSkinX and the last on kLastSkinX, with equal steps between:
// three skins give 0.65, 0.80 and 0.95.
float skinButtonX(size_t index, size_t count) {
    // A single button would otherwise divide by count - 1, which is zero.
    if (count < 2) return static_cast<float>(kFirstSkinX);
    return static_cast<float>(kFirstSkinX +
                              (kLastSkinX - kFirstSkinX) * static_cast<double>(index) / static_cast<double>(count - 1));
}

// Row captions sit on their lower-left corner.
void addCaption(platform::Node& panel, const char* text, platform::Vec2 position) {
    addLabel(panel, text, 0.4f, position)->setAnchorPoint({0.f, 0.f});
}

bool isSelected(SettingsView::State state) {
    return state == SettingsView::State::SELECTED;
}
}  // namespace

std::shared_ptr<SettingsView> SettingsView::create() {
    return platform::createNode<SettingsView>();
}

bool SettingsView::init() {
    // The base class creates `panel` here, and setup() uses it at once, so this call has to come
    // first.
    if (!ViewAbstract::init()) return false;
    setup();
    return true;
}

void SettingsView::buttonsDelegate(platform::Touch*, platform::EventTouch*) {}

void SettingsView::setup() {
    const platform::Size size = panel->getContentSize();
    const float w = size.width, h = size.height;
    addLabel(*panel, "SETTINGS", 1.f, {w / 2, 0.95f * h});
    addSwitchRows(w, h);
    addLabel(*panel, kAdsNote, 0.4f, {w / 2, 0.52f * h}, platform::TextHAlignment::CENTER);
    addCaption(*panel, "APPEARANCE", {20, 0.3f * h});
    addSkinButtons(w, h);
}

std::shared_ptr<platform::CheckBox> SettingsView::makeToggle() {
    auto toggle = platform::CheckBox::create("toggle_off.png", "toggle_on.png");
    if (toggle) toggle->setScale(0.3f);
    return toggle;
}

void SettingsView::addSwitchRows(float w, float h) {
    const Settings& settings = *Settings::getInstance();
    for (const SwitchRow& row : kSwitchRows) {
        addCaption(*panel, row.label, {20, row.labelY * h});
        // When a switch cannot be made its caption stays and the loop goes on, so the other
        // settings remain reachable.
        const auto toggle = makeToggle();
        if (!toggle) {
            platform::log("settings: the switch for \"%s\" could not be made", row.label);
            continue;
        }
        // Anchored at the right edge, so the margin of 20 holds whatever the width of the scaled
        // image.
        toggle->setAnchorPoint({1.f, 0.5f});
        toggle->setPosition(w - 20, row.switchY * h);
        // The state goes in before the handler, so showing it stores nothing.
        toggle->setSelected(row.isOn(settings));
        // One lambda serves all the rows: it keeps the row's member pointer by value and calls it
        // on this view, which must therefore outlive the switch's callbacks.
        toggle->addEventListener(
            [this, handler = row.handler](platform::Node* sender, State state) { (this->*handler)(sender, state); });
        panel->addChild(toggle);
    }
}

// Works in three passes: make the buttons, link them to one another, then mark the stored skin.
// Linking has to wait because a button can be given its alternates only once they all exist.
void SettingsView::addSkinButtons(float w, float h) {
    const std::span<const skins::SkinEntry> table = skins::skinTable();
    std::vector<RadioButton*> buttons;
    for (size_t i = 0; i < table.size(); ++i) {
        const skins::SkinEntry& entry = table[i];
        const auto button = RadioButton::createWithGraphics(entry.unselectedImage, entry.selectedImage);
        if (!button) {
            platform::log("settings: the skin button \"%s\" could not be made", entry.name);
            // Stopping, rather than skipping one entry, keeps `buttons` and `table` in step, since
            // the last loop uses one index for both. Buttons already added stay on the panel,
            // without alternates or a mark.
            return;
        }
        // skinSet() finds the chosen skin by this name, so it must be the table's own.
        button->setName(entry.name);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(skinButtonX(i, table.size()) * w, 0.31f * h);
        button->addEventListener([this](platform::Node* sender, State state) { skinSet(sender, state); });
        panel->addChild(button);
        buttons.push_back(button.get());
    }
    for (RadioButton* button : buttons) {
        std::vector<platform::CheckBox*> others;
        for (RadioButton* other : buttons) {
            // The button itself is left out, or uncheckAll() would clear the mark that was just
            // set on it.
            if (other != button) others.push_back(other);
        }
        button->setAlternate(others);
    }

    // An unknown stored value reads as the default skin, and its button shows that.
    const skins::SkinEntry& stored = skins::skinFor(Settings::getInstance()->getSkin());
    for (size_t i = 0; i < table.size(); ++i) {
        // Entries are compared by address, which relies on skinFor() returning a reference into
        // this same table and not to a copy.
        if (&table[i] != &stored) continue;
        buttons[i]->setSelected(true);
        buttons[i]->uncheckAll();
    }
}

void SettingsView::musicSet(platform::Node*, State state) {
    // There is no separate on/off flag: storing 0 is what makes the row read as off when the page
    // is next built.
    Settings::getInstance()->setMusicVolume(isSelected(state) ? kOnVolume : 0.f);
}

void SettingsView::fxSet(platform::Node*, State state) {
    Settings::getInstance()->setFxVolume(isSelected(state) ? kOnVolume : 0.f);
}

void SettingsView::adsSet(platform::Node*, State state) {
    Settings::getInstance()->setReduceAds(isSelected(state));
}

void SettingsView::hintsSet(platform::Node*, State state) {
    Settings::getInstance()->setHints(isSelected(state));
}

void SettingsView::skinSet(platform::Node* sender, State) {
    // Clears the marks of the alternates before the choice is stored. A sender of another type
    // skips this step but can still store a skin through its name.
    if (auto* button = dynamic_cast<RadioButton*>(sender)) button->uncheckAll();
    for (const skins::SkinEntry& entry : skins::skinTable()) {
        // A name that matches no entry leaves the stored skin as it was.
        if (sender->getName() == entry.name) Settings::getInstance()->setSkin(entry.value);
    }
}

}  // namespace views
