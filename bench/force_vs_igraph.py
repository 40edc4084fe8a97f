#!/usr/bin/python3
"""Force-directed layout side by side with igraph's grid Fruchterman-Reingold, in one run.

Set-up (not a dependency of BxEdit; only this script needs it):
    apt-get install python3-igraph

Usage: bench/force_vs_igraph.py [BUILD_DIR]   (default build/release)

For each case it generates a random digraph with m = 2n (loops and parallel edges included)
through layout_run, lays it out with layout_run (500 iterations, separation 65) and with igraph
(500 iterations, grid on), once from the same start positions and once from igraph's own
random start (igraph's grid is much slower on starts spread over [0, 2000)^2), and prints the
times and the ratios ours / igraph. Only the layout step is timed on both sides.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import igraph

CASES = [(1000, "uniform"), (10000, "uniform"), (10000, "stacked")]


def read_edges(path):
    with open(path) as f:
        n, m = map(int, f.readline().split())
        positions = [tuple(map(float, f.readline().split())) for _ in range(n)]
        edges = [tuple(map(int, f.readline().split())) for _ in range(m)]
    return n, positions, edges


def ours(runner, space, out):
    text = subprocess.run([runner, space, out, "force", "65", "500"], check=True, capture_output=True,
                          text=True).stdout
    ms = float(re.search(r"([0-9.]+) ms", text).group(1))
    stats = re.search(r"(\d+) iterations, (\d+) pairs within the cut-off per iteration \((\d+) in touching "
                      r"cells\), ([0-9.]+) ns per pair", text)
    return ms / 1000.0, stats.groups() if stats else None


def theirs(n, positions, edges):
    graph = igraph.Graph(n=n, edges=edges, directed=True)
    times = []
    for seed in (positions, None):
        start = time.perf_counter()
        graph.layout_fruchterman_reingold(seed=seed, niter=500, grid=True)
        times.append(time.perf_counter() - start)
    return times


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    runner = os.path.join(build, "bench", "layout_run")
    print(f"{'n':>6} {'start':>8} {'ours s':>8} {'igraph s':>9} {'ratio':>6} {'igraph own start s':>19} "
          f"{'ratio':>6}  iterations, pairs/iteration, candidates/iteration, ns/pair")
    with tempfile.TemporaryDirectory() as work:
        for n, start in CASES:
            space = os.path.join(work, f"g{n}{start}.bx")
            plain = os.path.join(work, f"g{n}{start}.txt")
            subprocess.run([runner, "generate", str(n), start, space, plain], check=True)
            seconds, stats = ours(runner, space, os.path.join(work, "out.bx"))
            same, own = theirs(*read_edges(plain))
            print(f"{n:>6} {start:>8} {seconds:>8.3f} {same:>9.3f} {seconds / same:>6.2f} {own:>19.3f} "
                  f"{seconds / own:>6.2f}  {stats}", flush=True)


if __name__ == "__main__":
    main()
