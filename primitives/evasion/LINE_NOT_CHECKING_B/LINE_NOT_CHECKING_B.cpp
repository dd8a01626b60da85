#include "evasion/LINE_NOT_CHECKING_B/LINE_NOT_CHECKING_B.h"

#include "evasion/common/ray_walk.h"

namespace tarnwick::api {

// Tells which line an en passant capture discovered the check on: 0 when
// this line from the black king ends at a slider that checks along it.
int32_t LINE_NOT_CHECKING_B(CBrd board, S step, S direction, S kingSquare) {
    using tarnwick::rays::SlidersAgainstBlack;
    return tarnwick::rays::lineNotChecking<SlidersAgainstBlack>(board, *step, *direction,
                                                                *kingSquare);
}

}  // namespace tarnwick::api
