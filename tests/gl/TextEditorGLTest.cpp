// The note editor drawn into the 300 x 300 test window: the rows that fit, the cursor line on the
// bottom row with its strip and box, each line in its own colour, a viewport lower than a line,
// and the cursor box shapes. Text is the VGA font's full block (8 x 14), so every cell reads as
// lit or not.
#include "demos/note/TextEditor.h"
#include "foundation/NamedColors.h"
#include "render/ZelFontAscii.h"
#include "render/fonts/BuiltInFonts.h"
#include "tests/support/GLTestContext.h"

#include <GL/freeglut.h>

#include <string>

namespace {

constexpr int cell = 8;
constexpr int lineHeight = 14;
constexpr char block = '\xDB';

// Colours are compared with a tolerance of 2 per channel.
bool near(const Rgb& pixel, const ZelColor& colour) {
    return colorDistance(pixel, Rgb{static_cast<int>(colour.red() * 255 + 0.5),
                                    static_cast<int>(colour.green() * 255 + 0.5),
                                    static_cast<int>(colour.blue() * 255 + 0.5)}) <= 2;
}

bool unlit(const Rgb& pixel) {
    return colorDistance(pixel, Rgb{0, 0, 0}) <= 2;
}

class TextEditorGLTest : public GLTest {
protected:
    // Lines of blocks: line k holds k + 1 of them. The cursor ends on the given line, at its end.
    void typeLines(int lines, int cursorLine) {
        for (int k = 0; k < lines; ++k) {
            if (k > 0)
                editor_.key('\r');
            for (int i = 0; i <= k; ++i)
                editor_.key(block);
        }
        for (int k = lines - 1; k > cursorLine; --k)
            editor_.special(GLUT_KEY_UP);
    }

    // The middle of text cell (column, row) of a viewport, in window pixels from the bottom.
    static Rgb textCell(const ZelViewport& view, int column, int row) {
        return readPixel(view.x() + column * cell + cell / 2,
                         view.y() + view.height() - 1 - row * lineHeight - lineHeight / 2);
    }

    ZelFontAscii font_{fontVgaBig};
    TextEditor editor_{&font_};
    // The note window's editor area in a window of this height.
    ZelViewport noteView_{5, 5, windowWidth - 10, windowHeight - 10};
};

} // namespace

TEST_F(TextEditorGLTest, TheCursorLineIsTheBottomRowOnceEnoughLinesPrecedeIt) {
    typeLines(25, 22);
    editor_.draw(noteView_);
    // 290 / 14 = 20 rows: lines 3 to 22; row r shows line r + 3 with r + 4 blocks.
    for (int row = 0; row < 20; ++row) {
        const ZelColor& colour = row == 19 ? white : lightGrey;
        EXPECT_TRUE(near(textCell(noteView_, row + 3, row), colour)) << "row " << row;
        EXPECT_FALSE(near(textCell(noteView_, row + 4, row), colour)) << "row " << row;
    }
    // The cursor line's strip runs to the viewport's right edge.
    EXPECT_TRUE(near(textCell(noteView_, 30, 19), dimGrey));
    EXPECT_TRUE(unlit(textCell(noteView_, 30, 18)));
    // Line 23 would follow in the pixels below the bottom row: it is not drawn.
    for (const int x : {9, 100})
        EXPECT_TRUE(unlit(readPixel(x, 8))) << x;
}

TEST_F(TextEditorGLTest, NearTheTopTheViewStartsAtTheFirstLineInEachLinesColour) {
    typeLines(25, 2);
    editor_.draw(noteView_);
    for (int row = 0; row < 20; ++row) {
        const ZelColor& colour = row == 2 ? white : lightGrey;
        EXPECT_TRUE(near(textCell(noteView_, row, row), colour)) << "row " << row;
        EXPECT_FALSE(near(textCell(noteView_, row + 1, row), colour)) << "row " << row;
    }
    EXPECT_TRUE(near(textCell(noteView_, 30, 2), dimGrey));
    EXPECT_TRUE(unlit(textCell(noteView_, 30, 3)));
}

TEST_F(TextEditorGLTest, TheStripAndBoxSitOnTheCursorLineInAnyViewport) {
    for (const ZelViewport& view : {noteView_, ZelViewport(40, 60, 200, 100)}) {
        for (const bool insert : {true, false}) {
            editor_.clear();
            editor_.cursor().insertMode() = insert;
            for (const char c : {block, ' ', ' '})
                editor_.key(c);
            glClear(GL_COLOR_BUFFER_BIT);
            editor_.draw(view);
            const int top = view.y() + view.height() - 1;
            const int right = view.x() + view.width() - 1;
            const std::string where =
                std::to_string(view.y()) + (insert ? " insert" : " overwrite");
            // The strip: one line height and one more row, from the row below the text's top.
            EXPECT_TRUE(unlit(readPixel(right - 1, top))) << where;
            EXPECT_TRUE(near(readPixel(right - 1, top - 1), dimGrey)) << where;
            EXPECT_TRUE(near(readPixel(right - 1, top - 15), dimGrey)) << where;
            EXPECT_TRUE(unlit(readPixel(right - 1, top - 16))) << where;
            EXPECT_TRUE(unlit(readPixel(right + 1, top - 8))) << where;
            EXPECT_TRUE(near(textCell(view, 0, 0), white)) << where;
            // The box in the fourth cell, after two blanks: an outline round the strip in insert
            // mode, filled in overwrite mode.
            const int boxLeft = view.x() + 3 * cell;
            EXPECT_TRUE(near(readPixel(boxLeft + 4, top - 7), insert ? dimGrey : lightGrey))
                << where;
            int outline = 0;
            for (int x = boxLeft - 2; x <= boxLeft + cell + 2; ++x)
                outline += near(readPixel(x, top - 7), lightGrey);
            EXPECT_EQ(outline, insert ? 2 : cell) << where;
        }
    }
}

TEST_F(TextEditorGLTest, AViewportLowerThanALineDrawsNothing) {
    typeLines(3, 2);
    editor_.draw(ZelViewport(5, 5, 290, lineHeight - 1));
    for (int y = 0; y < 30; y += 2)
        for (int x = 0; x < 60; x += 2)
            ASSERT_TRUE(unlit(readPixel(x, y))) << x << ", " << y;
    // One line high: the cursor line alone.
    editor_.draw(ZelViewport(5, 5, 290, lineHeight));
    EXPECT_TRUE(near(readPixel(5 + 2 * cell + 4, 11), white));
    EXPECT_TRUE(unlit(readPixel(5 + 3 * cell + 4, 11 + lineHeight)));
}

TEST_F(TextEditorGLTest, CursorTypesDrawOutlineFillLineOrNothing) {
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    // Vertices on pixel centres, so each line lights one row or column.
    glTranslated(100.5, 100.5, 0.0);
    glColor3d(1.0, 1.0, 1.0);
    struct Case {
        int type;
        bool inside, left, bottom, top, right;
    } cases[] = {
        {0, false, true, true, true, true},      {1, true, true, true, false, false},
        {2, false, false, false, true, false},   {3, false, false, false, false, false},
        {-1, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawCursor(c.type, cell, lineHeight);
        EXPECT_EQ(!unlit(readPixel(104, 107)), c.inside) << c.type;
        EXPECT_EQ(!unlit(readPixel(100, 107)), c.left) << c.type;
        EXPECT_EQ(!unlit(readPixel(104, 100)), c.bottom) << c.type;
        EXPECT_EQ(!unlit(readPixel(104, 114)), c.top) << c.type;
        EXPECT_EQ(!unlit(readPixel(108, 107)), c.right) << c.type;
        EXPECT_TRUE(unlit(readPixel(110, 107))) << c.type;
        EXPECT_TRUE(unlit(readPixel(104, 117))) << c.type;
    }
}
