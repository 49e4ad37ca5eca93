/*
 * Prepares fixed-function lighting in two calls, between which the caller places its lights and
 * material.
 */
#include "render/LitSceneState.h"

#include "render/ZelLightModel.h"

#include <GL/gl.h>

void enableLitSceneState() {
    glEnable(GL_NORMALIZE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glDisable(GL_DITHER);
    glCullFace(GL_BACK);
    glClearDepth(1.0);
    glDepthRange(0.0, 1.0);
    glLoadIdentity();
}

void applyLitSceneModel(GLfloat ambient, GLenum colorMaterial) {
    ZelLightModel model(false);
    model.setAmbient(ambient, ambient, ambient, 0);
    model.setLocalViewer(false);
    model.setTwoSide(true);
    // The tracked colours are chosen before tracking is enabled, because enabling copies the
    // current colour into them at once.
    glColorMaterial(GL_FRONT_AND_BACK, colorMaterial);
    glEnable(GL_COLOR_MATERIAL);
    glShadeModel(GL_SMOOTH);
}
