// Times the built-in Unicode font: loading fontUnicode (decoding the blob and indexing the
// glyphs), then a window full of distinct CJK ideographs drawn with an empty glyph-list cache
// (every glyph compiled) and drawn again with every glyph cached.
// Needs an X display with room for the window, e.g. Xvfb :N -screen 0 1280x1024x24.
#include "bench/BenchFigures.h"
#include "render/ZelFontUnicode.h"
#include "render/fonts/UnicodeFontData.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// 60 x 45 glyphs of 16 x 16: within the cache's 3000 lists, so the second pass hits every one.
constexpr int width = 960;
constexpr int height = 720;
constexpr int columns = width / 16;
constexpr int rows = height / 16;
constexpr int rounds = 7;
constexpr unsigned firstIdeograph = 0x4E00;

void report(const char* step, Figures& figures, int glyphs = 0) {
    std::printf("%-18s median %8.2f ms   best %8.2f ms", step, figures.median(), figures.best());
    if (glyphs > 0)
        std::printf("   %6.2f us a glyph", figures.median() * 1000.0 / glyphs);
    std::printf("\n");
}

// One line of distinct ideographs per row, from the top of the window down.
double drawScreen(ZelFontUnicode& font) {
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    double start = nowMs();
    glRasterPos2i(0, height - 1);
    for (int row = 0; row < rows; ++row) {
        std::wstring line;
        for (int column = 0; column < columns; ++column)
            line.push_back(wchar_t(firstIdeograph + row * columns + column));
        font.print(line);
    }
    glFinish();
    return nowMs() - start;
}

void displayNothing() {}

} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
    glutInitWindowSize(width, height);
    glutCreateWindow("unicode font bench");
    glutDisplayFunc(displayNothing);
    for (int i = 0; i < 5; ++i)
        glutMainLoopEvent();
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1, 1, 1);

    Figures load, uncached, cached;
    ZelFontUnicode font;
    for (int round = 0; round < rounds; ++round) {
        font.clear(); // the previous round's lists are not part of loading
        double start = nowMs();
        font.init(fontUnicode, fontUnicodeSize);
        load.add(nowMs() - start);
        uncached.add(drawScreen(font));
        cached.add(drawScreen(font));
    }
    const int glyphs = columns * rows;
    std::printf("fontUnicode: %d x %d window, %d distinct ideographs from U+%04X, %d rounds\n",
                width, height, glyphs, firstIdeograph, rounds);
    report("load", load);
    report("draw, empty cache", uncached, glyphs);
    report("draw, all cached", cached, glyphs);
    return 0;
}
