// The polygoniser against scikit-image's marching cubes on the sample sphere at 64, 128 and 256
// cells per axis: both build a mesh in memory from the same function sampled on the same grid.
// Our run samples as it goes; the peer's is timed with its sampling (numpy) and without it. The
// peer is bench/marching_cubes_peer.py, run with /usr/bin/python3 (python3-skimage); its runs
// alternate with ours.
// Usage: polygonizer_bench [runs]
#include "bench/BenchFigures.h"
#include "scene/Polygonizer.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

// scikit-image in a process of its own, asked for one run at a time.
class Peer {
public:
    Peer() {
        int toPeer[2], fromPeer[2];
        if (pipe(toPeer) != 0)
            return;
        if (pipe(fromPeer) != 0) {
            close(toPeer[0]);
            close(toPeer[1]);
            return;
        }
        process_ = fork();
        if (process_ == 0) {
            dup2(toPeer[0], 0);
            dup2(fromPeer[1], 1);
            for (int end : {toPeer[0], toPeer[1], fromPeer[0], fromPeer[1]})
                close(end);
            execl("/usr/bin/python3", "python3", ZEL_PEER_SCRIPT, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toPeer[0]);
        close(fromPeer[1]);
        requests_ = fdopen(toPeer[1], "w");
        answers_ = fdopen(fromPeer[0], "r");
    }
    ~Peer() {
        if (requests_)
            std::fclose(requests_);
        if (answers_)
            std::fclose(answers_);
        if (process_ > 0)
            waitpid(process_, nullptr, 0);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // One sampling and marching; false when the peer does not answer.
    bool run(int cells, double& samplingMs, double& marchingMs, long& triangles) {
        if (!requests_ || !answers_)
            return false;
        std::fprintf(requests_, "%d\n", cells);
        std::fflush(requests_);
        long vertices = 0;
        return std::fscanf(answers_, "%lf %lf %ld %ld", &samplingMs, &marchingMs, &vertices,
                           &triangles) == 4;
    }

private:
    pid_t process_ = -1;
    FILE* requests_ = nullptr;
    FILE* answers_ = nullptr;
};

// Runs twice and times the second run, as the peer does: both are timed warm.
double ourRun(int cells, std::size_t& polygons) {
    double ms = 0;
    for (int run = 0; run < 2; ++run) {
        MeshInMemory mesh;
        const double start = nowMs();
        polygonizeSurface(implicitSphere, -1, -1, -1, 1, 1, 1, cells, cells, cells, mesh);
        ms = nowMs() - start;
        polygons = mesh.polygonSizes.size();
    }
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 9;
    Peer peer;
    std::printf("sphere x^2 + y^2 + z^2 - 0.95 on [-1, 1]^3, median of %d runs taken in turn with "
                "the peer's (each timed warm, after an untimed run), milliseconds\n",
                runs);
    std::printf("%6s %9s %9s | %9s %9s %9s %9s | %8s %8s\n", "cells", "polygons", "ours", "skimage",
                "sampling", "marching", "triangles", "ratio", "ratio");
    std::printf("%6s %9s %9s | %9s %9s %9s %9s | %8s %8s\n", "", "", "", "in all", "", "alone", "",
                "in all", "marching");
    for (int cells : {64, 128, 256}) {
        Figures ours, sampling, marching, both, ratioInAll, ratioMarching;
        std::size_t polygons = 0;
        long triangles = 0;
        double samplingMs = 0, marchingMs = 0;
        // One round of each first, untimed: memory and caches settle.
        ourRun(cells, polygons);
        if (!peer.run(cells, samplingMs, marchingMs, triangles)) {
            std::fprintf(stderr, "polygonizer_bench: scikit-image did not run "
                                 "(python3-skimage, /usr/bin/python3)\n");
            return 1;
        }
        for (int run = 0; run < runs; ++run) {
            const double ms = ourRun(cells, polygons);
            if (!peer.run(cells, samplingMs, marchingMs, triangles))
                return 1;
            ours.add(ms);
            sampling.add(samplingMs);
            marching.add(marchingMs);
            both.add(samplingMs + marchingMs);
            // Ratios of runs taken one after the other: a change of load between rounds spoils
            // no ratio.
            ratioInAll.add((samplingMs + marchingMs) / ms);
            ratioMarching.add(marchingMs / ms);
        }
        std::printf("%6d %9zu %9.2f | %9.2f %9.2f %9.2f %9ld | %8.2f %8.2f\n", cells, polygons,
                    ours.median(), both.median(), sampling.median(), marching.median(), triangles,
                    ratioInAll.median(), ratioMarching.median());
    }
    std::printf(
        "ratio: scikit-image's time over ours, the median of the rounds' ratios (in all: goal 2 "
        "or more; marching alone: goal 1 or more)\n");
    return 0;
}
