// Polygoniser throughput: cells per second on the sample sphere, recorded into a display list
// as the marching cubes program does. Needs an X display for its OpenGL context.
#include "scene/Polygonizer.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <initializer_list>

namespace {

class PolygonCount : public SurfacePolygonOutput {
public:
    long polygons = 0;
    void begin() override { ++polygons; }
    void normal(float, float, float) override {}
    void vertex(float, float, float) override {}
    void end() override {}
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(64, 64);
    glutCreateWindow("polygonizerBench");
    const GLuint list = glGenLists(1);

    std::printf("%8s %10s %8s %10s %14s\n", "cells", "polygons", "runs", "ms/run", "cells/s");
    for (int cells : {30, 64, 128}) {
        PolygonCount count;
        polygonizeSurface(implicitSphere, -1, -1, -1, 1, 1, 1, cells, cells, cells, count);
        int runs = 0;
        const auto start = std::chrono::steady_clock::now();
        do {
            glNewList(list, GL_COMPILE);
            polygonizeSurface(implicitSphere, -1, -1, -1, 1, 1, 1, cells, cells, cells);
            glEndList();
            ++runs;
        } while (secondsSince(start) < 1.0);
        const double seconds = secondsSince(start);
        const double cellCount = double(cells) * cells * cells;
        std::printf("%8d %10ld %8d %10.2f %14.0f\n", cells, count.polygons, runs,
                    seconds * 1000 / runs, cellCount * runs / seconds);
    }
    glDeleteLists(list, 1);
    return 0;
}
