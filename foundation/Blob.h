// Foundation layer: reads the compressed blobs compiled into the programs ("ZELZ" header, then
// a stored, LZF or zlib payload) into a byte buffer and checks them with a CRC-32.
#pragma once

#include <cstddef>
#include <string>

// Limits a header must keep before anything is allocated. The largest blob of the programs
// (the Unicode font) unpacks to about 1.1 MB. Neither compressor can expand data further than
// its ratio: a zlib stream yields at most 1032 bytes a byte, an LZF stream 88 (264 bytes from
// a three-byte back reference).
constexpr unsigned maxBlobUnpackedSize = 64u << 20;
constexpr unsigned maxZlibRatio = 1032;
constexpr unsigned maxLzfRatio = 88;

// Decodes the blob into out; true only when the bytes are decoded and verified. A header that
// cannot be read, or whose sizes break the limits above, leaves out untouched; after any later
// failure out is exactly the unpacked size long, zero-filled where nothing was decoded, so the
// result never depends on what out held before. The blob is trusted to hold its payload.
bool decodeBlob(std::string& out, const void* blob);
// The same for a blob of size bytes, which is refused, without a read past them, when the
// header has no NUL within them or its packed size exceeds the bytes after the header.
bool decodeBlob(std::string& out, const void* blob, std::size_t size);

// Checks the "ZELZ " magic and reads method, packed size, unpacked size and CRC-32. Returns the
// address of the payload (the byte after the header's NUL), or null for a malformed header.
const char* parseBlobHeader(const char* blob, unsigned& method, unsigned& packedSize,
                            unsigned& unpackedSize, unsigned& crc);

// zlib's CRC-32 of all bytes of s; 0 for an empty string.
unsigned stringCrc32(const std::string& s);
