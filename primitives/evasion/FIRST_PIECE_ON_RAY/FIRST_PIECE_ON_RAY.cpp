#include "evasion/FIRST_PIECE_ON_RAY/FIRST_PIECE_ON_RAY.h"

#include "evasion/common/ray_walk.h"

namespace tarnwick::api {

// The first occupied cell along the ray (a border cell included), 0 when the
// seven squares are empty.
int32_t FIRST_PIECE_ON_RAY(CBrd board, S step, S from) {
    auto hit = firstOccupied(board, *from, *step);
    return hit.found ? hit.square : 0;
}

}  // namespace tarnwick::api
