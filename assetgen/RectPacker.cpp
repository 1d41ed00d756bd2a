// Maximal-rectangles packing: the free space is kept as every largest empty rectangle, and each
// step places the rectangle and spot that fit best of all those left.
#include "assetgen/RectPacker.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

namespace {

struct Rect {
    int x, y, w, h;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
};

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// The empty part of a bin as the list of its maximal empty rectangles (they overlap).
class FreeSpace {
public:
    FreeSpace(int w, int h) : rects_{{0, 0, w, h}} {}
    const std::vector<Rect>& rects() const { return rects_; }

    // Cuts `used` out of every free rectangle it touches, then drops the pieces that lie inside
    // another one. The untouched rectangles never contain each other, so only the pieces are
    // checked.
    void occupy(const Rect& used) {
        std::vector<Rect> kept, pieces;
        for (const Rect& f : rects_) {
            if (!overlaps(f, used)) {
                kept.push_back(f);
                continue;
            }
            if (used.x > f.x) pieces.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.right() < f.right())
                pieces.push_back({used.right(), f.y, f.right() - used.right(), f.h});
            if (used.y > f.y) pieces.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.bottom() < f.bottom())
                pieces.push_back({f.x, used.bottom(), f.w, f.bottom() - used.bottom()});
        }
        const size_t untouched = kept.size();
        for (size_t i = 0; i < pieces.size(); ++i) {
            auto holds = [&](const Rect& r) { return contains(r, pieces[i]); };
            bool inside = std::any_of(kept.begin(), kept.begin() + untouched, holds);
            // Of two equal pieces the first is kept.
            for (size_t j = 0; j < pieces.size() && !inside; ++j)
                inside = j != i && contains(pieces[j], pieces[i]) &&
                         (j < i || !contains(pieces[i], pieces[j]));
            if (!inside) kept.push_back(pieces[i]);
        }
        rects_ = std::move(kept);
    }

private:
    std::vector<Rect> rects_;
};

enum class Fit {
    BottomLeft,  // the lowest top edge, then the leftmost: fills a bin of open height
    ShortSide,   // the least room left along the tighter side: fills a bin of fixed size
};

struct Score {
    long first, second;
    bool operator<(const Score& o) const {
        return first != o.first ? first < o.first : second < o.second;
    }
};

Score score(Fit fit, const Rect& f, const RectSize& s) {
    if (fit == Fit::BottomLeft) return {f.y + s.h, f.x};
    const long dw = f.w - s.w, dh = f.h - s.h;
    return {std::min(dw, dh), std::max(dw, dh)};
}

bool sameSize(const RectSize& a, const RectSize& b) {
    return a.w == b.w && a.h == b.h;
}

// Places every size in a bin of binW x binH, each step the size and free rectangle that score
// best; the rectangles, or empty when one does not fit. Ties go to the size earlier in `order`
// (equal sizes must be next to each other in it), then to the earlier free rectangle.
std::optional<std::vector<Rect>> packBin(const std::vector<RectSize>& sizes,
                                         const std::vector<int>& order, int binW, int binH,
                                         Fit fit) {
    FreeSpace space(binW, binH);
    std::vector<Rect> placed(sizes.size());
    std::vector<int> left = order;
    while (!left.empty()) {
        size_t bestItem = 0;
        Rect bestSpot{};
        Score best{};
        bool found = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const RectSize& s = sizes[left[i]];
            // An equal size scores the same everywhere and would lose the tie.
            if (i > 0 && sameSize(s, sizes[left[i - 1]])) continue;
            for (const Rect& f : space.rects()) {
                if (s.w > f.w || s.h > f.h) continue;
                Score sc = score(fit, f, s);
                if (!found || sc < best) {
                    found = true;
                    best = sc;
                    bestItem = i;
                    bestSpot = {f.x, f.y, s.w, s.h};
                }
            }
        }
        if (!found) return std::nullopt;
        placed[left[bestItem]] = bestSpot;
        space.occupy(bestSpot);
        left.erase(left.begin() + long(bestItem));
    }
    return placed;
}

int roundUp(int v, int step) {
    return (v + step - 1) / step * step;
}

long areaOf(const RectLayout& l) {
    return long(l.width) * l.height;
}

// Smaller area, then the squarer sheet, then the narrower.
bool better(const RectLayout& a, const RectLayout& b) {
    if (areaOf(a) != areaOf(b)) return areaOf(a) < areaOf(b);
    int la = std::max(a.width, a.height), lb = std::max(b.width, b.height);
    if (la != lb) return la < lb;
    return a.width < b.width;
}

// The sizes grown by the gap each rectangle keeps to its right and below; the bin is the sheet
// less the gap along its top and left edges.
class Packer {
public:
    Packer(const std::vector<RectSize>& sizes, const PackRules& rules) : rules_(rules) {
        const int g = rules.gap;
        for (const RectSize& s : sizes) {
            grown_.push_back({s.w + g, s.h + g});
            area_ += long(s.w + g) * (s.h + g);
            widest_ = std::max(widest_, s.w + g);
            tallest_ = std::max(tallest_, s.h + g);
        }
        order_.resize(sizes.size());
        std::iota(order_.begin(), order_.end(), 0);
        // Taller, then wider first: the big rectangles take their places while there is room.
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            if (grown_[a].h != grown_[b].h) return grown_[a].h > grown_[b].h;
            return grown_[a].w > grown_[b].w;
        });
    }

    std::optional<RectLayout> smallest() {
        const int step = rules_.sideStep;
        for (int w = roundUp(widest_ + rules_.gap, step); w <= rules_.longestSide; w += step)
            tryWidth(w);
        return best_;
    }

private:
    void consider(std::optional<RectLayout> l) {
        if (l && l->height <= rules_.longestSide && (!best_ || better(*l, *best_)))
            best_ = std::move(l);
    }

    // Bottom-left in a bin as tall as allowed gives a first height; then a binary search for
    // the lowest height the short-side rule still fits everything in, among the heights that
    // would beat the best sheet so far.
    void tryWidth(int w) {
        const int step = rules_.sideStep, g = rules_.gap;
        std::optional<RectLayout> open = layout(w, rules_.longestSide, Fit::BottomLeft);
        if (!open) return;
        consider(open);
        long fewestRows = (area_ + (w - g) - 1) / (w - g);
        int lo = roundUp(int(std::max<long>(tallest_, fewestRows)) + g, step);
        int hi = int(std::min<long>(open->height - step, (areaOf(*best_) - 1) / w)) / step * step;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / step / 2 * step;
            std::optional<RectLayout> fixed = layout(w, mid, Fit::ShortSide);
            if (fixed)
                hi = mid - step;
            else
                lo = mid + step;
            consider(std::move(fixed));
        }
    }

    // The layout of every rectangle in a sheet `w` wide and at most `h` high, its height cut
    // to what it uses.
    std::optional<RectLayout> layout(int w, int h, Fit fit) const {
        const int g = rules_.gap;
        auto rects = packBin(grown_, order_, w - g, h - g, fit);
        if (!rects) return std::nullopt;
        RectLayout l;
        l.width = w;
        int used = 0;
        for (const Rect& r : *rects) {
            l.places.push_back({r.x + g, r.y + g});
            used = std::max(used, r.bottom());
        }
        l.height = roundUp(used + g, rules_.sideStep);
        return l;
    }

    PackRules rules_;
    std::vector<RectSize> grown_;
    std::vector<int> order_;
    long area_ = 0;
    int widest_ = 0, tallest_ = 0;
    std::optional<RectLayout> best_;
};

}  // namespace

std::optional<RectLayout> packRects(const std::vector<RectSize>& sizes, const PackRules& rules) {
    return Packer(sizes, rules).smallest();
}

}  // namespace assetgen
