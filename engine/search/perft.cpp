#include "search/perft.h"

#include <cassert>

#include "evasion/evasion.h"
#include "evasion/evasion_context.h"
#include "platform/primitives.h"
#include "search/poll.h"
#include "state/attacks.h"
#include "state/legal_moves.h"
#include "state/make_move.h"
#include "state/side_to_move.h"

namespace tarnwick {

namespace {

// Room for the largest legal move list (218) at every ply, unlike the
// search's 125-record segments, so crowded test positions count right.
constexpr long PerftStride = 250;
static_assert(PerftMaxDepth * PerftStride + 250 <= MovesHi + 1);

bool castlingGone(const PositionState& p, const PlyRecord& r, int side) {
    const bool rightsGone =
        side == White ? p.CastleRight[RightWhiteShort] == 0 && p.CastleRight[RightWhiteLong] == 0
                      : p.CastleRight[RightBlackShort] == 0 && p.CastleRight[RightBlackLong] == 0;
    return r.moved(side) != 0 || rightsGone;
}

long listAllMoves(Engine& engine, int ply, long lastMove, long start) {
    PositionState& p = engine.pos;
    const PlyRecord& r = p.PlyState[ply];
    const std::int32_t last = static_cast<std::int32_t>(lastMove);
    std::int16_t listEnd = static_cast<std::int16_t>(start);
    std::int32_t secondBest = static_cast<std::int32_t>(start);
    const std::int16_t side = p.sideToMove;
    const std::uint8_t kingSquare = r.king(side);
    std::uint8_t piecesLeft = r.count(side);
    const std::uint8_t plyByte = static_cast<std::uint8_t>(ply);
    const std::uint8_t whiteGone = castlingGone(p, r, White) ? 1 : 0;
    const std::uint8_t blackGone = castlingGone(p, r, Black) ? 1 : 0;
    prim::LIST_ROOT_MOVES(&last, p.Board.zero(), engine.tables.SquareList.zero(),
                          engine.tables.OrderTable.zero(), engine.eval.OrderingSquareBonus.zero(),
                          engine.search.BestMoveKey.zero(), &listEnd, &secondBest, &side,
                          &kingSquare, engine.search.History.zero(),
                          engine.search.MateHistory.zero(), &piecesLeft, &plyByte, &whiteGone,
                          &blackGone, p.Moves.zero());
    return listEnd;
}

long listEvasions(Engine& engine, int ply, long lastMove, long start, int checkClass) {
    PositionState& p = engine.pos;
    const PlyRecord& r = p.PlyState[ply];
    const EvasionRequest request{start, checkClass, r.count(p.sideToMove), r.king(p.sideToMove),
                                 lastMove};
    return generateEvasions(engine, request).end;
}

// Check code of the move just made into `ply`, against the king of the side
// now to move, written into its kind byte as the searches do: the evasion
// generator reads it there.
void recordCheckCode(Engine& engine, int ply, long moveIndex) {
    const PositionState& p = engine.pos;
    markCheckCode(engine, moveIndex, p.PlyState[ply].king(p.sideToMove), p.sideToMove);
}

// Check class of the side to move at `ply`, from the check code of the move
// that led there; 0 when not in check or when that move's code missed the
// check (the check test's known blind spots), where the full generator with
// the exact test still gives every legal move.
bool sideToMoveInCheck(Engine& engine, int ply) {
    const PositionState& p = engine.pos;
    const int side = p.sideToMove;
    return squareAttacked(p.Board, p.PlyState[ply].king(side), -side);
}

int checkClassAt(Engine& engine, bool inCheck, long lastMove) {
    const PositionState& p = engine.pos;
    if (!inCheck) return 0;
    const MoveRecord& last = p.Moves[lastMove];
    if (last.from == last.to) return 0;  // no previous move recorded
    return engine.tables.CheckClass[last.kind];
}

// Makes move i from ply into ply + 1, reporting the make in `made`; false
// (with the move taken back) when the mover's king is left attacked or a
// castling is refused.
bool makeLegal(Engine& engine, int ply, long i, MadeMove& made) {
    PositionState& p = engine.pos;
    const int side = p.sideToMove;
    const MoveRecord& mv = p.Moves[i];
    if (isCastlingKind(mv.kind) && !castlingLegal(p, p.PlyState[ply], mv)) return false;
    p.PlyState[ply + 1] = p.PlyState[ply];
    p.ply = static_cast<std::int16_t>(ply + 1);
    made = makeMove(engine, i);
    if (made.refused || squareAttacked(p.Board, made.kingMover, -side)) {
        unmakeMove(engine, i, made);
        return false;
    }
    return true;
}

// The last ply is only counted, so its moves need no keys, score or masks:
// the board change and the test of the mover's king say what the full make
// would. Castling keeps the full make with its own tests. Out of check, a
// move of another piece than the king from a square on no line with the king
// opens no line to it (en passant, which takes a second pawn, excepted).
bool leafLegal(Engine& engine, int ply, long i, bool inCheck) {
    PositionState& p = engine.pos;
    const MoveRecord& mv = p.Moves[i];
    if (isCastlingKind(mv.kind)) {
        MadeMove made;
        if (!makeLegal(engine, ply, i, made)) return false;
        unmakeMove(engine, i, made);
        return true;
    }
    const int side = p.sideToMove;
    const bool kingMoves = mv.moving == WhiteKing || mv.moving == BlackKing;
    const int king = kingMoves ? mv.to : p.PlyState[ply].king(side);
    // En passant takes the pawn beside the capturer, behind `to`.
    const bool enPassant = isEnPassantKind(mv.kind);
    if (!inCheck && !kingMoves && !enPassant &&
        engine.tables.LineDirection[king * evasion::SquarePairStride + mv.from] == 0) {
        return true;
    }
    const int taken = enPassant ? mv.to + 16 * side : mv.to;
    const std::int16_t onFrom = p.Board[mv.from];
    const std::int16_t onTo = p.Board[mv.to];
    const std::int16_t onTaken = p.Board[taken];
    p.Board[taken] = Empty;
    p.Board[mv.from] = Empty;
    p.Board[mv.to] = mv.placed;
    const bool legal = !squareAttacked(p.Board, king, -side);
    p.Board[taken] = onTaken;
    p.Board[mv.to] = onTo;
    p.Board[mv.from] = onFrom;
    return legal;
}

// A deep count runs for hours, so it asks now and then whether to go on.
class PerftRun {
  public:
    PerftRun(Engine& engine, PerftInterrupt interrupt) : engine_(engine), interrupt_(interrupt) {}

    // Called before each move made; true once the count must end.
    bool mustEnd() {
        if (interrupt_ == nullptr || interrupted_) return interrupted_;
        if (++movesSincePoll_ < PollInterval) return false;
        movesSincePoll_ = 0;
        interrupted_ = interrupt_(engine_);
        return interrupted_;
    }
    bool interrupted() const { return interrupted_; }

  private:
    Engine& engine_;
    PerftInterrupt interrupt_;
    int movesSincePoll_ = 0;
    bool interrupted_ = false;
};

std::uint64_t countNodes(Engine& engine, PerftRun& run, int ply, int depth, long lastMove) {
    PositionState& p = engine.pos;
    const long start = ply * PerftStride;
    const bool inCheck = sideToMoveInCheck(engine, ply);
    const int checkClass = checkClassAt(engine, inCheck, lastMove);
    const long end = checkClass != 0 ? listEvasions(engine, ply, lastMove, start, checkClass)
                                     : listAllMoves(engine, ply, lastMove, start);
    std::uint64_t nodes = 0;
    for (long i = start; i < end; ++i) {
        if (run.mustEnd()) break;
        if (depth == 1) {
            if (leafLegal(engine, ply, i, inCheck)) ++nodes;
            continue;
        }
        MadeMove made;
        if (!makeLegal(engine, ply, i, made)) continue;
        {
            const SideToMoveTurn turn(p);
            recordCheckCode(engine, ply + 1, i);
            nodes += countNodes(engine, run, ply + 1, depth - 1, i);
        }
        unmakeMove(engine, i, made);
    }
    return nodes;
}

}  // namespace

PerftResult perftDivide(Engine& engine, int depth, PerftInterrupt interrupt) {
    assert(depth >= 1 && depth <= PerftMaxDepth);
    PositionState& p = engine.pos;
    const std::int16_t savedPly = p.ply;
    // The root's previous move gets its check code against the side to move,
    // as root preparation does.
    if (p.Moves[LastGameMove].from != p.Moves[LastGameMove].to)
        recordCheckCode(engine, 0, LastGameMove);

    PerftResult result;
    PerftRun run(engine, interrupt);
    const int checkClass = checkClassAt(engine, sideToMoveInCheck(engine, 0), LastGameMove);
    const long end = checkClass != 0 ? listEvasions(engine, 0, LastGameMove, 0, checkClass)
                                     : listAllMoves(engine, 0, LastGameMove, 0);
    for (long i = 0; i < end && !run.mustEnd(); ++i) {
        MadeMove made;
        if (!makeLegal(engine, 0, i, made)) continue;
        std::uint64_t nodes = 1;
        if (depth > 1) {
            const SideToMoveTurn turn(p);
            recordCheckCode(engine, 1, i);
            nodes = countNodes(engine, run, 1, depth - 1, i);
        }
        unmakeMove(engine, i, made);
        result.branches.push_back({p.Moves[i], nodes});
        result.nodes += nodes;
    }
    p.ply = savedPly;
    result.interrupted = run.interrupted();
    return result;
}

std::uint64_t perft(Engine& engine, int depth) {
    return perftDivide(engine, depth).nodes;
}

}  // namespace tarnwick
