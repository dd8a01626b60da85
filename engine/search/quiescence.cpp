#include "search/quiescence.h"

#include "evasion/evasion.h"
#include "platform/primitives.h"
#include "search/depth_rules.h"
#include "search/hash_tables.h"
#include "search/move_picker.h"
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
    n.key = tableKey(engine.hash, made.hashA, made.hashB, p.sideToMove);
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
bool qsProbe(Engine& engine, const Node& n, const Window& w, const QsEntry& e, bool qualifies,
             std::int16_t& value) {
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
    QsEntry& slot = engine.hash.QsTable[static_cast<std::size_t>(n.qsSlot)];
    QsEntry e = loadEntry(engine.hash, slot);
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
    saveEntry(engine.hash, slot, e);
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
    const EvasionList list =
        generateEvasions(engine, {first, n.checkClass, n.piecesToMove, n.kingToMove, n.moveIndex});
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

// The capture (or evasion) is made one ply deeper, searched and taken back;
// castling is never searched here.
std::int16_t searchChild(Engine& engine, const Node& n, const Window& w, long index,
                         std::uint8_t evasionMark) {
    PositionState& p = engine.pos;
    p.ply = static_cast<std::int16_t>(p.ply + 1);
    copyWithoutKingMoved(p.PlyState[p.ply], p.PlyState[p.ply - 1]);
    const MadeMove made = makeCapture(engine, index);
    const std::int16_t result = quiescence(engine, made, static_cast<std::int16_t>(n.qsDepth - 1),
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

// Searches the move at `index`. Returns true on a cut-off, with the node's
// value in `cutScore`.
bool tryMove(Engine& engine, const Node& n, Window& w, const LoopRules& rules, long index,
             std::int16_t& cutScore) {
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

// The moves in the picker's order (search/move_picker.h). Returns true on a
// cut-off; anyLegal tells whether the filter let any move through.
bool searchMoves(Engine& engine, const Node& n, Window& w, const LoopRules& rules,
                 const MoveList& list, bool& anyLegal, std::int16_t& cutScore) {
    MovePicker<QuiescencePicking> picker(engine, list.first, list.end, list.best, list.runnerUp,
                                         {static_cast<std::uint8_t>(n.kingToMove), n.kingMover});
    return picker.forEach([&](const Pick& pick) {
        anyLegal = true;
        return tryMove(engine, n, w, rules, pick.index, cutScore);
    });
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

bool repeatsFourPliesBack(const PositionState& p, const MadeMove& made, int ply) {
    const PlyRecord& earlier = p.PlyState[ply - 4];
    return made.hashA == earlier.hashA && made.hashB == earlier.hashB;
}

}  // namespace

namespace {

// The quiescence root is entered by a depth-0 node in its place; the inner
// nodes below it search captures (and evasions) only. Both run the same
// steps; where the root's rules differ it says so.
enum class QsLevel : std::uint8_t { Root, Inner };

struct QsCall {
    const MadeMove& made;  // what the make of the move into the node reported
    std::int16_t alpha;
    std::int16_t beta;
    long moveIndex;            // the move into the node, made by the caller
    int qsDepth;               // 0 at the root, one less each level below
    std::uint8_t searchKind;   // the root: how the depth-0 node was searched
    std::uint8_t evasionMark;  // an inner node: 1 when its move was an evasion
    std::uint8_t* expanded;    // the root: the depth-0 node's flag, 1 once checked
};

// The root: a main-table result of depth 2 or more may end the node, with
// the value that the cut-off test leaves in alpha. The entry's move orders
// the captures either way.
bool mainTableEnds(Engine& engine, const Node& n, Window& w) {
    SearchState& s = engine.search;
    const auto at = static_cast<std::size_t>(n.key.slot);
    const HashEntry a = loadEntryA(engine.hash, at);
    if (entryMatches(a, n.key)) {
        s.BestMoveKey[n.ply] = entryMoveKey(a);
        return boundCutTest(engine, a, w.alpha, w.beta, RootProbeDepth) ||
               keyedBoundCutTest(engine, loadEntry(engine.hash, engine.hash.HashTableB[at]),
                                 w.alpha, w.beta, RootProbeDepth, n.key);
    }
    const HashEntry b = loadEntry(engine.hash, engine.hash.HashTableB[at]);
    if (entryMatches(b, n.key)) {
        s.BestMoveKey[n.ply] = entryMoveKey(b);
        return boundCutTest(engine, b, w.alpha, w.beta, RootProbeDepth);
    }
    return false;
}

// Whether a quiescence-table entry was stored where it may decide here: at
// the root, by this root at depth 0; below it, at this depth or shallower
// within this root.
template <QsLevel Level>
bool qualifies(const Engine& engine, const QsEntry& e, const Node& n) {
    if constexpr (Level == QsLevel::Root) {
        return rootQualifies(e, n);
    } else {
        return innerQualifies(engine, e, n);
    }
}

// Short of standing pat, a static score far enough beyond the window ends
// the node. At the root the margin holds only late in a quiet, scouted,
// unreduced line and must clear beta; below it the margin grows with the
// ply and must clear alpha.
template <QsLevel Level>
bool marginEnds(const Engine& engine, const Node& n, const Window& w, const QsCall& call) {
    const PositionState& p = engine.pos;
    const SearchState& s = engine.search;
    const MoveRecord& into = p.Moves[call.moveIndex];
    if constexpr (Level == QsLevel::Root) {
        const bool marginRuleOff =
            s.ChecksGiven[p.sideToMove] > 1 || call.searchKind == FullWindowSearch ||
            s.iterationDepth < RootStandPatMinIteration || n.ply < RootStandPatMinPly ||
            movedByKing(into) || n.advancedPawn != 0 || s.reducedPath != 0;
        if (marginRuleOff) return false;
        const int margin =
            cheaperCapturer(engine, into) ? RootMarginCheaperCapturer : RootMarginOther;
        return n.staticScore - margin > w.beta;
    } else {
        if (n.qsDepth == -1 || (n.qsDepth > -3 && call.evasionMark == 1) ||
            n.ply < InnerStandPatMinPly || movedByKing(into)) {
            return false;
        }
        const int margin =
            cheaperCapturer(engine, into)
                ? InnerMarginPerPlyCheaperCapturer * n.ply + InnerMarginCheaperCapturer
                : InnerMarginPerPlyOther * n.ply + InnerMarginOther;
        return n.staticScore + margin > w.alpha;
    }
}

template <QsLevel Level>
std::int16_t searchQuiescence(Engine& engine, const QsCall& call) {
    constexpr bool AtRoot = Level == QsLevel::Root;
    PositionState& p = engine.pos;
    SearchState& s = engine.search;

    // 1. The move is made. A node's move may be a castling that the position
    //    does not allow: it never becomes the best move.
    const MadeMove& made = call.made;
    if constexpr (AtRoot) {
        if (made.refused) return RefusedMoveScore;
    }
    prefetchSlots(engine.hash, made.hashA);

    // 2. Out of time, stopped, input waiting or too deep: unwind. A node
    //    that unwinds here is not counted.
    if (nodeMustReturn(engine)) return call.alpha;

    // 3. Draws. Too little material left to win; at the root also a return
    //    to the position four plies back without a capture, since a line
    //    that comes back to where it was decides nothing (at ply 4 that
    //    position is the search's root, which the node tests itself). The
    //    root counts its node before these tests, an inner node after them.
    if constexpr (AtRoot) s.nodeCount += 1;
    if (AtRoot && made.captured == 0 && p.ply > 4 && repeatsFourPliesBack(p, made, p.ply)) {
        return DrawScore;
    }
    if (materialDraw(engine, p.ply)) return DrawScore;
    if constexpr (!AtRoot) s.nodeCount += 1;
    Node n = nodeAfterMake(engine, made, call.moveIndex, call.qsDepth);
    Window w{call.alpha, call.beta, n.staticScore};

    // 4. The root: the main tables may end the node.
    if constexpr (AtRoot) {
        if (mainTableEnds(engine, n, w)) return w.alpha;
    }

    // 5. The check test, seen from the side to move; a new quiescence root
    //    ages the quiescence table. Deep inner nodes neither read nor write
    //    the table.
    SideToMoveTurn turn(p);
    if constexpr (AtRoot) *call.expanded = 0;
    n.checkClass = checkTest(engine, n);
    if constexpr (AtRoot) {
        *call.expanded = 1;
        s.qsAge = static_cast<std::int16_t>(s.qsAge + 1 > QsAgeLast ? QsAgeFirst : s.qsAge + 1);
        s.qsRootPly = static_cast<std::uint8_t>(n.ply);
    }
    const bool useTable = AtRoot || n.qsDepth >= QsTableDeepest;
    // The table's entry is read where it is needed, not before: most nodes
    // end before they look at it.
    const auto tableEntry = [&engine, &n] {
        return loadEntry(engine.hash, engine.hash.QsTable[static_cast<std::size_t>(n.qsSlot)]);
    };
    bool anyLegal = false;
    std::int16_t cutScore = 0;

    // 6. In check: every evasion is searched, no stand pat. The root keeps
    //    History for them, an inner node its killers.
    if (n.checkClass != 0) {
        std::int16_t value = 0;
        if (useTable) {
            const QsEntry entry = tableEntry();
            if (qsEntryMatches(entry, n) && qualifies<Level>(engine, entry, n) &&
                qsEntryDecides(entry, w, n.ply, false, value)) {
                return value;
            }
        }
        w.best = MateScore;
        const LoopRules rules{
            .history = AtRoot, .killers = !AtRoot, .stores = useTable, .childEvasionMark = 1};
        if (searchMoves(engine, n, w, rules, listEvasions(engine, n), anyLegal, cutScore)) {
            return cutScore;
        }
        if (!anyLegal) return static_cast<std::int16_t>(MateScore - n.ply);
        return finishNode(engine, n, w, rules);
    }

    // 7. Stand pat: the side to move may decline every capture, unless an
    //    advanced pawn may be on its way to promote.
    if (n.staticScore + AdvancedPawnStandPatHandicap * n.advancedPawn < w.alpha) {
        w.alpha = n.staticScore;
        if (n.staticScore <= w.beta) return n.staticScore;
        w.standPatImproved = true;
    } else if (marginEnds<Level>(engine, n, w, call)) {
        return n.staticScore;
    }

    // 8. The quiescence table may decide.
    if (useTable) {
        std::int16_t value = 0;
        const QsEntry entry = tableEntry();
        if (qsProbe(engine, n, w, entry, qualifies<Level>(engine, entry, n), value)) {
            return value;
        }
    }

    // 9. The captures; a quiet position is worth its static score.
    const MoveList list = listCaptures(engine, n, !AtRoot);
    if (list.end <= list.first) {
        if (n.qsDepth >= QsNoMovesStoreDeepest && w.standPatImproved && s.searchActive != 0) {
            storeNoMoves(engine, n, w);
        }
        return n.staticScore;
    }

    // 10. Each capture one level deeper; the improving move is stored.
    const LoopRules rules{
        .history = AtRoot, .killers = true, .stores = useTable, .childEvasionMark = 0};
    if (searchMoves(engine, n, w, rules, list, anyLegal, cutScore)) return cutScore;
    return finishNode(engine, n, w, rules);
}

}  // namespace

std::int16_t quiescenceRoot(Engine& engine, const MadeMove& made, std::int16_t alpha,
                            std::int16_t beta, std::uint8_t& expanded, std::uint8_t searchKind,
                            long moveIndex) {
    const QsCall call{.made = made,
                      .alpha = alpha,
                      .beta = beta,
                      .moveIndex = moveIndex,
                      .qsDepth = 0,
                      .searchKind = searchKind,
                      .evasionMark = 0,
                      .expanded = &expanded};
    return searchQuiescence<QsLevel::Root>(engine, call);
}

std::int16_t quiescence(Engine& engine, const MadeMove& made, std::int16_t qsDepth,
                        std::int16_t alpha, std::int16_t beta, std::uint8_t evasionMark,
                        long moveIndex) {
    const QsCall call{.made = made,
                      .alpha = alpha,
                      .beta = beta,
                      .moveIndex = moveIndex,
                      .qsDepth = qsDepth,
                      .searchKind = 0,
                      .evasionMark = evasionMark,
                      .expanded = nullptr};
    return searchQuiescence<QsLevel::Inner>(engine, call);
}

}  // namespace tarnwick
