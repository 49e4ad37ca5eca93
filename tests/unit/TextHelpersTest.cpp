/*
 * Pins down the text helpers at their edges: conversion between byte and wide strings, number
 * parsing, hex digits, and the reading of UTF-16, UTF-8 and raw streams. Inputs are mostly built
 * from lists of numbers, so that zero bytes and bytes above 0x7F are exact. Many targets start
 * with old content, which shows whether a function replaces its output or appends to it. Where the
 * size of the block reads matters as well as the text, a recording stream buffer supplies the
 * data.
 */
#include "foundation/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iomanip>
#include <sstream>
#include <vector>

namespace {

// Each value becomes one wchar_t and nothing is paired or checked, so zeros and lone surrogates
// can be written.
std::wstring units(std::initializer_list<unsigned> values) {
    std::wstring s;
    for (unsigned v : values) {
        s.push_back(static_cast<wchar_t>(v));
    }
    return s;
}

// Takes values from 0 to 255; the cast keeps the bit pattern, also where char is signed.
std::string bytes(std::initializer_list<unsigned> values) {
    std::string s;
    for (unsigned v : values) {
        s.push_back(static_cast<char>(v));
    }
    return s;
}

// Serves a byte string and records the size of every block read asked of it.
class RecordingBuffer : public std::streambuf {
public:
    explicit RecordingBuffer(std::string content) : content_(std::move(content)) {}
    std::vector<std::streamsize> requests;

protected:
    // istream::read ends up here, so each block read leaves one entry. The size asked for is
    // recorded, not the size delivered; a short count tells the stream that the data has ended.
    std::streamsize xsgetn(char* s, std::streamsize n) override {
        requests.push_back(n);
        const std::streamsize left = static_cast<std::streamsize>(content_.size() - position_);
        const std::streamsize count = std::min(n, left);
        std::copy_n(content_.data() + position_, count, s);
        position_ += static_cast<std::size_t>(count);
        return count;
    }
    // Shows the next byte without consuming it, as position_ moves only in xsgetn. to_int_type
    // keeps a 0xFF byte distinct from end of file.
    int_type underflow() override {
        return position_ < content_.size() ? traits_type::to_int_type(content_[position_])
                                           : traits_type::eof();
    }

private:
    std::string content_;
    std::size_t position_ = 0;
};

// The target starts with old text, so a reader that appends or leaves it alone would be noticed.
std::wstring readUtf16Of(const std::string& data) {
    std::istringstream in(data);
    std::wstring out = L"old";
    readUtf16(in, out);
    return out;
}

// Writes the low byte of each unit first, so a leading 0xFEFF comes out as FF FE, the
// little-endian byte-order mark.
std::string littleEndian(const std::wstring& text) {
    std::string s;
    for (wchar_t unit : text) {
        s.push_back(static_cast<char>(unit & 0xFF));
        s.push_back(static_cast<char>((unit >> 8) & 0xFF));
    }
    return s;
}

} // namespace

TEST(TextHelpers, WideAndNarrow) {
    std::wstring wide = L"old content";
    toWide(wide, bytes({0x41, 0xE9, 0xFF}));
    EXPECT_EQ(wide, units({0x41, 0xE9, 0xFF}));

    std::string narrow = "old content";
    // Units above 0xFF do not fit a byte and become one space each, so the length stays the same.
    toNarrow(narrow, units({0x41, 0xE9, 0x100, 0x20AC}));
    EXPECT_EQ(narrow, bytes({0x41, 0xE9, 0x20, 0x20}));

    // The explicit length carries the zero byte into the string; conversion must not stop there.
    toWide(wide, std::string("a\0b", 3));
    EXPECT_EQ(wide, units({'a', 0, 'b'}));
    toNarrow(narrow, L"");
    EXPECT_EQ(narrow, "");
}

TEST(TextHelpers, RemoveCarriageReturns) {
    std::wstring out = L"old";
    // Every carriage return goes, not just one before a line feed: the last one here stands alone.
    removeCarriageReturns(out, units({'a', 13, 10, 'b', 13}));
    EXPECT_EQ(out, units({'a', 10, 'b'}));
    removeCarriageReturns(out, L"no returns\n");
    EXPECT_EQ(out, L"no returns\n");
    std::wstring same = units({13, 'x', 13, 13, 'y'});
    // Source and target may be the same string, so the target must not be cleared before the
    // source is read.
    removeCarriageReturns(same, same);
    EXPECT_EQ(same, L"xy");
}

TEST(TextHelpers, WriteStringIsUnformatted) {
    std::ostringstream os;
    // A formatted << would put 16 asterisks before the 4 bytes and use up the width; the output
    // must hold the data alone.
    os << std::setw(20) << std::setfill('*');
    const std::string data("a\0b\xff", 4);
    EXPECT_EQ(&writeString(os, data), &os);
    EXPECT_EQ(os.str(), data);
}

TEST(TextHelpers, Numbers) {
    struct Case {
        const char* text;
        double asDouble;
        int asInt;
    };
    const Case cases[] = {
        {" 2.5e1xyz", 25.0, 2},
        {"12abc", 12.0, 12},
        {"", 0.0, 0},
        {"abc", 0.0, 0},
        {"\t-7.25", -7.25, -7},
        {"+3", 3.0, 3},
        {"0x10", 16.0, 0},
        {"1,5", 1.0, 1},
        // Beyond the int range a whole number clamps to its ends.
        {"2147483648", 2147483648.0, INT_MAX},
        {"-99999999999999999999", -1e20, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toDouble(c.text), c.asDouble) << c.text;
        EXPECT_EQ(toInt(c.text), c.asInt) << c.text;
    }
}

TEST(TextHelpers, HexDigit) {
    const char* const digits = "0123456789ABCDEF";
    for (unsigned i = 0; i < 16; ++i) {
        EXPECT_EQ(hexDigit(i), digits[i]);
    }
    EXPECT_EQ(hexDigit(10), 'A');
    // Only the low four bits count: 0x1F gives 15, so F.
    EXPECT_EQ(hexDigit(0x1F), 'F');
    EXPECT_EQ(hexDigit(0xFFFFFFF0u), '0');
}

TEST(TextHelpers, ReadUtf16) {
    // marked is the return value: whether the data began with a byte-order mark. It tells an empty
    // text after a mark from data that was refused.
    struct Case {
        std::string data;
        std::wstring expected;
        bool marked;
    };
    const Case cases[] = {
        {"", L"", false},
        {bytes({0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00}), L"AB", true},
        {bytes({0xFE, 0xFF, 0x00, 0x41, 0x00, 0x42}), L"AB", true},
        {bytes({0x41, 0x00, 0x42, 0x00}), L"", false},       // no byte-order mark
        {bytes({0xFF, 0xFE, 0x41, 0x00, 0x42}), L"A", true}, // odd last byte ignored
        {bytes({0xFF}), L"", false},
        {bytes({0xFF, 0xFE}), L"", true},
        // Surrogates stay two units; a mark inside a block stays.
        {bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE, 0xFF, 0xFE}), units({0xD83D, 0xDE00, 0xFEFF}),
         true},
        {bytes({0xFE, 0xFF, 0x20, 0xAC, 0xFF, 0xFF}), units({0x20AC, 0xFFFF}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readUtf16Of(c.data), c.expected) << c.data.size() << " bytes";
        // Needs a stream of its own, because the one inside readUtf16Of has been read to its end.
        std::istringstream in(c.data);
        std::wstring out;
        EXPECT_EQ(readUtf16(in, out), c.marked) << c.data.size() << " bytes";
    }
}

TEST(TextHelpers, ReadUtf16DropsAMarkAtTheStartOfEveryBlock) {
    // 1030 units: the mark, then 1029 characters of which unit 1024 is another mark.
    std::wstring text(1030, L'x');
    text[0] = 0xFEFF;
    // A block is 2048 bytes, or 1024 units, so this unit is the first of the second block.
    text[1024] = 0xFEFF;
    text[1025] = L'y';
    // Both marks are dropped, 1030 - 2 = 1028, and the y at 1025 moves down two places to 1023.
    std::wstring expected(1028, L'x');
    expected[1023] = L'y';
    EXPECT_EQ(readUtf16Of(littleEndian(text)), expected);

    // The same mark one unit later is text.
    text[1024] = L'x';
    // Now the second unit of its block. Only the leading mark is dropped, which leaves 1029 units
    // and moves this one to 1024.
    text[1025] = 0xFEFF;
    const std::wstring kept = readUtf16Of(littleEndian(text));
    ASSERT_EQ(kept.size(), 1029u);
    EXPECT_EQ(kept[1024], wchar_t(0xFEFF));

    // Big-endian as well.
    std::string bigEndian;
    text[1025] = L'x';
    text[1024] = 0xFEFF;
    for (wchar_t unit : text) {
        bigEndian.push_back(static_cast<char>((unit >> 8) & 0xFF));
        bigEndian.push_back(static_cast<char>(unit & 0xFF));
    }
    EXPECT_EQ(readUtf16Of(bigEndian).size(), 1028u);
}

// 3000 units are 6000 bytes: two full blocks and 1904 bytes. The third request still asks for
// 2048, and its short count ends the reading without a fourth.
TEST(TextHelpers, ReadUtf16ReadsBlocksOf2048Bytes) {
    std::wstring text(3000, L'z');
    text[0] = 0xFEFF;
    RecordingBuffer buffer(littleEndian(text));
    std::istream in(&buffer);
    std::wstring out;
    readUtf16(in, out);
    EXPECT_EQ(out, std::wstring(2999, L'z'));
    EXPECT_EQ(buffer.requests, (std::vector<std::streamsize>{2048, 2048, 2048}));
}

TEST(TextHelpers, AppendUtf8) {
    struct Case {
        std::string data;
        std::wstring expected;
    };
    // Continuation bytes are masked, not checked: C3 41 gives 3 * 64 + 1 = 0xC1. A lead byte with
    // too few bytes after it is dropped alone, so in E2 41 the 41 is read again as a letter.
    const Case cases[] = {
        {"plain", L"plain"},
        {bytes({0xC3, 0xA9}), units({0xE9})},
        {bytes({0xE2, 0x82, 0xAC}), units({0x20AC})},
        {bytes({0xC3, 0x41}), units({0xC1})},         // 41 taken as a continuation byte
        {bytes({0x41, 0xC3}), units({0x41})},         // lone lead at the end
        {bytes({0xE2, 0x82}), units({})},             // three-byte lead one byte short
        {bytes({0xE2, 0x41}), units({0x41})},         // ... the next byte is read anew
        {bytes({0xF0, 0x9F, 0x98, 0x80}), units({})}, // four bytes: nothing
        {bytes({0xF0, 0x9F, 0x98, 0x80, 0x42}), L"B"},
        {bytes({0x80, 0x41}), units({0x41})},         // stray continuation byte
        {bytes({0xC0, 0x80}), units({0x00})},         // over-long form accepted
        {bytes({0xED, 0xA0, 0xBD}), units({0xD83D})}, // encoded surrogate accepted
        {bytes({0xEF, 0xBF, 0xBF, 0xFF, 0xFE}), units({0xFFFF})},
    };
    for (const Case& c : cases) {
        std::wstring out;
        appendUtf8(out, c.data);
        EXPECT_EQ(out, c.expected) << c.data.size() << " bytes";
    }
    // Existing text stays in front, so a string can be put together from several calls.
    std::wstring twice = L">";
    appendUtf8(twice, bytes({0xC3, 0xA9}));
    appendUtf8(twice, "a");
    EXPECT_EQ(twice, units({'>', 0xE9, 'a'}));
}

TEST(TextHelpers, ReadStreamAppendsAcrossBlocks) {
    std::string data(25000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The term i / 256 keeps the blocks apart. 10240 * 7 is a multiple of 256, so without it
        // each block would start with the same bytes, and a block read twice or out of order could
        // pass unnoticed.
        data[i] = static_cast<char>(i * 7 + i / 256);
    }
    RecordingBuffer buffer(data);
    std::istream in(&buffer);
    std::string out = "head";
    readStream(in, out);
    EXPECT_EQ(out, "head" + data);
    // 25000 bytes are two full blocks and 4520 more; the short third read ends the loop.
    EXPECT_EQ(buffer.requests, (std::vector<std::streamsize>{10240, 10240, 10240}));

    // Data that ends exactly with a block: the end shows only on a further read, which must add
    // nothing.
    std::istringstream exact(std::string(10240, 'e'));
    std::string whole;
    readStream(exact, whole);
    EXPECT_EQ(whole, std::string(10240, 'e'));

    std::istringstream empty("");
    // Unlike readUtf16, this function appends, so an empty stream leaves the target as it was.
    std::string nothing = "kept";
    readStream(empty, nothing);
    EXPECT_EQ(nothing, "kept");
}
