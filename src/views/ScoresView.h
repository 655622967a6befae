// ScoresView.h: the overlay page of the player's records: the best game, how many are recorded,
// the stars and crowns, the latest games and a chart of every recorded game.
#pragma once

#include <memory>
#include <vector>

#include "persistence/ScoreModel.h"
#include "views/ViewAbstract.h"

namespace views {

class ScoresView : public ViewAbstract {
public:
    // The page is laid out on a square of this side, scaled to the panel.
    static constexpr float kPageSide = 360.f;
    // How many of the latest games the list shows.
    static constexpr int kListedGames = 10;
    // Up to this many games each get a bar of their own; beyond, neighbours share a bar.
    static constexpr int kMaxBars = 300;

    // A page of what the score store holds now, or null when it cannot be made.
    static std::shared_ptr<ScoresView> create();
    ~ScoresView() override = default;
    bool init() override;
    // The close button is the only control, so ended touches do nothing.
    void buttonsDelegate(platform::Touch* touch, platform::EventTouch* event) override;
    std::string className() const override { return "ScoresView"; }

    // Reads the score store and fills the page; while another program holds the store, says so
    // and reads it again now and then.
    void setup();

private:
    // Fills the page anew once the store can be read.
    void readWhenFree();
    void addBest(const persistence::ScoreModel& best);
    void addSummary(int count);
    void addChart(const std::vector<persistence::ScoreModel>& rows);
    void addLatest(const std::vector<persistence::ScoreModel>& rows);
    // A centred line or two in place of the chart.
    void addNotice(const char* headline, const char* detail);

    // Holds the content, scaled from kPageSide to the panel's side.
    platform::Node* page = nullptr;
};

}  // namespace views
