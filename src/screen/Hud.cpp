// Hud.cpp: the HUD's layout in the visible area, and the texts it shows.
#include "screen/Hud.h"

#include <cstdio>

#include "names/FontFiles.h"
#include "names/NodeNames.h"
#include "persistence/ScoreAwards.h"
#include "persistence/ScoreManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Physics.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "screen/GUILayer.h"
#include "skins/FixedColours.h"

namespace screen {

namespace {
constexpr float kCaptionScale = 0.4f;
constexpr float kNumberScale = 0.75f;
// Captions lie lowest, then button images, then the numbers, which must be above the buttons they
// are drawn on.
constexpr int kCaptionZ = 0;
constexpr int kButtonZ = 1;
constexpr int kNumberZ = 2;
const char* const kNewImage = "new.png";
const char* const kNumberButtonImage = "empty.png";
const char* const kStarImage = "star@2x.png";
const char* const kCrownImage = "crown@2x.png";
const char* const kHelpImage = "help.png";
const char* const kSettingsImage = "settings.png";

// The format must take exactly one int. The buffer has room for 31 characters, and snprintf cuts
// off anything longer.
std::string formatted(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Gives the sprite a name but no physics body, so a plain icon has no hit area of its own;
// makeButton adds one.
std::shared_ptr<platform::Sprite> makeIcon(const char* image, platform::Vec2 position, float scale, const char* name) {
    auto sprite = platform::Sprite::create(image);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(position);
    sprite->setScale(scale);
    sprite->setName(name);
    return sprite;
}

// A tappable button: half of its image, centred, is its hit area.
std::shared_ptr<platform::Sprite> makeButton(const char* image, platform::Vec2 position, float scale,
                                             const char* name) {
    auto sprite = makeIcon(image, position, scale, name);
    sprite->setPhysicsBody(platform::PhysicsBody::createBox(sprite->getContentSize() * 0.5f, 1));
    return sprite;
}

std::shared_ptr<platform::Label> makeLabel(const std::string& text, platform::Vec2 position, float scale,
                                           platform::TextHAlignment align = platform::TextHAlignment::LEFT) {
    auto label = platform::Label::createWithBMFont(names::font::kText, text, align);
    label->setPosition(position);
    label->setScale(scale);
    return label;
}

// One label of the "CURRENT:" and "LAST:" rows: right-aligned at its right edge.
std::shared_ptr<platform::Label> makeRowLabel(const std::string& text, platform::Vec2 position) {
    // With the anchor on the right edge, a longer text grows to the left and the columns beside it
    // stay in place.
    auto label = makeLabel(text, position, kCaptionScale, platform::TextHAlignment::RIGHT);
    label->setAnchorPoint({1.f, 0.5f});
    return label;
}

// A number drawn over a button.
std::shared_ptr<platform::Label> makeNumber(const std::string& text, platform::Vec2 buttonPosition) {
    // Raised by 5 from the button's centre, while the anchor keeps the number centred sideways
    // whatever its digit count.
    auto label = makeLabel(text, {buttonPosition.x, buttonPosition.y + 5}, kNumberScale);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(skins::fixed::kText);
    return label;
}
}  // namespace

// Only keeps the reference. setup has to run before the show and display methods, since they use
// the label pointers it fills without checking them.
Hud::Hud(platform::Node& screen) : screen(screen) {}

// Queues the images that setup draws. A new HUD image has to be added to this list as well to be
// loaded ahead.
void Hud::preload(platform::Preload& preload) {
    for (const char* image : {kNewImage, kNumberButtonImage, kStarImage, kCrownImage, kHelpImage, kSettingsImage}) {
        preload.image(image);
    }
}

// Places everything relative to the edges of the visible area: the top row is measured down from
// oy + h, the right-hand items back from ox + w. Labels whose text changes later are also kept as
// raw pointers, while the screen holds the nodes.
void Hud::setup() {
    const platform::Size visible = platform::engine().getVisibleSize();
    const platform::Vec2 origin = platform::engine().getVisibleOrigin();
    const float w = visible.width, h = visible.height, ox = origin.x, oy = origin.y;

    addChild(makeLabel("NEW", {ox + 40, oy + h - 25}, kCaptionScale), kCaptionZ);
    addChild(makeButton(kNewImage, {ox + 40, oy + h - 60}, 0.5f, names::node::kNewButton), kButtonZ);
    addChild(makeLabel("UNDO", {ox + 100, oy + h - 25}, kCaptionScale), kCaptionZ);
    // Shared by the button and its number, so that the two stay aligned when the button is moved.
    const platform::Vec2 undoAt{ox + 100, oy + h - 60};
    addChild(makeButton(kNumberButtonImage, undoAt, 0.5f, names::node::kUndoButton), kButtonZ);
    // Stays blank until showUndoBudget supplies the first value.
    auto undo = makeNumber("", undoAt);
    undoLabel = undo.get();
    addChild(undo, kNumberZ);

    // The star, the crown and the score button below all carry the same node name, so a lookup by
    // that name can match three sprites. Of these only the button gets a physics body here.
    addChild(makeIcon(kStarImage, {ox + w - 150, oy + h - 45}, 0.5f, names::node::kScoreButton), kButtonZ);
    addChild(makeIcon(kCrownImage, {ox + w - 150, oy + h - 65}, 0.5f, names::node::kScoreButton), kButtonZ);
    auto stars = makeLabel("0", {ox + w - 110, oy + h - 42}, kCaptionScale);
    starsLabel = stars.get();
    addChild(stars, kCaptionZ);
    auto crowns = makeLabel("0", {ox + w - 110, oy + h - 67}, kCaptionScale);
    crownsLabel = crowns.get();
    addChild(crowns, kCaptionZ);
    addChild(makeLabel("SCORE", {ox + w - 40, oy + h - 25}, kCaptionScale), kCaptionZ);
    const platform::Vec2 scoreAt{ox + w - 40, oy + h - 60};
    addChild(makeButton(kNumberButtonImage, scoreAt, 0.5f, names::node::kScoreButton), kButtonZ);
    auto scoreNumber = makeNumber("0", scoreAt);
    scoreLabel = scoreNumber.get();
    addChild(scoreNumber, kNumberZ);

    const float helpY = oy + 40;
    addChild(makeButton(kHelpImage, {ox + 30, helpY}, 0.45f, names::node::kHelpButton), kButtonZ);
    addChild(makeButton(kSettingsImage, {ox + 80, helpY}, 0.45f, names::node::kSettingsButton), kButtonZ);
    // The rows add the origin's y once more on top of the help button's.
    const float currentY = helpY + 20 + oy, lastY = helpY - 10 + oy;
    // With an origin y of 0 the rows lie at 60 and 30; with an origin y of 10 the help button is
    // at 50 and the rows are at 80 and 50.
    addChild(makeRowLabel("CURRENT:", {ox + w - 156, currentY}), kCaptionZ);
    addChild(makeRowLabel("LAST:", {ox + w - 156, lastY}), kCaptionZ);
    // Takes the field by reference, so one helper can create each changing label, store its
    // pointer and add it to the screen.
    const auto addRowLabel = [this](platform::Label*& field, platform::Vec2 position) {
        auto label = makeRowLabel("", position);
        field = label.get();
        addChild(label, kCaptionZ);
    };
    // These are right edges: the separator's lies 10 beyond the score's, and the time's another 86
    // further on, which leaves room for a text such as "00:01:23".
    addRowLabel(currentScoreLabel, {ox + w - 116, currentY});
    addRowLabel(currentSeparatorLabel, {ox + w - 106, currentY});
    addRowLabel(currentTimeLabel, {ox + w - 20, currentY});
    addRowLabel(lastScoreLabel, {ox + w - 116, lastY});
    addRowLabel(lastSeparatorLabel, {ox + w - 106, lastY});
    addRowLabel(lastTimeLabel, {ox + w - 20, lastY});
}

// Nodes become children of the screen itself, so their z values are compared with those of the
// screen's other children, not just within the HUD.
void Hud::addChild(const std::shared_ptr<platform::Node>& node, const int z) {
    screen.addChild(node, z);
}

void Hud::showUndoBudget(const int budget) {
    // A used-up budget shows "+" instead of 0.
    undoLabel->setString(budget > 0 ? formatted("%d", budget) : "+");
}

// Not padded, unlike the score in the rows below: 7 reads "7" here and "07" there.
void Hud::showScore(const int score) {
    scoreLabel->setString(std::to_string(score));
}

// A score of 7 after 83 seconds reads "07", ":" and "00:01:23"; a score of 100 simply takes three
// digits. The separator is set here because setup leaves it empty, which keeps the row blank until
// there is something to show.
void Hud::displayCurrentScore(const int score, const int elapsedSeconds) {
    currentTimeLabel->setString(GUILayer::getTime(elapsedSeconds));
    currentScoreLabel->setString(formatted("%02d", score));
    currentSeparatorLabel->setString(":");
}

void Hud::displayLastScore() {
    // Without a recorded result the row keeps its present texts, which are empty after setup. The
    // time is shown as stored, since it was already formatted when the result was recorded.
    if (const std::optional<persistence::ScoreModel> last = persistence::ScoreManager::getInstance()->lastScore()) {
        lastTimeLabel->setString(last->time);
        lastScoreLabel->setString(formatted("%02d", last->score));
        lastSeparatorLabel->setString(":");
    }
    // Outside the condition, so the counts are refreshed even when there is no last result.
    displayStars();
}

// Reads the totals from the records at each call instead of counting up, so it has to run after a
// result is saved, as it does when saveScore calls displayLastScore.
void Hud::displayStars() {
    const rules::Awards awards = persistence::recordedAwards();
    starsLabel->setString(formatted("%d", awards.stars));
    crownsLabel->setString(formatted("%d", awards.crowns));
}

}  // namespace screen
