// Rendering layer: what the bitmap fonts need to choose how a line reaches OpenGL: whether a
// display list is being recorded, and a raster move that a recorded list keeps too.
#pragma once

// True between glNewList and glEndList of the current context.
bool recordingDisplayList();

// Moves the raster position by (x, y) window pixels as glBitmap does, drawing nothing. Mesa
// records no glBitmap without pixels into a display list (it raises GL_OUT_OF_MEMORY and drops
// the move), so while recording the move goes in with one blank pixel.
void moveRasterPosition(float x, float y, bool recording);
