#include "eval/piece_square.h"

#include "eval/piece_square_values.h"
#include "platform/primitives.h"

namespace tarnwick {

namespace {

// Non-king pieces lose a little on the centre ranks, which the built values
// overrate; kings take +1 everywhere instead.
constexpr std::int16_t CentreRankShift = -5;
constexpr std::int16_t KingShift = 1;
constexpr int CentreRanksFirst = 0x20;  // a6
constexpr int CentreRanksLast = 0x57;   // h3

// Zone deltas: minor pieces and the queen are drawn into the opponent's
// half; pieces left on their own first two ranks and a king on its back rank
// pay for it.
struct ZoneDeltas {
    std::int16_t pawn = 0, knight = 3, bishop = 3, rook = 0, queen = 5, king = 0;
    std::int16_t secondRank = -8, backRank = -12, backRankKing = -1;
};

struct KindValues {
    const pst::SquareValues& mid;
    const pst::SquareValues& end;
    // The black piece's endgame values when they are given whole; otherwise
    // black's table is white's turned upside down.
    const pst::SquareValues* blackEndWhole;
};

// In build order: pawn, knight, bishop, rook, queen, king; each Mid then End.
const KindValues Kinds[6] = {
    {pst::PawnMid, pst::PawnEnd, nullptr},     {pst::KnightMid, pst::KnightEnd, nullptr},
    {pst::BishopMid, pst::BishopEnd, nullptr}, {pst::RookMid, pst::RookEnd, nullptr},
    {pst::QueenMid, pst::QueenEnd, nullptr},   {pst::KingMid, pst::KingEnd, &pst::BlackKingEnd},
};

std::int16_t valueAt(const pst::SquareValues& values, int row, int col) {
    return values[static_cast<std::size_t>(row * 8 + col)];
}

// Fills the blocks of the white piece and of its black counterpart. Value
// k = 1..64 of a table belongs on square SquareList[k].
void buildKind(PieceSquareTable<std::int16_t>& set, const BoardTables& tables, int white,
               const pst::SquareValues& values, const pst::SquareValues* blackWhole) {
    for (int k = 1; k <= 64; ++k) {
        int s = tables.SquareList[k];
        int row = (k - 1) / 8;
        int col = (k - 1) % 8;
        set[pieceSquareIndex(white, s)] = valueAt(values, row, col);
        set[pieceSquareIndex(white + 6, s)] =
            blackWhole ? valueAt(*blackWhole, row, col) : valueAt(values, 7 - row, col);
    }
}

void applyZoneDeltas(EvalTables& eval, const BoardTables& tables) {
    const ZoneDeltas d;
    prim::APPLY_ZONE_DELTAS(eval.PieceSquareMid.zero(), eval.PieceSquareEnd.zero(),
                            tables.SquareList.zero(), &d.pawn, &d.knight, &d.bishop, &d.rook,
                            &d.queen, &d.king, &d.secondRank, &d.backRank, &d.backRankKing);
}

}  // namespace

void buildPieceSquareTables(EvalTables& eval, const BoardTables& tables) {
    for (int kind = 1; kind <= 6; ++kind) {
        const KindValues& v = Kinds[kind - 1];
        buildKind(eval.PieceSquareMid, tables, kind, v.mid, nullptr);
        buildKind(eval.PieceSquareEnd, tables, kind, v.end, v.blackEndWhole);
    }
    for (int k = 1; k <= 64; ++k) {
        int s = tables.SquareList[k];
        auto i = static_cast<std::size_t>(k - 1);
        eval.CentreWeight[s] = static_cast<std::uint8_t>(pst::CentreWeight[i]);
        eval.OrderingSquareBonus[s] = pst::OrderingSquareBonus[i];
    }
}

void shiftCentreRanks(EvalTables& eval, const BoardTables& tables, std::int16_t shift) {
    for (int k = 1; k <= 64; ++k) {
        int s = tables.SquareList[k];
        for (int p = WhitePawn; p <= BlackKing; ++p) {
            std::int16_t delta = 0;
            if (kindOf(p) == WhiteKing)
                delta = KingShift;
            else if (s >= CentreRanksFirst && s <= CentreRanksLast)
                delta = shift;
            for (auto* set : {&eval.PieceSquareMid, &eval.PieceSquareEnd}) {
                auto& entry = (*set)[pieceSquareIndex(p, s)];
                entry = static_cast<std::int16_t>(entry + delta);
            }
        }
    }
}

void adjustPieceSquareTables(EvalTables& eval, const BoardTables& tables) {
    shiftCentreRanks(eval, tables, CentreRankShift);
    applyZoneDeltas(eval, tables);
}

}  // namespace tarnwick
