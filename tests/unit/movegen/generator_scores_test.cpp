// Ordering scores, worked out by hand from the terms of each list: one
// characteristic move per row, its score in the root, node, first and deeper
// quiescence lists (Absent where that list does not hold the move).

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "support/test_support.h"
#include "unit/movegen/movegen_fixture.h"

namespace tarnwick::test {
namespace {

constexpr int Absent = -99999;
using PerList = std::array<int, 4>;  // root, node, qs, qs-deep

struct ScoreCase {
    const char* placement;
    int side;
    const char* lastFrom;
    const char* lastTo;
    const char* move;
    PerList scores;
};

const ScoreCase ScoreCases[] = {
    // Knight takes a knight that just arrived, a black pawn guarding it.
    {"k7/3p4/4n3/6N1/8/8/8/7K", White, "c7", "e6", "Ng5e6xn", {43, 43, 43, 65}},
    // Knight takes a black pawn deep in White's half.
    {"k7/8/8/8/8/4p3/8/5N1K", White, "", "", "Nf1e3xp", {63, 63, 63, 63}},
    // The pawn bonus stops at rank 4 for White (h4) and starts on rank 6 for Black.
    {"k7/8/8/8/7p/5N2/8/K7", White, "", "", "Nf3h4xp", {17, 17, 17, 17}},
    {"k7/8/8/P7/8/1n6/8/7K", Black, "", "", "nb3a5xP", {17, 17, 17, 17}},
    {"k7/8/P7/8/1n6/8/8/7K", Black, "", "", "nb4a6xP", {59, 59, 59, 59}},
    // Bishop takes on the seventh next to the black king: the root's +10.
    {"k7/1r6/2B5/8/8/8/8/7K", White, "", "", "Bc6b7xr", {68, 58, 58, 58}},
    // Bishop takes an advanced pawn that another pawn guards.
    {"k7/8/8/8/3p4/2p5/8/B6K", White, "", "", "Ba1c3xp", {29, 29, 29, 48}},
    // Rook retakes a queen on the seventh, a bishop behind it.
    {"k1b5/3q4/8/8/8/8/8/3R3K", White, "d8", "d7", "Rd1d7xq", {78, 78, 78, 84}},
    // Queen retakes a knight guarded by a pawn.
    {"k7/5p2/4n3/8/8/7Q/8/7K", White, "c7", "e6", "Qh3e6xn", {9, 9, 9, 11}},
    {"k7/3r4/8/8/8/8/8/3Q3K", White, "", "", "Qd1d7xr", {36, 36, 36, 36}},
    // Black's mirror images: a queen retaking on the second next to a bishop,
    // a bishop taking on the second next to the white king.
    {"k2q4/8/8/8/8/8/3R4/2B4K", Black, "d1", "d2", "qd8d2xR", {19, 19, 19, 21}},
    {"k7/1b6/8/8/8/8/6N1/7K", Black, "", "", "bb7g2xN", {66, 56, 56, 56}},
    // Pawn retakes on the seventh; only the first quiescence list rewards the
    // capture towards q - 15 next to a piece.
    {"6k1/5n2/4P3/8/8/8/8/7K", White, "g5", "f7", "Pe6f7xn", {66, 66, 86, 77}},
    {"6k1/5n2/6P1/8/8/8/8/7K", White, "g5", "f7", "Pg6f7xn", {66, 66, 76, 77}},
    // Black pawn retakes on the second towards q + 17: the deeper list's +10.
    {"k7/8/8/8/8/3p4/4N3/3K4", Black, "c3", "e2", "pd3e2xN", {68, 68, 78, 89}},
    // White king takes a pawn on its last step with the black king behind it.
    {"8/8/8/8/8/3Kk3/4p3/8", White, "", "", "Kd3e2xp", {40, 40, 55, 40}},
    // ... and takes the black king with its east step.
    {"8/8/8/8/8/3Kk3/4p3/8", White, "", "", "Kd3e3xk", {5995, 5996, 5996, 5996}},
    // A step other than the last: +10.
    {"8/8/8/3k4/3p4/4K3/8/8", White, "", "", "Ke3d4xp", {24, 24, 34, 24}},
    // Black's king takes without a capture value.
    {"8/3P4/4k3/8/8/8/8/K7", Black, "", "", "ke6d7xP", {20, 20, 20, 20}},
    {"8/5N2/4kK2/8/8/8/8/8", Black, "", "", "ke6f7xN", {-6, -6, 9, -6}},
    // Black takes the white king only in the quiescence lists...
    {"8/5N2/4kK2/8/8/8/8/8", Black, "", "", "ke6f6xK", {Absent, Absent, -1, -1}},
    {"k7/8/8/4p3/3K4/8/8/8", Black, "", "", "pe5d4xK", {Absent, Absent, 6012, 6012}},
    {"k7/8/8/8/8/5n2/8/4K3", Black, "", "", "nf3e1xK", {Absent, Absent, 6002, 6002}},
    {"k7/8/8/8/8/8/8/r3K3", Black, "", "", "ra1e1xK", {Absent, Absent, 6000, 6000}},
    // The king's diagonal steps never take the white king.
    {"8/8/8/8/8/8/1K6/k7", Black, "", "", "ka1b2xK", {Absent, Absent, Absent, Absent}},
    // ... and with a capture-promotion only in the deeper one.
    {"k7/8/8/8/8/8/6p1/7K", Black, "", "", "pg2h1xK=q", {Absent, Absent, Absent, 80}},
    {"k7/8/8/8/8/8/6p1/7K", Black, "", "", "pg2g1=q", {80, 80, 80, 80}},
    {"7k/6P1/8/8/8/8/8/K7", White, "", "", "Pg7h8xk=Q", {150, 150, 150, 150}},
    {"k7/8/8/3pP3/8/8/8/7K", White, "d7", "d5", "Pe5d6xp k7", {30, 30, 30, 30}},
    // Quiet moves: development, threats from pawns, bishops and rooks, depth.
    {"k7/8/4p3/8/8/2N5/8/7K", White, "", "", "Nc3d5", {5, 5, Absent, Absent}},
    {"k7/8/2B5/8/8/8/8/7K", White, "", "", "Bc6d7", {18, 18, Absent, Absent}},
    {"k7/8/8/2p5/8/8/8/B6K", White, "", "", "Ba1d4", {7, 7, Absent, Absent}},
    {"k7/8/8/2b5/8/8/8/3R3K", White, "", "", "Rd1d4", {-3, -3, Absent, Absent}},
    {"k7/8/8/8/8/8/8/3R3K", White, "", "", "Rd1d7", {6, 6, Absent, Absent}},
    {"k7/8/8/3r4/8/8/8/3Q3K", White, "", "", "Qd1d4", {-3, -3, Absent, Absent}},
    {"k7/8/8/8/8/8/8/3Q3K", White, "", "", "Qd1d7", {5, 5, Absent, Absent}},
    {"k7/8/4P3/8/8/8/8/7K", White, "", "", "Pe6e7", {36, 36, Absent, Absent}},
    {"k7/8/8/8/8/4p3/8/7K", Black, "", "", "pe3e2", {36, 36, Absent, Absent}},
    // "Advanced" ends at g5 for White and starts on rank 3 for Black.
    {"k7/8/8/8/6P1/8/8/7K", White, "", "", "Pg4g5", {12, 12, Absent, Absent}},
    {"k7/8/8/8/7P/8/8/K7", White, "", "", "Ph4h5", {0, 0, Absent, Absent}},
    {"k7/8/8/4p3/8/8/8/7K", Black, "", "", "pe5e4", {12, 12, Absent, Absent}},
    // Black's king: the root charges 8 for its west and east steps, the other
    // lists 7.
    {"8/8/8/3Nk3/8/8/8/K7", Black, "", "", "ke5d5xN", {4, 5, 5, 5}},
    {"8/8/8/4kN2/8/8/8/K7", Black, "", "", "ke5f5xN", {0, 1, 1, 1}},
    // The first quiescence list's king bonus: +15 only on the side's own last
    // step (White's +17, Black's -15), +10 on every other one.
    {"8/8/8/4k3/4p3/3K4/8/8", White, "", "", "Kd3e4xp", {24, 24, 34, 24}},
    {"8/8/3k4/4P3/4K3/8/8/8", Black, "", "", "kd6e5xP", {4, 4, 14, 4}},
    {"8/3N4/3Kk3/8/8/8/8/8", Black, "", "", "ke6d7xN", {-4, -4, 6, -4}},
    // A pawn capture earns the bonus for a piece diagonally ahead only when
    // it does not take a pawn; the board edge counts as such a piece.
    {"6k1/5p2/4P3/8/8/8/8/7K", White, "", "", "Pe6f7xp", {28, 28, 38, 38}},
    {"k7/7n/6P1/8/8/8/8/K7", White, "", "", "Pg6h7xn", {53, 53, 73, 63}},
    // Black's deeper list rewards only the capture towards q + 17, and counts
    // Black's own men as pieces ahead of the victim.
    {"k7/8/8/8/8/3p4/2N5/3K4", Black, "", "", "pd3c2xN", {61, 61, 71, 71}},
    {"k7/8/8/8/8/3p4/4N3/K4r2", Black, "", "", "pd3e2xN", {62, 62, 72, 82}},
    // The root's bishop bonus for Black: its own rook ahead counts, a white
    // pawn ahead does not (it costs 19 instead).
    {"k7/1b6/8/8/8/8/6N1/K4r2", Black, "", "", "bb7g2xN", {66, 56, 56, 56}},
    {"b6k/8/8/3N4/4P3/8/8/K7", Black, "", "", "ba8d5xN", {45, 45, 45, 64}},
    {"k7/8/4P3/8/8/7b/8/K7", Black, "", "", "bh3e6xP", {45, 45, 45, 45}},
    // A bishop's recapture: 8, in the deeper list 10.
    {"k7/8/8/8/3n4/8/8/B6K", White, "e6", "d4", "Ba1d4xn", {72, 72, 72, 74}},
    // The queen's rook-on-the-front-cell term is for quiet moves only, and a
    // rook on a front diagonal is no threat to her.
    {"k7/8/3r4/3n4/8/8/8/3Q3K", White, "", "", "Qd1d5xn", {35, 35, 35, 35}},
    {"k7/8/4p3/8/8/8/8/3Q3K", White, "", "", "Qd1d5", {-3, -3, Absent, Absent}},
    {"k7/8/4r3/8/8/8/8/3Q3K", White, "", "", "Qd1d5", {7, 7, Absent, Absent}},
    // Black's quiet moves, with the threats seen from its side of the board.
    {"6nk/8/8/4P3/8/8/8/K7", Black, "", "", "ng8f6", {-1, -1, Absent, Absent}},
    {"k7/8/8/8/2b5/8/8/7K", Black, "", "", "bc4e2", {18, 18, Absent, Absent}},
    {"k2r4/8/8/8/8/8/8/2B4K", Black, "", "", "rd8d2", {-4, -4, Absent, Absent}},
    {"k2q4/8/8/8/8/8/8/3R3K", Black, "", "", "qd8d2", {-5, -5, Absent, Absent}},
};

TEST(GeneratorScores, EachListScoresItsMovesByItsOwnTerms) {
    for (const ScoreCase& c : ScoreCases) {
        GeneratorSetup s;
        s.position(c.placement, c.side);
        s.lastMove(c.lastFrom, c.lastTo);
        for (int i = 0; i < 4; ++i) {
            const List list = AllLists[i];
            const Generated g = s.run(list);
            const MoveRecord* m = findMove(g, c.move);
            if (c.scores[i] == Absent) {
                EXPECT_EQ(m, nullptr) << c.move << " listed by " << listName(list);
            } else if (m == nullptr) {
                ADD_FAILURE() << c.move << " missing from " << listName(list);
            } else {
                EXPECT_EQ(m->score, c.scores[i]) << c.move << " in " << listName(list);
            }
        }
    }
}

// What each key-indexed table adds to a move's score, per list. The key is
// the moving piece on the destination; the table entries are 9 (History) and
// 4 (MateHistory), 11 (QsKiller).
struct TermCase {
    const char* placement;
    int side;
    const char* lastFrom;
    const char* lastTo;
    const char* move;
    PerList hashMove;             // BestMoveKey[ply]
    PerList grandparentHashMove;  // BestMoveKey[ply - 2]
    PerList history;              // History + MateHistory
    PerList qsKiller;
};

constexpr PerList Nothing = {0, 0, 0, 0};
constexpr PerList FullOnly(int root, int node) {
    return {root, node, Absent, Absent};
}

const TermCase TermCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", White, "", "", "Ng1f3", FullOnly(80, 85),
     FullOnly(0, 70), FullOnly(13, 13), FullOnly(0, 0)},
    {"k7/8/8/8/8/4p3/8/5N1K",
     White,
     "",
     "",
     "Nf1e3xp",
     {80, 85, 85, 0},
     {0, 70, 70, 0},
     {13, 13, 13, 13},
     {0, 0, 0, 11}},
    {"k7/8/8/3pP3/8/8/8/7K",
     White,
     "d7",
     "d5",
     "Pe5d6xp k7",
     {80, 85, 85, 0},
     {0, 70, 70, 0},
     {13, 13, 13, 13},
     {0, 0, 0, 11}},
    {"k7/8/8/8/8/8/8/4K3", White, "", "", "Ke1d1", FullOnly(50, 0), FullOnly(0, 0), FullOnly(0, 0),
     FullOnly(0, 0)},
    {"8/8/8/8/8/3Kk3/4p3/8", White, "", "", "Kd3e2xp", {50, 0, 50, 0}, Nothing, Nothing, Nothing},
    {"r6k/1P6/8/8/8/8/8/K7", White, "", "", "Pb7a8xr=Q", Nothing, Nothing, Nothing, Nothing},
    {"k7/8/8/8/8/8/8/4K2R", White, "", "", "Rh1f1 Ke1g1 k11", FullOnly(0, 0), FullOnly(0, 0),
     FullOnly(0, 0), FullOnly(0, 0)},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", White, "", "", "Pe2e4", FullOnly(80, 85),
     FullOnly(0, 70), FullOnly(13, 13), FullOnly(0, 0)},
    {"k7/8/8/3n4/4P3/8/8/7K",
     White,
     "",
     "",
     "Pe4d5xn",
     {80, 85, 85, 0},
     {0, 70, 70, 0},
     {13, 13, 13, 13},
     {0, 0, 0, 11}},
    {"k2q4/8/8/8/8/8/3R4/7K",
     Black,
     "",
     "",
     "qd8d2xR",
     {80, 85, 85, 0},
     {0, 70, 70, 0},
     {13, 13, 13, 13},
     {0, 0, 0, 11}},
    {"k7/8/8/8/8/8/8/7K", Black, "", "", "ka8b8", FullOnly(50, 0), FullOnly(0, 0), FullOnly(0, 0),
     FullOnly(0, 0)},
    {"8/8/8/3Nk3/8/8/8/K7", Black, "", "", "ke5d5xN", {50, 0, 50, 0}, Nothing, Nothing, Nothing},
    {"k7/8/8/8/8/8/6p1/7K", Black, "", "", "pg2g1=q", Nothing, Nothing, Nothing, Nothing},
};

int scoreOf(GeneratorSetup& s, List list, const char* move) {
    const Generated g = s.run(list);
    const MoveRecord* m = findMove(g, move);
    return m == nullptr ? Absent : m->score;
}

TEST(GeneratorScores, HashMoveHistoryAndKillerTermsPerList) {
    constexpr int Ply = 3;
    for (const TermCase& c : TermCases) {
        GeneratorSetup s;
        s.position(c.placement, c.side);
        s.lastMove(c.lastFrom, c.lastTo);
        s.ply = Ply;
        for (int i = 0; i < 4; ++i) {
            const List list = AllLists[i];
            const int plain = scoreOf(s, list, c.move);
            if (plain == Absent) {
                EXPECT_EQ(c.hashMove[i], Absent) << c.move << " missing from " << listName(list);
                continue;
            }
            const Generated g = s.run(list);
            const MoveRecord* m = findMove(g, c.move);
            const int key = moveKey(m->moving, m->to);
            SearchState& t = s.engine().search;
            auto delta = [&](const std::function<void()>& set, const std::function<void()>& reset) {
                set();
                const int with = scoreOf(s, list, c.move);
                reset();
                return with - plain;
            };
            EXPECT_EQ(delta([&] { t.BestMoveKey[Ply] = static_cast<std::int16_t>(key); },
                            [&] { t.BestMoveKey[Ply] = -1; }),
                      c.hashMove[i])
                << c.move << " hash move in " << listName(list);
            EXPECT_EQ(delta([&] { t.BestMoveKey[Ply - 2] = static_cast<std::int16_t>(key); },
                            [&] { t.BestMoveKey[Ply - 2] = -1; }),
                      c.grandparentHashMove[i])
                << c.move << " grandparent hash move in " << listName(list);
            EXPECT_EQ(delta(
                          [&] {
                              t.History[key] = 9;
                              t.MateHistory[key] = 4;
                          },
                          [&] {
                              t.History[key] = 0;
                              t.MateHistory[key] = 0;
                          }),
                      c.history[i])
                << c.move << " history in " << listName(list);
            EXPECT_EQ(delta([&] { t.QsKiller[key] = 11; }, [&] { t.QsKiller[key] = 0; }),
                      c.qsKiller[i])
                << c.move << " killer in " << listName(list);
        }
    }
}

}  // namespace
}  // namespace tarnwick::test
