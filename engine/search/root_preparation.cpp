#include "search/root_preparation.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "book/book.h"
#include "evasion/evasion.h"
#include "platform/primitives.h"
#include "platform/timer.h"
#include "search/driver.h"
#include "search/hash_tables.h"
#include "search/interface_link.h"
#include "search/move_order.h"
#include "search/poll.h"
#include "search/root_search.h"
#include "state/attacks.h"
#include "state/castling_moves.h"
#include "state/legal_moves.h"
#include "state/make_move.h"
#include "tarnwick/score_values.h"

namespace tarnwick {

namespace {

constexpr std::int16_t HistoryBase = 25;
constexpr std::int16_t MateHistoryBase = 65;
// The one-ply searches must end even in a crowded position.
constexpr double PreparationSeconds = 2.0;
// Bytes of a move record that the root lists copy: everything but the spare.
constexpr std::size_t RecordBytes = offsetof(MoveRecord, spare);
// The repetition look-back: every second game position, at most this many.
constexpr int RepetitionLookBack = 21;
// Room for every move a generator can list in one position.
constexpr int MostGeneratedMoves = 320;
// The per-ply entries that the ordering reset clears: plies -4..32.
constexpr std::size_t OrderingPlies = 37;

void copyRecord(MoveRecord& to, const MoveRecord& from) {
    std::memcpy(&to, &from, RecordBytes);
}

bool castlingGone(const PositionState& p, int side) {
    const PlyRecord& root = p.PlyState[0];
    if (side == White) {
        return root.moved(White) != 0 ||
               (p.CastleRight[RightWhiteShort] == 0 && p.CastleRight[RightWhiteLong] == 0);
    }
    return root.moved(Black) != 0 ||
           (p.CastleRight[RightBlackShort] == 0 && p.CastleRight[RightBlackLong] == 0);
}

// The check code of the last game move against the side to move.
// The code only looks along the lines of that move, so it is trusted only
// where the king really is attacked; an attacked king whose check the code
// cannot name (no previous move, as after a FEN, or a blind spot of the
// test) gets the full generator, which also lists every answer to a check,
// and is still counted as in check for the search. Returns the class that
// chooses the generator.
int testRootCheck(Engine& engine) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    MoveRecord& last = p.Moves[LastGameMove];
    const std::int16_t side = p.sideToMove;
    const std::int16_t king = p.root().king(side);
    int code = 0;
    if (last.from != last.to) code = markCheckCode(engine, LastGameMove, king, side);
    const bool inCheck = squareAttacked(p.Board, king, -side);
    const int named = inCheck ? engine.tables.CheckClass[code] : 0;
    constexpr int DirectCheck = 2;
    s.rootCheckClass = static_cast<std::int16_t>(inCheck && named == 0 ? DirectCheck : named);
    return named;
}

// Returns one past the last record written from Moves[0].
long generateRootMoves(Engine& engine, int checkClass) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    const std::int16_t side = p.sideToMove;
    if (checkClass != 0) {
        return generateEvasions(
                   engine, {0, checkClass, p.root().count(side), p.root().king(side), LastGameMove})
            .end;
    }
    const std::int32_t lastMove = LastGameMove;
    std::int16_t listEnd = 0;
    std::int32_t secondBest = 0;
    const std::uint8_t kingSquare = p.root().king(side);
    std::uint8_t piecesLeft = p.root().count(side);
    const std::uint8_t rootPly = 0;
    prim::LIST_ROOT_MOVES(&lastMove, p.Board.zero(), engine.tables.SquareList.zero(),
                          engine.tables.OrderTable.zero(), engine.eval.OrderingSquareBonus.zero(),
                          s.BestMoveKey.zero(), &listEnd, &secondBest, &side, &kingSquare,
                          s.History.zero(), s.MateHistory.zero(), &piecesLeft, &rootPly,
                          &s.whiteCastlingGone, &s.blackCastlingGone, p.Moves.zero());
    return listEnd;
}

// The legal moves in generation order into RootMoves; with more than
// the root segment holds, the best-ordered ones. Returns their number.
int gatherLegalMoves(Engine& engine, long generated) {
    PositionState& p = engine.pos;
    const long listed = std::min<long>(generated, MostGeneratedMoves);
    std::array<long, MostGeneratedMoves> legal{};
    int count = 0;
    for (long i = 0; i < listed; ++i) {
        const MoveRecord move = p.Moves[i];
        if (rootMoveIllegal(engine, move) || !leavesOwnKingSafe(engine, move)) continue;
        legal[static_cast<std::size_t>(count++)] = i;
    }
    if (count > MaxRootMoves) {
        // Best ordering scores first, earlier generation on ties; then the
        // kept ones go back into generation order.
        auto end = legal.begin() + count;
        std::stable_sort(legal.begin(), end,
                         [&](long a, long b) { return p.Moves[a].score > p.Moves[b].score; });
        std::sort(legal.begin(), legal.begin() + MaxRootMoves);
        count = MaxRootMoves;
    }
    for (int k = 0; k < count; ++k) {
        copyRecord(p.RootMoves[k], p.Moves[legal[static_cast<std::size_t>(k)]]);
    }
    return count;
}

// A position that occurred twice in the game, three plies back and
// again every second ply before, so that a root move repeating it scores 0.
void findRepetitionKey(Engine& engine) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    s.repetitionKeyA = 0;
    s.repetitionKeyB = 0;
    const int n = p.gameMoveCount;
    if (n <= 6) return;
    const std::int32_t keyA = p.HashHistoryA[static_cast<std::size_t>(n - 3)];
    const std::int32_t keyB = p.HashHistoryB[static_cast<std::size_t>(n - 3)];
    int steps = 0;
    for (int i = n - 7; i > 0 && steps < RepetitionLookBack; i -= 2, ++steps) {
        if (p.HashHistoryA[static_cast<std::size_t>(i)] == keyA &&
            p.HashHistoryB[static_cast<std::size_t>(i)] == keyB) {
            s.repetitionKeyA = keyA;
            s.repetitionKeyB = keyB;
            return;
        }
    }
}

bool sameMoveBytes(const std::uint8_t (&entryMove)[6], const MoveRecord& move) {
    return entryMove[0] == move.from && entryMove[1] == move.to && entryMove[2] == move.placed;
}

bool inRootList(const PositionState& p, const HashEntry& entry) {
    for (long i = 0; i <= p.lastRootIndex; ++i) {
        if (sameMoveBytes(entry.move, p.Moves[i])) return true;
    }
    return false;
}

// The hash lookup: what the tables already know about the root
// decides how the one-ply searches may overwrite them. The list searched is
// the one generated, before the legal moves are copied over it.
void lookUpRoot(Engine& engine) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    s.keepSecondTable = 0;
    // The root seen as the child of the opponent's last move.
    const TableKey key = tableKey(engine.hash, p.root().hashA, p.root().hashB, -p.sideToMove);
    const auto at = static_cast<std::size_t>(key.slot);
    const HashEntry a = loadEntryA(engine.hash, at);
    const HashEntry b = loadEntry(engine.hash, engine.hash.HashTableB[at]);
    const bool foundA = entryMatches(a, key) && inRootList(p, a);
    const bool foundB = entryMatches(b, key) && inRootList(p, b);
    if (!foundA) {
        if (foundB) s.keepSecondTable = 1;
        return;
    }
    const bool sameMove = foundB && std::memcmp(a.move, b.move, 3) == 0;
    if (!foundB || sameMove || b.depth < a.depth) return;
    s.keepSecondTable = 1;
}

void clearOrderingTables(Engine& engine) {
    SearchState& s = engine.search;
    // The primitive also clears a second per-ply table that the search has
    // no use for; it gets a scratch one.
    std::array<std::int16_t, OrderingPlies> unused{};
    prim::RESET_ORDER_TABLES(s.History.zero(), s.MateHistory.zero(), s.QsKiller.zero(),
                             s.BestMoveKey.at(-4), unused.data());
}

// The one-ply search of every legal move, and the list sorted by it. When
// `latest` comes first, the searches end there: the moves searched to the end
// are ranked first among themselves, and the others follow in the generator's
// order, their scores not compared with a search's.
void scoreRootMoves(Engine& engine, int legalCount, PreparationLimit limit, double latest) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    sortMoves(p.RootMoves.zero(), 0, legalCount - 1);
    clearOrderingTables(engine);
    s.iterationDepth = 1;
    s.qsAge = QsAgeFirst;
    s.rootMoveSerial = 0;
    s.searchActive = 1;
    s.deadline =
        std::min(platform::secondsNow() +
                     (limit == PreparationLimit::Timed ? PreparationSeconds : UntimedSeconds),
                 latest);
    s.rootListCut = false;
    p.lastRootIndex = static_cast<std::int16_t>(legalCount - 1);
    lookUpRoot(engine);
    s.halfRootMoves = static_cast<std::int16_t>(p.lastRootIndex / 2);
    long scored = 0;
    for (; scored <= p.lastRootIndex; ++scored) {
        if (s.deadline - platform::secondsNow() <= 0) break;
        copyRecord(p.Moves[scored], p.RootMoves[scored]);
        const auto serial = static_cast<std::uint8_t>(s.rootMoveSerial + 1);
        const std::int16_t score = shallowRootSearch(engine, scored, serial);
        // Cut off by the deadline: the score is no result.
        if (s.searchActive == 0) break;
        p.Moves[scored].score = score;
    }
    s.rootMoveSerial = 0;
    if (scored <= p.lastRootIndex) {
        s.rootListCut = true;
        for (long i = scored; i <= p.lastRootIndex; ++i) copyRecord(p.Moves[i], p.RootMoves[i]);
    }
    if (scored > 0) sortMoves(p.Moves.zero(), 0, scored - 1);
    const auto n = static_cast<std::size_t>(p.gameMoveCount);
    if (p.HashHistoryA.size() <= n) p.HashHistoryA.resize(n + 1);
    if (p.HashHistoryB.size() <= n) p.HashHistoryB.resize(n + 1);
    p.HashHistoryA[n] = p.root().hashA;
    p.HashHistoryB[n] = p.root().hashB;
    p.bestMoveIndex = 0;
}

// The two transit tests of each castling, in the root's order.
bool transitsSafe(const std::int16_t* board, int kind) {
    switch (castlingOfKind(kind).right) {
        case RightWhiteShort:
            return prim::KING_TRANSIT_SAFE_F1(board) != 0 && prim::KING_TRANSIT_SAFE_G1(board) != 0;
        case RightWhiteLong:
            return prim::KING_TRANSIT_SAFE_D1(board) != 0 && prim::KING_TRANSIT_SAFE_C1(board) != 0;
        case RightBlackShort:
            return prim::KING_TRANSIT_SAFE_F8(board) != 0 && prim::KING_TRANSIT_SAFE_G8(board) != 0;
        default:
            return prim::KING_TRANSIT_SAFE_C8(board) != 0 && prim::KING_TRANSIT_SAFE_D8(board) != 0;
    }
}

}  // namespace

bool rootMoveIllegal(Engine& engine, const MoveRecord& move) {
    PositionState& p = engine.pos;
    if (isCastlingKind(move.kind)) {
        const CastlingMove& cm = castlingOfKind(move.kind);
        if (p.root().moved(cm.side) != 0 || p.CastleRight[cm.right] == 0) return true;
        return !transitsSafe(p.Board.zero(), move.kind);
    }
    const std::int16_t side = p.sideToMove;
    const std::uint8_t ownKing = p.root().king(side);
    const std::uint8_t enemyKing = p.root().king(-side);
    return prim::ROOT_MOVE_EXPOSES_KING(p.Board.zero(), engine.tables.LineDirection.zero(),
                                        engine.tables.SquareRelation.zero(),
                                        engine.tables.EvasionTable.zero(), &side, &move,
                                        p.PieceCount.zero(), &ownKing, &enemyKing) != 0;
}

void prepareRoot(Engine& engine, PreparationLimit limit) {
    prepareRootWithin(engine, UntimedSeconds + platform::secondsNow(), limit);
}

void prepareRootWithin(Engine& engine, double latest, PreparationLimit limit) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    InterfaceDetached detached(engine);
    // The ordering tables' bases; no book move yet.
    s.historyBase = HistoryBase;
    s.mateHistoryBase = MateHistoryBase;
    engine.protocol.bookMoveText.clear();
    s.lastReport.valid = false;
    s.bestLine.clear();
    // Whether the game's last move captured, for the root's extension floor
    // (a castling record's byte 5 is a square, not a piece).
    const MoveRecord& last = p.Moves[LastGameMove];
    s.lastGameMoveCaptured = !isCastlingKind(last.kind) && last.captured != 0 ? 1 : 0;
    // Which sides can still castle at all: with neither, the search makes
    // its moves without the castling rules.
    s.blackCastlingGone = castlingGone(p, Black) ? 1 : 0;
    s.whiteCastlingGone = castlingGone(p, White) ? 1 : 0;
    // The root's check decides between evasions and every move.
    const int checkClass = testRootCheck(engine);
    const long generated = generateRootMoves(engine, checkClass);
    // The opening book, while the game is young.
    probeBookAtRoot(engine);
    // Only legal moves, as far as the root's own filters and the exact
    // test see; "bestmove" can then never be an illegal move.
    const int legalCount = gatherLegalMoves(engine, generated);
    // The position that would repeat the game, so the search can draw it.
    findRepetitionKey(engine);
    // Every legal move searched one ply and the list sorted by it; with no
    // legal move the game is over and no side's mate is remembered.
    if (legalCount > 0) {
        scoreRootMoves(engine, legalCount, limit, latest);
        return;
    }
    s.mateFound[Black] = 0;
    s.mateFound[White] = 0;
    s.rootListCut = false;
    p.lastRootIndex = NoLegalRootMove;
}

void keepFirstRootMoves(Engine& engine, long kept) {
    PositionState& p = engine.pos;
    p.lastRootIndex = static_cast<std::int16_t>(kept - 1);
    p.bestMoveIndex = 0;
    engine.search.halfRootMoves = static_cast<std::int16_t>(p.lastRootIndex / 2);
}

}  // namespace tarnwick
