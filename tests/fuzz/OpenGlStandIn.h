// Fuzz targets: the OpenGL and GLU entry points that the texture and font loaders and the fonts'
// drawing call, defined here in place of the driver's, so that the decoders run without a
// display. Every entry point that takes client memory reads exactly the bytes a driver would
// read, so a read past the decoded data is a read past its allocation, which AddressSanitizer
// reports.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

// A checksum of the pixels of the last texture upload, 0 when nothing was uploaded since the
// last reset.
std::uint32_t lastTextureUpload();
void resetTextureUpload();
// Display lists made and not deleted since the start.
long liveDisplayLists();
// Textures made and not deleted since the start.
long liveTextures();

// Size and pixel format of the last texture upload.
struct TextureUpload {
    GLsizei width = 0;
    GLsizei height = 0;
    GLenum format = 0;
};
TextureUpload lastTextureUploadSize();

// One corner given between glBegin and glEnd, with the state it was drawn in. Only the
// model-view matrix's translation is kept: it is all the fonts change.
struct DrawnCorner {
    float s, t;
    float x, y; // after the model-view translation
    bool textured;
    bool blended;
    GLuint texture; // the bound 2-D texture
};
const std::vector<DrawnCorner>& drawnCorners();
void modelViewTranslation(float& x, float& y);
// Forgets the corners drawn and loads the identity.
void resetDrawing();
bool textureEnabled();
// The first call since the start that OpenGL would refuse or ignore (a matrix or attribute
// call between glBegin and glEnd, a pop of an empty stack, a quad of fewer corners), or null.
const char* drawingFault();
// Entries on the model-view and attribute stacks.
int stackDepth();
