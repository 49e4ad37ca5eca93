/*
 * Passes keys to a cursor over a text document and draws the lines around it with OpenGL bitmap
 * text. Typed characters and GLUT special keys arrive through separate methods, and both end as
 * calls on the cursor. No scroll position is stored: each draw works out the first visible line
 * from the cursor line. Clearing must empty the document first and send the cursor home second,
 * because the cursor holds an iterator into the lines.
 */
#include "demos/note/TextEditor.h"

#include "foundation/NamedColors.h"
#include "render/ZelTextOutput.h"

#include <GL/freeglut.h>

// The cursor goes to the document's first line while it is being constructed, so document_ has to
// stay declared before cursor_.
TextEditor::TextEditor(ZelFont* font)
    : cursor_(&document_), textColor_(lightGrey), cursorColor_(lightGrey),
      cursorLineTextColor_(white), cursorLineColor_(dimGrey), font_(font) {
    clear();
}

void TextEditor::clear() {
    document_.clear();
    cursor_.home();
}

void TextEditor::key(int c) {
    cursor_.key(c);
}

void TextEditor::special(int key) {
    switch (key) {
    case GLUT_KEY_LEFT:
        cursor_.left();
        break;
    case GLUT_KEY_UP:
        cursor_.up();
        break;
    case GLUT_KEY_RIGHT:
        cursor_.right();
        break;
    case GLUT_KEY_DOWN:
        cursor_.down();
        break;
    case GLUT_KEY_INSERT:
        cursor_.insertMode() = !cursor_.insertMode();
        break;
    default:
        break;
    }
}

void TextEditor::draw(const ZelViewport& viewport) {
    const int lineHeight = font_->height();
    // An unloaded font has no line height: there is nothing to lay out.
    if (lineHeight <= 0)
        return;
    // Whole rows only: a height of 100 with 16-pixel lines gives 6 rows, and the remaining 4
    // pixels stay unused.
    const int rows = viewport.height() / lineHeight;
    if (rows <= 0)
        return;

    // Steps back at most rows - 1 lines. With 10 rows and the cursor on the 26th line, drawing
    // starts at the 17th and the cursor line is the tenth row; near the top of the document the
    // loop stops at the first line.
    TextDocument::Line first = cursor_.currentLine();
    for (int step = 0; step < rows - 1 && first != cursor_.begin(); ++step)
        --first;

    ZelTextOutput output(*font_, viewport);
    TextDocument::Line line = first;
    for (int row = 0; row < rows && line != cursor_.end(); ++row, ++line) {
        // The output's y runs down from the rectangle's top: a row's top is row line heights down.
        const int top = row * lineHeight;
        const bool cursorLine = line == cursor_.currentLine();
        // The strip and the cursor box are painted before the text; drawn after it, a filled box
        // would cover the character under the cursor.
        if (cursorLine)
            drawCursorLine(viewport, top);
        (cursorLine ? cursorLineTextColor_ : textColor_).glColor();
        // Bitmap text takes the colour current when its raster position is set.
        glRasterPos2i(0, top);
        output.print(*line);
    }
}

void TextEditor::drawCursorLine(const ZelViewport& viewport, int top) {
    const int cellWidth = font_->width();
    const int lineHeight = font_->height();
    glPushMatrix();
    glTranslated(0.0, top, 0.0);
    cursorLineColor_.glColor();
    glBegin(GL_POLYGON);
    glVertex2i(0, 0);
    glVertex2i(viewport.width(), 0);
    glVertex2i(viewport.width(), lineHeight + 1);
    glVertex2i(0, lineHeight + 1);
    glEnd();
    cursorColor_.glColor();
    // Adds to the row translation above: column 5 with 8-pixel cells puts the box 40 pixels to the
    // right. This holds only while all characters have the same width.
    glTranslated(static_cast<double>(cursor_.column()) * cellWidth, 0.0, 0.0);
    drawCursor(cursor_.insertMode() ? 0 : 1, cellWidth, lineHeight);
    // Without this the shift would carry over to the raster position of the text and to the rows
    // that follow.
    glPopMatrix();
}

void drawCursor(int type, int width, int height) {
    switch (type) {
    case 0:
    case 1:
        // One list of corners serves both shapes, since a line loop closes itself and a polygon is
        // filled.
        glBegin(type == 0 ? GL_LINE_LOOP : GL_POLYGON);
        glVertex2i(0, 0);
        glVertex2i(width, 0);
        glVertex2i(width, height);
        glVertex2i(0, height);
        glEnd();
        break;
    case 2:
        glBegin(GL_LINES);
        glVertex2i(0, height);
        glVertex2i(width, height);
        glEnd();
        break;
    default:
        break;
    }
}
