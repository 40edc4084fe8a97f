#!/usr/bin/python3
"""Force-directed layout side by side with igraph's grid Fruchterman-Reingold, in one run.

Set-up (not a dependency of BxEdit; only this script needs it):
    apt-get install python3-igraph

Usage: bench/force_vs_igraph.py [BUILD_DIR]   (default build/release)

For each case it generates a random digraph with m = 2n (loops and parallel edges included)
through layout_run, lays it out with layout_run (500 iterations, separation 65) and with igraph
(500 iterations, grid on, the same start positions), and prints both times and their ratio.
Only the layout step is timed on both sides.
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
    start = time.perf_counter()
    graph.layout_fruchterman_reingold(seed=positions, niter=500, grid=True)
    return time.perf_counter() - start


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    runner = os.path.join(build, "bench", "layout_run")
    print(f"{'n':>6} {'start':>8} {'ours s':>8} {'igraph s':>9} {'ratio':>6}  iterations, pairs/iteration, "
          f"candidates/iteration, ns/pair")
    with tempfile.TemporaryDirectory() as work:
        for n, start in CASES:
            space = os.path.join(work, f"g{n}{start}.bx")
            plain = os.path.join(work, f"g{n}{start}.txt")
            subprocess.run([runner, "generate", str(n), start, space, plain], check=True)
            seconds, stats = ours(runner, space, os.path.join(work, "out.bx"))
            other = theirs(*read_edges(plain))
            print(f"{n:>6} {start:>8} {seconds:>8.3f} {other:>9.3f} {seconds / other:>6.2f}  {stats}")


if __name__ == "__main__":
    main()
