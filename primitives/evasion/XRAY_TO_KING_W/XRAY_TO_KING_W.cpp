#include "evasion/XRAY_TO_KING_W/XRAY_TO_KING_W.h"

#include "evasion/common/ray_walk.h"

namespace tarnwick::api {

// A white rook or bishop behind the enemy queen or the enemy piece `code`
// on that piece's line to the white king.
int32_t XRAY_TO_KING_W(CBrd board, S step, S from, S target, int16_t* out, B code) {
    using tarnwick::rays::SlidersAgainstWhite;
    return tarnwick::rays::sliderBehind<SlidersAgainstWhite>(board, *step, *from, *target, out,
                                                             *code);
}

}  // namespace tarnwick::api
