/*
 * Builds move records from a board and named squares and calls the engine's check and legality
 * primitives with them. Geometry tables are computed once, and one static move list is shared by
 * every call. Each wrapper writes its record into a fixed slot of that list just before passing
 * that slot's index, so records from earlier calls may remain in other slots. Values the
 * primitives read through pointers are held in locals or a FilterContext so their addresses can be
 * passed.
 */
#include "unit/legality/legality_calls.h"

#include <memory>
#include <stdexcept>

#include "platform/primitives.h"
#include "support/chess_oracle.h"
#include "support/random_position.h"
#include "support/test_support.h"

namespace tarnwick::test {

namespace {

// A skip triple that matches no move: from-square 120 is off the board.
constexpr std::uint8_t NoSkipFrom = 120;

// Allocated on first use and never reset; each caller overwrites only the slot it is about to
// pass.
MoveArray& moveList() {
    static auto moves = std::make_unique<MoveArray>();
    return *moves;
}

// The per-position inputs of the filters, kept in one value so their addresses can be passed and
// every filter in filterMove gets the same ones.
struct FilterContext {
    std::int16_t side;
    std::uint8_t ownKing;
    std::uint8_t enemyKing;
    OffsetArray<std::int16_t, 0, 12> counts;
};

// Sides are signed, so -side names the opponent; when counts is null the piece counts are taken
// from the board.
FilterContext contextFor(const BoardArray& board, int side,
                         const OffsetArray<std::int16_t, 0, 12>* counts) {
    return {static_cast<std::int16_t>(side), static_cast<std::uint8_t>(findKing(board, side)),
            static_cast<std::uint8_t>(findKing(board, -side)),
            counts != nullptr ? *counts : pieceCountOf(board)};
}

// The record goes into slot 3 * PlySegment + 11. The differential test expects a move whose from,
// to and placed match the skip triple to be answered 1.
std::int16_t listed(BoardArray& board, const MoveRecord& move, const FilterContext& c,
                    std::uint8_t skipFrom, std::uint8_t skipTo, std::uint8_t skipPlaced) {
    const BoardTables& t = geometry();
    const std::int32_t index = 3 * PlySegment + 11;
    moveList()[index] = move;
    return prim::MOVE_EXPOSES_KING(board.zero(), t.LineDirection.zero(), t.SquareRelation.zero(),
                                   t.EvasionTable.zero(), &c.side, moveList().zero(),
                                   c.counts.zero(), &c.ownKing, &c.enemyKing, &skipFrom, &skipTo,
                                   &skipPlaced, &index);
}

}  // namespace

// fillGeometry runs inside the lambda on the first call only; every later call returns the same
// tables.
const BoardTables& geometry() {
    static const std::unique_ptr<BoardTables> tables = [] {
        auto t = std::make_unique<BoardTables>();
        fillGeometry(*t);
        return t;
    }();
    return *tables;
}

// The moving piece comes from the from-square and the captured piece is whatever stands on the
// to-square. For e7-e8 with WhiteKnight, moving is the pawn and placed is the knight; without a
// promotion, placed equals moving.
MoveRecord boardMove(const BoardArray& before, std::string_view from, std::string_view to,
                     int promotion) {
    const int f = sq(from);
    const int t = sq(to);
    MoveRecord m{};
    m.from = static_cast<std::uint8_t>(f);
    m.to = static_cast<std::uint8_t>(t);
    m.moving = static_cast<std::uint8_t>(before[f]);
    m.placed = static_cast<std::uint8_t>(promotion != 0 ? promotion : before[f]);
    m.captured = static_cast<std::uint8_t>(before[t]);
    m.kind = KindOrdinary;
    return m;
}

MoveRecord enPassantMove(const BoardArray& before, std::string_view from, std::string_view to) {
    MoveRecord m = boardMove(before, from, to);
    m.kind = KindEnPassant;
    m.captured = isWhitePiece(m.moving) ? BlackPawn : WhitePawn;
    return m;
}

// Squares count 16 to a rank from a8 at 0, so e1 is 116 and h1 is 119. The record's from and to
// are the rook's squares, h1 to f1 for white short; the other values fill MoveRecord in member
// order.
MoveRecord castlingMove(int kind) {
    struct Row {
        int kind, from, to, kingFrom, rook, kingTo;
    };
    static constexpr Row rows[] = {
        {KindCastleWhiteShort, 119, 117, 116, WhiteRook, 118},
        {KindCastleWhiteLong, 112, 115, 116, WhiteRook, 114},
        {KindCastleBlackShort, 7, 5, 4, BlackRook, 6},
        {KindCastleBlackLong, 0, 3, 4, BlackRook, 2},
    };
    for (const Row& r : rows) {
        if (r.kind == kind) {
            return MoveRecord{static_cast<std::uint8_t>(r.from),
                              static_cast<std::uint8_t>(r.to),
                              static_cast<std::uint8_t>(r.kingFrom),
                              static_cast<std::uint8_t>(r.kind),
                              static_cast<std::uint8_t>(r.rook),
                              static_cast<std::uint8_t>(r.kingTo),
                              0,
                              0,
                              0};
        }
    }
    // Any other value is refused, including a castling check code such as 12.
    throw std::invalid_argument("not a castling kind");
}

// The king is found on the after board. The side and index are copied into the primitive's integer
// widths so that their addresses can be passed.
std::int16_t checkCode(const BoardArray& after, const MoveRecord& move, int kingSide, long index) {
    const BoardTables& t = geometry();
    moveList()[index] = move;
    const std::int16_t king = static_cast<std::int16_t>(findKing(after, kingSide));
    const std::int16_t side = static_cast<std::int16_t>(kingSide);
    const std::int32_t at = static_cast<std::int32_t>(index);
    return prim::CHECK_GIVEN_BY_MOVE(moveList().zero(), after.zero(), t.LineDirection.zero(),
                                     t.SquareRelation.zero(), t.EvasionTable.zero(), &king, &side,
                                     &at);
}

// boardRestored stays true only if the board equals the copy after each of the three calls.
// ROOT_MOVE_EXPOSES_KING takes the record directly rather than from the list.
FilterAnswers filterMove(BoardArray& board, const MoveRecord& move, int side,
                         const OffsetArray<std::int16_t, 0, 12>* counts) {
    const BoardTables& t = geometry();
    const FilterContext c = contextFor(board, side, counts);
    const BoardArray before = board;
    FilterAnswers answers{};
    answers.boardRestored = true;

    answers.listed = listed(board, move, c, NoSkipFrom, 0, 0);
    answers.boardRestored = answers.boardRestored && board == before;

    const std::int32_t index = -2;  // a record below the root list, as the engine's special ones
    moveList()[index] = move;
    answers.capture = prim::CAPTURE_EXPOSES_KING(
        board.zero(), t.LineDirection.zero(), t.SquareRelation.zero(), t.EvasionTable.zero(),
        &c.side, moveList().zero(), c.counts.zero(), &c.ownKing, &c.enemyKing, &index);
    answers.boardRestored = answers.boardRestored && board == before;

    answers.root = prim::ROOT_MOVE_EXPOSES_KING(
        board.zero(), t.LineDirection.zero(), t.SquareRelation.zero(), t.EvasionTable.zero(),
        &c.side, &move, c.counts.zero(), &c.ownKing, &c.enemyKing);
    answers.boardRestored = answers.boardRestored && board == before;
    return answers;
}

// Builds a fresh context, so the piece counts always come from the board.
std::int16_t listedWithSkip(BoardArray& board, const MoveRecord& move, int side,
                            std::uint8_t skipFrom, std::uint8_t skipTo, std::uint8_t skipPlaced) {
    return listed(board, move, contextFor(board, side, nullptr), skipFrom, skipTo, skipPlaced);
}

}  // namespace tarnwick::test
