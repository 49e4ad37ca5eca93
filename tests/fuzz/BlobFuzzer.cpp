// Fuzz target: the blob reader on arbitrary bytes of a known length.
#include "foundation/Blob.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdint>
#include <string>

// decodeBlob must give the same verdict and bytes whatever its output string held, so the input is
// decoded twice and the runs compared. Rejected input ends after the verdict check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fresh;
    const bool decoded = decodeBlob(fresh, data, size);
    // What out held before must change nothing.
    std::string stale(100, '\xAA');
    fuzzCheck(decodeBlob(stale, data, size) == decoded, "the result ignores out's old bytes");
    if (!decoded)
        return 0;
    fuzzCheck(stale == fresh, "the bytes ignore out's old bytes");
    unsigned method, packed, unpacked, crc;
    // parseBlobHeader is given no size, so it runs only on bytes that decodeBlob has already
    // accepted; the checks below hold the decoded bytes against this header.
    fuzzCheck(parseBlobHeader(reinterpret_cast<const char*>(data), method, packed, unpacked, crc) !=
                  nullptr,
              "a decoded blob has a header");
    fuzzCheck(fresh.size() == unpacked, "a decoded blob has its unpacked size");
    fuzzCheck(stringCrc32(fresh) == crc, "a decoded blob has its CRC");
    fuzzCheck(unpacked <= maxBlobUnpackedSize, "a decoded blob keeps the size limit");
    return 0;
}
