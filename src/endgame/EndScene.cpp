// EndScene.cpp: layout, opening animation, count-up, stars, crown, touches and sharing.
#include "endgame/EndScene.h"

#include <cstdio>

#include "endgame/Doods.h"
#include "names/EventNames.h"
#include "names/FontFiles.h"
#include "names/NodeNames.h"
#include "names/SoundFiles.h"
#include "platform/audio/Audio.h"
#include "platform/core/Actions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Preload.h"
#include "platform/draw/Sprite.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostParams.h"
#include "rules/Awards.h"
#include "skins/Colours.h"
#include "skins/FixedColours.h"
#include "skins/StarBurst.h"

namespace endgame {

namespace {

// Builds the end panel and then lets two things run on it: one-shot actions started by runScene,
// and a count-up that update drives frame by frame. setup creates the nodes first, because both
// reach the labels, circle and panel through raw pointers that it fills, while the node tree owns
// the nodes. Stars and crown follow the number being shown, so they arrive during the count and
// not all at the start. The panel claims every touch, and one that hits a button starts a new game
// or a post.
constexpr const char* kCircleImage = "gameovercircle.png";
constexpr const char* kGreyStarImage = "stargrey@2x.png";
constexpr const char* kGoldStarImage = "stargold@2x.png";
constexpr const char* kCrownImage = "megacrown@2x.png";

// A button of the panel: its image and the node name its tap is known by.
struct PanelButton {
    const char* image;
    const char* name;
};
// The order matters: setup pairs each entry with the one at the same index in buttonPositions, so
// a new button needs a position there as well.
constexpr PanelButton kButtons[] = {{"new.png", names::node::kNewGame},
                                    {"fbicon@3x.png", names::node::kFacebook},
                                    {"twbutton@3x.png", names::node::kTwitter}};

}  // namespace

// The button images come from the same table setup reads, so the two stay in step; any other
// image, font or sound added to the panel needs its own entry here. All three characters are
// queued because the score that picks one is not known yet.
void EndScene::preload(platform::Preload& preload) {
    for (const PanelButton& b : kButtons) preload.image(b.image);
    for (const char* image : {kCircleImage, kGreyStarImage, kGoldStarImage, kCrownImage}) preload.image(image);
    preload.image(skins::kStarBurstImage);
    preload.font(names::font::kText);
    preload.font(names::font::kNumbers);
    for (const char* atlas : {DoodSad::atlas(), DoodHappy::atlas(), DoodCrazy::atlas()}) preload.atlas(atlas);
    preload.music(names::sound::kEndMusic);
    preload.effect(names::sound::kDrop);
}

// Gives a bare layer: there is no panel, label or count-up until setup runs.
std::shared_ptr<EndScene> EndScene::create() {
    return platform::createNode<EndScene>();
}

std::shared_ptr<EndScene> EndScene::createWithParams(int score) {
    auto scene = create();
    if (!scene) {
        platform::log("EndScene: the end panel for score %d could not be created", score);
        return nullptr;
    }
    scene->setup(score);
    return scene;
}

EndScene::~EndScene() = default;

bool EndScene::init() {
    if (!initWithColor(skins::fixed::opaque(skins::fixed::kBackground))) return false;
    auto listener = platform::EventListenerTouchOneByOne::create();
    // Together with onTouchBegan returning true on each path, this keeps taps from reaching what
    // lies under the panel.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](platform::Touch* t, platform::EventTouch* e) { return onTouchBegan(t, e); };
    platform::engine().events().addEventListenerWithSceneGraphPriority(listener, this);
    setLocalZOrder(100);
    return true;
}

// Colours and score are stored first because the overload without arguments reads both, for the
// circle's tint, the rating and the character's mood.
void EndScene::setup(int score) {
    colours_ = skins::Colours::getCarrousel();
    score_ = score;
    setup();
}

void EndScene::setup() {
    platform::Engine& e = platform::engine();
    scheduleUpdate();
    // The remainder keeps the index inside the list, which must hold at least one colour.
    const platform::Color3B circleColour = colours_[e.random().next() % colours_.size()];

    const platform::Size v = e.getVisibleSize();
    const platform::Vec2 o = e.getVisibleOrigin();
    // The panel is a square as wide as the visible area. With a 320 x 480 area it is 320 x 320 and
    // sits 80 above the area's lower edge.
    const float w = v.width, h = v.width;
    auto panel = platform::LayerColor::create(skins::fixed::opaque(skins::fixed::kPanel), w, h);
    panel->setName(names::node::kOverlayGrid);
    panel->setPosition(o.x + v.width / 2 - w / 2, o.y + v.height / 2 - h / 2);
    addChild(panel, 110);
    panel_ = panel.get();

    const platform::Vec2 buttonPositions[] = {{w / 2, 30}, {w - 40, 30}, {w - 100, 30}};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const PanelButton& b = kButtons[i];
        auto button = platform::Sprite::create(b.image);
        button->setScale(0.5f);
        button->setPosition(buttonPositions[i]);
        button->setName(b.name);
        // The body is what the hit test finds, and the name set above is what onTouchBegan
        // compares; a button needs both to react.
        button->setPhysicsBody(platform::PhysicsBody::createBox(button->getContentSize() * 0.5f, 1));
        panel_->addChild(button, 210);
    }

    auto title = platform::Label::createWithBMFont(names::font::kText, "OUT OF MOVES", platform::TextHAlignment::LEFT);
    title->setPosition(w / 2, 0.95f * h);
    title->setColor(skins::fixed::kText);
    panel_->addChild(title);

    auto circle = platform::Sprite::create(kCircleImage);
    circle->setScale(0.5f);
    circle->setPosition(w / 2, h / 2);
    circle->setColor(circleColour);
    panel_->addChild(circle);
    circle_ = circle.get();

    auto scoreLabel = platform::Label::createWithBMFont(names::font::kNumbers, "0", platform::TextHAlignment::LEFT);
    scoreLabel->setScale(1.25f);
    scoreLabel->setPosition(w / 2, h / 2);
    scoreLabel->setColor(skins::fixed::kText);
    panel_->addChild(scoreLabel);
    scoreLabel_ = scoreLabel.get();

    auto rating = platform::Label::createWithBMFont(names::font::kText, "", platform::TextHAlignment::LEFT);
    rating->setScale(0.7f);
    // Starts 100 beyond the panel's right edge; runScene slides it to the middle at the same
    // height.
    rating->setPosition(w + 100, 0.18f * h);
    rating->setColor(skins::fixed::kText);
    panel_->addChild(rating);
    ratingLabel_ = rating.get();
    ratingLabel_->setString(rules::ratingFor(score_));

    // Must come after the circle, rating label and panel exist, since it dereferences all three.
    runScene();

    // The grey stars stand at the same three points and scale at which update later adds the gold
    // ones, so a change here has to be made there too.
    for (const float dx : {-60.f, 0.f, 60.f}) {
        auto star = platform::Sprite::create(kGreyStarImage);
        star->setScale(0.5f);
        star->setPosition(w / 2 + dx, 0.83f * h);
        panel_->addChild(star);
    }
}

void EndScene::runScene() {
    platform::engine().audio().playBackgroundMusic(names::sound::kEndMusic, false);
    moveDude();
    std::vector<std::shared_ptr<platform::Action>> pulse;
    // Five steps of 0.15 s take 0.75 s, and the last one returns the circle to the 0.5 it was
    // given in setup.
    for (const float s : {0.6f, 0.4f, 0.5f, 0.4f, 0.5f}) pulse.push_back(platform::ScaleTo::create(0.15f, s));
    circle_->runAction(platform::Sequence::create(std::move(pulse)));
    const float w = panel_->getContentSize().width, h = panel_->getContentSize().height;
    ratingLabel_->runAction(
        platform::EaseElasticOut::create(platform::MoveTo::create(2.f, {0.5f * w, 0.18f * h}), 0.3f));
}

// The mood comes from the final score, not the running count, so the character is chosen before
// the count begins. If it cannot be created the panel carries on without one.
void EndScene::moveDude() {
    std::shared_ptr<DoodInterface> dude;
    switch (rules::moodFor(score_)) {
        case rules::Mood::Sad: dude = DoodSad::createDude(); break;
        case rules::Mood::Happy: dude = DoodHappy::createDude(); break;
        case rules::Mood::Crazy: dude = DoodCrazy::createDude(); break;
    }
    if (!dude) return;
    const float w = panel_->getContentSize().width, h = panel_->getContentSize().height;
    dude->setScale(0.5f);
    dude->setPosition(0.005f * w, 0.18f * h);
    panel_->addChild(dude);
    dude->walk();
    // A raw pointer is enough because the sequence runs on this same character; a shared one in
    // the callback would make the action keep its own target alive.
    DoodInterface* walker = dude.get();
    // The move takes 0.8 s, while the sad row's 30 walk frames at 0.08 s would last 2.4 s. The
    // walk therefore has to be cut off before the closing animation starts setting frames on the
    // same sprite.
    dude->runAction(platform::Sequence::create(
        {platform::MoveTo::create(0.8f, {0.15f * w, dude->getPosition().y}), platform::CallFunc::create([walker] {
             walker->stopWalk();
             walker->action();
         })}));
}

// The number is shown before it is raised, so the final score appears too: for a score of 3, four
// updates show 0, 1, 2 and 3, then the counter rests at 4 and later calls return at once.
void EndScene::update(float /*dt*/) {
    if (shownCount_ > score_) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", shownCount_);
    scoreLabel_->setString(text);
    const float w = panel_->getContentSize().width, h = panel_->getContentSize().height;
    // The flags are needed because a condition once met stays true on later steps, which would add
    // another star each frame. Separate tests, not else branches, let two stars appear in one step
    // if the result jumps by two.
    const int stars = rules::endPanelStars(shownCount_);
    if (stars >= 1 && !firstStar_) {
        generateStar({w / 2 - 60, 0.83f * h});
        firstStar_ = true;
    }
    if (stars >= 2 && !secondStar_) {
        generateStar({w / 2, 0.83f * h});
        secondStar_ = true;
    }
    if (stars >= 3 && !thirdStar_) {
        generateStar({w / 2 + 60, 0.83f * h});
        thirdStar_ = true;
    }
    if (rules::earnsCrown(shownCount_) && !crown_) {
        crown_ = true;
        generateCrown();
    }
    ++shownCount_;
}

void EndScene::generateStar(platform::Vec2 point) {
    auto star = platform::Sprite::create(kGoldStarImage);
    star->setPosition(point);
    star->setScale(0.5f);
    panel_->addChild(star);
    platform::engine().audio().playEffect(names::sound::kDrop);
    generateParticle(point);
}

void EndScene::generateCrown() {
    platform::LayerColor* panel = panel_;
    EndScene* self = this;
    // The score fades out first because the crown takes the same spot at the panel's centre. The
    // callback uses the panel by raw pointer, relying on the label that runs the action being its
    // child.
    scoreLabel_->runAction(platform::Sequence::create(
        {platform::FadeOut::create(0.6f), platform::CallFunc::create([panel, self] {
             const float w = panel->getContentSize().width, h = panel->getContentSize().height;
             auto crown = platform::Sprite::create(kCrownImage);
             crown->setPosition(w / 2, h / 2);
             crown->setScale(1.f);
             platform::engine().audio().playEffect(names::sound::kDrop);
             crown->runAction(platform::FadeIn::create(1.f));
             panel->addChild(crown);
             self->generateParticle(crown->getPosition());
         })}));
}

// The point is in the panel's coordinates, as the burst becomes its child.
void EndScene::generateParticle(platform::Vec2 point) {
    auto burst = skins::makeStarBurst({20, {0.81f, 0.24f, 0.f, 1.f}, {1.f, 0.9f, 0.f, 1.f}}, particleBlend_);
    burst->setPosition(point);
    panel_->addChild(burst);
}

bool EndScene::onTouchBegan(platform::Touch* touch, platform::EventTouch* /*event*/) {
    platform::Scene* scene = getScene();
    // Without a physics world no button can be found, but the tap is still claimed.
    if (!scene || !scene->getPhysicsWorld()) return true;
    // The hit test asks in scene coordinates, which is what the touch carries.
    const platform::PhysicsBody* body = scene->getPhysicsWorld()->queryTap(*scene, touch->getLocation());
    if (!body || !body->getNode()) return true;
    // Keep this panel alive: "newGame" removes it while we are still inside its handler.
    const auto keep = shared_from_this();
    const std::string& name = body->getNode()->getName();
    if (name == names::node::kNewGame) {
        platform::engine().events().dispatchCustomEvent(names::event::kNewGame, nullptr);
    } else if (name == names::node::kTwitter) {
        postTo("postToTwitter");
    } else if (name == names::node::kFacebook) {
        postTo("postToFacebook");
    }
    return true;
}

// A score of 99 sends the first text and 100 the second. The moves key is left out entirely when
// no code was set.
void EndScene::postTo(const char* messageName) {
    char first[128], second[128];
    std::snprintf(first, sizeof first, "I just scored %d at vorlen, can you beat me? #Vorlen", score_);
    std::snprintf(second, sizeof second, "Wohoo i just rocked It at vorlen: %d!! #Vorlen", score_);
    platform::HostBridge::Params params{{"message", score_ > 99 ? second : first}};
    if (!shareMoves_.empty()) params["moves"] = shareMoves_;
    platform::engine().host().sendMessageWithParams(messageName, params);
}

}  // namespace endgame
