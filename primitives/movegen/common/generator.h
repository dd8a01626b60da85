#pragma once
// The skeleton shared by the four pseudo-legal move generators: king steps,
// then the side's other pieces in a fixed board order, then castling. Each
// library instantiates it for its own list (Variant) and both sides.

#include <cstdint>

#include "movegen/common/king_steps.h"
#include "movegen/common/pawn_moves.h"
#include "movegen/common/piece_moves.h"
#include "tarnwick/board_scan.h"
#include "tarnwick/castling.h"

namespace tarnwick::movegen {

// The arguments of one generator call, as the libraries receive them. The
// calls also pass SquareList, which is the board's reading order: the scan
// walks the rows of the board itself (tarnwick/board_scan.h).
struct CallArgs {
    std::int32_t lastMoveIndex;
    const std::int16_t* board;
    const std::int16_t* orderTable;
    const std::int16_t* squareBonus;
    const std::int16_t* bestMoveKey;
    const std::uint8_t* history;
    const std::uint8_t* mateHistory;
    const std::uint8_t* qsKiller;
    std::int16_t* listEnd;
    std::int32_t* secondBest;
    std::int16_t side;  // 1 white, anything else black
    std::uint8_t kingSquare;
    std::uint8_t* piecesLeft;
    std::uint8_t ply;
    std::uint8_t whiteCastlingGone;
    std::uint8_t blackCastlingGone;
    MoveRecord* moves;
};

template <int Side, Variant V>
void pieceMoves(Context& c, int q, int piece) {
    using R = SideRules<Side>;
    switch (piece) {
        case R::pawn:
            pawnMoves<Side, V>(c, q);
            break;
        case R::knight:
            knightMoves<Side, V>(c, q);
            break;
        case R::bishop:
            sliderMoves<Side, V, R::bishop>(c, q);
            break;
        case R::rook:
            sliderMoves<Side, V, R::rook>(c, q);
            break;
        default:
            sliderMoves<Side, V, R::queen>(c, q);
            break;
    }
}

// Visits the side's pieces and stops as soon as the count of pieces left says
// that only the king remains, so that thin positions skip most of the board.
// The count is kept in a local and written back once: every record written
// in between could alias the caller's byte.
template <int Side, Variant V>
void scanPieces(Context& c) {
    using R = SideRules<Side>;
    std::uint8_t piecesLeft = *c.piecesLeft;  // wraps as the caller's byte would
    scanCodes<!R::white>(c.board, R::pawn, R::queen, [&c, &piecesLeft](int q) {
        pieceMoves<Side, V>(c, q, c.board[q]);
        // Nothing follows the scan in the quiescence lists: they end the call
        // after the last piece without counting it.
        if constexpr (rulesOf<V>.endsAfterLastPiece) {
            if (piecesLeft <= 2) return true;
        }
        return --piecesLeft == 1;
    });
    *c.piecesLeft = piecesLeft;
}

inline void addCastling(Context& c, const CastlingMove& cm, int rook, int score) {
    c.list.add(cm.rookFrom, cm.rookTo, cm.kingFrom, cm.kind, rook, cm.kingTo, score);
}

// Castling only needs the king at home, the path empty, the rook in its
// corner and the king's first step towards it made. Check and attacked
// squares are the castling tests' business, the rights the make's.
template <int Side>
void castling(Context& c, const KingStepFlags& flags) {
    using R = SideRules<Side>;
    constexpr CastlingMove kingSide = castlingOf(Side, true);
    constexpr CastlingMove queenSide = castlingOf(Side, false);
    if (c.castlingGone || c.king != kingSide.kingFrom) return;
    // The king's first step is its rook's landing square; the king lands
    // next to it, and on the long side the square beside the rook is free too.
    if (flags.eastStepMade && c.board[kingSide.kingTo] == Empty &&
        c.board[kingSide.rookFrom] == R::rook)
        addCastling(c, kingSide, R::rook, term::CastleShort);
    if (flags.westStepMade && c.board[queenSide.kingTo] == Empty &&
        c.board[queenSide.rookFrom + 1] == Empty && c.board[queenSide.rookFrom] == R::rook)
        addCastling(c, queenSide, R::rook, term::CastleLong);
}

template <int Side, Variant V>
void generate(Context& c) {
    const KingStepFlags flags = KingSteps<Side, V>(c).run();
    if (*c.piecesLeft == 1) return;
    scanPieces<Side, V>(c);
    if constexpr (rulesOf<V>.listsQuietMoves) castling<Side>(c, flags);
}

// The libraries' entries are flattened: everything a list is made of is
// inlined into the one call. The generation of each piece kind runs once per
// piece of a call, and as calls of their own the parts spent more on entering
// and leaving than on the board.
template <Variant V>
std::int16_t listMoves(const CallArgs& a) {
    const bool white = a.side == White;
    const MoveRecord& last = a.moves[a.lastMoveIndex];
    const std::int16_t first = *a.listEnd;
    Context c{
        .board = a.board,
        .orderTable = a.orderTable,
        .squareBonus = a.squareBonus,
        .bestMoveKey = a.bestMoveKey,
        .history = a.history,
        .mateHistory = a.mateHistory,
        .qsKiller = a.qsKiller,
        .piecesLeft = a.piecesLeft,
        .ply = a.ply,
        .king = a.kingSquare,
        .lastFrom = last.from,
        .lastTo = last.to,
        .castlingGone = (white ? a.whiteCastlingGone : a.blackCastlingGone) != 0,
        .list = MoveListWriter(a.moves, first, a.secondBest),
    };
    if (white) {
        generate<White, V>(c);
    } else {
        generate<Black, V>(c);
    }
    *a.listEnd = c.list.end();
    return c.list.bestIndex();
}

}  // namespace tarnwick::movegen
