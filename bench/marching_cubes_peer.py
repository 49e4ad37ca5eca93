#!/usr/bin/python3
"""The peer of polygonizer_bench: scikit-image's marching cubes (default method) on the sample
sphere x^2 + y^2 + z^2 - 0.95, sampled on the polygoniser's grid: from 1 at index 0 to -1 at
index n on every axis, coordinates and values rounded to float as the polygoniser has them.

Reads one number of cells per axis a line from standard input and answers each with one line:
milliseconds of sampling and of marching, vertices and triangles of the mesh. Each answer runs
twice and times the second run, so that it is timed warm, as the benchmark times its own runs;
the benchmark alternates its runs with these under the same load.
"""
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
    for line in sys.stdin:
        cells = int(line)
        for _ in range(2):
            start = time.perf_counter()
            volume = sample(cells)
            sampled = time.perf_counter()
            vertices, faces, _, _ = marching_cubes(volume, 0.0)
            done = time.perf_counter()
        print("%.3f %.3f %d %d" % ((sampled - start) * 1000, (done - sampled) * 1000,
                                   len(vertices), len(faces)), flush=True)


if __name__ == "__main__":
    main()
