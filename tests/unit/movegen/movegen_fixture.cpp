#include "unit/movegen/movegen_fixture.h"

#include "platform/primitives.h"
#include "support/test_support.h"

namespace tarnwick::test {
namespace {

// Capture values by attacker block (queen, rook, bishop, knight, king, pawn)
// and victim (pawn .. king), the same for both colours of victim.
constexpr int CaptureBlockBase[6] = {10, 16, 22, 28, 34, 40};
constexpr int CaptureValues[6][6] = {
    {16, 26, 27, 33, 82, 6000}, {16, 38, 45, 50, 80, 6000}, {13, 48, 50, 50, 76, 6000},
    {13, 48, 50, 50, 74, 6000}, {20, 30, 30, 40, 70, 6000}, {14, 46, 48, 60, 72, 6000},
};
constexpr int WhiteVictimShift = 36;
constexpr int KnightJumps[8] = {-33, -31, -14, -18, 14, 18, 31, 33};
constexpr int FirstKnightJump = 90;

// Rank 8 first, files a to h.
constexpr int SquareBonus[8][8] = {
    {-5, -5, -3, -2, -2, -3, -5, -5}, {-5, 1, 3, 4, 4, 2, 1, -5},       {-1, 1, 6, 3, 3, 6, 1, -1},
    {0, 5, 8, 12, 12, 8, 5, 0},       {0, 5, 8, 12, 12, 8, 5, 0},       {-1, 1, 6, 3, 3, 6, 1, -1},
    {-5, 1, 3, 4, 4, 2, 1, -5},       {-5, -5, -3, -2, -2, -3, -5, -5},
};

void fillOrderingTables(Engine& e) {
    fillGeometry(e.tables);
    for (int block = 0; block < 6; ++block) {
        for (int victim = 0; victim < 6; ++victim) {
            const auto value = static_cast<std::int16_t>(CaptureValues[block][victim]);
            e.tables.OrderTable[CaptureBlockBase[block] + victim] = value;
            e.tables.OrderTable[CaptureBlockBase[block] + WhiteVictimShift + victim] = value;
        }
    }
    for (int i = 0; i < 8; ++i)
        e.tables.OrderTable[FirstKnightJump + i] = static_cast<std::int16_t>(KnightJumps[i]);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            e.eval.OrderingSquareBonus[squareAt(row, col)] =
                static_cast<std::int16_t>(SquareBonus[row][col]);
    e.search.BestMoveKey.fill(-1);
}

char pieceLetter(int code) {
    return code >= 0 && code <= BlackKing ? " PNBRQKpnbrqk"[code] : '?';
}

}  // namespace

const char* listName(List list) {
    switch (list) {
        case List::Root:
            return "root";
        case List::Node:
            return "node";
        case List::Qs:
            return "qs";
        case List::QsDeep:
            return "qs-deep";
    }
    return "?";
}

GeneratorSetup::GeneratorSetup() : engine_(makeEngine()) {
    fillOrderingTables(*engine_);
    // No previous move: an off-board pair, so that no target counts as a recapture.
    lastMove("", "");
}

void GeneratorSetup::position(std::string_view placement, int sideToMove) {
    setBoard(engine_->pos.Board, placement);
    side = sideToMove;
    const int king = side == White ? WhiteKing : BlackKing;
    piecesLeft = 0;
    for (int s = 0; s < 120; ++s) {
        if (!isPlayingSquare(s)) continue;
        const int c = engine_->pos.Board[s];
        if (c == king) kingSquare = s;
        if (side == White ? isWhitePiece(c) : isBlackPiece(c)) ++piecesLeft;
    }
}

void GeneratorSetup::lastMove(std::string_view from, std::string_view to) {
    constexpr int NoSquare = 120;
    MoveRecord& m = engine_->pos.Moves[LastGameMove];
    m = MoveRecord{};
    m.from = static_cast<std::uint8_t>(from.empty() ? NoSquare : sq(from));
    m.to = static_cast<std::uint8_t>(to.empty() ? NoSquare : sq(to));
}

Generated GeneratorSetup::run(List list) {
    Engine& e = *engine_;
    const std::int32_t lastIndex = LastGameMove;
    auto listEnd = static_cast<std::int16_t>(start);
    std::int32_t secondBest = secondBestPreset;
    const auto sideArg = static_cast<std::int16_t>(side);
    const auto king = static_cast<std::uint8_t>(kingSquare);
    auto pieces = static_cast<std::uint8_t>(piecesLeft);
    const auto plyArg = static_cast<std::uint8_t>(ply);
    const std::int16_t* board = e.pos.Board.zero();
    const std::int16_t* squares = e.tables.SquareList.zero();
    const std::int16_t* order = e.tables.OrderTable.zero();
    const std::int16_t* bonus = e.eval.OrderingSquareBonus.zero();
    const std::int16_t* keys = e.search.BestMoveKey.zero();
    const std::uint8_t* history = e.search.History.zero();
    const std::uint8_t* mate = e.search.MateHistory.zero();
    MoveRecord* moves = e.pos.Moves.zero();

    Generated g;
    switch (list) {
        case List::Root:
            g.best = prim::LIST_ROOT_MOVES(&lastIndex, board, squares, order, bonus, keys, &listEnd,
                                           &secondBest, &sideArg, &king, history, mate, &pieces,
                                           &plyArg, &whiteCastlingGone, &blackCastlingGone, moves);
            break;
        case List::Node:
            g.best = prim::LIST_NODE_MOVES(&lastIndex, board, squares, order, bonus, keys, &listEnd,
                                           &secondBest, &sideArg, &king, history, mate, &pieces,
                                           &plyArg, &whiteCastlingGone, &blackCastlingGone, moves);
            break;
        case List::Qs:
            g.best = prim::LIST_QS_CAPTURES(&lastIndex, board, squares, order, bonus, keys,
                                            &listEnd, &secondBest, &sideArg, &king, history, mate,
                                            &pieces, &plyArg, moves);
            break;
        case List::QsDeep:
            g.best = prim::LIST_QS_CAPTURES_DEEP(
                &lastIndex, board, squares, order, bonus, &listEnd, &secondBest, &sideArg, &king,
                history, mate, e.search.QsKiller.zero(), keys, &pieces, &plyArg, moves);
            break;
    }
    g.secondBest = secondBest;
    g.listEnd = listEnd;
    g.piecesLeft = pieces;
    for (int i = start; i < listEnd; ++i) g.records.push_back(e.pos.Moves[i]);
    return g;
}

std::string squareName(int square) {
    if (!isPlayingSquare(square)) return "#" + std::to_string(square);
    return {static_cast<char>('a' + colOf(square)), static_cast<char>('8' - rowOf(square))};
}

std::string moveOf(const MoveRecord& m) {
    std::string s(1, pieceLetter(m.moving));
    s += squareName(m.from) + squareName(m.to);
    if (isCastlingKind(m.kind)) {
        s += " K" + squareName(m.placed) + squareName(m.captured);
    } else {
        if (m.captured != 0) s += std::string("x") + pieceLetter(m.captured);
        if (m.placed != m.moving) s += std::string("=") + pieceLetter(m.placed);
    }
    if (m.kind != KindOrdinary) s += " k" + std::to_string(m.kind);
    return s;
}

std::string describe(const MoveRecord& m) {
    return moveOf(m) + " " + std::to_string(m.score);
}

std::vector<std::string> describe(const std::vector<MoveRecord>& records) {
    std::vector<std::string> out;
    for (const MoveRecord& m : records) out.push_back(describe(m));
    return out;
}

const MoveRecord* findMove(const Generated& g, std::string_view move) {
    for (const MoveRecord& m : g.records)
        if (moveOf(m) == move) return &m;
    return nullptr;
}

}  // namespace tarnwick::test
