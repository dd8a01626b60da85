#include "evasion/evasion_context.h"
#include "platform/primitives.h"

namespace tarnwick::evasion {

namespace {

// An en passant capture can discover a check through its origin or through
// the square of the pawn it took. When the line through the origin holds no
// slider that checks along it, the check comes through the taken pawn's
// square, and the checker is the first piece on that line.
void redirectThroughTakenPawn(EvasionContext& c) {
    EvasionState& st = c.state;
    const std::int16_t step = static_cast<std::int16_t>(c.step(st.checkDirection));
    const std::int16_t kingSquare = static_cast<std::int16_t>(c.king);
    const auto* board = c.pos.Board.zero();
    const int originClear =
        c.white() ? prim::LINE_NOT_CHECKING_W(board, &step, &st.checkDirection, &kingSquare)
                  : prim::LINE_NOT_CHECKING_B(board, &step, &st.checkDirection, &kingSquare);
    if (originClear != 1) return;

    const int takenPawn = c.white() ? st.lastTo - RowStep : st.lastTo + RowStep;
    st.checkDirection = static_cast<std::int16_t>(c.line(c.king, takenPawn));
    const std::int16_t takenStep = static_cast<std::int16_t>(c.step(st.checkDirection));
    st.checkerSquare =
        static_cast<std::int16_t>(prim::FIRST_PIECE_ON_RAY(board, &takenStep, &kingSquare));
    c.checkerKnown = true;
}

}  // namespace

void computeCheckGeometry(EvasionContext& c) {
    EvasionState& st = c.state;
    if (c.checkClass == DiscoveredCheck) {
        // The vacated square stands for the checker: moving onto it blocks.
        const int vacated = c.checkingMove.from;
        st.checkerSquare = static_cast<std::int16_t>(vacated);
        st.checkDirection = static_cast<std::int16_t>(c.line(c.king, vacated));
        st.checkRelation = 0;
        c.checkerKnown = false;
        if (c.checkingMove.kind >= KindEnPassant) redirectThroughTakenPawn(c);
    } else {
        st.checkerSquare = st.lastTo;
        st.checkRelation = static_cast<std::int16_t>(c.relation(st.lastTo, c.king));
        st.checkDirection = static_cast<std::int16_t>(c.line(c.king, st.lastTo));
        c.checkerKnown = true;
    }
    st.kingColour = c.tables.SquareColour[c.king];
    st.kingFile = c.tables.FileOfSquare[c.king];
    st.kingRank = c.tables.RankOfSquare[c.king];
}

}  // namespace tarnwick::evasion
