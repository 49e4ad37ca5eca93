// Foundation layer: text conversions and whole-stream helpers.
#include "foundation/TextHelpers.h"

#include "foundation/Utf16Decoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr std::streamsize utf16BlockBytes = 2048;
constexpr std::streamsize streamBlockBytes = 10240;

} // namespace

// Two passes: the first counts the returns, so that the result gets its exact size and the second
// only fills it.
void removeCarriageReturns(std::wstring& out, const std::wstring& in) {
    std::wstring::size_type returns = 0;
    for (wchar_t unit : in) {
        if (unit == 13) {
            ++returns;
        }
    }
    // Built aside so that out may be in itself.
    std::wstring result(in.size() - returns, L'\0');
    std::wstring::size_type at = 0;
    for (wchar_t unit : in) {
        if (unit != 13) {
            result[at++] = unit;
        }
    }
    out.swap(result);
}

std::ostream& writeString(std::ostream& os, const std::string& s) {
    return os.write(s.data(), static_cast<std::streamsize>(s.size()));
}

void toWide(std::wstring& out, const std::string& in) {
    out.resize(in.size());
    for (std::string::size_type i = 0; i < in.size(); ++i) {
        // Going through unsigned char keeps bytes above 127 positive: 0xE9 becomes 233, where a
        // signed char would be sign-extended.
        out[i] = static_cast<wchar_t>(static_cast<unsigned char>(in[i]));
    }
}

void toNarrow(std::string& out, const std::wstring& in) {
    out.resize(in.size());
    for (std::wstring::size_type i = 0; i < in.size(); ++i) {
        // As an unsigned number a negative wchar_t is huge, so the one test below turns it into a
        // blank too.
        const auto unit = static_cast<unsigned long>(in[i]);
        out[i] = unit < 256 ? static_cast<char>(unit) : ' ';
    }
}

double toDouble(const std::string& s) {
    return std::atof(s.c_str());
}

int toInt(const std::string& s) {
    // strtol reads what atoi reads, but saturates where atoi's result is undefined.
    const long number = std::strtol(s.c_str(), nullptr, 10);
    // The clamp matters where long is wider than int: 3000000000 then becomes INT_MAX instead of
    // wrapping in the cast.
    return static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
}

bool readUtf16(std::istream& in, std::wstring& out) {
    Utf16Decoder decoder(out);
    char block[utf16BlockBytes];
    while (in.good() && !decoder.refused()) {
        in.read(block, utf16BlockBytes);
        decoder.append(block, static_cast<std::size_t>(in.gcount()));
    }
    return decoder.marked();
}

// The lead byte's high bits choose the length, and a sequence is decoded only if all its bytes are
// there. E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
void appendUtf8(std::wstring& out, const std::string& utf8) {
    const std::string::size_type size = utf8.size();
    std::string::size_type i = 0;
    while (i < size) {
        const unsigned lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<wchar_t>(lead));
            i += 1;
        } else if ((lead & 0xE0) == 0xC0 && i + 1 < size) {
            // Following bytes are not checked for the continuation pattern.
            const unsigned second = static_cast<unsigned char>(utf8[i + 1]);
            out.push_back(static_cast<wchar_t>((lead & 0x1F) << 6 | (second & 0x3F)));
            i += 2;
        } else if ((lead & 0xF0) == 0xE0 && i + 2 < size) {
            const unsigned second = static_cast<unsigned char>(utf8[i + 1]);
            const unsigned third = static_cast<unsigned char>(utf8[i + 2]);
            out.push_back(
                static_cast<wchar_t>((lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F)));
            i += 3;
        } else {
            // Only one byte is skipped, so decoding picks up again at the next usable lead byte.
            // F0 9F 98 80 passes here four times, and so does each byte of a sequence cut off by
            // the end of the text.
            i += 1;
        }
    }
}

char hexDigit(unsigned value) {
    return "0123456789ABCDEF"[value & 15];
}

void readStream(std::istream& in, std::string& out) {
    char block[streamBlockBytes];
    while (in.good()) {
        in.read(block, streamBlockBytes);
        // The last block is usually short; gcount tells how much of it was filled by this read.
        out.append(block, static_cast<std::string::size_type>(in.gcount()));
    }
}
