#include "ordering/ORDER_RANGE/ORDER_RANGE.h"

#include "ordering/common/quicksort.h"

void ORDER_RANGE(Mv list, S first, S last) {
    tarnwick::ordering::orderRange<tarnwick::ordering::MoveAndScoreBytes>(list, *first, *last);
}
