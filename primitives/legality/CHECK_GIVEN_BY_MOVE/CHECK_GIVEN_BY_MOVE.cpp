#include "legality/CHECK_GIVEN_BY_MOVE/CHECK_GIVEN_BY_MOVE.h"

#include "legality/common/board_lines.h"
#include "tarnwick/castling.h"

namespace tarnwick::api {

namespace {

using namespace tarnwick;
using namespace tarnwick::legality;

// Codes written back into the kind byte. They keep the kind readable:
// ordinary moves stay below 7, en passant within 7..10, castling from 11 on.
constexpr int16_t DirectCheck = 2;
constexpr int16_t DiscoveredCheck = 4;
constexpr int16_t EnPassantQuiet = 7;
constexpr int16_t EnPassantByPawn = 8;
constexpr int16_t EnPassantDiscovered = 9;
constexpr int16_t EnPassantDoubleCheck = 10;

constexpr int KnightJumpRelation = 4;

// The tested king and everything needed to look along its lines. The mover
// is the other colour.
struct KingView {
    const int16_t* board;
    const int16_t* lineDirection;
    const int16_t* squareRelation;
    const int16_t* steps;
    int king;
    bool kingIsWhite;

    int lineTo(int square) const { return tableEntry(lineDirection, king, square); }

    // The first piece met from the king along `direction` is a slider of the
    // mover that attacks along that line.
    bool hit(int direction) const {
        const int code = firstPieceOnRay(board, king, steps[direction]);
        return isSliderAlong(code, direction, !kingIsWhite);
    }

    bool pawnOnAttacks(int square) const {
        if (kingIsWhite) return king == square + 15 || king == square + 17;
        return king == square - 15 || king == square - 17;
    }

    bool knightOnAttacks(int square) const {
        return tableEntry(squareRelation, king, square) == KnightJumpRelation;
    }
};

// Direct check by piece `placed` standing on `to`, which lies on line `direction`
// of the king. Knights and the wrong sliders cannot attack along a line; a
// king never passes the slider test.
bool checksAlongLine(const KingView& view, int placed, int to, int direction) {
    const int kind = kindOf(placed);
    if (isStraightLine(direction)) {
        return (kind == WhiteRook || kind == WhiteQueen) && view.hit(direction);
    }
    if (kind == WhitePawn) return view.pawnOnAttacks(to);
    if (kind == WhiteKnight || kind == WhiteRook) return false;
    return view.hit(direction);
}

// From-square on no line of the king: nothing can be discovered.
int16_t checkFromOffLine(const KingView& view, const MoveRecord& move, int toLine) {
    if (toLine == 0) {
        const bool knight = kindOf(move.placed) == WhiteKnight;
        return knight && view.knightOnAttacks(move.to) ? DirectCheck : 0;
    }
    return checksAlongLine(view, move.placed, move.to, toLine) ? DirectCheck : 0;
}

// The piece leaves the king's line for a square on no line: a discovered
// check, or a knight's jump (a promotion may create the knight).
int16_t checkLeavingLine(const KingView& view, const MoveRecord& move, int fromLine) {
    // A queen that could uncover a line would already have been giving check.
    if (kindOf(move.moving) == WhiteQueen) return 0;
    const bool becomesKnight = move.placed != move.moving && kindOf(move.placed) == WhiteKnight;
    const bool jumper = kindOf(move.moving) == WhiteKnight || becomesKnight;
    const int16_t direct = jumper && view.knightOnAttacks(move.to) ? DirectCheck : 0;
    return view.hit(fromLine) ? static_cast<int16_t>(direct + DiscoveredCheck) : direct;
}

// The piece stays on the king's line. A quiet slide cannot open or close the
// line to the king; a capture or promotion may put a new attacker on it.
int16_t checkAlongSameLine(const KingView& view, const MoveRecord& move, int line) {
    if (move.captured == Empty && move.placed == move.moving) return 0;
    if (kindOf(move.placed) == WhitePawn) return view.pawnOnAttacks(move.to) ? DirectCheck : 0;
    return view.hit(line) ? DirectCheck : 0;
}

// From one line of the king to another. A slider that already ran along the
// line it leaves would have been checking, so it cannot discover anything.
int16_t checkBetweenLines(const KingView& view, const MoveRecord& move, int fromLine, int toLine) {
    const int moving = kindOf(move.moving);
    const bool cannotDiscover = moving == WhiteQueen ||
                                (moving == WhiteRook && isStraightLine(fromLine)) ||
                                (moving == WhiteBishop && isDiagonalLine(fromLine));
    const int16_t discovered = !cannotDiscover && view.hit(fromLine) ? DiscoveredCheck : 0;
    const int16_t direct = checksAlongLine(view, move.placed, move.to, toLine) ? DirectCheck : 0;
    return static_cast<int16_t>(discovered + direct);
}

int16_t ordinaryCheck(const KingView& view, const MoveRecord& move) {
    const int fromLine = view.lineTo(move.from);
    const int toLine = view.lineTo(move.to);
    if (fromLine == 0) return checkFromOffLine(view, move, toLine);
    if (toLine == 0) return checkLeavingLine(view, move, fromLine);
    if (toLine == fromLine) return checkAlongSameLine(view, move, toLine);
    return checkBetweenLines(view, move, fromLine, toLine);
}

// En passant empties two squares: the pawn's from-square and the square of
// the pawn it takes. 7 no check, 8 by the pawn, 9 discovered, 10 two checks.
int16_t enPassantCheck(const KingView& view, const MoveRecord& move) {
    const int taken = view.kingIsWhite ? move.to - 16 : move.to + 16;
    const int takenLine = view.lineTo(taken);
    const int fromLine = view.lineTo(move.from);
    if (fromLine == 0) {
        // Only a diagonal through the taken pawn can open: its rank holds the
        // from-square too, and the capturing pawn closes its file.
        if (!isDiagonalLine(takenLine)) return EnPassantQuiet;
        return view.hit(takenLine) ? EnPassantDiscovered : EnPassantQuiet;
    }
    if (view.lineTo(move.to) == fromLine) {
        return view.pawnOnAttacks(move.to) ? EnPassantByPawn : EnPassantQuiet;
    }
    int checks = view.hit(fromLine) ? 2 : 0;
    if (checks == 2 && fromLine > 2) return EnPassantDiscovered;
    if (isDiagonalLine(takenLine) && view.hit(takenLine)) checks += 2;
    if (checks == 4) return EnPassantDoubleCheck;
    if (view.pawnOnAttacks(move.to)) checks += 1;
    return checks < 3 ? static_cast<int16_t>(EnPassantQuiet + checks) : EnPassantDoubleCheck;
}

// Castling is stored as the rook's move. The castled rook checks along its
// file, or along the back rank when the king stands on it: the king has left
// the rank's other squares between, so the first piece met from the king
// decides. Nothing else can give check: the rook and the king leave corner
// and edge squares, which lie between no slider and the king.
int16_t castlingCheck(const KingView& view, const MoveRecord& move) {
    const int rook = move.to;
    const int line = view.lineTo(rook);
    if (!isStraightLine(line)) return move.kind;
    if (firstOccupiedSquare(view.board, view.king, view.steps[line]) != rook) return move.kind;
    // A checking castling is marked by the code one above its kind, found by
    // the square its rook lands on.
    for (const CastlingMove& cm : CastlingMoves) {
        if (cm.rookTo == rook) return static_cast<int16_t>(cm.kind + 1);
    }
    return move.kind;
}

}  // namespace

// Flattened: the line tests are small and run for every move made.
[[gnu::flatten]] int16_t CHECK_GIVEN_BY_MOVE(CMv moves, CBrd board, Tbl lineDirection,
                                             Tbl squareRelation, Tbl steps, S kingSquare, S side,
                                             L moveIndex) {
    const MoveRecord& move = moves[*moveIndex];
    const KingView view{board, lineDirection, squareRelation, steps, *kingSquare, *side == 1};
    if (isCastlingKind(move.kind)) return castlingCheck(view, move);
    if (isEnPassantKind(move.kind)) return enPassantCheck(view, move);
    return ordinaryCheck(view, move);
}

}  // namespace tarnwick::api
