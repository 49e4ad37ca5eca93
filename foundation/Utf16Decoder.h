// Foundation layer: decodes UTF-16 bytes that come in pieces of any size, such as a file read a
// block at a time, by the rules of readUtf16 (TextHelpers.h): a byte-order mark first, in either
// byte order, and a mark at the start of any 2048-byte block of the bytes dropped.
#pragma once

#include <cstddef>
#include <string>

class Utf16Decoder {
public:
    // Appends the units to out, which it empties first.
    explicit Utf16Decoder(std::wstring& out);

    void append(const char* bytes, std::size_t size);

    // The first two bytes were a byte-order mark.
    bool marked() const { return order_ == ByteOrder::little || order_ == ByteOrder::big; }
    // The first two bytes were no byte-order mark: nothing is decoded, out stays empty.
    bool refused() const { return order_ == ByteOrder::none; }
    // The last byte taken is the first half of a unit.
    bool halfUnit() const { return taken_ % 2 != 0; }

private:
    enum class ByteOrder { unknown, none, little, big };

    // The unit of these two bytes, which start at byte offset `at`.
    void takeUnit(unsigned char first, unsigned char second, std::size_t at);

    std::wstring* out_;
    std::size_t taken_ = 0;
    // The first byte of a unit whose second has not come yet.
    unsigned char pending_ = 0;
    ByteOrder order_ = ByteOrder::unknown;
};
