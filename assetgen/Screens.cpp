// Screen art and layouts: the loading scene, the main menu, the level map, the HUD and the
// target, pause, win, game-over and video-offer dialogs.
//
// Dialog layouts put their origin at the screen centre (the game places the root at the centre
// with the root's default anchor), so their children are laid out in points around (0, 0). The
// menu and the HUD use percent positions so they follow the screen's size.
#include <cmath>

#include "assetgen/NodeJson.h"
#include "assetgen/Painters.h"
#include "assetgen/Palette.h"
#include "assetgen/UiKit.h"
#include "game/play/HudTargetSlots.h"

namespace assetgen {

namespace {

// Draws the game's screen art with Cairo and describes the screens that show it as node trees. The
// drawing helpers return canvases, the layout functions return trees that name pictures by file,
// and paintScreens at the end hands both to the asset set, the pictures first. A layout and its
// pictures are tied only by those name strings and by the sizes its positions assume, so a renamed
// or resized picture means a change in both places. The HUD's panels also take their edges from
// constants shared with the play scene.
const Rgb kGreen = hex(0x4CC83A);
const Rgb kOrange = hex(0xFF9A1F);
const Rgb kBlue = hex(0x2E9BFF);
const Rgb kPink = hex(0xFF5FA0);
const Rgb kPurple = hex(0x9A5CFF);

using Icon = std::function<void(cairo_t*, double, double, double)>;

// A negative count means a locked level and draws the padlock; 0 to 3 is the number of gold stars.
// A count above 3 would look like 3, since the loop has three places. paintScreens passes -1 for
// suo.png and 0 to 3 for the xing pictures.
Canvas levelButton(int stars) {
    Canvas c(90, 90);
    cairo_t* cr = c.cr();
    bool locked = stars < 0;
    Rgb base = locked ? hex(0x9AA4B8) : hex(0x3AA8FF);
    // This darker plate ends at y 87 and the face painted over it at 81, so a lip of 6 pixels
    // shows below and makes the button look raised. Painted later, the plate would hide the face.
    roundedRect(cr, 5, 9, 80, 78, 20);
    setColour(cr, darker(base, 0.5));
    cairo_fill(cr);
    roundedRect(cr, 5, 5, 80, 76, 20);
    glossyFill(cr, base, 45, 40, 50, 3);
    highlight(cr, 45, 20, 60, 18, 0.5);
    if (locked) {
        // The lock sits high: the game writes the level's number below it.
        cairo_new_path(cr);
        // cairo_arc draws a line from the current point to its start if there is one, hence the
        // new path above. With y growing downwards, pi to 2 pi is the upper half of the circle.
        // The ends of the shackle lie at y 29, the top edge of the body, which is painted after it
        // and covers them.
        cairo_arc(cr, 45, 29, 11, M_PI, 2 * M_PI);
        setColour(cr, hex(0xE8ECF4));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        roundedRect(cr, 29, 29, 32, 24, 5);
        glossyFill(cr, tone::gold, 45, 41, 19, 2);
        cairo_arc(cr, 45, 40, 4, 0, 2 * M_PI);
        setColour(cr, tone::woodDark);
        cairo_fill(cr);
    } else {
        // stars under the number label (the label sits 10 points above the middle)
        for (int i = 0; i < 3; ++i) {
            // The centres are at x 23, 45 and 67, with the middle star 3 pixels higher. For 2
            // stars the places 0 and 1 turn gold and place 2 gets the dark empty shape.
            double x = 23 + i * 22, y = 70 - (i == 1 ? 3 : 0);
            if (i < stars)
                drawStar(cr, x, y, 10, tone::gold);
            else {
                starPath(cr, x, y, 10, 4.8, 5);
                setColour(cr, darker(base, 0.45), 0.8);
                cairo_fill(cr);
            }
        }
    }
    return c;
}

// The corner radius is half the inner height, which makes both ends round: 330 x 40 leaves 36
// inside the 2-pixel inset and a radius of 18. The 3-pixel line reaches 1.5 pixels outwards, so
// the inset keeps it from being cut off at the canvas edge.
Canvas barFrame(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 2, w - 4, h - 4, h / 2.0 - 2);
    setColour(cr, hex(0x5A3418));
    // Keeps the path so that the same outline can be stroked next; a plain fill would clear it and
    // the stroke would draw nothing.
    cairo_fill_preserve(cr);
    setColour(cr, tone::cream);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c;
}

// Shaded only from top to bottom, so every slice across is alike: a bar cut anywhere and capped
// with its own round end shows no seam.
Canvas barFill(int w, int h, Rgb colour) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, w, h, h / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb top = lighter(colour, 0.25), bottom = darker(colour, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the one made
    // above. Without it each bar drawn would leak a pattern.
    cairo_pattern_destroy(p);
    // The gloss is measured in parts of the height, so it keeps its look on bars of different
    // length. On the 392 x 18 star bar it starts 5.4 pixels in, 2.5 below the top, and is about 5
    // high.
    roundedRect(cr, h * 0.3, h * 0.14, w - h * 0.6, h * 0.28, h * 0.14);
    setColour(cr, tone::white, 0.45);
    cairo_fill(cr);
    return c;
}

Canvas dot(Rgb colour) {
    Canvas c(20, 20);
    cairo_arc(c.cr(), 10, 10, 8, 0, 2 * M_PI);
    glossyFill(c.cr(), colour, 10, 10, 8, 1.5);
    return c;
}

// One letter of the title as a raised sticker: a soft shadow, a white rim, a darker side that
// gives it depth, a face shaded from a light top, and a gloss on its upper half. An "l" gets a
// curled foot so it reads as a letter and not as a bar.
void titleLetter(cairo_t* cr, const std::string& letter, double cx, double cy, double size,
                 double turn, Rgb colour) {
    // From here the letter is drawn around (0, 0), so the turn tilts it about its own middle. The
    // last restore undoes this and also lifts the clip set for the gloss, which would otherwise
    // cut off the letters that follow.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_select_font_face(cr, kDisplayFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, letter.c_str(), &e);
    // Cairo places text by its baseline origin, and the bearings lead from there to the ink. This
    // origin centres the ink itself: with a width of 40 and a bearing of 4, x is -24 and the ink
    // runs from -20 to 20.
    const double x = -e.width / 2 - e.x_bearing, y = -e.height / 2 - e.y_bearing;
    const bool foot = letter == "l";
    // The ink of an "l" is just its stem, so the ink width serves as the stem's thickness and
    // footX comes out at 0, the stem's middle. The curl's middle line has radius footR, 12.8 at
    // size 80, and touches the bottom of the ink.
    const double stem = e.width, footR = size * 0.16, footX = -e.width / 2 + stem / 2;
    const double footY = e.height / 2 - footR;
    // Each part is filled on its own: a glyph and an added shape may wind opposite ways.
    const int parts = foot ? 2 : 1;
    // Builds the outline of one part, moved down by dy: part 0 is the glyph and part 1 the foot.
    // It starts a new path each time, so the stroke or fill after it works on that part alone.
    auto path = [&](int part, double dy) {
        cairo_new_path(cr);
        if (part == 0) {
            cairo_move_to(cr, x, y + dy);
            cairo_text_path(cr, letter.c_str());
            return;
        }
        const double fx = footX + footR, fy = footY + dy;
        // The outer edge lies half a stem outside the circle of radius footR and the inner edge
        // half a stem inside it, so the curl is as thick as the stem. Angles grow clockwise on the
        // screen, so going down from pi to pi/5 passes through the lowest point.
        cairo_arc_negative(cr, fx, fy, footR + stem / 2, M_PI, M_PI / 5);
        cairo_arc(cr, fx + footR * std::cos(M_PI / 5), fy + footR * std::sin(M_PI / 5), stem / 2,
                  M_PI / 5, M_PI / 5 + M_PI);
        cairo_arc(cr, fx, fy, footR - stem / 2, M_PI / 5, M_PI);
        cairo_close_path(cr);
    };
    // Finishes one layer for all the parts before the next layer begins. Drawing the stem complete
    // and then the foot would lay the foot's white rim over the stem's face.
    auto pass = [&](auto&& draw) {
        for (int part = 0; part < parts; ++part) draw(part);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    pass([&](int part) {
        path(part, 9);
        setColour(cr, tone::navy, 0.28);
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    });
    // Seven copies, from 6 pixels down to none, merge into one rim around both the face and the
    // side below it; a single stroke would leave the side without one. Half of the 12-pixel line
    // lies outside the outline, so the rim is 6 pixels wide.
    for (double dy = 6; dy >= 0; dy -= 1)
        pass([&](int part) {
            path(part, dy);
            setColour(cr, tone::white);
            cairo_set_line_width(cr, 12);
            cairo_stroke(cr);
        });
    // Stops before 0: the copies at 6 to 1 make up the side, and the place at 0 belongs to the
    // face.
    for (double dy = 6; dy > 0; dy -= 1)
        pass([&](int part) {
            path(part, dy);
            setColour(cr, darker(colour, 0.4));
            cairo_fill(cr);
        });
    // Half of this 3-pixel line falls inside the outline, where the face filled next covers it, so
    // a thin dark edge of 1.5 pixels remains.
    pass([&](int part) {
        path(part, 0);
        setColour(cr, darker(colour, 0.5));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    // The gradient spans the height of the ink. The foot reaches half a stem below that, where
    // Cairo carries on the last colour, so no band or gap appears.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, -e.height / 2, 0, e.height / 2);
    const Rgb top = lighter(colour, 0.18), bottom = darker(colour, 0.12);
    cairo_pattern_add_color_stop_rgb(face, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(face, 1, bottom.r, bottom.g, bottom.b);
    pass([&](int part) {
        path(part, 0);
        cairo_set_source(cr, face);
        cairo_fill(cr);
    });
    cairo_pattern_destroy(face);
    // Limits the gloss to the glyph, without the foot. A clip stays until a restore, so it has to
    // come after the other layers. cairo_clip also empties the path, which lets the gloss begin a
    // fresh one.
    path(0, 0);
    cairo_clip(cr);
    cairo_save(cr);
    // The vertical scale turns the circle into a flat ellipse, and dividing the centre by 0.45
    // cancels it there, so the ellipse sits on the top edge of the ink. For a width of 40 its
    // half-axes are 38 and 17.1. The restore before the fill returns to the normal scale but keeps
    // the path.
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, (-e.height / 2) / 0.45, e.width * 0.75 + 8, 0, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, tone::white, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The game's logo: the name in raised letters of the six piece colours, each tilted a little
// and bobbing up and down, over a row of the pieces themselves. Nothing behind it, so it sits
// on any background.
Canvas titleImage() {
    Canvas c(420, 170);
    cairo_t* cr = c.cr();
    const char* letters = "Quenlar";
    const double size = 80, gap = 4;
    double total = 0;
    // Measures the whole row first so that it can be centred. The total counts one gap too many,
    // after the last letter, and the start position adds it back: a total of 380 starts at 22 and
    // ends at 398, which leaves 22 on both sides.
    for (int i = 0; letters[i]; ++i) total += textWidth(cr, std::string(1, letters[i]), size) + gap;
    double x = (420 - total + gap) / 2;
    for (int i = 0; letters[i]; ++i) {
        std::string l(1, letters[i]);
        const double w = textWidth(cr, l, size);
        // Letters at even places sit 5 pixels below y 72, the others 5 above. The tilt runs
        // through -0.06, 0 and 0.06 radians, and the seventh letter takes the first colour again
        // because there are six.
        const double cy = 72 + (i % 2 ? -5 : 5);
        const double turn = (i % 3 - 1) * 0.06;
        titleLetter(cr, l, x + w / 2, cy, size, turn, pieceLook(i % 6 + 1).colour);
        x += w + gap;
    }
    // The centres run from x 110 to 310, whose middle is 210, the middle of the picture.
    for (int i = 0; i < 6; ++i) drawPiece(cr, i + 1, 110 + i * 40, 146, 30);
    return c;
}

// The HUD's band: stretched sideways on screens wider than the layout.
Canvas hudBand() {
    Canvas c(480, 163);
    cairo_t* cr = c.cr();
    // The rectangle starts outside the canvas on the left and at the top and ends beyond it on the
    // right. What shows of its white line is the bottom edge at y 160 with part of the rounded
    // corners, so there is no upright side line to be widened when the band is stretched.
    roundedRect(cr, -20, -40, 520, 200, 30);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 163);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.55, 0.98);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.22, 0.36, 0.82);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, tone::white, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return c;
}

// The HUD's panels over the band, never stretched: moves and score on the sides, the targets'
// panel between them, clear of both.
Canvas hudPanels() {
    Canvas c(480, 163);
    cairo_t* cr = c.cr();
    // The play scene lays the targets out and keeps the pause button off the score panel by the
    // same numbers. Image rows run down from the HUD's top (163 points).
    const double sideW = kHudScorePanelRight - kHudScorePanelLeft;
    // The first value mirrors the score panel to the left side for the moves. If the score panel
    // ran from 330 to 470, the other would start at 10 and, with the same width of 140, end at
    // 150.
    for (double left : {480.0 - kHudScorePanelRight, double(kHudScorePanelLeft)}) {
        roundedRect(cr, left, 163 - kHudSidePanelTop, sideW, kHudSidePanelTop - kHudSidePanelBottom,
                    18);
        setColour(cr, tone::navy, 0.45);
        cairo_fill(cr);
    }
    roundedRect(cr, kHudPanelLeft, 163 - kHudPanelTop, kHudPanelRight - kHudPanelLeft,
                kHudPanelTop - kHudPanelBottom, 20);
    setColour(cr, tone::navy, 0.35);
    cairo_fill(cr);
    return c;
}

// Both states use the same canvas size and centre, so hud() can lay the lit mark exactly over the
// unlit one.
Canvas starMark(bool lit) {
    Canvas c(36, 36);
    if (lit)
        drawStar(c.cr(), 18, 18, 16, tone::gold);
    else {
        starPath(c.cr(), 18, 18, 16, 7.7, 5);
        setColour(c.cr(), hex(0x1A2050), 0.7);
        cairo_fill_preserve(c.cr());
        setColour(c.cr(), tone::white, 0.6);
        cairo_set_line_width(c.cr(), 2);
        cairo_stroke(c.cr());
    }
    return c;
}

Canvas handImage() {
    Canvas c(88, 88);
    cairo_t* cr = c.cr();
    // a pointing hand: palm, index finger up
    roundedRect(cr, 30, 8, 18, 50, 9);
    roundedRect(cr, 22, 40, 46, 40, 14);
    glossyFill(cr, hex(0xFFD8B0), 45, 50, 40, 3);
    // The fingers are 12 pixels high but only 11 apart, so neighbours overlap by a pixel and no
    // gap opens between them.
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, 48 + i * 0, 42 + i * 11, 24, 12, 6);
        glossyFill(cr, hex(0xFFD0A0), 58, 48 + i * 11, 12, 2);
    }
    cairo_arc(cr, 39, 12, 10, 0, 2 * M_PI);
    setColour(cr, tone::white, 0.35);
    cairo_fill(cr);
    return c;
}

Canvas bubble() {
    Canvas c(104, 52);
    cairo_t* cr = c.cr();
    roundedRect(cr, 3, 3, 98, 38, 18);
    // The tail joins the bubble's path, so both get one fill. Its base at y 40 lies a pixel inside
    // the bubble, whose lower edge is at 41, which keeps a seam from showing.
    cairo_move_to(cr, 44, 40);
    cairo_line_to(cr, 52, 50);
    cairo_line_to(cr, 60, 40);
    cairo_close_path(cr);
    glossyFill(cr, hex(0xFF7AB8), 52, 22, 50, 3);
    return c;
}

Canvas fullScreen(Rgb colour, double alpha) {
    Canvas c(480, 800);
    setColour(c.cr(), colour, alpha);
    cairo_paint(c.cr());
    return c;
}

Canvas adFrame(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 3, 3, w - 6, h - 6, 16);
    setColour(cr, tone::white, 0.9);
    cairo_fill_preserve(cr);
    setColour(cr, tone::wood);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    text(cr, "AD", w / 2.0, h / 2.0, 40, hex(0xC0C8D8), tone::white, 0);
    return c;
}

}  // namespace

void drawClock(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    glossyFill(cr, tone::white, cx, cy, r, r / 8);
    // The lengths below are meant for a radius of 32, and k scales them to the one asked for. A
    // radius of 16 gives 0.5: ticks from 12 to 13.5 pixels out and hands 2 pixels thick.
    const double k = r / 32;
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, cx + 24 * k * std::cos(a), cy + 24 * k * std::sin(a));
        cairo_line_to(cr, cx + 27 * k * std::cos(a), cy + 27 * k * std::sin(a));
    }
    // The hands are added to the same path as the twelve ticks, so one stroke draws them all in
    // one colour and width. The long hand points straight up to twelve and the short one nearly to
    // four.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - 21 * k);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 14 * k, cy + 7 * k);
    setColour(cr, tone::navy);
    cairo_set_line_width(cr, 4 * k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

namespace {

// What the video gives, said in words beside its icon: a clock for seconds, a chain of three
// linked pieces (one move) for moves.
Canvas bonusIcon(const std::string& amount, const std::string& unit, bool clock) {
    Canvas c(340, 90);
    cairo_t* cr = c.cr();
    const std::string label = amount + " " + unit;
    // The size drops from 40 in steps of 1 until the words fit 236 pixels, the width left beside
    // the icon. It stops at 16, so a very long label could still be wider than that.
    double size = 40;
    while (size > 16 && textWidth(cr, label, size) > 340 - 104) size -= 1;
    // Icon (90 wide), a gap and the words, centred together.
    const double labelW = textWidth(cr, label, size);
    // The 100 is the 90-pixel icon with a gap of 10. A label 200 wide gives a shift of 20: the
    // icon takes 20 to 110, the words 120 to 320, and 20 remain at the right. What follows is
    // drawn in shifted coordinates.
    cairo_translate(cr, (340 - 100 - labelW) / 2, 0);
    if (clock) {
        drawClock(cr, 45, 45, 32);
    } else {
        // The wide white line goes first and keeps its path for the narrower pink one, which
        // leaves 2.5 pixels of white on each side. The pieces are drawn last so that they cover
        // the corner and the ends of the line.
        const double px[3] = {18, 45, 72}, py[3] = {62, 30, 62};
        cairo_move_to(cr, px[0], py[0]);
        for (int i = 1; i < 3; ++i) cairo_line_to(cr, px[i], py[i]);
        setColour(cr, tone::white);
        cairo_set_line_width(cr, 9);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        setColour(cr, kPink);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) drawPiece(cr, 1, px[i], py[i], 30);
    }
    text(cr, label, 100 + labelW / 2, 47, size, tone::white, tone::wood, 5);
    return c;
}

void addRoundButton(AssetSet& set, const std::string& sheet, const std::string& name, Rgb colour,
                    int size, const Icon& icon, const std::string& role) {
    set.addFrame(sheet, name, roundButtonImage(colour, size, icon), 1.0, role);
}

// ---- layouts ----

NodeJ layerMenu() {
    NodeJ root("Node", "Layer");
    // Percent positions are parts of this size: the title at 0.5 and 0.76 comes to (240, 608) on
    // 480 x 800 and moves when the size changes.
    root.size(480, 800).anchor(0, 0);
    // The true marks a plain file rather than a sheet frame. The scales make the 480 x 800 picture
    // 624 x 1080, so it reaches past the layer on all sides.
    root.child(NodeJ::sprite("menuBk", "menuBk.jpg", true).percentPos(0.5, 0.5).scale(1.3, 1.35));
    root.child(NodeJ::sprite("title", "ui_title.png").percentPos(0.5, 0.76));
    root.child(NodeJ::button("btPlay", "ui_btn_play.png").percentPos(0.5, 0.47));
    root.child(NodeJ::button("btRate", "ui_btn_rate.png").percentPos(0.32, 0.3));
    root.child(NodeJ::button("btRank", "ui_btn_rank.png").percentPos(0.68, 0.3));
    // The badge is a child of the button and moves with it. Its position is in points within the
    // 96-pixel button, near the upper right corner, and not a percentage like the others.
    root.child(NodeJ::button("btIconTui", "ui_btn_promo.png")
                   .percentPos(0.84, 0.6)
                   .child(NodeJ::sprite("newgame", "ui_badge_new.png").pos(78, 88)));
    // The on and off buttons of a switch share one place and neither is hidden here, so the choice
    // of the one to show is left to the code that loads the layout.
    root.child(NodeJ::button("btMusicOn", "ui_btn_music_on.png").percentPos(0.12, 0.07));
    root.child(NodeJ::button("btMusicOff", "ui_btn_music_off.png").percentPos(0.12, 0.07));
    root.child(NodeJ::button("btSoundOn", "ui_btn_sound_on.png").percentPos(0.3, 0.07));
    root.child(NodeJ::button("btSoundOff", "ui_btn_sound_off.png").percentPos(0.3, 0.07));
    return root;
}

NodeJ hud() {
    // Turns points from the HUD's lower left corner into parts of its size, so (240, 81.5) becomes
    // 0.5 and 0.5. The node is taken and returned by value, which lets the calls below chain more
    // setters onto the result. The 480 and 163 must match the size set on the root.
    auto at = [](NodeJ n, double x, double y) {
        n.percentPos(x / 480.0, y / 163.0);
        return n;
    };
    NodeJ root("Node", "gameDing");
    root.size(480, 163).anchor(0.5, 0.5);
    root.child(at(NodeJ::sprite("hudband", "ui_hud_band.png"), 240, 81.5));
    root.child(at(NodeJ::sprite("hudbk", "ui_hud_bg.png"), 240, 81.5));
    root.child(at(NodeJ::sprite("spMove", "ui_label_moves.png"), 75, 88));
    // Shares its place with the moves caption and starts hidden; showing both would print one word
    // over the other.
    root.child(at(NodeJ::sprite("spTime", "ui_label_time.png"), 75, 88).visible(false));
    root.child(at(NodeJ::textAtlas("lbMove", "0", "dingnumber.png", 27, 40), 75, 60));
    root.child(at(NodeJ::sprite("spTarge", "ui_target_score.png"), 240, 118).visible(false));
    root.child(at(NodeJ::textAtlas("lbTarge", "0", "targemubianscore.png", 16, 22), 240, 78)
                   .scale(1.2)
                   .visible(false));
    root.child(at(NodeJ::sprite("spScore", "ui_label_score.png"), 405, 88));
    root.child(
        at(NodeJ::textAtlas("lbScore", "0", "targemubianscore.png", 16, 22), 405, 62).scale(1.3));
    // Above the score panel's corner, 7 points below the HUD's top.
    root.child(at(NodeJ::button("btPause", "ui_btn_pause.png"), 446, 132).scale(0.9));
    // The 404 x 28 frame and the 392 x 18 bar have the same centre, so 6 pixels of frame show at
    // each end and 5 above and below.
    root.child(at(NodeJ::sprite("progressbk", "ui_star_bar_bg.png"), 240, 20));
    root.child(at(NodeJ::loadingBar("progress", "ui_star_bar.png", 0), 240, 20));
    // The marks sit at the thresholds 48, 59 and 88 percent of the 392-point bar.
    const double marks[3] = {0.48, 0.59, 0.88};
    for (int i = 0; i < 3; ++i) {
        // 240 - 196 is the bar's left end, 44, which puts the marks at about 232, 275 and 389. If
        // the width of ui_star_bar.png changes, both 196 and 392 have to follow.
        double x = 240 - 196 + 392 * marks[i];
        root.child(
            at(NodeJ::sprite("starSlot" + std::to_string(i + 1), "ui_star_mark_off.png"), x, 22));
        // The lit mark lies over its slot and starts hidden, so lighting it only takes making it
        // visible. The names end in the place and a 1: the first is spStar11.
        root.child(
            at(NodeJ::sprite("spStar" + std::to_string(i + 1) + "1", "ui_star_mark.png"), x, 22)
                .visible(false));
    }
    return root;
}

// Sets no anchor, unlike the menu and the HUD. The positions in the dialogs count on the default,
// and an anchor of 0.5 here would shift their children away from the screen centre.
NodeJ dialogRoot(const std::string& name) {
    NodeJ root("Node", name);
    root.size(480, 800);
    return root;
}

NodeJ targets() {
    NodeJ root = dialogRoot("targe");
    root.child(NodeJ::sprite("panel", "ui_panel_wide.png").pos(0, 10));
    // The panel is 230 high and centred at 10, so its top edge is at 125 and the ribbon lies
    // across it.
    root.child(NodeJ::sprite("title", "ui_ribbon_targets.png").pos(0, 118));
    // Left empty here; it only marks the middle of the panel.
    root.child(NodeJ("Node", "targeNode").pos(0, 10));
    return root;
}

// One function builds both versions, so their button names cannot drift apart. The ad version
// takes a panel 100 points taller and moves the buttons up by 115 to make room for the frame below
// them.
NodeJ pauseLayout(bool ad) {
    NodeJ root = dialogRoot(ad ? "pauseAd" : "pause");
    double top = ad ? 275 : 225;
    root.child(
        NodeJ::sprite("panel", ad ? "ui_panel_tall.png" : "ui_panel.png").pos(0, ad ? 10 : 0));
    root.child(NodeJ::sprite("title", "ui_ribbon_pause.png").pos(0, top));
    // The other rows hang from this one, 100 and 215 points lower: 75 gives -25 and -140, while
    // 190 gives 90 and -25.
    double y = ad ? 190 : 75;
    root.child(NodeJ::button("btResume", "ui_btn_resume.png").pos(0, y));
    root.child(NodeJ::button("btRestart", "ui_btn_restart.png").pos(-80, y - 100));
    root.child(NodeJ::button("btMenu", "ui_btn_menu.png").pos(80, y - 100));
    double sy = y - 215;
    // Music, sound and the idle hint, 100 points apart.
    root.child(NodeJ::button("btMusicOn", "ui_btn_music_on.png").pos(-100, sy));
    root.child(NodeJ::button("btMusicOff", "ui_btn_music_off.png").pos(-100, sy));
    root.child(NodeJ::button("btSoundOn", "ui_btn_sound_on.png").pos(0, sy));
    root.child(NodeJ::button("btSoundOff", "ui_btn_sound_off.png").pos(0, sy));
    root.child(NodeJ::button("btHintOn", "ui_btn_hint_on.png").pos(100, sy));
    root.child(NodeJ::button("btHintOff", "ui_btn_hint_off.png").pos(100, sy));
    // The frame is 200 high and spans -250 to -50, which keeps it inside the tall panel, whose
    // lower edge is at -270.
    if (ad) root.child(NodeJ::sprite("adkuang", "ui_adkuang.png").pos(0, -150));
    return root;
}

// Adds to the caller's tree in place; y is the middle of the score row, and the best score follows
// 55 points below. The win dialog without an ad passes 20, so its rows lie at 20 and -35. Both end
// dialogs use it and so share the label names.
void scoreLines(NodeJ& root, double y) {
    root.child(NodeJ::sprite("scoreCaption", "ui_label_score.png").pos(-90, y));
    root.child(NodeJ::textAtlas("lbScore", "0", "dingnumber.png", 27, 40).pos(60, y).scale(0.8));
    root.child(NodeJ::sprite("bestCaption", "ui_label_best.png").pos(-90, y - 55));
    root.child(
        NodeJ::textAtlas("lbHighScore", "0", "dingnumber.png", 27, 40).pos(60, y - 55).scale(0.8));
}

// The win and loss panels stand at the screen's centre; the ad layouts lift them to free the
// frame below. Each close button sits on its panel's top-right corner, clear of the HUD.
NodeJ winLayout(bool ad) {
    NodeJ root = dialogRoot(ad ? "winAd" : "win");
    const double c = ad ? 150 : 0;  // the panel's centre
    // The dimming stays at the centre of the screen and does not move with c, since it has to
    // cover the whole screen in either version.
    root.child(NodeJ::sprite("bk", "dlgbk.png"));
    root.child(NodeJ::sprite("panel", "ui_panel.png").pos(0, c));
    root.child(NodeJ::sprite("title", "ui_ribbon_win.png").pos(0, c + 232));
    // The middle star stands 22 points higher than the outer two, so the row forms an arch.
    const double sx[3] = {-105, 0, 105}, sy[3] = {110, 132, 110};
    for (int i = 0; i < 3; ++i) {
        root.child(NodeJ::sprite("slot" + std::to_string(i + 1), "ui_star_slot.png")
                       .pos(sx[i], sy[i] + c));
        // The star has the position of its empty slot and is listed after it. It is not hidden
        // here, so the layout as stored shows three stars.
        root.child(NodeJ::sprite("xing" + std::to_string(i + 1) + "1", "ui_star_big.png")
                       .pos(sx[i], sy[i] + c));
    }
    scoreLines(root, c + 20);
    root.child(NodeJ::button("btReplay", "ui_btn_restart.png").pos(-100, c - 145));
    root.child(NodeJ::button("btNext", "ui_btn_next.png").pos(50, c - 145));
    // The panel's corner is at (200, c + 230), so the button's centre lies 8 points inside it both
    // ways. A change to the panel's size has to be carried over here by hand.
    root.child(NodeJ::button("btClose", "ui_btn_close.png").pos(192, c + 222));
    // The lifted panel ends at 150 - 230 = -80 and the frame starts at -100, which leaves 20
    // points between them.
    if (ad) root.child(NodeJ::sprite("adkuang", "ui_adkuang.png").pos(0, -200));
    return root;
}

// Below the title: why the level ended, then the targets it left open (the dialog fills
// "targetsLeft"), then the scores.
NodeJ gameOverLayout(bool ad) {
    NodeJ root = dialogRoot(ad ? "gameOverAd" : "gameOver");
    const double c = ad ? 170 : 0;
    root.child(NodeJ::sprite("bk", "dlgbk.png"));
    // The low panel is stretched to 1.8 times its 230 points, 414 in all, so its edges are 207
    // above and below c. The ribbon on the next line is centred on that upper edge.
    root.child(NodeJ::sprite("panel", "ui_panel_wide.png").pos(0, c).scale(1, 1.8));
    root.child(NodeJ::sprite("title", "ui_ribbon_fail.png").pos(0, c + 207));
    // "Out of moves" is just the picture the layout starts with. paintScreens draws the other two
    // reasons at the same 320 x 40, so one can replace another without moving anything.
    root.child(NodeJ::sprite("spReason", "ui_reason_moves.png").pos(0, c + 140));
    root.child(NodeJ("Node", "targetsLeft").pos(0, c + 78));
    scoreLines(root, c + 10);
    root.child(NodeJ::button("btReplay", "ui_btn_replay.png").pos(0, c - 128));
    // Lies 12 points inside the stretched panel's corner at (220, c + 207), so it depends on the
    // 1.8 above.
    root.child(NodeJ::button("btClose", "ui_btn_close.png").pos(208, c + 195));
    if (ad) root.child(NodeJ::sprite("adkuang", "ui_adkuang.png").pos(0, -200));
    return root;
}

// On the same panel as the pause and win dialogs.
NodeJ videoLayout() {
    NodeJ root = dialogRoot("video");
    root.child(NodeJ::sprite("panel", "ui_panel.png").pos(0, 0));
    root.child(NodeJ::sprite("title", "ui_ribbon_video.png").pos(0, 225));
    root.child(NodeJ::sprite("spmovesicon", "ui_icon_moves.png").pos(0, 105));
    // Same place as the moves picture, and hidden at first; the two are alternatives.
    root.child(NodeJ::sprite("sptimeicon", "ui_icon_time.png").pos(0, 105).visible(false));
    root.child(NodeJ::sprite("progressbk", "ui_video_bar_bg.png").pos(0, 5));
    // Starts full, where the star bar in hud() starts at 0. The 300 x 24 bar leaves 6 points of
    // its frame at each end and 5 above and below.
    root.child(NodeJ::loadingBar("progress", "video_jindu2.png", 100).pos(0, 5));
    root.child(NodeJ::button("btPlayVideo", "ui_btn_video.png").pos(0, -110));
    root.child(NodeJ::button("btClose", "ui_btn_close.png").pos(182, 212).scale(0.8));
    return root;
}

}  // namespace

// The names given here must equal the strings in the layout functions letter for letter, as
// nothing checks them when the code is compiled. The last text of a picture's entry is its role.
void paintScreens(AssetSet& set) {
    // Loading scene (drawn before any sheet is loaded, so all plain files).
    set.addImage("menuBk.jpg", backdropImage(480, 800, hex(0x6FD0FF), hex(0xC8F0FF), 3), 1.0,
                 "menu, level map and loading background (stretched to the screen)", true);
    // The closing true is passed for the two backgrounds alone, the same two that the text in
    // ManifestDoc.cpp names as stored scrambled.
    set.addImage("gamebk.jpg", backdropImage(480, 800, hex(0xFFC8E8), hex(0xFFF0C8), 7), 1.0,
                 "play scene background (stretched to the screen)", true);
    set.addImage("loading00.png", barFrame(330, 40), 1.0, "loading bar frame");
    set.addImage("loading01.png", barFill(305, 30, kGreen), 1.0,
                 "loading bar fill (its right end also caps the cut edge)");
    set.addImage("loadinglogo.png", titleImage(), 1.0, "logo of the loading scene");
    set.addImage("loading03.png", captionImage("Loading...", 240, 44, 30, tone::white, tone::navy),
                 1.0, "loading caption");
    set.addImage("vediokuang.png", adFrame(440, 240), 1.0, "native-ad frame of the loading scene");
    {
        // A canvas that takes several steps gets a block of its own, so the name c can be used
        // again further down. It is moved into the set at the end and must not be drawn on after
        // that.
        Canvas c(480, 75);
        setColour(c.cr(), tone::navy, 0.6);
        cairo_paint(c.cr());
        set.addImage("adBanner.png", std::move(c), 1.0, "banner-ad placeholder (height used)");
    }

    // Level map.
    set.addImage("suo.png", levelButton(-1), 1.0, "level map button, locked");
    // The star count goes into both the file name and the drawing, which gives xing0.png to
    // xing3.png.
    for (int s = 0; s <= 3; ++s)
        set.addImage("xing" + std::to_string(s) + ".png", levelButton(s), 1.0,
                     "level map button, " + std::to_string(s) + " stars");
    set.addImage("leveltitle.png", ribbonImage("Select Level", 400), 1.0, "level map title");
    set.addImage("dothui.png", dot(hex(0xB0B8C8)), 1.0, "level map page dot");
    set.addImage("dotcai.png", dot(kPink), 1.0, "level map current page dot");
    set.addImage("back.png", roundButtonImage(kOrange, 64, iconBack), 1.0, "level map back button");

    // Main menu ("menu" sheet).
    set.addFrame(kSheetMenu, "ui_title.png", titleImage(), 1.0, "menu title");
    set.addFrame(kSheetMenu, "ui_btn_play.png", wideButtonImage("PLAY", kGreen, 230, 96), 1.0,
                 "menu play button");
    addRoundButton(set, kSheetMenu, "ui_btn_rate.png", kPink, 84, iconHeart, "menu rate button");
    addRoundButton(set, kSheetMenu, "ui_btn_rank.png", kOrange, 84, iconTrophy, "menu rank button");
    addRoundButton(set, kSheetMenu, "ui_btn_promo.png", kPurple, 96, iconGift,
                   "menu cross-promotion button");
    set.addFrame(kSheetMenu, "ui_badge_new.png", wideButtonImage("NEW", tone::red, 60, 32), 1.0,
                 "badge on the promotion button");
    // Each pass adds one state of the three switches, blue for on and grey for off. Music and
    // sound go to the menu sheet although the pause dialog shows them too; the hint switch appears
    // only in that dialog and goes to its sheet. The lambdas copy the flag, so each icon keeps the
    // state of its own pass.
    for (bool on : {true, false}) {
        std::string state = on ? "on" : "off";
        addRoundButton(
            set, kSheetMenu, "ui_btn_music_" + state + ".png", on ? kBlue : hex(0x8A93A6), 72,
            [on](cairo_t* cr, double x, double y, double r) { iconMusic(cr, x, y, r, on); },
            "music switch, " + state);
        addRoundButton(
            set, kSheetMenu, "ui_btn_sound_" + state + ".png", on ? kBlue : hex(0x8A93A6), 72,
            [on](cairo_t* cr, double x, double y, double r) { iconSound(cr, x, y, r, on); },
            "sound switch, " + state);
        addRoundButton(
            set, kSheetDlg, "ui_btn_hint_" + state + ".png", on ? kBlue : hex(0x8A93A6), 72,
            [on](cairo_t* cr, double x, double y, double r) { iconHint(cr, x, y, r, on); },
            "idle hint switch, " + state);
    }

    // Play scene ("Sprite" sheet).
    set.addFrame(kSheetSprite, "ui_hud_band.png", hudBand(), 1.0, "HUD band");
    set.addFrame(kSheetSprite, "ui_hud_bg.png", hudPanels(), 1.0, "HUD panels");
    addRoundButton(set, kSheetSprite, "ui_btn_pause.png", kOrange, 52, iconPause, "pause button");
    set.addFrame(kSheetSprite, "ui_label_moves.png",
                 captionImage("MOVES", 110, 30, 22, tone::white, tone::navy), 1.0, "HUD caption");
    set.addFrame(kSheetSprite, "ui_label_time.png",
                 captionImage("TIME", 110, 30, 22, tone::white, tone::navy), 1.0, "HUD caption");
    set.addFrame(kSheetSprite, "ui_label_score.png",
                 captionImage("SCORE", 110, 30, 22, tone::white, tone::navy), 1.0,
                 "HUD and dialog caption");
    {
        Canvas c(48, 48);
        drawStar(c.cr(), 24, 25, 21, hex(0xFF8AC8));
        set.addFrame(kSheetSprite, "ui_target_score.png", std::move(c), 1.0,
                     "HUD score-target icon");
    }
    set.addFrame(kSheetSprite, "ui_star_bar_bg.png", barFrame(404, 28), 1.0, "star bar frame");
    set.addFrame(kSheetSprite, "ui_star_bar.png", barFill(392, 18, tone::gold), 1.0,
                 "star bar fill");
    set.addFrame(kSheetSprite, "ui_star_mark.png", starMark(true), 1.0, "star bar mark, lit");
    set.addFrame(kSheetSprite, "ui_star_mark_off.png", starMark(false), 1.0,
                 "star bar mark, unlit");
    set.addFrame(kSheetSprite, "hand1.png", handImage(), 0.8, "help pointer");
    set.addFrame(kSheetSprite, "numberpaddle.png", bubble(), 1.0, "chain-count bubble");
    {
        Canvas c(96, 96);
        // Square, so the tiles of neighbouring cells join into one even veil (rounded corners
        // left light spots between them), and lighter than before: dim, not muddy.
        setColour(c.cr(), hex(0x0C1230), 0.5);
        cairo_paint(c.cr());
        // At 0.63 the 96 pixels show as about 60.5 points, just enough to cover a 60-point cell
        // without a gap.
        set.addFrame(kSheetSprite, "zylayer.png", std::move(c), 0.63, "help mask tile");
    }
    set.addFrame(kSheetSprite, "kongge.png", Canvas(4, 4), 1.0, "invisible timer sprite");
    {
        Canvas c(64, 64);
        glow(c.cr(), 32, 32, 30, tone::white, 0.9);
        set.addFrame(kSheetSprite, "modecount.png", std::move(c), 1.0,
                     "placeholder of a mover step (shrinks off screen)");
    }
    {
        Canvas c(64, 64);
        starPath(c.cr(), 32, 32, 30, 8, 4);
        setColour(c.cr(), tone::white, 0.9);
        cairo_fill(c.cr());
        set.addFrame(kSheetSprite, "fruitclear01.png", std::move(c), 1.0,
                     "hidden carrier timing a piece clear");
    }

    // Dialogs ("dlg" sheet).
    set.addFrame(kSheetDlg, "dlgbk.png", fullScreen({0, 0, 0}, 0.55), 1.0,
                 "dialog dimming (stretched to the screen)");
    set.addFrame(kSheetDlg, "no-more-match.png", ribbonImage("No more matches!", 380), 1.0,
                 "dead-board banner");
    set.addFrame(kSheetDlg, "video_jindu2.png", barFill(300, 24, kOrange), 1.0,
                 "video offer countdown bar");
    set.addFrame(kSheetDlg, "ui_video_bar_bg.png", barFrame(312, 34), 1.0, "video offer bar frame");
    set.addFrame(kSheetDlg, "ui_panel.png", panelImage(400, 460), 1.0, "dialog panel");
    set.addFrame(kSheetDlg, "ui_panel_tall.png", panelImage(400, 560), 1.0,
                 "dialog panel (ad layouts)");
    // The target dialog shows this panel as it is, and gameOverLayout stretches it upright, so a
    // new height here affects both.
    set.addFrame(kSheetDlg, "ui_panel_wide.png", panelImage(440, 230), 1.0, "dialog panel, low");
    set.addFrame(kSheetDlg, "ui_ribbon_targets.png", ribbonImage("Targets", 300), 1.0,
                 "target dialog title");
    set.addFrame(kSheetDlg, "ui_ribbon_pause.png", ribbonImage("Paused", 300), 1.0,
                 "pause dialog title");
    set.addFrame(kSheetDlg, "ui_ribbon_win.png", ribbonImage("Level Clear!", 340), 1.0,
                 "win dialog title");
    set.addFrame(kSheetDlg, "ui_ribbon_fail.png", ribbonImage("Level Failed", 340), 1.0,
                 "game-over dialog title");
    set.addFrame(kSheetDlg, "ui_ribbon_video.png", ribbonImage("One More Chance?", 360), 1.0,
                 "video offer title");
    set.addFrame(kSheetDlg, "ui_btn_resume.png", wideButtonImage("RESUME", kGreen, 220, 78), 1.0,
                 "pause dialog resume button");
    set.addFrame(kSheetDlg, "ui_btn_next.png", wideButtonImage("NEXT", kGreen, 180, 78), 1.0,
                 "win dialog next button");
    set.addFrame(kSheetDlg, "ui_btn_replay.png", wideButtonImage("REPLAY", kOrange, 220, 78), 1.0,
                 "game-over replay button");
    set.addFrame(kSheetDlg, "ui_btn_video.png", wideButtonImage("WATCH VIDEO", kPink, 240, 78), 1.0,
                 "video offer play button");
    addRoundButton(set, kSheetDlg, "ui_btn_restart.png", kOrange, 80, iconRestart,
                   "restart / replay button");
    addRoundButton(set, kSheetDlg, "ui_btn_menu.png", kBlue, 80, iconGrid,
                   "back to the level map button");
    addRoundButton(set, kSheetDlg, "ui_btn_close.png", tone::red, 60, iconClose, "close button");
    // The loss dialog's reasons.
    for (auto [file, text] : {std::pair{"ui_reason_moves.png", "Out of moves"},
                              std::pair{"ui_reason_time.png", "Out of time"},
                              std::pair{"ui_reason_nomatch.png", "No more moves"}})
        set.addFrame(kSheetDlg, file, captionImage(text, 320, 40, 28, tone::white, tone::navy), 1.0,
                     "game-over reason");
    set.addFrame(kSheetDlg, "ui_label_points.png",
                 captionImage("POINTS", 120, 34, 26, tone::white, tone::navy), 1.0,
                 "target dialog: the score target's unit");
    set.addFrame(kSheetDlg, "ui_label_best.png",
                 captionImage("BEST", 110, 30, 22, tone::white, tone::navy), 1.0, "dialog caption");
    {
        Canvas c(110, 110);
        drawStar(c.cr(), 55, 57, 50, tone::gold);
        set.addFrame(kSheetDlg, "ui_star_big.png", std::move(c), 1.0, "win dialog star");
    }
    {
        // Same canvas and centre as the big star above, so in winLayout a star covers its slot
        // exactly.
        Canvas c(110, 110);
        starPath(c.cr(), 55, 57, 50, 24, 5);
        setColour(c.cr(), hex(0xB08A60), 0.6);
        cairo_fill(c.cr());
        set.addFrame(kSheetDlg, "ui_star_slot.png", std::move(c), 1.0, "win dialog empty star");
    }
    set.addFrame(kSheetDlg, "ui_adkuang.png", adFrame(380, 200), 1.0, "dialog native-ad frame");
    // The amounts are painted into the pictures, so a change in what the offer gives needs new
    // texts here as well.
    set.addFrame(kSheetDlg, "ui_icon_moves.png", bonusIcon("+5", "MOVES", false), 1.0,
                 "video offer: extra moves");
    set.addFrame(kSheetDlg, "ui_icon_time.png", bonusIcon("+10", "SECONDS", true), 1.0,
                 "video offer: extra seconds");

    // Layouts.
    set.addText("Layer.csb", "node", nodeFile(layerMenu()), "main menu layout");
    set.addText("gameDing.csb", "node", nodeFile(hud()), "HUD layout (480 x 163)");
    set.addText("targeNode.csb", "node", nodeFile(targets()), "target dialog layout");
    set.addText("pauseNode.csb", "node", nodeFile(pauseLayout(false)), "pause dialog layout");
    // Below the root it has the same named nodes as the plain version plus adkuang, because one
    // function builds both. The win and game-over pairs work the same way.
    set.addText("pauseNodeAd.csb", "node", nodeFile(pauseLayout(true)),
                "pause dialog layout with native-ad frame");
    set.addText("winNode.csb", "node", nodeFile(winLayout(false)), "win dialog layout");
    set.addText("winNodeAd.csb", "node", nodeFile(winLayout(true)),
                "win dialog layout with native-ad frame");
    set.addText("gameOverNode.csb", "node", nodeFile(gameOverLayout(false)),
                "game-over dialog layout");
    set.addText("gameOverNodeAd.csb", "node", nodeFile(gameOverLayout(true)),
                "game-over dialog layout with native-ad frame");
    set.addText("videoNode.csb", "node", nodeFile(videoLayout()), "video offer dialog layout");
}

}  // namespace assetgen
