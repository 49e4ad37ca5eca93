// Foundation layer: encoders that turn a raw image (rows bottom-up as OpenGL reads them, 1 to 4
// bytes a pixel) into a PNG, PPM or TGA file held in a byte buffer; the files run top-down.
#pragma once

#include <string>

// Appends an 8-bit interlaced PNG to out; the colour type follows from the bytes a pixel
// (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA, more: grey). False, out untouched, when the image
// is empty, holds fewer bytes than pixels, has a side over 1,000,000 pixels (more than readers
// take) or cannot be compressed. Large images are encoded on several processors.
bool writePng(std::string& out, const unsigned& width, const unsigned& height,
              const std::string& image);

// Replaces out with a binary PPM: "P6" for 3 bytes a pixel, "P5" for 1; false for other sizes.
bool writePpm(std::string& out, unsigned width, unsigned height, const std::string& image);

// Replaces out with an uncompressed 24-bit TGA; false unless the image has 3 bytes a pixel and
// both sides fit the format's 16 bits.
bool writeTga(std::string& out, unsigned width, unsigned height, const std::string& image);
