#include "tests/fuzz/OpenGlStandIn.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>
#include <vector>

namespace {

GLint unpackAlignment = 4;
std::vector<GLint> savedAlignments;
// Names start again at 1 once every list is deleted, as a driver hands out the lowest free
// names; names that only grew would pass any int after some million inputs.
GLuint nextListName = 1;
GLuint nextTextureName = 1;
long listCount = 0;
std::uint32_t uploadChecksum = 0;
// Where the bytes of bitmaps and list names go, so that reading them cannot be optimised away.
volatile std::uint32_t readSink = 0;

// Touches every byte, so that the sanitizer sees each read, and folds them into a checksum.
std::uint32_t readBytes(const void* data, std::size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t sum = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        sum = (sum ^ bytes[i]) * 16777619u;
    return sum;
}

std::size_t paddedRow(std::size_t rowBytes) {
    const std::size_t alignment = static_cast<std::size_t>(unpackAlignment);
    return (rowBytes + alignment - 1) / alignment * alignment;
}

// Rows of rowBytes bytes, padded to the unpack alignment; the last row unpadded.
std::size_t imageBytes(std::size_t rowBytes, GLsizei height) {
    if (rowBytes == 0 || height <= 0)
        return 0;
    return paddedRow(rowBytes) * (static_cast<std::size_t>(height) - 1) + rowBytes;
}

std::size_t bytesPerPixel(GLenum format) {
    switch (format) {
    case GL_LUMINANCE:
    case GL_ALPHA:
        return 1;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_RGB:
        return 3;
    case GL_RGBA:
        return 4;
    default:
        return 0;
    }
}

void upload(GLsizei width, GLsizei height, GLenum format, GLenum type, const void* pixels) {
    const std::size_t size = bytesPerPixel(format);
    if (type != GL_UNSIGNED_BYTE || size == 0 || pixels == nullptr || width <= 0)
        return;
    uploadChecksum =
        readBytes(pixels, imageBytes(static_cast<std::size_t>(width) * size, height)) | 1u;
}

} // namespace

std::uint32_t lastTextureUpload() {
    return uploadChecksum;
}

void resetTextureUpload() {
    uploadChecksum = 0;
}

long liveDisplayLists() {
    return listCount;
}

void glPixelStorei(GLenum name, GLint value) {
    if (name == GL_UNPACK_ALIGNMENT && (value == 1 || value == 2 || value == 4 || value == 8))
        unpackAlignment = value;
}

void glPushClientAttrib(GLbitfield) {
    savedAlignments.push_back(unpackAlignment);
}

void glPopClientAttrib() {
    if (!savedAlignments.empty()) {
        unpackAlignment = savedAlignments.back();
        savedAlignments.pop_back();
    }
}

void glPushAttrib(GLbitfield) {}
void glPopAttrib() {}
void glListBase(GLuint) {}
void glNewList(GLuint, GLenum) {}
void glEndList() {}
void glCallList(GLuint) {}
void glTexEnvi(GLenum, GLenum, GLint) {}
void glTexParameteri(GLenum, GLenum, GLint) {}
void glBindTexture(GLenum, GLuint) {}

GLuint glGenLists(GLsizei range) {
    if (range <= 0)
        return 0;
    if (listCount == 0)
        nextListName = 1;
    const GLuint first = nextListName;
    nextListName += static_cast<GLuint>(range);
    listCount += range;
    return first;
}

void glDeleteLists(GLuint, GLsizei range) {
    if (range > 0)
        listCount -= range;
}

void glGenTextures(GLsizei count, GLuint* names) {
    for (GLsizei i = 0; i < count; ++i)
        names[i] = nextTextureName++;
}

void glDeleteTextures(GLsizei, const GLuint*) {}

void glCallLists(GLsizei count, GLenum type, const GLvoid* lists) {
    if (count > 0 && type == GL_UNSIGNED_BYTE)
        readSink = readBytes(lists, static_cast<std::size_t>(count));
}

void glBitmap(GLsizei width, GLsizei height, GLfloat, GLfloat, GLfloat, GLfloat,
              const GLubyte* bitmap) {
    if (bitmap != nullptr && width > 0 && height > 0)
        readSink = readBytes(bitmap, imageBytes((static_cast<std::size_t>(width) + 7) / 8, height));
}

void glTexImage2D(GLenum, GLint, GLint, GLsizei width, GLsizei height, GLint, GLenum format,
                  GLenum type, const GLvoid* pixels) {
    upload(width, height, format, type, pixels);
}

GLint gluBuild2DMipmaps(GLenum, GLint, GLsizei width, GLsizei height, GLenum format, GLenum type,
                        const void* data) {
    upload(width, height, format, type, data);
    return 0;
}
