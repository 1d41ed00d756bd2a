// FrameStats: frame times gathered over a run, and the summary --frame-stats prints at exit.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    void add(double seconds) { frames_.push_back(seconds); }
    std::size_t count() const { return frames_.size(); }
    // The middle frame time (the mean of the two middle ones for an even count); 0 when empty.
    double median() const;
    // The nearest-rank 95th percentile: 95 % of the frames took at most this long.
    double percentile95() const;
    // "frames 600, median 4.21 ms, 95th percentile 6.80 ms, peak RSS 148.2 MB"
    std::string summary(double peakRssBytes) const;

private:
    std::vector<double> sorted() const;
    std::vector<double> frames_;
};

// The most resident memory this process has held so far, in bytes.
double peakResidentBytes();

}  // namespace engine
