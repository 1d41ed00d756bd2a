// AimReport: how near the generated levels' measured win shares come to the shares aimed at.
#pragma once

#include <string>
#include <vector>

#include "PlayResult.h"

struct AimSummary {
    int levels = 0;
    double meanMiss = 0;  // mean absolute miss, points
    double worstMiss = 0;
    int worstLevel = 0;  // map number
};

// Over the casual bot's plays of generated levels (the aim is the table's difficulty).
AimSummary aimSummary(const std::vector<PlayResult>& results);

// A PNG drawn with Cairo: per generated level its aimed share (a grey tick) and its measured
// share with its 95 % interval (a dot, red when it misses by more than 5 points); below, the
// misses as a histogram of whole points.
bool writeAimReport(const std::vector<PlayResult>& results, const std::string& path);
