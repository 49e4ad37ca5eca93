// Rendering layer: a scope that prints text line by line into a window rectangle, from its
// top-left corner down, in window pixels whatever the current projection.
#pragma once

#include "render/ZelFont.h"
#include "render/ZelViewport.h"

#include <string>

class ZelTextOutput {
public:
    // Pushes both matrices and the viewport and puts the raster position at the rectangle's
    // top-left pixel; the text takes the colour current now.
    ZelTextOutput(ZelFont& font, const ZelViewport& viewport);
    // Restores viewport and matrices; the matrix mode is model-view afterwards.
    ~ZelTextOutput();
    ZelTextOutput(const ZelTextOutput&) = delete;
    ZelTextOutput& operator=(const ZelTextOutput&) = delete;

    // Prints every line, the one after a final newline too; carriage returns are dropped.
    void print(const std::wstring& text);
    void print(const std::string& text);

private:
    ZelFont* font_;
    const ZelViewport* viewport_;
};
