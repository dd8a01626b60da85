#include "evasion/FIRST_HIT_EQUALS/FIRST_HIT_EQUALS.h"

#include "evasion/common/ray_walk.h"

// Whether a slider on `from` can take the piece on `target` along `step`.
int32_t FIRST_HIT_EQUALS(CBrd board, S from, S step, S target) {
    auto hit = tarnwick::rays::firstOccupied(board, *from, *step, tarnwick::rays::LongestRay);
    return hit.found && hit.square == *target ? -1 : 0;
}
