#include "evasion/RAY_PATH_REACHES/RAY_PATH_REACHES.h"

#include "evasion/common/ray_walk.h"

namespace tarnwick::api {

// Whether `target` lies on the open part of the ray: every square before it
// is empty. What stands on `target` itself does not matter, so the checker at
// the end of the segment counts as reached.
int32_t RAY_PATH_REACHES(CBrd board, S step, S from, S target) {
    int s = *from;
    for (int k = 0; k < LongestRay; ++k) {
        s += *step;
        if (s == *target) return 1;
        if (board[s] != tarnwick::Empty) return 0;
    }
    return 0;
}

}  // namespace tarnwick::api
