#include "evasion/LINE_NOT_CHECKING_W/LINE_NOT_CHECKING_W.h"

#include "evasion/common/ray_walk.h"

namespace tarnwick::api {

// Tells which line an en passant capture discovered the check on: 0 when
// this line from the white king ends at a slider that checks along it.
int32_t LINE_NOT_CHECKING_W(CBrd board, S step, S direction, S kingSquare) {
    using tarnwick::rays::SlidersAgainstWhite;
    return tarnwick::rays::lineNotChecking<SlidersAgainstWhite>(board, *step, *direction,
                                                                *kingSquare);
}

}  // namespace tarnwick::api
