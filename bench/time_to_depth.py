#!/usr/bin/env python3
"""Time to depth with several search threads against one.

For every position of the list, "go depth D" is run by a fresh engine with
each Threads value in turn (one, then the others, position by position, so
that a change of the machine's load hits all of them alike); the time is
from "go" to "bestmove". Reported: each position's times, the ratio of one
thread's time over each other count's, and the median of those ratios, the
figure to quote. Run it on an otherwise idle machine.

Usage:
  bench/time_to_depth.py ENGINE [--positions FILE] [--threads 1 2] [--runs N]
  bench/time_to_depth.py ENGINE --calibrate [--seconds 2] [--positions FILE]

ENGINE is a built tarnwick executable beside its libraries and data files.
FILE holds lines "<depth> <position command>" (default: time_to_depth.txt
beside this script). --calibrate finds, for each position, the first depth
that one thread needs at least --seconds for, and prints the list anew.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time


def read_positions(path):
    positions = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                depth, command = line.split(" ", 1)
                positions.append((int(depth), command))
    return positions


class Engine:
    def __init__(self, path, threads):
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1, cwd=os.path.dirname(path) or ".")
        self.send(f"uci\nsetoption name Threads value {threads}\nisready\n")
        self.wait_for("readyok")

    def send(self, text):
        self.proc.stdin.write(text)
        self.proc.stdin.flush()

    def wait_for(self, prefix):
        for line in self.proc.stdout:
            if line.startswith(prefix):
                return line.strip()
        sys.exit("the engine ended before answering")

    def close(self):
        self.send("quit\n")
        self.proc.wait(timeout=30)


def search_seconds(engine_path, threads, depth, command):
    """Seconds from "go depth" to "bestmove", and the move."""
    engine = Engine(engine_path, threads)
    engine.send(command + "\n")
    start = time.perf_counter()
    engine.send(f"go depth {depth}\n")
    best = engine.wait_for("bestmove")
    seconds = time.perf_counter() - start
    engine.close()
    return seconds, best.split()[1]


def calibrate(args, positions):
    for depth, command in positions:
        depth = 3
        while True:
            seconds, _ = search_seconds(args.engine, 1, depth, command)
            if seconds >= args.seconds:
                break
            depth += 1
        print(f"{depth} {command}", flush=True)
        print(f"# {seconds:.2f} s", file=sys.stderr, flush=True)


def compare(args, positions):
    counts = args.threads
    ratios = {n: [] for n in counts[1:]}
    header = "  ".join(f"{n:>2}T s" for n in counts)
    print(f"pos depth  {header}  " + "  ".join(f"1/{n}" for n in counts[1:]))
    for number, (depth, command) in enumerate(positions, 1):
        times = {n: [] for n in counts}
        for _ in range(args.runs):
            for n in counts:
                times[n].append(search_seconds(args.engine, n, depth, command)[0])
        median = {n: statistics.median(t) for n, t in times.items()}
        row = "  ".join(f"{median[n]:6.2f}" for n in counts)
        for n in counts[1:]:
            ratios[n].append(median[counts[0]] / median[n])
        print(f"{number:3d} {depth:5d}  {row}  " +
              "  ".join(f"{ratios[n][-1]:4.2f}" for n in counts[1:]), flush=True)
    for n in counts[1:]:
        print(f"median time ratio, {counts[0]} thread(s) over {n}: "
              f"{statistics.median(ratios[n]):.3f}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("engine")
    parser.add_argument("--positions", default=os.path.join(here, "time_to_depth.txt"))
    parser.add_argument("--threads", type=int, nargs="+", default=[1, 2])
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--calibrate", action="store_true")
    parser.add_argument("--seconds", type=float, default=2.0)
    args = parser.parse_args()
    args.engine = os.path.abspath(args.engine)
    positions = read_positions(args.positions)
    if args.calibrate:
        calibrate(args, positions)
    else:
        compare(args, positions)


if __name__ == "__main__":
    main()
