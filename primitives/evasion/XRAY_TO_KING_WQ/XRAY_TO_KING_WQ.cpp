#include "evasion/XRAY_TO_KING_WQ/XRAY_TO_KING_WQ.h"

#include "evasion/common/ray_walk.h"

namespace tarnwick::api {

// A white queen behind the enemy queen or the enemy slider that moves along
// the check line (rook for direction codes 1..4, bishop for 5..8).
int32_t XRAY_TO_KING_WQ(CBrd board, S step, S from, S target, int16_t* out, S direction) {
    using tarnwick::rays::SlidersAgainstWhite;
    int second = tarnwick::rays::sliderOfDirection<SlidersAgainstWhite>(*direction);
    return tarnwick::rays::sliderBehind<SlidersAgainstWhite>(board, *step, *from, *target, out,
                                                             second);
}

}  // namespace tarnwick::api
