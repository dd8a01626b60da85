/*
 * Sorts records first..last by score, best first, exchanging only the first eight bytes so that
 * bytes 8 and 9 stay with their slots.
 */
#include "ordering/ORDER_RANGE/ORDER_RANGE.h"

#include "ordering/common/quicksort.h"

namespace tarnwick::api {

void ORDER_RANGE(Mv list, S first, S last) {
    tarnwick::ordering::orderRange<tarnwick::ordering::MoveAndScoreBytes>(list, *first, *last);
}

}  // namespace tarnwick::api
