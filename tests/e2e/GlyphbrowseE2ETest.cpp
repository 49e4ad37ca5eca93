// The glyph browser end to end: its banner, the code chart with each glyph where the font puts
// it (read from the program's own screenshots against the GNU Unicode font's .hex file), the
// scroll keys, the "View" and "Sample" menus, UTF-16 files in both byte orders, files it cannot
// show (a FIFO, a device and a file over its limit among them) or shows without an odd last
// byte, a file of megabytes, and Esc.
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const title = "GNU Unicode Font Demo";
const std::string banner = "\n"
                           "glyphbrowse\n"
                           "\n"
                           "GNU Unicode Font Demo.\n";
const std::string usage = "\n"
                          "Usage: glyphbrowse [uft8demotext.txt]\n"
                          "\n"
                          "Instructions:\n"
                          "\tArrow up/down\n"
                          "\tPage  up/down - scroll through the font\n"
                          "\tLeft Mouse    - menu\n"
                          "\tTAB           - toggle full screen\n"
                          "\tESC           - exit\n"
                          "\n";

// The text's top-left corner is margin and padding (4 + 4) from the window's; a row label is
// 40 pixels wide and every cell 24.
const int textLeft = 8;
const int textTop = 8;
int cellX(int column) {
    return textLeft + 40 + 24 * column;
}
int lineY(int line) {
    return textTop + 16 * line;
}

// Glyph bytes by code unit, top row first as the .hex file holds them: 16 bytes for an 8-pixel
// glyph, 32 for a 16-pixel one.
const std::map<unsigned, std::string>& hexGlyphs() {
    static const std::map<unsigned, std::string> glyphs = [] {
        std::map<unsigned, std::string> read;
        std::ifstream file(ZEL_UNIFONT_HEX);
        std::string line;
        while (std::getline(file, line)) {
            const size_t colon = line.find(':');
            if (colon == std::string::npos)
                continue;
            std::string bytes;
            for (size_t i = colon + 1; i + 1 < line.size(); i += 2)
                bytes.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
            read[std::stoul(line.substr(0, colon), nullptr, 16)] = bytes;
        }
        return read;
    }();
    return glyphs;
}

int glyphWidth(unsigned code) {
    const auto found = hexGlyphs().find(code);
    return found == hexGlyphs().end() || (code >= 0xD7A4 && code <= 0xF8FF)
               ? 0
               : static_cast<int>(found->second.size()) / 2;
}

bool glyphBit(const std::string& glyph, int x, int row) {
    const int rowBytes = static_cast<int>(glyph.size()) / 16;
    if (x < 0 || row < 0 || x >= rowBytes * 8 || row >= 16)
        return false;
    return (static_cast<unsigned char>(glyph[row * rowBytes + x / 8]) >> (7 - x % 8)) & 1;
}

// The text is white, its shadow black; the tinted background is neither.
bool isText(const Rgb& c) {
    return c.red >= 250 && c.green >= 250 && c.blue >= 250;
}
bool isShadow(const Rgb& c) {
    return c.red <= 10 && c.green <= 10 && c.blue <= 10;
}

std::string hexCode(unsigned code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", code);
    return text;
}

// Tolerance: none. Every pixel of the glyph's box is text exactly where the glyph has a bit,
// and its shadow, one pixel right and down, is black wherever no text covers it.
::testing::AssertionResult glyphAt(const ImageFile& image, unsigned code, int x, int y) {
    const auto found = hexGlyphs().find(code);
    if (found == hexGlyphs().end())
        return ::testing::AssertionFailure() << "no glyph " << hexCode(code);
    const std::string& glyph = found->second;
    const int width = glyphWidth(code);
    int wrong = 0;
    for (int row = 0; row <= 16; ++row)
        for (int column = 0; column <= width; ++column) {
            const Rgb c = image.rgb(x + column, y + row);
            const bool inside = row < 16 && column < width;
            const bool text = inside && glyphBit(glyph, column, row);
            if (inside && text != isText(c))
                ++wrong;
            else if (!text && glyphBit(glyph, column - 1, row - 1) && !isShadow(c) &&
                     (inside || !isText(c)))
                ++wrong;
        }
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << wrong << " pixels wrong in " << hexCode(code) << " at " << x << ", " << y;
}

// A line of text from (x, y), each character as wide as its glyph.
::testing::AssertionResult textAt(const ImageFile& image, const std::u16string& text, int x,
                                  int y) {
    for (char16_t unit : text) {
        if (unit != u' ') {
            ::testing::AssertionResult drawn = glyphAt(image, unit, x, y);
            if (!drawn)
                return drawn;
        }
        x += glyphWidth(unit);
    }
    return ::testing::AssertionSuccess();
}

std::u16string label(unsigned code) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", code);
    return std::u16string(digits, digits + 4);
}

// The chart's first row starts at this code unit.
::testing::AssertionResult chartFrom(const ImageFile& image, unsigned start) {
    ::testing::AssertionResult labelled = textAt(image, label(start), textLeft, lineY(0));
    if (!labelled || (start <= 13 && start + 21 > 13))
        return labelled;
    return glyphAt(image, start == 0 ? 1 : start, cellX(start == 0 ? 1 : 0), lineY(0));
}

int countPixels(const ImageFile& image, bool (*kind)(const Rgb&)) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += kind(image.rgb(x, y));
    return count;
}

// Width of the top menu of "Sample", "View" and "Close"; a sub-menu opens at its right edge,
// its top level with the entry that opened it.
const int topMenuWidth = 79;
enum SubMenu { sampleMenu = 0, viewMenu = 1 };

void choose(ProgramRun& run, SubMenu subMenu, int entry) {
    chooseSubMenuEntry(run, 60, 20, subMenu, topMenuWidth, entry);
}

std::string utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

int glyphBits(unsigned code) {
    int bits = 0;
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < glyphWidth(code); ++x)
            bits += glyphBit(hexGlyphs().at(code), x, row);
    return bits;
}

// The program prints a line about its file before its window opens.
bool waitForErrorLine(ProgramRun& run) {
    return waitUntil([&] { return run.unexpectedErrors().find('\n') != std::string::npos; });
}

void expectEscapeEnds(ProgramRun& run) {
    run.key("Escape");
    EXPECT_EQ(run.waitExit(), 1);
}

using GlyphbrowseE2ETest = E2ETest;

} // namespace

TEST_F(GlyphbrowseE2ETest, BannerThenTheChartFromTheStart) {
    ASSERT_GT(hexGlyphs().size(), 50000u) << ZEL_UNIFONT_HEX;
    ASSERT_TRUE(start("glyphbrowse", title));
    ProgramRun& browser = *program_;
    ASSERT_TRUE(browser.waitForOutput("ESC           - exit\n\n"));
    const std::string output = browser.output();
    EXPECT_EQ(output.substr(0, banner.size()), banner);
    const std::vector<std::string> lines = splitLines(output);
    ASSERT_EQ(lines.size(), 18u) << output;
    for (int i = 4; i < 8; ++i)
        EXPECT_GT(lines[i].size(), 20u) << "attribution line " << i;
    EXPECT_EQ(output.substr(output.size() - usage.size()), usage);

    const ImageFile chart = browser.screenshot();
    ASSERT_EQ(chart.width, 560);
    ASSERT_EQ(chart.height, 320);
    // 19 rows of 21 code units, labelled in hexadecimal.
    EXPECT_TRUE(textAt(chart, u"0000", textLeft, lineY(0)));
    EXPECT_TRUE(textAt(chart, u"0015", textLeft, lineY(1)));
    EXPECT_TRUE(textAt(chart, u"017A", textLeft, lineY(18)));
    EXPECT_TRUE(glyphAt(chart, 0x01, cellX(1), lineY(0)));  // a control code, 16 pixels
    EXPECT_TRUE(glyphAt(chart, 0x21, cellX(12), lineY(1))); // "!", 8 pixels
    EXPECT_TRUE(glyphAt(chart, 0x41, cellX(2), lineY(3)));  // "A"
    EXPECT_TRUE(glyphAt(chart, 0x80, cellX(2), lineY(6)));
    EXPECT_TRUE(glyphAt(chart, 0x18E, cellX(20), lineY(18)));
    // NUL and the line feed leave their cells empty; the carriage return is dropped when
    // printing, so the rest of its row stands 16 pixels further left.
    for (int column : {0, 10})
        for (int y = lineY(0); y < lineY(1); ++y)
            for (int x = cellX(column) + 1; x < cellX(column + 1); ++x)
                EXPECT_FALSE(isText(chart.rgb(x, y))) << x << ", " << y;
    EXPECT_TRUE(glyphAt(chart, 0x0C, cellX(12), lineY(0)));
    EXPECT_TRUE(glyphAt(chart, 0x0E, cellX(14) - 16, lineY(0)));
    EXPECT_TRUE(glyphAt(chart, 0x14, cellX(20) - 16, lineY(0)));

    expectEscapeEnds(browser);
    EXPECT_EQ(browser.unexpectedErrors(), "");
}

TEST_F(GlyphbrowseE2ETest, ArrowAndPageKeysScrollModuloAllCodeUnits) {
    ASSERT_TRUE(start("glyphbrowse", title));
    ProgramRun& browser = *program_;
    const ImageFile first = browser.screenshot();
    struct Step {
        const char* key;
        unsigned start;
    };
    const Step steps[] = {{"Down", 0x0015},      {"Up", 0x0000},        {"Up", 0xFFEB},
                          {"Page_Up", 0xFE5C},   {"Page_Down", 0xFFEB}, {"Page_Down", 0x017A},
                          {"Page_Down", 0x0309}, {"Up", 0x02F4}};
    for (const Step& step : steps) {
        browser.key(step.key);
        EXPECT_TRUE(chartFrom(browser.screenshot(), step.start)) << step.key;
    }
    // The left and right arrows do not move the chart.
    const ImageFile before = browser.screenshot();
    browser.key("Left");
    browser.key("Right");
    EXPECT_EQ(countDifferingPixels(before, browser.screenshot(), 0), 0);

    expectEscapeEnds(browser);
    EXPECT_EQ(browser.unexpectedErrors(), "");
}

TEST_F(GlyphbrowseE2ETest, ViewMenuJumpsToABlock) {
    ASSERT_TRUE(start("glyphbrowse", title));
    ProgramRun& browser = *program_;
    browser.screenshot();
    struct Block {
        int entry;
        unsigned start;
        unsigned code; // a glyph of the block's second row, first cell
    };
    const Block blocks[] = {{1, 0x0370, 0x0385},  // "Greek"
                            {3, 0x0530, 0x0545},  // "Armenian"
                            {14, 0xAC00, 0xAC15}, // "Hangul Syllables", the last entry
                            {0, 0x0000, 0x0015}}; // "Basic Latin"
    for (const Block& block : blocks) {
        choose(browser, viewMenu, block.entry);
        const ImageFile chart = browser.screenshot();
        EXPECT_TRUE(chartFrom(chart, block.start)) << block.entry;
        EXPECT_TRUE(glyphAt(chart, block.code, cellX(0), lineY(1))) << block.entry;
    }
    expectEscapeEnds(browser);
    EXPECT_EQ(browser.unexpectedErrors(), "");
}

TEST_F(GlyphbrowseE2ETest, SampleMenuShowsEachAnthemThenDownReturnsToTheChart) {
    ASSERT_TRUE(start("glyphbrowse", title));
    ProgramRun& browser = *program_;
    browser.key("Page_Down");
    ASSERT_TRUE(chartFrom(browser.screenshot(), 0x018F));

    // The first line of each anthem, below the blank first line, the title and a blank line.
    const std::u16string firstLines[] = {
        u" Einigkeit und Recht und Freiheit", u" Σε γνωρίζω από την κόψη",
        u" 起来！不愿做奴隶的人们！",         u" 君が代は",
        u" Australia's sons let us rejoice,", u" Россия — священная наша держава,"};
    for (int sample = 0; sample < 6; ++sample) {
        choose(browser, sampleMenu, sample);
        const ImageFile text = browser.screenshot();
        EXPECT_TRUE(textAt(text, u" National anthem of", textLeft, lineY(1))) << sample;
        EXPECT_TRUE(textAt(text, firstLines[sample], textLeft, lineY(4))) << sample;
    }
    // One row below the chart's start before the samples.
    browser.key("Down");
    EXPECT_TRUE(chartFrom(browser.screenshot(), 0x01A4));

    expectEscapeEnds(browser);
    EXPECT_EQ(browser.unexpectedErrors(), "");
}

TEST_F(GlyphbrowseE2ETest, Utf16FilesInEitherByteOrderShowTheSame) {
    const std::u16string text = u" Grüße, Καλημέρα, Здравствуйте, 你好\r\n second line";
    ImageFile pictures[2];
    for (bool bigEndian : {false, true}) {
        TempDir folder;
        const std::string path = folder.file("text.txt");
        ASSERT_TRUE(writeFile(path, utf16(text, bigEndian)));
        ASSERT_TRUE(start("glyphbrowse", title, {path}));
        ProgramRun& browser = *program_;
        pictures[bigEndian] = browser.screenshot();
        EXPECT_TRUE(
            textAt(pictures[bigEndian], text.substr(0, text.find(u'\r')), textLeft, lineY(0)))
            << bigEndian;
        EXPECT_TRUE(textAt(pictures[bigEndian], u" second line", textLeft, lineY(1)));
        expectEscapeEnds(browser);
        EXPECT_EQ(browser.unexpectedErrors(), "");
    }
    EXPECT_EQ(countDifferingPixels(pictures[0], pictures[1], 0), 0);
}

TEST_F(GlyphbrowseE2ETest, FileItCannotShowLeavesTheWindowEmptyAndSaysWhy) {
    TempDir folder;
    ASSERT_TRUE(writeFile(folder.file("plain.txt"), "UTF-8 without a byte-order mark\n"));
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {{folder.file("missing.txt"), "No such file or directory"},
                          {folder.file("plain.txt"), "no UTF-16 byte-order mark at its start"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(start("glyphbrowse", title, {c.path}));
        ProgramRun& browser = *program_;
        const ImageFile empty = browser.screenshot();
        EXPECT_EQ(countPixels(empty, isText), 0) << c.path;
        EXPECT_EQ(countPixels(empty, isShadow), 0) << c.path << ": the background is drawn";
        EXPECT_EQ(browser.unexpectedErrors(), "glyphbrowse: " + c.path + ": " + c.reason + "\n");
        // A scroll key brings the chart.
        browser.key("Down");
        EXPECT_TRUE(chartFrom(browser.screenshot(), 0x0015));
        expectEscapeEnds(browser);
    }
}

TEST_F(GlyphbrowseE2ETest, FileOfMegabytesOpensAndScrolls) {
    // 20,000 lines of 100 units: 4 MB.
    std::u16string text = u" first line";
    for (int line = 0; line < 20000; ++line)
        text += u"\n" + std::u16string(100, static_cast<char16_t>(0x4E00 + line % 1000));
    TempDir folder;
    ASSERT_TRUE(writeFile(folder.file("large.txt"), utf16(text, false)));
    ASSERT_TRUE(start("glyphbrowse", title, {folder.file("large.txt")}));
    ProgramRun& browser = *program_;
    const ImageFile shown = browser.screenshot(30);
    EXPECT_TRUE(textAt(shown, u" first line", textLeft, lineY(0)));
    EXPECT_TRUE(textAt(shown, std::u16string(33, 0x4E00), textLeft, lineY(1)));
    EXPECT_TRUE(textAt(shown, std::u16string(33, 0x4E11), textLeft, lineY(18)));
    browser.key("Page_Down");
    EXPECT_TRUE(chartFrom(browser.screenshot(30), 0x018F));
    expectEscapeEnds(browser);
    EXPECT_EQ(browser.unexpectedErrors(), "");
}

TEST_F(GlyphbrowseE2ETest, FilesThatWouldBlockNeverEndOrEndInHalfAUnitShowAtOnceWithOneLine) {
    TempDir folder;
    // No writer ever opens the FIFO: opening it blocking would wait before any window.
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
    // The browser loads at most 256 MiB; a sparse file one byte longer is refused by its size.
    ASSERT_TRUE(writeFile(folder.file("long.txt"), utf16(u"A", false)));
    ASSERT_EQ(truncate(folder.file("long.txt").c_str(), (off_t(256) << 20) + 1), 0);
    ASSERT_TRUE(writeFile(folder.file("empty.txt"), ""));
    ASSERT_TRUE(writeFile(folder.file("half.txt"), utf16(u"", true) + "A"));
    ASSERT_TRUE(writeFile(folder.file("A and half.txt"), utf16(u"A", false) + "B"));
    const std::string halfUnit = "its last byte, half a UTF-16 code unit, is not shown";
    struct Case {
        std::string path;
        std::u16string shown;
        std::string reason;
    };
    const Case cases[] = {
        {folder.file("fifo"), u"", "not a regular file"},
        // A device that never ends.
        {"/dev/zero", u"", "not a regular file"},
        {folder.path(), u"", "Is a directory"},
        {folder.file("long.txt"), u"", "too long to read (more than 256 MiB)"},
        {folder.file("empty.txt"), u"", "the file is empty"},
        {folder.file("half.txt"), u"", halfUnit},
        {folder.file("A and half.txt"), u"A", halfUnit},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(start("glyphbrowse", title, {c.path})) << c.path;
        const ImageFile picture = program_->screenshot();
        ASSERT_FALSE(picture.empty()) << c.path;
        if (c.shown.empty()) {
            EXPECT_EQ(countPixels(picture, isText), 0) << c.path;
            EXPECT_EQ(countPixels(picture, isShadow), 0) << c.path << ": the background is drawn";
        } else {
            EXPECT_TRUE(textAt(picture, c.shown, textLeft, lineY(0))) << c.path;
            EXPECT_EQ(countPixels(picture, isText), glyphBits(c.shown[0])) << c.path;
        }
        ASSERT_TRUE(waitForErrorLine(*program_)) << c.path;
        EXPECT_EQ(program_->unexpectedErrors(), "glyphbrowse: " + c.path + ": " + c.reason + "\n");
        expectEscapeEnds(*program_);
    }
}
