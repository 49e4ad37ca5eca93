/*
 * Takes the place of OpenGL and GLU for code that draws fonts and loads textures, without a window
 * or driver. Calls that carry pixels, bitmaps or list names read those bytes, so a wrong size or
 * pointer shows up as a bad read. Drawing calls keep a small global state and turn vertices into
 * recorded corners, while misuse is kept as the first fault. Tests then query the corners, upload,
 * fault, stack depth and live names, and state lasts from one input to the next unless it is reset
 * or undone.
 */
#include "tests/fuzz/OpenGlStandIn.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>
#include <set>
#include <vector>

namespace {

GLint unpackAlignment = 4;
std::vector<GLint> savedAlignments;
// Names start again at 1 once every list is deleted, as a driver hands out the lowest free
// names; names that only grew would pass any int after some million inputs.
GLuint nextListName = 1;
GLuint nextTextureName = 1;
long listCount = 0;
std::set<GLuint> textureNames;
// Zero means no upload since the last reset; upload() sets the lowest bit so that a real checksum
// is never zero.
std::uint32_t uploadChecksum = 0;
TextureUpload uploadSize;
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

// What the fonts' drawing changes: the model-view translation, two enables, the bound texture.
struct Translation {
    float x = 0, y = 0;
};
// Both flags are stored whatever the mask says; the mask decides in glPopAttrib whether they are
// put back.
struct SavedAttributes {
    GLbitfield mask;
    bool texture2d;
    bool blend;
};
// The least depths OpenGL guarantees (the model-view stack counts the current matrix).
constexpr std::size_t modelViewStackDepth = 32;
constexpr std::size_t attributeStackDepth = 16;
Translation modelView;
std::vector<Translation> savedMatrices;
std::vector<SavedAttributes> savedAttributes;
bool texture2dEnabled = false;
bool blendEnabled = false;
GLuint boundTexture = 0;
bool insideBeginEnd = false;
GLenum primitive = 0;
// Index in corners where the current primitive begins, so that glEnd counts its own corners only.
std::size_t primitiveStart = 0;
float currentS = 0, currentT = 0;
std::vector<DrawnCorner> corners;
const char* firstFault = nullptr;

// Keeps the first fault, since later ones are often its consequences. Only the pointer is stored,
// so the text must outlive the call, as the string literals passed here do.
void noteFault(const char* what) {
    if (firstFault == nullptr)
        firstFault = what;
}

// OpenGL refuses, and ignores, state changes between glBegin and glEnd.
bool stateChangeAllowed(const char* call) {
    if (insideBeginEnd)
        noteFault(call);
    return !insideBeginEnd;
}

// Capabilities other than these two are dropped without a fault.
void setEnabled(GLenum capability, bool enabled) {
    if (capability == GL_TEXTURE_2D)
        texture2dEnabled = enabled;
    else if (capability == GL_BLEND)
        blendEnabled = enabled;
}

// Rounds up to the next multiple of the alignment: 5 bytes at alignment 4 give (5 + 3) / 4 * 4 =
// 8.
std::size_t paddedRow(std::size_t rowBytes) {
    const std::size_t alignment = static_cast<std::size_t>(unpackAlignment);
    return (rowBytes + alignment - 1) / alignment * alignment;
}

// Rows of rowBytes bytes, padded to the unpack alignment; the last row unpadded.
std::size_t imageBytes(std::size_t rowBytes, GLsizei height) {
    if (rowBytes == 0 || height <= 0)
        return 0;
    // Three rows of 5 bytes at alignment 4 take 8 * 2 + 5 = 21 bytes. Counting padding after the
    // last row would report a read past the end of a correctly sized buffer.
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
        // Zero marks a format whose size is not known here; upload() then reads nothing.
        return 0;
    }
}

void upload(GLsizei width, GLsizei height, GLenum format, GLenum type, const void* pixels) {
    const std::size_t size = bytesPerPixel(format);
    // A call turned away here leaves the checksum and size of the previous upload in place. Null
    // pixels are legal in OpenGL, which then allocates the texture without filling it.
    if (type != GL_UNSIGNED_BYTE || size == 0 || pixels == nullptr || width <= 0)
        return;
    uploadChecksum =
        readBytes(pixels, imageBytes(static_cast<std::size_t>(width) * size, height)) | 1u;
    uploadSize = {width, height, format};
}

} // namespace

std::uint32_t lastTextureUpload() {
    return uploadChecksum;
}

// Clears the checksum alone; the size still describes the last upload, so it is meaningful only
// while the checksum is not zero.
void resetTextureUpload() {
    uploadChecksum = 0;
}

long liveDisplayLists() {
    return listCount;
}

long liveTextures() {
    return static_cast<long>(textureNames.size());
}

TextureUpload lastTextureUploadSize() {
    return uploadSize;
}

const std::vector<DrawnCorner>& drawnCorners() {
    return corners;
}

// primitiveStart goes back to 0 with the corners, as glEnd's unsigned subtraction would wrap if it
// stayed beyond their end. Enables, binding, both stacks and the first fault are kept.
void resetDrawing() {
    corners.clear();
    primitiveStart = 0;
    modelView = Translation();
}

void modelViewTranslation(float& x, float& y) {
    x = modelView.x;
    y = modelView.y;
}

bool textureEnabled() {
    return texture2dEnabled;
}

const char* drawingFault() {
    return firstFault;
}

// Adds the matrix and attribute stacks; equal values before and after a drawing call show that its
// pushes and pops balance. Saved unpack alignments are not counted.
int stackDepth() {
    return static_cast<int>(savedMatrices.size() + savedAttributes.size());
}

void glPixelStorei(GLenum name, GLint value) {
    // Other values are ignored, as OpenGL does; this also keeps paddedRow from dividing by zero.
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

void glPushAttrib(GLbitfield mask) {
    if (!stateChangeAllowed("glPushAttrib between glBegin and glEnd"))
        return;
    if (savedAttributes.size() == attributeStackDepth) {
        noteFault("attribute stack overflow");
        return;
    }
    savedAttributes.push_back({mask, texture2dEnabled, blendEnabled});
}

void glPopAttrib() {
    if (!stateChangeAllowed("glPopAttrib between glBegin and glEnd"))
        return;
    if (savedAttributes.empty()) {
        noteFault("attribute stack underflow");
        return;
    }
    const SavedAttributes saved = savedAttributes.back();
    savedAttributes.pop_back();
    // The entry is popped in either case, but the enables return only if the matching push asked
    // for them.
    if (saved.mask & GL_ENABLE_BIT) {
        texture2dEnabled = saved.texture2d;
        blendEnabled = saved.blend;
    }
}

void glEnable(GLenum capability) {
    if (stateChangeAllowed("glEnable between glBegin and glEnd"))
        setEnabled(capability, true);
}

void glDisable(GLenum capability) {
    if (stateChangeAllowed("glDisable between glBegin and glEnd"))
        setEnabled(capability, false);
}

void glPushMatrix() {
    if (!stateChangeAllowed("glPushMatrix between glBegin and glEnd"))
        return;
    // The current matrix takes one of the 32 places, so 31 pushes succeed and the next is a fault
    // that saves nothing.
    if (savedMatrices.size() + 1 == modelViewStackDepth) {
        noteFault("model-view stack overflow");
        return;
    }
    savedMatrices.push_back(modelView);
}

void glPopMatrix() {
    if (!stateChangeAllowed("glPopMatrix between glBegin and glEnd"))
        return;
    if (savedMatrices.empty()) {
        noteFault("model-view stack underflow");
        return;
    }
    modelView = savedMatrices.back();
    savedMatrices.pop_back();
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat) {
    if (!stateChangeAllowed("glTranslatef between glBegin and glEnd"))
        return;
    // Translations add up, and with no scaling or rotation tracked, two sums are the whole matrix.
    modelView.x += x;
    modelView.y += y;
}

void glBegin(GLenum mode) {
    if (insideBeginEnd) {
        noteFault("glBegin between glBegin and glEnd");
        return;
    }
    insideBeginEnd = true;
    primitive = mode;
    primitiveStart = corners.size();
}

void glEnd() {
    if (!insideBeginEnd) {
        noteFault("glEnd without glBegin");
        return;
    }
    insideBeginEnd = false;
    // Only this primitive's corners count: starting at 8 and ending at 14 leaves 6, and 6 % 4 = 2
    // is a fault.
    if (primitive == GL_QUADS && (corners.size() - primitiveStart) % 4 != 0)
        noteFault("a quad of fewer than four corners");
}

// Allowed inside and outside glBegin and glEnd, so nothing is checked; the pair applies to each
// following vertex until it is replaced.
void glTexCoord2fv(const GLfloat* st) {
    currentS = st[0];
    currentT = st[1];
}

void glVertex2sv(const GLshort* xy) {
    if (!insideBeginEnd) {
        noteFault("a vertex outside glBegin and glEnd");
        return;
    }
    // Stores the position after translation, so (3, 5) under a translation of (10, 0) becomes (13,
    // 5), together with the state at that moment; later changes do not alter it.
    corners.push_back({currentS, currentT, modelView.x + xy[0], modelView.y + xy[1],
                       texture2dEnabled, blendEnabled, boundTexture});
}

void glListBase(GLuint) {}
// Lists record nothing: calls between glNewList and glEndList take effect at once, so bitmap bytes
// are read while a list is being built.
void glNewList(GLuint, GLenum) {}
void glEndList() {}
void glCallList(GLuint) {}
void glTexEnvi(GLenum, GLenum, GLint) {}
void glTexParameteri(GLenum, GLenum, GLint) {}

void glBindTexture(GLenum target, GLuint name) {
    if (stateChangeAllowed("glBindTexture between glBegin and glEnd") && target == GL_TEXTURE_2D)
        boundTexture = name;
}

GLuint glGenLists(GLsizei range) {
    if (range <= 0)
        return 0;
    if (listCount == 0)
        nextListName = 1;
    // Ranges are consecutive: with no lists alive, asking for 256 returns 1 and a following
    // request starts at 257.
    const GLuint first = nextListName;
    nextListName += static_cast<GLuint>(range);
    listCount += range;
    return first;
}

// Only the count is tracked, not the names, so liveDisplayLists returns to its old value when the
// deleted ranges add up to the generated ones.
void glDeleteLists(GLuint, GLsizei range) {
    if (range > 0)
        listCount -= range;
}

void glGenTextures(GLsizei count, GLuint* names) {
    if (textureNames.empty())
        nextTextureName = 1;
    for (GLsizei i = 0; i < count; ++i) {
        names[i] = nextTextureName++;
        textureNames.insert(names[i]);
    }
}

void glDeleteTextures(GLsizei count, const GLuint* names) {
    for (GLsizei i = 0; i < count; ++i) {
        // Deleting the bound texture binds the default one.
        if (textureNames.erase(names[i]) != 0 && boundTexture == names[i])
            boundTexture = 0;
    }
}

void glCallLists(GLsizei count, GLenum type, const GLvoid* lists) {
    // With this type one name is one byte, so count is also the number of bytes to read.
    if (count > 0 && type == GL_UNSIGNED_BYTE)
        readSink = readBytes(lists, static_cast<std::size_t>(count));
}

void glBitmap(GLsizei width, GLsizei height, GLfloat, GLfloat, GLfloat, GLfloat,
              const GLubyte* bitmap) {
    // A bitmap has one bit a pixel, rounded up to whole bytes: width 10 gives (10 + 7) / 8 = 2
    // bytes a row before padding.
    if (bitmap != nullptr && width > 0 && height > 0)
        readSink = readBytes(bitmap, imageBytes((static_cast<std::size_t>(width) + 7) / 8, height));
}

void glTexImage2D(GLenum, GLint, GLint, GLsizei width, GLsizei height, GLint, GLenum format,
                  GLenum type, const GLvoid* pixels) {
    upload(width, height, format, type, pixels);
}

GLint gluBuild2DMipmaps(GLenum, GLint, GLsizei width, GLsizei height, GLenum format, GLenum type,
                        const void* data) {
    // Builds no smaller levels and does not rescale, so the recorded size is the caller's own;
    // returning 0 is GLU's sign of success.
    upload(width, height, format, type, data);
    return 0;
}
