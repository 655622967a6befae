// Awards.h: what a score earns. Two star rules exist side by side: the count of the HUD and the
// scores view (above 79, 90 and 94) and the stars the end panel shows (above 79, 89 and 95).
// A full board also earns a crown. A game is recorded when it beats the last result or reaches
// the record score; the end panel's rating line and character name the score's band.
#pragma once

#include <optional>

namespace rules {

// A game reaching this score is always recorded and counts among the high results.
inline constexpr int kRecordScore = 80;

// 0..3 stars for one recorded game, as the HUD and the scores view count them.
int recordedStars(int score);
// 0..3 stars, as the end panel shows them while its count passes `score`.
int endPanelStars(int score);
bool earnsCrown(int score);

// Whether a finished game is written to the scores, given the last recorded result (nothing:
// none is recorded).
bool isRecorded(int score, std::optional<int> lastScore);

// The end panel's line for a score, from "THIS LOOKS HARD !" to "ROCKSTAR !".
const char* ratingFor(int score);

// How the end panel's character takes a score: below the record score, up to a full board, and a
// full board.
enum class Mood { Sad, Happy, Crazy };
Mood moodFor(int score);

// The stars and crowns of a set of recorded games.
struct Awards {
    int stars = 0;
    int crowns = 0;
    void add(int score) {
        stars += recordedStars(score);
        crowns += earnsCrown(score);
    }
};

}  // namespace rules
