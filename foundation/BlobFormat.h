// Foundation layer: the layout of a compressed blob's header, the one description of it that the
// reader (foundation/Blob.h) and the build tools that write blobs share. Header-only, so that the
// tools need no library of the toolkit.
#pragma once

#include <array>
#include <cstddef>
#include <string>

// "ZELZ ", the four numbers of BlobHeader as decimal text separated by blanks, a NUL; then the
// payload.
inline constexpr char blobMagic[] = "ZELZ ";

enum BlobMethod : unsigned { blobStored = 0, blobLzf = 1, blobZlib = 2 };

struct BlobHeader {
    unsigned method = blobStored;
    unsigned packedSize = 0;   // bytes of payload after the NUL
    unsigned unpackedSize = 0; // bytes after decoding
    unsigned crc = 0;          // zlib's CRC-32 of the unpacked bytes
};

// The header's numbers in the order its text holds them.
inline std::array<unsigned*, 4> blobHeaderNumbers(BlobHeader& header) {
    return {&header.method, &header.packedSize, &header.unpackedSize, &header.crc};
}

// The header text with single blanks and its closing NUL, ready for the payload to follow.
inline std::string blobHeaderText(BlobHeader header) {
    std::string text = blobMagic;
    const char* separator = "";
    for (const unsigned* number : blobHeaderNumbers(header)) {
        text += separator + std::to_string(*number);
        separator = " ";
    }
    text.push_back('\0');
    return text;
}
