// AimReport: aimed against measured win shares of the generated levels, drawn with Cairo.
#include "AimReport.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "PassReport.h"
#include "ReportText.h"
#include "game/board/GeneratedLevels.h"

namespace {

// Turns playtest results into a comparison of aimed and measured win shares. measuredLevels keeps
// the casual bot's plays of tabled levels and totals them per map number. aimSummary and
// writeAimReport both start from those totals, so the title's mean and worst miss rest on the same
// levels as the picture. The picture has two panels with one horizontal extent: a dot and interval
// per level on top, a histogram of the misses below. Nothing is kept between calls.
constexpr int kWidth = 1600, kHeight = 900;
constexpr double kLeft = 90, kRight = 40, kTop = 70, kPanel = 440, kBottomTop = 620;
constexpr double kBottomHeight = 200;
constexpr int kHistogramPoints = 12;

struct Measured {
    int number;
    int aim;
    int wins, plays;
    // With no plays this gives 0 instead of dividing by zero.
    double share() const { return plays ? double(wins) / plays : 0; }
    // In points, and positive when the level is won more often than aimed: 130 wins in 200 plays
    // against an aim of 60 is 65 - 60 = +5.
    double miss() const { return 100 * share() - aim; }
};

std::vector<Measured> measuredLevels(const std::vector<PlayResult>& results) {
    // Ordered by map number, so the list comes out ascending; writeAimReport takes front() and
    // back() as the lowest and highest level.
    std::map<int, Measured> byLevel;
    for (const PlayResult& r : results) {
        // This filter must come before the table lookup below, which indexes kGeneratedLimits by
        // the level's number.
        if (r.bot != BotKind::Casual || !isTabledLevel(r.level)) continue;
        const int number = mapNumberOf(r.level);
        // The aim is stored when a level is first met; later plays of it find the same entry and
        // only add to its counts.
        auto [it, fresh] = byLevel.try_emplace(
            number,
            Measured{number, kGeneratedLimits[number - kFirstGeneratedNumber].difficulty, 0, 0});
        it->second.plays += 1;
        it->second.wins += r.outcome == Outcome::Won;
    }
    std::vector<Measured> levels;
    for (const auto& [number, m] : byLevel) levels.push_back(m);
    return levels;
}

}  // namespace

AimSummary aimSummary(const std::vector<PlayResult>& results) {
    AimSummary s;
    for (const Measured& m : measuredLevels(results)) {
        const double miss = std::fabs(m.miss());
        s.meanMiss += miss;
        // The strict comparison keeps the lowest-numbered level on a tie. When no level misses at
        // all, worstLevel stays 0.
        if (miss > s.worstMiss) s.worstMiss = miss, s.worstLevel = m.number;
        ++s.levels;
    }
    // meanMiss holds the sum until here; without levels it stays 0.
    if (s.levels) s.meanMiss /= s.levels;
    return s;
}

bool writeAimReport(const std::vector<PlayResult>& results, const std::string& path) {
    const std::vector<Measured> levels = measuredLevels(results);
    // Returns before any Cairo object exists, so there is nothing to release. The front() and
    // back() calls below need a non-empty list.
    if (levels.empty()) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    const AimSummary sum = aimSummary(results);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    char title[200];
    std::snprintf(title, sizeof title,
                  "Generated levels %d-%d: casual win share, aimed (grey) and measured on %d "
                  "plays each (95 %% interval); mean miss %.1f points, worst %.1f (level %d)",
                  levels.front().number, levels.back().number, levels.front().plays, sum.meanMiss,
                  sum.worstMiss, sum.worstLevel);
    reportText(cr, kLeft, 36, title, 17);

    // The axis spans the lowest to the highest number, so a level without plays leaves an empty
    // slot. For 100 levels a slot is (1600 - 90 - 40) / 100 = 14.7 pixels, and the first level is
    // centred at 90 + 7.35.
    const int first = levels.front().number, count = levels.back().number - first + 1;
    const double slot = (kWidth - kLeft - kRight) / count;
    auto x = [&](int number) { return kLeft + (number - first + 0.5) * slot; };
    // Cairo's y grows downwards, hence 1 - share: a share of 1 lies at 70, 0 at 510, and 0.65 at
    // 70 + 440 * 0.35 = 224.
    auto y = [&](double share) { return kTop + kPanel * (1 - share); };
    cairo_set_line_width(cr, 1);
    for (int t = 0; t <= 10; ++t) {
        cairo_set_source_rgb(cr, 0.87, 0.87, 0.87);
        cairo_move_to(cr, kLeft, y(t / 10.0));
        cairo_line_to(cr, kWidth - kRight, y(t / 10.0));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        reportText(cr, kLeft - 8, y(t / 10.0) + 4, std::to_string(t * 10) + "%", 12, 1);
    }
    for (int number = first; number < first + count; number += 10)
        reportText(cr, x(number), y(0) + 18, std::to_string(number), 12, 0.5);
    for (const Measured& m : levels) {
        // The tick goes down first so that the interval and the dot lie over it.
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, x(m.number) - slot / 2, y(m.aim / 100.0));
        cairo_line_to(cr, x(m.number) + slot / 2, y(m.aim / 100.0));
        cairo_stroke(cr);
        const WinInterval ci = winInterval(m.wins, m.plays);
        // Misses either way count; the header's 5 points must match this limit and the histogram's
        // below.
        const bool off = std::fabs(m.miss()) > 5;
        cairo_set_source_rgb(cr, off ? 0.85 : 0.2, off ? 0.15 : 0.4, off ? 0.15 : 0.8);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x(m.number), y(ci.low));
        cairo_line_to(cr, x(m.number), y(ci.high));
        cairo_stroke(cr);
        // cairo_stroke has cleared the path, so no line joins the interval to the dot.
        cairo_arc(cr, x(m.number), y(m.share()), 2.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }

    // The misses, whole points from -12 to +12.
    std::map<int, int> bins;
    // Starts at 1 because the bar heights are divided by it.
    int most = 1;
    for (const Measured& m : levels) {
        // Misses beyond the range gather in the outer bins: -17.4 rounds to -17 and is counted at
        // -12.
        const int bin = std::clamp(int(std::lround(m.miss())), -kHistogramPoints, kHistogramPoints);
        most = std::max(most, ++bins[bin]);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    reportText(cr, kLeft, kBottomTop - 16, "measured less aimed, points (levels per whole point)",
               15);
    // One bin for each whole point from -12 to 12 makes 25, each 1470 / 25 = 58.8 pixels wide.
    const double binWidth = (kWidth - kLeft - kRight) / (2 * kHistogramPoints + 1);
    for (int b = -kHistogramPoints; b <= kHistogramPoints; ++b) {
        const double left = kLeft + (b + kHistogramPoints) * binWidth;
        // The fullest bin takes the whole 200 pixels; with 6 levels there, a bin of 3 is 100 high.
        // Looking up an absent bin adds it with a count of 0.
        const double height = kBottomHeight * bins[b] / most;
        // Judged on the rounded miss: 5.4 falls in bin 5 and keeps the blue bar, though its dot
        // above is red.
        const bool off = std::abs(b) > 5;
        cairo_set_source_rgb(cr, off ? 0.85 : 0.3, off ? 0.3 : 0.55, off ? 0.3 : 0.85);
        cairo_rectangle(cr, left + 2, kBottomTop + kBottomHeight - height, binWidth - 4, height);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        reportText(cr, left + binWidth / 2, kBottomTop + kBottomHeight + 18, std::to_string(b), 12,
                   0.5);
        if (bins[b])
            reportText(cr, left + binWidth / 2, kBottomTop + kBottomHeight - height - 4,
                       std::to_string(bins[b]), 11, 0.5);
    }
    cairo_surface_flush(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}
