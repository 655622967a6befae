// ScoresView.cpp: the records page. Everything is laid out on a fixed square page that is scaled
// to the panel, so the page reads the same on every screen bucket; every label is fitted to its
// column, so no stored text can leave the panel.
#include "views/ScoresView.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "persistence/GameMoves.h"
#include "persistence/ScoreAwards.h"
#include "persistence/ScoreManager.h"
#include "platform/core/Physics.h"
#include "platform/draw/Label.h"
#include "platform/draw/Layer.h"
#include "rules/Awards.h"
#include "skins/Colours.h"
#include "skins/FixedColours.h"
#include "views/PanelItems.h"
#include "views/ReplayScene.h"

namespace views {

namespace {

using persistence::ScoreModel;
using platform::TextHAlignment;

// Reads the stored scores and lays them out as a summary, the best game, a bar chart and a list of
// the latest games, or as a notice when there is nothing to show. setup builds the page and sets
// `page`, which the add methods need. When the store is busy, a timer calls readWhenFree, which
// discards the page and runs setup again. Lines whose moves were recorded get an invisible hit
// area and an entry in `replays`, where buttonsDelegate looks up a tapped node to open its replay.
constexpr float kSide = ScoresView::kPageSide;
constexpr float kMargin = 20.f;

// The chart's frame on the page.
constexpr float kChartLeft = 36.f, kChartRight = kSide - kMargin;
// The chart spans 226 to 276, between the list caption at 213 and the summary line at 290.
constexpr float kChartBottom = 226.f, kChartHeight = 50.f;
// Keeps a handful of games from being drawn as very broad blocks.
constexpr float kWidestBar = 24.f;
using rules::kRecordScore;
// While the store is busy, it is tried again this often.
constexpr float kBusyRetrySeconds = 0.5f;
const char* const kBusyRetryKey = "readScoresWhenFree";

// The latest games, one row each from the top.
constexpr float kListTop = 197.f, kRowPitch = 14.f;
constexpr float kRowScale = 0.35f;

// A page-wide text, fitted between the margins.
platform::Label* addLine(platform::Node& page, const std::string& text, float scale, float y) {
    platform::Label* label = addLabel(page, text, scale, {kSide / 2, y}, TextHAlignment::CENTER);
    fitWidth(*label, kSide - 2 * kMargin);
    return label;
}

// A text in a column of `width` that starts at `at` (or ends there, for right-aligned texts).
platform::Label* addCell(platform::Node& page, const std::string& text, float scale, platform::Vec2 at, float width,
                         TextHAlignment align = TextHAlignment::LEFT) {
    platform::Label* label = addLabel(page, text, scale, at, align);
    // The anchor fixes the edge that stays at `at` when fitWidth shrinks the text, so columns
    // remain aligned. Any alignment other than RIGHT is anchored at the left.
    label->setAnchorPoint({align == TextHAlignment::RIGHT ? 1.f : 0.f, 0.5f});
    fitWidth(*label, width);
    return label;
}

// A plain rectangle of the palette, placed by its lower-left corner.
platform::LayerColor* addBlock(platform::Node& page, platform::Color3B colour, platform::Vec2 at, platform::Size size,
                               const char* name, int z = 0) {
    const auto block = platform::LayerColor::create(skins::fixed::opaque(colour), size.width, size.height);
    block->setPosition(at);
    block->setName(name);
    page.addChild(block, z);
    return block.get();
}

// The stored UTC date as the player's local day; "-" when it is not a date.
std::string localDay(const std::string& utc) {
    std::tm parsed{};
    const char* const end = strptime(utc.c_str(), "%Y-%m-%d %H:%M:%S", &parsed);
    // strptime returns null on a mismatch and otherwise the first character it did not read, so
    // text after the time, even a single letter, is refused too.
    if (!end || *end) return "-";
    // timegm reads the fields as UTC, where mktime would take them as local time and shift the
    // result. localtime_r then applies the player's zone, so the day shown can differ from the
    // stored one.
    const std::time_t when = timegm(&parsed);
    std::tm local{};
    if (!localtime_r(&when, &local)) return "-";
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Games per bar: one each until there are more than the chart can show apart.
size_t gamesPerBar(size_t games) {
    const auto limit = static_cast<size_t>(ScoresView::kMaxBars);
    // Rounds up so that the bars never exceed the limit: with a limit of 50, 51 games give 100 /
    // 50 = 2 per bar and 26 bars.
    return games <= limit ? 1 : (games + limit - 1) / limit;
}

// Bars take the carrousel's colours in turn; a listed game's swatch is the colour of its bar.
platform::Color3B barColour(const std::vector<platform::Color3B>& carrousel, size_t bar) {
    // The remainder starts the colours over when there are more bars than colours; the carrousel
    // must not be empty.
    return carrousel[bar % carrousel.size()];
}

}  // namespace

std::shared_ptr<ScoresView> ScoresView::create() {
    return platform::createNode<ScoresView>();
}

bool ScoresView::init() {
    if (!ViewAbstract::init()) return false;
    setup();
    return true;
}

void ScoresView::buttonsDelegate(platform::Touch* touch, platform::EventTouch*) {
    const auto found = replays.find(nodeAt(*touch));
    // Only recorded games are in the map, so other taps do nothing. The child's name guards
    // against opening a second replay over the first.
    if (found == replays.end() || getChildByName("replay")) return;
    // create takes its own copy of the game, so the same line can be replayed again later.
    if (auto replay = ReplayScene::create(found->second)) {
        replay->setName("replay");
        addChild(replay);
    }
}

void ScoresView::addReplayRow(const int scoreId, const float y) {
    std::optional<persistence::SavedGame> game = persistence::recordedGame(scoreId);
    // A score without recorded moves stays visible but gets no hit area.
    if (!game) return;
    const auto row = platform::Node::create();
    row->setName("replayRow");
    row->setPosition({kSide / 2, y});
    // One row pitch high, so the boxes of neighbouring rows meet without overlapping.
    row->setPhysicsBody(platform::PhysicsBody::createBox({kSide - 2 * kMargin, kRowPitch}));
    page->addChild(row, kButtonZOrder);
    // The key is a plain pointer to a node the page owns, so an entry is only meaningful while
    // that page exists. readWhenFree can drop the page because the busy path leaves setup before
    // any row is added.
    replays.emplace(row.get(), std::move(*game));
}

void ScoresView::setup() {
    const auto content = platform::Node::create();
    content->setName("scoresPage");
    content->setContentSize({kSide, kSide});
    // All coordinates below are in page units; this one scale fits them to the panel's width.
    content->setScale(panel->getContentSize().width / kSide);
    panel->addChild(content);
    page = content.get();

    addLine(*page, "SCORES", 0.8f, 338.f)->setName("scoresTitle");
    auto* scores = persistence::ScoreManager::getInstance();
    const std::optional<std::vector<ScoreModel>> rows = scores->recordedScores();
    const std::optional<int> count = scores->scoreCount();
    // An empty optional means the read failed, whereas an empty list means no games yet; the two
    // lead to different notices.
    if (!rows || !count) {
        if (scores->busy()) {
            addNotice("SCORES BUSY", "ANOTHER PROGRAM IS USING THE SCORE FILE");
            // Only a busy store is tried again; for any other failure the notice stays.
            schedule([this](float) { readWhenFree(); }, kBusyRetrySeconds, kBusyRetryKey);
            return;
        }
        addNotice("SCORES UNAVAILABLE", "THE SCORE FILE CANNOT BE READ RIGHT NOW");
        return;
    }
    // Comes before the check for an empty list, so a new player also sees the count of 0 and the
    // awards.
    addSummary(*count);
    if (rows->empty()) {
        addNotice("NO RESULTS YET", "FINISH A GAME AND IT WILL SHOW UP HERE");
        return;
    }
    if (const std::optional<ScoreModel> best = scores->bestScore()) addBest(*best);
    addChart(*rows);
    addLatest(*rows);
}

void ScoresView::readWhenFree() {
    if (persistence::ScoreManager::getInstance()->busy()) return;
    // The timer must be stopped before setup runs: if the store is busy again, setup schedules a
    // new one under the same key, and unscheduling afterwards would cancel it.
    unschedule(kBusyRetryKey);
    // Takes the busy notice away with its page; otherwise the new page would be drawn over it.
    page->removeFromParent();
    setup();
}

void ScoresView::addBest(const ScoreModel& best) {
    const std::string text = "BEST: " + std::to_string(best.score) + " IN " + best.time + " ON " + localDay(best.date);
    addLine(*page, text, 0.45f, 311.f)->setName("bestLine");
    // Uses the height of the text line so that the hit area covers it.
    addReplayRow(best.id, 311.f);
}

void ScoresView::addSummary(const int count) {
    const float y = 290.f;
    const std::string games = std::to_string(count) + (count == 1 ? " GAME RECORDED" : " GAMES RECORDED");
    addCell(*page, games, 0.4f, {kMargin, y}, 200.f)->setName("gameCount");

    // The HUD's icons and counts, side by side at the right.
    const rules::Awards awards = persistence::recordedAwards();
    const struct {
        const char* icon;
        int count;
        float x;
        const char* name;
    } awardItems[] = {{"star@2x.png", awards.stars, 244.f, "starCount"},
                      {"crown@2x.png", awards.crowns, 294.f, "crownCount"}};
    for (const auto& item : awardItems) {
        addPicture(*page, item.icon, 0.5f, {item.x, y});
        // Each count starts 12 right of its icon's centre and is at most 34 wide, so the stars'
        // count ends at 290, just before the centre of the crown at 294.
        addCell(*page, std::to_string(item.count), 0.4f, {item.x + 12.f, y}, 34.f)->setName(item.name);
    }
}

// Needs at least one row, which setup ensures: with none there would be no bars, and the slot
// width would be a division by zero. The z values stack the background, the bars, the base line
// and the record line in that order.
void ScoresView::addChart(const std::vector<ScoreModel>& rows) {
    const float width = kChartRight - kChartLeft;
    addBlock(*page, skins::Colours::snowColor(), {kChartLeft, kChartBottom}, {width, kChartHeight}, "scoreChart");
    addBlock(*page, skins::Colours::coolGrayColor(), {kChartLeft, kChartBottom - 1.f}, {width, 1.f}, "chartBase", 2);

    const std::vector<platform::Color3B> carrousel = skins::Colours::getCarrousel();
    const size_t perBar = gamesPerBar(rows.size());
    // Rounded up so that leftover games get a bar: 101 games at 3 per bar make 34 bars, the last
    // holding 2.
    const size_t bars = (rows.size() + perBar - 1) / perBar;
    const float slot = width / static_cast<float>(bars);
    // In narrow slots a gap would take up too much of the bar, so bars touch there. On a width of
    // 300, 20 bars get slots of 15 and are 14 wide, while 100 bars get slots of 3 and fill them.
    const float gap = slot >= 4.f ? 1.f : 0.f;
    const float barWidth = std::min(slot - gap, kWidestBar);
    for (size_t bar = 0; bar < bars; ++bar) {
        // A shared bar shows the best of its games.
        int score = 0;
        // The upper bound stops at the end of the list, since the last bar may hold fewer games.
        for (size_t i = bar * perBar; i < std::min(rows.size(), (bar + 1) * perBar); ++i) {
            score = std::max(score, rows[i].score);
        }
        // A score of 80 gives a bar 40 high. Clamping keeps odd scores inside the chart, and the
        // minimum of 1 keeps a score of 0 visible.
        const float height = std::max(1.f, kChartHeight * static_cast<float>(std::clamp(score, 0, 100)) / 100.f);
        // Centres the bar in its slot, which matters once its width is capped.
        const float left = kChartLeft + slot * (static_cast<float>(bar) + 0.5f) - barWidth / 2;
        addBlock(*page, barColour(carrousel, bar), {left, kChartBottom}, {barWidth, height}, "scoreBar", 1);
    }

    // Uses the same scale as the bars, so a bar with exactly the record score ends at the middle
    // of this line.
    const float eightyY = kChartBottom + kChartHeight * kRecordScore / 100.f;
    addBlock(*page, skins::Colours::charcoalColor(), {kChartLeft, eightyY - 0.5f}, {width, 1.f}, "eightyLine", 3);
    // The label ends at 32, left of the chart, and is at most 26 wide, so it starts no further
    // left than 6.
    addCell(*page, std::to_string(kRecordScore), 0.3f, {kChartLeft - 4.f, eightyY}, kChartLeft - kMargin / 2,
            TextHAlignment::RIGHT)
        ->setName("eightyLabel");
}

void ScoresView::addLatest(const std::vector<ScoreModel>& rows) {
    addCell(*page, "LATEST GAMES", 0.35f, {kMargin, kListTop + kRowPitch + 2.f}, 200.f)->setName("latestCaption");
    const std::vector<platform::Color3B> carrousel = skins::Colours::getCarrousel();
    const size_t perBar = gamesPerBar(rows.size());
    // Also keeps the unsigned subtraction below from wrapping, as `n` stays under the number of
    // rows.
    const size_t shown = std::min(rows.size(), static_cast<size_t>(kListedGames));
    for (size_t n = 0; n < shown; ++n) {
        // Newest first.
        const size_t index = rows.size() - 1 - n;
        const ScoreModel& row = rows[index];
        const float y = kListTop - kRowPitch * static_cast<float>(n);
        // Dividing by the same group size as the chart finds the game's bar: at 3 games per bar,
        // index 7 belongs to bar 2. Starting 3 below `y` centres the 6 high swatch on the text.
        addBlock(*page, barColour(carrousel, index / perBar), {kMargin, y - 3.f}, {6.f, 6.f}, "rowSwatch");
        // The columns are spaced to stay apart: swatch 20 to 26, score 30 to 58, rating 68 to 180,
        // time 188 to 258, and the date ending at the right margin.
        addCell(*page, std::to_string(row.score), kRowScale, {58.f, y}, 28.f, TextHAlignment::RIGHT)
            ->setName("rowScore");
        addCell(*page, rules::ratingFor(row.score), kRowScale, {68.f, y}, 112.f)->setName("rowRating");
        addCell(*page, row.time, kRowScale, {188.f, y}, 70.f)->setName("rowTime");
        addCell(*page, localDay(row.date), kRowScale, {kSide - kMargin, y}, 70.f, TextHAlignment::RIGHT)
            ->setName("rowDate");
        addReplayRow(row.id, y);
    }
}

// Takes the space of the chart and list, so it is used only where setup returns without drawing
// them.
void ScoresView::addNotice(const char* headline, const char* detail) {
    addLine(*page, headline, 0.7f, 250.f)->setName("notice");
    addLine(*page, detail, 0.4f, 222.f)->setName("noticeDetail");
}

}  // namespace views
