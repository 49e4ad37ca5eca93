// The TXF texture font against real OpenGL state: loading real fonts (Debian's crrcsim-data) in
// both byte orders and in the bitmap format, the quads of a small font written here, the error
// lines, refusing truncated and corrupted data without reading past it, and drawing a line.
#include "render/ZelFontTexture.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestFiles.h"

#include <GL/gl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using GlyphEntry = ZelFontTexture::GlyphEntry;

const std::string txfFolder = "/usr/share/games/crrcsim/textures/";

// A real font file; fails the test when the package is missing.
std::string realFont(const std::string& name) {
    std::string bytes = readFile(txfFolder + name);
    // EXPECT does not stop the caller, which gets the empty string. That is why each test asserts
    // again that the bytes are not empty.
    EXPECT_FALSE(bytes.empty()) << txfFolder << name << " missing (Debian package crrcsim-data)";
    return bytes;
}

// Writes the word in the machine's own byte order. The caller makes sure that four bytes from at
// lie inside the string.
void putWord(std::string& bytes, size_t at, uint32_t word) {
    std::memcpy(&bytes[at], &word, 4);
}

// A TXF image in native byte order.
std::string txf(uint32_t format, int32_t width, int32_t height,
                const std::vector<GlyphEntry>& entries, const std::string& image) {
    // The header is 32 bytes: 4 of magic and 7 words of 4. The glyph table of 12 bytes per entry
    // follows, and then the image.
    std::string bytes(32, '\0');
    std::memcpy(&bytes[0],
                "\xFF"
                "txf",
                4);
    // The words land at offsets 4 to 28: the byte-order mark at 4, format at 8, width at 12,
    // height at 16 and the glyph count at 28. The tests that corrupt a header use these offsets.
    const uint32_t words[7] = {
        0x12345678, format, static_cast<uint32_t>(width),         static_cast<uint32_t>(height),
        10,         3,      static_cast<uint32_t>(entries.size())};
    for (int i = 0; i < 7; ++i)
        putWord(bytes, 4 + 4 * i, words[i]);
    // Copies the entries straight from memory, which works only while GlyphEntry is exactly 12
    // bytes and laid out like the table in the file.
    bytes.append(reinterpret_cast<const char*>(entries.data()), entries.size() * 12);
    return bytes + image;
}

// The same TXF image written by a machine of the other byte order.
std::string inOppositeByteOrder(std::string bytes) {
    auto swap = [&bytes](size_t at, size_t size) { std::reverse(&bytes[at], &bytes[at + size]); };
    // Starts at 4 because the magic is a row of single bytes and reads the same in both orders.
    for (size_t at = 4; at < 32; at += 4)
        swap(at, 4);
    uint32_t count;
    std::memcpy(&count, &bytes[28], 4);
    // The count in the buffer has just been reversed, so it is turned back before it can bound the
    // loop.
    count = __builtin_bswap32(count);
    for (size_t entry = 32; entry < 32 + 12 * size_t(count); entry += 12) {
        // Only the code at 0 and the positions at 8 and 10 take two bytes. The fields between them
        // are single bytes and stay as they are.
        swap(entry, 2);
        swap(entry + 8, 2);
        swap(entry + 10, 2);
    }
    return bytes;
}

// Bytes placed right before an inaccessible page: reading one byte past them faults.
class GuardedBytes {
public:
    explicit GuardedBytes(size_t capacity) {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        // Rounds up to whole pages and adds one for the guard. With pages of 4096 bytes a capacity
        // of 5000 gives 8192 + 4096 = 12288.
        size_ = (capacity + page - 1) / page * page + page;
        void* memory =
            mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        memory_ = memory == MAP_FAILED ? nullptr : static_cast<char*>(memory);
        if (memory_)
            mprotect(memory_ + size_ - page, page, PROT_NONE);
        guard_ = memory_ + size_ - page;
    }
    ~GuardedBytes() {
        if (memory_)
            munmap(memory_, size_);
    }
    // The first length bytes of data, ending where the guard page begins.
    const void* place(const std::string& data, size_t length) {
        // The bytes end exactly at the guard page, so their start may be unaligned. The length
        // must not exceed the capacity given to the constructor, and each call overwrites the
        // bytes placed before. With length 0 the result is the guard page itself, where reading
        // even one byte faults.
        std::memcpy(guard_ - length, data.data(), length);
        return guard_ - length;
    }
    // Has to be checked before place(), which would otherwise copy to an address that was never
    // mapped.
    bool ready() const { return memory_ != nullptr; }

private:
    char* memory_ = nullptr;
    char* guard_ = nullptr;
    size_t size_ = 0;
};

// Asks every way into the font for 'A': count, lookup, width, both forms of print and the texture
// name. A font that kept part of its former state fails one of them.
bool unloaded(ZelFontTexture& font) {
    return font.glyphCount() == 0 && font.glyph('A') == nullptr && font.width(L'A') == 0 &&
           !font.print(std::wstring(L"A")) && !font.print(L'A') && font.texture().id() == 0;
}

// The red channel of the whole window, top row first.
std::vector<unsigned char> picture() {
    // glReadPixels delivers the bottom row first, so row 0 of the result is taken from row 299 of
    // the buffer.
    std::vector<unsigned char> rgba(GLTest::windowWidth * GLTest::windowHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLTest::windowWidth, GLTest::windowHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    std::vector<unsigned char> red(GLTest::windowWidth * GLTest::windowHeight);
    for (int y = 0; y < GLTest::windowHeight; ++y)
        for (int x = 0; x < GLTest::windowWidth; ++x)
            red[y * GLTest::windowWidth + x] =
                rgba[4 * ((GLTest::windowHeight - 1 - y) * GLTest::windowWidth + x)];
    return red;
}

// Counts even the faintest trace of red, so the soft edges of glyphs are included.
int inkedPixels(const std::vector<unsigned char>& red) {
    return static_cast<int>(std::count_if(red.begin(), red.end(), [](int v) { return v > 0; }));
}

// Both pictures must have the same size, since the length of the first one bounds the loop. The
// bytes are promoted to int before the subtraction, so a difference may be negative.
int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                    int tolerance) {
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += std::abs(a[i] - b[i]) > tolerance;
    return count;
}

// Draws white text in window pixels with y growing downwards, as ZelTextOutput sets it up.
class ZelFontTextureGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        // Bottom and top are swapped compared with the usual order, which puts y 0 at the top edge
        // of the window.
        glOrtho(0, windowWidth, windowHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor3d(1, 1, 1);
    }
    void TearDown() override {
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        GLTest::TearDown();
    }

    // One character drawn alone with the pen at (x, y).
    static std::vector<unsigned char> glyphAlone(ZelFontTexture& font, wchar_t c, float x,
                                                 float y) {
        // Wipes the window and replaces the modelview matrix, so callers must set their own pen
        // position again after using it. The pen is left behind the glyph.
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(x, y, 0);
        EXPECT_TRUE(font.print(c));
        return picture();
    }

    // print() moves the pen by translating the modelview matrix, whose translation sits in
    // elements 12 and 13.
    static void penPosition(float& x, float& y) {
        float matrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        x = matrix[12];
        y = matrix[13];
    }
};

} // namespace

TEST_F(ZelFontTextureGLTest, OppositeByteOrderLoadsTheSameEntriesQuadsAndLookup) {
    const std::string native = realFont("Sans_iso8859-15.txf");
    ASSERT_FALSE(native.empty());
    const std::string opposite = inOppositeByteOrder(native);
    // Were both byte orders equal, the comparisons below would prove nothing.
    ASSERT_NE(native, opposite);
    // One font is loaded without a length and the other with one, so the two forms of loading are
    // compared as well.
    ZelFontTexture a(native.data());
    ZelFontTexture b;
    ASSERT_TRUE(b.init(opposite.data(), opposite.size()));

    // The file's own entry for 'A', read here independently.
    const GlyphEntry* entryA = nullptr;
    for (const GlyphEntry& entry : a.entries())
        if (entry.code == 'A')
            entryA = &entry;
    ASSERT_NE(entryA, nullptr);
    uint16_t x, y;
    // The index of the entry gives its place in the file. The entry for index 3, for example,
    // starts at 32 + 12 * 3 = 68, with x at byte 76 and y at byte 78.
    const size_t at = 32 + 12 * (entryA - a.entries().data());
    std::memcpy(&x, &native[at + 8], 2);
    std::memcpy(&y, &native[at + 10], 2);
    EXPECT_EQ(entryA->x, x);
    EXPECT_EQ(entryA->y, y);
    EXPECT_EQ(entryA->width, static_cast<unsigned char>(native[at + 2]));

    ASSERT_EQ(a.glyphCount(), 191u);
    ASSERT_EQ(b.glyphCount(), a.glyphCount());
    EXPECT_EQ(0, std::memcmp(a.entries().data(), b.entries().data(), 12 * a.glyphCount()));
    EXPECT_EQ(b.firstCode(), a.firstCode());
    EXPECT_EQ(b.codeRange(), a.codeRange());
    EXPECT_EQ(b.width(), a.width());
    EXPECT_EQ(b.height(), a.height());
    EXPECT_EQ(a.height(), 26);
    for (uint32_t i = 0; i < a.glyphCount(); ++i) {
        const auto &qa = a.quads()[i], &qb = b.quads()[i];
        EXPECT_EQ(qa.width, qb.width);
        EXPECT_EQ(qa.advance, qb.advance);
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(qa.corners[corner].s, qb.corners[corner].s);
            EXPECT_EQ(qa.corners[corner].t, qb.corners[corner].t);
            EXPECT_EQ(qa.corners[corner].x, qb.corners[corner].x);
            EXPECT_EQ(qa.corners[corner].y, qb.corners[corner].y);
        }
    }
    // Walks through every 16-bit code, so gaps in the table must be gaps in both fonts.
    for (unsigned code = 0; code < 65536; ++code) {
        const auto* qa = a.glyph(code);
        const auto* qb = b.glyph(code);
        ASSERT_EQ(qa == nullptr, qb == nullptr) << code;
        if (qa) {
            // The pointers belong to different fonts, so their positions within their own quads
            // are compared.
            ASSERT_EQ(qa - a.quads().data(), qb - b.quads().data()) << code;
        }
    }
}

TEST_F(ZelFontTextureGLTest, QuadsOfASmallFont) {
    // 'a' at texel x 10 in a 64-texel-wide texture, hanging 3 pixels below the line; two entries
    // for 'b'; a blank without texels placed at -1, -1 as real fonts do.
    const std::vector<GlyphEntry> entries = {{'a', 8, 12, 1, -3, 9, 0, 10, 2},
                                             {'b', 4, 6, 0, 0, 5, 0, 30, 0},
                                             {'b', 5, 7, 0, 1, 6, 0, 40, 0},
                                             {' ', 0, 0, 0, 0, 4, 0, -1, -1}};
    // Format 0 has one byte per texel, hence an image of 64 * 16 bytes.
    const std::string data = txf(0, 64, 16, entries, std::string(64 * 16, '\x80'));
    ZelFontTexture font;
    ASSERT_TRUE(font.init(data.data(), data.size()));
    // 12 is the largest glyph height in the table and 9 the largest advance. The codes run from 32
    // to 98, a range of 67.
    EXPECT_EQ(font.height(), 12);
    EXPECT_EQ(font.width(), 9);
    EXPECT_EQ(font.firstCode(), ' ');
    EXPECT_EQ(font.codeRange(), 'b' - ' ' + 1);

    const auto& a = font.quads()[0];
    // Texture coordinates point at texel centres: (10 + 0.5) / 64 on the left and (10 + 8 + 0.5) /
    // 64 on the right. In the other direction they are (2 + 0.5) / 16 and (2 + 12 + 0.5) / 16.
    EXPECT_EQ(a.corners[0].s, 0.1640625f);
    EXPECT_EQ(a.corners[1].s, 0.2890625f);
    EXPECT_EQ(a.corners[2].s, 0.2890625f);
    EXPECT_EQ(a.corners[3].s, 0.1640625f);
    EXPECT_EQ(a.corners[0].t, 2.5f / 16);
    EXPECT_EQ(a.corners[2].t, 14.5f / 16);
    // Lower-left, lower-right, upper-right, upper-left; the bottom edge 3 below the line at 12.
    const short corners[4][2] = {{0, 15}, {8, 15}, {8, 3}, {0, 3}};
    // The bottom edge is 12 - (-3) = 15 and the top edge 15 - 12 = 3. The 1 that precedes the -3
    // in the entry shifts no corner.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.corners[i].x, corners[i][0]) << i;
        EXPECT_EQ(a.corners[i].y, corners[i][1]) << i;
    }
    EXPECT_EQ(a.width, 8);
    EXPECT_EQ(a.advance, 9.0f);

    // Of two entries with the same code the later one wins the lookup, though both keep their
    // quad.
    EXPECT_EQ(font.glyph('b'), &font.quads()[2]);
    EXPECT_EQ(font.width(L'b'), 6);
    // This glyph stands 1 pixel above the line, so its bottom edge is 12 - 1 = 11.
    EXPECT_EQ(font.quads()[2].corners[0].y, 11);
    EXPECT_EQ(font.width(L' '), 4);
    EXPECT_EQ(font.width(L'c'), 0);
    EXPECT_EQ(font.width(L'!'), 0) << "inside the code range, without a glyph";
    int width, height;
    font.size(width, height, L"ab b\nc");
    // The widest line counts: 'a', 'b', blank and 'b' add up to 25. The second line holds only a
    // 'c', which has no glyph and adds no width, but it still adds 12 to the height.
    EXPECT_EQ(width, 9 + 6 + 4 + 6);
    EXPECT_EQ(height, 24);
}

TEST_F(ZelFontTextureGLTest, UnloadedFontAndTheTwoErrorLines) {
    ZelFontTexture font;
    EXPECT_TRUE(unloaded(font));
    font.init(nullptr);
    EXPECT_TRUE(unloaded(font));

    const std::vector<GlyphEntry> entries = {{'A', 4, 4, 0, 0, 5, 0, 0, 0}};
    const std::string good = txf(0, 8, 8, entries, std::string(64, '\xFF'));
    std::string wrongMagic = good;
    wrongMagic[3] = 'g';
    std::string wrongOrder = good;
    putWord(wrongOrder, 4, 0x12345600);
    const std::string noGlyphs = txf(0, 8, 8, {}, std::string(64, '\xFF'));
    // Its bitmap rows would be (width + 7) / 8 bytes long, which overflows an int.
    const std::string noGlyphsWidestBitmap = txf(1, 0x7FFFFFFF, 1, {}, "");
    struct Case {
        const char* what;
        // Only a reference, so the strings must be named variables that outlive the table.
        const std::string& data;
        const char* line;
    };
    const Case cases[] = {
        {"wrong magic", wrongMagic, "ERROR: Texture font not recognised\n"},
        {"wrong byte-order word", wrongOrder, "ERROR: Texture font not recognised\n"},
        {"no glyphs", noGlyphs, "ERROR: Texture font contains no glyphs\n"},
        {"no glyphs, in a bitmap of the widest size", noGlyphsWidestBitmap,
         "ERROR: Texture font contains no glyphs\n"},
    };
    for (const Case& c : cases) {
        for (bool bounded : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (bounded ? ", with length" : ""));
            // Loads a working font before every attempt, so the failed load has something to
            // release. Output is captured only afterwards and must consist of the one error line.
            font.init(good.data());
            ASSERT_NE(font.texture().id(), 0u);
            testing::internal::CaptureStderr();
            if (bounded)
                EXPECT_FALSE(font.init(c.data.data(), c.data.size()));
            else
                font.init(c.data.data());
            EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
            EXPECT_TRUE(unloaded(font)) << "the former font is released";
        }
    }
}

TEST_F(ZelFontTextureGLTest, TruncatedFilesAreRefusedWithoutReadingPastTheData) {
    for (const char* name : {"Helvetica_iso8859-15.txf", "Sans_iso8859-2.txf"}) {
        SCOPED_TRACE(name);
        const std::string bytes = realFont(name);
        ASSERT_FALSE(bytes.empty());
        GuardedBytes guarded(bytes.size());
        ASSERT_TRUE(guarded.ready());
        // Every length through the header and the glyph table, then through the image.
        std::vector<size_t> lengths;
        // The glyph table of these fonts ends at 32 + 12 * 191 = 2324 bytes.
        const size_t tableEnd = 32 + 12 * 191;
        // Tries every length up to 64 bytes into the image, then every 97th.
        for (size_t length = 0; length < bytes.size(); length += length < tableEnd + 64 ? 1 : 97)
            lengths.push_back(length);
        // The steps of 97 could jump over the last bytes, so the final 16 lengths, down to one
        // byte short, are added. A length that appears twice does no harm, as the totals are taken
        // from the vector.
        for (size_t length = bytes.size() - 16; length < bytes.size(); ++length)
            lengths.push_back(length);
        ZelFontTexture font;
        int refused = 0;
        testing::internal::CaptureStderr();
        for (size_t length : lengths)
            refused += !font.init(guarded.place(bytes, length), length) && font.glyphCount() == 0;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(refused, static_cast<int>(lengths.size()));
        std::string expected;
        for (size_t i = 0; i < lengths.size(); ++i)
            expected += "ERROR: Texture font not recognised\n";
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both strings, which are
        // thousands of lines long.
        EXPECT_TRUE(errors == expected) << "one line for every refusal";
        // The complete data loads from the same guarded memory, so the refusals above were due to
        // the length alone.
        EXPECT_TRUE(font.init(guarded.place(bytes, bytes.size()), bytes.size()));
        EXPECT_EQ(font.glyphCount(), 191u);
    }
}

TEST_F(ZelFontTextureGLTest, CorruptedHeadersAndTablesAreRefused) {
    const std::vector<GlyphEntry> entries = {{'A', 4, 4, 0, 0, 5, 0, 2, 2},
                                             {'B', 4, 4, 0, 0, 5, 0, 10, 4}};
    const std::string good = txf(0, 16, 8, entries, std::string(128, '\xFF'));
    // Changes one word of the header and leaves the rest valid: 12 is the offset of the width, 16
    // of the height and 28 of the glyph count.
    auto withWord = [&good](size_t at, uint32_t word) {
        std::string bytes = good;
        putWord(bytes, at, word);
        return bytes;
    };
    // Puts the given entry after a valid 'A', so the check has to go beyond the first glyph.
    auto withEntry = [](uint32_t format, int32_t width, int32_t height, GlyphEntry entry,
                        size_t imageSize) {
        return txf(format, width, height, {{'A', 4, 4, 0, 0, 5, 0, 2, 2}, entry},
                   std::string(imageSize, '\xFF'));
    };
    struct Case {
        const char* what;
        std::string data;
    };
    // Most cases miss a limit narrowly. A glyph of width 4 at x 13 ends at 17 in a texture 16
    // wide, and one of height 4 at y 5 ends at 9 of 8. A third glyph would take 12 bytes from the
    // image. The count 0x15555556 times 12 is 4294967304, which wraps to 8 in 32 bits. A bitmap of
    // 16 x 8 needs 2 * 8 = 16 bytes, one more than it gets.
    const Case cases[] = {
        {"width 0", withWord(12, 0)},
        {"height 0", withWord(16, 0)},
        {"negative width", withWord(12, static_cast<uint32_t>(-16))},
        {"absurd width", withWord(12, 0x40000000)},
        {"absurd height", withWord(16, 0x7FFFFFFF)},
        {"more glyphs than the data holds", withWord(28, 3)},
        {"a count whose table size overflows 32 bits", withWord(28, 0x15555556)},
        {"a larger texture than the image holds", withWord(16, 9)},
        {"a glyph past the right edge", withEntry(0, 16, 8, {'B', 4, 4, 0, 0, 5, 0, 13, 0}, 128)},
        {"a glyph past the top", withEntry(0, 16, 8, {'B', 4, 4, 0, 0, 5, 0, 0, 5}, 128)},
        {"a glyph left of the texture", withEntry(0, 16, 8, {'B', 4, 4, 0, 0, 5, 0, -1, 0}, 128)},
        {"a glyph below the texture", withEntry(0, 16, 8, {'B', 4, 4, 0, 0, 5, 0, 0, -2}, 128)},
        {"a bitmap image too short", withEntry(1, 16, 8, {'B', 4, 4, 0, 0, 5, 0, 0, 0}, 15)},
    };
    ZelFontTexture font;
    ASSERT_TRUE(font.init(good.data(), good.size()));
    // The same bitmap font with all its 16 bytes loads, so the case with 15 fails for its size
    // only.
    const std::string bitmap = withEntry(1, 16, 8, {'B', 4, 4, 0, 0, 5, 0, 0, 0}, 16);
    ASSERT_TRUE(font.init(bitmap.data(), bitmap.size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuardedBytes guarded(c.data.size());
        ASSERT_TRUE(guarded.ready());
        testing::internal::CaptureStderr();
        EXPECT_FALSE(font.init(guarded.place(c.data, c.data.size()), c.data.size()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: Texture font not recognised\n");
        EXPECT_TRUE(unloaded(font));
    }
}

TEST_F(ZelFontTextureGLTest, LineDrawsGlyphsAtTheirAdvancesAndMovesOneLineDown) {
    const std::string bytes = realFont("Helvetica.txf");
    ASSERT_FALSE(bytes.empty());
    ZelFontTexture font;
    ASSERT_TRUE(font.init(bytes.data(), bytes.size()));
    ASSERT_EQ(font.height(), 32);
    // The advances place the three glyphs at x 20, 20 + 18 = 38 and 38 + 7 = 45.
    const int h = font.width(L'H'), i = font.width(L'I');
    ASSERT_EQ(h, 18);
    ASSERT_EQ(i, 7);

    // Where the advances put the glyphs: each glyph drawn alone there. Tolerance 2 of 255 where
    // the transparent margins of neighbouring quads overlap.
    const auto first = glyphAlone(font, L'H', 20, 40);
    const auto second = glyphAlone(font, L'I', 20 + h, 40);
    const auto third = glyphAlone(font, L'H', 20 + h + i, 40);
    EXPECT_GT(inkedPixels(first), 100);
    // Each pixel takes the brightest of the three single drawings, which is what the line should
    // show where at most one glyph has ink.
    std::vector<unsigned char> expected(first.size());
    for (size_t p = 0; p < expected.size(); ++p)
        expected[p] = std::max({first[p], second[p], third[p]});

    // The escape \x01 ends before the I, which is no hexadecimal digit. Neither code 1 nor code
    // 0x7F has a glyph, so both lines must give the same picture.
    for (const wchar_t* line : {L"HIH", L"H\x01IH\x7F"}) {
        SCOPED_TRACE(line[1] == 1 ? "characters without a glyph take no room" : "plain");
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(20, 40, 0);
        ASSERT_TRUE(font.print(std::wstring(line)));
        EXPECT_EQ(differingPixels(picture(), expected, 2), 0);
        // Back at the line's start, one line height lower.
        float x, y;
        penPosition(x, y);
        EXPECT_EQ(x, 20);
        EXPECT_EQ(y, 40 + 32);
    }
    // Only the window is cleared. The matrix still holds the pen position that the former line
    // left, so this text starts at (20, 72).
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(font.print(std::wstring(L"I")));
    EXPECT_EQ(differingPixels(picture(), glyphAlone(font, L'I', 20, 72), 0), 0);

    // One character moves the pen by its advance; one without a glyph draws nothing.
    glClear(GL_COLOR_BUFFER_BIT);
    // From the origin the pen moves to x 18, the advance of 'H'. The failed character must leave
    // it there.
    glLoadIdentity();
    EXPECT_TRUE(font.print(L'H'));
    EXPECT_FALSE(font.print(L'\x01'));
    float x, y;
    penPosition(x, y);
    EXPECT_EQ(x, 18);
    EXPECT_EQ(y, 0);
}

TEST_F(ZelFontTextureGLTest, CodesOfTheUpperHalfAndAboveFindTheirGlyphs) {
    // Sans stores bytes 128 to 255 as the codes 0xFF80 to 0xFFFF (a writer with signed chars).
    const std::string signedBytes = realFont("Sans_iso8859-15.txf");
    ASSERT_FALSE(signedBytes.empty());
    ZelFontTexture sans;
    ASSERT_TRUE(sans.init(signedBytes.data(), signedBytes.size()));
    EXPECT_EQ(sans.firstCode(), 32);
    // The highest code is 0xFFFF and the lowest 32, so the range is 0xFFFF - 32 + 1.
    EXPECT_EQ(sans.codeRange(), 0x10000 - 32);
    EXPECT_GT(sans.width(L'A'), 0);
    // As a signed char the byte 0xE9 is -23, which becomes 0xFFE9 in 16 bits. The glyph is found
    // under that code and not under 0xE9.
    EXPECT_EQ(sans.width(L'\xE9'), 0);
    EXPECT_GT(sans.width(wchar_t(0xFFE9)), 0);
    // A narrowed line finds no glyph for the byte 0xE9; the wide code draws one.
    glLoadIdentity();
    glTranslatef(20, 20, 0);
    // A line counts as printed even when none of its characters has a glyph.
    ASSERT_TRUE(sans.print(std::wstring(L"\xE9")));
    EXPECT_EQ(inkedPixels(picture()), 0);
    ASSERT_TRUE(sans.print(wchar_t(0xFFE9)));
    EXPECT_GT(inkedPixels(picture()), 20);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(sans.print(std::wstring(L"Ab")));
    EXPECT_GT(inkedPixels(picture()), 100) << "the ASCII glyphs draw";

    // Helvetica in ISO 8859-15 stores them as 128 to 255: narrowed lines draw them.
    const std::string unsignedBytes = realFont("Helvetica_iso8859-15.txf");
    ASSERT_FALSE(unsignedBytes.empty());
    ZelFontTexture helvetica;
    ASSERT_TRUE(helvetica.init(unsignedBytes.data(), unsignedBytes.size()));
    // The codes run from 10 to 255. The wide code 0xFFE9 lies outside this range and is not folded
    // back to 0xE9.
    EXPECT_EQ(helvetica.codeRange(), 255 - 10 + 1);
    EXPECT_GT(helvetica.width(L'\xE9'), 0);
    EXPECT_EQ(helvetica.width(wchar_t(0xFFE9)), 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(20, 20, 0);
    ASSERT_TRUE(helvetica.print(std::wstring(L"\xE9")));
    EXPECT_GT(inkedPixels(picture()), 20);
}

TEST_F(ZelFontTextureGLTest, BitmapFontExpandsItsBitsIntoTheGlyphRectangles) {
    const std::string bytes = realFont("Helvetica_iso8859-15.txf");
    ASSERT_FALSE(bytes.empty());
    // The format word starts at byte 8, and finding the 1 there means that the file stores the
    // lowest byte first.
    ASSERT_EQ(bytes[8], 1) << "format 1: one bit per texel";
    ZelFontTexture font;
    ASSERT_TRUE(font.init(bytes.data(), bytes.size()));
    ASSERT_NE(font.texture().id(), 0u);

    // These must be the real size of the texture, because glGetTexImage writes the whole level: 2
    // * 512 * 256 bytes here.
    const int width = 512, height = 256;
    std::vector<unsigned char> texels(2 * width * height);
    glBindTexture(GL_TEXTURE_2D, font.texture().id());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    // Marks the texels covered by some glyph, with the same row order as the texels read back, so
    // one index serves both arrays.
    std::vector<bool> inGlyph(width * height);
    for (const GlyphEntry& entry : font.entries())
        for (int y = entry.y; y < entry.y + entry.height; ++y)
            for (int x = entry.x; x < entry.x + entry.width; ++x)
                inGlyph[y * width + x] = true;
    // Read in the wrong bit order, glyphs spill out of their rectangles.
    int inked = 0, outside = 0, grey = 0;
    for (int p = 0; p < width * height; ++p) {
        const int luminance = texels[2 * p], alpha = texels[2 * p + 1];
        // A set bit must become 255 in both luminance and alpha and a clear bit 0 in both.
        // Anything else counts as grey.
        grey += (alpha != 0 && alpha != 255) || luminance != alpha;
        inked += alpha == 255;
        outside += alpha == 255 && !inGlyph[p];
    }
    EXPECT_EQ(grey, 0);
    // An empty texture would pass the other two checks, so a minimum of ink is required.
    EXPECT_GT(inked, 30000);
    EXPECT_EQ(outside, 0);

    glLoadIdentity();
    glTranslatef(20, 20, 0);
    ASSERT_TRUE(font.print(std::wstring(L"H")));
    const auto drawn = picture();
    // The capital H: two stems, so some row crosses two separate runs of ink.
    int mostRuns = 0;
    for (int y = 20; y < 20 + font.height(); ++y) {
        int runs = 0;
        // A run starts where a bright pixel follows a dark one on its left. A row through both
        // stems gives 2 and the row of the crossbar only 1, so the maximum over the rows is taken.
        // The extra 8 columns would show ink beyond the advance.
        for (int x = 20; x < 20 + font.width(L'H') + 8; ++x)
            runs += drawn[y * windowWidth + x] > 128 && drawn[y * windowWidth + x - 1] <= 128;
        mostRuns = std::max(mostRuns, runs);
    }
    EXPECT_GT(inkedPixels(drawn), 100);
    EXPECT_EQ(mostRuns, 2);
}
