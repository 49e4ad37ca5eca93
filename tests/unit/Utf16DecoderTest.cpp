// Decoding UTF-16 bytes that come in pieces: whatever the pieces, the units are those readUtf16
// reads from a stream of the same bytes, marks at block starts dropped as there; and what it
// tells of the first two bytes and of a half unit at the end.
#include "foundation/Utf16Decoder.h"
#include "foundation/TextHelpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string encoded(const std::wstring& text, bool bigEndian) {
    std::string bytes;
    for (wchar_t unit : text) {
        const char high = static_cast<char>((unit >> 8) & 0xFF);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

} // namespace

TEST(Utf16DecoderTest, PiecesOfAnySizeGiveWhatAStreamGives) {
    // Marks at unit 1024 (a block's start, dropped) and 1500 (kept).
    std::wstring marks(3000, L'x');
    marks[0] = 0xFEFF;
    marks[1024] = 0xFEFF;
    marks[1500] = 0xFEFF;
    const std::string texts[] = {
        "",
        "\xFF",
        std::string("\xFF\xFE", 2),
        std::string("\xFF\xFE\x41\x00\x42", 5),
        std::string("\xFE\xFF\x00\x41\xD8\x3D", 6),
        std::string("\x41\x00\x42\x00", 4),
        encoded(marks, false) + "\x41", // and an odd byte at the end
        encoded(marks, true),
    };
    for (const std::string& bytes : texts) {
        std::istringstream in(bytes);
        std::wstring streamed;
        const bool marked = readUtf16(in, streamed);
        for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(2048),
                                  std::size_t(2049), bytes.size() + 1}) {
            std::wstring out = L"old";
            Utf16Decoder decoder(out);
            for (std::size_t at = 0; at < bytes.size(); at += piece)
                decoder.append(bytes.data() + at, std::min(piece, bytes.size() - at));
            EXPECT_TRUE(out == streamed) << bytes.size() << " bytes in pieces of " << piece;
            EXPECT_EQ(decoder.marked(), marked) << bytes.size() << " bytes in pieces of " << piece;
            EXPECT_EQ(decoder.halfUnit(), bytes.size() % 2 != 0) << bytes.size();
        }
    }
    std::istringstream in(encoded(marks, false));
    std::wstring streamed;
    readUtf16(in, streamed);
    EXPECT_EQ(streamed.size(), 2998u) << "the mark at the block start was kept";
}

TEST(Utf16DecoderTest, TellsTheFirstTwoBytesAndAHalfUnit) {
    std::wstring out;
    Utf16Decoder decoder(out);
    EXPECT_FALSE(decoder.marked());
    EXPECT_FALSE(decoder.refused());
    decoder.append("\xFE", 1);
    EXPECT_FALSE(decoder.marked());
    EXPECT_TRUE(decoder.halfUnit());
    decoder.append("\xFF\x00", 2);
    EXPECT_TRUE(decoder.marked());
    EXPECT_TRUE(decoder.halfUnit());
    decoder.append("\x41", 1);
    EXPECT_FALSE(decoder.halfUnit());
    EXPECT_EQ(out, L"A");

    std::wstring unmarked;
    Utf16Decoder refusing(unmarked);
    refusing.append("AB", 2);
    EXPECT_TRUE(refusing.refused());
    EXPECT_FALSE(refusing.marked());
    refusing.append(std::string("\xFF\xFE\x41\x00", 4).data(), 4);
    EXPECT_EQ(unmarked, L"") << "decoded after the first two bytes were refused";
}
