// Foundation layer: the 656 named colours of the X11 colour database in lowerCamelCase
// (black, lightSteelBlue, grey71 ...), generated at build time by tools/colortable. They are
// constexpr, so other globals may use them during static initialisation.
#pragma once

#include "foundation/ZelColor.h"

#define ZEL_NAMED_COLOR(name, red, green, blue)                                                    \
    inline constexpr ZelColor name{red, green, blue, 1.0};
#include "foundation/NamedColorList.inc"
#undef ZEL_NAMED_COLOR

inline constexpr int namedColorCount = 656;

// Names and constants in ascending strcmp order; entry i of both describes one colour.
extern const char* const colorNames[namedColorCount];
extern const ZelColor* const colorValues[namedColorCount];
