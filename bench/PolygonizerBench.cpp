// The polygoniser against scikit-image's marching cubes on the sample sphere at 64, 128 and 256
// cells per axis: both build a mesh in memory from the same function sampled on the same grid.
// Our run samples as it goes; the peer's is timed with its sampling (numpy) and without it. The
// peer is bench/marching_cubes_peer.py, run with /usr/bin/python3 (python3-skimage).
// Usage: polygonizer_bench [runs]
#include "bench/BenchFigures.h"
#include "scene/Polygonizer.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The output a mesh user keeps: vertices and normals as floats, the size of every polygon.
class MeshInMemory : public SurfacePolygonOutput {
public:
    std::vector<float> vertices;
    std::vector<float> normals;
    std::vector<unsigned char> polygonSizes;

    void begin() override { polygonSizes.push_back(0); }
    void normal(float x, float y, float z) override {
        normals.push_back(x);
        normals.push_back(y);
        normals.push_back(z);
    }
    void vertex(float x, float y, float z) override {
        vertices.push_back(x);
        vertices.push_back(y);
        vertices.push_back(z);
        ++polygonSizes.back();
    }
    void end() override {}
};

struct PeerFigures {
    bool ok = false;
    double samplingMs = 0, marchingMs = 0, totalMs = 0;
    long vertices = 0, triangles = 0;
};

PeerFigures runPeer(int cells, int runs) {
    PeerFigures peer;
    const std::string command = std::string("/usr/bin/python3 ") + ZEL_PEER_SCRIPT + " " +
                                std::to_string(cells) + " " + std::to_string(runs);
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        return peer;
    int peerCells = 0;
    peer.ok = std::fscanf(output, "%d %lf %lf %lf %ld %ld", &peerCells, &peer.samplingMs,
                          &peer.marchingMs, &peer.totalMs, &peer.vertices, &peer.triangles) == 6 &&
              peerCells == cells;
    peer.ok = pclose(output) == 0 && peer.ok;
    return peer;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    std::printf("sphere x^2 + y^2 + z^2 - 0.95 on [-1, 1]^3, median of %d runs, milliseconds\n",
                runs);
    std::printf("%6s %9s %9s | %9s %9s %9s %9s | %8s %8s\n", "cells", "polygons", "ours", "skimage",
                "sampling", "marching", "triangles", "ratio", "ratio");
    std::printf("%6s %9s %9s | %9s %9s %9s %9s | %8s %8s\n", "", "", "", "in all", "", "alone", "",
                "in all", "marching");
    bool allPeers = true;
    for (int cells : {64, 128, 256}) {
        Figures ours;
        size_t polygons = 0;
        for (int run = 0; run < runs; ++run) {
            MeshInMemory mesh;
            const double start = nowMs();
            polygonizeSurface(implicitSphere, -1, -1, -1, 1, 1, 1, cells, cells, cells, mesh);
            ours.add(nowMs() - start);
            polygons = mesh.polygonSizes.size();
        }
        const PeerFigures peer = runPeer(cells, runs);
        allPeers = allPeers && peer.ok;
        if (!peer.ok) {
            std::printf("%6d %9zu %9.2f | scikit-image did not run (python3-skimage)\n", cells,
                        polygons, ours.median());
            continue;
        }
        std::printf("%6d %9zu %9.2f | %9.2f %9.2f %9.2f %9ld | %8.2f %8.2f\n", cells, polygons,
                    ours.median(), peer.totalMs, peer.samplingMs, peer.marchingMs, peer.triangles,
                    peer.totalMs / ours.median(), peer.marchingMs / ours.median());
    }
    std::printf(
        "ratio: scikit-image's time over ours (in all: goal 2 or more; marching alone: goal "
        "1 or more)\n");
    return allPeers ? 0 : 1;
}
