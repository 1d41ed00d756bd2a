// PassReport: aggregates the plays by level and draws the two panels with Cairo.
#include "PassReport.h"

#include <cairo.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <map>

#include "ReportText.h"

namespace {

// The panels stack as 70 + 380 + 90 + 380 = 920 pixels, which leaves 80 at the bottom for the
// level numbers and the axis title.
constexpr int kWidth = 1600, kHeight = 1000;
constexpr double kLeft = 90, kRight = 40, kTop = 70;
constexpr double kPanelHeight = 380, kPanelGap = 90;
constexpr int kBand = 10;

struct Rgb {
    double r, g, b;
};
constexpr Rgb kNeverWon{0.85, 0.15, 0.15};
// Per bot in the order played: its bars and its band line.
constexpr Rgb kWinBars[] = {{0.30, 0.55, 0.85}, {0.65, 0.65, 0.65}, {0.55, 0.75, 0.45}};
constexpr Rgb kBandLines[] = {{0.93, 0.49, 0.13}, {0.25, 0.25, 0.25}, {0.20, 0.50, 0.20}};
// Must not exceed the length of kWinBars or kBandLines, as both are indexed modulo this. A fourth
// bot would share the first one's colours.
constexpr int kBotColours = 3;
constexpr Rgb kMovesBar{0.35, 0.65, 0.40}, kSecondsBar{0.60, 0.45, 0.75};
constexpr Rgb kGrid{0.85, 0.85, 0.85}, kText{0.1, 0.1, 0.1};

void colour(cairo_t* cr, Rgb c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// Turns levels and shares into pixels. Both end levels get a slot, hence the + 1: levels 1 to 120
// get 1470 / 120 = 12.25 pixels each. Cairo's y grows downwards, so share 1 is the panel's top and
// share 0 its base: with top 70 and height 380, 0.75 lies at 165.
struct Panel {
    double top, height;
    int firstLevel, lastLevel;
    double slot() const { return (kWidth - kLeft - kRight) / (lastLevel - firstLevel + 1); }
    double x(int level) const { return kLeft + (level - firstLevel) * slot(); }
    double centre(int level) const { return x(level) + slot() / 2; }
    double y(double share) const { return top + height * (1 - share); }
};

// maxValue affects only the labels; lines are placed by share. With 100, 4 ticks and "%" it draws
// five lines, from 0% to 100%.
void axes(cairo_t* cr, const Panel& p, double maxValue, int ticks, const char* unit) {
    cairo_set_line_width(cr, 1);
    for (int t = 0; t <= ticks; ++t) {
        const double share = double(t) / ticks;
        colour(cr, kGrid);
        cairo_move_to(cr, kLeft, p.y(share));
        cairo_line_to(cr, kWidth - kRight, p.y(share));
        cairo_stroke(cr);
        colour(cr, kText);
        char label[32];
        std::snprintf(label, sizeof label, "%g%s", maxValue * share, unit);
        reportText(cr, kLeft - 8, p.y(share) + 4, label, 12, 1);
    }
    for (int level = p.firstLevel; level <= p.lastLevel; ++level) {
        // Numbers the first level and then each one that opens a band: a panel starting at 5 shows
        // 5, 11, 21 and so on.
        if (level != p.firstLevel && level % kBand != 1) continue;
        colour(cr, kText);
        reportText(cr, p.x(level), p.top + p.height + 16, std::to_string(level), 12);
    }
}

// Bot `index` of `bots` draws its bars in its share of each level's slot, each with a whisker
// over its 95 % interval.
void winBars(cairo_t* cr, const Panel& p, const std::vector<LevelPasses>& levels, int index,
             int bots) {
    // The 2 pixels taken off leave a gap of one on each side of the slot. On a wide span the share
    // gets thin: 320 levels and three bots give about 0.86 pixels, which the bar below rounds up
    // to 1 so that it stays visible.
    const double width = (p.slot() - 2) / bots;
    for (const LevelPasses& l : levels) {
        colour(cr, kWinBars[index % kBotColours]);
        const double left = p.x(l.level) + 1 + index * width, top = p.y(l.winRate());
        cairo_rectangle(cr, left, top, std::max(1.0, width), p.y(0) - top);
        cairo_fill(cr);
        const WinInterval ci = winInterval(l.wins, l.plays);
        colour(cr, kText);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, left + width / 2, p.y(ci.low));
        cairo_line_to(cr, left + width / 2, p.y(ci.high));
        cairo_stroke(cr);
        // Centred on the slot and not on the bot's bar, so bots that all failed a level draw their
        // marks on the same spot.
        if (l.wins == 0) {  // never won: a red triangle under the axis
            colour(cr, kNeverWon);
            const double cx = p.centre(l.level), base = p.y(0) + 2;
            cairo_move_to(cr, cx, base);
            cairo_line_to(cr, cx - 4, base + 8);
            cairo_line_to(cr, cx + 4, base + 8);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
}

// The band averages of one bot: levels 1-10, 11-20 ... each a point at its band's centre.
void bandLine(cairo_t* cr, const Panel& p, const std::vector<LevelPasses>& levels, Rgb line) {
    std::map<int, std::pair<double, int>> bands;
    for (const LevelPasses& l : levels) {
        // Subtracting 1 first puts level 10 in band 0 and level 11 in band 1. Each level weighs
        // the same in the average, however many plays it had.
        auto& [sum, count] = bands[(l.level - 1) / kBand];
        sum += l.winRate();
        ++count;
    }
    colour(cr, line);
    cairo_set_line_width(cr, 3);
    bool first = true;
    for (const auto& [band, sc] : bands) {
        // Clips the band to the levels shown, so the point sits over the middle of what is drawn:
        // a panel ending at 13 centres its last band on 11 to 13. Adding a slot to x(hi) reaches
        // that level's right edge.
        const int lo = std::max(p.firstLevel, band * kBand + 1);
        const int hi = std::min(p.lastLevel, band * kBand + kBand);
        const double cx = (p.x(lo) + p.x(hi) + p.slot()) / 2, cy = p.y(sc.first / sc.second);
        if (first)
            cairo_move_to(cr, cx, cy);
        else
            cairo_line_to(cr, cx, cy);
        first = false;
    }
    cairo_stroke(cr);
    // A second pass, because the whole line has to be stroked first: an arc added to the open path
    // would become part of the line. It also puts the dots and labels on top.
    for (const auto& [band, sc] : bands) {
        const int lo = std::max(p.firstLevel, band * kBand + 1);
        const int hi = std::min(p.lastLevel, band * kBand + kBand);
        const double cx = (p.x(lo) + p.x(hi) + p.slot()) / 2, cy = p.y(sc.first / sc.second);
        cairo_arc(cr, cx, cy, 4.5, 0, 6.2832);
        cairo_fill(cr);
        char label[16];
        std::snprintf(label, sizeof label, "%.0f%%", 100 * sc.first / sc.second);
        reportText(cr, cx, cy - 9, label, 12, 0.5);
    }
}

void movesPanel(cairo_t* cr, const Panel& p, const std::vector<LevelPasses>& levels) {
    axes(cr, p, 100, 4, "%");
    for (const LevelPasses& l : levels) {
        // Without a win there is no mean to show, and a limit of 0 can't be divided by.
        if (l.wins == 0 || l.limit <= 0) continue;
        colour(cr, l.movesLevel ? kMovesBar : kSecondsBar);
        // The cap keeps a bar inside the panel if the mean is above the limit. A mean of 18 moves
        // with a limit of 25 gives 0.72.
        const double y = p.y(std::min(1.0, l.usedAtWin / l.limit));
        cairo_rectangle(cr, p.x(l.level) + 1, y, std::max(1.0, p.slot() - 2), p.y(0) - y);
        cairo_fill(cr);
    }
}

// The colour box ends at y and rises 10 pixels from it, and the text starts 20 pixels to the right
// of x.
void legend(cairo_t* cr, double x, double y, Rgb c, const char* what) {
    colour(cr, c);
    cairo_rectangle(cr, x, y - 10, 14, 10);
    cairo_fill(cr);
    colour(cr, kText);
    reportText(cr, x + 20, y, what, 13);
}

}  // namespace

// Stays meaningful at the extremes, where a plain interval around p would shrink to nothing: 0
// wins in 10 plays gives about 0 to 0.28, and 5 in 10 about 0.24 to 0.76. No plays give an empty
// interval at 0, which avoids the division.
WinInterval winInterval(int wins, int plays) {
    if (plays <= 0) return {0, 0};
    constexpr double z = 1.96;
    const double n = plays, p = wins / n, z2 = z * z;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    // Rounding could push a bound slightly outside 0 to 1 when no play or every play was won.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// The order matters to writePassReport: it picks each bot's colours, and the first bot supplies
// the lower panel and the range of levels.
std::vector<BotKind> botsOf(const std::vector<PlayResult>& results) {
    std::vector<BotKind> bots;
    for (const PlayResult& r : results)
        if (std::find(bots.begin(), bots.end(), r.bot) == bots.end()) bots.push_back(r.bot);
    return bots;
}

// The map keeps the levels ascending, and writePassReport relies on that when it takes the first
// and last entries as the ends of its axis. The limit and its kind come from the level's last play
// in the results.
std::vector<LevelPasses> passesByLevel(const std::vector<PlayResult>& results, BotKind bot) {
    std::map<int, LevelPasses> byLevel;
    for (const PlayResult& r : results) {
        if (r.bot != bot) continue;
        LevelPasses& l = byLevel[r.level];
        l.level = r.level;
        ++l.plays;
        l.limit = r.limit;
        l.movesLevel = r.movesLevel;
        // Plays that were not won count towards the win rate but add nothing to usedAtWin.
        if (r.outcome != Outcome::Won) continue;
        ++l.wins;
        l.usedAtWin += r.usedAtWin;
    }
    std::vector<LevelPasses> out;
    for (auto& [level, l] : byLevel) {
        // Until here usedAtWin holds a sum; this makes it the mean. A level with no win keeps 0.
        if (l.wins) l.usedAtWin /= l.wins;
        out.push_back(l);
    }
    return out;
}

bool writePassReport(const std::vector<PlayResult>& results, const std::string& path) {
    const std::vector<BotKind> bots = botsOf(results);
    if (bots.empty()) return false;
    std::vector<std::vector<LevelPasses>> byBot;
    for (BotKind bot : bots) byBot.push_back(passesByLevel(results, bot));
    // Never empty, since botsOf lists only bots that have at least one result.
    const std::vector<LevelPasses>& levels = byBot.front();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    // A new RGB24 surface starts out black, so the page is painted white before anything else.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    std::uint32_t firstSeed = results.front().seed, lastSeed = firstSeed;
    for (const PlayResult& r : results) {
        firstSeed = std::min(firstSeed, r.seed);
        lastSeed = std::max(lastSeed, r.seed);
    }
    std::string title = "seeds " + std::to_string(firstSeed) + "-" + std::to_string(lastSeed);
    for (std::size_t b = 0; b < bots.size(); ++b) {
        int plays = 0, wins = 0, never = 0;
        for (const LevelPasses& l : byBot[b]) {
            plays += l.plays;
            wins += l.wins;
            // Adds 1 for a level with no win, as the comparison converts to 0 or 1.
            never += l.wins == 0;
        }
        char part[160];
        std::snprintf(part, sizeof part, "; %s bot: %d plays, %.1f%% won, %d of %zu never won",
                      botName(bots[b]), plays, plays ? 100.0 * wins / plays : 0.0, never,
                      byBot[b].size());
        title += part;
    }
    colour(cr, kText);
    reportText(cr, kLeft, 32, title, 17);

    const Panel win{kTop, kPanelHeight, levels.front().level, levels.back().level};
    // Takes its levels from the upper panel so that the columns of both line up; its top is at 70
    // + 380 + 90 = 540.
    const Panel moves{kTop + kPanelHeight + kPanelGap, kPanelHeight, win.firstLevel, win.lastLevel};
    reportText(cr, kLeft, win.top - 12, "win rate per level (95% interval)", 15);
    axes(cr, win, 100, 4, "%");
    // Each bot's two entries take 250 pixels, so three bots start at 430, 680 and 930, and "never
    // won" follows at 1180.
    double legendX = kLeft + 340;
    for (std::size_t b = 0; b < bots.size(); ++b) {
        const std::string name = botName(bots[b]);
        legend(cr, legendX, win.top - 12, kWinBars[b % kBotColours], name.c_str());
        legend(cr, legendX + 90, win.top - 12, kBandLines[b % kBotColours],
               (name + ", 10 levels").c_str());
        legendX += 250;
        winBars(cr, win, byBot[b], int(b), int(bots.size()));
    }
    // A loop of its own, so that the lines lie over the bars of all bots; drawn in the loop above,
    // a later bot's bars would cover an earlier line.
    for (std::size_t b = 0; b < bots.size(); ++b)
        bandLine(cr, win, byBot[b], kBandLines[b % kBotColours]);
    legend(cr, legendX, win.top - 12, kNeverWon, "never won");
    colour(cr, kText);
    reportText(cr, kLeft, moves.top - 12,
               "used at the win, share of the level's limit (mean of the wins, " +
                   std::string(botName(bots.front())) + " bot)",
               15);
    legend(cr, kLeft + 560, moves.top - 12, kMovesBar, "moves");
    legend(cr, kLeft + 640, moves.top - 12, kSecondsBar, "seconds (timed levels)");
    movesPanel(cr, moves, levels);
    colour(cr, kText);
    reportText(cr, kWidth / 2.0, kHeight - 14, "level", 14, 0.5);

    cairo_destroy(cr);
    // The surface outlives the context because it holds its own reference, and it must be written
    // before that is dropped. Cairo keeps errors in its objects, so a surface that could not be
    // created also shows up here as a failed write.
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}
