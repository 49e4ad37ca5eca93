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

    bool anyButtonDown() const { return leftDown_ || middleDown_ || rightDown_; }
    // Screen axes and directions mapped into object coordinates.
    ZelVector objectAxisX() const;
    ZelVector objectAxisY() const;
    ZelVector objectDirection(const ZelVector& v) const;
    // A window pixel (y down) in view-volume coordinates, on the near plane.
    ZelVector viewPosition(int x, int y) const;
    // rightButtonScheme: the right button alone, with Ctrl (zoom) and Shift (pan); any other
    // value: left rotates, middle (or left and right) zooms, right pans.
    int& mouseMode() { return mode_; }
    static constexpr int rightButtonScheme = 1;
    // Each action can be switched off.
    bool& zoomEnabled() { return zoomEnabled_; }
    bool& panEnabled() { return panEnabled_; }
    bool& rotateEnabled() { return rotateEnabled_; }

protected:
    // A program may set its starting view here; viewInverse then follows at the examiner's
    // next own change.
    ZelMatrix viewMatrix;
    // Fitted to the window at every reshape, keeping near and far.
    ZelOrtho ortho;

private:
    void viewUpdated();

    // Follows viewMatrix at the examiner's own changes only.
    ZelMatrix viewInverse_;
    bool zoomEnabled_ = true;
    bool panEnabled_ = true;
    bool rotateEnabled_ = true;
    int mode_ = 0;
    ZelVector center_;
    bool leftDown_ = false;
    bool middleDown_ = false;
    bool rightDown_ = false;
    int lastX_ = 0;
    int lastY_ = 0;
    bool savedIdle_ = false;
    int savedCursor_ = 0;
    ZelVector lastPosition_;
};
