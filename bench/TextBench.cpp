// Bitmap text against freeglut's glutBitmapCharacter: the marching cubes program's help text
// drawn in one 400 x 400 window, frame after frame, through the bitmap font, the Unicode font and
// glutBitmapCharacter, then as the program's overlay (box, shadow and text). Prints the wall and
// CPU time per glyph of each and their ratio to freeglut's. Needs an X display; run it under the
// software renderer: GALLIUM_DRIVER=llvmpipe.
#include "bench/BenchFigures.h"
#include "demos/zelMcube/MarchingCubesDemoWindow.h"
#include "foundation/TextHelpers.h"
#include "render/ZelFontAscii.h"
#include "render/ZelFontUnicode.h"
#include "render/ZelTextOutput.h"
#include "render/ZelTextOverlay.h"
#include "render/fonts/BuiltInFonts.h"
#include "render/fonts/UnicodeFontData.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr int windowSize = 400;
constexpr int frames = 200;
// Each frame draws the text this many times over, so that the glyphs outweigh the frame.
constexpr int repeats = 10;

struct FrameCost {
    double wallMs;
    double cpuMs;
};

// Median wall time and mean CPU time (renderer threads included) of a cleared, drawn and
// finished frame.
FrameCost frameCost(const std::function<void()>& draw) {
    auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        for (int i = 0; i < repeats; ++i)
            draw();
        glFinish();
    };
    for (int i = 0; i < 20; ++i)
        frame();
    Figures wall;
    const double cpuStart = processCpuMs();
    for (int i = 0; i < frames; ++i) {
        const double start = nowMs();
        frame();
        wall.add(nowMs() - start);
    }
    return {wall.median(), (processCpuMs() - cpuStart) / frames};
}

// freeglut's way: one glutBitmapCharacter a character, the raster position set for every line.
void drawWithGlut(const std::string& text) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, windowSize, windowSize - 1, -1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    int line = 0;
    glRasterPos2i(0, 13);
    for (char c : text) {
        if (c == '\n')
            glRasterPos2i(0, 13 * (++line + 1));
        else
            glutBitmapCharacter(GLUT_BITMAP_8_BY_13, c);
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void displayNothing() {}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "text_bench: needs an X display (DISPLAY), e.g. Xvfb\n");
        return 2;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(windowSize, windowSize);
    glutCreateWindow("text bench");
    glutDisplayFunc(displayNothing);
    for (int i = 0; i < 5; ++i)
        glutMainLoopEvent();
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, windowSize, windowSize);
    glClearColor(0.2f, 0.3f, 0.5f, 1);

    const std::string text = helpText;
    std::wstring wideText;
    toWide(wideText, text);
    int glyphs = 0;
    for (char c : text)
        glyphs += c != '\n';

    ZelFontAscii ascii(fontVgaSmall);
    ZelFontUnicode unicode(fontUnicode);
    ZelViewport window(0, 0, windowSize, windowSize);
    ZelTextOverlay overlay(&ascii, &window);
    overlay.text() = wideText;

    const FrameCost empty = frameCost([] {});
    const FrameCost glut = frameCost([&] {
        glColor3f(1, 1, 1);
        drawWithGlut(text);
    });
    const FrameCost bitmapFont = frameCost([&] {
        glColor3f(1, 1, 1);
        ZelTextOutput output(ascii, window);
        output.print(wideText);
    });
    const FrameCost unicodeFont = frameCost([&] {
        glColor3f(1, 1, 1);
        ZelTextOutput output(unicode, window);
        output.print(wideText);
    });
    // Shadow and text: twice the glyphs, against freeglut drawing the text twice.
    const FrameCost glutTwice = frameCost([&] {
        glColor3f(0, 0, 0);
        drawWithGlut(text);
        glColor3f(1, 1, 1);
        drawWithGlut(text);
    });
    const FrameCost overlayFrame = frameCost([&] { overlay.draw(); });

    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::printf("text bench: %d glyphs of the marching cubes help text drawn %d times a frame, "
                "%d x %d window, %d frames, %s\n",
                glyphs, repeats, windowSize, windowSize, frames, renderer ? renderer : "?");
    std::printf("empty frame: %.3f ms wall, %.3f ms CPU\n", empty.wallMs, empty.cpuMs);
    std::printf("%-34s %12s %12s %10s %10s\n", "per glyph, frame cost less empty", "wall us",
                "CPU us", "wall ratio", "CPU ratio");
    auto row = [&](const char* name, const FrameCost& cost, const FrameCost& peer, int count) {
        const double glyphsAFrame = static_cast<double>(count) * repeats;
        const double wall = (cost.wallMs - empty.wallMs) * 1000 / glyphsAFrame;
        const double cpu = (cost.cpuMs - empty.cpuMs) * 1000 / glyphsAFrame;
        const double peerWall = (peer.wallMs - empty.wallMs) * 1000 / glyphsAFrame;
        const double peerCpu = (peer.cpuMs - empty.cpuMs) * 1000 / glyphsAFrame;
        std::printf("%-34s %12.3f %12.3f %10.2f %10.2f\n", name, wall, cpu, wall / peerWall,
                    cpu / peerCpu);
    };
    row("glutBitmapCharacter (peer)", glut, glut, glyphs);
    row("ZelFontAscii fontVgaSmall", bitmapFont, glut, glyphs);
    row("ZelFontUnicode fontUnicode", unicodeFont, glut, glyphs);
    row("glutBitmapCharacter twice (peer)", glutTwice, glutTwice, 2 * glyphs);
    row("ZelTextOverlay, shadow and text", overlayFrame, glutTwice, 2 * glyphs);
    std::printf("goal: ratio at most 1.5\n");
    return 0;
}
