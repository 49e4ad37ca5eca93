// Foundation layer: the text headers that open the data formats compiled into the programs
// ("ZELZ" blobs, "ZELT" images, "ZELF" and "ZELU" fonts): a magic word, numbers, then a NUL.
#pragma once

#include <cstddef>

// The header text at the start of data, which must begin with magic and end at a NUL within
// size bytes. Gives the text after the magic, with payload at the byte after the NUL; null when
// data is null or holds no such header.
const char* headerFields(const char* data, std::size_t size, const char* magic,
                         const char*& payload);
