// Fuzz targets: the OpenGL and GLU entry points that the texture and font loaders call, defined
// here in place of the driver's, so that the decoders run without a display. Every entry point
// that takes client memory reads exactly the bytes a driver would read, so a read past the
// decoded data is a read past its allocation, which AddressSanitizer reports.
#pragma once

#include <cstdint>

// A checksum of the pixels of the last texture upload, 0 when nothing was uploaded since the
// last reset.
std::uint32_t lastTextureUpload();
void resetTextureUpload();
// Display lists made and not deleted since the start.
long liveDisplayLists();
