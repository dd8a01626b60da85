#pragma once
// What the parts of the check-evasion generator share during one call: the
// side in check, its king, table look-ups, the blocks-check predicate and the
// writing of records. Internal to engine/evasion.

#include <cstdint>

#include "engine.h"
#include "evasion/evasion.h"
#include "tarnwick/rays.h"

namespace tarnwick::evasion {

// Piece kinds, as kindOf() gives them for either colour.
enum Kind : int { Pawn = 1, Knight, Bishop, Rook, Queen, King };

// Blocks of capture values in EvasionTable, by attacker, for white's moves;
// black's blocks lie 36 entries higher.
enum CaptureBlock : int {
    QueenBlock = 10,
    RookBlock = 16,
    BishopBlock = 22,
    KnightBlock = 28,
    KingBlock = 34,
    PawnBlock = 40,
};
constexpr int BlackBlockShift = 36;

// Codes come in opposite pairs: 1/2, 3/4, 5/6, 7/8; 0 (no line) stays 0.
constexpr int oppositeDirection(int d) {
    return d == 0 ? 0 : (d % 2 == 1 ? d + 1 : d - 1);
}

constexpr int RowStep = 16;
// The line and relation tables hold entry [a][b] at a * 120 + b.
constexpr int SquarePairStride = 120;

// Relations above 2 (a king's step, a knight's jump) leave no square between
// checker and king: only taking the checker helps.
constexpr bool cannotBeBlocked(int relation) {
    return relation > 2;
}

// Check classes of the position other than a check by the piece that moved.
constexpr int DiscoveredCheck = 4;
constexpr int DoubleCheck = 6;

// Lower than any score a record can get.
constexpr std::int16_t NoBestScore = -10000;

struct EvasionContext {
    EvasionContext(Engine& engine, const EvasionRequest& request);

    Engine& engine;
    PositionState& pos;
    const BoardTables& tables;
    EvasionState& state;
    const MoveRecord& checkingMove;
    const int side;        // the side in check
    const int king;        // its king's square
    const int checkClass;  // of the position: 2 direct, 4 discovered, 6 double
    // The list being written: its next free record and its best entry.
    long next;
    long best;
    std::int16_t bestScore = NoBestScore;
    // Whether checkerSquare holds the checking piece. A discovered check
    // names the vacated square instead, and the checker is found on the line.
    bool checkerKnown = false;

    bool white() const { return side == White; }
    int at(int square) const { return pos.Board[square]; }
    bool isOwn(int piece) const { return white() ? isWhitePiece(piece) : isBlackPiece(piece); }
    bool isEnemy(int piece) const { return white() ? isBlackPiece(piece) : isWhitePiece(piece); }
    // Empty, or an enemy piece that may be taken: never a border cell.
    bool isTarget(int piece) const { return piece == Empty || isEnemy(piece); }
    int own(int kind) const { return white() ? kind : kind + 6; }
    int enemy(int kind) const { return white() ? kind + 6 : kind; }
    int forward() const { return white() ? -RowStep : RowStep; }

    int step(int direction) const { return tables.EvasionTable[direction]; }
    int line(int from, int to) const { return tables.LineDirection[from * SquarePairStride + to]; }
    int relation(int a, int b) const { return tables.SquareRelation[a * SquarePairStride + b]; }
    int captureValue(int block, int victim) const {
        if (white()) return tables.EvasionTable[block + victim - BlackPawn];
        return tables.EvasionTable[block + BlackBlockShift + victim - WhitePawn];
    }
    int history(int moving, int to) const { return engine.search.History[moveKey(moving, to)]; }
    int centre(int square) const { return engine.eval.CentreWeight[square]; }

    // Whether a move to t answers the check, king moves aside.
    // Inline, with the records' writing below: every candidate square of
    // every piece comes through here.
    bool blocksCheck(int t) const {
        const int checker = state.checkerSquare;
        const int direction = state.checkDirection;
        if (t == checker) return true;
        if (direction == 0 || line(king, t) != direction) return false;
        if (checkClass == DiscoveredCheck) return discoveredLineReaches(t, direction);
        return line(t, checker) == direction;
    }
    // Whether the open part of the check line from the king reaches t (a
    // discovered check names no checker square to compare with).
    bool discoveredLineReaches(int t, int direction) const;

    // Writes one record. `rankScore` is what competes for the best entry;
    // it differs from `score` only for promotions.
    void add(int from, int to, int placed, int kind, int moving, int captured, int score,
             int rankScore) {
        const long slot = next;
        MoveRecord& m = pos.Moves[slot];
        m.from = static_cast<std::uint8_t>(from);
        m.to = static_cast<std::uint8_t>(to);
        m.placed = static_cast<std::uint8_t>(placed);
        m.kind = static_cast<std::uint8_t>(kind);
        m.moving = static_cast<std::uint8_t>(moving);
        m.captured = static_cast<std::uint8_t>(captured);
        m.score = static_cast<std::int16_t>(score);
        // A later record must score strictly higher to take the best place.
        if (rankScore > bestScore) {
            bestScore = static_cast<std::int16_t>(rankScore);
            best = slot;
        }
        ++next;
    }
    void add(int from, int to, int moving, int captured, int score) {
        add(from, to, moving, KindOrdinary, moving, captured, score, score);
    }
};

void generateKingMoves(EvasionContext& c);
void computeCheckGeometry(EvasionContext& c);
void generateKnightEvasions(EvasionContext& c, int square);
void generateSliderEvasions(EvasionContext& c, int square);
void generatePawnEvasions(EvasionContext& c, int square);

}  // namespace tarnwick::evasion
