// The zelDemo program's window: one GLUT solid at a time, red and in wire form, in an examiner
// window that turns it slowly about (1, 1, 1) while no mouse button is held; keys 0 to 9 pick the
// solid, and the help text stays in the top left corner.
#pragma once

#include "app/GlutWindowExaminer.h"
#include "render/ZelFontAscii.h"
#include "render/ZelTextOverlay.h"
#include "scene/ZelShape.h"

#include <memory>
#include <string>

// Printed on the console at start and shown in the window.
extern std::string helpText;

class ExaminerDemoWindow : public GlutWindowExaminer {
public:
    ExaminerDemoWindow(int width, int height, int x, int y);
    ~ExaminerDemoWindow() override;

    void opened() override;
    void closed() override;
    void display() override;
    void tick() override;
    void keyboard(unsigned char key, int x, int y) override;

private:
    ZelFontAscii font;
    ZelTextOverlay overlay;
    // Empty until opened picks the first solid.
    std::unique_ptr<ZelShape> shape;
};
