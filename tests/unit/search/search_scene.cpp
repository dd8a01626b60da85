/*
 * Sets up a started engine at a position given in "position" command syntax, prepares its root,
 * and fixes the iteration, the quiescence age and a distant deadline. Tests then find root moves
 * by their squares, search one root move as the driver does, or make and unmake one to read its
 * keys. The last two leave ply at 0.
 */
#include "unit/search/search_scene.h"

#include <stdexcept>

#include "platform/timer.h"
#include "protocol/position_reader.h"
#include "search/root_iteration.h"
#include "search/root_preparation.h"
#include "search/root_search.h"
#include "search/search_reset.h"
#include "state/make_move.h"
#include "support/test_support.h"

namespace tarnwick::test {

namespace {

constexpr double NoTimeLimit = 1.0e6;  // seconds: the tests never run out of time

// Makes root move `index` at ply 1 (the full make), as the root search does.
MadeMove makeRootMove(Engine& e, long index) {
    PositionState& p = e.pos;
    p.ply = 1;
    // Ply 1 starts as a copy of the root's state, which the make then changes.
    p.PlyState[1] = p.PlyState[0];
    return makeMove(e, index);
}

}  // namespace

SearchScene::SearchScene(const std::string& position, int iteration) : engine(startedEngine()) {
    Engine& en = *engine;
    resetSearchToStartUp(en);
    // A non-empty result means the reader refused the command.
    if (!setUpGamePosition(en, "position " + position).empty()) {
        throw std::runtime_error("position refused: " + position);
    }
    prepareRoot(en);
    // The settings below come after this call, so they replace whatever it set.
    startSearchSettings(en);
    SearchState& s = en.search;
    s.iterationDepth = static_cast<std::int16_t>(iteration);
    s.qsAge = QsAgeFirst;
    s.deadline = platform::secondsNow() + NoTimeLimit;
}

long SearchScene::rootMove(std::string_view squares) const {
    const Square from = sq(squares.substr(0, 2));
    const Square to = sq(squares.substr(2, 2));
    // This is the first match on from and to, so among promotions to one square the earliest in
    // the root list is returned.
    for (long i = 0; i <= engine->pos.lastRootIndex; ++i) {
        const MoveRecord& m = engine->pos.Moves[i];
        if (m.from == from && m.to == to) return i;
    }
    throw std::runtime_error("no such root move: " + std::string(squares));
}

std::int16_t SearchScene::searchRootMove(long index, int depth) {
    // One past the stored serial, wrapping to 0 after 255. The stored serial itself is not
    // advanced here.
    const auto serial = static_cast<std::uint8_t>(engine->search.rootMoveSerial + 1);
    const std::int16_t score =
        rootSearch(*engine, static_cast<std::uint8_t>(depth), 32766, -32766, index, serial);
    // Ply returns to 0 so the next call starts at the root.
    engine->pos.ply = 0;
    return score;
}

void SearchScene::keysAfter(long index, std::int32_t& hashA, std::int32_t& hashB) {
    const MadeMove made = makeRootMove(*engine, index);
    hashA = made.hashA;
    hashB = made.hashB;
    unmakeMove(*engine, index, made);
    engine->pos.ply = 0;
}

}  // namespace tarnwick::test
