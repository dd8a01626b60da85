#include "unit/search/search_scene.h"

#include <stdexcept>
#include <vector>

#include "platform/primitives.h"
#include "platform/timer.h"
#include "protocol/position_reader.h"
#include "search/root_search.h"
#include "state/legal_moves.h"
#include "state/make_move.h"
#include "support/test_support.h"

namespace tarnwick::test {

namespace {

constexpr double NoTimeLimit = 1.0e6;  // seconds: the tests never run out of time

bool castlingGone(const PositionState& p, int side) {
    const bool rightsGone =
        side == White ? p.CastleRight[RightWhiteShort] == 0 && p.CastleRight[RightWhiteLong] == 0
                      : p.CastleRight[RightBlackShort] == 0 && p.CastleRight[RightBlackLong] == 0;
    return p.PlyState[0].moved(side) != 0 || rightsGone;
}

// The check code of a move just made, for the side now to move.
std::int16_t checkCode(Engine& e, long index) {
    PositionState& p = e.pos;
    const std::int16_t king = p.kingSquareToMove;
    const std::int16_t side = p.sideToMove;
    const auto moveIndex = static_cast<std::int32_t>(index);
    return prim::CHECK_GIVEN_BY_MOVE(p.Moves.zero(), p.Board.zero(),
                                     e.tables.LineDirection.zero(),
                                     e.tables.SquareRelation.zero(),
                                     e.tables.EvasionTable.zero(), &king, &side, &moveIndex);
}

// Makes root move `index` at ply 1 (the full make), as the root search does.
void makeRootMove(Engine& e, long index) {
    PositionState& p = e.pos;
    p.ply = 1;
    p.PlyState[1] = p.PlyState[0];
    p.makeRefused = 0;
    p.advancedPawnMove = 0;
    makeMove(e, index);
}

}  // namespace

SearchScene::SearchScene(const std::string& position, int iteration) : engine(startedEngine()) {
    Engine& en = *engine;
    PositionState& p = en.pos;
    SearchState& s = en.search;
    if (!setUpGamePosition(en, "position " + position).empty()) {
        throw std::runtime_error("position refused: " + position);
    }
    const int side = p.sideToMove;

    // The root: legal moves, castling and check state of the position.
    const std::vector<MoveRecord> legal = legalMoves(en);
    for (std::size_t i = 0; i < legal.size(); ++i) p.Moves[static_cast<long>(i)] = legal[i];
    p.lastRootIndex = static_cast<std::int16_t>(static_cast<int>(legal.size()) - 1);
    s.whiteCastlingGone = castlingGone(p, White) ? 1 : 0;
    s.blackCastlingGone = castlingGone(p, Black) ? 1 : 0;
    s.lastGameMoveCaptured = p.Moves[LastGameMove].captured != 0 ? 1 : 0;
    if (p.Moves[LastGameMove].from != p.Moves[LastGameMove].to) {
        p.kingSquareToMove = p.PlyState[0].king(side);
        const std::int16_t code = checkCode(en, LastGameMove);
        p.Moves[LastGameMove].kind = static_cast<std::uint8_t>(code);
        s.rootCheckClass = en.tables.CheckClass[code];
    }
    for (long i = 0; i <= p.lastRootIndex; ++i) {
        makeRootMove(en, i);
        p.sideToMove = static_cast<std::int16_t>(-side);
        p.Moves[i].kind = static_cast<std::uint8_t>(checkCode(en, i));
        p.sideToMove = static_cast<std::int16_t>(side);
        unmakeMove(en, i);
    }
    p.ply = 0;

    // Cleared ordering tables and the settings of one iteration.
    prim::RESET_ORDER_TABLES(s.History.zero(), s.MateHistory.zero(), s.QsKiller.zero(),
                             s.BestMoveKey.at(-4), s.ClearedPerPly.at(-4));
    s.historyBase = 25;
    s.mateHistoryBase = 65;
    s.halfRootMoves = static_cast<std::int16_t>(p.lastRootIndex / 2);
    s.iterationDepth = static_cast<std::int16_t>(iteration);
    s.quietExtensionSpan = 3;
    s.checkExtensionSpan = 5;
    s.lowMaterialBonus = 0;
    s.drawCheckPly = 255;
    s.qsAge = 2;
    s.rootMoveSerial = 0;
    s.searchActive = 1;
    s.deadline = platform::secondsNow() + NoTimeLimit;
}

long SearchScene::rootMove(std::string_view squares) const {
    const Square from = sq(squares.substr(0, 2));
    const Square to = sq(squares.substr(2, 2));
    for (long i = 0; i <= engine->pos.lastRootIndex; ++i) {
        const MoveRecord& m = engine->pos.Moves[i];
        if (m.from == from && m.to == to) return i;
    }
    throw std::runtime_error("no such root move: " + std::string(squares));
}

std::int16_t SearchScene::searchRootMove(long index, int depth) {
    PositionState& p = engine->pos;
    SearchState& s = engine->search;
    s.rootMoveSerial = static_cast<std::uint8_t>(s.rootMoveSerial + 1);
    s.pollCounter = 100000;
    s.searchActive = 1;
    s.nodeCount = 0;
    p.ply = 1;
    const std::int16_t score = rootSearch(*engine, static_cast<std::uint8_t>(depth), 32766, -32766,
                                          index);
    unmakeMove(*engine, index);
    p.ply = 0;
    return score;
}

void SearchScene::keysAfter(long index, std::int32_t& hashA, std::int32_t& hashB) {
    makeRootMove(*engine, index);
    hashA = engine->pos.nodeHashA;
    hashB = engine->pos.nodeHashB;
    unmakeMove(*engine, index);
    engine->pos.ply = 0;
}

}  // namespace tarnwick::test
