// ChainClear: markers, blasts, the plan, obstacle hits and the release's timeline, on small board
// pictures: no scene, no clock.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/board/ChainClear.h"

namespace {

// A picture is rows of cells, top row first; row 0 is the bottom one and the picture is the window.
// A cell is a piece, a prop (may be left out) and any number of layers, with no spaces:
//   piece  "1" .. "9" a colour, "M" the path mover, "T" its destination, "D" a drop item, "." none
//   prop   "." none, h row, v column, a area, t same-colour, z recolour, l link
//   layers i / I ice of strength 1 / 2, k link ice, n / N mud, g a monster, f / F land, p a
//          picture's cover, #3 a number piece's count, '|' a line on the right edge ('!' of
//          strength 2), '_' one on the bottom edge, '=' an unbreakable one on the bottom edge.
constexpr std::pair<char, FruitDJ> kPropMarks[] = {
    {'h', Heng}, {'v', Shu}, {'a', ZhouWei}, {'t', TongSe}, {'z', ZhouWeiBian}, {'l', LianJie}};

struct Layer {
    char mark;
    FruitType kind;
    int strength;
    bool floor;
};
constexpr Layer kLayers[] = {
    {'i', Ice, 1, false},    {'I', Ice, 2, false},    {'k', LinkIce, 1, false},
    {'n', NiKuai, 1, false}, {'N', NiKuai, 2, false}, {'g', GuaiWu, 1, false},
    {'f', Land, 1, true},    {'F', Land, 2, true},    {'p', HideImg, 1, true}};

void addLine(BoardState& b, bool top, int x, int y, int strength) {
    (top ? b.heng : b.shu)[x][y] = strength;
    (top ? b.hengHits : b.shuHits)[x][y] = strength;
}

BoardState picture(const std::vector<std::string>& rows) {
    BoardState b;
    b.codes.reset(kCellNone);
    b.heng.reset(0);
    b.shu.reset(0);
    b.maxCol = -1;
    b.viewTop = int(rows.size()) - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int y = int(rows.size() - 1 - r);
        std::istringstream cells(rows[r]);
        std::string cell;
        for (int x = 0; cells >> cell; ++x) {
            b.maxCol = std::max(b.maxCol, x);
            PieceState piece;
            int code = kCellEmpty;
            const char k = cell[0];
            if (k >= '1' && k <= '9') {
                piece.kind = FruitType(k - '0');
                code = piece.kind;
            } else if (k == 'M') {
                piece.kind = FromMode;
                code = FromModeHere;
            } else if (k == 'T') {
                piece.kind = FromToMode;
                code = kCellFixed;
            } else if (k == 'D') {
                piece.kind = DjMao;
                code = DjMao;
            }
            std::size_t i = 1;
            for (const auto& [mark, prop] : kPropMarks)
                if (cell[1] == mark) piece.prop = prop;
            if (piece.prop != DjNone || cell[1] == '.') i = 2;
            for (; i < cell.size(); ++i) {
                const char m = cell[i];
                for (const Layer& l : kLayers) {
                    if (l.mark != m) continue;
                    (l.floor ? b.floors : b.blocks)[x][y] = l.kind;
                    (l.floor ? b.floorStrength : b.blockStrength)[x][y] = l.strength;
                    if (!l.floor) code = kCellFixed;
                }
                if (m == '#') piece.count = cell[++i] - '0';
                if (m == '|') addLine(b, false, x + 1, y, 1);
                if (m == '!') addLine(b, false, x + 1, y, 2);
                if (m == '_') addLine(b, true, x, y - 1, 1);
                if (m == '=') addLine(b, true, x, y - 1, 99);
            }
            b.iced[x][y] = b.blocks[x][y] == Ice;
            b.pieces[x][y] = piece;
            b.codes[x][y] = code;
        }
    }
    return b;
}

using Kind = ClearEvent::Kind;

std::vector<ClearEvent> eventsOf(const ClearOutcome& out, Kind kind) {
    std::vector<ClearEvent> picked;
    for (const ClearEvent& e : out.events)
        if (e.kind == kind) picked.push_back(e);
    return picked;
}

std::vector<BoardCell> cellsOf(const std::vector<ClearEvent>& events) {
    std::vector<BoardCell> cells;
    for (const ClearEvent& e : events) cells.push_back(e.cell);
    return cells;
}

std::string str(const std::vector<BoardCell>& cells) {
    std::string s;
    for (const BoardCell c : cells)
        s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return s;
}

}  // namespace

TEST(ChainClear, MarkersRideToTheChainsEnd) {
    struct Case {
        std::vector<std::string> board;
        ChainCells chain;
        bool afterWin;
        std::vector<PropMarker> markers;
        const char* name;
    };
    const Case cases[] = {
        {{"1h 1. 1. 1."},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
         false,
         {{Heng, {3, 0}, {0, 0}, Fruit1}},
         "a row prop rides to the end"},
        {{"1h 1v 1h 1."},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
         false,
         {{Heng, {3, 0}, {0, 0}, Fruit1},
          {Shu, {3, 0}, {1, 0}, Fruit1},
          {Heng, {2, 0}, {2, 0}, Fruit1}},
         "two line props to a cell, then the next back; a row and a column do not cross"},
        {{"1h 1h 1. 1."},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
         false,
         {{Heng, {3, 0}, {0, 0}, Fruit1}, {Shu, {3, 0}, {1, 0}, Fruit1}},
         "two row props on one cell make a cross"},
        {{"1a 1a 1t 1."},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
         false,
         {{ZhouWei, {3, 0}, {0, 0}, Fruit1},
          {ZhouWei, {2, 0}, {1, 0}, Fruit1},
          {TongSe, {2, 0}, {2, 0}, Fruit1}},
         "area props one to a cell; a same-colour prop stays"},
        {{"1h 1h 1a"},
         {{0, 0}, {1, 0}, {2, 0}},
         true,
         {{Heng, {0, 0}, {0, 0}, Fruit1},
          {Shu, {1, 0}, {1, 0}, Fruit1},
          {ZhouWei, {2, 0}, {2, 0}, Fruit1}},
         "after the win each stays on its piece; a second row prop on the row crosses"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chainMarkers(picture(c.board), c.chain, c.afterWin), c.markers) << c.name;
}

TEST(ChainClear, ABlastCoversItsCellsInOrder) {
    const BoardState b = picture({"1. 1. 1. 1.", "1. 1. 1. 1.", "1. 1. 1. 1."});
    struct Case {
        FruitDJ blast;
        BoardCell at;
        std::vector<BoardCell> cells;
        std::vector<float> delays;
        const char* name;
    };
    const Case cases[] = {
        {Heng, {1, 1}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {0.6f, 0, 0.6f, 1.2f}, "a row, outwards"},
        {Shu, {2, 0}, {{2, 0}, {2, 1}, {2, 2}}, {0, 0.6f, 1.2f}, "a column"},
        {ZhouWei, {0, 0}, {{0, 1}, {1, 1}, {1, 0}}, {0, 0, 0}, "an area in the corner"},
        {TongSe,
         {3, 2},
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}},
         {0, 0, 0, 0},
         "same colour, columns first"},
    };
    for (const Case& c : cases) {
        const std::vector<BlastCell> cells = blastCells(b, c.blast, c.at);
        ASSERT_GE(cells.size(), c.cells.size()) << c.name;
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(cells[i].cell, c.cells[i]) << c.name << " " << i;
            EXPECT_FLOAT_EQ(cells[i].delaySteps, c.delays[i]) << c.name << " " << i;
        }
        if (c.blast != TongSe) {
            EXPECT_EQ(cells.size(), c.cells.size()) << c.name;
        }
    }
}

TEST(ChainClear, ThePlanTakesWhatTheMarkersReachAndTheirProps) {
    struct Case {
        std::vector<std::string> board;
        ChainCells chain;
        std::vector<BoardCell> taken;
        std::vector<FruitDJ> markers;
        const char* name;
    };
    const Case cases[] = {
        {{"2. 2. 2. 3. D. .n"}, {{0, 0}, {1, 0}, {2, 0}}, {}, {}, "no prop: nothing taken"},
        {{"4. 4. 4. 4. 4. 4.", "2h 2. 2. 3. D. .n"},
         {{0, 0}, {1, 0}, {2, 0}},
         {{3, 0}, {5, 0}},
         {Heng},
         "a row blast passes the chain and the drop item, and hits mud through a stand-in"},
        {{"4. 4. 4. 4.", "2h 2. 2. 3v"},
         {{0, 0}, {1, 0}, {2, 0}},
         {{3, 0}, {3, 1}},
         {Heng, Shu},
         "a column prop the row blast reaches goes off too"},
        {{"2h 2. 2. 3h"},
         {{0, 0}, {1, 0}, {2, 0}},
         {{3, 0}},
         {Heng, Shu},
         "a row prop on the row going off clears its column instead"},
        {{"3. 3#5 1.", "2a 2. 2."},
         {{0, 0}, {1, 0}, {2, 0}},
         {{1, 1}, {2, 1}},
         {ZhouWei},
         "an area at the chain's end; a number piece is marked"},
        {{"4. 1t 4t", "5. 4. 5.", "4. 4. 4."},
         {{0, 0}, {1, 0}, {1, 1}, {1, 2}},
         {{0, 2}, {2, 0}},
         {TongSe},
         "a same-colour prop takes the chain's colour and passes props of its own kind"},
    };
    for (const Case& c : cases) {
        const ClearPlan plan = planClear(picture(c.board), c.chain, false);
        std::vector<BoardCell> taken;
        for (const PlannedTake& t : plan.takes) taken.push_back(t.cell);
        EXPECT_EQ(str(taken), str(c.taken)) << c.name;
        std::vector<FruitDJ> markers;
        for (const PropMarker& m : plan.markers) markers.push_back(m.blast);
        EXPECT_EQ(markers, c.markers) << c.name;
    }
}

TEST(ChainClear, ObstaclesAreHitOnceATurnFromTheCellOrItsSides) {
    struct Case {
        std::vector<std::string> board;
        BoardCell cell;
        std::vector<BoardCell> reachedBefore;
        std::vector<BoardCell> hits;
        const char* name;
    };
    const Case cases[] = {
        {{"1. 1i 1.", "1. 1. .n", "1. .g 1."},
         {1, 1},
         {},
         {{1, 2}, {2, 1}, {1, 0}},
         "ice, mud, monster beside"},
        {{"1. 1I 1.", "1. 1i 1k"}, {1, 0}, {}, {{1, 0}}, "the cell's own block only"},
        {{"1. 1k 1.", "1. 1. 1."}, {1, 0}, {}, {}, "link ice is not hit from the side"},
        {{"1. 1i_ 1.", "1. 1. 1."}, {1, 0}, {}, {}, "not across a line"},
        {{"1. 1i 1.", "1. 1. 1."}, {1, 0}, {{1, 1}}, {}, "not twice a turn"},
        {{"1k 1.", "1. 1."}, {0, 1}, {{0, 1}}, {{0, 1}}, "link ice at each clear of its piece"},
        {{"1i 1. 1.", "1. .n 1i"},
         {1, 0},
         {},
         {{1, 0}},
         "mud cleared through a stand-in stops there"},
    };
    for (const Case& c : cases) {
        std::vector<BoardCell> reached = c.reachedBefore;
        EXPECT_EQ(str(obstacleHits(picture(c.board), c.cell, reached)), str(c.hits)) << c.name;
    }

    // A block broken this turn stays until its break ends; a clear under it hits its sides.
    BoardState b = picture({"1. 1i 1.", "1. 1i 1."});
    b.blockStrength[1][0] = 0;
    std::vector<BoardCell> reached;
    EXPECT_EQ(str(obstacleHits(b, {1, 0}, reached)), str({{1, 1}}));
    // A clear in an empty cell damages nothing beside it.
    b.codes[1][0] = kCellEmpty;
    reached.clear();
    EXPECT_EQ(str(obstacleHits(b, {1, 0}, reached)), "");
}

TEST(ChainClear, NumbersStepsAndPoints) {
    const BoardState b = picture({"1#5 1#2 1. 1."});
    EXPECT_EQ(numberWear(b, {{2, 0}, {1, 0}, {0, 0}, {3, 0}}).index, 1);
    EXPECT_EQ(numberWear(b, {{2, 0}, {1, 0}, {0, 0}, {3, 0}}).left, 0);
    EXPECT_EQ(numberWear(b, {{0, 0}, {2, 0}, {3, 0}}).left, 2);
    EXPECT_EQ(numberWear(b, {{2, 0}, {3, 0}}).index, -1);
    using S = ChainStep;
    EXPECT_EQ(chainSteps(b, {{2, 0}, {1, 0}, {3, 0}}),
              (std::vector<S>{S::Clears, S::Stays, S::Clears}));
    EXPECT_EQ(chainSteps(picture({"M. 2. 2."}), {{0, 0}, {1, 0}, {2, 0}}),
              std::vector<S>{S::Walks});
    EXPECT_EQ(clearPoints(true, 0), 5);
    EXPECT_EQ(clearPoints(true, 3), 20);
    EXPECT_EQ(clearPoints(false, 3), 10);
}

// The release in time: chain pieces a step apart, points climbing, floors, lines, the state after.
TEST(ChainClear, AReleaseClearsItsPiecesAStepApart) {
    const BoardState b = picture({"4. 4. 4._ 4.", "1f 1F 1. 2."});
    const ClearOutcome out = commitChain(b, {{0, 0}, {1, 0}, {2, 0}}, false);
    const std::vector<ClearEvent> cleared = eventsOf(out, Kind::PieceClears);
    ASSERT_EQ(cleared.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(cleared[k].cell, (BoardCell{k, 0}));
        EXPECT_FLOAT_EQ(cleared[k].time, float(k) * 0.09f);
        EXPECT_EQ(cleared[k].value, 5 * (k + 1));
        EXPECT_EQ(out.board.pieces[k][0], PieceState{});
        EXPECT_EQ(out.board.codes[k][0], kCellEmpty);
    }
    EXPECT_EQ(out.points, 30);
    EXPECT_EQ(out.piecesCleared[Fruit1], 3);
    const std::vector<ClearEvent> floors = eventsOf(out, Kind::FloorHit);
    ASSERT_EQ(floors.size(), 2u);
    EXPECT_EQ(floors[0].value, 0);
    EXPECT_EQ(floors[1].value, 1);
    EXPECT_EQ(out.board.floors[0][0], FruitNone);
    EXPECT_EQ(out.board.floors[1][0], Land);
    EXPECT_EQ(out.board.floorStrength[1][0], 1);
    // The line under (2, 1) is the top edge of (2, 0): one hit, and it is gone.
    const std::vector<ClearEvent> lines = eventsOf(out, Kind::LineHit);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].cell, (BoardCell{2, 0}));
    EXPECT_TRUE(lines[0].first);
    EXPECT_EQ(out.board.heng[2][0], -1);
    EXPECT_EQ(out.board.hengHits[2][0], 0);
}

TEST(ChainClear, PropsGoOffAsThePieceUnderTheirMarkerClears) {
    // The row prop rides to (2, 0), which clears at 0.18 s; the blast runs outwards, 0.054 s a
    // cell; the ice at (4, 0) broke as (3, 0) cleared beside it, and the clear of the piece
    // under it then hits the ice above it.
    const BoardState b = picture({"4. 4. 4. 4. 3i", "1h 1. 1. 2. 3i"});
    const ClearOutcome out = commitChain(b, {{0, 0}, {1, 0}, {2, 0}}, false);
    const std::vector<ClearEvent> fired = eventsOf(out, Kind::PropFires);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].cell, (BoardCell{2, 0}));
    EXPECT_FLOAT_EQ(fired[0].time, 0.18f);
    EXPECT_TRUE(fired[0].first);
    const std::vector<ClearEvent> cleared = eventsOf(out, Kind::PieceClears);
    ASSERT_EQ(cleared.size(), 4u);
    EXPECT_EQ(cleared[3].cell, (BoardCell{3, 0}));
    EXPECT_FLOAT_EQ(cleared[3].time, 0.18f + 0.6f * 0.09f);
    EXPECT_EQ(cleared[3].value, 10);
    const std::vector<ClearEvent> hits = eventsOf(out, Kind::ObstacleHit);
    EXPECT_EQ(str(cellsOf(hits)), str({{4, 0}, {4, 1}}));
    EXPECT_EQ(str(cellsOf(eventsOf(out, Kind::PieceStays))), str({{4, 0}}));
    // Broken ice leaves as the clear ends; the pieces under it are free.
    EXPECT_EQ(out.board.blocks[4][0], FruitNone);
    EXPECT_EQ(out.board.codes[4][0], Fruit3);
    EXPECT_EQ(out.board.codes[4][1], Fruit3);
    EXPECT_EQ(out.points, 5 + 10 + 15 + 10);
}

// Two blasts reaching one mud cell clear it through a stand-in each: the mud takes its one hit a
// turn, the line beside it a hit from each.
TEST(ChainClear, EachBlastReachingAnObstacleCellClearsItThroughAStandIn) {
    const BoardState b = picture({"4. 4. 4. 4. 4.", "1h 1a 1. .N! 4."});
    const ClearOutcome out = commitChain(b, {{0, 0}, {1, 0}, {2, 0}}, false);
    const std::vector<ClearEvent> stays = eventsOf(out, Kind::PieceStays);
    EXPECT_EQ(str(cellsOf(stays)), str({{3, 0}, {3, 0}}));
    const std::vector<ClearEvent> hits = eventsOf(out, Kind::ObstacleHit);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].value, 1);
    std::vector<int> lineLeft;
    for (const ClearEvent& e : eventsOf(out, Kind::LineHit))
        if (e.cell == BoardCell{4, 0} && !e.first) lineLeft.push_back(e.value);
    EXPECT_EQ(lineLeft, (std::vector<int>{1, 0}));
}

TEST(ChainClear, NumberPiecesMonstersAndTheMover) {
    {
        // A number piece with a number left stays, and the markers on it go off at once: the
        // area's pieces clear with the chain's first.
        const BoardState b = picture({"4. 4. 4.", "1a 1. 1#5"});
        const ClearOutcome out = commitChain(b, {{0, 0}, {1, 0}, {2, 0}}, false);
        const std::vector<ClearEvent> worn = eventsOf(out, Kind::NumberWorn);
        ASSERT_EQ(worn.size(), 1u);
        EXPECT_EQ(worn[0].value, 2);
        EXPECT_EQ(out.board.pieces[2][0].count, 2);
        const std::vector<ClearEvent> fired = eventsOf(out, Kind::PropFires);
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_FLOAT_EQ(fired[0].time, 0);
        EXPECT_EQ(str(cellsOf(eventsOf(out, Kind::PieceClears))),
                  str({{0, 0}, {1, 1}, {2, 1}, {1, 0}}));
    }
    {
        // A monster goes as it is hit; the state shows the cell empty at once.
        const BoardState b = picture({".g .g 4.", "1. 1. 1."});
        const ClearOutcome out = commitChain(b, {{0, 0}, {1, 0}, {2, 0}}, false);
        EXPECT_EQ(str(cellsOf(eventsOf(out, Kind::ObstacleHit))), str({{0, 1}, {1, 1}}));
        EXPECT_EQ(out.board.blocks[0][1], FruitNone);
        EXPECT_EQ(out.board.codes[1][1], kCellEmpty);
    }
    {
        // The mover walks its chain 0.1 s a piece, the pieces scoring as chain pieces, and stops
        // on the last one; ending on its destination it leaves.
        const BoardState b = picture({"M. 2. 2. T."});
        const ClearOutcome walk = commitChain(b, {{0, 0}, {1, 0}, {2, 0}}, false);
        const std::vector<ClearEvent> cleared = eventsOf(walk, Kind::PieceClears);
        ASSERT_EQ(cleared.size(), 2u);
        EXPECT_FLOAT_EQ(cleared[1].time, 0.2f);
        EXPECT_EQ(walk.points, 15);
        EXPECT_EQ(walk.board.pieces[2][0].kind, FromMode);
        EXPECT_EQ(walk.board.codes[2][0], FromModeHere);
        EXPECT_EQ(walk.board.pieces[0][0], PieceState{});
        const ClearOutcome home = commitChain(b, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false);
        const std::vector<ClearEvent> arrived = eventsOf(home, Kind::MoverArrives);
        ASSERT_EQ(arrived.size(), 1u);
        EXPECT_TRUE(arrived[0].first);
        EXPECT_EQ(home.board.pieces[3][0].kind, FromToMode);
        EXPECT_EQ(home.board.pieces[0][0], PieceState{});
    }
}
