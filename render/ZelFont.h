// Rendering layer: the abstract font through which all text is drawn at the OpenGL raster
// position; it measures text the way the text outputs print it.
#pragma once

#include <string>

class ZelFont {
public:
    ZelFont() = default;
    virtual ~ZelFont();

    // Loads the font from embedded data; NULL only releases what the font holds.
    virtual void init(const void* data) = 0;
    virtual void clear() = 0;
    // Draws one line and moves the raster position to the start of the next one.
    virtual bool print(const std::wstring& line) = 0;
    // Draws one character and advances the raster position by its width.
    virtual bool print(wchar_t character) = 0;
    // Widest line and line count times the line height; a final newline adds no line.
    virtual void size(int& width, int& height, const std::wstring& text);
    // Advance of one character. An override hides width() below: bring it back with
    // `using ZelFont::width;`.
    virtual int width(wchar_t character);

    int width() const { return cellWidth_; }
    int height() const { return lineHeight_; }

protected:
    int cellWidth_ = 0;
    int lineHeight_ = 0;
    bool loaded_ = false;
};
