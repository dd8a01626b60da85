/*
 * Works out each side's pseudo-legal moves from rows and columns, independently of the generators'
 * tables, so tests can compare them with generated lists. pieceMoves walks the 8x8 grid and sends
 * each own pawn, knight, bishop, rook or queen to pawnMoves or leaperMoves, which write every move
 * through add as the generators' move strings. King steps are kept apart as raw destinations in
 * kingTargets, and plainlyCovered names the only attacks that may excuse a missing king step. All
 * methods read the board by reference and keep no state beyond the side and the last move.
 */
#include "unit/movegen/move_oracle.h"

#include <cstdlib>

#include "unit/movegen/movegen_fixture.h"

namespace tarnwick::test {
namespace {

constexpr int KnightSteps[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2},
                                   {1, -2},  {1, 2},  {2, -1},  {2, 1}};
constexpr int KingSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                 {0, 1},   {1, -1}, {1, 0},  {1, 1}};
constexpr int BishopSteps[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr int RookSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool inside(int row, int col) {
    return row >= 0 && row < 8 && col >= 0 && col < 8;
}

}  // namespace

MoveOracle::MoveOracle(const BoardArray& board, int side, int lastFrom, int lastTo)
    : board_(board), side_(side), lastFrom_(lastFrom), lastTo_(lastTo) {}

// Off-grid coordinates read as OffBoard, which is neither Empty, own nor a victim, so callers can
// step past the edge without their own bounds check.
int MoveOracle::at(int row, int col) const {
    return inside(row, col) ? board_[squareAt(row, col)] : int{OffBoard};
}

bool MoveOracle::isOwn(int code) const {
    return side_ == White ? isWhitePiece(code) : isBlackPiece(code);
}

// White may take any black piece, but Black's victims are only the codes from WhitePawn to
// WhiteQueen.
bool MoveOracle::isVictim(int code) const {
    return side_ == White ? isBlackPiece(code) : code >= WhitePawn && code <= WhiteQueen;
}

// The moving piece is read from the board at from, so this must be called before any change to the
// board; a multiset keeps duplicates, letting a test see a move the generator wrote twice.
void MoveOracle::add(std::multiset<std::string>& out, int from, int to, int placed, int kind,
                     int captured) const {
    MoveRecord m{};
    m.from = static_cast<std::uint8_t>(from);
    m.to = static_cast<std::uint8_t>(to);
    m.placed = static_cast<std::uint8_t>(placed);
    m.kind = static_cast<std::uint8_t>(kind);
    m.moving = static_cast<std::uint8_t>(board_[from]);
    m.captured = static_cast<std::uint8_t>(captured);
    out.insert(moveOf(m));
}

// Row 0 is White's promotion row, so White's pawns move with dir -1 and Black's with +1.
void MoveOracle::pawnMoves(std::multiset<std::string>& out, int row, int col) const {
    const int dir = side_ == White ? -1 : 1;
    const int pawn = side_ == White ? WhitePawn : BlackPawn;
    const int from = squareAt(row, col);
    const int ahead = row + dir;
    const bool promotes = ahead == (side_ == White ? 0 : 7);
    auto emit = [&](int to, int captured, int kind) {
        if (!promotes) return add(out, from, to, pawn, kind, captured);
        // Each promoting move is written four times, placing pawn+1 through pawn+4, which relies
        // on those piece codes following the pawn in order.
        for (int kindOfPiece = 2; kindOfPiece <= 5; ++kindOfPiece)
            add(out, from, to, pawn + kindOfPiece - 1, kind, captured);
    };
    if (at(ahead, col) == Empty) {
        emit(squareAt(ahead, col), Empty, KindOrdinary);
        const bool onStartRow = row == (side_ == White ? 6 : 1);
        // The double step needs both squares ahead empty and the pawn still on its start row (6
        // for White, 1 for Black).
        if (onStartRow && at(ahead + dir, col) == Empty)
            emit(squareAt(ahead + dir, col), Empty, KindOrdinary);
    }
    for (int dc : {-1, 1}) {
        const int victim = at(ahead, col + dc);
        if (isVictim(victim)) emit(squareAt(ahead, col + dc), victim, KindOrdinary);
    }
    // En passant: the enemy pawn beside us has just stepped two rows.
    const int enemyPawn = side_ == White ? BlackPawn : WhitePawn;
    for (int dc : {-1, 1}) {
        if (!inside(row, col + dc) || at(row, col + dc) != enemyPawn) continue;
        // A two-row step is recognised from the last move alone: for a White pawn on row 3, column
        // 4 with a black pawn on column 3, the last move must run from row 1 to row 3 on column 3.
        if (lastTo_ == squareAt(row, col + dc) && inside(row + 2 * dir, col + dc) &&
            lastFrom_ == squareAt(row + 2 * dir, col + dc))
            emit(squareAt(ahead, col + dc), enemyPawn, KindEnPassant);
    }
}

// Steps one square per direction when slides is false (knight); sliders continue until the edge or
// the first occupied square, taking it only if it is a victim.
void MoveOracle::leaperMoves(std::multiset<std::string>& out, int row, int col,
                             const int (*steps)[2], int count, bool slides) const {
    const int from = squareAt(row, col);
    for (int i = 0; i < count; ++i) {
        int r = row + steps[i][0];
        int c = col + steps[i][1];
        while (inside(r, c)) {
            const int code = at(r, c);
            if (code == Empty) {
                add(out, from, squareAt(r, c), board_[from], KindOrdinary, Empty);
            } else {
                if (isVictim(code))
                    add(out, from, squareAt(r, c), board_[from], KindOrdinary, code);
                break;
            }
            if (!slides) break;
            r += steps[i][0];
            c += steps[i][1];
        }
    }
}

std::multiset<std::string> MoveOracle::pieceMoves() const {
    std::multiset<std::string> out;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const int code = at(row, col);
            if (!isOwn(code)) continue;
            // Kinds 1 to 5 are pawn through queen; the queen is a bishop plus a rook, and any
            // other kind falls to default and adds nothing here.
            switch (kindOf(code)) {
                case 1:
                    pawnMoves(out, row, col);
                    break;
                case 2:
                    leaperMoves(out, row, col, KnightSteps, 8, false);
                    break;
                case 3:
                    leaperMoves(out, row, col, BishopSteps, 4, true);
                    break;
                case 4:
                    leaperMoves(out, row, col, RookSteps, 4, true);
                    break;
                case 5:
                    leaperMoves(out, row, col, BishopSteps, 4, true);
                    leaperMoves(out, row, col, RookSteps, 4, true);
                    break;
                default:
                    break;
            }
        }
    }
    return out;
}

std::vector<int> MoveOracle::kingTargets() const {
    std::vector<int> out;
    const int king = side_ == White ? WhiteKing : BlackKing;
    // Scans all 120 array squares rather than the grid, so every own king found adds its steps, in
    // no sorted order.
    for (int s = 0; s < 120; ++s) {
        if (!isPlayingSquare(s) || board_[s] != king) continue;
        for (const auto& step : KingSteps) {
            const int r = rowOf(s) + step[0];
            const int c = colOf(s) + step[1];
            const int code = at(r, c);
            if (code == Empty || isVictim(code)) out.push_back(squareAt(r, c));
        }
    }
    return out;
}

// Only adjacent kings, knights a knight's step away and bishops diagonally adjacent count; pawns,
// rooks, queens and distant bishops are never checked.
bool MoveOracle::plainlyCovered(int square) const {
    const int enemyKing = side_ == White ? BlackKing : WhiteKing;
    const int enemyKnight = side_ == White ? BlackKnight : WhiteKnight;
    const int enemyBishop = side_ == White ? BlackBishop : WhiteBishop;
    const int row = rowOf(square);
    const int col = colOf(square);
    for (const auto& step : KingSteps)
        if (at(row + step[0], col + step[1]) == enemyKing) return true;
    for (const auto& step : KnightSteps)
        if (at(row + step[0], col + step[1]) == enemyKnight) return true;
    for (const auto& step : BishopSteps)
        if (at(row + step[0], col + step[1]) == enemyBishop) return true;
    return false;
}

}  // namespace tarnwick::test
