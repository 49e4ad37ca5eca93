// Glyph browser: the window that shows the Unicode font, either as a code chart that the arrow
// and page keys scroll through all 65,536 code units, or as one text (a sample anthem or a
// UTF-16 file), white with a black shadow over a tinted, tiled background.
#pragma once

#include "app/GlutWindow.h"
#include "demos/glyphbrowse/CodeChart.h"
#include "demos/glyphbrowse/SampleTexts.h"
#include "render/ZelFontUnicode.h"
#include "render/ZelTextOverlay.h"
#include "render/ZelTexture.h"
#include "render/ZelTextureViewport.h"

#include <string>

class UnicodeFontDemoWindow : public GlutWindow {
public:
    UnicodeFontDemoWindow(const std::string& title, int width, int height, int x, int y,
                          unsigned displayMode);
    ~UnicodeFontDemoWindow() override;

    void opened() override;
    void closed() override;
    void display() override;
    void special(int key, int x, int y) override;
    void menu(int value) override;
    void reshape(int width, int height) override;

    // With browse set, the chart from start is built at the next display; otherwise the last
    // sample or file is shown.
    void setBrowse(bool browse, unsigned short start);
    // Shows a UTF-16 file with a byte-order mark in place of the chart. A file that cannot be
    // shown leaves the window empty and one line on the error stream says why; a file with an
    // odd last byte shows the rest, and one line says that byte is left out.
    void loadText(const std::string& fileName);

private:
    // Gives the overlay the part of the text that fits the window.
    void cutText();

    ZelFontUnicode font;
    ZelTextOverlay overlay;
    ZelTexture texture;
    ZelTextureViewport background;
    bool browse = true;
    // The chart text is rebuilt only when this is set.
    bool dirty = true;
    unsigned short start = 0;
    CodeChart chart_;
    // The sample or file whole; the overlay holds only its cut.
    std::wstring wholeText_;
    // In the order of the "Sample" menu.
    std::wstring samples_[sampleCount];
};
