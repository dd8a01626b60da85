/*
 * Checks that two formatting primitives give the same move text: one reads a record from a list by
 * index, the other takes the squares and pieces separately. The tables cover pushes, promotions to
 * each piece, pieces placed on a last rank that must not count as promotions, and every castling
 * kind, whose text the kind alone sets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/primitives.h"

namespace tarnwick {
namespace {

std::string listText(const MoveRecord& m) {
    // The record sits at index 2 behind two default records, so a format that ignored the index
    // would read the wrong one.
    std::vector<MoveRecord> list(3);
    list[2] = m;
    std::uint8_t index = 2;
    MoveText t = prim::FORMAT_LIST_MOVE(list.data(), &index);
    // The last byte of the fixed buffer must be zero, so the text converts to a string without
    // running past it.
    EXPECT_EQ(t.text[sizeof(t.text) - 1], '\0');
    return t.text;
}

std::string partsText(int from, int to, int moving, int placed) {
    std::uint8_t f = static_cast<std::uint8_t>(from), t = static_cast<std::uint8_t>(to),
                 m = static_cast<std::uint8_t>(moving), p = static_cast<std::uint8_t>(placed);
    // Each value is narrowed to one byte first, since the primitive takes byte pointers.
    return prim::FORMAT_MOVE_PARTS(&f, &t, &m, &p).text;
}

TEST(MoveText, RecordsAndPartsGiveTheSameText) {
    struct Case {
        // The fields list placed before moving, the order the record takes them in, while
        // partsText takes moving before placed.
        int from, to, placed, moving;
        const char* text;
    };
    const std::vector<Case> cases = {
        {100, 68, WhitePawn, WhitePawn, "e2e4 "},
        {20, 4, WhiteQueen, WhitePawn, "e7e8=Q "},
        {20, 4, WhiteKnight, WhitePawn, "e7e8=N "},
        {20, 5, WhiteRook, WhitePawn, "e7f8=R "},
        {22, 7, WhiteBishop, WhitePawn, "g7h8=B "},
        {100, 116, BlackQueen, BlackPawn, "e2e1=Q "},
        {97, 112, BlackKnight, BlackPawn, "b2a1=N "},
        {0x00, 0x77, WhiteBishop, WhiteBishop, "a8h1 "},
        // A white piece placed on rank 1 or a black one on rank 8 is no promotion.
        {100, 116, WhiteQueen, WhitePawn, "e2e1 "},
        {20, 4, BlackQueen, BlackPawn, "e7e8 "},
        // Placed and moving differ away from the last ranks: no suffix either.
        {52, 36, WhiteQueen, WhitePawn, "e5e6 "},
        // A king placed on the last rank is not a promotion piece.
        {20, 4, WhiteKing, WhitePawn, "e7e8 "},
    };
    for (const Case& c : cases) {
        MoveRecord m{static_cast<std::uint8_t>(c.from),
                     static_cast<std::uint8_t>(c.to),
                     static_cast<std::uint8_t>(c.placed),
                     0,
                     static_cast<std::uint8_t>(c.moving),
                     0,
                     0,
                     0,
                     0};
        EXPECT_EQ(listText(m), c.text);
        EXPECT_EQ(partsText(c.from, c.to, c.moving, c.placed), c.text);
    }
}

TEST(MoveText, CastlingKindsFixTheTextWhateverTheSquares) {
    struct Case {
        int kind;
        const char* text;
    };
    // 12, 14, 16, 18 are the same castlings after a check test marked them.
    const std::vector<Case> cases = {{11, "e1g1 "}, {12, "e1g1 "}, {13, "e8g8 "}, {14, "e8g8 "},
                                     {15, "e1c1 "}, {16, "e1c1 "}, {17, "e8c8 "}, {18, "e8c8 "}};
    for (const Case& c : cases) {
        // Every case uses the same push and piece, so only the kind can make the texts differ.
        MoveRecord m{100, 68, 1, static_cast<std::uint8_t>(c.kind), 1, 0, 0, 0, 0};
        EXPECT_EQ(listText(m), c.text) << c.kind;
    }
}

TEST(MoveText, EnPassantAndOtherKindsBelowElevenAreOrdinaryText) {
    // The kind and the captured pawn still give bare squares, with no capture mark.
    MoveRecord m{52, 35, WhitePawn, KindEnPassant, WhitePawn, BlackPawn, 0, 0, 0};
    EXPECT_EQ(listText(m), "e5d6 ");
}

}  // namespace
}  // namespace tarnwick
