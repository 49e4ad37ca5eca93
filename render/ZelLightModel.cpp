/*
 * Keeps a copy of OpenGL's light model that changes together with the context: setters store and
 * send, get() refreshes the copy. Changes made by direct OpenGL calls stay unnoticed until get()
 * runs.
 */
#include "render/ZelLightModel.h"

#include <GL/gl.h>

ZelLightModel::ZelLightModel(bool getFromGL) {
    if (getFromGL)
        get();
}

void ZelLightModel::get() {
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient_);
    // The flags are queried as integers, then reduced to bool.
    GLint localViewer = 0;
    GLint twoSide = 0;
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &localViewer);
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSide);
    localViewer_ = localViewer != 0;
    twoSide_ = twoSide != 0;
}

void ZelLightModel::setAmbient(float red, float green, float blue, float alpha) {
    ambient_[0] = red;
    ambient_[1] = green;
    ambient_[2] = blue;
    ambient_[3] = alpha;
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient_);
}

void ZelLightModel::setLocalViewer(bool on) {
    localViewer_ = on;
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, on ? 1 : 0);
}

void ZelLightModel::setTwoSide(bool on) {
    twoSide_ = on;
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, on ? 1 : 0);
}
