// The note program's editor: a document and its cursor, fed with typed and special keys and drawn
// with a fixed-width bitmap font so that the cursor line is always in view, on a strip of its own
// with a box at the cursor.
#pragma once

#include "demos/note/TextCursor.h"
#include "demos/note/TextDocument.h"
#include "foundation/ZelColor.h"
#include "render/ZelFont.h"
#include "render/ZelViewport.h"

class TextEditor {
public:
    // The font is not owned; it must be loaded whenever draw runs.
    explicit TextEditor(ZelFont* font);
    TextEditor(const TextEditor&) = delete;
    TextEditor& operator=(const TextEditor&) = delete;

    // One empty line with the cursor at its start; the insert mode stays.
    void clear();
    void key(int c);
    // The arrow keys move the cursor, Insert toggles the insert mode; other keys do nothing.
    void special(int key);
    // As many lines as fit, the cursor line on the bottom row once enough lines precede it.
    void draw(const ZelViewport& viewport);

    TextDocument& document() { return document_; }
    TextCursor& cursor() { return cursor_; }
    ZelColor& textColor() { return textColor_; }
    ZelColor& cursorColor() { return cursorColor_; }
    ZelColor& cursorLineTextColor() { return cursorLineTextColor_; }
    ZelColor& cursorLineColor() { return cursorLineColor_; }

private:
    void drawCursorLine(const ZelViewport& viewport, int top);

    TextDocument document_;
    TextCursor cursor_;
    ZelColor textColor_;
    ZelColor cursorColor_;
    ZelColor cursorLineTextColor_;
    ZelColor cursorLineColor_;
    ZelFont* font_;
};

// The cursor box at the origin of the current coordinates: 0 its outline, 1 filled, 2 only the
// line along y = height; other types draw nothing.
void drawCursor(int type, int width, int height);
