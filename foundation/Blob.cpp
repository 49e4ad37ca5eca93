#include "foundation/Blob.h"

#include <liblzf/lzf.h>
#include <zlib.h>

#include <cstring>
#include <limits>

namespace {

const char blobMagic[] = "ZELZ ";
constexpr std::size_t blobMagicLength = sizeof(blobMagic) - 1;

enum BlobMethod : unsigned { blobStored = 0, blobLzf = 1, blobZlib = 2 };

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One decimal number after optional white space. Numbers that do not fit 32 bits are refused
// rather than wrapped, so a damaged header can never claim a small size by accident.
bool readNumber(const char*& text, unsigned& value) {
    while (isBlank(*text))
        ++text;
    if (*text < '0' || *text > '9')
        return false;
    unsigned long long number = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        number = number * 10 + static_cast<unsigned>(*text - '0');
        if (number > std::numeric_limits<unsigned>::max())
            return false;
    }
    value = static_cast<unsigned>(number);
    return true;
}

} // namespace

const char* parseBlobHeader(const char* blob, unsigned& method, unsigned& packedSize,
                            unsigned& unpackedSize, unsigned& crc) {
    if (blob == nullptr || std::strncmp(blob, blobMagic, blobMagicLength) != 0)
        return nullptr;
    const char* text = blob + blobMagicLength;
    unsigned numbers[4];
    for (unsigned& number : numbers)
        if (!readNumber(text, number))
            return nullptr;
    method = numbers[0];
    packedSize = numbers[1];
    unpackedSize = numbers[2];
    crc = numbers[3];
    // Anything after the fourth number up to the NUL is ignored.
    return blob + std::strlen(blob) + 1;
}

unsigned stringCrc32(const std::string& s) {
    const uLong start = crc32(0, nullptr, 0);
    return static_cast<unsigned>(
        crc32_z(start, reinterpret_cast<const Bytef*>(s.data()), s.size()));
}

bool decodeBlob(std::string& out, const void* blob) {
    unsigned method = 0, packedSize = 0, unpackedSize = 0, crc = 0;
    const char* payload =
        parseBlobHeader(static_cast<const char*>(blob), method, packedSize, unpackedSize, crc);
    if (payload == nullptr)
        return false;
    out.resize(unpackedSize);
    switch (method) {
    case blobStored:
        // A stored payload larger than the result would be copied past its end.
        if (packedSize > unpackedSize)
            return false;
        if (packedSize > 0)
            std::memcpy(&out[0], payload, packedSize);
        return stringCrc32(out) == crc;
    case blobLzf: {
        const unsigned produced = lzf_decompress(payload, packedSize, &out[0], unpackedSize);
        return stringCrc32(out) == crc && produced == unpackedSize;
    }
    case blobZlib: {
        uLongf length = unpackedSize;
        const int status = uncompress(reinterpret_cast<Bytef*>(&out[0]), &length,
                                      reinterpret_cast<const Bytef*>(payload), packedSize);
        return stringCrc32(out) == crc && status == Z_OK && length == unpackedSize;
    }
    default:
        return false;
    }
}
