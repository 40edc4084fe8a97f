#!/usr/bin/python3
"""Force-directed layout side by side with igraph's grid Fruchterman-Reingold, in one run.

Set-up (not a dependency of BxEdit; only this script needs it):
    apt-get install python3-igraph

Usage: bench/force_vs_igraph.py [--build DIR] [--repeats R] [--threads 1,2,4,8,0] [--no-same-start]

For each case it generates a random digraph with m = 2n (loops and parallel edges included)
through layout_run, lays it out with layout_run (separation 65) and with igraph (the same
number of iterations, grid on), from igraph's own random start and, for the uniform cases up to
10^4 vertices, from the same start positions (igraph's grid is much slower on starts spread over
[0, 2000)^2, and a start with every vertex on one point is no start for it). The stacked start
(every vertex at one point) is what the new-space wizard hands the layout. Only the layout step
is timed on both sides; each time is the minimum and median of R runs. Then the thread table:
ours at each thread count (0: all the cores the process may use) on the uniform cases, with the
speed-up over one thread. The machine's load is printed before and after: other work on the
machine slows the runs at many threads most. Per iteration it prints the pairs closer than the
cut-off, the pairs in touching cells and the pair terms formed (from both ends, so at least twice
the pairs), and the time per pair.
"""
import argparse
import os
import re
import statistics
import subprocess
import tempfile
import time

import igraph

# (n, start, iterations, igraph from the same start)
CASES = [(10000, "uniform", 500, True), (10000, "stacked", 500, False), (100000, "uniform", 50, False),
         (100000, "stacked", 50, False), (100000, "stacked", 500, False)]
THREAD_CASES = [(10000, "uniform", 500), (100000, "uniform", 50)]


def read_edges(path):
    with open(path) as f:
        n, m = map(int, f.readline().split())
        positions = [tuple(map(float, f.readline().split())) for _ in range(n)]
        edges = [tuple(map(int, f.readline().split())) for _ in range(m)]
    return n, positions, edges


def ours(runner, space, out, iterations, threads):
    text = subprocess.run([runner, space, out, "force", "65", str(iterations), str(threads)], check=True,
                          capture_output=True, text=True).stdout
    ms = float(re.search(r"([0-9.]+) ms", text).group(1))
    stats = re.search(r"(\d+) iterations, (\d+) pairs within the cut-off per iteration \((\d+) in touching "
                      r"cells\).*?(\d+) pair terms formed", text)
    return ms / 1000.0, tuple(map(int, stats.groups())) if stats else None


def theirs(n, positions, edges, iterations, seed):
    graph = igraph.Graph(n=n, edges=edges, directed=True)
    start = time.perf_counter()
    graph.layout_fruchterman_reingold(seed=seed, niter=iterations, grid=True)
    return time.perf_counter() - start


def timed(repeats, run):
    times = [run() for _ in range(repeats)]
    return min(times), statistics.median(times)


def load():
    with open("/proc/loadavg") as f:
        return f"nproc {os.cpu_count()}, load average {' '.join(f.read().split()[:3])}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--threads", default="1,2,4,8,0")
    parser.add_argument("--no-same-start", action="store_true")
    args = parser.parse_args()
    runner = os.path.join(args.build, "bench", "layout_run")
    print(load())
    print(f"{'n':>6} {'start':>8} {'it':>4} {'ours min/med s':>15} {'igraph own min/med s':>21} {'ratio':>6} "
          f"{'igraph same s':>13} {'ratio':>6}  pairs/it  candidates/it  terms/it  ns/pair")
    with tempfile.TemporaryDirectory() as work:
        def graph(n, start):
            space = os.path.join(work, f"g{n}{start}.bx")
            plain = os.path.join(work, f"g{n}{start}.txt")
            if not os.path.exists(space):
                subprocess.run([runner, "generate", str(n), start, space, plain], check=True)
            return space, plain

        out = os.path.join(work, "out.bx")
        for n, start, iterations, same in CASES:
            space, plain = graph(n, start)
            stats = ours(runner, space, out, iterations, 0)[1]
            mine = timed(args.repeats, lambda: ours(runner, space, out, iterations, 0)[0])
            vertices, positions, edges = read_edges(plain)
            own = timed(args.repeats, lambda: theirs(vertices, positions, edges, iterations, None))
            line = (f"{n:>6} {start:>8} {iterations:>4} {mine[0]:>7.3f}/{mine[1]:<7.3f} {own[0]:>10.3f}/{own[1]:<10.3f} "
                    f"{mine[0] / own[0]:>6.2f}")
            if same and not args.no_same_start:
                seconds = theirs(vertices, positions, edges, iterations, positions)
                line += f" {seconds:>13.3f} {mine[0] / seconds:>6.2f}"
            else:
                line += f" {'-':>13} {'-':>6}"
            if stats:
                done, pairs, candidates, terms = stats
                line += f"  {pairs:>9} {candidates:>10} {terms:>10} {mine[0] * 1e9 / (pairs * done):>8.3f}"
            print(line, flush=True)

        print(load())
        print(f"\n{'n':>6} {'start':>8} {'it':>4} {'threads':>7} {'min s':>8} {'median s':>9} {'speed-up':>9}")
        for n, start, iterations in THREAD_CASES:
            space, _ = graph(n, start)
            one = None
            for threads in map(int, args.threads.split(",")):
                best, middle = timed(args.repeats, lambda: ours(runner, space, out, iterations, threads)[0])
                one = best if threads == 1 else one
                gain = f"{one / best:>9.2f}" if one else f"{'-':>9}"
                print(f"{n:>6} {start:>8} {iterations:>4} {threads:>7} {best:>8.3f} {middle:>9.3f} {gain}", flush=True)
        print(load())


if __name__ == "__main__":
    main()
