#include "evasion/FIRST_HIT_EQUALS/FIRST_HIT_EQUALS.h"

#include "evasion/common/ray_walk.h"

namespace tarnwick::api {

// Whether a slider on `from` can take the piece on `target` along `step`.
int32_t FIRST_HIT_EQUALS(CBrd board, S from, S step, S target) {
    auto hit = firstOccupied(board, *from, *step);
    return hit.found && hit.square == *target ? -1 : 0;
}

}  // namespace tarnwick::api
