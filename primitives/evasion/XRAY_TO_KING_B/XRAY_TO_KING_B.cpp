#include "evasion/XRAY_TO_KING_B/XRAY_TO_KING_B.h"

#include "evasion/common/ray_walk.h"

namespace tarnwick::api {

// A black rook or bishop behind the enemy queen or the enemy piece `code`
// on that piece's line to the black king.
int32_t XRAY_TO_KING_B(CBrd board, S step, S from, S target, int16_t* out, B code) {
    using tarnwick::rays::SlidersAgainstBlack;
    return tarnwick::rays::sliderBehind<SlidersAgainstBlack>(board, *step, *from, *target, out,
                                                             *code);
}

}  // namespace tarnwick::api
