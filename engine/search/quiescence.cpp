#include "search/quiescence.h"

#include <utility>

#include "evasion/evasion.h"
#include "platform/primitives.h"
#include "search/depth_rules.h"
#include "search/hash_tables.h"
#include "search/poll.h"
#include "state/make_move.h"
#include "state/make_terms.h"
#include "state/side_to_move.h"
#include "tarnwick/score_values.h"

// Scores follow the full-width search: a node's value is seen from the side
// that moved into it, the side to move wants it LOW, alpha is the upper bound
// and beta the refutation bound below it.

namespace tarnwick {

namespace {

// ---- values ----

// ---- the quiescence root ----
constexpr std::uint8_t RootProbeDepth = 2;  // main-table entries of depth 2 and up cut here
// Stand-pat margins of the root's early return: a capture by a cheaper piece
// keeps more in reserve.
constexpr int RootMarginCheaperCapturer = 450;
constexpr int RootMarginOther = 600;
constexpr int RootStandPatMinIteration = 5;
constexpr int RootStandPatMinPly = 4;

// ---- the inner quiescence ----
// Its stand-pat margin grows with the ply, so deep capture chains end sooner.
constexpr int InnerMarginPerPlyCheaperCapturer = 16;
constexpr int InnerMarginCheaperCapturer = -450;
constexpr int InnerMarginPerPlyOther = 18;
constexpr int InnerMarginOther = -600;
constexpr int InnerStandPatMinPly = 4;

// An advanced pawn may be on its way to promote: standing pat needs a lead
// of a queen.
constexpr int AdvancedPawnStandPatHandicap = 1390;

// Bare kings or a lone minor piece each (material weights below 3) are a draw
// this deep into the search.
constexpr int MaterialDrawPly = 18;
constexpr int MaterialDrawWeight = 3;

// The quiescence table is probed and written down to this qsDepth, and a
// node without moves is stored only down to the second.
constexpr int QsTableDeepest = -6;
constexpr int QsNoMovesStoreDeepest = -4;

// QsKiller values, less the ply: a cut-off outranks an improvement.
constexpr int KillerForCutoff = 50;
constexpr int KillerForImprovement = 40;

enum QsType : std::uint8_t { QsRefutation = 1, QsImproved = 3 };
enum ContentMark : std::uint8_t { NoMovesListed = 0, MovesSearched = 3 };

// ---- one node ----

struct Node {
    long moveIndex;
    int ply;
    int qsDepth;   // 0 at the quiescence root
    TableKey key;  // main-table slot and check words (keys minus the mover)
    std::int32_t qsSlot;
    // As the make reported them.
    std::int16_t staticScore;
    std::int16_t kingToMove;
    std::uint8_t kingMover;
    std::uint8_t piecesToMove;
    std::uint8_t advancedPawn;
    int checkClass = 0;
};

struct Window {
    std::int16_t alpha;
    std::int16_t beta;
    std::int16_t best;
    bool standPatImproved = false;
    bool moveImproved = false;
    MoveRecord improvingMove{};
};

// What the move loop of each kind of node records.
struct LoopRules {
    bool history;  // the quiescence root writes History and MateHistory
    bool killers;  // QsKiller (not the root's evasion loop)
    bool stores;   // QsTable entries
    std::uint8_t childEvasionMark;
};

std::int16_t negated(std::int16_t v) {
    return static_cast<std::int16_t>(-v);
}

int moveKeyOf(const MoveRecord& m) {
    return moveKey(m.moving, m.to);
}

bool inKillerRange(int key) {
    return key >= 0 && key < MoveKeyCount;
}

Node nodeAfterMake(Engine& engine, const MadeMove& made, long moveIndex, int qsDepth) {
    const PositionState& p = engine.pos;
    Node n{};
    n.moveIndex = moveIndex;
    n.ply = p.ply;
    n.qsDepth = qsDepth;
    n.key = tableKey(engine.search, made.hashA, made.hashB, p.sideToMove);
    // The quiescence table has the main tables' size (the "Hash" option
    // sets all three), so a position has the same slot in each.
    n.qsSlot = n.key.slot;
    n.staticScore = made.staticScore;
    n.kingToMove = made.kingToMove;
    n.kingMover = static_cast<std::uint8_t>(made.kingMover);
    n.piecesToMove = static_cast<std::uint8_t>(made.piecesToMove);
    n.advancedPawn = made.advancedPawn;
    return n;
}

bool materialDraw(const Engine& engine, int ply) {
    if (ply <= engine.search.drawCheckPly && ply <= MaterialDrawPly) return false;
    const PlyRecord& r = engine.pos.PlyState[ply];
    return r.weight(White) < MaterialDrawWeight && r.weight(Black) < MaterialDrawWeight;
}

// Check code of the move into the node, written into its kind byte where the
// evasion generator and the tables read it; returns the check class.
int checkTest(Engine& engine, const Node& n) {
    const std::int16_t code =
        markCheckCode(engine, n.moveIndex, n.kingToMove, engine.pos.sideToMove);
    return engine.tables.CheckClass[code];
}

// The exchange behind the move into the node: a cheaper piece took a dearer one.
bool cheaperCapturer(const Engine& engine, const MoveRecord& m) {
    return engine.eval.ExchangeValue[m.moving] < engine.eval.ExchangeValue[m.captured];
}

bool movedByKing(const MoveRecord& m) {
    return m.moving == WhiteKing || m.moving == BlackKing;
}

// ---- the quiescence table ----

bool qsEntryMatches(const QsEntry& e, const Node& n) {
    return e.checkA == n.key.checkA && e.checkB == n.key.checkB;
}

// The value a qualifying entry decides the node with, by its type. The
// no-moves clause belongs to the probes before generation.
bool qsEntryDecides(const QsEntry& e, const Window& w, int ply, bool noMovesDecide,
                    std::int16_t& value) {
    const int score = e.score;
    if (e.type == QsImproved) {
        if (score > StoredMateBound || score < -StoredMateBound) {
            value = mateScoreByPly(score, ply);
            return true;
        }
        value = e.score;
        return w.beta < score && score < w.alpha;
    }
    value = e.score;
    if (e.type == QsRefutation) return score <= w.beta;
    return score >= w.alpha || (noMovesDecide && e.contentMark == NoMovesListed);
}

void rememberEntryMove(Engine& engine, const QsEntry& e, int ply) {
    const int key = moveKey(e.move[4], e.move[1]);
    // An entry of a node without moves holds no move.
    if (inKillerRange(key)) {
        engine.search.QsKiller[key] = static_cast<std::uint8_t>(KillerForImprovement - ply);
    }
}

// Probe before generation: returns true with `value` set when the entry ends
// the node. `qualifies`: stored at this depth or shallower, within this
// quiescence root.
bool qsProbe(Engine& engine, const Node& n, const Window& w, bool qualifies, std::int16_t& value) {
    const QsEntry& e = engine.search.QsTable[static_cast<std::size_t>(n.qsSlot)];
    if (!qsEntryMatches(e, n)) return false;
    if (!qualifies) {
        // A deeper node without moves found this position quiet: a draw.
        if (e.contentMark == NoMovesListed) {
            value = 0;
            return true;
        }
    } else if (qsEntryDecides(e, w, n.ply, true, value)) {
        return true;
    }
    rememberEntryMove(engine, e, n.ply);
    return false;
}

bool rootQualifies(const QsEntry& e, const Node& n) {
    return e.rootPly >= n.ply && e.depthMark == 0;
}

bool innerQualifies(const Engine& engine, const QsEntry& e, const Node& n) {
    return e.depthMark <= -n.qsDepth && e.rootPly >= engine.search.qsRootPly;
}

void qsStore(Engine& engine, const Node& n, QsType type, ContentMark content, std::int16_t score,
             const MoveRecord& move) {
    SearchState& s = engine.search;
    if (type == QsImproved) score = mateScoreByPly(score, n.ply);
    QsEntry& e = s.QsTable[static_cast<std::size_t>(n.qsSlot)];
    // A deeper result of this or the previous quiescence root stays.
    const bool recent = e.age == s.qsAge - 1 || e.age == s.qsAge;
    if (e.depthMark < -n.qsDepth && recent) return;
    e.move[0] = move.from;
    e.move[1] = move.to;
    e.move[2] = move.placed;
    e.move[3] = move.kind;
    e.move[4] = move.moving;
    e.move[5] = move.captured;
    e.age = static_cast<std::uint8_t>(s.qsAge);
    e.contentMark = content;
    e.type = type;
    e.depthMark = static_cast<std::uint8_t>(-n.qsDepth);
    e.ply = static_cast<std::uint8_t>(n.ply);
    e.rootPly = s.qsRootPly;
    e.score = score;
    e.checkB = n.key.checkB;
    e.checkA = n.key.checkA;
}

// ---- lists ----

struct MoveList {
    long first;
    long end;
    long best;
    long runnerUp;
};

MoveList listEvasions(Engine& engine, const Node& n) {
    const long first = static_cast<long>(n.ply) * PlySegment;
    const EvasionList list = generateEvasions(
        engine, {first, n.checkClass, n.piecesToMove, n.kingToMove, n.moveIndex});
    // The best evasion is both candidates, so no runner-up is searched early.
    return {first, list.end, list.best, list.best};
}

MoveList listCaptures(Engine& engine, const Node& n, bool deep) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;
    const long first = static_cast<long>(n.ply) * PlySegment;
    const std::int32_t last = static_cast<std::int32_t>(n.moveIndex);
    auto listEnd = static_cast<std::int16_t>(first);
    auto secondBest = static_cast<std::int32_t>(first);
    const auto king = static_cast<std::uint8_t>(n.kingToMove);
    std::uint8_t piecesLeft = n.piecesToMove;
    const auto ply = static_cast<std::uint8_t>(n.ply);
    const std::int16_t* board = p.Board.zero();
    const std::int16_t* squares = engine.tables.SquareList.zero();
    const std::int16_t* order = engine.tables.OrderTable.zero();
    const std::int16_t* bonus = engine.eval.OrderingSquareBonus.zero();
    // From its element for ply 0, so that the generator reads its own ply's.
    const std::int16_t* bestMoveKey = s.BestMoveKey.zero();
    std::int16_t best = 0;
    if (deep) {
        best = prim::LIST_QS_CAPTURES_DEEP(&last, board, squares, order, bonus, &listEnd,
                                           &secondBest, &p.sideToMove, &king, s.History.zero(),
                                           s.MateHistory.zero(), s.QsKiller.zero(), bestMoveKey,
                                           &piecesLeft, &ply, p.Moves.zero());
    } else {
        best = prim::LIST_QS_CAPTURES(&last, board, squares, order, bonus, bestMoveKey, &listEnd,
                                      &secondBest, &p.sideToMove, &king, s.History.zero(),
                                      s.MateHistory.zero(), &piecesLeft, &ply, p.Moves.zero());
    }
    return {first, listEnd, best, secondBest};
}

// ---- the move loop ----

bool filterRejects(Engine& engine, const Node& n, long index) {
    PositionState& p = engine.pos;
    const BoardTables& t = engine.tables;
    const auto ownKing = static_cast<std::uint8_t>(n.kingToMove);
    const std::int32_t at = static_cast<std::int32_t>(index);
    return prim::CAPTURE_EXPOSES_KING(p.Board.zero(), t.LineDirection.zero(),
                                      t.SquareRelation.zero(), t.EvasionTable.zero(), &p.sideToMove,
                                      p.Moves.zero(), p.PieceCount.zero(), &ownKing, &n.kingMover,
                                      &at) != 0;
}

std::int16_t searchChild(Engine& engine, const Node& n, const Window& w, long index,
                         std::uint8_t evasionMark) {
    PositionState& p = engine.pos;
    p.ply = static_cast<std::int16_t>(p.ply + 1);
    const std::int16_t result = quiescence(engine, static_cast<std::int16_t>(n.qsDepth - 1),
                                           negated(w.beta), negated(w.alpha), evasionMark, index);
    p.ply = static_cast<std::int16_t>(p.ply - 1);
    const std::int32_t at = static_cast<std::int32_t>(index);
    prim::RESTORE_CAPTURE(p.Board.zero(), p.PieceCount.zero(), &p.sideToMove, p.Moves.zero(), &at);
    return negated(result);
}

void recordHistory(Engine& engine, int key, int score) {
    SearchState& s = engine.search;
    if (score >= -RootMateBound) {
        s.History[key] = static_cast<std::uint8_t>(s.historyBase - 1);
    } else {
        s.MateHistory[key] = static_cast<std::uint8_t>(score + s.mateHistoryBase);
    }
}

// Searches the move at `index` when the filter lets it through. Returns true
// on a cut-off, with the node's value in `cutScore`.
bool tryMove(Engine& engine, const Node& n, Window& w, const LoopRules& rules, long index,
             bool& anyLegal, std::int16_t& cutScore) {
    if (filterRejects(engine, n, index)) return false;
    anyLegal = true;
    const std::int16_t score = searchChild(engine, n, w, index, rules.childEvasionMark);
    SearchState& s = engine.search;
    const MoveRecord& move = engine.pos.Moves[index];
    const int key = moveKeyOf(move);
    if (score < w.best) {
        if (score <= w.beta) {
            // Cut-off: the reply refutes the move into the node.
            if (s.searchActive != 0) {
                s.BestMoveKey[n.ply] = static_cast<std::int16_t>(key);
                if (rules.killers) {
                    s.QsKiller[key] = static_cast<std::uint8_t>(KillerForCutoff - n.ply);
                }
                if (rules.history) recordHistory(engine, key, score);
                if (rules.stores) qsStore(engine, n, QsRefutation, MovesSearched, score, move);
            }
            cutScore = score;
            return true;
        }
        w.best = score;
    }
    if (score < w.alpha) {
        // Improvement: the new upper bound, and the move to store at the end.
        w.alpha = score;
        w.moveImproved = true;
        w.improvingMove = move;
        if (rules.killers)
            s.QsKiller[key] = static_cast<std::uint8_t>(KillerForImprovement - n.ply);
        if (rules.history) recordHistory(engine, key, score);
    }
    return false;
}

// The best-scored move first and the runner-up second, each swapped to the
// front; the rest sorted (two only compared) and searched in order. Returns
// true on a cut-off.
bool searchMoves(Engine& engine, const Node& n, Window& w, const LoopRules& rules,
                 const MoveList& list, bool& anyLegal, std::int16_t& cutScore) {
    PositionState& p = engine.pos;
    // An empty list names its first slot as the best; nothing is there.
    if (list.end <= list.first) return false;
    long front = list.first;
    long first = list.best;
    long second = list.runnerUp;
    if (tryMove(engine, n, w, rules, first, anyLegal, cutScore)) return true;
    std::swap(p.Moves[front], p.Moves[first]);
    front += 1;
    if (second < first) {
        // The runner-up may have stood in the slot just swapped.
        if (second == front - 1) second = first;
        if (tryMove(engine, n, w, rules, second, anyLegal, cutScore)) return true;
        std::swap(p.Moves[front], p.Moves[second]);
        front += 1;
    }
    const long remaining = list.end - front;
    if (remaining > 2) {
        const auto from = static_cast<std::int16_t>(front);
        const auto to = static_cast<std::int16_t>(list.end - 1);
        prim::ORDER_RANGE_WHOLE(p.Moves.zero(), &from, &to);
    } else if (remaining == 2 && p.Moves[front + 1].score > p.Moves[front].score) {
        std::swap(p.Moves[front], p.Moves[front + 1]);
    }
    for (long i = front; i < list.end; ++i) {
        if (tryMove(engine, n, w, rules, i, anyLegal, cutScore)) return true;
    }
    return false;
}

// The end of a node that searched its moves: the improving move is stored
// as an improved bound.
std::int16_t finishNode(Engine& engine, const Node& n, const Window& w, const LoopRules& rules) {
    if (w.moveImproved && engine.search.searchActive != 0 && rules.stores) {
        qsStore(engine, n, QsImproved, MovesSearched, w.alpha, w.improvingMove);
    }
    return w.best;
}

// The position after the move into a node without moves: no move is stored.
void storeNoMoves(Engine& engine, const Node& n, const Window& w) {
    qsStore(engine, n, QsImproved, NoMovesListed, w.alpha, MoveRecord{});
}

MadeMove makeRootMove(Engine& engine, long moveIndex) {
    PositionState& p = engine.pos;
    const SearchState& s = engine.search;
    PlyRecord& record = p.PlyState[p.ply];
    const PlyRecord& parent = p.PlyState[p.ply - 1];
    if (s.whiteCastlingGone + s.blackCastlingGone == 2) {
        copyWithoutKingMoved(record, parent);
        return makeMoveNoCastling(engine, moveIndex);
    }
    record = parent;
    return makeMove(engine, moveIndex);
}

bool repeatsFourPliesBack(const PositionState& p, const MadeMove& made, int ply) {
    const PlyRecord& earlier = p.PlyState[ply - 4];
    return made.hashA == earlier.hashA && made.hashB == earlier.hashB;
}

}  // namespace

std::int16_t quiescenceRoot(Engine& engine, std::int16_t alpha, std::int16_t beta,
                            std::uint8_t& expanded, std::uint8_t searchKind, long moveIndex) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;

    // Make the move; an impossible castling never becomes the best move.
    const MadeMove made = makeRootMove(engine, moveIndex);
    if (made.refused) return RefusedMoveScore;
    prefetchSlots(s, made.hashA);

    // Out of time, stopped, input waiting or too deep: unwind.
    if (nodeMustReturn(engine)) return alpha;

    // Counted only once it is searched: a node that unwinds at the poll is
    // not.
    s.nodeCount += 1;
    Node n = nodeAfterMake(engine, made, moveIndex, 0);
    Window w{alpha, beta, n.staticScore};

    // A return to the position four plies back, reached without a capture,
    // is a draw: a line that comes back to where it was decides nothing.
    // At ply 4 that position is the root, which the node tests itself.
    if (made.captured == 0 && n.ply > 4 && repeatsFourPliesBack(p, made, n.ply)) {
        return DrawScore;
    }

    // Too little material left to win.
    if (materialDraw(engine, n.ply)) return DrawScore;

    // A main-table result of depth 2 or more may end the node.
    const HashEntry& a = s.HashTableA[static_cast<std::size_t>(n.key.slot)];
    const HashEntry& b = s.HashTableB[static_cast<std::size_t>(n.key.slot)];
    if (entryMatches(a, n.key)) {
        s.BestMoveKey[n.ply] = entryMoveKey(a);
        if (boundCutTest(engine, s.HashTableA, w.alpha, w.beta, RootProbeDepth, n.key.slot)) {
            return w.alpha;
        }
        if (keyedBoundCutTest(engine, s.HashTableB, w.alpha, w.beta, RootProbeDepth, n.key)) {
            return w.alpha;
        }
    } else if (entryMatches(b, n.key)) {
        s.BestMoveKey[n.ply] = entryMoveKey(b);
        if (boundCutTest(engine, s.HashTableB, w.alpha, w.beta, RootProbeDepth, n.key.slot)) {
            return w.alpha;
        }
    }

    // The check test, seen from the side to move; a new quiescence root
    // ages the quiescence table.
    SideToMoveTurn turn(p);
    expanded = 0;
    n.checkClass = checkTest(engine, n);
    expanded = 1;
    s.qsAge = static_cast<std::int16_t>(s.qsAge + 1 > QsAgeLast ? QsAgeFirst : s.qsAge + 1);
    s.qsRootPly = static_cast<std::uint8_t>(n.ply);

    const MoveRecord& into = p.Moves[moveIndex];
    bool anyLegal = false;
    std::int16_t cutScore = 0;

    // In check: every evasion is searched, no stand pat.
    if (n.checkClass != 0) {
        const QsEntry& e = s.QsTable[static_cast<std::size_t>(n.qsSlot)];
        std::int16_t value = 0;
        if (qsEntryMatches(e, n) && rootQualifies(e, n) &&
            qsEntryDecides(e, w, n.ply, false, value)) {
            return value;
        }
        w.best = MateScore;
        const LoopRules rules{
            .history = true, .killers = false, .stores = true, .childEvasionMark = 1};
        if (searchMoves(engine, n, w, rules, listEvasions(engine, n), anyLegal, cutScore)) {
            return cutScore;
        }
        if (!anyLegal) return static_cast<std::int16_t>(MateScore - n.ply);
        return finishNode(engine, n, w, rules);
    }

    // Stand pat: the side to move may decline every capture.
    if (n.staticScore + AdvancedPawnStandPatHandicap * n.advancedPawn < w.alpha) {
        w.alpha = n.staticScore;
        if (n.staticScore <= w.beta) return n.staticScore;
        w.standPatImproved = true;
    } else {
        const bool marginRuleOff =
            s.ChecksGiven[p.sideToMove] > 1 || searchKind == FullWindowSearch ||
            s.iterationDepth < RootStandPatMinIteration || n.ply < RootStandPatMinPly ||
            movedByKing(into) || n.advancedPawn != 0 || s.reducedPath != 0;
        if (!marginRuleOff) {
            const int margin =
                cheaperCapturer(engine, into) ? RootMarginCheaperCapturer : RootMarginOther;
            if (n.staticScore - margin > w.beta) return n.staticScore;
        }
    }

    // The quiescence table: an entry of this root at depth 0 may decide.
    {
        const QsEntry& e = s.QsTable[static_cast<std::size_t>(n.qsSlot)];
        std::int16_t value = 0;
        if (qsProbe(engine, n, w, rootQualifies(e, n), value)) return value;
    }

    // The captures; a quiet position is worth its static score.
    const MoveList list = listCaptures(engine, n, false);
    if (list.end <= list.first) {
        if (w.standPatImproved && s.searchActive != 0) storeNoMoves(engine, n, w);
        return n.staticScore;
    }

    // Search the captures with the inner quiescence.
    const LoopRules rules{.history = true, .killers = true, .stores = true, .childEvasionMark = 0};
    if (searchMoves(engine, n, w, rules, list, anyLegal, cutScore)) return cutScore;

    // Store the improving move and return the best value.
    return finishNode(engine, n, w, rules);
}

std::int16_t quiescence(Engine& engine, std::int16_t qsDepth, std::int16_t alpha, std::int16_t beta,
                        std::uint8_t evasionMark, long moveIndex) {
    PositionState& p = engine.pos;
    SearchState& s = engine.search;

    // Make the capture (or evasion); castling is never searched here.
    copyWithoutKingMoved(p.PlyState[p.ply], p.PlyState[p.ply - 1]);
    const MadeMove made = makeCapture(engine, moveIndex);
    prefetchSlots(s, made.hashA);

    // Out of time, stopped, input waiting or too deep: unwind.
    if (nodeMustReturn(engine)) return alpha;

    // Too little material left to win.
    if (materialDraw(engine, p.ply)) return DrawScore;

    // Counted once past the poll and the material test; then the check
    // test, from the side to move.
    s.nodeCount += 1;
    Node n = nodeAfterMake(engine, made, moveIndex, qsDepth);
    Window w{alpha, beta, n.staticScore};
    SideToMoveTurn turn(p);
    n.checkClass = checkTest(engine, n);

    const bool useTable = qsDepth >= QsTableDeepest;
    const LoopRules rules{
        .history = false, .killers = true, .stores = useTable, .childEvasionMark = 0};
    bool anyLegal = false;
    std::int16_t cutScore = 0;

    // In check: every evasion is searched, no stand pat.
    if (n.checkClass != 0) {
        const QsEntry& e = s.QsTable[static_cast<std::size_t>(n.qsSlot)];
        std::int16_t value = 0;
        if (useTable && qsEntryMatches(e, n) && innerQualifies(engine, e, n) &&
            qsEntryDecides(e, w, n.ply, false, value)) {
            return value;
        }
        w.best = MateScore;
        const LoopRules evasionRules{
            .history = false, .killers = true, .stores = useTable, .childEvasionMark = 1};
        if (searchMoves(engine, n, w, evasionRules, listEvasions(engine, n), anyLegal, cutScore)) {
            return cutScore;
        }
        if (!anyLegal) return static_cast<std::int16_t>(MateScore - n.ply);
        return finishNode(engine, n, w, evasionRules);
    }

    // Stand pat, with a margin that grows with the ply.
    const MoveRecord& into = p.Moves[moveIndex];
    if (n.staticScore + AdvancedPawnStandPatHandicap * n.advancedPawn < w.alpha) {
        w.alpha = n.staticScore;
        if (n.staticScore <= w.beta) return n.staticScore;
        w.standPatImproved = true;
    } else if (qsDepth != -1 && (qsDepth <= -3 || evasionMark != 1) &&
               n.ply >= InnerStandPatMinPly && !movedByKing(into)) {
        const int margin =
            cheaperCapturer(engine, into)
                ? InnerMarginPerPlyCheaperCapturer * n.ply + InnerMarginCheaperCapturer
                : InnerMarginPerPlyOther * n.ply + InnerMarginOther;
        if (n.staticScore + margin > w.alpha) return n.staticScore;
    }

    // The quiescence table: an entry stored at this depth or shallower,
    // within this quiescence root, may decide.
    if (useTable) {
        const QsEntry& e = s.QsTable[static_cast<std::size_t>(n.qsSlot)];
        std::int16_t value = 0;
        if (qsProbe(engine, n, w, innerQualifies(engine, e, n), value)) return value;
    }

    // The captures; a quiet position is worth its static score.
    const MoveList list = listCaptures(engine, n, true);
    if (list.end <= list.first) {
        if (qsDepth >= QsNoMovesStoreDeepest && w.standPatImproved && s.searchActive != 0) {
            storeNoMoves(engine, n, w);
        }
        return n.staticScore;
    }

    // Search the captures one level deeper.
    if (searchMoves(engine, n, w, rules, list, anyLegal, cutScore)) return cutScore;

    // Store the improving move and return the best value.
    return finishNode(engine, n, w, rules);
}

}  // namespace tarnwick
