#include "tools/bitmapfonts/BoxDrawingCheck.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int cellWidth = 8;

// Lines leaving the cell on each side: 0 none, 1 a single line, 2 a double line.
struct Arms {
    uint32_t codePoint;
    int left, right, up, down;
};

const Arms boxCharacters[] = {
    {0x2500, 1, 1, 0, 0}, {0x2502, 0, 0, 1, 1}, {0x250C, 0, 1, 0, 1}, {0x2510, 1, 0, 0, 1},
    {0x2514, 0, 1, 1, 0}, {0x2518, 1, 0, 1, 0}, {0x251C, 0, 1, 1, 1}, {0x2524, 1, 0, 1, 1},
    {0x252C, 1, 1, 0, 1}, {0x2534, 1, 1, 1, 0}, {0x253C, 1, 1, 1, 1}, {0x2550, 2, 2, 0, 0},
    {0x2551, 0, 0, 2, 2}, {0x2552, 0, 2, 0, 1}, {0x2553, 0, 1, 0, 2}, {0x2554, 0, 2, 0, 2},
    {0x2555, 2, 0, 0, 1}, {0x2556, 1, 0, 0, 2}, {0x2557, 2, 0, 0, 2}, {0x2558, 0, 2, 1, 0},
    {0x2559, 0, 1, 2, 0}, {0x255A, 0, 2, 2, 0}, {0x255B, 2, 0, 1, 0}, {0x255C, 1, 0, 2, 0},
    {0x255D, 2, 0, 2, 0}, {0x255E, 0, 2, 1, 1}, {0x255F, 0, 1, 2, 2}, {0x2560, 0, 2, 2, 2},
    {0x2561, 2, 0, 1, 1}, {0x2562, 1, 0, 2, 2}, {0x2563, 2, 0, 2, 2}, {0x2564, 2, 2, 0, 1},
    {0x2565, 1, 1, 0, 2}, {0x2566, 2, 2, 0, 2}, {0x2567, 2, 2, 1, 0}, {0x2568, 1, 1, 2, 0},
    {0x2569, 2, 2, 2, 0}, {0x256A, 2, 2, 1, 1}, {0x256B, 1, 1, 2, 2}, {0x256C, 2, 2, 2, 2},
};

const uint32_t upperHalf = 0x2580, lowerHalf = 0x2584, fullBlock = 0x2588, leftHalf = 0x258C,
               rightHalf = 0x2590, lightShade = 0x2591, mediumShade = 0x2592, darkShade = 0x2593;

const Arms* armsOf(uint32_t codePoint) {
    for (const Arms& arms : boxCharacters)
        if (arms.codePoint == codePoint)
            return &arms;
    return nullptr;
}

class Cell {
public:
    explicit Cell(const std::string& glyph) : glyph_(glyph) {}

    int height() const { return static_cast<int>(glyph_.size()); }
    bool ink(int column, int row) const {
        return static_cast<unsigned char>(glyph_[row]) & (0x80 >> column);
    }
    unsigned row(int index) const { return static_cast<unsigned char>(glyph_[index]); }

private:
    const std::string& glyph_;
};

enum class Side { left, right, top, bottom };

struct Run {
    int start, length;
};

// Runs of ink along one edge of the cell: down the outer column or across the outer row.
std::vector<Run> edgeRuns(const Cell& cell, Side side) {
    const bool vertical = side == Side::left || side == Side::right;
    const int length = vertical ? cell.height() : cellWidth;
    std::vector<Run> runs;
    for (int i = 0; i < length; ++i) {
        bool set = side == Side::left    ? cell.ink(0, i)
                   : side == Side::right ? cell.ink(cellWidth - 1, i)
                   : side == Side::top   ? cell.ink(i, 0)
                                         : cell.ink(i, cell.height() - 1);
        if (!set)
            continue;
        if (!runs.empty() && runs.back().start + runs.back().length == i)
            ++runs.back().length;
        else
            runs.push_back({i, 1});
    }
    return runs;
}

// Whether some line of the run goes straight into the cell for depth pixels from the edge.
bool entersCell(const Cell& cell, Side side, const Run& run, int depth) {
    for (int i = run.start; i < run.start + run.length; ++i) {
        bool straight = true;
        for (int d = 0; d < depth && straight; ++d) {
            straight = side == Side::left    ? cell.ink(d, i)
                       : side == Side::right ? cell.ink(cellWidth - 1 - d, i)
                       : side == Side::top   ? cell.ink(i, d)
                                             : cell.ink(i, cell.height() - 1 - d);
        }
        if (straight)
            return true;
    }
    return false;
}

bool armMatches(const Cell& cell, Side side, int lines) {
    const std::vector<Run> runs = edgeRuns(cell, side);
    if (static_cast<int>(runs.size()) != lines)
        return false;
    const bool vertical = side == Side::left || side == Side::right;
    const int edgeLength = vertical ? cell.height() : cellWidth;
    // Horizontal arms cross a quarter of the width, vertical ones a quarter of the height.
    const int depth = std::max(2, (vertical ? cellWidth : cell.height()) / 4);
    for (const Run& run : runs) {
        // A line, not a slab: a block reaches every edge too.
        if (run.length * 2 > edgeLength || !entersCell(cell, side, run, depth))
            return false;
    }
    return true;
}

bool hasArms(const Cell& cell, const Arms& arms) {
    return armMatches(cell, Side::left, arms.left) && armMatches(cell, Side::right, arms.right) &&
           armMatches(cell, Side::top, arms.up) && armMatches(cell, Side::bottom, arms.down);
}

// Filled rows on one side of the middle, empty ones on the other; the two rows beside the
// middle may go either way, as fonts of odd-looking proportions draw them.
bool isHalfBlock(const Cell& cell, bool upper) {
    const int middle = cell.height() / 2;
    for (int row = 0; row < cell.height(); ++row) {
        const bool inUpperHalf = row < middle;
        const unsigned expected = inUpperHalf == upper ? 0xFF : 0x00;
        const bool besideMiddle = row == middle - 1 || row == middle;
        if (besideMiddle ? cell.row(row) != 0xFF && cell.row(row) != 0x00
                         : cell.row(row) != expected)
            return false;
    }
    return true;
}

bool everyRowIs(const Cell& cell, unsigned bits) {
    for (int row = 0; row < cell.height(); ++row)
        if (cell.row(row) != bits)
            return false;
    return true;
}

// Ink covering the given share of the cell, spread so that every two rows hold some ink and
// some gaps.
bool isShade(const Cell& cell, double lowest, double highest) {
    int inked = 0;
    for (int row = 0; row < cell.height(); ++row)
        for (int column = 0; column < cellWidth; ++column)
            inked += cell.ink(column, row);
    const double share = static_cast<double>(inked) / (cellWidth * cell.height());
    if (share < lowest || share > highest)
        return false;
    for (int row = 0; row + 1 < cell.height(); ++row) {
        const unsigned pair = cell.row(row) | cell.row(row + 1);
        const unsigned both = cell.row(row) & cell.row(row + 1);
        if (pair == 0 || both == 0xFF)
            return false;
    }
    return true;
}

} // namespace

bool isBoxDrawingOrBlock(uint32_t codePoint) {
    return armsOf(codePoint) || codePoint == upperHalf || codePoint == lowerHalf ||
           codePoint == fullBlock || codePoint == leftHalf || codePoint == rightHalf ||
           (codePoint >= lightShade && codePoint <= darkShade);
}

bool hasBoxDrawingShape(uint32_t codePoint, const std::string& glyph) {
    if (!isBoxDrawingOrBlock(codePoint))
        return true;
    if (glyph.size() < 4)
        return false;
    const Cell cell(glyph);
    if (const Arms* arms = armsOf(codePoint))
        return hasArms(cell, *arms);
    switch (codePoint) {
    case upperHalf:
        return isHalfBlock(cell, true);
    case lowerHalf:
        return isHalfBlock(cell, false);
    case fullBlock:
        return everyRowIs(cell, 0xFF);
    case leftHalf:
        return everyRowIs(cell, 0xF0);
    case rightHalf:
        return everyRowIs(cell, 0x0F);
    // Faces differ in how dark they make each shade; the ranges overlap for that.
    case lightShade:
        return isShade(cell, 0.10, 0.40);
    case mediumShade:
        return isShade(cell, 0.20, 0.65);
    case darkShade:
        return isShade(cell, 0.35, 0.95);
    default:
        return false;
    }
}
