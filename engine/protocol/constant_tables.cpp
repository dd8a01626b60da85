#include "protocol/constant_tables.h"

#include <cstdint>

#include "tarnwick/castling.h"

namespace tarnwick {

namespace {

constexpr std::int16_t DirectionSteps[8] = {16, -16, -1, 1, -15, 15, -17, 17};
constexpr std::int16_t KnightJumps[8] = {-33, -31, -14, -18, 14, 18, 31, 33};
constexpr std::uint8_t SentinelSquare = 120;  // just off the board

// Check codes of the check test mapped to their classes 0, 2, 4, 6: ordinary
// 0..6, en passant 7..10, castling 11..18.
constexpr std::int16_t CheckClassOfCode[19] = {0, 0, 2, 2, 4, 4, 6, 0, 2, 4,
                                               6, 0, 2, 0, 2, 0, 2, 0, 2};

// OrderTable holds one block of six victims (pawn .. king) per attacker, in
// this attacker order from entry 10, for black victims, and the same blocks
// 36 entries higher for white victims.
constexpr int FirstBlock = 10;
constexpr int BlockSize = 6;
constexpr int Attackers = 6;  // queen, rook, bishop, knight, king, pawn
constexpr int WhiteVictimShift = 36;
constexpr int KingVictim = 5;
constexpr std::int16_t KingCaptureValue = 6000;
constexpr int EvasionCopyLast = 90;
constexpr int KnightJumpsAt = 90;  // OrderTable[90..97]

using CaptureValues = std::int16_t[Attackers][5];  // [attacker][victim pawn .. queen]

// Capture values that the evasion generator keeps.
constexpr CaptureValues EvasionCaptureValues = {
    {0, 5, 10, 25, 190},      // queen
    {3, 15, 20, 120, 180},    // rook
    {12, 80, 100, 140, 200},  // bishop
    {10, 55, 90, 130, 175},   // knight
    {15, 40, 60, 70, 160},    // king
    {20, 70, 110, 125, 170},  // pawn
};

// Capture values of the move generators' ordering scores.
constexpr CaptureValues GeneratorCaptureValues = {
    {16, 26, 27, 33, 82},  // queen
    {16, 38, 45, 50, 80},  // rook
    {13, 48, 50, 50, 76},  // bishop
    {13, 48, 50, 50, 74},  // knight
    {20, 30, 30, 40, 70},  // king
    {14, 46, 48, 60, 72},  // pawn
};

void writeCaptureValues(BoardTables& t, const CaptureValues& values) {
    for (int attacker = 0; attacker < Attackers; ++attacker) {
        int base = FirstBlock + BlockSize * attacker;
        for (int victim = 0; victim < 5; ++victim) {
            t.OrderTable[base + victim] = values[attacker][victim];
            t.OrderTable[base + WhiteVictimShift + victim] = values[attacker][victim];
        }
    }
}

void setPieceFlags(BoardTables& t) {
    t.NotWhiteFlag[Empty] = 1;
    for (int p = WhitePawn; p <= BlackKing; ++p) {
        t.PieceKind[p] = static_cast<std::int16_t>(kindOf(p));
        t.WhitePieceFlag[p] = isWhitePiece(p) ? 1 : 0;
        t.BlackPieceFlag[p] = isBlackPiece(p) ? 1 : 0;
        t.NotWhiteFlag[p] = isBlackPiece(p) ? 1 : 0;
    }
}

void setKnightOffsets(BoardTables& t) {
    for (int i = 1; i <= 8; ++i) {
        t.KnightOffsets[i] = KnightJumps[i - 1];
        t.KnightOffsetsReversed[i] = static_cast<std::int16_t>(-KnightJumps[i - 1]);
        t.OrderTable[KnightJumpsAt + i - 1] = KnightJumps[i - 1];
    }
}

// +1 on a8's colour (row + column even), -1 on the other.
void setSquareColours(BoardTables& t) {
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            t.SquareColour[squareAt(row, col)] = (row + col) % 2 == 0 ? 1 : -1;
        }
    }
}

}  // namespace

void setMoveConstants(Engine& engine) {
    BoardTables& t = engine.tables;
    for (int d = 1; d <= 8; ++d) t.Directions[d] = DirectionSteps[d - 1];
    MoveRecord& sentinel = engine.pos.Moves[SentinelMove];
    sentinel.from = sentinel.to = SentinelSquare;
    sentinel.kind = KindOrdinary;
}

void setPieceConstants(Engine& engine) {
    BoardTables& t = engine.tables;
    for (int code = 0; code <= 18; ++code) t.CheckClass[code] = CheckClassOfCode[code];
    setPieceFlags(t);
    // A rook on its home square carries the right of its castling.
    for (const CastlingMove& cm : CastlingMoves) {
        const Piece rook = cm.side == White ? WhiteRook : BlackRook;
        t.RookRightSquare[pieceSquareIndex(rook, cm.rookFrom)] =
            static_cast<std::int16_t>(cm.right);
    }
    for (int attacker = 0; attacker < Attackers; ++attacker) {
        int kingEntry = FirstBlock + BlockSize * attacker + KingVictim;
        t.OrderTable[kingEntry] = KingCaptureValue;
        t.OrderTable[kingEntry + WhiteVictimShift] = KingCaptureValue;
    }
    setKnightOffsets(t);
    setSquareColours(t);
}

void setCaptureOrderValues(Engine& engine) {
    BoardTables& t = engine.tables;
    writeCaptureValues(t, EvasionCaptureValues);
    for (int i = FirstBlock; i <= EvasionCopyLast; ++i) t.EvasionTable[i] = t.OrderTable[i];
    writeCaptureValues(t, GeneratorCaptureValues);
}

}  // namespace tarnwick
