/*
 * Gives unit tests one engine per setup and drives its move-list primitives the way a search
 * would. The constructor clears the hash-move keys and the previous move. position() fills the
 * board and derives the king square and piece count of the side to move, and lastMove() rewrites
 * the record the generators read as the previous move. run() copies the public fields into locals
 * of the widths the primitives take and calls the chosen generator. It then reads back the list
 * end, the second-best value, the piece count and the records written from start onward, and the
 * text helpers render those records as strings.
 */
#include "unit/movegen/movegen_fixture.h"

#include "platform/primitives.h"
#include "support/test_support.h"

namespace tarnwick::test {
namespace {

// Codes 0 through BlackKing index the letter string, with code 0 giving a blank; any other code,
// negative or too large, gives '?'.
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
    // Reached only for a value outside the four enumerators.
    return "?";
}

GeneratorSetup::GeneratorSetup() : engine_(startedEngine()) {
    // As root preparation leaves them: no hash move at any ply.
    engine_->search.BestMoveKey.fill(-1);
    // No previous move: an off-board pair, so that no target counts as a recapture.
    lastMove("", "");
}

void GeneratorSetup::position(std::string_view placement, int sideToMove) {
    setBoard(engine_->pos.Board, placement);
    side = sideToMove;
    const int king = side == White ? WhiteKing : BlackKing;
    piecesLeft = 0;
    // Scans all 120 indices but counts only playing squares. If the side has no king on the board,
    // kingSquare keeps its earlier value; if it has two, the one scanned later wins. The count
    // includes every piece of the side, the king among them.
    for (int s = 0; s < 120; ++s) {
        if (!isPlayingSquare(s)) continue;
        const int c = engine_->pos.Board[s];
        if (c == king) kingSquare = s;
        if (side == White ? isWhitePiece(c) : isBlackPiece(c)) ++piecesLeft;
    }
}

void GeneratorSetup::lastMove(std::string_view from, std::string_view to) {
    // 120 lies outside the 0..119 indices position() scans, so it names no board square.
    constexpr int NoSquare = 120;
    MoveRecord& m = engine_->pos.Moves[LastGameMove];
    // Clears the whole record first, so no field from an earlier call survives.
    m = MoveRecord{};
    m.from = static_cast<std::uint8_t>(from.empty() ? NoSquare : sq(from));
    m.to = static_cast<std::uint8_t>(to.empty() ? NoSquare : sq(to));
}

Generated GeneratorSetup::run(List list) {
    Engine& e = *engine_;
    const std::int32_t lastIndex = LastGameMove;
    // listEnd, secondBest and pieces are the values a primitive may rewrite through their
    // pointers; they start from start, secondBestPreset and piecesLeft, and every other argument
    // is passed read-only.
    auto listEnd = static_cast<std::int16_t>(start);
    std::int32_t secondBest = secondBestPreset;
    const auto sideArg = static_cast<std::int16_t>(side);
    const auto king = static_cast<std::uint8_t>(kingSquare);
    auto pieces = static_cast<std::uint8_t>(piecesLeft);
    const auto plyArg = static_cast<std::uint8_t>(ply);
    // Each array goes in by its zero() pointer, so the primitives index from slot zero and can
    // reach the previous-move slot that lastMove() fills.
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
            // This primitive takes its arguments in another order: the ordering keys come after
            // the quiescence killer table, and, like Qs, it takes no castling flags.
            g.best = prim::LIST_QS_CAPTURES_DEEP(
                &lastIndex, board, squares, order, bonus, &listEnd, &secondBest, &sideArg, &king,
                history, mate, e.search.QsKiller.zero(), keys, &pieces, &plyArg, moves);
            break;
    }
    g.secondBest = secondBest;
    g.listEnd = listEnd;
    g.piecesLeft = pieces;
    // Only the slots from start up to the returned end are copied, so start 3 and end 7 give four
    // records, and an end at or below start gives none.
    for (int i = start; i < listEnd; ++i) g.records.push_back(e.pos.Moves[i]);
    return g;
}

std::string squareName(int square) {
    // Indices that are not playing squares print as '#' plus their number, so a bad square stays
    // visible instead of becoming a wrong name.
    if (!isPlayingSquare(square)) return "#" + std::to_string(square);
    // Row 0 is rank 8 and column 0 is file a.
    return {static_cast<char>('a' + colOf(square)), static_cast<char>('8' - rowOf(square))};
}

std::string moveOf(const MoveRecord& m) {
    std::string s(1, pieceLetter(m.moving));
    s += squareName(m.from) + squareName(m.to);
    if (isCastlingKind(m.kind)) {
        // For castling, the placed and captured fields hold squares, not pieces, and print as the
        // second pair of squares.
        s += " K" + squareName(m.placed) + squareName(m.captured);
    } else {
        if (m.captured != 0) s += std::string("x") + pieceLetter(m.captured);
        // The promotion suffix appears whenever placed differs from moving, with no check of the
        // target rank.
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

// Compares the moveOf() text, so the score never decides a match. The first equal record wins, and
// the pointer stays valid only while g and its records are unchanged.
const MoveRecord* findMove(const Generated& g, std::string_view move) {
    for (const MoveRecord& m : g.records)
        if (moveOf(m) == move) return &m;
    return nullptr;
}

}  // namespace tarnwick::test
