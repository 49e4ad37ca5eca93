/*
 * Samples two random generators on each tick and plots their histograms over each other with text
 * counters. The constructor fixes colours, ranges and alignments, while the font is filled on
 * opening and emptied on closing. A tick adds samples and requests a redraw; display then rebuilds
 * the counter texts from the same histograms it has just drawn, so numbers and curves agree.
 * Nothing here resets the histograms, so the counts keep growing from tick to tick.
 */
#include "demos/rand/RandomNumbersDemoWindow.h"

#include "foundation/NamedColors.h"
#include "foundation/TextHelpers.h"
#include "render/fonts/BuiltInFonts.h"

#include <GL/freeglut.h>

#include <cstdio>

namespace {

void setUpHistogram(ZelHistogram& histogram, const ZelColor& color) {
    // No reset: the bins appear with the first sample, which therefore lands in bin 0.
    histogram.size() = 200;
    // An even generator puts about 1 sample in 200 into each bin: 100 ticks give 10000 samples per
    // histogram, or about 50 per bin.
    histogram.min() = 0.0;
    histogram.max() = 1.0;
    histogram.color() = color;
    histogram.line() = true;
}

void setUpOverlay(ZelTextOverlay& overlay, const ZelColor& color, int horizontalAlignment) {
    overlay.color() = color;
    overlay.verticalAlignment() = 2;
    overlay.horizontalAlignment() = horizontalAlignment;
}

// The five counter lines under the title.
std::wstring counterText(const char* title, const ZelHistogram& histogram) {
    char text[1024];
    // Numbers are padded to eight places so that they line up; a count of 100000000 or more widens
    // its line. Text too long for the buffer would be cut off, still with its terminating zero.
    std::snprintf(
        text, sizeof text, "%s\nSamples:  %8u\nOutliers: %8u\nMin:      %8u\nMax:      %8u", title,
        histogram.samples(), histogram.outliers(), histogram.smallestBin(), histogram.largestBin());
    std::wstring wide;
    toWide(wide, text);
    return wide;
}

} // namespace

RandomNumbersDemoWindow::RandomNumbersDemoWindow()
    : GlutWindow("ZEL Random Numbers", 400, 400, 20, 20, GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL),
      lcgRandom(randomLCG, 0.0, 1.0), lfsrMixRandom(randomLFSRMix, 0.0, 1.0),
      lcgOverlay(&font, &viewport), lfsrMixOverlay(&font, &viewport) {
    setUpHistogram(lcgHistogram_, yellow);
    setUpHistogram(lfsrMixHistogram_, green);
    // The horizontal values 0 and 2 put the two texts in opposite corners, each in the colour of
    // its histogram.
    setUpOverlay(lcgOverlay, yellow, 0);
    setUpOverlay(lfsrMixOverlay, green, 2);
}

RandomNumbersDemoWindow::~RandomNumbersDemoWindow() {}

void RandomNumbersDemoWindow::opened() {
    font.init(fontVgaBig, sizeof fontVgaBig);
    // With lighting on, OpenGL would work out colours from lights and materials instead of using
    // the plain yellow and green.
    glDisable(GL_LIGHTING);
    setTick(20);
}

void RandomNumbersDemoWindow::closed() {
    font.init(nullptr);
}

void RandomNumbersDemoWindow::tick() {
    // The two generators are drawn from alternately.
    for (int i = 0; i < 100; ++i) {
        lcgHistogram_.add(lcgRandom.rand());
        lfsrMixHistogram_.add(lfsrMixRandom.rand());
    }
    postRedisplay();
}

void RandomNumbersDemoWindow::display() {
    glClear(GL_COLOR_BUFFER_BIT);
    lcgHistogram_.draw();
    lfsrMixHistogram_.draw();
    // Both texts are set before the overlays are drawn, or they would show the counts of the
    // previous frame.
    lcgOverlay.text() = counterText("LCG Random Numbers", lcgHistogram_);
    lfsrMixOverlay.text() = counterText("LFSRMix Random Numbers", lfsrMixHistogram_);
    lcgOverlay.draw();
    lfsrMixOverlay.draw();
}
