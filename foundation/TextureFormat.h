// Foundation layer: the magic and image types of a "ZELT" image's header, which the reader
// (render/ZelTexture.h) and the texture generator share. Header-only, so that the tools need no
// library of the toolkit.
#pragma once

// "ZELT ", type, width, height, bytes per pixel and the compressed flag as numbers separated by
// blanks, a NUL; then the pixels or a "ZELZ" blob of them.
inline constexpr char textureMagic[] = "ZELT ";

// Bytes a pixel: 3, 4, 1, 2 and 1; a palette image holds 768 bytes of RGB palette before one
// index byte a pixel. 5 has no defined layout, and 7 is a second name of RGBA.
enum TextureType : int {
    textureRgb = 0,
    textureRgba = 1,
    textureLuminance = 2,
    textureLuminanceAlpha = 3,
    textureAlpha = 4,
    texturePalette = 6,
    textureOtherRgba = 7
};
