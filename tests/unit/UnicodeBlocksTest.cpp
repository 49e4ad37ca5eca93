// The glyph browser's block table against the Unicode block list, and the menu values that reach
// it.
#include "demos/glyphbrowse/UnicodeBlocks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// First code points of the blocks listed in the Unicode character database.
std::set<unsigned> blockStarts(const char* path) {
    std::set<unsigned> starts;
    std::ifstream file(path);
    std::string line;
    // A data line such as "0370..03FF; Greek and Coptic" gives 0x370, the hexadecimal number
    // before the dots. A file that cannot be opened gives an empty set.
    while (std::getline(file, line))
        if (!line.empty() && line[0] != '#' && line.find("..") != std::string::npos)
            starts.insert(std::stoul(line.substr(0, line.find("..")), nullptr, 16));
    return starts;
}

} // namespace

TEST(UnicodeBlocksTest, EveryEntryStartsABlockInAscendingOrder) {
    const std::set<unsigned> starts = blockStarts("/usr/share/unicode/Blocks.txt");
    // Stops here when the list could not be read, instead of reporting each table entry as wrong.
    ASSERT_GT(starts.size(), 300u) << "the Unicode block list (package unicode-data) is missing";
    for (int i = 0; i < unicodeBlockCount; ++i) {
        EXPECT_EQ(starts.count(unicodeBlockStart[i]), 1u) << std::hex << unicodeBlockStart[i];
        if (i > 0) {
            EXPECT_LT(unicodeBlockStart[i - 1], unicodeBlockStart[i]) << i;
        }
    }
}

TEST(UnicodeBlocksTest, MenuValuesSixToFiftyNine) {
    struct Case {
        int value;
        bool found;
        unsigned start;
    };
    // 6 and 59 are the first and last values that name a block, 5 and 60 their neighbours outside.
    // A code point such as 0xFF00 is not a menu value.
    const Case cases[] = {{5, false, 0},      {6, true, 0x0000},  {13, true, 0x0370},
                          {15, true, 0x0530}, {50, true, 0xAC00}, {59, true, 0xFFF0},
                          {60, false, 0},     {-1, false, 0},     {0xFF00, false, 0}};
    for (const Case& c : cases) {
        // A recognisable start value shows that a refused menu value leaves the output untouched.
        unsigned short start = 0x1234;
        EXPECT_EQ(unicodeBlockForMenuValue(c.value, start), c.found) << c.value;
        EXPECT_EQ(start, c.found ? c.start : 0x1234u) << c.value;
    }
}
