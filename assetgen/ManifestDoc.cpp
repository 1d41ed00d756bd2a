// Manifest writers.
#include "assetgen/ManifestDoc.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

// Turns the rows of the asset manifest into two text files: a tab-separated table, and a Markdown
// page whose prose is fixed and whose table comes from the rows. Each writer builds its whole text
// in memory and then hands it to one shared save step, whose result becomes its own. Two small
// helpers format the cells that may have no value and leave those blank. Rows come out in the
// order given, and nothing is kept between calls.
static std::string scaleText(double s) {
    // Zero or less stands for a row without a scale; the cell then stays blank instead of showing
    // a 0.
    if (s <= 0) return "";
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros, so 1.0 gives 1 and 0.47 gives
    // 0.47, where std::to_string would give 1.000000 and 0.470000. Even a value with an exponent
    // needs well under 32 characters.
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

// Gives the size cell of the Markdown table, such as 64 x 64. The width alone decides whether
// there is a size; the height is printed as it stands.
static std::string sizeText(const ManifestRow& r) {
    if (r.width <= 0) return "";
    return std::to_string(r.width) + " x " + std::to_string(r.height);
}

// A file that cannot be opened puts the stream in its failed state, the write then does nothing,
// and the one test at the end returns false for either case. The folder must already exist, since
// a stream creates the file but not its parents.
static bool save(const std::string& path, const std::string& text) {
    // Binary mode keeps a line end as the single byte the text holds; in text mode Windows would
    // write two, and the output would differ between platforms.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Width and height go out as plain numbers here, without sizeText, so a row that has no size shows
// its stored values, while a missing scale becomes an empty cell between two tabs. The strings are
// not escaped: a tab or line break in a name or role would shift the columns for a reader.
bool writeManifestTsv(const std::vector<ManifestRow>& rows, const std::string& path) {
    std::ostringstream o;
    // The column names must stay in the order in which the loop writes the fields, so a new field
    // needs a change in both places. With no rows the file still gets this heading line.
    o << "name\tkind\tlocation\twidth\theight\tscale\trole\n";
    for (const auto& r : rows)
        o << r.name << '\t' << r.kind << '\t' << r.location << '\t' << r.width << '\t' << r.height
          << '\t' << scaleText(r.scale) << '\t' << r.role << '\n';
    return save(path, o.str());
}

// Only the table follows the manifest. The sizes, scales and file names quoted in the prose are
// typed by hand, so a change to the drawings they describe has to be repeated here. Cell text is
// not escaped, and a vertical bar in a role would open an extra column.
bool writeManifestDoc(const std::vector<ManifestRow>& rows, const std::string& path) {
    std::ostringstream o;
    // In a raw string the quotes and backslashes stand for themselves and each line break is
    // output, so the lines start at column one; an indent would land in the page. The text has to
    // end right after the table's separator line, because a blank line before the first row would
    // end the Markdown table.
    o << R"(# Assets

Every file under `res/` except the level maps is written by `assetgen` (sources in `assetgen/`,
sounds in `assetgen/audio/`). The build runs it through the `assets` target: the custom command
rewrites `build/res/` (keeping `res/level/`, which the same target copies from `assets/level/`)
whenever the tool or one of its sources changed, and writes `build/assets-manifest.tsv`, the
manifest the tests check `res/` against both ways. A full run takes about 4 s here. Output is
byte-identical from run to run (fixed drawing order, no time stamps, fixed packing order).

This page is generated from the same manifest (`assetgen <dir> --doc docs/assets.md`); a test
fails when it is stale. `assetgen <dir> --contact-sheet FILE.png [REGEX]` draws every picture
(or those whose name matches) with its name and size.

## Decisions

- Sheets: every frame lives in one of the five sheets the loading scene requests: `Sprite`
  (pieces, props, board, obstacles, HUD, hidden pictures, help cards), `effect` (the ice and mud
  break frames), `dlg` (dialogs, target icons), `menu` (main menu) and `csb_Quenlar_effect` (the
  art of the effect node files). Each is one packed PNG plus `<sheet>.plist`, the XML plist frame
  list of format 2; frames are never rotated or trimmed (`offset` `{0,0}`). The five sheets and
  the backgrounds `menuBk.jpg` and `gamebk.jpg` are stored scrambled (`game/platform/Scramble.h`:
  the bits of the bytes at even offsets inverted within the first `kScramblePrefixLength` bytes);
  every other file is plain.
- Packing: every sheet stays in memory whole as a texture, so each is packed into the smallest
  area found (`assetgen/RectPacker.h`, maximal rectangles: every width in steps of 4 px up to
  2048 px, the lowest height that holds the frames at each). Frames are 2 px apart and from the
  edges, each with its border pixels repeated one pixel into the gap so a filtered draw of its
  edge keeps its colour; both sides are multiples of 4 px and at most 2048 px, the largest
  texture older phones' GL ES 2 drivers take.
- Art sets: the table is the base set, one pixel a design point. `res/2x/` holds every image
  and sheet again, drawn at two pixels a point (the same drawing code on a Cairo surface with a
  device scale of 2), with its own frame lists (pixel rects; sheets up to 4096 px); node files,
  particle descriptions, sounds and maps exist once. At launch the game takes the 2x set when
  the screen shows a design point with more than 1.15 pixels (`game/platform/ArtSets.h`) by
  putting `res/2x` before `res` on the search path with content scale 2: textures from it count
  two pixels a point, so every size the game sees stays in points. 2x: 4.0 MB of images (the
  base set 1.6 MB), sheets of 2168 x 3120, 3332 x 1716, 844 x 708, 584 x 972 and 540 x 1540 px.
  There is no 3x set: its `dlg` sheet does not fit 4096 px and its sheets would be nine times
  the base set's pixels (about 130 MB of textures); a 1170-pixel phone (2.44 pixels a point)
  takes the 2x set stretched 1.22 times.
  A 2x set with a sheet's frame list or image missing, or a frame list that does not read, is
  not used (`artSetFault`): one warning (`quenlar: warning: res/2x/Sprite.png is missing;
  drawing the base art instead`) and the base set, since a frame list cuts only its own image.
  A plain image missing from `res/2x` is found in `res/` at one pixel a point.
- Plain files: everything the loading scene shows before the sheets arrive (`loading00.png`,
  `loading01.png`, `loading03.png`, `loadinglogo.png`, `vediokuang.png`), the level map's images (`suo.png`,
  `xing0.png`..`xing3.png`, `leveltitle.png`, `dothui.png`, `dotcai.png`, `back.png`),
  `adBanner.png`, the character maps, the particle textures (`tie_<colour>.png`,
  `particle_*.png`) and the link ice break frames (`bing2_1_*`, `bing2_2_*`, which also exist as
  `effect` frames for ice and mud). Only the frames 01 and 03 onwards are made, as the breaks
  use them.
- Text: every title, button, caption and number is drawn in Quicksand Bold (Debian's
  `fonts-quicksand`), a rounded face; assetgen stops with an error when fontconfig cannot find
  it rather than draw with a stand-in. Only the contact sheet's small print is DejaVu Sans.
- Sizes follow the scale each image is shown at so that it fits the 60-point cell: pieces and
  ice 64 px at 1.0; cell tiles and roads 128 px at 0.47; land, mud, link ice and covers 130 px at
  0.46; lines 22 x 124 px at 0.5 (vertical; the game turns them for a row edge); the board frame
  at 0.48 (`b2.png` is the bottom edge at 0 degrees with the cells above it, `b1.png` the
  bottom-right outer corner, `b3.png` the notch in the bottom-right corner of an empty cell,
  `b2x.png` a round joint). Full-screen images (`menuBk.jpg`, `gamebk.jpg`, `dlgbk.png`) are
  480 x 800 so stretching to the screen covers it. Hidden pictures are 60 px per covered cell.
- Colours and shapes: 1 pink circle, 2 red heart, 3 green leaf, 4 yellow star, 5 blue drop,
  6 purple diamond (7..10, never in play: orange hexagon, teal square, brown triangle, grey
  octagon). Target icons of colours 1..8 are the piece frames themselves.
- Character maps: eleven glyphs `0`..`9` and `:` in one row, each exactly the glyph size the
  game gives. The eleventh glyph is a plus in `number_score<k>.png` (flying points), a slash in
  `targemubianscore.png` (the chain-count bubble shows `n:m`), a colon elsewhere.
- Layouts: dialog roots (`targeNode`, `pauseNode[Ad]`, `winNode[Ad]`, `gameOverNode[Ad]`,
  `videoNode`) are plain nodes with the default anchor, placed by the game at the screen centre,
  so their children are laid out in points around (0, 0) and need no layout step; `btClose` of
  the win, game-over and video layouts sits at the panel's top-right corner by its own position
  in the layout (anchor 0.5, 0.5); the game leaves it there. `Layer.csb` (anchor 0, 0) and
  `gameDing.csb` (480 x 163, anchor 0.5, 0.5) place their children with percent positions. Every
  named child the game looks up is a direct child of the root (`newgame` is the child of
  `btIconTui`). Score labels are `TextAtlas` nodes on `dingnumber.png` or
  `targemubianscore.png`. The menu's `menuBk` names the file `menuBk.jpg`: it is scrambled, so it
  is found in the texture cache, where the loading scene put it unscrambled.
- Effects: the chain segments start at the piece's centre and run along +x (anchor 0, 0.5): 60
  points in `effect_linxian.csb`, 60 x sqrt 2 in `effect_xiexian.csb`, so the preview's
  rotations make them reach the next piece. The row and column creation effects emit frame
  event 8 (at frame 16 of 30), the area one frame event 15 (at frame 20 of 36). Overlays, hints
  and segments are short loops; blasts play once.
- Particle descriptions use the common emitter keys (every key written), `textureFileName` a
  plain image file; the jewel burst names `tie_pink.png` and the game swaps in the colour's
  `tie_<colour>.png`.

## Table

| name | what it is | kind | sheet or file | pixels | scale |
|---|---|---|---|---|---|
)";
    // The cells follow the heading that closes the text above: the role is second here but last in
    // the tab-separated file. A 64 x 64 picture at 0.8 ends its line with 64 x 64 and 0.8; a row
    // with neither gets two blank cells, which keeps six columns.
    for (const auto& r : rows)
        o << "| " << r.name << " | " << r.role << " | " << r.kind << " | " << r.location << " | "
          << sizeText(r) << " | " << scaleText(r.scale) << " |\n";
    return save(path, o.str());
}

}  // namespace assetgen
