// Random legal-looking positions: the root list agrees with a plain
// rules-of-chess lister, the node list repeats it, the quiescence lists are
// its captures, en passant captures and promotions, and every list reports
// its best record by the recording rule. Then the segment bound.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/chess_oracle.h"
#include "support/random_position.h"
#include "support/test_support.h"
#include "unit/movegen/movegen_fixture.h"

namespace tarnwick::test {
namespace {

bool isKingMove(const MoveRecord& m) {
    return (m.moving == WhiteKing || m.moving == BlackKing) && !isCastlingKind(m.kind);
}

bool isTactical(const MoveRecord& m) {
    return !isCastlingKind(m.kind) && (m.captured != Empty || m.placed != m.moving);
}

std::vector<std::string> movesOf(const std::vector<MoveRecord>& records, bool withKing = true) {
    std::vector<std::string> out;
    for (const MoveRecord& m : records)
        if (withKing || !isKingMove(m)) out.push_back(moveOf(m));
    return out;
}

std::multiset<std::string> moveSet(const std::vector<MoveRecord>& records,
                                   bool (*keep)(const MoveRecord&)) {
    std::multiset<std::string> out;
    for (const MoveRecord& m : records)
        if (keep(m)) out.insert(moveOf(m));
    return out;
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

// The only reasons a king step may be left out: an enemy king beside the
// target, an enemy knight a jump away from it, an enemy bishop diagonally
// next to it.
bool plainlyCovered(const BoardArray& board, int target, int side) {
    const int king = side == White ? BlackKing : WhiteKing;
    const int knight = side == White ? BlackKnight : WhiteKnight;
    const int bishop = side == White ? BlackBishop : WhiteBishop;
    for (int d : {-17, -16, -15, -1, 1, 15, 16, 17})
        if (board[target + d] == king) return true;
    for (int d : {-33, -31, -18, -14, 14, 18, 31, 33})
        if (board[target + d] == knight) return true;
    for (int d : {-17, -15, 15, 17})
        if (board[target + d] == bishop) return true;
    return false;
}

void checkRootAgainstOracle(const RandomPosition& p, const Generated& root,
                            const std::string& where) {
    const std::vector<MoveRecord> expected =
        pseudoLegalMoves(p.board, p.side, {.doublePushTo = p.doublePushTo});
    auto notKing = [](const MoveRecord& m) { return !isKingMove(m); };
    EXPECT_EQ(moveSet(root.records, notKing), moveSet(expected, notKing)) << where;

    std::set<int> targets;
    for (const MoveRecord& m : expected)
        if (isKingMove(m)) targets.insert(m.to);
    std::set<int> stepped;
    for (const MoveRecord& m : root.records)
        if (isKingMove(m)) stepped.insert(m.to);
    for (int t : stepped) EXPECT_TRUE(targets.count(t)) << where << ": king to " << squareName(t);
    for (int t : targets) {
        if (!stepped.count(t)) {
            EXPECT_TRUE(plainlyCovered(p.board, t, p.side))
                << where << ": no king step to " << squareName(t);
        }
    }
}

// With the enemy king two files from ours on its row the full lists leave out
// the quiet step between them and the diagonals beside it; the quiescence
// lists make no quiet step and so keep those diagonal captures.
bool enemyKingTwoFilesAway(const GeneratorSetup& s, const BoardArray& board) {
    const int enemyKing = s.side == White ? BlackKing : WhiteKing;
    return board[s.kingSquare - 2] == enemyKing || board[s.kingSquare + 2] == enemyKing;
}

TEST(GeneratorConsistency, RandomPositions) {
    std::mt19937 rng(20240611u);
    GeneratorSetup s;
    const BoardArray& board = s.engine().pos.Board;
    for (int n = 0; n < 3000; ++n) {
        const RandomPosition p = randomPosition(rng);
        s.position(placementOf(p.board), p.side);
        // The enemy pawn came two rows from behind the square it now stands on.
        const int pawnStep = p.side == White ? -16 : 16;
        if (p.doublePushTo >= 0) {
            s.lastMove(squareName(p.doublePushTo + 2 * pawnStep), squareName(p.doublePushTo));
        } else {
            s.lastMove("", "");
        }
        const std::string where = placementOf(p.board) + (p.side == White ? " w " : " b ") +
                                  std::to_string(p.doublePushTo);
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
        checkRootAgainstOracle(p, root, where);
        EXPECT_EQ(movesOf(lists[1].records), movesOf(root.records)) << where;

        std::vector<MoveRecord> tactical;
        std::copy_if(root.records.begin(), root.records.end(), std::back_inserter(tactical),
                     isTactical);
        const bool withKing = !enemyKingTwoFilesAway(s, board);
        EXPECT_EQ(movesOf(lists[2].records, withKing), movesOf(tactical, withKing)) << where;
        EXPECT_EQ(movesOf(lists[3].records), movesOf(lists[2].records)) << where;
        if (HasFailure()) break;
    }
}

// Sixteen pieces and well over 125 pseudo-legal moves.
constexpr const char* Crowded = "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1";

TEST(GeneratorSegments, ACrowdedPositionListsEveryMove) {
    GeneratorSetup s;
    s.position(Crowded, White);
    const std::size_t expected = pseudoLegalMoves(s.engine().pos.Board, White).size();
    ASSERT_GT(expected, 125u);

    MoveRecord marker{};
    marker.from = 0xEE;
    marker.score = 4321;
    std::vector<std::string> first;
    for (List list : {List::Root, List::Node}) {
        for (int start : {0, 125, 4500}) {
            const int end = start + static_cast<int>(expected);
            s.engine().pos.Moves[end] = marker;
            s.start = start;
            const Generated g = s.run(list);
            EXPECT_EQ(g.listEnd, end) << listName(list) << " from " << start;
            EXPECT_EQ(s.engine().pos.Moves[end].from, 0xEE);
            EXPECT_EQ(s.engine().pos.Moves[end].score, 4321);
            expectRecordingRule(g, start, s.secondBestPreset, listName(list));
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
