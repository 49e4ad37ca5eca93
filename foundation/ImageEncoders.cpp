#include "foundation/ImageEncoders.h"

#include "foundation/ParallelJobs.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

std::uint64_t pixelCount(unsigned width, unsigned height) {
    return static_cast<std::uint64_t>(width) * height;
}

// PNG. The file is the signature, IHDR, the image data in IDAT chunks and IEND. The image data
// is every Adam7 pass's rows, each with the filter that libpng's heuristic picks (the smallest
// sum of the filtered bytes taken as signed), deflated with the filtered strategy at level 4:
// files some 10 to 20 % larger than at libpng's level 6, made in half the time. Filtering and
// deflating run in pieces on several processors: on one, a screenshot of a large window would
// hold its window up for a long time. The pieces of the deflate stream are flushed to byte
// boundaries and each starts with the 32 KiB before it as its dictionary, so together they are
// one stream, about as small as a stream made at once.

// libpng's reader refuses larger sides unless told otherwise.
constexpr unsigned pngSideLimit = 1000000;
constexpr int deflateLevel = 4;
constexpr std::size_t deflatePiece = 256 * 1024;
constexpr std::size_t deflateWindow = 32 * 1024;
constexpr unsigned passRowsAJob = 32;
constexpr int threadLimit = 8;

const char pngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::size_t pngSignatureLength = sizeof pngSignature - 1;
// A chunk's length, type and CRC-32 around its data.
constexpr std::size_t chunkTypeLength = 4;
constexpr std::size_t chunkFrame = 4 + chunkTypeLength + 4;
// IHDR: width, height, then one byte each for bit depth, colour type, compression, filter and
// interlace method.
constexpr std::size_t headerLength = 13;
constexpr std::size_t bitDepthAt = 8;
constexpr std::size_t colorTypeAt = 9;
constexpr std::size_t interlaceAt = 12;
constexpr char adam7Interlace = 1;
enum PngColorType : int { pngGrey = 0, pngRgb = 2, pngGreyAlpha = 4, pngRgba = 6 };
// None, left, up, average and Paeth, in the order of their filter bytes.
constexpr int filterTypeCount = 5;
// Raw deflate, no zlib header of its own (negative window bits), with a 32 KiB window and zlib's
// default memory use.
constexpr int rawDeflateWindowBits = -15;
constexpr int deflateMemoryLevel = 8;
// deflateBound counts for a finished stream; a sync flush adds an empty stored block.
constexpr std::size_t syncFlushRoom = 16;
// The zlib header of a 32 KiB window and the default level, as zlib writes it.
const char zlibHeader[] = "\x78\x9c";

struct ColorType {
    int code;
    unsigned channels;
};

ColorType pngColorType(std::uint64_t bytesPerPixel) {
    switch (bytesPerPixel) {
    case 2:
        return {pngGreyAlpha, 2};
    case 3:
        return {pngRgb, 3};
    case 4:
        return {pngRgba, 4};
    default:
        return {pngGrey, 1};
    }
}

struct Adam7Pass {
    unsigned xStart, yStart, xStep, yStep;
};

constexpr Adam7Pass adam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

unsigned passSide(unsigned side, unsigned start, unsigned step) {
    return side > start ? (side - start + step - 1) / step : 0;
}

// The picture as the PNG sees it: rows from the top, each `channels` bytes a pixel from the
// start of its buffer row (with more than 4 bytes a pixel, the grey PNG takes the row's first
// bytes).
struct Picture {
    const unsigned char* bottomRow;
    std::size_t rowLength;
    unsigned width, height, channels;

    const unsigned char* row(unsigned y) const {
        return bottomRow + static_cast<std::size_t>(height - 1 - y) * rowLength;
    }
};

// One row of one pass, and where its filter byte goes in the image data.
struct PassRow {
    const Adam7Pass* pass;
    unsigned y;      // picture row, from the top
    unsigned pixels; // of the pass row
    bool first;      // of its pass: no row above it
    std::size_t at;
};

void gatherPassRow(const Picture& picture, const PassRow& row, unsigned y, unsigned char* out) {
    const unsigned char* source = picture.row(y);
    const unsigned channels = picture.channels;
    if (row.pass->xStep == 1) {
        std::memcpy(out, source, static_cast<std::size_t>(row.pixels) * channels);
        return;
    }
    for (unsigned i = 0; i < row.pixels; ++i)
        std::memcpy(out + static_cast<std::size_t>(i) * channels,
                    source +
                        static_cast<std::size_t>(row.pass->xStart + i * row.pass->xStep) * channels,
                    channels);
}

// The five filters predict a byte from the bytes to its left (a), above (b) and above-left (c).
struct NoPrediction {
    int operator()(int, int, int) const { return 0; }
};
struct LeftPrediction {
    int operator()(int a, int, int) const { return a; }
};
struct UpPrediction {
    int operator()(int, int b, int) const { return b; }
};
struct AveragePrediction {
    int operator()(int a, int b, int) const { return (a + b) >> 1; }
};
struct PaethPrediction {
    int operator()(int a, int b, int c) const {
        const int p = a + b - c;
        const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
};

// The first pixel has nothing to its left; the loop over the others vectorises.
template <class Prediction>
void filterWith(Prediction predict, const unsigned char* raw, const unsigned char* prior,
                std::size_t length, unsigned left, unsigned char* out) {
    const std::size_t first = length < left ? length : left;
    for (std::size_t i = 0; i < first; ++i)
        out[i] = static_cast<unsigned char>(raw[i] - predict(0, prior[i], 0));
    for (std::size_t i = first; i < length; ++i)
        out[i] =
            static_cast<unsigned char>(raw[i] - predict(raw[i - left], prior[i], prior[i - left]));
}

// The bytes taken as signed, summed as magnitudes: the smaller, the better deflate does.
std::uint64_t signedMagnitudes(const unsigned char* bytes, std::size_t length) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
    return sum;
}

// Writes the filter byte and the row filtered by each filter into the five rows of `candidates`
// and copies the one of the smallest sum to out.
void filterRow(const unsigned char* raw, const unsigned char* prior, std::size_t length,
               unsigned left, unsigned char* candidates, unsigned char* out) {
    unsigned char* rows[filterTypeCount];
    for (int type = 0; type < filterTypeCount; ++type)
        rows[type] = candidates + type * length;
    filterWith(NoPrediction(), raw, prior, length, left, rows[0]);
    filterWith(LeftPrediction(), raw, prior, length, left, rows[1]);
    filterWith(UpPrediction(), raw, prior, length, left, rows[2]);
    filterWith(AveragePrediction(), raw, prior, length, left, rows[3]);
    filterWith(PaethPrediction(), raw, prior, length, left, rows[4]);
    int best = 0;
    std::uint64_t bestSum = signedMagnitudes(rows[0], length);
    for (int type = 1; type < filterTypeCount; ++type) {
        const std::uint64_t sum = signedMagnitudes(rows[type], length);
        if (sum < bestSum) {
            best = type;
            bestSum = sum;
        }
    }
    out[0] = static_cast<unsigned char>(best);
    std::memcpy(out + 1, rows[best], length);
}

// The filtered rows of every pass, in file order; empty when memory runs out.
std::vector<unsigned char> filteredImageData(const Picture& picture, int threads) {
    std::vector<PassRow> rows;
    std::size_t size = 0;
    for (const Adam7Pass& pass : adam7) {
        const unsigned pixels = passSide(picture.width, pass.xStart, pass.xStep);
        const unsigned passRows = passSide(picture.height, pass.yStart, pass.yStep);
        if (pixels == 0)
            continue;
        for (unsigned r = 0; r < passRows; ++r) {
            rows.push_back({&pass, pass.yStart + r * pass.yStep, pixels, r == 0, size});
            size += 1 + static_cast<std::size_t>(pixels) * picture.channels;
        }
    }
    std::vector<unsigned char> data;
    try {
        data.resize(size);
    } catch (const std::bad_alloc&) {
        return {};
    }
    const int jobs = static_cast<int>((rows.size() + passRowsAJob - 1) / passRowsAJob);
    const bool filtered = runJobs(jobs, threads, [&](int job) {
        const std::size_t widest = static_cast<std::size_t>(picture.width) * picture.channels;
        std::vector<unsigned char> raw(widest), prior(widest), candidates(filterTypeCount * widest);
        const std::size_t end = std::min(rows.size(), (job + 1) * std::size_t(passRowsAJob));
        for (std::size_t r = job * std::size_t(passRowsAJob); r < end; ++r) {
            const PassRow& row = rows[r];
            const std::size_t length = static_cast<std::size_t>(row.pixels) * picture.channels;
            gatherPassRow(picture, row, row.y, raw.data());
            if (row.first)
                std::fill(prior.begin(), prior.begin() + length, 0);
            else
                gatherPassRow(picture, row, row.y - row.pass->yStep, prior.data());
            filterRow(raw.data(), prior.data(), length, picture.channels, candidates.data(),
                      &data[row.at]);
        }
    });
    if (!filtered)
        return {};
    return data;
}

struct DeflatedPiece {
    std::string bytes;
    uLong adler = 1;
    bool ok = false;
};

// One piece of the stream: raw deflate, primed with the window before it, ended with a flush to
// a byte boundary, or with the final block for the last piece.
void deflatePieceOf(const std::vector<unsigned char>& data, std::size_t start, std::size_t end,
                    DeflatedPiece& piece) {
    const uLong length = static_cast<uLong>(end - start);
    // Sized before the stream exists (zlib's bound for any settings), so that running out of
    // memory here leaves no stream behind.
    piece.bytes.resize(deflateBound(Z_NULL, length) + syncFlushRoom);
    z_stream stream{};
    if (deflateInit2(&stream, deflateLevel, Z_DEFLATED, rawDeflateWindowBits, deflateMemoryLevel,
                     Z_FILTERED) != Z_OK)
        return;
    const std::size_t windowStart = start > deflateWindow ? start - deflateWindow : 0;
    bool ok = start == 0 || deflateSetDictionary(&stream, &data[windowStart],
                                                 static_cast<uInt>(start - windowStart)) == Z_OK;
    const bool last = end == data.size();
    stream.next_in = const_cast<Bytef*>(&data[start]);
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = reinterpret_cast<Bytef*>(&piece.bytes[0]);
    stream.avail_out = static_cast<uInt>(piece.bytes.size());
    if (ok) {
        const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = (last ? result == Z_STREAM_END : result == Z_OK) && stream.avail_in == 0;
    }
    piece.bytes.resize(piece.bytes.size() - stream.avail_out);
    deflateEnd(&stream);
    piece.adler = adler32(1, &data[start], static_cast<uInt>(length));
    piece.ok = ok;
}

// The zlib stream of the image data in pieces: the zlib header in front of the first, the
// Adler-32 of all the data after the last. Empty when there is no data or deflate fails.
std::vector<DeflatedPiece> deflatedPieces(const std::vector<unsigned char>& data, int threads) {
    const int count = static_cast<int>((data.size() + deflatePiece - 1) / deflatePiece);
    if (count == 0)
        return {};
    std::vector<DeflatedPiece> pieces(count);
    // A piece whose job ran out of memory stays not ok.
    runJobs(count, threads, [&](int index) {
        const std::size_t start = index * deflatePiece;
        deflatePieceOf(data, start, std::min(data.size(), start + deflatePiece), pieces[index]);
    });
    uLong adler = 1;
    for (int index = 0; index < count; ++index) {
        if (!pieces[index].ok)
            return {};
        const std::size_t start = index * deflatePiece;
        adler = adler32_combine(
            adler, pieces[index].adler,
            static_cast<z_off_t>(std::min(data.size(), start + deflatePiece) - start));
    }
    pieces.front().bytes.insert(0, zlibHeader, sizeof zlibHeader - 1);
    for (int shift = 24; shift >= 0; shift -= 8)
        pieces.back().bytes.push_back(static_cast<char>(adler >> shift & 0xFF));
    return pieces;
}

void putBigEndian32(char*& at, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        *at++ = static_cast<char>(value >> shift & 0xFF);
}

// Length, type, data and the CRC-32 of type and data.
void putChunk(char*& at, const char* type, const std::string& data) {
    putBigEndian32(at, static_cast<std::uint32_t>(data.size()));
    char* typeAndData = at;
    std::memcpy(at, type, chunkTypeLength);
    std::memcpy(at + chunkTypeLength, data.data(), data.size());
    at += chunkTypeLength + data.size();
    putBigEndian32(
        at, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typeAndData),
                                             static_cast<uInt>(chunkTypeLength + data.size()))));
}

} // namespace

bool writePng(std::string& out, const unsigned& width, const unsigned& height,
              const std::string& image) {
    const std::uint64_t pixels = pixelCount(width, height);
    // An empty picture or one with less than a byte a pixel would leave rows short.
    if (pixels == 0 || image.size() < pixels || width > pngSideLimit || height > pngSideLimit)
        return false;
    const ColorType colorType = pngColorType(image.size() / pixels);
    const Picture picture{reinterpret_cast<const unsigned char*>(image.data()),
                          image.size() / height, width, height, colorType.channels};
    const int threads = processorsUpTo(threadLimit);
    const std::vector<DeflatedPiece> pieces =
        deflatedPieces(filteredImageData(picture, threads), threads);
    if (pieces.empty())
        return false;

    std::string header(headerLength, '\0');
    char* at = &header[0];
    putBigEndian32(at, width);
    putBigEndian32(at, height);
    header[bitDepthAt] = 8; // bits a sample
    header[colorTypeAt] = static_cast<char>(colorType.code);
    header[interlaceAt] = adam7Interlace; // compression and filter method 0
    // The signature, IHDR, the IDAT chunks and an empty IEND.
    std::size_t size = pngSignatureLength + chunkFrame + header.size() + chunkFrame;
    for (const DeflatedPiece& piece : pieces)
        size += chunkFrame + piece.bytes.size();
    const std::size_t oldSize = out.size();
    out.resize(oldSize + size);
    at = &out[oldSize];
    std::memcpy(at, pngSignature, pngSignatureLength);
    at += pngSignatureLength;
    putChunk(at, "IHDR", header);
    for (const DeflatedPiece& piece : pieces)
        putChunk(at, "IDAT", piece.bytes);
    putChunk(at, "IEND", std::string());
    return true;
}

bool writePpm(std::string& out, unsigned width, unsigned height, const std::string& image) {
    const std::uint64_t pixels = pixelCount(width, height);
    const char* magic;
    std::size_t rowLength;
    if (image.size() == pixels * 3) {
        magic = "P6";
        rowLength = static_cast<std::size_t>(width) * 3;
    } else if (image.size() == pixels) {
        magic = "P5";
        rowLength = width;
    } else {
        return false;
    }
    char header[100];
    const int headerLength =
        std::snprintf(header, sizeof header, "%s\n%u %u\n255\n", magic, width, height);
    out.resize(headerLength + image.size());
    std::memcpy(&out[0], header, headerLength);
    // The file runs from the top row, the buffer's last, down.
    for (unsigned row = 0; row < height && rowLength > 0; ++row)
        std::memcpy(&out[headerLength + static_cast<std::size_t>(row) * rowLength],
                    image.data() + static_cast<std::size_t>(height - 1 - row) * rowLength,
                    rowLength);
    return true;
}

bool writeTga(std::string& out, unsigned width, unsigned height, const std::string& image) {
    // The header holds 16-bit sides; a larger side would describe another picture.
    if (image.size() != pixelCount(width, height) * 3 || width > 0xFFFF || height > 0xFFFF)
        return false;
    out.assign(18 + image.size(), '\0');
    out[2] = 2;
    out[12] = static_cast<char>(width & 0xFF);
    out[13] = static_cast<char>(width >> 8 & 0xFF);
    out[14] = static_cast<char>(height & 0xFF);
    out[15] = static_cast<char>(height >> 8 & 0xFF);
    out[16] = 24;
    // Bottom row first, as the descriptor's origin says; TGA stores blue, green, red.
    for (std::size_t p = 0; p < image.size(); p += 3) {
        out[18 + p] = image[p + 2];
        out[18 + p + 1] = image[p + 1];
        out[18 + p + 2] = image[p];
    }
    return true;
}
