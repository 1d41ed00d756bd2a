// FrameStats: the median and nearest-rank 95th percentile of frame times, and the summary line.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameStats.h"

using engine::FrameStats;

namespace {

// Adds frame times in seconds to a FrameStats and checks the median, the 95th percentile and the
// summary text made from them.
TEST(FrameStats, MedianAndPercentileOfUnsortedTimes) {
    struct Case {
        std::vector<double> frames;
        double median, p95;
    };
    std::vector<double> hundred;
    // Added from longest to shortest, so reading values by arrival order would give wrong results.
    for (int i = 100; i >= 1; --i) hundred.push_back(i / 1000.0);
    // With an even count the median is the mean of the middle two: 0.050 and 0.051 give 0.0505. No
    // frames at all give 0.
    const Case cases[] = {
        {{}, 0, 0},
        {{0.004}, 0.004, 0.004},
        {{0.006, 0.002}, 0.004, 0.006},
        {{0.003, 0.001, 0.002}, 0.002, 0.003},
        {hundred, 0.0505, 0.095},  // 95 of the 100 frames took at most 95 ms
    };
    for (const Case& c : cases) {
        FrameStats stats;
        for (double f : c.frames) stats.add(f);
        SCOPED_TRACE(c.frames.size());
        EXPECT_DOUBLE_EQ(stats.median(), c.median);
        EXPECT_DOUBLE_EQ(stats.percentile95(), c.p95);
    }
}

TEST(FrameStats, SummaryInMillisecondsAndMegabytes) {
    FrameStats stats;
    for (double f : {0.004, 0.005, 0.006}) stats.add(f);
    // A megabyte is a million bytes here, so 148.2e6 prints as 148.2 MB.
    EXPECT_EQ(stats.summary(148.2e6),
              "frames 3, median 5.00 ms, 95th percentile 6.00 ms, peak RSS 148.2 MB");
    EXPECT_GT(engine::peakResidentBytes(), 1e6);
}

}  // namespace
