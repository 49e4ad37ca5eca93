#!/usr/bin/python3
"""The peer of polygonizer_bench: scikit-image's marching cubes (default method) on the sample
sphere x^2 + y^2 + z^2 - 0.95, sampled on the polygoniser's grid: from 1 at index 0 to -1 at
index n on every axis, coordinates and values rounded to float as the polygoniser has them.

Usage: marching_cubes_peer.py CELLS RUNS
Prints one line: cells, median milliseconds of sampling, of marching and of both, vertices and
triangles of the mesh.
"""
import statistics
import sys
import time

import numpy as np
from skimage.measure import marching_cubes


def sample(cells):
    fraction = np.arange(cells + 1, dtype=np.float64) / cells
    axis = ((1.0 - fraction) * 1.0 + fraction * -1.0).astype(np.float32).astype(np.float64)
    x = axis[:, None, None]
    y = axis[None, :, None]
    z = axis[None, None, :]
    return (x * x + y * y + z * z - 0.95).astype(np.float32)


def main():
    cells = int(sys.argv[1])
    runs = int(sys.argv[2])
    sampling, marching, both = [], [], []
    for _ in range(runs):
        start = time.perf_counter()
        volume = sample(cells)
        sampled = time.perf_counter()
        vertices, faces, _, _ = marching_cubes(volume, 0.0)
        done = time.perf_counter()
        sampling.append((sampled - start) * 1000)
        marching.append((done - sampled) * 1000)
        both.append((done - start) * 1000)
    print(cells, "%.3f" % statistics.median(sampling), "%.3f" % statistics.median(marching),
          "%.3f" % statistics.median(both), len(vertices), len(faces))


if __name__ == "__main__":
    main()
