/*
 * Helpers for the move-making tests: they set a game position on an engine, ask the chess oracle
 * for legal moves under the engine's castling rules, and turn text moves into the oracle's
 * MoveRecords. setGamePosition clears PlyState[0], the previous move and the rights, which the
 * engine-level oracleLegalMoves then reads. legalMove finds a move only if the oracle lists it.
 */
#include "unit/state/test_engine.h"

#include <cstdint>
#include <stdexcept>

#include "eval/static_score.h"
#include "state/castling_moves.h"
#include "support/chess_oracle.h"
#include "support/test_support.h"

namespace tarnwick::test {

std::unique_ptr<Engine> makeTestEngine() {
    auto engine = startedEngine();
    setGamePosition(*engine, StartPlacement, White);
    return engine;
}

void setGamePosition(Engine& engine, std::string_view placement, int side,
                     std::string_view rights) {
    PositionState& p = engine.pos;
    setBoard(p.Board, placement);
    recomputeRootState(engine);
    // The king-moved flags are zeroed after the root state is computed, so castling here depends
    // on the rights string alone.
    p.PlyState[0].moved(White) = 0;
    p.PlyState[0].moved(Black) = 0;
    p.sideToMove = static_cast<std::int16_t>(side);
    p.gameMoveCount = 0;
    p.ply = 0;
    // An empty previous move means no pawn double step, so no en passant is offered.
    p.Moves[LastGameMove] = MoveRecord{};
    p.CastleRight.fill(0);
    // Letter c sets the right of CastlingMoves[c]; "Kq" sets those of entries 0 and 3, and "-"
    // sets none.
    const std::string_view letters = "KkQq";  // CastlingMoves order
    for (std::size_t c = 0; c < 4; ++c) {
        if (rights.find(letters[c]) != std::string_view::npos)
            p.CastleRight[CastlingMoves[c].right] = 1;
    }
}

std::vector<MoveRecord> oracleLegalMoves(const PositionState& p, const PlyRecord& record,
                                         const MoveRecord& lastMove) {
    const int side = p.sideToMove;
    // Rights of the other side do not matter: only the side to move castles.
    const MoveContext context{
        .doublePushTo = doublePushOf(p.Board, lastMove),
        .castling = record.moved(side) != 0 ? NoCastlingRights : castlingRightsOf(p.CastleRight)};
    return legalMoves(p.Board, side, context);
}

std::vector<MoveRecord> oracleLegalMoves(const PositionState& p, CastlingRights rights,
                                         const MoveRecord& lastMove) {
    const MoveContext context{.doublePushTo = doublePushOf(p.Board, lastMove), .castling = rights};
    return legalMoves(p.Board, p.sideToMove, context);
}

CastlingRights engineCastlingRights(const PositionState& p, const PlyRecord& record) {
    CastlingRights rights = castlingRightsOf(p.CastleRight);
    // Bits 0-1 are White's castlings, 2-3 Black's.
    if (record.moved(White) != 0) rights &= ~0b0011u;
    if (record.moved(Black) != 0) rights &= ~0b1100u;
    return rights;
}

std::vector<MoveRecord> oracleLegalMoves(const Engine& engine) {
    const PositionState& p = engine.pos;
    return oracleLegalMoves(p, p.PlyState[0], p.Moves[LastGameMove]);
}

MoveRecord legalMove(const Engine& engine, std::string_view text) {
    int from = sq(text.substr(0, 2));
    int to = sq(text.substr(2, 2));
    const std::string_view promotions = "nbrq";
    for (const MoveRecord& m : oracleLegalMoves(engine)) {
        bool castling = isCastlingKind(m.kind);
        // A castling record keeps the king's squares in placed and captured, so text such as
        // "e1g1" is matched against those.
        int mFrom = castling ? m.placed : m.from;
        int mTo = castling ? m.captured : m.to;
        if (mFrom != from || mTo != to) continue;
        if (text.size() == 5) {
            auto k = promotions.find(text[4]);
            // Promotion letters count up from the pawn: n gives moving+1 and q gives moving+4, so
            // "e7e8q" needs placed == WhitePawn+4. A four-character text on a promotion returns
            // the first matching record the oracle lists.
            if (k == std::string_view::npos || m.placed != m.moving + int(k) + 1) continue;
        }
        return m;
    }
    throw std::invalid_argument("no legal move " + std::string(text));
}

MoveRecord doubleStep(Piece pawn, std::string_view from, std::string_view to) {
    // Fields not set here stay zero.
    MoveRecord r{};
    r.from = static_cast<std::uint8_t>(sq(from));
    r.to = static_cast<std::uint8_t>(sq(to));
    r.placed = static_cast<std::uint8_t>(pawn);
    r.moving = static_cast<std::uint8_t>(pawn);
    return r;
}

}  // namespace tarnwick::test
