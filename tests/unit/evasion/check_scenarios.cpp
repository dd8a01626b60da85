/*
 * Builds random positions in which one side is in check, each paired with a last move by the
 * opponent that could have given that check and the check code that move would carry.
 * randomScenario sends the pawn double step and en passant kinds to their own builders and all
 * other kinds to ordinaryScenario. Every builder makes a single attempt and returns nullopt as
 * soon as a random choice does not fit, so callers retry until a scenario comes back. Squares lie
 * 16 apart per row, which is why the line and double-step arithmetic uses multiples of 16. Before
 * returning, each builder runs the position through checkersOf, which needs one or two checkers
 * and the checking side's own king out of check.
 */
#include "unit/evasion/check_scenarios.h"

#include <algorithm>
#include <vector>

#include "support/chess_oracle.h"

namespace tarnwick::test {

namespace {

// The first four steps run along ranks and files, the last four along diagonals; enPassantScenario
// relies on this split when it picks a rook for d < 4 and a bishop otherwise.
constexpr int LineSteps[8] = {16, -16, -1, 1, -15, 15, -17, 17};

// Returns a value from 0 to n - 1, so n must be positive.
int pick(std::mt19937& rng, int n) {
    return static_cast<int>(rng() % static_cast<unsigned>(n));
}

int randomSquare(std::mt19937& rng) {
    return squareAt(pick(rng, 8), pick(rng, 8));
}

// True only when the squares are neither adjacent nor equal; the same square gives both
// differences 0 and so counts as not apart.
bool kingsApart(int a, int b) {
    return std::abs(rowOf(a) - rowOf(b)) > 1 || std::abs(colOf(a) - colOf(b)) > 1;
}

// Of 11 draws, 4 give a pawn, 2 each a knight, bishop or rook, and 1 a queen, so a king is never
// drawn; a coin then adds 6 for the black piece.
int randomPiece(std::mt19937& rng) {
    // Pawns and minor pieces are more common than queens, as in games.
    static constexpr int Kinds[] = {1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5};
    const int kind = Kinds[pick(rng, sizeof(Kinds) / sizeof(Kinds[0]))];
    return pick(rng, 2) == 0 ? kind : kind + 6;
}

// Adds up to `count` random pieces on empty squares; pawns stay off the
// first and last ranks.
void scatter(std::mt19937& rng, BoardArray& b, int count) {
    // A draw that lands on an occupied square, or puts a pawn on row 0 or 7, is skipped rather
    // than retried, so fewer than count pieces may be placed.
    for (int k = 0; k < count; ++k) {
        const int s = randomSquare(rng);
        const int p = randomPiece(rng);
        if (b[s] != Empty) continue;
        if (kindOf(p) == 1 && (rowOf(s) == 0 || rowOf(s) == 7)) continue;
        b[s] = static_cast<std::int16_t>(p);
    }
}

BoardArray emptyBoard() {
    BoardArray b;
    // Every index starts as OffBoard and only the playing squares among the first 120 become
    // Empty, so steps that leave the board read OffBoard rather than Empty.
    b.fill(OffBoard);
    for (int s = 0; s < 120; ++s) {
        if (isPlayingSquare(s)) b[s] = Empty;
    }
    return b;
}

std::optional<BoardArray> randomKingsAndPieces(std::mt19937& rng) {
    BoardArray b = emptyBoard();
    const int wk = randomSquare(rng), bk = randomSquare(rng);
    if (!kingsApart(wk, bk)) return std::nullopt;
    b[wk] = WhiteKing;
    b[bk] = BlackKing;
    // At least one and at most 14 pieces are attempted; kings placed next to each other end the
    // attempt first.
    scatter(rng, b, 1 + pick(rng, 14));
    return b;
}

MoveRecord record(int from, int to, int moving, int code) {
    // The moving piece goes into both the third and the fifth byte and the check code into byte 3;
    // the rest stay zero, and enPassantScenario fills the captured piece afterwards.
    return MoveRecord{static_cast<std::uint8_t>(from),
                      static_cast<std::uint8_t>(to),
                      static_cast<std::uint8_t>(moving),
                      static_cast<std::uint8_t>(code),
                      static_cast<std::uint8_t>(moving),
                      0,
                      0,
                      0,
                      0};
}

int randomEmptySquare(std::mt19937& rng, const BoardArray& b) {
    // Terminates because the generated boards hold at most 16 pieces on 64 squares.
    for (;;) {
        const int s = randomSquare(rng);
        if (b[s] == Empty) return s;
    }
}

// Empty squares strictly between a and b on their line.
std::vector<int> squaresBetween(const BoardArray& b, int a, int c) {
    // Tries each direction from a in turn: reaching c returns the empty squares gathered so far,
    // while a blocker or the board edge clears the list and moves on. The result is empty when c
    // is adjacent or on no open line.
    std::vector<int> between;
    for (int step : LineSteps) {
        for (int s = a + step; isPlayingSquare(s); s += step) {
            if (s == c) return between;
            if (b[s] != Empty) break;
            between.push_back(s);
        }
        between.clear();
    }
    return between;
}

bool isSlider(int piece) {
    return kindOf(piece) >= 3 && kindOf(piece) <= 5;
}

// A position where `side` is in check and its opponent is not.
std::optional<std::vector<Square>> checkersOf(const BoardArray& b, int side) {
    // A position where the side not in check is itself attacked could not follow that side's move,
    // so it is rejected; more than two checkers is rejected too.
    if (isAttacked(b, findKing(b, -side), side)) return std::nullopt;
    auto checkers = attackersOf(b, findKing(b, side), -side);
    if (checkers.empty() || checkers.size() > 2) return std::nullopt;
    return checkers;
}

std::optional<CheckScenario> ordinaryScenario(std::mt19937& rng, ScenarioKind kind) {
    auto board = randomKingsAndPieces(rng);
    if (!board) return std::nullopt;
    CheckScenario sc;
    sc.board = *board;
    sc.side = pick(rng, 2) == 0 ? White : Black;
    auto checkers = checkersOf(sc.board, sc.side);
    if (!checkers) return std::nullopt;
    const BoardArray& b = sc.board;
    // Double check: the last move lands on one of the two checkers, coming from a random empty
    // square, with code 6.
    if (kind == ScenarioKind::Double) {
        if (checkers->size() != 2) return std::nullopt;
        const int to = (*checkers)[pick(rng, 2)];
        sc.checkingMove = record(randomEmptySquare(rng, b), to, b[to], 6);
        return sc;
    }
    if (checkers->size() != 1) return std::nullopt;
    const int checker = checkers->front();
    if (kind == ScenarioKind::Direct) {
        int from = randomEmptySquare(rng, b);
        // Not a double step: that case has its own scenarios.
        if (std::abs(from - checker) == 32) return std::nullopt;
        // Direct check: the checker arrives from a random empty square, with code 2.
        sc.checkingMove = record(from, checker, b[checker], 2);
        return sc;
    }
    // Discovered: some other piece of the opponent left a square between
    // the king and the slider.
    if (!isSlider(b[checker])) return std::nullopt;
    auto between = squaresBetween(b, findKing(b, sc.side), checker);
    if (between.empty()) return std::nullopt;
    std::vector<int> movers;
    // The opponent's king is always among these movers, so the list is never empty when the pick
    // below runs.
    for (int s = 0; s < 120; ++s) {
        if (isPlayingSquare(s) && s != checker && b[s] != Empty &&
            (sc.side == White ? isBlackPiece(b[s]) : isWhitePiece(b[s]))) {
            movers.push_back(s);
        }
    }
    const int from = between[static_cast<std::size_t>(pick(rng, static_cast<int>(between.size())))];
    const int to = movers[static_cast<std::size_t>(pick(rng, static_cast<int>(movers.size())))];
    // The moved piece goes from a square on the uncovered line to the square of another opponent
    // piece, with code 4; checkersOf already confirmed that this piece is not a second checker.
    sc.checkingMove = record(from, to, b[to], 4);
    return sc;
}

// The opponent's pawn has just advanced two squares and checks.
std::optional<CheckScenario> doubleStepScenario(std::mt19937& rng) {
    CheckScenario sc;
    sc.side = pick(rng, 2) == 0 ? White : Black;
    BoardArray b = emptyBoard();
    const int pawn = sc.side == White ? BlackPawn : WhitePawn;
    // The checking pawn ends on row 3 when black advanced (from row 1) and on row 4 when white
    // advanced (from row 6). Example: white in check, column 4: to = 0x34, back = -16, the pawn
    // came from 0x14 and passed 0x24, and the king goes on 0x43 or 0x45.
    const int row = sc.side == White ? 3 : 4;
    const int to = squareAt(row, pick(rng, 8));
    const int back = sc.side == White ? -16 : 16;  // towards the pawn's origin
    // The king is placed diagonally in front of the pawn, on a square that pawn attacks; off the
    // edge columns this leaves the board and ends the attempt.
    const int king = to - back + (pick(rng, 2) == 0 ? -1 : 1);
    if (!isPlayingSquare(king)) return std::nullopt;
    b[to] = static_cast<std::int16_t>(pawn);
    b[king] = static_cast<std::int16_t>(sc.side == White ? WhiteKing : BlackKing);
    // Often a pawn of the side in check stands beside the checker.
    const int ownPawn = sc.side == White ? WhitePawn : BlackPawn;
    for (int beside : {to - 1, to + 1}) {
        if (isPlayingSquare(beside) && b[beside] == Empty && pick(rng, 2) == 0) {
            // A pawn of the side in check standing next to the checker gives it an en passant
            // capture to find.
            b[beside] = static_cast<std::int16_t>(ownPawn);
        }
    }
    const int enemyKing = randomSquare(rng);
    if (b[enemyKing] != Empty || !kingsApart(enemyKing, king)) return std::nullopt;
    b[enemyKing] = static_cast<std::int16_t>(sc.side == White ? BlackKing : WhiteKing);
    scatter(rng, b, pick(rng, 10));
    // scatter may have filled the square the pawn passed or the one it started from, and the
    // double step needs both empty.
    if (b[to + back] != Empty || b[to + 2 * back] != Empty) return std::nullopt;
    // Before the advance the side in check was not in check.
    BoardArray before = b;
    before[to] = Empty;
    before[to + 2 * back] = static_cast<std::int16_t>(pawn);
    // The side in check must not have been in check before the advance, or the double step would
    // not be what gave the check.
    if (isAttacked(before, king, -sc.side)) return std::nullopt;
    auto checkers = checkersOf(b, sc.side);
    if (!checkers) return std::nullopt;
    sc.board = b;
    // A second checker, such as a slider uncovered by the pawn's departure, turns code 2 into 6.
    sc.checkingMove = record(to + 2 * back, to, pawn, checkers->size() == 2 ? 6 : 2);
    return sc;
}

// The opponent has just taken en passant. The king and a slider are put on
// a line through one of the two squares that the capture emptied.
std::optional<CheckScenario> enPassantScenario(std::mt19937& rng) {
    CheckScenario sc;
    sc.side = pick(rng, 2) == 0 ? White : Black;
    const int mover = -sc.side;
    BoardArray b = emptyBoard();
    // forward is the capturing pawn's direction of travel: -16 for white, since row 0 is rank 8.
    const int forward = mover == White ? -16 : 16;
    const int to = squareAt(mover == White ? 2 : 5, pick(rng, 8));
    const int taken = to - forward;
    // Example: white captures on column 3: to = 0x23, the taken pawn stood on 0x33, and the
    // capturer came from 0x32 or 0x34.
    const int from = taken + (pick(rng, 2) == 0 ? -1 : 1);
    if (!isPlayingSquare(from)) return std::nullopt;
    const int moverPawn = mover == White ? WhitePawn : BlackPawn;
    b[to] = static_cast<std::int16_t>(moverPawn);

    // Either the capturing pawn checks from its new square, or a slider
    // checks along a line through one of the two emptied squares.
    const int kingPiece = sc.side == White ? WhiteKing : BlackKing;
    int kingSq = 0;
    if (pick(rng, 3) == 0) {
        // One time in three the king goes diagonally in front of the capturing pawn, so that the
        // pawn checks from its new square.
        kingSq = to + forward + (pick(rng, 2) == 0 ? -1 : 1);
        if (!isPlayingSquare(kingSq)) return std::nullopt;
    } else {
        const int through = pick(rng, 2) == 0 ? from : taken;
        const int d = pick(rng, 8);
        // The king and the slider sit on opposite sides of the emptied square, one to three steps
        // away along the same line; pieces scattered later may still block the line, and
        // checkersOf then rejects the position.
        kingSq = through + LineSteps[d] * (1 + pick(rng, 3));
        const int sliderSq = through - LineSteps[d] * (1 + pick(rng, 3));
        if (!isPlayingSquare(kingSq) || !isPlayingSquare(sliderSq)) return std::nullopt;
        if (b[kingSq] != Empty || b[sliderSq] != Empty) return std::nullopt;
        const int sliderKind = pick(rng, 3) == 0 ? 5 : (d < 4 ? 4 : 3);
        b[sliderSq] = static_cast<std::int16_t>(mover == White ? sliderKind : sliderKind + 6);
    }
    b[kingSq] = static_cast<std::int16_t>(kingPiece);
    const int enemyKing = randomSquare(rng);
    if (b[enemyKing] != Empty || !kingsApart(enemyKing, kingSq)) return std::nullopt;
    b[enemyKing] = static_cast<std::int16_t>(mover == White ? WhiteKing : BlackKing);
    scatter(rng, b, pick(rng, 8));
    // The capture needs both the capturer's old square and the taken pawn's square empty
    // afterwards, and scatter may have filled them.
    if (b[from] != Empty || b[taken] != Empty) return std::nullopt;

    BoardArray before = b;
    before[to] = Empty;
    before[from] = static_cast<std::int16_t>(moverPawn);
    // Before the capture the capturer, the pawn it took and no pawn on to stood on the board, and
    // the king must not have been attacked by the capturing side then.
    before[taken] = static_cast<std::int16_t>(mover == White ? BlackPawn : WhitePawn);
    if (isAttacked(before, kingSq, mover)) return std::nullopt;
    auto checkers = checkersOf(b, sc.side);
    if (!checkers) return std::nullopt;
    // Codes of an en passant capture: 8 direct, 9 discovered, 10 both.
    const bool direct = std::find(checkers->begin(), checkers->end(), to) != checkers->end();
    // Two checkers give 10; one checker gives 8 when it is the pawn on to and 9 when the check
    // comes through an emptied square.
    const int code = checkers->size() == 2 ? 10 : (direct ? 8 : 9);
    sc.board = b;
    sc.checkingMove = record(from, to, moverPawn, code);
    sc.checkingMove.captured = static_cast<std::uint8_t>(mover == White ? BlackPawn : WhitePawn);
    return sc;
}

}  // namespace

std::optional<CheckScenario> randomScenario(std::mt19937& rng, ScenarioKind kind) {
    // Direct, Discovered and Double share ordinaryScenario, which branches on kind itself.
    switch (kind) {
        case ScenarioKind::PawnDoubleStep:
            return doubleStepScenario(rng);
        case ScenarioKind::EnPassantCapture:
            return enPassantScenario(rng);
        default:
            return ordinaryScenario(rng, kind);
    }
}

}  // namespace tarnwick::test
