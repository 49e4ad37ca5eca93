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

// The payload's address, or null, when header may hold part of the numbers.
const char* parseHeader(const char* blob, std::size_t size, BlobHeader& header) {
    const char* payload = nullptr;
    const char* text = headerFields(blob, size, blobMagic, payload);
    if (text == nullptr)
        return nullptr;
    for (unsigned* number : blobHeaderNumbers(header))
        if (!readNumber(text, *number))
            return nullptr;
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
    BlobHeader header;
    const char* payload = parseHeader(blob, size, header);
    if (payload == nullptr || !withinLimits(header.method, header.packedSize, header.unpackedSize))
        return false;
    if (header.packedSize > size - static_cast<std::size_t>(payload - blob))
        return false;
    out.assign(header.unpackedSize, '\0');
    switch (header.method) {
    case blobStored:
        // A stored payload larger than the result would be copied past its end.
        if (header.packedSize > header.unpackedSize)
            return false;
        if (header.packedSize > 0)
            std::memcpy(&out[0], payload, header.packedSize);
        return stringCrc32(out) == header.crc;
    case blobLzf: {
        const unsigned produced =
            lzf_decompress(payload, header.packedSize, &out[0], header.unpackedSize);
        // lzf_decompress also reports 0 for a payload it cannot fit into no bytes at all, so an
        // empty result is only the empty payload.
        const bool complete =
            produced == header.unpackedSize && (header.unpackedSize != 0 || header.packedSize == 0);
        return stringCrc32(out) == header.crc && complete;
    }
    case blobZlib: {
        uLongf length = header.unpackedSize;
        const int status = uncompress(reinterpret_cast<Bytef*>(&out[0]), &length,
                                      reinterpret_cast<const Bytef*>(payload), header.packedSize);
        return stringCrc32(out) == header.crc && status == Z_OK && length == header.unpackedSize;
    }
    default:
        return false;
    }
}

} // namespace

const char* parseBlobHeader(const char* blob, unsigned& method, unsigned& packedSize,
                            unsigned& unpackedSize, unsigned& crc) {
    BlobHeader header;
    const char* payload = parseHeader(blob, std::numeric_limits<std::size_t>::max(), header);
    // A malformed header leaves the numbers as they were.
    if (payload == nullptr)
        return nullptr;
    method = header.method;
    packedSize = header.packedSize;
    unpackedSize = header.unpackedSize;
    crc = header.crc;
    return payload;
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
