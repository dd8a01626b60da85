/*
 * Rebuilds the root record of the game position from the board alone, keeping only the king-moved
 * flags from the old record. Hash keys come first; then a scan of the 64 squares feeds each piece
 * into its side's totals and into PlyState[0]. The root score is white's total minus black's, and
 * the hash history starts from the new root keys.
 */
#include "eval/static_score.h"

#include <array>

#include "state/keys.h"

namespace tarnwick {

namespace {

// One side's share of the score while the board is scanned.
struct SideTotals {
    int material = 0;
    int positional = 0;
    std::array<int, 9> pawnsOnFile{};  // by file 1..8

    int doubledPawnPenalty() const {
        int penalty = 0;
        for (int n : pawnsOnFile) {
            // Each pawn beyond the first costs one penalty, so three pawns on one file cost 35 * 2
            // = 70.
            if (n >= 2) penalty += DoubledPawnPenalty * (n - 1);
        }
        return penalty;
    }
    int score() const { return material + positional - doubledPawnPenalty(); }
};

void addPiece(Engine& engine, int p, int s, SideTotals& totals) {
    PlyRecord& root = engine.pos.PlyState[0];
    const BoardTables& t = engine.tables;
    int side = isWhitePiece(p) ? White : Black;
    engine.pos.PieceCount[p] += 1;
    root.count(side) = static_cast<std::uint8_t>(root.count(side) + 1);
    root.weight(side) = static_cast<std::int16_t>(root.weight(side) + t.PhaseWeight[p]);
    // This always reads the middlegame set, whatever pieceSquareSet would pick for the position.
    totals.positional += engine.eval.PieceSquareMid[pieceSquareIndex(p, s)];
    totals.material += engine.eval.PieceValue[p];
    if (kindOf(p) == WhitePawn) {
        int file = t.FileOfSquare[s];
        root.mask(side * file) =
            static_cast<std::uint8_t>(root.mask(side * file) + (t.PawnMaskCode[s] & 0xFF));
        totals.pawnsOnFile[static_cast<std::size_t>(file)] += 1;
    } else if (kindOf(p) == WhiteKing) {
        root.king(side) = static_cast<std::uint8_t>(s);
    }
}

}  // namespace

void recomputeRootState(Engine& engine) {
    PositionState& pos = engine.pos;
    PlyRecord& root = pos.PlyState[0];
    // Record -6 is never written, so it is the cleared record.
    copyWithoutKingMoved(root, pos.PlyState[-6]);
    // This must be zeroed before the scan, because addPiece only increments these counts.
    pos.PieceCount.fill(0);
    engine.search.rootMoveSerial = 0;

    PositionKeys keys = computeKeys(engine);
    root.hashA = keys.hashA;
    root.hashB = keys.hashB;
    pos.bookHashA = keys.bookHashA;
    pos.bookHashB = keys.bookHashB;

    SideTotals white, black;
    for (int k = 1; k <= 64; ++k) {
        int s = engine.tables.SquareList[k];
        int p = pos.Board[s];
        if (p != Empty) addPiece(engine, p, s, isWhitePiece(p) ? white : black);
    }
    // White's point of view: a side with 39 material and 5 positional, and no doubled pawns,
    // against 30 and 2, scores 44 - 32 = 12.
    root.score = static_cast<std::int16_t>(white.score() - black.score());

    pos.HashHistoryA[0] = root.hashA;
    pos.HashHistoryB[0] = root.hashB;
}

}  // namespace tarnwick
