// Awards.cpp: the thresholds of every award, in one place.
#include "rules/Awards.h"

#include "rules/Game.h"

namespace rules {

// Turns a score into stars, crown, rating text and mood; the two star counts add up true
// comparisons and differ in their limits, so 95 passes both upper limits here but only one in
// endPanelStars.
int recordedStars(const int score) {
    return (score >= kRecordScore) + (score > 90) + (score > 94);
}

int endPanelStars(const int score) {
    return (score >= kRecordScore) + (score > 89) + (score > 95);
}

bool earnsCrown(const int score) {
    return score == kMaxScore;
}

// Without a last score anything is recorded; below kRecordScore, a score equal to the last one is
// not.
bool isRecorded(const int score, const std::optional<int> lastScore) {
    return !lastScore || score > *lastScore || score >= kRecordScore;
}

const char* ratingFor(const int score) {
    if (score <= 30) return "THIS LOOKS HARD !";
    if (score <= 49) return "OH BROTHER !";
    if (score <= 59) return "NOT BAD !";
    if (score <= 69) return "NICE !";
    if (score < kRecordScore) return "WELL DONE !";
    if (score <= 89) return "AWESOME !";
    if (score < kMaxScore) return "IMPRESSIVE !";
    return "ROCKSTAR !";
}

Mood moodFor(const int score) {
    if (score < kRecordScore) return Mood::Sad;
    return score < kMaxScore ? Mood::Happy : Mood::Crazy;
}

}  // namespace rules
