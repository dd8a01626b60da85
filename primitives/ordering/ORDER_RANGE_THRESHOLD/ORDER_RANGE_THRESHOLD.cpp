#include "ordering/ORDER_RANGE_THRESHOLD/ORDER_RANGE_THRESHOLD.h"

#include "ordering/common/quicksort.h"

namespace tarnwick::api {

// After the sort, the index of the last record (counting down to 1) whose
// score reaches the threshold, so the caller can stop searching where the
// promising moves end. 1 when none does.
int16_t ORDER_RANGE_THRESHOLD(Mv list, S first, S last, S threshold) {
    tarnwick::ordering::orderRange<tarnwick::ordering::MoveAndScoreBytes>(list, *first, *last);
    for (int k = *last; k >= 1; --k) {
        if (list[k].score >= *threshold) return static_cast<int16_t>(k);
    }
    return 1;
}

}  // namespace tarnwick::api
