// Rendering layer: the OpenGL state every lit program starts its scene from, set in its
// opened handler before its lights, so that they stay fixed relative to the viewer.
#pragma once

// Depth test, back-face culling, normalisation and lighting on, dithering off, depth cleared
// to 1 over the full range, and the identity as model-view matrix.
void enableLitSceneState();
