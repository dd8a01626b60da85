// Random positions with both kings: the root list agrees with a plain
// rules-of-chess oracle, the node list repeats it, the quiescence lists are
// its captures, en passant captures and promotions, and every list reports
// its best record by the recording rule. Then the segment bound.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "unit/movegen/move_oracle.h"
#include "unit/movegen/movegen_fixture.h"

namespace tarnwick::test {
namespace {

struct RandomPosition {
    std::string placement;
    int side;
    std::string lastFrom;
    std::string lastTo;
};

class PositionMaker {
  public:
    explicit PositionMaker(unsigned seed) : rng_(seed) {}

    RandomPosition next() {
        char cells[8][8];
        for (auto& row : cells) std::fill(std::begin(row), std::end(row), '.');
        put(cells, 'K');
        put(cells, 'k');
        const int extra = pick(26);
        static constexpr char Pieces[] = "PPPPPNNBBRRQpppppnnbbrrq";
        for (int i = 0; i < extra; ++i) put(cells, Pieces[pick(sizeof Pieces - 1)]);
        RandomPosition p;
        p.side = pick(2) == 0 ? White : Black;
        chooseLastMove(cells, p);
        p.placement = placement(cells);
        return p;
    }

  private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Pawns never stand on the first or last rank.
    void put(char (&cells)[8][8], char piece) {
        for (;;) {
            const int row = pick(8);
            const int col = pick(8);
            if (cells[row][col] != '.') continue;
            if ((piece == 'P' || piece == 'p') && (row == 0 || row == 7)) continue;
            cells[row][col] = piece;
            return;
        }
    }

    // Half the time, when it can be, a double step of an enemy pawn through
    // empty squares; otherwise a move that cannot look like one.
    void chooseLastMove(const char (&cells)[8][8], RandomPosition& p) {
        const bool white = p.side == White;
        const char enemyPawn = white ? 'p' : 'P';
        const int landing = white ? 3 : 4;
        const int dir = white ? -1 : 1;  // from the landing row back to the start row
        std::vector<int> columns;
        for (int col = 0; col < 8; ++col)
            if (cells[landing][col] == enemyPawn && cells[landing + dir][col] == '.' &&
                cells[landing + 2 * dir][col] == '.')
                columns.push_back(col);
        if (!columns.empty() && pick(2) == 0) {
            const int col = columns[pick(static_cast<int>(columns.size()))];
            p.lastFrom = squareName(squareAt(landing + 2 * dir, col));
            p.lastTo = squareName(squareAt(landing, col));
            return;
        }
        p.lastTo = squareName(squareAt(pick(8), pick(8)));
        p.lastFrom = p.lastTo;
    }

    static std::string placement(const char (&cells)[8][8]) {
        std::string out;
        for (int row = 0; row < 8; ++row) {
            int empty = 0;
            for (char c : cells[row]) {
                if (c == '.') {
                    ++empty;
                    continue;
                }
                if (empty != 0) out += static_cast<char>('0' + empty);
                empty = 0;
                out += c;
            }
            if (empty != 0) out += static_cast<char>('0' + empty);
            if (row < 7) out += '/';
        }
        return out;
    }

    std::mt19937 rng_;
};

bool isKingMove(const MoveRecord& m) {
    return (m.moving == WhiteKing || m.moving == BlackKing) && !isCastlingKind(m.kind);
}

bool isTactical(const MoveRecord& m) {
    return !isCastlingKind(m.kind) && (m.captured != Empty || m.placed != m.moving);
}

std::vector<std::string> movesOf(const std::vector<MoveRecord>& records, bool withKing) {
    std::vector<std::string> out;
    for (const MoveRecord& m : records)
        if (withKing || !isKingMove(m)) out.push_back(moveOf(m));
    return out;
}

std::vector<MoveRecord> without(std::vector<MoveRecord> records, bool (*drop)(const MoveRecord&)) {
    records.erase(std::remove_if(records.begin(), records.end(), drop), records.end());
    return records;
}

// Replays the recording rule over the scores the list holds.
void expectRecordingRule(const Generated& g, int start, std::int32_t preset, const char* list) {
    int best = -10000;
    int bestIndex = start;
    std::int32_t secondBest = preset;
    for (int i = 0; i < static_cast<int>(g.records.size()); ++i) {
        if (g.records[static_cast<std::size_t>(i)].score > best) {
            secondBest = bestIndex;
            best = g.records[static_cast<std::size_t>(i)].score;
            bestIndex = start + i;
        }
    }
    EXPECT_EQ(g.listEnd, start + static_cast<int>(g.records.size())) << list;
    EXPECT_EQ(g.best, bestIndex) << list;
    EXPECT_EQ(g.secondBest, secondBest) << list;
}

// Positions where the enemy king stands one or two files from ours on the
// same row: the quiescence lists make no quiet step, so neither the
// two-files rule nor (for Black) a refused capture of the king shapes their
// king steps as in the full lists.
bool enemyKingBeside(const GeneratorSetup& s, const BoardArray& board) {
    const int enemyKing = s.side == White ? BlackKing : WhiteKing;
    for (int d : {-2, -1, 1, 2})
        if (board[s.kingSquare + d] == enemyKing) return true;
    return false;
}

void checkRootAgainstOracle(const GeneratorSetup& s, const BoardArray& board, const Generated& root,
                            const std::string& where) {
    const MoveRecord& last = s.engine().pos.Moves[LastGameMove];
    const MoveOracle oracle(board, s.side, last.from, last.to);
    const std::vector<MoveRecord> pieces = without(
        root.records, [](const MoveRecord& m) { return isKingMove(m) || isCastlingKind(m.kind); });
    const std::vector<std::string> listed = movesOf(pieces, false);
    EXPECT_EQ(std::multiset<std::string>(listed.begin(), listed.end()), oracle.pieceMoves())
        << where;

    const std::vector<int> targets = oracle.kingTargets();
    std::set<int> stepped;
    for (const MoveRecord& m : root.records)
        if (isKingMove(m)) stepped.insert(m.to);
    for (int t : stepped)
        EXPECT_NE(std::find(targets.begin(), targets.end(), t), targets.end())
            << where << ": king step to " << squareName(t);
    for (int t : targets) {
        if (!stepped.count(t)) {
            EXPECT_TRUE(oracle.plainlyCovered(t)) << where << ": king step to " << squareName(t);
        }
    }
}

TEST(GeneratorConsistency, RandomPositions) {
    PositionMaker maker(20240611u);
    GeneratorSetup s;
    const BoardArray& board = s.engine().pos.Board;
    for (int n = 0; n < 3000; ++n) {
        const RandomPosition p = maker.next();
        s.position(p.placement, p.side);
        s.lastMove(p.lastFrom, p.lastTo);
        const std::string where =
            p.placement + (p.side == White ? " w " : " b ") + p.lastFrom + p.lastTo;
        const int pieces = s.piecesLeft;
        Generated lists[4];
        for (int i = 0; i < 4; ++i) {
            s.start = 125 * i;
            s.secondBestPreset = -1 - i;
            s.piecesLeft = pieces;
            lists[i] = s.run(AllLists[i]);
            expectRecordingRule(lists[i], s.start, s.secondBestPreset, listName(AllLists[i]));
        }
        const Generated& root = lists[0];
        checkRootAgainstOracle(s, board, root, where);
        EXPECT_EQ(movesOf(lists[1].records, true), movesOf(root.records, true)) << where;

        // Black's extra victim in the quiescence lists is the white king.
        const std::vector<MoveRecord> qs =
            without(lists[2].records, [](const MoveRecord& m) { return m.captured == WhiteKing; });
        const std::vector<MoveRecord> tactical =
            without(root.records, [](const MoveRecord& m) { return !isTactical(m); });
        const bool withKing = !enemyKingBeside(s, board);
        EXPECT_EQ(movesOf(qs, withKing), movesOf(tactical, withKing)) << where;

        // The deeper list differs only by promoting onto the white king.
        const std::vector<MoveRecord> deep = without(lists[3].records, [](const MoveRecord& m) {
            return m.captured == WhiteKing && m.placed != m.moving;
        });
        EXPECT_EQ(movesOf(deep, true), movesOf(lists[2].records, true)) << where;
        if (HasFailure()) break;
    }
}

// Sixteen pieces and well over 125 pseudo-legal moves.
constexpr const char* Crowded = "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1";

TEST(GeneratorSegments, ACrowdedPositionStaysInItsSegment) {
    GeneratorSetup s;
    s.position(Crowded, White);
    const BoardArray& board = s.engine().pos.Board;
    const MoveOracle oracle(board, White, 120, 120);
    ASSERT_GT(oracle.pieceMoves().size() + oracle.kingTargets().size(), 125u);

    MoveRecord marker{};
    marker.from = 0xEE;
    marker.score = 4321;
    std::vector<std::string> first;
    for (List list : {List::Root, List::Node}) {
        for (int start : {0, 125, 4875}) {
            s.engine().pos.Moves[start + 125] = marker;
            s.start = start;
            const Generated g = s.run(list);
            EXPECT_EQ(g.listEnd, start + 125) << listName(list) << " from " << start;
            EXPECT_EQ(s.engine().pos.Moves[start + 125].from, 0xEE);
            EXPECT_EQ(s.engine().pos.Moves[start + 125].score, 4321);
            expectRecordingRule(g, start, s.secondBestPreset, listName(list));
            // The records kept are the first ones generated.
            if (first.empty()) first = movesOf(g.records, true);
            EXPECT_EQ(movesOf(g.records, true), first);
        }
    }
}

TEST(GeneratorSegments, TheLastSegmentEndsWithTheMoveArray) {
    GeneratorSetup s;
    s.position(Crowded, White);
    const PlyStateArray before = s.engine().pos.PlyState;
    s.start = static_cast<int>(MovesHi);
    for (List list : AllLists) {
        const Generated g = s.run(list);
        EXPECT_EQ(g.listEnd, MovesHi + 1) << listName(list);
        EXPECT_TRUE(before == s.engine().pos.PlyState) << listName(list);
    }
}

}  // namespace
}  // namespace tarnwick::test
