/*
 * Tests the decoding of blobs: a text header with the magic ZELZ, a method, the packed size, the
 * unpacked size and a CRC, ended by a NUL and followed by the payload. Method 0 is stored, 1 is
 * LZF and 2 is zlib. The tests build blobs from known bytes, decode them and look at the return
 * value and at what is left in the output string. That second part separates two kinds of failure:
 * a blob refused up front leaves the output alone, while a payload that fails to decode leaves it
 * at the unpacked size.
 */
#include "foundation/Blob.h"

#include "tests/support/BlobData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Compressible text followed by every byte value, NULs included.
std::string sampleBytes() {
    // The text is 200 lines of 22 bytes, 4400 in all, and the loop after it adds 768 more, which
    // makes 5168.
    std::string bytes;
    for (int i = 0; i < 200; ++i)
        bytes += "the quick brown fox " + std::to_string(i % 7) + "\n";
    // 37 is odd, so i * 37 runs through all 256 values in each block of 256. i / 256 shifts each
    // block by one: they start with 0, 1 and 2.
    for (int i = 0; i < 256 * 3; ++i)
        bytes.push_back(static_cast<char>((i * 37 + i / 256) & 0xFF));
    return bytes;
}

// Put into the output before a call. Its 14 characters tell an output left alone from one that was
// cleared or resized.
const std::string untouched = "left as it was";

} // namespace

TEST(Blob, DecodesStoredLzfAndZlibPayloadsOfTheRealTools) {
    const std::string bytes = sampleBytes();
    const std::string lzf = lzfCompress(bytes);
    const std::string zlib = zlibCompress(bytes);
    ASSERT_FALSE(lzf.empty());
    ASSERT_FALSE(zlib.empty());
    // Payloads smaller than the input make sure that the decoders have real compression to undo.
    ASSERT_LT(lzf.size(), bytes.size());
    ASSERT_LT(zlib.size(), bytes.size());
    const unsigned size = static_cast<unsigned>(bytes.size());
    const unsigned crc = zlibCrc32(bytes);
    const struct {
        unsigned method;
        std::string payload;
    } cases[] = {{0, bytes}, {1, lzf}, {2, zlib}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        std::string out = untouched;
        EXPECT_TRUE(decodeBlob(out, makeBlob(c.method, c.payload, size, crc).data()));
        EXPECT_EQ(out, bytes);
    }
}

TEST(Blob, StringCrc32IsZlibsChecksum) {
    EXPECT_EQ(stringCrc32(""), 0u);
    // The well-known check value of CRC-32 for these nine digits, which does not depend on the
    // zlib helper compared with below.
    EXPECT_EQ(stringCrc32("123456789"), 0xCBF43926u);
    const std::string bytes = sampleBytes();
    EXPECT_EQ(stringCrc32(bytes), zlibCrc32(bytes));
}

TEST(Blob, HeaderGivesTheNumbersAndThePayloadAddress) {
    // The words after the fourth number are skipped up to the NUL. The payload holds a NUL of its
    // own, so its address must come from the first one.
    const std::string blob =
        std::string("ZELZ 2 58394 66304 1367781179 made by hand") + '\0' + std::string("x\0y", 3);
    // None of the four fields is 9, so each comparison below also proves that the parser wrote
    // that variable.
    unsigned method = 9, packed = 9, unpacked = 9, crc = 9;
    const char* payload = parseBlobHeader(blob.data(), method, packed, unpacked, crc);
    EXPECT_EQ(payload, blob.data() + blob.find('\0') + 1);
    EXPECT_EQ(method, 2u);
    EXPECT_EQ(packed, 58394u);
    EXPECT_EQ(unpacked, 66304u);
    EXPECT_EQ(crc, 1367781179u);
}

TEST(Blob, MalformedHeadersFailAndLeaveOutUntouched) {
    const std::string payload = "abc";
    const std::string good = makeBlob(0, payload, 3, zlibCrc32(payload));
    // substr(4) keeps the space after the magic and substr(5) drops it, which gives one header
    // with a tab in its place and one with no separator. The hand-written ones lack the CRC, have
    // a letter for it, or hold a number out of range: 4294967299 is 2^32 + 3 and would wrap to 3,
    // the payload's true size.
    const std::string headers[] = {
        "ZELX" + good.substr(4),
        "zelz" + good.substr(4),
        "ZELZ\t" + good.substr(5),
        "ZELZ" + good.substr(5),
        std::string("ZELZ 0 3 3") + '\0' + payload,
        std::string("ZELZ 0 3 3 x") + '\0' + payload,
        // A number beyond 32 bits is refused, not wrapped to a small size.
        std::string("ZELZ 0 3 4294967299 0") + '\0' + payload,
        std::string("ZELZ 0 3 -1 0") + '\0' + payload,
        std::string(""),
    };
    for (const std::string& blob : headers) {
        SCOPED_TRACE(blob.substr(0, blob.find('\0')));
        std::string out = untouched;
        unsigned method, packed, unpacked, crc;
        EXPECT_EQ(parseBlobHeader(blob.c_str(), method, packed, unpacked, crc), nullptr);
        EXPECT_FALSE(decodeBlob(out, blob.c_str()));
        EXPECT_EQ(out, untouched);
    }
}

TEST(Blob, DecodingFailuresLeaveOutAtTheUnpackedSize) {
    const std::string bytes = sampleBytes();
    const unsigned size = static_cast<unsigned>(bytes.size());
    const unsigned crc = zlibCrc32(bytes);
    const std::string zlib = zlibCompress(bytes);
    const std::string lzf = lzfCompress(bytes);
    // One more byte than the stream yields, with the CRC of exactly what out then holds.
    const unsigned longerCrc = zlibCrc32(bytes + '\0');
    // Where a stream yields too little or too much, the CRC is that of the bytes out would hold,
    // so a matching checksum alone must not let the blob pass. The zlib stream that is one byte
    // short loses only part of its closing checksum: all its data can still come out, and it must
    // fail even so.
    const struct {
        const char* what;
        std::string blob;
        unsigned expectedSize;
    } cases[] = {
        {"method 3", makeBlob(3, bytes, size, crc), size},
        {"stored, wrong CRC", makeBlob(0, "abc", 3, zlibCrc32("abd")), 3},
        {"stored payload larger than the result",
         makeBlob(0, bytes, 10, zlibCrc32(bytes.substr(0, 10))), 10},
        {"zlib, wrong CRC", makeBlob(2, zlib, size, crc ^ 1), size},
        {"zlib stream one byte short", makeBlob(2, zlib.substr(0, zlib.size() - 1), size, crc),
         size},
        {"zlib yields one byte less", makeBlob(2, zlib, size + 1, longerCrc), size + 1},
        {"zlib yields more", makeBlob(2, zlib, size - 1, zlibCrc32(bytes.substr(0, size - 1))),
         size - 1},
        {"zlib garbage", makeBlob(2, "not a zlib stream", size, crc), size},
        {"lzf, wrong CRC", makeBlob(1, lzf, size, crc + 1), size},
        {"lzf yields one byte less", makeBlob(1, lzf, size + 1, longerCrc), size + 1},
        {"lzf yields more", makeBlob(1, lzf, size - 1, zlibCrc32(bytes.substr(0, size - 1))),
         size - 1},
        {"lzf truncated", makeBlob(1, lzf.substr(0, lzf.size() / 2), size, crc), size},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = untouched;
        EXPECT_FALSE(decodeBlob(out, c.blob.data()));
        // The expected sizes are 3, 10 or close to 5168, never the 14 of the starting text, so a
        // match shows that out was resized before the failure.
        EXPECT_EQ(out.size(), c.expectedSize);
    }
}

TEST(Blob, StoredBlobsOfThreeAndZeroBytes) {
    std::string out;
    // The explicit length 3 is needed, since a string built from the bare literal would stop at
    // the NUL.
    EXPECT_TRUE(decodeBlob(
        out, makeBlob(0, std::string("a\0c", 3), 3, zlibCrc32(std::string("a\0c", 3))).data()));
    EXPECT_EQ(out, std::string("a\0c", 3));

    out = untouched;
    EXPECT_TRUE(decodeBlob(out, makeBlob(0, "", 0, 0).data()));
    EXPECT_TRUE(out.empty());
    out = untouched;
    // The CRC of no bytes is 0, so a stated 1 must fail: the checksum counts for an empty result
    // too.
    EXPECT_FALSE(decodeBlob(out, makeBlob(0, "", 0, 1).data()));
    EXPECT_TRUE(out.empty());
}

// Two stored bytes for an unpacked size of 4 give "ab" and two NULs, and the CRC covers the
// padding. If old contents survived the resize, the second round would end in "ft" from the
// starting text and the checksum would not match.
TEST(Blob, ShortStoredPayloadIsPaddedWithZerosWhateverOutHeld) {
    const std::string expected = std::string("ab") + '\0' + '\0';
    const std::string blob = makeBlob(0, "ab", 4, zlibCrc32(expected));
    for (const std::string& before : {std::string(), untouched}) {
        std::string out = before;
        EXPECT_TRUE(decodeBlob(out, blob.data()));
        EXPECT_EQ(out, expected);
    }
}

TEST(Blob, SizesNoPayloadCanYieldAreRefusedBeforeOutIsTouched) {
    const std::string zlib = zlibCompress(std::string(1000, 'z'));
    const std::string lzf = lzfCompress(std::string(1000, 'z'));
    // The largest unpacked size accepted for a payload is its length times the method's ratio, so
    // one more is the first size to be refused.
    const unsigned zlibLimit = static_cast<unsigned>(zlib.size()) * maxZlibRatio;
    const unsigned lzfLimit = static_cast<unsigned>(lzf.size()) * maxLzfRatio;
    const struct {
        const char* what;
        std::string blob;
    } cases[] = {
        {"4 GiB stored", std::string("ZELZ 0 0 4294967295 0") + '\0'},
        {"above the largest unpacked size", makeBlob(0, "", maxBlobUnpackedSize + 1, 0)},
        {"more than zlib can expand to", makeBlob(2, zlib, zlibLimit + 1, 0)},
        {"more than LZF can expand to", makeBlob(1, lzf, lzfLimit + 1, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = untouched;
        EXPECT_FALSE(decodeBlob(out, c.blob.data()));
        EXPECT_EQ(out, untouched);
    }
}

TEST(Blob, EmptyResultAcceptsOnlyAnEmptyLzfPayload) {
    std::string out;
    EXPECT_TRUE(decodeBlob(out, makeBlob(1, "", 0, 0).data()));
    EXPECT_FALSE(decodeBlob(out, makeBlob(1, lzfCompress("abcabcabc"), 0, 0).data()));
    // In LZF a control byte of 0 announces one literal byte, so this payload would yield "x" where
    // there is no room for any byte.
    EXPECT_FALSE(decodeBlob(out, makeBlob(1, std::string("\x00x", 2), 0, 0).data()));
    EXPECT_TRUE(out.empty());
}

TEST(Blob, BoundedFormReadsNothingPastTheGivenBytes) {
    const std::string bytes = sampleBytes();
    const std::string zlib = zlibCompress(bytes);
    const std::string blob =
        makeBlob(2, zlib, static_cast<unsigned>(bytes.size()), zlibCrc32(bytes));
    // Includes the NUL, so the payload starts at this offset.
    const std::size_t headerSize = blob.find('\0') + 1;
    std::string out;
    EXPECT_TRUE(decodeBlob(out, blob.data(), blob.size()));
    EXPECT_EQ(out, bytes);
    // Bytes after the payload are not the blob's business.
    EXPECT_TRUE(decodeBlob(out, (blob + "trailing").data(), blob.size() + 8));
    EXPECT_EQ(out, bytes);

    // Each prefix sits at the end of a buffer of its own, so a read past it is a read past
    // the allocation.
    const struct {
        const char* what;
        std::size_t size;
    } cases[] = {
        {"nothing", 0},
        {"part of the magic", 3},
        {"a header without its NUL", headerSize - 1},
        {"the header alone", headerSize},
        {"one payload byte short", blob.size() - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<char[]> prefix(new char[c.size]);
        std::memcpy(prefix.get(), blob.data(), c.size);
        out = untouched;
        // The header still states the full packed size, so a cut payload is noticed before
        // decoding starts, and out stays as it was even when one byte is lacking.
        EXPECT_FALSE(decodeBlob(out, prefix.get(), c.size));
        EXPECT_EQ(out, untouched);
    }
}
