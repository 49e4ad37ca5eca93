/*
 * Turns mouse drags and keys into changes of one view matrix. mouse() records the buttons, the
 * position and the centre of action; motion() picks rotate, zoom or pan from them and multiplies
 * the step into viewMatrix; viewUpdated() then renews the inverse, asks for a redraw and calls
 * viewChanged(). Factors to the left of viewMatrix act in object coordinates, those to its right
 * in view coordinates, which is why rotation axes pass through objectDirection() and pan steps do
 * not.
 */
#include "app/GlutWindowExaminer.h"

#include <GL/freeglut.h>

#include <cmath>

namespace {

// View keys: "i" zooms in by this factor, "o" out by its inverse; the pan keys move the view by
// a step in view units, the rotation keys turn it by a step in degrees.
constexpr double keyZoomFactor = 1.2;
constexpr double keyPanStep = 0.1;
constexpr double keyRotateDegrees = 10.0;
// Dragging: rotation in degrees for a drag across the whole window width (with Alt, about the
// viewing direction, across the whole height), and zoom as exp(rate * pixels dragged down).
constexpr double dragRotateDegreesPerWidth = 180.0;
constexpr double dragRollDegreesPerHeight = 720.0;
constexpr double dragZoomRate = 0.01;

} // namespace

GlutWindowExaminer::GlutWindowExaminer(const std::string& title, int width, int height, int x,
                                       int y, unsigned displayMode)
    : GlutWindow(title, width, height, x, y, displayMode) {}

void GlutWindowExaminer::opened() {
    GlutWindow::opened();
    viewChanged(viewMatrix, viewInverse_);
}

void GlutWindowExaminer::closed() {
    GlutWindow::closed();
}

void GlutWindowExaminer::menu(int value) {
    GlutWindow::menu(value);
}

void GlutWindowExaminer::reshape(int newWidth, int newHeight) {
    // The viewport takes its new size first, so a viewChanged() handler that calls viewPosition()
    // gets figures for the new window and box.
    GlutWindow::reshape(newWidth, newHeight);
    ortho.fit(newWidth, newHeight);
    viewChanged(viewMatrix, viewInverse_);
}

void GlutWindowExaminer::preDisplay() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    viewMatrix.glMultMatrix();
}

void GlutWindowExaminer::viewChanged(const ZelMatrix&, const ZelMatrix&) {}

ZelVector GlutWindowExaminer::rotationCenter(int, int, const ZelVector&, const ZelMatrix&,
                                             const ZelMatrix&) {
    return ZelVector(0.0, 0.0, 0.0);
}

ZelVector GlutWindowExaminer::objectAxisX() const {
    return objectDirection(vectorX);
}

ZelVector GlutWindowExaminer::objectAxisY() const {
    return objectDirection(vectorY);
}

ZelVector GlutWindowExaminer::objectDirection(const ZelVector& v) const {
    // Subtracting the image of the origin drops the translation and leaves only turning and
    // scaling. For a view moved by 5 along x, the inverse takes x = 1 to -4 and the origin to -5,
    // and the difference is 1 again.
    return viewInverse_ * v - viewInverse_ * vector0;
}

ZelVector GlutWindowExaminer::viewPosition(int x, int y) const {
    ZelOrtho box = ortho;
    const double u = static_cast<double>(x - viewport.x()) / viewport.width();
    const double v = static_cast<double>(y - viewport.y()) / viewport.height();
    // GLUT counts y downwards, so the window's top edge maps to the box's top.
    return ZelVector((box.right() - box.left()) * u + box.left(),
                     (box.bottom() - box.top()) * v + box.top(), box.nearPlane());
}

void GlutWindowExaminer::viewUpdated() {
    // Done first, because viewChanged() is handed the inverse and the next objectDirection()
    // relies on it.
    viewInverse_ = viewMatrix.inverse();
    postRedisplay();
    viewChanged(viewMatrix, viewInverse_);
}

void GlutWindowExaminer::keyboard(unsigned char key, int x, int y) {
    switch (key) {
    case 'i':
        // Scaling from the left works about the object origin, whatever center_ holds; "i"
        // followed by "o" multiplies by 1.2 and 1 / 1.2 and so restores the size.
        if (zoomEnabled_)
            viewMatrix = matrixScale(keyZoomFactor) * viewMatrix;
        break;
    case 'o':
        if (zoomEnabled_)
            viewMatrix = matrixScale(1.0 / keyZoomFactor) * viewMatrix;
        break;
    case 'm':
        if (panEnabled_)
            viewMatrix = viewMatrix * matrixTranslate(vectorX * keyPanStep);
        break;
    case 'n':
        if (panEnabled_)
            viewMatrix = viewMatrix * matrixTranslate(vectorX * -keyPanStep);
        break;
    case 'g':
        if (panEnabled_)
            viewMatrix = viewMatrix * matrixTranslate(vectorY * keyPanStep);
        break;
    case 'b':
        if (panEnabled_)
            viewMatrix = viewMatrix * matrixTranslate(vectorY * -keyPanStep);
        break;
    case 'f':
        if (panEnabled_)
            viewMatrix = viewMatrix * matrixTranslate(vectorZ * keyPanStep);
        break;
    case 'v':
        if (panEnabled_)
            viewMatrix = viewMatrix * matrixTranslate(vectorZ * -keyPanStep);
        break;
    case 'a':
        if (rotateEnabled_)
            viewMatrix = matrixRotate(objectAxisX(), keyRotateDegrees) * viewMatrix;
        break;
    case 'z':
        if (rotateEnabled_)
            viewMatrix = matrixRotate(objectAxisX(), -keyRotateDegrees) * viewMatrix;
        break;
    case 'x':
        if (rotateEnabled_)
            viewMatrix = matrixRotate(objectAxisY(), keyRotateDegrees) * viewMatrix;
        break;
    case 'c':
        if (rotateEnabled_)
            viewMatrix = matrixRotate(objectAxisY(), -keyRotateDegrees) * viewMatrix;
        break;
    case escapeKey:
    case 'q':
        close();
        return;
    default:
        GlutWindow::keyboard(key, x, y);
        return;
    }
    // Also when the action is switched off: listeners hear of every view key.
    viewUpdated();
}

void GlutWindowExaminer::special(int key, int x, int y) {
    GlutWindow::special(key, x, y);
    if (key == GLUT_KEY_HOME) {
        viewMatrix.identity();
        viewUpdated();
    }
}

void GlutWindowExaminer::mouse(int button, int state, int x, int y) {
    lastX_ = x;
    lastY_ = y;
    // Tested before the flags change, so a second button pressed in mid-drag does not overwrite
    // the saved idle state and cursor with the values that hold during the drag.
    if (!anyButtonDown()) {
        // Idle animation pauses while a button is held; a tick keeps running.
        savedIdle_ = getIdle();
        setIdle(false);
        savedCursor_ = getCursor();
    }
    // A button without a flag, pressed alone, leaves anyButtonDown() false, so idle and cursor are
    // restored below in the same call.
    bool* flag = button == GLUT_LEFT_BUTTON     ? &leftDown_
                 : button == GLUT_MIDDLE_BUTTON ? &middleDown_
                 : button == GLUT_RIGHT_BUTTON  ? &rightDown_
                                                : nullptr;
    if (state == GLUT_UP) {
        if (flag)
            *flag = false;
    } else {
        center_ = rotationCenter(x, y, viewPosition(x, y), viewMatrix, viewInverse_);
        if (flag)
            *flag = true;
    }
    if (!anyButtonDown()) {
        setIdle(savedIdle_);
        setCursor(savedCursor_);
    }
    lastPosition_ = viewPosition(x, y);
}

void GlutWindowExaminer::motion(int x, int y) {
    const int dx = x - lastX_;
    const int dy = y - lastY_;
    if (dx == 0 && dy == 0)
        return;

    enum Action { none, rotate, zoom, pan };
    Action action = none;
    if (mode_ == rightButtonScheme) {
        // Modifiers as sampled at the last key or button event.
        const bool zooming = zoomEnabled_ && rightDown_ && ctrl();
        const bool panning = panEnabled_ && rightDown_ && shift() && !zooming;
        // A modifier whose action is switched off falls back to rotation: Shift with panning
        // disabled still rotates. Ctrl and Shift together zoom.
        if (rotateEnabled_ && rightDown_)
            action = zooming ? zoom : panning ? pan : rotate;
        else
            action = zooming ? zoom : panning ? pan : none;
    } else {
        const bool zooming = zoomEnabled_ && (middleDown_ || (leftDown_ && rightDown_));
        const bool panning = panEnabled_ && rightDown_ && !zooming;
        // Left and right together zoom, but rotate when zooming is switched off.
        if (rotateEnabled_ && leftDown_)
            action = zooming ? zoom : rotate;
        else
            action = zooming ? zoom : panning ? pan : none;
    }

    switch (action) {
    case rotate: {
        ZelVector axis;
        double angle;
        if (alt()) {
            axis = vectorZ;
            // Dragging up is a negative dy and gives a positive angle: 50 pixels up at height 399
            // make 50 / 400 * 720 = 90 degrees.
            angle = -dy / (viewport.height() + 1.0) * dragRollDegreesPerHeight;
        } else {
            // The cross product gives (-dy, -dx, 0), an axis in the screen plane at right angles
            // to the drag and as long as the drag. With width 399, 100 pixels make 100 / 400 * 180
            // = 45 degrees; the added 1 also keeps the divisor above zero for an empty viewport.
            axis = cross(ZelVector(dx, -dy, 0.0), vectorZ);
            angle = axis.length() / (viewport.width() + 1.0) * dragRotateDegreesPerWidth;
        }
        // Moves center_ to the origin, turns, and moves it back, so that point keeps its place on
        // the screen.
        viewMatrix = ((matrixTranslate(-center_) * matrixRotate(objectDirection(axis), angle)) *
                      matrixTranslate(center_)) *
                     viewMatrix;
        setCursor(GLUT_CURSOR_CYCLE);
        break;
    }
    case zoom: {
        // Dragging down enlarges; 100 pixels give a factor of e.
        const double s = std::exp(dragZoomRate * dy);
        viewMatrix =
            ((matrixTranslate(-center_) * matrixScale(s)) * matrixTranslate(center_)) * viewMatrix;
        setCursor(GLUT_CURSOR_UP_DOWN);
        break;
    }
    case pan: {
        const ZelVector position = viewPosition(x, y);
        if (alt()) {
            // With Alt the drag moves along the view's z axis, a full viewport height covering the
            // whole depth of the box: 40 of 400 pixels at depth 10 make 1.
            ZelOrtho box = ortho;
            viewMatrix = viewMatrix * matrixTranslate(((vectorZ * dy) / viewport.height()) *
                                                      (box.farPlane() - box.nearPlane()));
        } else {
            viewMatrix = viewMatrix * matrixTranslate(position - lastPosition_);
        }
        lastPosition_ = position;
        setCursor(GLUT_CURSOR_CROSSHAIR);
        break;
    }
    case none:
        break;
    }
    // Moved on even when no action applies, so that travel is not added to a later step.
    lastX_ = x;
    lastY_ = y;
    if (action != none)
        viewUpdated();
}
