// Times a 1920 x 1080 colour screenshot in its three steps: reading the frame buffer, encoding
// (PNG as the screenshots do, PPM and TGA for comparison) and writing the file.
// Needs an X display with room for the window, e.g. Xvfb :N -screen 0 1920x1200x24.
#include "bench/BenchFigures.h"
#include "bench/BenchScene.h"
#include "foundation/ImageEncoders.h"
#include "render/ZelFrameBuffer.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int width = 1920;
constexpr int height = 1080;
// An odd count gives median() a true middle: index 7 / 2 = 3, the fourth of seven sorted times.
constexpr int rounds = 7;

void drawScene() {
    drawShadedTriangles(width, height);
    // Waits until drawing is done, so that rendering time does not fall into the first timed read.
    glFinish();
}

// figures is not const because median() sorts its times in place; bytes of 0 leaves the size
// column out.
void report(const char* step, Figures& figures, std::size_t bytes = 0) {
    std::printf("%-12s median %8.2f ms   best %8.2f ms", step, figures.median(), figures.best());
    if (bytes > 0)
        std::printf("   %9zu bytes", bytes);
    std::printf("\n");
}

void displayNothing() {}

} // namespace

int main(int argc, char** argv) {
    // Checked before glutInit(), which ends the program itself when it cannot open a display.
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "capture_bench needs an X display of at least %d x %d\n", width,
                     height);
        return 1;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(0, 0);
    glutCreateWindow("capture bench");
    // freeglut stops with an error when its event loop meets a window without a display callback;
    // the picture itself comes from the direct call of drawScene().
    glutDisplayFunc(displayNothing);
    for (int i = 0; i < 5; ++i)
        glutMainLoopEvent();
    drawScene();

    // An array rather than a pointer to the literal, since mkdtemp() replaces the X characters in
    // place.
    char folder[] = "/tmp/capture-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return 1;
    const std::string path = std::string(folder) + "/shot.png";

    Figures read, png, ppm, tga, write, total;
    std::size_t pngBytes = 0, ppmBytes = 0, tgaBytes = 0;
    for (int round = 0; round < rounds; ++round) {
        const double start = nowMs();
        ZelFrameBufferRGB frame;
        const double readDone = nowMs();
        std::string encoded;
        writePng(encoded, width, height, frame.buffer());
        const double encodeDone = nowMs();
        {
            // The block closes the file before the clock is read, so flushing the stream counts as
            // writing; nothing here forces the data to disk.
            std::ofstream file(path, std::ios::out | std::ios::binary);
            file.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
        }
        const double writeDone = nowMs();
        read.add(readDone - start);
        png.add(encodeDone - readDone);
        write.add(writeDone - encodeDone);
        // Covers reading, PNG and writing only: the PPM and TGA encodings below start their own
        // clock.
        total.add(writeDone - start);
        pngBytes = encoded.size();

        std::string other;
        double t = nowMs();
        writePpm(other, width, height, frame.buffer());
        ppm.add(nowMs() - t);
        ppmBytes = other.size();
        t = nowMs();
        writeTga(other, width, height, frame.buffer());
        tga.add(nowMs() - t);
        tgaBytes = other.size();
    }
    // The file goes first because rmdir() removes only an empty directory.
    unlink(path.c_str());
    rmdir(folder);

    std::printf("%d x %d colour buffer, %d rounds\n", width, height, rounds);
    report("read", read);
    report("encode PNG", png, pngBytes);
    report("write file", write);
    report("screenshot", total);
    report("encode PPM", ppm, ppmBytes);
    report("encode TGA", tga, tgaBytes);
    return 0;
}
