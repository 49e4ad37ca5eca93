/*
 * Compresses and checksums byte strings through liblzf and zlib, and joins a payload with its text
 * header. The size and checksum of the unpacked data go into the header as given, unchecked.
 */
#include "tests/support/BlobData.h"

#include <liblzf/lzf.h>
#include <zlib.h>

std::string lzfCompress(const std::string& bytes) {
    // Incompressible input grows by about one byte in 32; leave room for that.
    std::string packed(bytes.size() + bytes.size() / 16 + 64, '\0');
    // Returns 0 when the result does not fit, which makes the resized string empty.
    const unsigned length = lzf_compress(bytes.data(), static_cast<unsigned>(bytes.size()),
                                         &packed[0], static_cast<unsigned>(packed.size()));
    packed.resize(length);
    return packed;
}

std::string zlibCompress(const std::string& bytes) {
    uLongf length = compressBound(bytes.size());
    std::string packed(length, '\0');
    // length goes in as the room in the buffer and comes back as the compressed size.
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &length,
                  reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(length);
    return packed;
}

unsigned zlibCrc32(const std::string& bytes) {
    return static_cast<unsigned>(crc32(crc32(0, nullptr, 0),
                                       reinterpret_cast<const Bytef*>(bytes.data()),
                                       static_cast<uInt>(bytes.size())));
}

std::string makeBlob(unsigned method, const std::string& payload, unsigned unpackedSize,
                     unsigned crc) {
    // Method 1, a payload of 5 bytes, unpacked size 9 and checksum 77 give "ZELZ 1 5 9 77".
    std::string blob = "ZELZ " + std::to_string(method) + " " + std::to_string(payload.size()) +
                       " " + std::to_string(unpackedSize) + " " + std::to_string(crc);
    blob.push_back('\0');
    return blob + payload;
}
