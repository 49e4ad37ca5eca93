/*
 * Queries the current context for strings and integers and joins them into one aligned text block.
 * The small helpers turn each answer into text that can be appended directly.
 */
#include "render/OpenGlInfo.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

std::string glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    // glGetString gives null on failure, for instance without a current context, and a std::string
    // must not be built from null.
    return text ? reinterpret_cast<const char*>(text) : "";
}

GLint glInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

} // namespace

std::string intToString(int value) {
    // The longest int text, -2147483648, takes 11 characters and a NUL.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string openGlInfo() {
    std::string report;
    report += "          Vendor : " + glText(GL_VENDOR) + "\n";
    report += "        Renderer : " + glText(GL_RENDERER) + "\n";
    report += "         Version : " + glText(GL_VERSION) + "\n";
    const GLint doubleBuffer = glInteger(GL_DOUBLEBUFFER);
    const GLint rgbaMode = glInteger(GL_RGBA_MODE);
    const GLint depthBits = glInteger(GL_DEPTH_BITS);
    const GLint stencilBits = glInteger(GL_STENCIL_BITS);
    report += std::string("Double-buffering : ") + (doubleBuffer ? "" : "not ") + "supported.\n";
    report += std::string("       RGBA mode : ") + (rgbaMode ? "" : "not ") + "enabled.\n";
    report += "    Depth buffer : " + intToString(depthBits) + " bit-planes.\n";
    report += "  Stencil buffer : " + intToString(stencilBits) + " bit-planes.";
    return report;
}
