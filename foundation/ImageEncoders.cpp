#include "foundation/ImageEncoders.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// libpng's output, kept block by block so that out grows once per flush.
struct PngOutput {
    std::string* out = nullptr;
    std::vector<std::string> pieces;
    std::size_t total = 0;
};

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    PngOutput& output = *static_cast<PngOutput*>(png_get_io_ptr(png));
    output.pieces.emplace_back(reinterpret_cast<const char*>(data), length);
    output.total += length;
}

void flushPieces(PngOutput& output) {
    std::size_t at = output.out->size();
    output.out->resize(at + output.total);
    for (const std::string& piece : output.pieces) {
        std::memcpy(&(*output.out)[at], piece.data(), piece.size());
        at += piece.size();
    }
    output.pieces.clear();
    output.total = 0;
}

void pngFlush(png_structp png) {
    flushPieces(*static_cast<PngOutput*>(png_get_io_ptr(png)));
}

int pngColorType(std::uint64_t bytesPerPixel) {
    switch (bytesPerPixel) {
    case 2:
        return PNG_COLOR_TYPE_GRAY_ALPHA;
    case 3:
        return PNG_COLOR_TYPE_RGB;
    case 4:
        return PNG_COLOR_TYPE_RGB_ALPHA;
    default:
        return PNG_COLOR_TYPE_GRAY;
    }
}

// Everything that can raise a libpng error, behind one recovery point. Only plain values live
// in this frame, so the jump back skips no destructor; rows and output belong to the caller.
bool encodePng(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
               int colorType, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

std::uint64_t pixelCount(unsigned width, unsigned height) {
    return static_cast<std::uint64_t>(width) * height;
}

} // namespace

bool writePng(std::string& out, const unsigned& width, const unsigned& height,
              const std::string& image) {
    const std::uint64_t pixels = pixelCount(width, height);
    // An empty picture or one with less than a byte a pixel would leave rows short.
    if (pixels == 0 || image.size() < pixels)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const std::size_t oldSize = out.size();
    PngOutput output;
    output.out = &out;
    png_set_write_fn(png, &output, pngWrite, pngFlush);

    const std::uint64_t bytesPerPixel = image.size() / pixels;
    const std::size_t rowLength = image.size() / height;
    // The PNG starts with the top row, the buffer's last.
    std::vector<png_bytep> rows(height);
    png_bytep first = reinterpret_cast<png_bytep>(const_cast<char*>(image.data()));
    for (unsigned i = 0; i < height; ++i)
        rows[i] = first + static_cast<std::size_t>(height - 1 - i) * rowLength;

    const bool encoded =
        encodePng(png, info, width, height, pngColorType(bytesPerPixel), rows.data());
    if (encoded) {
        flushPieces(output);
    } else {
        // A failed encoding leaves out as it was, whatever libpng had flushed already.
        out.resize(oldSize);
    }
    png_set_write_fn(png, nullptr, nullptr, nullptr);
    png_destroy_write_struct(&png, &info);
    return encoded;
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
