/*
 * Sets up an EvasionFixture's engine and request for one check, then reads back the generator's
 * list. setPosition must run before setCheckingMove, because the latter takes the checking piece
 * from the board's `to` square. generate fills in where the list and the checking move sit, runs
 * generateEvasions and copies the records written from ListStart up to result.end.
 */
#include "unit/evasion/evasion_fixture.h"

#include <stdexcept>

#include "evasion/evasion.h"
#include "support/test_support.h"

namespace tarnwick::test {

int checkClassOfCode(int code) {
    // Codes 0..6 pair up onto even classes (0,1→0; 2,3→2; 4,5→4; 6→6), and the en passant codes
    // 7..10 map onto 0, 2, 4, 6, so code 9 gives class 4.
    constexpr int Classes[11] = {0, 0, 2, 2, 4, 4, 6, 0, 2, 4, 6};
    if (code < 0 || code > 10) throw std::invalid_argument("not an ordinary or en passant code");
    return Classes[code];
}

void EvasionFixture::setPosition(const char* placement, int side) {
    PositionState& pos = engine->pos;
    setBoard(pos.Board, placement);
    pos.sideToMove = static_cast<std::int16_t>(side);
    // The count includes the king, and only playing squares of the 120-cell array are read.
    int count = 0;
    for (int s = 0; s < 120; ++s) {
        if (!isPlayingSquare(s)) continue;
        const int p = pos.Board[s];
        if (side == White ? isWhitePiece(p) : isBlackPiece(p)) ++count;
        if (p == (side == White ? WhiteKing : BlackKing)) request.kingSquare = s;
    }
    request.piecesLeft = count;
}

void EvasionFixture::setCheckingMove(const char* from, const char* to, int code) {
    setCheckingMove(sq(from), sq(to), code);
}

void EvasionFixture::setCheckingMove(int from, int to, int code) {
    PositionState& pos = engine->pos;
    // The checker already stands on `to`, so placed and moving both take that piece, and the
    // captured piece is left 0.
    const int mover = pos.Board[to];
    pos.Moves[CheckingMove] = MoveRecord{static_cast<std::uint8_t>(from),
                                         static_cast<std::uint8_t>(to),
                                         static_cast<std::uint8_t>(mover),
                                         static_cast<std::uint8_t>(code),
                                         static_cast<std::uint8_t>(mover),
                                         0,
                                         0,
                                         0,
                                         0};
    request.checkClass = checkClassOfCode(code);
}

std::vector<MoveRecord> EvasionFixture::generate() {
    request.first = ListStart;
    request.checkingMove = CheckingMove;
    result = generateEvasions(*engine, request);
    std::vector<MoveRecord> list;
    for (long k = ListStart; k < result.end; ++k) list.push_back(engine->pos.Moves[k]);
    return list;
}

}  // namespace tarnwick::test
