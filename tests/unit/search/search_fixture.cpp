/*
 * Builds a test engine in a chosen game position and gives tests the settings of a fresh search,
 * oracle-built move lines, keys and static scores after a line, and one quiescence root call. Call
 * position() or the constructor first. The castling flags that scoreAfterLine and
 * quiescenceRootFor read are taken by prepareSearch from the position present at that time. Lines
 * are built by the oracle on board copies. keysOf swaps the game board back afterwards, and the
 * other two calls take their moves back and leave ply at 0.
 */
#include "unit/search/search_fixture.h"

#include <stdexcept>
#include <vector>

#include "platform/timer.h"
#include "search/child_search.h"
#include "search/quiescence.h"
#include "state/make_move.h"
#include "state/make_terms.h"
#include "support/chess_oracle.h"
#include "support/test_support.h"
#include "unit/state/test_engine.h"

namespace tarnwick::test {

namespace {

constexpr double FarAway = 1e6;  // seconds: no deadline during a test
// Records of the lines that scoreAfterLine makes, far beyond the plies'
// move lists.
constexpr long LineSlots = 4900;

// True when both castling rights of `side` are zero. prepareSearch turns this into the per-side
// flags whose sum of 2 selects the make without castling.
bool sidesRightsGone(const CastleRightArray& rights, int side) {
    return side == White ? rights[RightWhiteShort] == 0 && rights[RightWhiteLong] == 0
                         : rights[RightBlackShort] == 0 && rights[RightBlackLong] == 0;
}

}  // namespace

// Matches by squares. Castling records carry the king's squares in placed and captured, so "e1g1"
// is compared there. A promotion letter requires placed to be moving plus its position in "nbrq"
// plus one, so "e7e8q" needs placed == moving + 4.
MoveRecord oracleMove(const BoardArray& board, int side, std::string_view text, unsigned castling) {
    const int from = sq(text.substr(0, 2));
    const int to = sq(text.substr(2, 2));
    const std::string_view promotions = "nbrq";
    const MoveContext context{.doublePushTo = -1, .castling = castling};
    for (const MoveRecord& m : pseudoLegalMoves(board, side, context)) {
        const bool castles = isCastlingKind(m.kind);
        if ((castles ? m.placed : m.from) != from || (castles ? m.captured : m.to) != to) continue;
        if (text.size() == 5 && m.placed != m.moving + int(promotions.find(text[4])) + 1) continue;
        // A four-letter text never matches a promotion, so "e7e8" with no letter finds nothing.
        if (text.size() == 4 && m.placed != m.moving && !castles) continue;
        return m;
    }
    // Nothing beyond pseudo-legality is checked, so a move that leaves the king in check is still
    // returned.
    throw std::invalid_argument("no move " + std::string(text));
}

SearchFixture::SearchFixture() : engine_(makeTestEngine()) {
    prepareSearch();
}

void SearchFixture::position(std::string_view placement, int side, std::string_view rights) {
    setGamePosition(*engine_, placement, side, rights);
    HashTables& s = engine_->hash;
    // Every entry is reset so that nothing from an earlier position can match. HashTableA entries
    // from index 0 through hashSlots inclusive get age 255, and the rest get 0.
    for (std::int32_t i = 0; i < HashTableEntries; ++i) {
        const auto at = static_cast<std::size_t>(i);
        s.HashTableA[at] = HashEntry{};
        s.HashTableA[at].age = i <= s.hashSlots ? 255 : 0;
        s.HashTableB[at] = HashEntry{};
        s.QsTable[at] = QsEntry{};
    }
    // Run again so the castling flags follow the new position's rights.
    prepareSearch();
}

void SearchFixture::prepareSearch() {
    SearchState& s = engine_->search;
    const PositionState& p = engine_->pos;
    s.historyBase = 25;
    s.mateHistoryBase = 65;
    s.History.fill(0);
    s.MateHistory.fill(0);
    s.QsKiller.fill(0);
    s.BestMoveKey.fill(-1);
    s.qsAge = QsAgeFirst;
    s.drawCheckPly = 255;
    s.searchActive = 1;
    s.deadline = platform::secondsNow() + FarAway;
    s.rootMoveSerial = 1;
    s.iterationDepth = 5;
    // These flags come from the position now in the engine, so this must run after any position
    // change.
    s.whiteCastlingGone = sidesRightsGone(p.CastleRight, White) ? 1 : 0;
    s.blackCastlingGone = sidesRightsGone(p.CastleRight, Black) ? 1 : 0;
}

GameSnapshot SearchFixture::gameState() const {
    return GameSnapshot(engine_->pos);
}

std::vector<MoveRecord> SearchFixture::line(std::initializer_list<std::string_view> moves) const {
    const PositionState& p = engine_->pos;
    // Works on a copy, so the engine's position stays as it is.
    BoardArray board = p.Board;
    int side = p.sideToMove;
    // The game position's rights are offered at every ply, even after a king or rook in the line
    // has moved.
    const unsigned rights = castlingRightsOf(p.CastleRight);
    std::vector<MoveRecord> records;
    for (std::string_view text : moves) {
        records.push_back(oracleMove(board, side, text, rights));
        board = boardAfter(board, records.back());
        // The sides are opposite signs, so negation passes the move.
        side = -side;
    }
    return records;
}

BoardArray SearchFixture::boardAfterLine(std::initializer_list<std::string_view> moves) const {
    BoardArray board = engine_->pos.Board;
    // line() already replays the boards internally, and this replays them again from its records.
    for (const MoveRecord& m : line(moves)) board = boardAfter(board, m);
    return board;
}

PositionKeys SearchFixture::keysAfterLine(std::initializer_list<std::string_view> moves) {
    return keysOf(boardAfterLine(moves));
}

// Only the board is swapped in. Side to move and castling rights stay those of the game position
// while the keys are computed.
PositionKeys SearchFixture::keysOf(const BoardArray& board) {
    PositionState& p = engine_->pos;
    const BoardArray game = p.Board;
    p.Board = board;
    const PositionKeys keys = computeKeys(*engine_);
    p.Board = game;
    return keys;
}

int SearchFixture::scoreAfterLine(std::initializer_list<std::string_view> moves) const {
    PositionState& p = engine_->pos;
    const SearchState& s = engine_->search;
    const std::vector<MoveRecord> records = line(moves);
    const int gameSide = p.sideToMove;
    const bool noCastling = s.whiteCastlingGone + s.blackCastlingGone == 2;
    int ply = 0;
    // Indexed by ply from 1 to the line's length. Element 0 stays unused.
    std::vector<MadeMove> made(records.size() + 1);
    for (const MoveRecord& m : records) {
        ++ply;
        const long slot = LineSlots + ply;
        p.Moves[slot] = m;
        p.ply = static_cast<std::int16_t>(ply);
        // Only a first ply with castling still live copies the whole parent state, king-moved
        // marks included.
        if (ply > 1 || noCastling) {
            copyWithoutKingMoved(p.PlyState[ply], p.PlyState[ply - 1]);
        } else {
            p.PlyState[ply] = p.PlyState[ply - 1];
        }
        MadeMove& report = made[static_cast<std::size_t>(ply)];
        if (ply > 1) {
            report = makeCapture(*engine_, slot);
        } else if (noCastling) {
            report = makeMoveNoCastling(*engine_, slot);
        } else {
            report = makeMove(*engine_, slot);
        }
        if (report.refused) {
            throw std::invalid_argument("a line move that make refuses");
        }
        p.sideToMove = static_cast<std::int16_t>(-p.sideToMove);
    }
    // White's view at the last ply, read before the moves are unmade in reverse order.
    const int whiteScore = p.PlyState[ply].score;
    for (; ply > 0; --ply) {
        p.ply = static_cast<std::int16_t>(ply);
        unmakeMove(*engine_, LineSlots + ply, made[static_cast<std::size_t>(ply)]);
    }
    p.ply = 0;
    p.sideToMove = static_cast<std::int16_t>(gameSide);
    // For example, Black to move (-1) with White's view 30 gives -30. An empty line returns the
    // game position's own score.
    return gameSide * whiteScore;
}

std::int16_t SearchFixture::quiescenceRootFor(const MoveRecord& move, const QsCall& call) {
    PositionState& p = engine_->pos;
    // The move goes to the first slot of the segment for ply call.ply-1, which is index 0 for the
    // default ply 1.
    const long index = static_cast<long>(call.ply - 1) * PlySegment;
    // A deeper node gets the game position's state as its parent's.
    if (call.ply > 1) p.PlyState[call.ply - 1] = p.PlyState[0];
    p.Moves[index] = move;
    p.ply = static_cast<std::int16_t>(call.ply);
    // Reset so that a return before the check test shows as UntouchedExpanded.
    lastExpanded = UntouchedExpanded;
    const SearchState& st = engine_->search;
    const MadeMove made =
        makeSearchMove(*engine_, index, st.whiteCastlingGone + st.blackCastlingGone != 2);
    const std::int16_t result =
        quiescenceRoot(*engine_, made, call.alpha, call.beta, lastExpanded, call.searchKind, index);
    // Unmaking happens at the parent's ply, then ply returns to 0 for the next call.
    p.ply = static_cast<std::int16_t>(call.ply - 1);
    unmakeMove(*engine_, index, made);
    p.ply = 0;
    return result;
}

}  // namespace tarnwick::test
