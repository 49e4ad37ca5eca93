// Foundation layer: reads the compressed blobs compiled into the programs ("ZELZ" header, then
// a stored, LZF or zlib payload) into a byte buffer and checks them with a CRC-32.
#pragma once

#include <string>

// Decodes the blob into out. Once the header is read, out is exactly the unpacked size long,
// also when decoding or the CRC check fails; true only when the bytes are decoded and verified.
bool decodeBlob(std::string& out, const void* blob);

// Checks the "ZELZ " magic and reads method, packed size, unpacked size and CRC-32. Returns the
// address of the payload (the byte after the header's NUL), or null for a malformed header.
const char* parseBlobHeader(const char* blob, unsigned& method, unsigned& packedSize,
                            unsigned& unpackedSize, unsigned& crc);

// zlib's CRC-32 of all bytes of s; 0 for an empty string.
unsigned stringCrc32(const std::string& s);
