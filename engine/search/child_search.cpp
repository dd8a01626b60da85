/*
 * Carries out one child search for the node and root searches: searchChild steps ply down, makes
 * the move into that ply's record, runs searchNode, then restores path state and ply, takes the
 * move back and returns the negated value. searchFullWindow and searchScouted wrap it with a full
 * window, or a scout followed by a re-search. The rest supplies ordering and moves: history
 * writes, generateMoves filling the ply's segment of Moves, and a check that a table move matches
 * the board before it is made.
 */
#include "search/child_search.h"

#include <cstddef>
#include <cstring>

#include "evasion/evasion.h"
#include "platform/primitives.h"
#include "search/depth_rules.h"
#include "search/move_order.h"
#include "search/node.h"
#include "state/make_move.h"
#include "state/make_terms.h"
#include "tarnwick/castling.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

PathState pathStateOf(const SearchState& search) {
    return {search.reducedPath, search.ChecksGiven[White], search.ChecksGiven[Black]};
}

// With castling rules the whole parent record is copied and makeMove is used; otherwise
// copyWithoutKingMoved fills the record and makeMoveNoCastling makes the move.
MadeMove makeSearchMove(Engine& engine, long index, bool castlingRules) {
    PositionState& p = engine.pos;
    PlyRecord& record = p.PlyState[p.ply];
    if (castlingRules) {
        record = p.PlyState[p.ply - 1];
        return makeMove(engine, index);
    }
    copyWithoutKingMoved(record, p.PlyState[p.ply - 1]);
    return makeMoveNoCastling(engine, index);
}

std::int16_t searchChild(Engine& engine, const ChildCall& call, std::int16_t childAlpha,
                         std::int16_t childBeta, std::uint8_t searchKind, std::uint8_t& expanded,
                         long index) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    p.ply = static_cast<std::int16_t>(p.ply + 1);
    s.reducedPath = call.reducedPath;
    const MadeMove made =
        makeSearchMove(engine, index, s.whiteCastlingGone + s.blackCastlingGone != 2);
    const std::int16_t result = searchNode(engine, made, call.depth, childAlpha, childBeta,
                                           call.moveReduction, searchKind, expanded, index);
    // Put back in this order: the path flag and ply first, so unmakeMove runs at the parent's ply,
    // then the check counts that the child's subtree may have changed.
    s.reducedPath = call.restore.reducedPath;
    p.ply = static_cast<std::int16_t>(p.ply - 1);
    unmakeMove(engine, index, made);
    s.ChecksGiven[White] = call.restore.whiteChecks;
    s.ChecksGiven[Black] = call.restore.blackChecks;
    return static_cast<std::int16_t>(-result);
}

std::int16_t searchFullWindow(Engine& engine, const ChildCall& call, std::int16_t alpha,
                              std::int16_t beta, std::uint8_t& expanded, long index) {
    // The window is negated and swapped for the child: alpha 50, beta 10 becomes childAlpha -10,
    // childBeta -50.
    return searchChild(engine, call, static_cast<std::int16_t>(-beta),
                       static_cast<std::int16_t>(-alpha), FullWindowSearch, expanded, index);
}

std::int16_t searchScouted(Engine& engine, const ChildCall& call, std::int16_t alpha,
                           std::int16_t beta, std::uint8_t& expanded, long index) {
    // With alpha 50 the scout window is (-49, -50). A returned 30 with beta 10 lies strictly
    // between and is searched again; 50 or 10 returns at once.
    const std::int16_t score =
        searchChild(engine, call, static_cast<std::int16_t>(-alpha + 1),
                    static_cast<std::int16_t>(-alpha), ScoutSearch, expanded, index);
    if (!(beta < score && score < alpha)) return score;
    return searchChild(engine, call, static_cast<std::int16_t>(-beta),
                       static_cast<std::int16_t>(-alpha), ReSearch, expanded, index);
}

int moveKeyOf(const MoveRecord& move) {
    return moveKey(move.moving, move.to);
}

int historyForDepth(const SearchState& search, std::uint8_t depth) {
    // Grows with the remaining depth: depth 4 gives 12 plus historyBase.
    constexpr int HistoryPerPly = 3;  // deeper improvements order earlier
    return depth * HistoryPerPly + search.historyBase;
}

void recordImprovement(SearchState& search, const MoveRecord& move, std::int16_t alpha,
                       int historyValue, int mateDepthTerm) {
    const int key = moveKeyOf(move);
    // Alpha at or below -MateBound goes to MateHistory, shifted and cut to a byte; any other alpha
    // stores the depth-based value.
    if (alpha > -MateBound) {
        search.History[key] = static_cast<std::uint8_t>(historyValue);
    } else {
        search.MateHistory[key] =
            static_cast<std::uint8_t>(alpha + search.mateHistoryBase + mateDepthTerm);
    }
}

void recordMateCutoff(SearchState& search, const MoveRecord& move, std::int16_t score,
                      int mateDepthTerm) {
    // Only scores below -MateBound are recorded; anything else leaves the tables alone.
    if (score >= -MateBound) return;
    search.MateHistory[moveKeyOf(move)] =
        static_cast<std::uint8_t>(score + search.mateHistoryBase + mateDepthTerm);
}

namespace {

MoveList listEvasions(Engine& engine, long first, long lastMove, std::uint8_t checkClass,
                      const Mover& mover) {
    const EvasionList list = generateEvasions(
        engine, {first, checkClass, mover.piecesToMove, mover.kingToMove, lastMove});
    return {list.end, list.best, list.best};
}

MoveList listAllMoves(Engine& engine, long first, long lastMove, const Mover& mover) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    const BoardTables& t = engine.tables;
    const auto lastMoveIndex = static_cast<std::int32_t>(lastMove);
    auto listEnd = static_cast<std::int16_t>(first);
    auto secondBest = static_cast<std::int32_t>(first);
    const std::int16_t side = p.sideToMove;
    const auto kingSquare = static_cast<std::uint8_t>(mover.kingToMove);
    auto piecesLeft = static_cast<std::uint8_t>(mover.piecesToMove);
    const auto plyByte = static_cast<std::uint8_t>(p.ply);
    const auto generator = p.ply == 1 ? prim::LIST_ROOT_MOVES : prim::LIST_NODE_MOVES;
    // The generator writes the list end and the runner-up through the pointers and returns the
    // best-ordered index.
    const long best = generator(&lastMoveIndex, p.Board.zero(), t.SquareList.zero(),
                                t.OrderTable.zero(), engine.eval.OrderingSquareBonus.zero(),
                                s.BestMoveKey.zero(), &listEnd, &secondBest, &side, &kingSquare,
                                s.History.zero(), s.MateHistory.zero(), &piecesLeft, &plyByte,
                                &s.whiteCastlingGone, &s.blackCastlingGone, p.Moves.zero());
    return {listEnd, best, secondBest};
}

}  // namespace

MoveList generateMoves(Engine& engine, long lastMove, std::uint8_t checkClass, const Mover& mover) {
    // Each ply owns PlySegment slots of Moves, starting here.
    const long first = engine.pos.ply * PlySegment;
    if (checkClass != 0) return listEvasions(engine, first, lastMove, checkClass, mover);
    MoveList list = listAllMoves(engine, first, lastMove, mover);
    // A list that fits keeps the generator's cursors. A longer one is sorted over its full length,
    // then cut to one segment with both cursors at its first, best move.
    if (list.end - first <= PlySegment) return list;
    sortMoves(engine.pos.Moves.zero(), first, list.end - 1);
    return {first + PlySegment, first, first};
}

// Entry byte order is from, to, placed, kind, moving, captured; the record's other fields are left
// as they were.
void copyEntryMove(MoveRecord& to, const HashEntry& entry) {
    to.from = entry.move[0];
    to.to = entry.move[1];
    to.placed = entry.move[2];
    to.kind = entry.move[3];
    to.moving = entry.move[4];
    to.captured = entry.move[5];
}

namespace {

constexpr int KingKind = 6;
// The check test raises a castling's kind by one when the castled rook checks.
constexpr int HighestCastlingKind = KindCastleBlackLong + 1;

bool ownPiece(int piece, int side) {
    return side == White ? isWhitePiece(piece) : isBlackPiece(piece);
}

// A castling entry stores rook from and to in bytes 0 and 1, king from in byte 2 and king to in
// byte 5, with the rook as mover. Both pieces must stand on their start squares, and both target
// squares must be empty.
bool castlingFits(const PositionState& pos, const HashEntry& entry, int side) {
    const std::uint8_t* m = entry.move;
    const CastlingMove& cm = castlingOfKind(m[3]);
    const int rook = side == White ? WhiteRook : BlackRook;
    const int king = side == White ? WhiteKing : BlackKing;
    return cm.side == side && m[0] == cm.rookFrom && m[1] == cm.rookTo && m[2] == cm.kingFrom &&
           m[5] == cm.kingTo && m[4] == rook && pos.Board[cm.rookFrom] == rook &&
           pos.Board[cm.kingFrom] == king && pos.Board[cm.rookTo] == Empty &&
           pos.Board[cm.kingTo] == Empty;
}

// The pawn taken stands beside the capturer, behind the square it moves to.
bool enPassantFits(const PositionState& pos, const HashEntry& entry, int side) {
    const std::uint8_t* m = entry.move;
    const int pawn = side == White ? WhitePawn : BlackPawn;
    const int taken = side == White ? BlackPawn : WhitePawn;
    // Mover and placed piece are both the side's pawn, the destination is empty, and square m[1] +
    // 16 * side holds the opponent's pawn.
    return m[4] == pawn && m[2] == pawn && m[5] == taken && pos.Board[m[1]] == Empty &&
           pos.Board[m[1] + 16 * side] == taken;
}

// Only a pawn changes into another piece, one of its own side.
bool placedFits(int moving, int placed, int side) {
    // Keeping the same piece always fits. A change is allowed only from a pawn to a piece of its
    // own side that is neither pawn nor king.
    if (placed == moving) return true;
    return kindOf(moving) == PawnKind && ownPiece(placed, side) && kindOf(placed) != PawnKind &&
           kindOf(placed) != KingKind;
}

}  // namespace

bool entryMoveFits(const PositionState& pos, const HashEntry& entry, int side) {
    const std::uint8_t* m = entry.move;
    const int kind = m[3];
    // Kinds beyond HighestCastlingKind are refused before any byte is read as a square.
    if (kind > HighestCastlingKind) return false;
    if (isCastlingKind(kind)) return castlingFits(pos, entry, side);
    const int from = m[0];
    const int to = m[1];
    const int moving = m[4];
    if (!isPlayingSquare(from) || !isPlayingSquare(to) || from == to) return false;
    if (!ownPiece(moving, side) || pos.Board[from] != moving) return false;
    if (!placedFits(moving, m[2], side)) return false;
    if (isEnPassantKind(kind)) return enPassantFits(pos, entry, side);
    const int captured = m[5];
    // What the make takes must be what the board holds on the target: empty, or a piece of the
    // other side, -side.
    return pos.Board[to] == captured && (captured == Empty || ownPiece(captured, -side));
}

}  // namespace tarnwick
