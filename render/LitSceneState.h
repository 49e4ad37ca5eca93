// Rendering layer: the OpenGL state every lit program starts its scene from, set in its
// opened handler before its lights, so that they stay fixed relative to the viewer, and the light
// model and colour material they all finish with.
#pragma once

#include <GL/gl.h>

// Depth test, back-face culling, normalisation and lighting on, dithering off, depth cleared
// to 1 over the full range, and the identity as model-view matrix.
void enableLitSceneState();

// After the lights and the material: a light model with a grey global ambient of this level
// (alpha 0), a distant viewer and both sides lit, and the current colour standing in for the
// material's colours that colorMaterial names (GL_DIFFUSE, GL_AMBIENT_AND_DIFFUSE), smoothly
// shaded.
void applyLitSceneModel(GLfloat ambient, GLenum colorMaterial);
