#include "state/legal_moves.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "platform/primitives.h"
#include "state/attacks.h"
#include "state/castling_moves.h"
#include "state/make_move.h"
#include "state/move_text.h"

namespace tarnwick {

namespace {

// The root generator lists every pseudo-legal move, also in check, so an
// exact test on top of it leaves exactly the legal moves. Castling is listed
// regardless of rights: the test below decides.
long listPseudoLegalMoves(Engine& engine) {
    PositionState& p = engine.pos;
    SearchState& search = engine.search;
    const std::int32_t lastMove = LastGameMove;
    std::int16_t listEnd = 0;
    std::int32_t secondBest = 0;
    const std::int16_t side = p.sideToMove;
    const std::uint8_t kingSquare = p.root().king(side);
    std::uint8_t piecesLeft = p.root().count(side);
    const std::uint8_t ply = 1;
    // Castling is listed whenever the board allows it; the make then refuses
    // one that the rights or the king's moves forbid.
    const std::uint8_t castlingGone = 0;
    prim::LIST_ROOT_MOVES(&lastMove, p.Board.zero(), engine.tables.SquareList.zero(),
                          engine.tables.OrderTable.zero(), engine.eval.OrderingSquareBonus.zero(),
                          search.BestMoveKey.zero(), &listEnd, &secondBest, &side, &kingSquare,
                          search.History.zero(), search.MateHistory.zero(), &piecesLeft, &ply,
                          &castlingGone, &castlingGone, p.Moves.zero());
    return listEnd;
}

// Makes the move one ply deep and asks whether the mover's king is attacked.
bool leavesKingSafe(Engine& engine, long i) {
    PositionState& p = engine.pos;
    const std::int16_t savedPly = p.ply;
    p.ply = 1;
    p.PlyState[1] = p.PlyState[0];
    const MadeMove made = makeMoveNoCastling(engine, i);
    bool safe = !squareAttacked(p.Board, made.kingMover, -p.sideToMove);
    unmakeMove(engine, i, made);
    p.ply = savedPly;
    return safe;
}

}  // namespace

// Castling needs its right, an unmoved king, and neither the king's square
// nor a square it crosses or reaches attacked.
bool castlingLegal(const PositionState& p, const PlyRecord& record, const MoveRecord& mv) {
    const CastlingMove& cm = castlingOfKind(mv.kind);
    return p.CastleRight[cm.right] == 1 && record.moved(cm.side) == 0 &&
           !squareAttacked(p.Board, cm.kingFrom, -cm.side) &&
           !squareAttacked(p.Board, cm.transitFirst, -cm.side) &&
           !squareAttacked(p.Board, cm.transitSecond, -cm.side);
}

bool leavesOwnKingSafe(Engine& engine, const MoveRecord& move) {
    PositionState& p = engine.pos;
    if (isCastlingKind(move.kind)) return castlingLegal(p, p.PlyState[0], move);
    p.Moves[MovesHi] = move;
    return leavesKingSafe(engine, MovesHi);
}

namespace {

// Plays the legal move written `text` on the game position; false when the
// side to move has no such move.
bool playIfLegal(Engine& engine, std::string_view text) {
    PositionState& p = engine.pos;
    for (const MoveRecord& m : legalMoves(engine)) {
        if (coordinateText(m) != text) continue;
        const auto mover = static_cast<std::int16_t>(m.moving < BlackPawn ? White : Black);
        std::memcpy(&p.Moves[LastGameMove], &m, offsetof(MoveRecord, spare));
        p.sideToMove = mover;
        applyGameMove(engine, LastGameMove);
        p.sideToMove = static_cast<std::int16_t>(-mover);
        return true;
    }
    return false;
}

}  // namespace

std::string legalLineHead(Engine& engine, std::string_view line) {
    const auto saved = std::make_unique<const PositionState>(engine.pos);
    std::size_t end = 0;
    while (end < line.size()) {
        const std::size_t blank = line.find(' ', end);
        const std::size_t next = blank == std::string_view::npos ? line.size() : blank;
        if (!playIfLegal(engine, line.substr(end, next - end))) break;
        end = next == line.size() ? next : next + 1;
    }
    engine.pos = *saved;
    // Without the blank that separated the first refused move.
    while (end > 0 && line[end - 1] == ' ') --end;
    return std::string(line.substr(0, end));
}

std::vector<MoveRecord> legalMoves(Engine& engine) {
    PositionState& p = engine.pos;
    long end = listPseudoLegalMoves(engine);
    std::vector<MoveRecord> legal;
    for (long i = 0; i < end; ++i) {
        const MoveRecord listed = p.Moves[i];
        bool ok = isCastlingKind(listed.kind) ? castlingLegal(p, p.PlyState[0], listed)
                                              : leavesKingSafe(engine, i);
        if (ok) legal.push_back(listed);
    }
    return legal;
}

}  // namespace tarnwick
