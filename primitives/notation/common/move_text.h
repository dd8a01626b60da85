#pragma once
// Coordinate notation shared by the two formatters: from-square, to-square,
// an "=Q"-style suffix for promotions and one trailing blank, which lets the
// principal variation be built by plain concatenation.

#include <cstdint>
#include <string_view>

#include "tarnwick/board.h"
#include "tarnwick/castling.h"

namespace tarnwick::notation {

class TextWriter {
  public:
    void square(int sq) {
        put(static_cast<char>('a' + sq % 16));
        put(static_cast<char>('0' + 8 - sq / 16));
    }
    void text(std::string_view s) {
        for (char c : s) put(c);
    }
    MoveText finish() {
        put(' ');
        return result_;
    }

  private:
    void put(char c) {
        // Room is always left for the terminating zero.
        if (length_ + 1 < static_cast<int>(sizeof(result_.text))) result_.text[length_++] = c;
    }
    MoveText result_{};
    int length_ = 0;
};

// Suffix of a promotion to `placed` on `to`, or null. Only a white piece on
// the eighth rank or a black piece on the first counts as a promotion; a
// white code is shifted to its black twin so that one table names both.
inline const char* promotionSuffix(int to, int placed) {
    constexpr int LastSquareOfRank8 = 15;
    constexpr int LastSquareOfRank2 = 103;
    if (to <= LastSquareOfRank8)
        placed += BlackPawn - WhitePawn;
    else if (to <= LastSquareOfRank2)
        return nullptr;
    switch (placed) {
        case BlackQueen:
            return "=Q";
        case BlackRook:
            return "=R";
        case BlackBishop:
            return "=B";
        case BlackKnight:
            return "=N";
        default:
            return nullptr;
    }
}

inline MoveText formatMoveParts(int from, int to, int moving, int placed) {
    TextWriter out;
    out.square(from);
    out.square(to);
    if (placed != moving) {
        if (const char* suffix = promotionSuffix(to, placed)) out.text(suffix);
    }
    return out.finish();
}

// A castling record is the rook's move; its text is the king's, fixed by the kind.
// Kinds above 18 read as the last castling, as the kind byte is read by
// ranges.
inline MoveText castlingText(int kind) {
    TextWriter out;
    const int known = kind > KindCastleBlackLong ? int{KindCastleBlackLong} : kind;
    out.text(castlingOfKind(known).kingMoveText);
    return out.finish();
}

inline MoveText formatRecord(const MoveRecord& m) {
    if (isCastlingKind(m.kind)) return castlingText(m.kind);
    return formatMoveParts(m.from, m.to, m.moving, m.placed);
}

}  // namespace tarnwick::notation
