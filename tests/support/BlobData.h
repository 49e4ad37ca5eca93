// Test data for the blob reader made by the real compressors (liblzf and zlib), never by the
// toolkit's own code, and the "ZELZ" header in front of it.
#pragma once

#include <string>

// liblzf's lzf_compress of bytes; empty when liblzf cannot compress them.
std::string lzfCompress(const std::string& bytes);
// zlib's compress2 at the best level.
std::string zlibCompress(const std::string& bytes);
// zlib's crc32 of bytes.
unsigned zlibCrc32(const std::string& bytes);
// "ZELZ <method> <packed> <unpacked> <crc>", a NUL, then the payload; packed is its size.
std::string makeBlob(unsigned method, const std::string& payload, unsigned unpackedSize,
                     unsigned crc);
