// EndScene.h: the end-of-game panel: the score counting up in a tinted circle, a rating line,
// up to three gold stars, a crown for a full board, a walking character and three buttons.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/Layer.h"

namespace platform {
class Label;
class Preload;
class Sprite;
class Touch;
class EventTouch;
}  // namespace platform

namespace endgame {

class EndScene : public platform::LayerColor {
public:
    // The panel for a finished game, laid out with its opening animation started; null when the
    // layer cannot be created.
    static std::shared_ptr<EndScene> createWithParams(int score);
    static std::shared_ptr<EndScene> create();
    // Queues what a panel shows and plays (images, fonts, the characters' atlases, its sounds), so
    // that opening one at the end of a game reads and decodes nothing.
    static void preload(platform::Preload& preload);
    ~EndScene() override;
    std::string className() const override { return "EndScene"; }

    bool init() override;
    void setup(int score);
    void setup();
    void runScene();
    void moveDude();
    // The count-up: one step a frame, whatever the frame's duration.
    void update(float dt) override;
    void generateStar(platform::Vec2 point);
    void generateCrown();
    void generateParticle(platform::Vec2 point);
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event);
    // Posts the share text, with the game's link code when one was given.
    void postTo(const char* messageName);
    // The link code of the game the panel ends (rules/MoveCode.h), carried by its posts.
    void setShareMoves(std::string code) { shareMoves_ = std::move(code); }

    int getScore() const { return score_; }
    int getShownCount() const { return shownCount_; }
    platform::Label* getScoreLabel() const { return scoreLabel_; }
    platform::Label* getRatingLabel() const { return ratingLabel_; }
    platform::LayerColor* getPanel() const { return panel_; }

private:
    std::vector<platform::Color3B> colours_;
    platform::LayerColor* panel_ = nullptr;
    platform::Label* scoreLabel_ = nullptr;
    platform::Label* ratingLabel_ = nullptr;
    platform::Sprite* circle_ = nullptr;
    platform::BlendFunc particleBlend_ = platform::BlendFunc::alphaPremultiplied();
    int shownCount_ = 0;
    int score_ = 0;
    std::string shareMoves_;
    bool firstStar_ = false, secondStar_ = false, thirdStar_ = false, crown_ = false;
};

}  // namespace endgame
