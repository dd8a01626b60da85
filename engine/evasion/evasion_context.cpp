#include "evasion/evasion_context.h"

#include "platform/primitives.h"

namespace tarnwick::evasion {

EvasionContext::EvasionContext(Engine& e, long checkingMoveIndex)
    : engine(e),
      pos(e.pos),
      tables(e.tables),
      state(e.evasion),
      checkingMove(e.pos.Moves[checkingMoveIndex]),
      side(e.pos.sideToMove),
      king(e.pos.kingSquareToMove) {}

int EvasionContext::captureValue(int block, int victim) const {
    if (white()) return tables.EvasionTable[block + victim - BlackPawn];
    return tables.EvasionTable[block + BlackBlockShift + victim - WhitePawn];
}

int EvasionContext::history(int moving, int to) const {
    return engine.search.History[moveKey(moving, to)];
}

bool EvasionContext::blocksCheck(int t) const {
    const int checker = state.checkerSquare;
    const int direction = state.checkDirection;
    if (t == checker) return true;
    if (direction == 0 || line(king, t) != direction) return false;
    if (state.evasionCheckClass == DiscoveredCheck) {
        const std::int16_t s = static_cast<std::int16_t>(step(direction));
        const std::int16_t from = static_cast<std::int16_t>(king);
        const std::int16_t target = static_cast<std::int16_t>(t);
        return prim::RAY_PATH_REACHES(pos.Board.zero(), &s, &from, &target) != 0;
    }
    return line(t, checker) == direction;
}

void EvasionContext::add(int from, int to, int placed, int kind, int moving, int captured,
                         int score, int rankScore) {
    const long slot = state.evasionNext;
    MoveRecord& m = pos.Moves[slot];
    m.from = static_cast<std::uint8_t>(from);
    m.to = static_cast<std::uint8_t>(to);
    m.placed = static_cast<std::uint8_t>(placed);
    m.kind = static_cast<std::uint8_t>(kind);
    m.moving = static_cast<std::uint8_t>(moving);
    m.captured = static_cast<std::uint8_t>(captured);
    m.score = static_cast<std::int16_t>(score);
    // A later record must score strictly higher to take the best place.
    if (rankScore > state.evasionBestScore) {
        state.evasionBestScore = static_cast<std::int16_t>(rankScore);
        state.evasionBest = static_cast<std::int16_t>(slot);
    }
    ++state.evasionNext;
}

}  // namespace tarnwick::evasion
