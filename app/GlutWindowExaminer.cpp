#include "app/GlutWindowExaminer.h"

#include <GL/freeglut.h>

#include <cmath>

GlutWindowExaminer::GlutWindowExaminer(const std::string& title, int width, int height, int x,
                                       int y, unsigned displayMode)
    : GlutWindow(title, width, height, x, y, displayMode) {}

void GlutWindowExaminer::opened() {
    GlutWindow::opened();
    viewChanged(viewMatrix, viewInverse);
}

void GlutWindowExaminer::closed() {
    GlutWindow::closed();
}

void GlutWindowExaminer::menu(int value) {
    GlutWindow::menu(value);
}

void GlutWindowExaminer::reshape(int newWidth, int newHeight) {
    GlutWindow::reshape(newWidth, newHeight);
    ortho.fit(newWidth, newHeight);
    viewChanged(viewMatrix, viewInverse);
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
    return viewInverse * v - viewInverse * vector0;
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
    viewInverse = viewMatrix.inverse();
    postRedisplay();
    viewChanged(viewMatrix, viewInverse);
}

void GlutWindowExaminer::keyboard(unsigned char key, int x, int y) {
    const double zoomIn = 1.2;
    const double zoomOut = 0.8333333333333334;
    const double panStep = 0.1;
    const double rotateStep = 10.0;
    switch (key) {
    case 'i':
        if (zoomEnabled)
            viewMatrix = matrixScale(zoomIn) * viewMatrix;
        break;
    case 'o':
        if (zoomEnabled)
            viewMatrix = matrixScale(zoomOut) * viewMatrix;
        break;
    case 'm':
        if (panEnabled)
            viewMatrix = viewMatrix * matrixTranslate(vectorX * panStep);
        break;
    case 'n':
        if (panEnabled)
            viewMatrix = viewMatrix * matrixTranslate(vectorX * -panStep);
        break;
    case 'g':
        if (panEnabled)
            viewMatrix = viewMatrix * matrixTranslate(vectorY * panStep);
        break;
    case 'b':
        if (panEnabled)
            viewMatrix = viewMatrix * matrixTranslate(vectorY * -panStep);
        break;
    case 'f':
        if (panEnabled)
            viewMatrix = viewMatrix * matrixTranslate(vectorZ * panStep);
        break;
    case 'v':
        if (panEnabled)
            viewMatrix = viewMatrix * matrixTranslate(vectorZ * -panStep);
        break;
    case 'a':
        if (rotateEnabled)
            viewMatrix = matrixRotate(objectAxisX(), rotateStep) * viewMatrix;
        break;
    case 'z':
        if (rotateEnabled)
            viewMatrix = matrixRotate(objectAxisX(), -rotateStep) * viewMatrix;
        break;
    case 'x':
        if (rotateEnabled)
            viewMatrix = matrixRotate(objectAxisY(), rotateStep) * viewMatrix;
        break;
    case 'c':
        if (rotateEnabled)
            viewMatrix = matrixRotate(objectAxisY(), -rotateStep) * viewMatrix;
        break;
    case 27:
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
    lastX = x;
    lastY = y;
    if (!anyButtonDown()) {
        // Idle animation pauses while a button is held; a tick keeps running.
        savedIdle = getIdle();
        setIdle(false);
        savedCursor = getCursor();
    }
    bool* flag = button == GLUT_LEFT_BUTTON     ? &leftDown
                 : button == GLUT_MIDDLE_BUTTON ? &middleDown
                 : button == GLUT_RIGHT_BUTTON  ? &rightDown
                                                : nullptr;
    if (state == GLUT_UP) {
        if (flag)
            *flag = false;
    } else {
        center = rotationCenter(x, y, viewPosition(x, y), viewMatrix, viewInverse);
        if (flag)
            *flag = true;
    }
    if (!anyButtonDown()) {
        setIdle(savedIdle);
        setCursor(savedCursor);
    }
    lastPosition = viewPosition(x, y);
}

void GlutWindowExaminer::motion(int x, int y) {
    const int dx = x - lastX;
    const int dy = y - lastY;
    if (dx == 0 && dy == 0)
        return;

    enum Action { none, rotate, zoom, pan };
    Action action = none;
    if (mode == 1) {
        // Modifiers as sampled at the last key or button event.
        const bool zooming = zoomEnabled && rightDown && ctrl();
        const bool panning = panEnabled && rightDown && shift() && !zooming;
        if (rotateEnabled && rightDown)
            action = zooming ? zoom : panning ? pan : rotate;
        else
            action = zooming ? zoom : panning ? pan : none;
    } else {
        const bool zooming = zoomEnabled && (middleDown || (leftDown && rightDown));
        const bool panning = panEnabled && rightDown && !zooming;
        if (rotateEnabled && leftDown)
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
            angle = -dy / (viewport.height() + 1.0) * 720.0;
        } else {
            axis = cross(ZelVector(dx, -dy, 0.0), vectorZ);
            angle = axis.length() / (viewport.width() + 1.0) * 180.0;
        }
        viewMatrix = ((matrixTranslate(-center) * matrixRotate(objectDirection(axis), angle)) *
                      matrixTranslate(center)) *
                     viewMatrix;
        setCursor(GLUT_CURSOR_CYCLE);
        break;
    }
    case zoom: {
        // Dragging down enlarges; 100 pixels give a factor of e.
        const double s = std::exp(0.01 * dy);
        viewMatrix =
            ((matrixTranslate(-center) * matrixScale(s)) * matrixTranslate(center)) * viewMatrix;
        setCursor(GLUT_CURSOR_UP_DOWN);
        break;
    }
    case pan: {
        const ZelVector position = viewPosition(x, y);
        if (alt()) {
            ZelOrtho box = ortho;
            viewMatrix = viewMatrix * matrixTranslate(((vectorZ * dy) / viewport.height()) *
                                                      (box.farPlane() - box.nearPlane()));
        } else {
            viewMatrix = viewMatrix * matrixTranslate(position - lastPosition);
        }
        lastPosition = position;
        setCursor(GLUT_CURSOR_CROSSHAIR);
        break;
    }
    case none:
        break;
    }
    lastX = x;
    lastY = y;
    if (action != none)
        viewUpdated();
}
