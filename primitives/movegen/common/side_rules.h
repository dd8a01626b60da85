#pragma once
// What the generators need to know about the side to move: its piece codes,
// the direction its pawns run, the square zones its ordering terms test, and
// the order in which it tries king steps. Its castlings are in
// tarnwick/castling.h.
//
// The zone tests are tuned per side and are not all mirror images: White's
// "advanced" zone ends at g5 (0x36) while Black's starts on rank 3.

#include <array>

#include "tarnwick/board.h"

namespace tarnwick::movegen {

template <int Side>
struct SideRules {
    static constexpr bool white = Side == White;

    static constexpr int pawn = white ? WhitePawn : BlackPawn;
    static constexpr int knight = white ? WhiteKnight : BlackKnight;
    static constexpr int bishop = white ? WhiteBishop : BlackBishop;
    static constexpr int rook = white ? WhiteRook : BlackRook;
    static constexpr int queen = white ? WhiteQueen : BlackQueen;
    static constexpr int king = white ? WhiteKing : BlackKing;

    static constexpr int enemyPawn = white ? BlackPawn : WhitePawn;
    static constexpr int enemyKnight = white ? BlackKnight : WhiteKnight;
    static constexpr int enemyBishop = white ? BlackBishop : WhiteBishop;
    static constexpr int enemyRook = white ? BlackRook : WhiteRook;
    static constexpr int enemyKing = white ? BlackKing : WhiteKing;

    // One row towards the enemy's back rank.
    static constexpr int forward = white ? -16 : 16;

    // King steps: west, east, the two orthogonal verticals, then the diagonals.
    static constexpr std::array<int, 8> kingSteps =
        white ? std::array{-1, 1, -16, 16, -15, 15, -17, 17}
              : std::array{-1, 1, 16, -16, 17, -17, 15, -15};

    // Pawn capture directions, in the order they are tried.
    static constexpr std::array<int, 2> pawnCaptures =
        white ? std::array{-17, -15} : std::array{17, 15};
    static constexpr std::array<int, 4> promotions =
        white ? std::array<int, 4>{WhiteKnight, WhiteBishop, WhiteRook, WhiteQueen}
              : std::array<int, 4>{BlackKnight, BlackBishop, BlackRook, BlackQueen};

    // White may take every black piece, the king included. Black's lists
    // differ on whether the white king counts as a victim.
    template <bool TakesKing>
    static constexpr bool isVictim(int c) {
        if constexpr (white) return c >= BlackPawn && c <= BlackKing;
        return c >= WhitePawn && c <= (TakesKing ? WhiteKing : WhiteQueen);
    }

    static constexpr bool onPromotionRank(int q) { return white ? q <= 0x17 : q >= 0x60; }
    static constexpr bool onDoublePushRank(int q) { return white ? q > 0x5f : q < 0x18; }
    static constexpr bool onEnPassantRank(int q) {
        return white ? q >= 0x30 && q <= 0x37 : q >= 0x40 && q <= 0x47;
    }

    // The two ranks nearest the enemy's back rank.
    static constexpr bool deep(int t) { return white ? t < 0x20 : t > 0x57; }
    static constexpr bool advanced(int t) { return white ? t <= 0x36 : t >= 0x48; }
    // An enemy pawn taken on the three ranks nearest our own back rank.
    static constexpr bool enemyPawnInEnemyHalf(int v, int t) {
        return white ? v == BlackPawn && t >= 0x48 : v == WhitePawn && t <= 0x2f;
    }

    // OrderTable holds the capture values in blocks of six victims per
    // attacker kind; white victims sit 36 entries above black ones.
    static constexpr int captureIndex(int attacker, int victim) {
        constexpr std::array<int, 7> blockOfKind{0, 40, 28, 22, 16, 10, 34};
        return blockOfKind[kindOf(attacker)] + (white ? 0 : 36) + victim - enemyPawn;
    }
    // Promotions reuse the capture values at the promoted code: a push reads
    // p + 75 (White) or p + 33 (Black), a capture-promotion adds the other one,
    // which gives White the king block's values and Black the zeros at 83..86.
    static constexpr int promotionIndex(int promoted) { return promoted + (white ? 75 : 33); }
    static constexpr int promotionCaptureIndex(int promoted) {
        return promoted + (white ? 33 : 75);
    }
};

}  // namespace tarnwick::movegen
