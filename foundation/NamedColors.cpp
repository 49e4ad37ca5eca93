// Foundation layer: the name tables of the named colours, fixed at build time.
#include "foundation/NamedColors.h"

const char* const colorNames[namedColorCount] = {
#define ZEL_NAMED_COLOR(name, red, green, blue) #name,
#include "foundation/NamedColorList.inc"
#undef ZEL_NAMED_COLOR
};

const ZelColor* const colorValues[namedColorCount] = {
#define ZEL_NAMED_COLOR(name, red, green, blue) &name,
#include "foundation/NamedColorList.inc"
#undef ZEL_NAMED_COLOR
};
