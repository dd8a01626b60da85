#!/usr/bin/env python3
"""Side-by-side speed comparison of two builds of the engine.

On a shared, noisy machine a single timing means little; this script runs
the two engines in turn (A B A B ...), checks that both count the same
nodes, and reports each one's median speed and the median of the pairwise
ratios B/A, which is the figure to quote.

Usage:
  bench/compare.py ENGINE_A ENGINE_B [--runs N] [--depth D] [--perft D]
  bench/compare.py --commits REV_A REV_B [--runs N] [--depth D] [--perft D]
  ... [--cpu N|last|any]

ENGINE_A/B are paths to built tarnwick executables (keep them beside their
lib*.so and data files). With --commits each revision is checked out into a
temporary worktree and built with the "engine" preset first.

By default the measure is "bench" (nodes per second over the bench
positions at --depth, 5 unless given). With --perft D the measure is the
time of "go perft D" from the start position, and the ratio is A's time
over B's (above 1 means B is faster), so that in both modes a ratio above 1
means B is the faster one.
"""

import argparse
import os
import re
import resource
import statistics
import subprocess
import sys
import tempfile
import time

TOTAL = re.compile(r"^bench total: nodes (\d+) time (\d+) nps (\d+)")
PERFT_TOTAL = re.compile(r"^Nodes searched: (\d+)")


# Both engines run on one and the same processor: a run that the scheduler
# moves from one core to the other loses its caches on the way, and on a
# two-core machine that alone made runs of one build differ by a quarter.
PIN = None


def pin_to(cpu):
    global PIN
    if cpu is None or not hasattr(os, "sched_setaffinity"):
        return
    PIN = lambda: os.sched_setaffinity(0, {cpu})


def children_cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run_bench(engine, depth):
    """One bench run: (node total, nodes per second, CPU seconds of the run).

    The engine's own figure is nodes per second of wall time; the CPU time
    (start-up included) is a second opinion that other load disturbs less."""
    text = f"uci\nbench {depth}\nquit\n"
    cpu_before = children_cpu_seconds()
    out = subprocess.run([engine], input=text, capture_output=True, text=True,
                         cwd=os.path.dirname(engine), check=True, preexec_fn=PIN).stdout
    cpu = children_cpu_seconds() - cpu_before
    for line in out.splitlines():
        m = TOTAL.match(line.strip())
        if m:
            return int(m.group(1)), int(m.group(3)), cpu
    sys.exit(f"{engine}: no 'bench total' line in its output")


def run_perft(engine, depth):
    """One perft count from the start position: (leaf total, seconds).

    The clock starts when the engine has answered "isready" after its
    start-up, so only the count itself is timed."""
    proc = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            text=True, bufsize=1, cwd=os.path.dirname(engine), preexec_fn=PIN)
    proc.stdin.write("uci\nisready\n")
    proc.stdin.flush()
    for line in proc.stdout:
        if line.strip() == "readyok":
            break
    proc.stdin.write(f"position startpos\ngo perft {depth}\n")
    proc.stdin.flush()
    start = time.perf_counter()
    nodes = None
    for line in proc.stdout:
        m = PERFT_TOTAL.match(line.strip())
        if m:
            nodes = int(m.group(1))
            break
    seconds = time.perf_counter() - start
    proc.stdin.write("quit\n")
    proc.stdin.close()
    proc.wait()
    if nodes is None:
        sys.exit(f"{engine}: no 'Nodes searched' line in its output")
    return nodes, seconds, None


def build_commit(rev, root, work):
    """Checks out `rev` beside the repository and builds its engine."""
    tree = os.path.join(work, rev.replace("/", "_"))
    subprocess.run(["git", "-C", root, "worktree", "add", "--detach", tree, rev], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--preset", "engine"], cwd=tree, check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "engine"], cwd=tree, check=True,
                   stdout=subprocess.DEVNULL)
    return tree, os.path.join(tree, "build", "engine", "bin", "tarnwick")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("a", help="engine A (or revision A with --commits)")
    parser.add_argument("b", help="engine B (or revision B with --commits)")
    parser.add_argument("--commits", action="store_true", help="a and b are git revisions")
    parser.add_argument("--runs", type=int, default=5, help="runs of each engine (default 5)")
    parser.add_argument("--depth", type=int, default=5, help="bench depth (default 5)")
    parser.add_argument("--perft", type=int, metavar="D",
                        help="time 'go perft D' from the start position instead of bench")
    parser.add_argument("--cpu", default="last",
                        help="processor both engines run on: a number, 'last' (default) "
                        "or 'any' (left to the scheduler)")
    args = parser.parse_args()
    if args.cpu != "any" and hasattr(os, "sched_getaffinity"):
        allowed = sorted(os.sched_getaffinity(0))
        cpu = allowed[-1] if args.cpu == "last" else int(args.cpu)
        if cpu not in allowed:
            sys.exit(f"--cpu {cpu}: this process may only run on {allowed}")
        pin_to(cpu)
        print(f"both engines run on processor {cpu}", flush=True)

    trees = []
    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True,
                          text=True, cwd=os.path.dirname(os.path.abspath(__file__))).stdout.strip()
    work = tempfile.mkdtemp(prefix="tarnwick-compare-") if args.commits else None
    try:
        if args.commits:
            tree_a, engine_a = build_commit(args.a, root, work)
            trees.append(tree_a)
            tree_b, engine_b = build_commit(args.b, root, work)
            trees.append(tree_b)
        else:
            engine_a, engine_b = os.path.abspath(args.a), os.path.abspath(args.b)
        compare(engine_a, engine_b, args)
    finally:
        for tree in trees:
            subprocess.run(["git", "-C", root, "worktree", "remove", "--force", tree],
                           check=False)


def compare(engine_a, engine_b, args):
    perft = args.perft is not None
    measure = (lambda e: run_perft(e, args.perft)) if perft else (lambda e: run_bench(e, args.depth))
    unit = "s" if perft else "nps"
    figures_a, figures_b, ratios, cpu_ratios = [], [], [], []
    counts = set()
    for run in range(1, args.runs + 1):
        nodes_a, fig_a, cpu_a = measure(engine_a)
        nodes_b, fig_b, cpu_b = measure(engine_b)
        counts.update((nodes_a, nodes_b))
        if nodes_a != nodes_b:
            sys.exit(f"run {run}: node totals differ: A {nodes_a}, B {nodes_b}")
        ratio = fig_a / fig_b if perft else fig_b / fig_a
        figures_a.append(fig_a)
        figures_b.append(fig_b)
        ratios.append(ratio)
        if perft:
            print(f"run {run}: A {fig_a:.3f} {unit}  B {fig_b:.3f} {unit}  ratio {ratio:.3f}",
                  flush=True)
        else:
            cpu_ratios.append(cpu_a / cpu_b)
            print(f"run {run}: A {fig_a} {unit}  B {fig_b} {unit}  ratio {ratio:.3f}"
                  f"  (CPU s: A {cpu_a:.1f}  B {cpu_b:.1f}  ratio {cpu_a / cpu_b:.3f})",
                  flush=True)
    what = f"go perft {args.perft}" if perft else f"bench {args.depth}"
    print(f"{what}: nodes {counts.pop()} (equal in all {args.runs} pairs)")
    fmt = (lambda v: f"{v:.3f} s") if perft else (lambda v: f"{v:.0f} nps")
    print(f"median A: {fmt(statistics.median(figures_a))}")
    print(f"median B: {fmt(statistics.median(figures_b))}")
    print(f"median ratio ({'time A / time B' if perft else 'nps B / nps A'}): "
          f"{statistics.median(ratios):.3f}")
    if cpu_ratios:
        print(f"median ratio of CPU seconds (A / B, start-up included): "
              f"{statistics.median(cpu_ratios):.3f}")


if __name__ == "__main__":
    main()
