// The note program's window: a text editor over three swaying colour bands, and a recorder of
// what is typed. The left-button menu plays, clears, records and saves the recording; the window
// opens by playing the recording stored in the program's own file.
#pragma once

#include "app/GlutWindow.h"
#include "demos/note/ColorBand.h"
#include "demos/note/KeystrokeRecorder.h"
#include "demos/note/TextEditor.h"
#include "foundation/ZelStopwatch.h"
#include "render/ZelFontAscii.h"
#include "render/ZelViewport.h"

#include <string>

// The path the program was started by, for Save; empty until the program's entry stores it.
extern std::string programPath;

// Timer value of the playback steps.
constexpr unsigned char TIMER_PLAYBACK = 1;

class NoteDemoWindow : public GlutWindow {
public:
    NoteDemoWindow(int width, int height, int x, int y);
    ~NoteDemoWindow() override;

    void opened() override;
    void closed() override;
    void display() override;
    void timer(unsigned char value) override;
    void keyboard(unsigned char key, int x, int y) override;
    void special(int key, int x, int y) override;
    void menu(int value) override;
    void reshape(int width, int height) override;

private:
    void save();

    ZelFontAscii font;
    TextEditor editor;
    KeystrokeRecorder recorder;
    // Playback runs this many times faster than the recording was typed.
    float speed = 3.0f;
    ZelViewport editorViewport;
    ColorBand redBand;
    ColorBand greenBand;
    ColorBand blueBand;
    ZelStopwatch stopwatch;
};
