// Application layer: a window for looking at a 3-D scene. Keeps a view matrix
// that the mouse and keys rotate, zoom and pan, keeps the projection fitted to
// the window and loads the view as the model-view matrix before every display.
#pragma once

#include "app/GlutWindow.h"
#include "foundation/ZelMatrix.h"
#include "foundation/ZelVector.h"
#include "render/ZelOrtho.h"

class GlutWindowExaminer : public GlutWindow {
public:
    GlutWindowExaminer(const std::string& title, int width, int height, int x, int y,
                       unsigned displayMode);

    void opened() override;
    void closed() override;
    void keyboard(unsigned char key, int x, int y) override;
    void special(int key, int x, int y) override;
    void mouse(int button, int state, int x, int y) override;
    void motion(int x, int y) override;
    void menu(int value) override;
    void reshape(int width, int height) override;
    void preDisplay() override;

    // Told after every change of the view, on open and on every reshape.
    virtual void viewChanged(const ZelMatrix& view, const ZelMatrix& inverse);
    // The point that zoom and rotation act about, chosen at every button press.
    virtual ZelVector rotationCenter(int x, int y, const ZelVector& position, const ZelMatrix& view,
                                     const ZelMatrix& inverse);

    bool anyButtonDown() const { return leftDown || middleDown || rightDown; }
    // Screen axes and directions mapped into object coordinates.
    ZelVector objectAxisX() const;
    ZelVector objectAxisY() const;
    ZelVector objectDirection(const ZelVector& v) const;
    // A window pixel (y down) in view-volume coordinates, on the near plane.
    ZelVector viewPosition(int x, int y) const;
    // 1: the right button alone with Ctrl (zoom) and Shift (pan); anything else:
    // by buttons.
    int& mouseMode() { return mode; }

protected:
    ZelMatrix viewMatrix;
    // Follows viewMatrix at the examiner's own changes only.
    ZelMatrix viewInverse;
    ZelOrtho ortho;
    bool zoomEnabled = true;
    bool panEnabled = true;
    bool rotateEnabled = true;
    int mode = 0;
    ZelVector center;
    bool leftDown = false;
    bool middleDown = false;
    bool rightDown = false;
    int lastX = 0;
    int lastY = 0;
    bool savedIdle = false;
    int savedCursor = 0;
    ZelVector lastPosition;

private:
    void viewUpdated();
};
