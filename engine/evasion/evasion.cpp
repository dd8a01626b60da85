#include "evasion/evasion.h"

#include "evasion/evasion_context.h"
#include "tarnwick/board_scan.h"

namespace tarnwick {

namespace {

using evasion::EvasionContext;

// The scan stops once the piece just examined was the last one besides the king.
constexpr int LastPieceCount = 3;

// A knight always lands on the other colour, so with a diagonal check line
// (all of one colour, the king's) a knight on the king's colour can neither
// block nor take.
bool knightCannotHelp(const EvasionContext& c, int square) {
    return isDiagonalLine(c.state.checkDirection) &&
           c.tables.SquareColour[square] == c.state.kingColour;
}

// Returns true when every piece besides the king has been examined.
bool examinePiece(EvasionContext& c, int square) {
    const int kind = kindOf(c.at(square));
    switch (kind) {
        case evasion::Knight:
            if (knightCannotHelp(c, square)) return false;
            evasion::generateKnightEvasions(c, square);
            break;
        case evasion::Bishop:
        case evasion::Rook:
        case evasion::Queen:
            evasion::generateSliderEvasions(c, square);
            break;
        default:
            evasion::generatePawnEvasions(c, square);
            break;
    }
    const bool wasLast = c.state.piecesLeft < LastPieceCount;
    --c.state.piecesLeft;
    return wasLast;
}

// Black scans from a8 towards h1, white from h1 towards a8.
void generatePieceEvasions(EvasionContext& c) {
    scanMenBesideKing(c.pos.Board.zero(), c.side,
                      [&c](int square) { return examinePiece(c, square); });
}

}  // namespace

EvasionList generateEvasions(Engine& engine, const EvasionRequest& request) {
    EvasionContext c(engine, request);
    EvasionState& st = engine.evasion;
    st.piecesLeft = static_cast<std::int16_t>(request.piecesLeft);
    st.lastTo = c.checkingMove.to;

    evasion::generateKingMoves(c);
    // With no other piece, or against two checkers, only the king can help.
    if (st.piecesLeft != 1 && c.checkClass != evasion::DoubleCheck) {
        evasion::computeCheckGeometry(c);
        generatePieceEvasions(c);
    }
    return {c.next, c.best, c.bestScore};
}

}  // namespace tarnwick
