#include "foundation/Utf16Decoder.h"

namespace {

constexpr unsigned byteOrderMark = 0xFEFF;
constexpr std::size_t blockBytes = 2048;

} // namespace

Utf16Decoder::Utf16Decoder(std::wstring& out) : out_(&out) {
    out.clear();
}

void Utf16Decoder::append(const char* bytes, std::size_t size) {
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = data + size;
    if (halfUnit() && data != end) {
        takeUnit(pending_, *data++, taken_ - 1);
        ++taken_;
    }
    for (; end - data >= 2 && !refused(); data += 2, taken_ += 2)
        takeUnit(data[0], data[1], taken_);
    if (data != end && !refused()) {
        pending_ = *data;
        ++taken_;
    }
}

void Utf16Decoder::takeUnit(unsigned char first, unsigned char second, std::size_t at) {
    const unsigned littleEndian = first | second << 8;
    if (at == 0) {
        order_ = littleEndian == byteOrderMark ? ByteOrder::little
                 : littleEndian == 0xFFFE      ? ByteOrder::big
                                               : ByteOrder::none;
        if (refused())
            return;
    }
    const unsigned unit = order_ == ByteOrder::big ? (first << 8 | second) : littleEndian;
    // A mark at the start of any block is dropped, not only the first one.
    if (at % blockBytes == 0 && unit == byteOrderMark)
        return;
    out_->push_back(static_cast<wchar_t>(unit));
}
