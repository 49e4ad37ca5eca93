// The zelFont program's window: the whole 256-character table of one built-in bitmap font,
// centred in a translucent text box over a tiled background. The left-button menu picks the
// font, the box's alignment, fade, shadow and border, the background and a colour scheme.
#pragma once

#include "app/GlutMenu.h"
#include "app/GlutWindowExaminer.h"
#include "render/ZelFontAscii.h"
#include "render/ZelFontTexture.h"
#include "render/ZelTextOverlay.h"
#include "render/ZelTexture.h"
#include "render/ZelTextureViewport.h"

class FontDemoWindow : public GlutWindowExaminer {
public:
    FontDemoWindow(int width, int height, int x, int y);
    ~FontDemoWindow() override;

    void opened() override;
    void closed() override;
    void display() override;
    void menu(int value) override;

private:
    ZelFontAscii font;
    // Nothing loads it; it is released with the others when the window closes.
    ZelFontTexture textureFont;
    ZelTextOverlay overlay;
    ZelTexture texture;
    ZelTextureViewport background;
    // The base window's leftButtonMenu stays empty.
    GlutMenu menu_;
};
