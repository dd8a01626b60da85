#include "evasion/FIRST_PIECE_ON_RAY/FIRST_PIECE_ON_RAY.h"

#include "evasion/common/ray_walk.h"

// The first occupied cell along the ray (a border cell included), 0 when the
// seven squares are empty.
int32_t FIRST_PIECE_ON_RAY(CBrd board, S step, S from) {
    auto hit = tarnwick::rays::firstOccupied(board, *from, *step, tarnwick::rays::LongestRay);
    return hit.found ? hit.square : 0;
}
