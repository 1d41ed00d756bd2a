// FrameStats: median and percentile of frame times, and the process's peak resident memory.
#include "engine/core/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

// Sorts a copy of the gathered times for each statistic, so frames_ keeps its arrival order and
// each median or percentile call costs a full sort.
std::vector<double> FrameStats::sorted() const {
    std::vector<double> s = frames_;
    std::sort(s.begin(), s.end());
    return s;
}

double FrameStats::median() const {
    if (frames_.empty()) return 0;
    const std::vector<double> s = sorted();
    const std::size_t n = s.size();
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}

double FrameStats::percentile95() const {
    if (frames_.empty()) return 0;
    const std::vector<double> s = sorted();
    // Ranks count from 1, hence the - 1 below. With 10 frames, 9.5 rounds up to rank 10, so s[9],
    // the slowest frame, is the answer.
    const auto rank = std::size_t(std::ceil(0.95 * double(s.size())));
    return s[std::max<std::size_t>(rank, 1) - 1];
}

std::string FrameStats::summary(double peakRssBytes) const {
    char text[160];
    // Times are kept in seconds and scaled to milliseconds here; snprintf cuts the text if it
    // outgrows the buffer.
    std::snprintf(text, sizeof text,
                  "frames %zu, median %.2f ms, 95th percentile %.2f ms, peak RSS %.1f MB", count(),
                  median() * 1e3, percentile95() * 1e3, peakRssBytes / 1e6);
    return text;
}

double peakResidentBytes() {
    rusage usage{};
    // A failed query reports 0 bytes rather than an error.
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return double(usage.ru_maxrss) * 1024.0;  // Linux counts kilobytes
}

}  // namespace engine
