// StarBar: the star bar's arithmetic: how full the score fills it and the marks it has passed.
#pragma once

// The star bar marks light when the bar passes these percentages (strictly above).
inline constexpr float kStarPercents[3] = {48.0f, 59.0f, 88.0f};

// score / starScore in percent (float division); 0 when the level gives no star score.
inline float StarBarPercent(int score, int starScore) {
    if (starScore <= 0) return 0.0f;
    return static_cast<float>(score) / static_cast<float>(starScore) * 100.0f;
}

// How many star marks a bar at `percent` has passed: 0 to 3.
inline int StarsAtPercent(float percent) {
    int stars = 0;
    for (float mark : kStarPercents)
        if (percent > mark) ++stars;
    return stars;
}
