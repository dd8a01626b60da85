#include "unit/evasion/evasion_fixture.h"

#include <stdexcept>

#include "evasion/evasion.h"
#include "support/test_support.h"

namespace tarnwick::test {

namespace {

// Capture values of the evasion generator, by attacker block (queen, rook,
// bishop, knight, king, pawn) and victim (pawn .. king).
constexpr int EvasionCaptureValues[6][6] = {
    {0, 5, 10, 25, 190, 6000},    {3, 15, 20, 120, 180, 6000}, {12, 80, 100, 140, 200, 6000},
    {10, 55, 90, 130, 175, 6000}, {15, 40, 60, 70, 160, 6000}, {20, 70, 110, 125, 170, 6000},
};

constexpr int CentreWeights[8][8] = {
    {0, 0, 1, 1, 1, 1, 0, 0}, {0, 1, 0, 2, 2, 2, 1, 0}, {0, 1, 3, 4, 4, 3, 1, 0},
    {1, 2, 5, 7, 7, 5, 2, 1}, {1, 2, 5, 7, 7, 5, 2, 1}, {0, 1, 3, 4, 4, 3, 1, 0},
    {0, 1, 2, 2, 2, 2, 1, 0}, {0, 0, 1, 1, 1, 1, 0, 0},
};

constexpr int ExchangeValues[6] = {120, 430, 430, 670, 1390, 0};
constexpr int KnightJumps[8] = {-33, -31, -14, -18, 14, 18, 31, 33};

void fillEvasionTables(Engine& e) {
    BoardTables& t = e.tables;
    fillGeometry(t);
    for (int block = 0; block < 6; ++block) {
        for (int victim = 0; victim < 6; ++victim) {
            const auto v = static_cast<std::int16_t>(EvasionCaptureValues[block][victim]);
            t.EvasionTable[10 + 6 * block + victim] = v;
            t.EvasionTable[46 + 6 * block + victim] = v;
        }
    }
    t.EvasionTable[90] = -33;
    for (int k = 1; k <= 8; ++k) {
        t.KnightOffsets[k] = static_cast<std::int16_t>(KnightJumps[k - 1]);
        t.KnightOffsetsReversed[k] = static_cast<std::int16_t>(-KnightJumps[k - 1]);
    }
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const int s = squareAt(row, col);
            e.eval.CentreWeight[s] = static_cast<std::uint8_t>(CentreWeights[row][col]);
            t.SquareColour[s] = static_cast<std::int16_t>((row + col) % 2 == 0 ? 1 : -1);
        }
    }
    for (int kind = 1; kind <= 6; ++kind) {
        e.eval.ExchangeValue[kind] = static_cast<std::int16_t>(ExchangeValues[kind - 1]);
        e.eval.ExchangeValue[kind + 6] = static_cast<std::int16_t>(ExchangeValues[kind - 1]);
    }
}

}  // namespace

int checkClassOfCode(int code) {
    constexpr int Classes[11] = {0, 0, 2, 2, 4, 4, 6, 0, 2, 4, 6};
    if (code < 0 || code > 10) throw std::invalid_argument("not an ordinary or en passant code");
    return Classes[code];
}

EvasionFixture::EvasionFixture() {
    fillEvasionTables(*engine);
}

void EvasionFixture::setPosition(const char* placement, int side) {
    PositionState& pos = engine->pos;
    setBoard(pos.Board, placement);
    pos.sideToMove = static_cast<std::int16_t>(side);
    int count = 0;
    for (int s = 0; s < 120; ++s) {
        if (!isPlayingSquare(s)) continue;
        const int p = pos.Board[s];
        if (side == White ? isWhitePiece(p) : isBlackPiece(p)) ++count;
        if (p == (side == White ? WhiteKing : BlackKing))
            pos.kingSquareToMove = static_cast<std::int16_t>(s);
    }
    engine->evasion.evasionPiecesLeft = static_cast<std::int16_t>(count);
}

void EvasionFixture::setCheckingMove(const char* from, const char* to, int code) {
    setCheckingMove(sq(from), sq(to), code);
}

void EvasionFixture::setCheckingMove(int from, int to, int code) {
    PositionState& pos = engine->pos;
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
    engine->evasion.evasionCheckClass = static_cast<std::int16_t>(checkClassOfCode(code));
}

std::vector<MoveRecord> EvasionFixture::generate() {
    engine->evasion.evasionNext = static_cast<std::int16_t>(ListStart);
    generateEvasions(*engine, CheckingMove);
    std::vector<MoveRecord> list;
    for (long k = ListStart; k < engine->evasion.evasionNext; ++k)
        list.push_back(engine->pos.Moves[k]);
    return list;
}

}  // namespace tarnwick::test
