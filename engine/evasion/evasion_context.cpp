/*
 * Binds one evasion call to the engine's position, tables and scratch state. The ray question for
 * a discovered check is answered here by a platform primitive.
 */
#include "evasion/evasion_context.h"

#include "platform/primitives.h"

namespace tarnwick::evasion {

// next and best both start at first, so a call that writes no record reports first as its best.
EvasionContext::EvasionContext(Engine& e, const EvasionRequest& request)
    : engine(e),
      pos(e.pos),
      tables(e.tables),
      state(e.evasion),
      checkingMove(e.pos.Moves[request.checkingMove]),
      side(e.pos.sideToMove),
      king(request.kingSquare),
      checkClass(request.checkClass),
      next(request.first),
      best(request.first) {}

bool EvasionContext::discoveredLineReaches(int t, int direction) const {
    const std::int16_t s = static_cast<std::int16_t>(step(direction));
    const std::int16_t from = static_cast<std::int16_t>(king);
    const std::int16_t target = static_cast<std::int16_t>(t);
    return prim::RAY_PATH_REACHES(pos.Board.zero(), &s, &from, &target) != 0;
}

}  // namespace tarnwick::evasion
