#include "eval/APPLY_ZONE_DELTAS/APPLY_ZONE_DELTAS.h"

namespace tarnwick::api {

namespace {

struct Deltas {
    int16_t pawn, knight, bishop, rook, queen, king, secondRank, backRank, backRankKing;
};

struct Change {
    int mid = 0;
    int end = 0;
};

// The far-back-rank queen and knight take less than the rest of the far half.
constexpr int FarBackRankKnightCut = 2;
constexpr int QueenMidCut = 4;
constexpr int FarBackRankQueenMidCut = 5;
constexpr int FarBackRankQueenEndCut = 8;

// `row` counts from the opponent's back rank (0) to the piece's own back rank
// (7): for white the board row, for black its mirror. Rows 0..3 are the
// opponent's half.
Change forwardChange(int kind, int row, const Deltas& d) {
    bool farHalf = row < 4;
    bool farBackRank = row == 0;
    switch (kind) {
        case 1:
            return farHalf ? Change{d.pawn, d.pawn} : Change{};
        case 2: {
            int v = farBackRank ? d.knight - FarBackRankKnightCut : d.knight;
            return farHalf ? Change{v, v} : Change{};
        }
        case 3:
            return farHalf ? Change{d.bishop, d.bishop} : Change{};
        case 4:
            return farHalf ? Change{d.rook, d.rook} : Change{};
        case 5:
            if (farBackRank)
                return {d.queen - FarBackRankQueenMidCut, d.queen - FarBackRankQueenEndCut};
            return farHalf ? Change{d.queen - QueenMidCut, d.queen} : Change{};
        default:
            return farHalf ? Change{d.king, d.king} : Change{};
    }
}

// Pieces still on their own second or back rank.
Change homeChange(int kind, int row, const Deltas& d) {
    if (kind == 6) return row == 7 ? Change{d.backRankKing, d.backRankKing} : Change{};
    if (kind == 1) return {};
    if (row == 6) return {d.secondRank, d.secondRank};
    if (row == 7) return {d.backRank, d.backRank};
    return {};
}

void add(int16_t& entry, int delta) {
    entry = static_cast<int16_t>(entry + delta);
}

}  // namespace

void APPLY_ZONE_DELTAS(int16_t* mid, int16_t* end, Tbl squareList, S pawn, S knight, S bishop,
                       S rook, S queen, S king, S secondRank, S backRank, S backRankKing) {
    const Deltas d{*pawn, *knight,     *bishop,   *rook,        *queen,
                   *king, *secondRank, *backRank, *backRankKing};
    for (int k = 1; k <= 64; ++k) {
        int s = squareList[k];
        for (int p = 1; p <= 12; ++p) {
            int kind = p > 6 ? p - 6 : p;
            int row = p > 6 ? 7 - (s >> 4) : s >> 4;
            Change forward = forwardChange(kind, row, d);
            Change home = homeChange(kind, row, d);
            int x = (p - 1) * 128 + s;
            add(mid[x], forward.mid + home.mid);
            add(end[x], forward.end + home.end);
        }
    }
}

}  // namespace tarnwick::api
