// Reading the glyph browser's UTF-16 files: both byte orders, files that end in half a unit or
// half a surrogate pair, files of megabytes, and the reasons given for files it cannot show
// (FIFOs and devices among them, and files over its limit) or shows without their last byte.
#include "demos/glyphbrowse/Utf16TextFile.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One value gives one wchar_t, so a surrogate pair stays two units even where wchar_t could hold
// the whole character.
std::wstring units(std::initializer_list<unsigned> values) {
    std::wstring result;
    for (unsigned value : values)
        result.push_back(static_cast<wchar_t>(value));
    return result;
}

} // namespace

TEST(Utf16TextFileTest, ReadsEitherByteOrderToTheLastWholeUnit) {
    const std::string oddByte = "its last byte, half a UTF-16 code unit, is not shown";
    struct Case {
        const char* name;
        std::string content;
        std::wstring text;
        std::string reason;
    };
    const Case cases[] = {
        // A, euro sign, a surrogate pair (two units, as they stand)
        {"little-endian", bytesOf({0xFF, 0xFE, 0x41, 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}),
         units({0x41, 0x20AC, 0xD83D, 0xDE00}), ""},
        {"big-endian", bytesOf({0xFE, 0xFF, 0, 0x41, 0x20, 0xAC, 0xD8, 0x3D, 0xDE, 0x00}),
         units({0x41, 0x20AC, 0xD83D, 0xDE00}), ""},
        {"odd byte count", bytesOf({0xFF, 0xFE, 0x41, 0, 0x42}), units({0x41}), oddByte},
        {"half a surrogate pair", bytesOf({0xFE, 0xFF, 0, 0x41, 0xD8, 0x3D}), units({0x41, 0xD83D}),
         ""},
        {"half a pair and a byte", bytesOf({0xFF, 0xFE, 0x3D, 0xD8, 0x00}), units({0xD83D}),
         oddByte},
        {"the mark alone", bytesOf({0xFF, 0xFE}), units({}), ""},
        {"the mark and a byte", bytesOf({0xFE, 0xFF, 0x41}), units({}), oddByte},
    };
    TempDir folder;
    for (const Case& c : cases) {
        const std::string path = folder.file("text.txt");
        ASSERT_TRUE(writeFile(path, c.content));
        std::wstring text = L"old";
        std::string reason = "old";
        EXPECT_TRUE(readUtf16File(path, text, reason)) << c.name << ": " << reason;
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
}

TEST(Utf16TextFileTest, MegabytesEndingInHalfAPair) {
    // 1.5 million units over many read blocks, then half a surrogate pair and an odd byte.
    std::wstring expected;
    std::string little = bytesOf({0xFF, 0xFE}), big = bytesOf({0xFE, 0xFF});
    for (unsigned i = 0; i < 1500000; ++i) {
        const unsigned unit = i % 64 == 63 ? 10 : 0x20 + i % 0xD000;
        expected.push_back(static_cast<wchar_t>(unit));
        little += bytesOf({static_cast<int>(unit & 0xFF), static_cast<int>(unit >> 8)});
        big += bytesOf({static_cast<int>(unit >> 8), static_cast<int>(unit & 0xFF)});
    }
    expected.push_back(static_cast<wchar_t>(0xDBFF));
    little += bytesOf({0xFF, 0xDB, 0x41});
    big += bytesOf({0xDB, 0xFF, 0x41});

    TempDir folder;
    for (const std::string* content : {&little, &big}) {
        ASSERT_TRUE(writeFile(folder.file("large.txt"), *content));
        std::wstring text;
        std::string reason;
        ASSERT_TRUE(readUtf16File(folder.file("large.txt"), text, reason)) << reason;
        EXPECT_TRUE(text == expected) << "read " << text.size() << " units";
        EXPECT_EQ(reason, "its last byte, half a UTF-16 code unit, is not shown");
    }
}

TEST(Utf16TextFileTest, FilesItCannotShowGiveAnEmptyTextAndTheReason) {
    TempDir folder;
    ASSERT_TRUE(writeFile(folder.file("plain.txt"), "AB"));
    ASSERT_TRUE(writeFile(folder.file("unmarked.txt"), bytesOf({0x41, 0, 0x42, 0})));
    ASSERT_TRUE(writeFile(folder.file("one byte.txt"), bytesOf({0xFF})));
    ASSERT_TRUE(writeFile(folder.file("empty.txt"), ""));
    ASSERT_EQ(mkdir(folder.file("folder").c_str(), 0755), 0);
    // No writer ever opens the FIFO, and the device never ends: either would hold a reader up.
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", folder.file("zero").c_str()), 0);
    // A sparse file one byte over the limit, with a mark: refused before it is read.
    ASSERT_TRUE(writeFile(folder.file("long.txt"), bytesOf({0xFF, 0xFE, 0x41, 0})));
    ASSERT_EQ(truncate(folder.file("long.txt").c_str(), off_t(textFileLimit) + 1), 0);
    struct Case {
        std::string name;
        std::string reason;
    };
    const Case cases[] = {
        {"fifo", "not a regular file"},
        {"zero", "not a regular file"},
        {"long.txt", "too long to read (more than 256 MiB)"},
        {"missing.txt", "No such file or directory"},
        {"plain.txt", "no UTF-16 byte-order mark at its start"},
        {"unmarked.txt", "no UTF-16 byte-order mark at its start"},
        {"one byte.txt", "no UTF-16 byte-order mark at its start"},
        {"empty.txt", "the file is empty"},
        {"folder", "Is a directory"},
    };
    for (const Case& c : cases) {
        std::wstring text = L"old";
        std::string reason;
        EXPECT_FALSE(readUtf16File(folder.file(c.name), text, reason)) << c.name;
        EXPECT_EQ(text, L"") << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
}
