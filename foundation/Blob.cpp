#include "foundation/Blob.h"

#include "foundation/BlobFormat.h"
#include "foundation/HeaderText.h"

#include <liblzf/lzf.h>
#include <zlib.h>

#include <cstring>
#include <limits>

namespace {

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

const char* parseHeader(const char* blob, std::size_t size, unsigned& method, unsigned& packedSize,
                        unsigned& unpackedSize, unsigned& crc) {
    const char* payload = nullptr;
    const char* text = headerFields(blob, size, blobMagic, payload);
    if (text == nullptr)
        return nullptr;
    BlobHeader header;
    for (unsigned* number : blobHeaderNumbers(header))
        if (!readNumber(text, *number))
            return nullptr;
    method = header.method;
    packedSize = header.packedSize;
    unpackedSize = header.unpackedSize;
    crc = header.crc;
    // Anything after the last number up to the NUL is ignored.
    return payload;
}

// Whether the output the header announces could come from its payload at all.
bool withinLimits(unsigned method, unsigned packedSize, unsigned unpackedSize) {
    if (unpackedSize > maxBlobUnpackedSize)
        return false;
    switch (method) {
    case blobLzf:
        return unpackedSize <= static_cast<unsigned long long>(packedSize) * maxLzfRatio;
    case blobZlib:
        return unpackedSize <= static_cast<unsigned long long>(packedSize) * maxZlibRatio;
    default:
        return true;
    }
}

bool decode(std::string& out, const char* blob, std::size_t size) {
    unsigned method = 0, packedSize = 0, unpackedSize = 0, crc = 0;
    const char* payload = parseHeader(blob, size, method, packedSize, unpackedSize, crc);
    if (payload == nullptr || !withinLimits(method, packedSize, unpackedSize))
        return false;
    if (packedSize > size - static_cast<std::size_t>(payload - blob))
        return false;
    out.assign(unpackedSize, '\0');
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
        // lzf_decompress also reports 0 for a payload it cannot fit into no bytes at all, so an
        // empty result is only the empty payload.
        const bool complete = produced == unpackedSize && (unpackedSize != 0 || packedSize == 0);
        return stringCrc32(out) == crc && complete;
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

} // namespace

const char* parseBlobHeader(const char* blob, unsigned& method, unsigned& packedSize,
                            unsigned& unpackedSize, unsigned& crc) {
    return parseHeader(blob, std::numeric_limits<std::size_t>::max(), method, packedSize,
                       unpackedSize, crc);
}

unsigned stringCrc32(const std::string& s) {
    const uLong start = crc32(0, nullptr, 0);
    return static_cast<unsigned>(
        crc32_z(start, reinterpret_cast<const Bytef*>(s.data()), s.size()));
}

bool decodeBlob(std::string& out, const void* blob) {
    // Without a length the payload is trusted to follow the header whole.
    return decode(out, static_cast<const char*>(blob), std::numeric_limits<std::size_t>::max());
}

bool decodeBlob(std::string& out, const void* blob, std::size_t size) {
    return decode(out, static_cast<const char*>(blob), size);
}
