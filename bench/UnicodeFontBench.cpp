// Times the built-in Unicode font: loading fontUnicode (decoding the blob and indexing the
// glyphs), then a window full of distinct CJK ideographs drawn with an empty glyph-list cache
// (every glyph compiled) and drawn again with every glyph cached. Then the glyph browser's text
// mode at its window size with one very long line, of units without glyph, of visible ones or of
// both: the cut to what the window shows, and the redraw of what the cut keeps.
// Needs an X display with room for the window, e.g. Xvfb :N -screen 0 1280x1024x24.
#include "bench/BenchFigures.h"
#include "demos/glyphbrowse/VisibleText.h"
#include "render/ZelFontUnicode.h"
#include "render/ZelTextOverlay.h"
#include "render/ZelViewport.h"
#include "render/fonts/UnicodeFontData.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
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

// The glyph browser's window and its overlay's style: no box, white text with a black shadow.
constexpr int browserWidth = 560;
constexpr int browserHeight = 320;

void browserRedraw(ZelFontUnicode& font, const char* name, const std::wstring& line) {
    ZelViewport window(0, height - browserHeight, browserWidth, browserHeight);
    ZelTextOverlay overlay(&font, &window);
    overlay.border() = false;
    overlay.fadeColor().alpha() = 0.0;
    overlay.shadow() = true;
    const int inset = overlay.margin() + overlay.padding();
    Figures cut, redraw;
    for (int round = 0; round < rounds; ++round) {
        double start = nowMs();
        visibleText(overlay.text(), line, font, browserWidth - inset, browserHeight - inset);
        cut.add(nowMs() - start);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        start = nowMs();
        overlay.draw();
        glFinish();
        redraw.add(nowMs() - start);
    }
    std::printf("browser, one line of %zu %s: %zu units kept\n", line.size(), name,
                overlay.text().size());
    report("cut", cut);
    report("redraw", redraw);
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

    browserRedraw(font, "U+E000 (no glyph)", std::wstring(4000000, wchar_t(0xE000)));
    browserRedraw(font, "\"W\"", std::wstring(2000000, L'W'));
    std::wstring sparse(4000000, wchar_t(0xE000));
    for (size_t at = 0; at < sparse.size(); at += 100000)
        sparse[at] = L'W';
    browserRedraw(font, "U+E000 with a \"W\" every 100,000", sparse);
    return 0;
}
