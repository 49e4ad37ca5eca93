#include "render/LitSceneState.h"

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
