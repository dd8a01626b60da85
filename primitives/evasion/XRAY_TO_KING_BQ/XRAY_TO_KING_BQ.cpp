#include "evasion/XRAY_TO_KING_BQ/XRAY_TO_KING_BQ.h"

#include "evasion/common/ray_walk.h"

namespace tarnwick::api {

// A black queen behind the enemy queen or the enemy slider that moves along
// the check line (rook for direction codes 1..4, bishop for 5..8).
int32_t XRAY_TO_KING_BQ(CBrd board, S step, S from, S target, int16_t* out, S direction) {
    using tarnwick::rays::SlidersAgainstBlack;
    int second = tarnwick::rays::sliderOfDirection<SlidersAgainstBlack>(*direction);
    return tarnwick::rays::sliderBehind<SlidersAgainstBlack>(board, *step, *from, *target, out,
                                                             second);
}

}  // namespace tarnwick::api
