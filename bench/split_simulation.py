#!/usr/bin/env python3
"""What sharing the root moves among T threads could gain, worked out from
the nodes that each root move of each iteration cost one thread.

The threads take the root moves of an iteration in list order, each the next
one nobody has taken as soon as it is free, and the iteration ends when the
last one is done; the next iteration starts after it. Time is counted in
nodes (every thread searching at the same speed, the tables' help between
threads left out), so the speed-up of T threads is the nodes of all the
iterations over the sum of their simulated spans; one root move that costs
more than the others bounds it however many threads there are.

Usage:
  build/release/bin/root_move_costs bench/time_to_depth.txt > costs.txt
  bench/split_simulation.py costs.txt [--threads 1 2 4 8 16 64]

(root_move_costs runs in the folder of the engine's data files.)
"""

import argparse
import collections
import heapq
import statistics


def read_costs(path):
    """{(position, depth): [nodes of root move 0, 1, ...]} in list order."""
    iterations = collections.OrderedDict()
    with open(path) as f:
        for line in f:
            fields = line.split()
            if len(fields) != 4:
                continue
            position, depth, index, nodes = map(int, fields)
            moves = iterations.setdefault((position, depth), [])
            assert index == len(moves), f"root move {index} out of order in {line!r}"
            moves.append(nodes)
    return iterations


def span(costs, threads):
    """The nodes until the last root move is done, taken in list order."""
    free_at = [0] * threads
    heapq.heapify(free_at)
    end = 0
    for cost in costs:
        start = heapq.heappop(free_at)
        finish = start + cost
        end = max(end, finish)
        heapq.heappush(free_at, finish)
    return end


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("costs")
    parser.add_argument("--threads", type=int, nargs="+", default=[1, 2, 4, 8, 16, 64])
    args = parser.parse_args()
    iterations = read_costs(args.costs)
    by_position = collections.defaultdict(list)
    for (position, _), costs in iterations.items():
        by_position[position].append(costs)
    print("threads  speed-up (all nodes / spans)  median of positions  bound by the largest move")
    for threads in args.threads:
        total = sum(sum(c) for c in iterations.values())
        spans = sum(span(c, threads) for c in iterations.values())
        per_position = [
            sum(sum(c) for c in its) / sum(span(c, threads) for c in its)
            for its in by_position.values()
        ]
        bound = total / sum(max(c) for c in iterations.values())
        print(f"{threads:7d}  {total / spans:28.2f}  {statistics.median(per_position):19.2f}"
              f"  {bound:25.2f}")


if __name__ == "__main__":
    main()
