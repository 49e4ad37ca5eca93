// Rendering layer: a text report on the current OpenGL context, and the integer text helper
// it is built with.
#pragma once

#include <string>

// Seven lines (vendor, renderer, version, double-buffering, RGBA, depth and stencil bits);
// the last has no line feed.
std::string openGlInfo();
std::string intToString(int value);
