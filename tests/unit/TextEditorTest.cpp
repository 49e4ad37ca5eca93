// The note editor's keys: typed characters, Backspace, Tab, Enter and Delete in insert and
// overwrite mode, and the arrow keys, each checked by the document and cursor they leave.
#include "demos/note/TextEditor.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Bytes of a key sequence that stand for special keys; every other byte is typed.
const std::string left = "\x11", right = "\x12", up = "\x13", down = "\x14", insert = "\x15",
                  f1 = "\x16";

// Feeds the sequence to the editor one byte at a time, so that a case can mix typing and arrows in
// one string. The bytes 0x11 to 0x16 are taken as markers and cannot be typed through here.
void press(TextEditor& editor, const std::string& keys) {
    for (const char c : keys) {
        switch (c) {
        case '\x11':
            editor.special(GLUT_KEY_LEFT);
            break;
        case '\x12':
            editor.special(GLUT_KEY_RIGHT);
            break;
        case '\x13':
            editor.special(GLUT_KEY_UP);
            break;
        case '\x14':
            editor.special(GLUT_KEY_DOWN);
            break;
        case '\x15':
            editor.special(GLUT_KEY_INSERT);
            break;
        case '\x16':
            editor.special(GLUT_KEY_F1);
            break;
        default:
            // Without the cast a byte from 0x80 up would reach key() as a negative number where
            // char is signed.
            editor.key(static_cast<unsigned char>(c));
            break;
        }
    }
}

// Copies the lines into a vector, so that a whole document can be compared at once and the result
// does not change with later keys.
std::vector<std::string> linesOf(TextEditor& editor) {
    const auto& lines = editor.document().lines();
    return {lines.begin(), lines.end()};
}

// Counts the steps from the first line to the cursor's line, so the first line is 0. Both
// iterators come from the same cursor, as std::distance needs them to belong to one sequence.
unsigned cursorLineIndex(TextEditor& editor) {
    return static_cast<unsigned>(
        std::distance(editor.cursor().begin(), editor.cursor().currentLine()));
}

// One key sequence for a new editor, with the document it must leave and the cursor's line and
// column, both counted from 0.
struct KeyCase {
    const char* name;
    std::string keys;
    std::vector<std::string> lines;
    unsigned line;
    unsigned column;
};

const std::vector<KeyCase> keyCases = {
    // Insert mode.
    {"typing", "abc", {"abc"}, 0, 3},
    {"typing inside a line", "ac" + left + "b", {"abc"}, 0, 2},
    {"backspace inside a line", "abc" + left + "\b", {"ac"}, 0, 1},
    {"backspace at the start of the first line", "ab" + left + left + "\b", {"ab"}, 0, 0},
    {"backspace on an empty document", "\b\b", {""}, 0, 0},
    {"backspace joins a line to the one before", "ab\rcd" + left + left + "\b", {"abcd"}, 0, 2},
    {"backspace joins an empty last line", "ab\r\b", {"ab"}, 0, 2},
    {"delete inside a line", "abc" + left + left + "\x7f", {"ac"}, 0, 1},
    {"delete at the end of the last line", "ab\x7f", {"ab"}, 0, 2},
    {"delete joins the next line", "ab\rcd" + up + "\x7f", {"abcd"}, 0, 2},
    {"enter splits the line", "abcd" + left + left + "\r", {"ab", "cd"}, 1, 0},
    {"enter at a line end", "ab\r", {"ab", ""}, 1, 0},
    {"enter at the start of a line", "ab" + left + left + "\r", {"", "ab"}, 1, 0},
    {"enter inserts after the cursor line", "ab\rcd" + up + left + "\r", {"a", "b", "cd"}, 1, 0},
    {"tab inserts three spaces", "a\tb", {"a   b"}, 0, 5},
    {"up on the first line", "ab" + up, {"ab"}, 0, 2},
    {"down on the last line", "ab\rc" + down, {"ab", "c"}, 1, 1},
    {"a shorter line clamps the column, a longer one keeps it",
     "abcd\rx\rabcdef" + up + up,
     {"abcd", "x", "abcdef"},
     0,
     1},
    {"down clamps to the line end",
     "abcdef" + left + "\rx" + up + right + right + right + down,
     {"abcde", "xf"},
     1,
     2},
    {"right at the end of the last line", "ab" + right, {"ab"}, 0, 2},
    {"left at the start of the first line", "ab" + left + left + left, {"ab"}, 0, 0},
    {"right at a line end goes to the next line", "ab\rcd" + up + right, {"ab", "cd"}, 1, 0},
    {"left at a line start goes to the end of the one before",
     "ab\rcd" + left + left + left,
     {"ab", "cd"},
     0,
     2},
    {"other special keys do nothing", "ab" + f1, {"ab"}, 0, 2},
    // Overwrite mode.
    {"overwrite replaces the character under the cursor",
     "abc" + left + left + insert + "x",
     {"axc"},
     0,
     2},
    {"overwrite appends at the line end", insert + "ab", {"ab"}, 0, 2},
    {"overwrite enter drops the middle character",
     "abc" + left + left + insert + "\r",
     {"a", "c"},
     1,
     0},
    {"overwrite enter at the end of the last line appends a line",
     insert + "ab\r",
     {"ab", ""},
     1,
     0},
    {"overwrite enter at the end of another line adds none",
     "ab\rcd" + up + insert + "\r",
     {"ab", "cd"},
     1,
     0},
    {"overwrite enter on the last line's last character",
     "ab" + left + insert + "\r",
     {"a", ""},
     1,
     0},
    {"overwrite tab still inserts", "abc" + left + left + insert + "\t", {"a   bc"}, 0, 4},
    {"overwrite backspace", "abc" + insert + left + "\b", {"ac"}, 0, 1},
    {"overwrite delete joins the next line", "ab\rcd" + up + insert + "\x7f", {"abcd"}, 0, 2},
    {"insert toggles back", "abc" + left + insert + insert + "x", {"abxc"}, 0, 3},
};

} // namespace

TEST(TextEditorTest, KeysLeaveTheirDocumentAndCursor) {
    for (const KeyCase& c : keyCases) {
        // A new editor for each case, because text, cursor and overwrite mode would carry over to
        // the next one.
        TextEditor editor(nullptr);
        press(editor, c.keys);
        EXPECT_EQ(linesOf(editor), c.lines) << c.name;
        EXPECT_EQ(cursorLineIndex(editor), c.line) << c.name;
        EXPECT_EQ(editor.cursor().column(), c.column) << c.name;
    }
}

// Only the low eight bits of a key code count: 0x161 types an "a" and 0x308 is Backspace, which
// removes it again, so the text starts empty for the loop.
TEST(TextEditorTest, TheLowByteDecidesAndEveryOtherByteIsText) {
    TextEditor editor(nullptr);
    editor.key(0x100 + 'a');
    editor.key(0x300 + 8); // Backspace
    // These lie next to the codes with a meaning of their own (8, 9, 13 and 127) or at the ends of
    // the byte range. Line feed, 10, is plain text here and does not split the line.
    for (const int c : {0, 7, 10, 12, 14, 126, 128, 255})
        editor.key(c);
    // The length is given because the text starts with a zero byte, where a plain literal would
    // end.
    EXPECT_EQ(linesOf(editor), std::vector<std::string>{std::string("\0\a\n\f\x0e~\x80\xff", 8)});
    EXPECT_EQ(editor.cursor().column(), 8u);
}

TEST(TextEditorTest, ClearLeavesOneEmptyLineAndKeepsTheMode) {
    TextEditor editor(nullptr);
    // Three lines, then a switch to overwrite mode, so that clear() has both text and a changed
    // mode to deal with.
    press(editor, "ab\rcd\ref" + insert);
    ASSERT_FALSE(editor.cursor().insertMode());
    editor.clear();
    EXPECT_EQ(linesOf(editor), std::vector<std::string>{""});
    // The cursor must point into the new first line, not at a line that was removed.
    EXPECT_EQ(editor.cursor().currentLine(), editor.cursor().begin());
    EXPECT_EQ(editor.cursor().column(), 0u);
    EXPECT_FALSE(editor.cursor().insertMode());
    // Shows the kept mode by its effect: z replaces the y under the cursor, where insert mode
    // would give "xzy".
    press(editor, "xy" + left + "z");
    EXPECT_EQ(linesOf(editor), std::vector<std::string>{"xz"});
}
