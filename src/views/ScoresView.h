// ScoresView.h: the overlay page of the player's records: the best game, how many are recorded,
// the stars and crowns, the latest games and a chart of every recorded game.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "persistence/SavedGame.h"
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
    // A tap on a row of a game with moves opens its replay over the page.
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
    // A hit area "replayRow" over the row at `y` when the game of `scoreId` has its moves.
    void addReplayRow(int scoreId, float y);
    // A centred line or two in place of the chart.
    void addNotice(const char* headline, const char* detail);

    // Holds the content, scaled from kPageSide to the panel's side.
    platform::Node* page = nullptr;
    // The game of each replay row.
    std::map<const platform::Node*, persistence::SavedGame> replays;
};

}  // namespace views
