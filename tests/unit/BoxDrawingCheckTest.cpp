// The shape check of box-drawing, block and shade glyphs that the font generator applies to what
// a console font's Unicode table lists: small hand-drawn cells, right and wrong.
#include "tools/bitmapfonts/BoxDrawingCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Eight rows of eight pixels, top row first: '#' ink, '.' empty.
std::string cell(const std::vector<const char*>& rows) {
    // Gives one byte for each row, with the leftmost pixel in the highest bit: "...#...." becomes
    // 0x80 >> 3 = 0x10 and "########" becomes 0xFF. Every row must have at least eight characters,
    // because the inner loop reads that many without looking for the end.
    std::string glyph;
    for (const char* row : rows) {
        unsigned bits = 0;
        for (int column = 0; column < 8; ++column)
            bits |= row[column] == '#' ? 0x80u >> column : 0u;
        glyph.push_back(static_cast<char>(bits));
    }
    return glyph;
}

const std::string horizontal = cell({"........", "........", "........", "########", "........",
                                     "........", "........", "........"});
// Only the last column is missing, 0xFE instead of 0xFF, but that is where the line has to meet
// the next cell.
const std::string shortHorizontal = cell({"........", "........", "........", "#######.",
                                          "........", "........", "........", "........"});
// Two strokes with one empty row between them, the mark of a double line.
const std::string doubleHorizontal = cell({"........", "........", "########", "........",
                                           "########", "........", "........", "........"});
// The strokes reach all four edges. A corner such as 0x250C has arms only to the right and down,
// so this glyph must fail for it.
const std::string cross = cell({"...#....", "...#....", "...#....", "########", "...#....",
                                "...#....", "...#....", "...#...."});
// The outer stroke turns at row 2, column 2 and the inner one at row 4, column 4, counted from 0.
// Both leave the cell at the right and at the bottom.
const std::string doubleDownRight = cell({"........", "........", "..######", "..#.....",
                                          "..#.####", "..#.#...", "..#.#...", "..#.#..."});
// Touches the left edge, but its last two columns are empty, so nothing in it crosses the whole
// cell.
const std::string letterA = cell({"..##....", ".####...", "##..##..", "##..##..", "######..",
                                  "##..##..", "##..##..", "........"});
// A letter that happens to touch the left and right edges in one row.
const std::string letterH = cell({"#......#", "#......#", "#......#", "########", "#......#",
                                  "#......#", "#......#", "........"});
const std::string full = cell({"########", "########", "########", "########", "########",
                               "########", "########", "########"});
const std::string lowerHalf = cell({"........", "........", "........", "........", "########",
                                    "########", "########", "########"});
const std::string leftHalf = cell({"####....", "####....", "####....", "####....", "####....",
                                   "####....", "####....", "####...."});
// Two pixels in each row are set, 16 of 64 or a quarter of the cell, and they shift from row to
// row so that no solid line appears.
const std::string lightShade = cell({"..#...#.", "#...#...", "..#...#.", "#...#...", "..#...#.",
                                     "#...#...", "..#...#.", "#...#..."});

} // namespace

TEST(BoxDrawingCheckTest, KnowsTheLinesBlocksAndShadesOfThePcCodePages) {
    // The accepted set is not one unbroken range: 0x2501 lies between two accepted lines and
    // 0x2594 among the accepted blocks, yet both are refused below. Widening the check to the
    // whole range would break this test.
    for (uint32_t codePoint :
         {0x2500u, 0x2502u, 0x253Cu, 0x2554u, 0x256Cu, 0x2580u, 0x2588u, 0x2590u, 0x2591u, 0x2593u})
        EXPECT_TRUE(isBoxDrawingOrBlock(codePoint)) << std::hex << codePoint;
    // Heavy lines, the square and letters are outside the PC code pages' box drawing.
    for (uint32_t codePoint : {0x41u, 0x2501u, 0x254Bu, 0x25A0u, 0x2594u})
        EXPECT_FALSE(isBoxDrawingOrBlock(codePoint)) << std::hex << codePoint;
    // A true result therefore does not prove that a shape was compared. Callers who need to know
    // that have to ask isBoxDrawingOrBlock as well.
    EXPECT_TRUE(hasBoxDrawingShape('A', full)) << "other characters are not judged";
}

TEST(BoxDrawingCheckTest, AcceptsOnlyTheShapeOfTheCharacter) {
    // One glyph offered for one character, with the verdict expected. The glyph refers to one of
    // the constants above.
    struct Case {
        const char* what;
        uint32_t codePoint;
        const std::string& glyph;
        bool accepted;
    };
    const Case cases[] = {
        {"a line across", 0x2500, horizontal, true},
        {"a line that stops short of the edge", 0x2500, shortHorizontal, false},
        {"a double line for a single one", 0x2500, doubleHorizontal, false},
        {"a single line for a double one", 0x2550, horizontal, false},
        {"a double line", 0x2550, doubleHorizontal, true},
        {"a line across for a vertical line", 0x2502, horizontal, false},
        {"a cross", 0x253C, cross, true},
        {"a cross for a corner", 0x250C, cross, false},
        {"a block for a cross", 0x253C, full, false},
        {"a double corner", 0x2554, doubleDownRight, true},
        {"a letter", 0x2500, letterA, false},
        {"a letter touching both sides", 0x2500, letterH, false},
        {"a letter for a shade", 0x2591, letterA, false},
        {"the full block", 0x2588, full, true},
        {"the lower half", 0x2584, lowerHalf, true},
        {"the lower half for the upper", 0x2580, lowerHalf, false},
        {"the left half", 0x258C, leftHalf, true},
        {"the left half for the right", 0x2590, leftHalf, false},
        {"a light shade", 0x2591, lightShade, true},
        {"a light shade for the dark one", 0x2593, lightShade, false},
        {"a block for a shade", 0x2592, full, false},
    };
    // The cases share one expectation, so the text in what is needed to tell which of them failed.
    // The loop goes on after a failure and reports the others too.
    for (const Case& c : cases)
        EXPECT_EQ(hasBoxDrawingShape(c.codePoint, c.glyph), c.accepted) << c.what;
}
