/*
 * Connects window events to the recorder, the editor and the bands. Playback is a chain of timers:
 * opened() or the Play entry starts it with no wait, and each timer() call applies one event and
 * sets the timer for the next until playNext() returns 0. Typed keys go to the recorder and not
 * straight to the editor, so that it can store them, pass them on or hold them back during
 * playback.
 */
#include "demos/note/NoteDemoWindow.h"

#include "demos/note/RecordingArea.h"
#include "demos/note/SavedCopy.h"
#include "foundation/NamedColors.h"
#include "render/fonts/BuiltInFonts.h"

#include <GL/glut.h>

#include <cmath>
#include <iostream>

std::string programPath;

namespace {

enum MenuValue : int { menuPlay = 0, menuClear = 1, menuRecord = 2, menuSave = 3 };

// Share of the full colour that is left at the borders of a band.
constexpr double edgeShade = 0.4;

} // namespace

// The recorder reads the stored recording here, so its events are ready when opened() calls
// play(). It is declared after the editor whose address it takes.
NoteDemoWindow::NoteDemoWindow(int width, int height, int x, int y)
    : GlutWindow("ZEL Note", width, height, x, y, GLUT_DOUBLE), editor(&font),
      recorder(&editor, recordingArea(), static_cast<int>(recordingLimit)),
      redBand(red * edgeShade, red), greenBand(green * edgeShade, green),
      blueBand(blue * edgeShade, blue) {}

NoteDemoWindow::~NoteDemoWindow() = default;

void NoteDemoWindow::opened() {
    font.init(fontIso, sizeof fontIso);
    recorder.play();
    setTimer(0, TIMER_PLAYBACK);

    blueBand.halfWidth() = 0.03;
    greenBand.halfWidth() = 0.03;
    redBand.halfWidth() = 0.03;

    setTick(10);

    leftButtonMenu.addEntry("Play", menuPlay);
    leftButtonMenu.addEntry("Clear", menuClear);
    leftButtonMenu.addEntry("Record", menuRecord);
    leftButtonMenu.addEntry("Save", menuSave);
    leftButtonMenu.addEntry("Exit", MENU_CLOSE);
    leftButtonMenu.attach();

    glShadeModel(GL_SMOOTH);
    glDisable(GL_LIGHTING);
}

void NoteDemoWindow::closed() {
    font.init(nullptr);
    setIdle(false);
}

void NoteDemoWindow::display() {
    black.glClearColor();
    glClear(GL_COLOR_BUFFER_BIT);

    const double t = stopwatch.elapsed();
    // Each band trails the one before by 0.4 seconds on the same path. The centres stay within 0.9
    // of the middle, so with a half width of 0.03 the borders reach 0.93 at most and remain in
    // view.
    redBand.y() = 0.9 * std::sin(t);
    greenBand.y() = 0.9 * std::sin(t - 0.4);
    blueBand.y() = 0.9 * std::sin(t - 0.8);
    // Red on top, in the identity projection: y from -1 at the bottom to 1 at the top.
    blueBand.draw();
    greenBand.draw();
    redBand.draw();

    editor.draw(editorViewport);
}

void NoteDemoWindow::timer(unsigned char value) {
    if (value != TIMER_PLAYBACK)
        return;
    const unsigned delay = recorder.playNext();
    // The shortest delay, 100 ms, becomes 33 at speed 3, so a wait of 0 means that nothing is left
    // to play. A speed above 100 would round such a delay down to 0 and end playback early.
    const int wait = static_cast<int>(std::floor(delay / speed));
    if (wait != 0)
        setTimer(wait, TIMER_PLAYBACK);
    postRedisplay();
}

void NoteDemoWindow::keyboard(unsigned char key, int x, int y) {
    recorder.key(key);
    // Tab, "q" and "Q" are text here; only Esc keeps its window function.
    if (key == escapeKey)
        GlutWindow::keyboard(key, x, y);
    postRedisplay();
}

void NoteDemoWindow::special(int key, int, int) {
    // No screenshot keys: every special key belongs to the editor.
    recorder.special(key);
    postRedisplay();
}

void NoteDemoWindow::menu(int value) {
    switch (value) {
    case menuPlay:
        recorder.play();
        setTimer(0, TIMER_PLAYBACK);
        break;
    case menuClear:
        recorder.clear();
        break;
    case menuRecord:
        // A playback timer still pending ends its chain by itself, as playNext() returns 0 while
        // recording.
        recorder.record();
        break;
    case menuSave:
        save();
        break;
    default:
        // Close and other values not listed above belong to the base class.
        GlutWindow::menu(value);
        break;
    }
}

void NoteDemoWindow::reshape(int width, int height) {
    GlutWindow::reshape(width, height);
    // Leaves a border of 5 pixels on every side: a viewport of 400 by 300 gives the editor 390 by
    // 290. The base class has to handle the new size first, since its viewport is read here.
    editorViewport = ZelViewport(5, 5, viewport.width() - 10, viewport.height() - 10);
}

void NoteDemoWindow::save() {
    // Empty when the program was started without an argument list, and then there is no file to
    // copy.
    if (programPath.empty())
        return;
    saveCopy(programPath, savedCopyName(programPath), recorder, std::cerr);
}
