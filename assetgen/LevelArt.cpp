// Art named by the level maps: hidden pictures (object group "objhide", the object's name plus
// ".png") and help hint cards (property "HelpFileName" of "objhelp").
#include <algorithm>
#include <cmath>
#include <functional>

#include "assetgen/Painters.h"
#include "assetgen/Palette.h"
#include "assetgen/UiKit.h"
#include "game/play/HelpCards.h"

namespace assetgen {

namespace {

// Paints the hidden pictures and the help cards and adds them to the sprite sheet as frames. A
// picture is a drawing function run over a rounded backdrop, given only the size of its box, so
// its proportions follow the number of cells. The cards come second because some of their icons
// are copies of frames found by name in the set, one of them a hidden picture added just before.
// The other frames named there must be in the set before this code runs, since a name that is not
// found draws nothing.
constexpr int kCell = 60;  // a picture covers whole cells and is shown at scale 1
// A help card's text keeps 22 points from the icon's slot and from the right border.
constexpr double kHelpTextLeft = 112, kHelpTextRight = 394;

using Draw = void (*)(cairo_t*, double w, double h);

void lantern(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w / 2, 8);
    cairo_line_to(cr, w / 2, 22);
    setColour(cr, tone::woodDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2 + 6);
    // The squash applies only while the circle is traced. Restoring the context keeps the path, so
    // the rim is stroked at an even width around the ellipse.
    cairo_scale(cr, 1.0, 0.85);
    cairo_arc(cr, 0, 0, w * 0.38, 0, 2 * M_PI);
    cairo_restore(cr);
    glossyFill(cr, hex(0xF03A2A), w / 2, h / 2, w * 0.4, 4);
    // The two gold bands come after the body and cover its top and bottom edges: in a 120 x 120
    // box the body spans about 27 to 105, and the bands are centred at 26.4 and 103.2.
    for (double y : {h * 0.22, h * 0.86}) {
        roundedRect(cr, w * 0.32, y - 6, w * 0.36, 12, 4);
        glossyFill(cr, tone::gold, w / 2, y, w * 0.2, 2);
    }
    glow(cr, w / 2, h / 2 + 6, w * 0.22, hex(0xFFE080), 0.7);
}

void shell(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.5, h * 0.9);
    cairo_curve_to(cr, w * 0.05, h * 0.85, w * 0.02, h * 0.2, w * 0.5, h * 0.12);
    cairo_curve_to(cr, w * 0.98, h * 0.2, w * 0.95, h * 0.85, w * 0.5, h * 0.9);
    glossyFill(cr, hex(0xFFB0A0), w / 2, h / 2, w * 0.5, 4);
    // The seven ribs share one path and one stroke, so the translucent colour does not build up
    // where they meet at the base.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, w * 0.5, h * 0.88);
        cairo_line_to(cr, w * (0.5 + i * 0.12), h * 0.18);
    }
    setColour(cr, hex(0xD06850), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void kite(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.5, h * 0.06);
    cairo_line_to(cr, w * 0.92, h * 0.36);
    cairo_line_to(cr, w * 0.5, h * 0.7);
    cairo_line_to(cr, w * 0.08, h * 0.36);
    cairo_close_path(cr);
    glossyFill(cr, hex(0x3AB0FF), w / 2, h * 0.36, w * 0.45, 4);
    // The glossy fill has used up the outline, so the crossed spars are traced afresh from the
    // same corner points.
    cairo_move_to(cr, w * 0.5, h * 0.06);
    cairo_line_to(cr, w * 0.5, h * 0.7);
    cairo_move_to(cr, w * 0.08, h * 0.36);
    cairo_line_to(cr, w * 0.92, h * 0.36);
    setColour(cr, tone::white, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.5, h * 0.7);
    cairo_curve_to(cr, w * 0.2, h * 0.8, w * 0.8, h * 0.88, w * 0.45, h * 0.97);
    setColour(cr, tone::woodDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Each bow is stroked inside the loop because each takes its own piece colour. They alternate
    // sides at x = 0.38w, 0.58w and 0.38w, going down the tail.
    for (int i = 0; i < 3; ++i) {
        double y = h * (0.78 + i * 0.07), x = w * (0.38 + (i % 2) * 0.2);
        cairo_move_to(cr, x - 8, y - 6);
        cairo_line_to(cr, x + 8, y + 6);
        cairo_move_to(cr, x + 8, y - 6);
        cairo_line_to(cr, x - 8, y + 6);
        setColour(cr, pieceLook(i + 1).colour);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

void boat(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.08, h * 0.62);
    cairo_line_to(cr, w * 0.92, h * 0.62);
    cairo_line_to(cr, w * 0.78, h * 0.88);
    cairo_line_to(cr, w * 0.22, h * 0.88);
    cairo_close_path(cr);
    glossyFill(cr, hex(0xC07038), w / 2, h * 0.75, w * 0.45, 4);
    cairo_move_to(cr, w * 0.5, h * 0.08);
    cairo_line_to(cr, w * 0.5, h * 0.62);
    setColour(cr, tone::woodDark);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The sails start 0.03w to either side of the mast, which keeps it visible between them: 5.4
    // points each way in a box 180 wide.
    cairo_move_to(cr, w * 0.53, h * 0.1);
    cairo_line_to(cr, w * 0.85, h * 0.55);
    cairo_line_to(cr, w * 0.53, h * 0.55);
    cairo_close_path(cr);
    glossyFill(cr, hex(0xFFF4E0), w * 0.65, h * 0.35, w * 0.3, 3);
    cairo_move_to(cr, w * 0.47, h * 0.18);
    cairo_line_to(cr, w * 0.2, h * 0.55);
    cairo_line_to(cr, w * 0.47, h * 0.55);
    cairo_close_path(cr);
    glossyFill(cr, hex(0xFF6060), w * 0.38, h * 0.4, w * 0.2, 3);
}

void flower(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h * 0.45, r = std::min(w, h) * 0.2;
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        cairo_arc(cr, cx + std::cos(a) * r * 1.2, cy + std::sin(a) * r * 1.2, r * 0.85, 0,
                  2 * M_PI);
        // Petals share one gradient centred on the flower, so the shading runs across the whole
        // bloom rather than repeating in each petal. They are filled one at a time, so a later
        // petal overlaps the rim of the one before.
        glossyFill(cr, hex(0xFF7AC0), cx, cy, r * 2.2, 3);
    }
    // Petals begin 1.2r - 0.85r = 0.35r from the middle, so this 0.8r disc hides their inner ends
    // and must follow them.
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
    glossyFill(cr, tone::gold, cx, cy, r, 3);
    // The stem is drawn last and would cover the petals if it started higher. The notch between
    // the two lower petals ends about 1.64r below the centre, just above this start.
    cairo_move_to(cr, cx, cy + r * 1.8);
    cairo_line_to(cr, cx, h * 0.97);
    setColour(cr, hex(0x3A9A30));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void star(cairo_t* cr, double w, double h) {
    drawStar(cr, w / 2, h / 2 + 4, std::min(w, h) * 0.45, tone::gold);
}

void moon(cairo_t* cr, double w, double h) {
    double r = std::min(w, h) * 0.42;
    cairo_save(cr);
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    // The offset disc sticks out past the main one, and even-odd filling would paint that part as
    // well, so drawing is first limited to the main disc. Clipping uses up the path, which is why
    // the disc is traced again. The final restore undoes both the clip and the fill rule.
    cairo_clip(cr);
    // inside the disc and outside the offset disc: a crescent
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2 + r * 0.45, h / 2 - r * 0.25, r * 0.8, 0, 2 * M_PI);
    glossyFill(cr, hex(0xFFE870), w / 2, h / 2, r, 0);
    cairo_restore(cr);
}

// Sizes are in points, so 3 x 2 cells give a 180 x 120 box at any drawing scale. Filling the
// backdrop empties the path, and the drawing functions rely on that when they begin.
Canvas picture(int cols, int rows, Draw draw, Rgb backdrop) {
    int w = cols * kCell, h = rows * kCell;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 2, w - 4, h - 4, 12);
    setColour(cr, backdrop, 0.85);
    cairo_fill(cr);
    draw(cr, w, h);
    return c;
}

// A card: what it teaches in the icon's place (drawn by `icon` around the slot's centre, or left
// to the game for the cards about the chain itself) and two lines at the one size all cards share.
Canvas helpCard(const std::string& line1, const std::string& line2, double size,
                const std::function<void(cairo_t*, double, double, double)>& icon) {
    Canvas c(420, 120);
    cairo_t* cr = c.cr();
    // The shadow reaches down to y = 116, while the body painted over it ends at 110 and its
    // border at 112.5, so a thin dark strip shows along the bottom.
    roundedRect(cr, 4, 8, 412, 108, 26);
    setColour(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    roundedRect(cr, 4, 4, 412, 106, 26);
    setColour(cr, tone::cream, 0.97);
    cairo_fill_preserve(cr);
    setColour(cr, tone::wood);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_arc(cr, kHelpCardIconX, kHelpCardIconY, 38, 0, 2 * M_PI);
    setColour(cr, tone::wood, 0.18);
    cairo_fill(cr);
    // An icon made from nullptr is an empty function and calling it would throw, so such a card
    // keeps just the tinted disc.
    if (icon) icon(cr, kHelpCardIconX, kHelpCardIconY, kHelpCardIconSize);
    const double mid = (kHelpTextLeft + kHelpTextRight) / 2;
    // The card body spans y = 4 to 110, so a single line sits at its middle, 57; two lines sit at
    // 40 and 76, around nearly the same height.
    text(cr, line1, mid, line2.empty() ? 57 : 40, size, tone::navy, tone::white, 0);
    if (!line2.empty()) text(cr, line2, mid, 76, size, tone::navy, tone::white, 0);
    return c;
}

// Draws a picture already made (a frame of the set) fitted into a square of `side` at (cx, cy).
void drawPictureOf(cairo_t* cr, const AssetSet& set, const std::string& name, double cx, double cy,
                   double side, double alpha = 1) {
    // The first picture with the name wins. The longer side decides the factor, which may also
    // enlarge: a 60 x 90 frame fitted into 45 gets 0.5 and is drawn 30 x 45, centred on the point.
    for (const PictureRef& p : set.pictures()) {
        if (p.name != name) continue;
        const double w = p.canvas->width(), h = p.canvas->height();
        const double k = side / std::max(w, h);
        cairo_save(cr);
        cairo_translate(cr, cx - w * k / 2, cy - h * k / 2);
        cairo_scale(cr, k, k);
        cairo_surface_flush(p.canvas->surface());
        cairo_set_source_surface(cr, p.canvas->surface(), 0, 0);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        return;
    }
}

}  // namespace

void paintLevelArt(AssetSet& set) {
    struct Pic {
        const char* name;
        int cols, rows;
        Draw draw;
        unsigned backdrop;
    };
    const Pic pics[] = {
        {"hide_lantern", 2, 2, lantern, 0x30406A}, {"hide_shell", 3, 2, shell, 0x8AD8F0},
        {"hide_kite", 2, 3, kite, 0xBFEAFF},       {"hide_boat", 3, 2, boat, 0x6AB8F0},
        {"hide_flower", 3, 2, flower, 0xB8F0A0},   {"hide_star", 2, 2, star, 0x28306A},
        {"hide_moon", 2, 2, moon, 0x1C2458},
    };
    for (const auto& p : pics)
        set.addFrame(kSheetSprite, std::string(p.name) + ".png",
                     picture(p.cols, p.rows, p.draw, hex(p.backdrop)), 1.0,
                     "hidden picture, " + std::to_string(p.cols) + " x " + std::to_string(p.rows) +
                         " cells");

    using Icon = std::function<void(cairo_t*, double, double, double)>;
    auto frame = [&set](const std::string& name, double scale = 1) -> Icon {
        // The icon runs after the outer lambda has returned, so it holds its own copies of name
        // and scale. The set is held by reference, which is enough because the icons are used and
        // destroyed within this function.
        return [&set, name, scale](cairo_t* cr, double x, double y, double side) {
            drawPictureOf(cr, set, name, x, y, side * scale);
        };
    };
    auto numberPiece = [](int colour) -> Icon {
        // The digit is the same on each number card; the parameter chooses only the piece beneath
        // its white disc.
        return [colour](cairo_t* cr, double x, double y, double side) {
            drawPiece(cr, colour, x, y, side * 0.9);
            cairo_arc(cr, x, y, side * 0.22, 0, 2 * M_PI);
            setColour(cr, tone::white);
            cairo_fill(cr);
            text(cr, "3", x, y, side * 0.3, tone::navy, tone::white, 0);
        };
    };
    struct Help {
        const char* name;
        const char* line1;
        const char* line2;
        Icon icon;
    };
    const Help helps[] = {
        {"help_colour", "Collect the colours", "shown at the top!", nullptr},
        {"help_diagonal", "Diagonal steps", "link too!", nullptr},
        {"help_drop", "Bring the cats", "to the bottom row!", frame("mu_djmao.png")},
        {"help_hide", "Clear the covers", "to find the picture!", frame("hide_flower.png")},
        {"help_ice", "Clear next to the ice", "to break it!", frame("mu_ice1.png")},
        {"help_land", "Clear the pieces", "standing on land!", frame("mu_land1.png")},
        {"help_landice", "Break the ice", "to reach the land!",
         [&set](cairo_t* cr, double x, double y, double side) {
             // Land goes first, so the smaller, slightly transparent ice leaves it visible both
             // around and through itself.
             drawPictureOf(cr, set, "mu_land1.png", x, y, side);
             drawPictureOf(cr, set, "mu_ice1.png", x, y, side * 0.8, 0.85);
         }},
        {"help_line", "Lines block links", "and break when hit!",
         [&set](cairo_t* cr, double x, double y, double side) {
             // The two pieces span 0.495 of the side to the left and right, leaving a gap of 0.09
             // between them; the line is drawn last, on top.
             drawPiece(cr, 3, x - side * 0.27, y, side * 0.45);
             drawPiece(cr, 3, x + side * 0.27, y, side * 0.45);
             drawPictureOf(cr, set, "lineshu1.png", x, y, side);
         }},
        {"help_link", "Drag through 3 or more", "pieces of one colour!", nullptr},
        {"help_monster", "Hit the monsters", "before they spread!", frame("mu_guaiwu1.png")},
        {"help_mud", "Clear next to the mud", "to wash it away!", frame("mu_nikuan1.png")},
        {"help_number", "Chains wear", "the number down!", numberPiece(5)},
        {"help_number_link", "Number pieces link too:", "each chain counts down!", numberPiece(2)},
        {"help_path", "The conveyor moves", "everything on it!", frame("road1.png")},
        {"help_portal", "Pieces fall through", "the portals!",
         [&set](cairo_t* cr, double x, double y, double side) {
             // The gate follows the piece, so it lies in front wherever the two overlap.
             drawPiece(cr, 4, x, y - side * 0.12, side * 0.55);
             drawPictureOf(cr, set, "map_gate0.png", x, y + side * 0.22, side);
         }},
        {"help_prop", "Link 7 or more", "to make a prop!", frame("dj_heng.png")},
        {"help_time", "Beat the clock!", "Every second counts.",
         [](cairo_t* cr, double x, double y, double side) { drawClock(cr, x, y, side * 0.48); }},
    };
    // One text size for every card: the largest at which the longest line of any card fits.
    Canvas probe(1, 1);
    double size = 26;
    for (const Help& h : helps)
        while (size > 14 &&
               std::max(textWidth(probe.cr(), h.line1, size),
                        textWidth(probe.cr(), h.line2, size)) > kHelpTextRight - kHelpTextLeft)
            size -= 1;
    // A second pass, because the shared size is known only after the last card has been measured.
    // The card is finished before addFrame is entered, so an icon's walk through the set's
    // pictures is over before the set changes.
    for (const Help& h : helps) {
        const std::string file = std::string(h.name) + ".png";
        set.addFrame(
            kSheetSprite, file,
            helpCard(h.line1, h.line2, size, helpCardShowsChainPiece(file) ? nullptr : h.icon), 1.0,
            "help hint card");
    }
}

}  // namespace assetgen
