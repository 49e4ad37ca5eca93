// Foundation layer: operations on raw images kept in byte buffers (rows bottom-up, pixels of
// 1 to 4 bytes): palette expansion, gamma curves and hue, saturation and value shifts.
#pragma once

#include <string>

// Turns a palette image (768 bytes of 256 RGB entries, then one index byte a pixel) into RGB.
// Returns the indexed size, or the negative shortfall (rgb untouched) below 768 bytes.
int expandPalette(std::string& rgb, const std::string& indexed);

// Maps every byte through the curve 255 * (byte / 255) ^ (1 / gamma).
void applyGamma(std::string& image, double gamma);

// Adds hue (degrees), saturation and value offsets to the colour of every pixel of 3 or more
// bytes; saturation and value are clamped to [0, 1], a fourth byte is left alone. Images of
// one or two bytes a pixel, empty ones and ones with fewer bytes than pixels stay unchanged.
void adjustHsv(std::string& image, unsigned width, unsigned height, double hue, double saturation,
               double value);
