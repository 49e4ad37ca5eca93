// Fuzz target: the text conversions on arbitrary bytes, taken as UTF-8, as UTF-16, as narrow
// text, as a stream and as numbers; UTF-16 also in pieces.
#include "foundation/TextHelpers.h"
#include "foundation/Utf16Decoder.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::wstring decoded = L"x";
    appendUtf8(decoded, bytes);
    fuzzCheck(decoded.size() <= bytes.size() + 1, "UTF-8 gives at most one unit a byte");
    fuzzCheck(decoded[0] == L'x', "UTF-8 appends");
    fuzzCheck(std::all_of(decoded.begin(), decoded.end(),
                          [](wchar_t unit) { return unsigned(unit) <= 0xFFFF; }),
              "UTF-8 gives 16-bit units");

    std::istringstream utf16(bytes);
    std::wstring text = L"old";
    const bool marked = readUtf16(utf16, text);
    fuzzCheck(text.size() <= bytes.size() / 2, "UTF-16 gives at most one unit two bytes");
    fuzzCheck(std::all_of(text.begin(), text.end(),
                          [](wchar_t unit) { return unsigned(unit) <= 0xFFFF; }),
              "UTF-16 gives 16-bit units");
    // The same bytes in pieces of a size the input picks decode as the stream does.
    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 61;
    std::wstring pieced = L"old";
    Utf16Decoder decoder(pieced);
    for (std::size_t at = 0; at < size; at += piece)
        decoder.append(bytes.data() + at, std::min(piece, size - at));
    fuzzCheck(pieced == text && decoder.marked() == marked, "UTF-16 in pieces reads as a stream");

    std::wstring wide;
    toWide(wide, bytes);
    std::string narrow;
    toNarrow(narrow, wide);
    fuzzCheck(narrow == bytes, "narrowing undoes widening");
    std::wstring noReturns;
    removeCarriageReturns(noReturns, wide);
    fuzzCheck(noReturns.size() == wide.size() - std::count(wide.begin(), wide.end(), L'\r') &&
                  noReturns.find(L'\r') == std::wstring::npos,
              "carriage returns are removed, nothing else");
    std::wstring narrowed = text;
    toNarrow(narrow, narrowed);
    fuzzCheck(narrow.size() == narrowed.size(), "narrowing keeps the length");

    std::istringstream stream(bytes);
    std::string whole = "old";
    readStream(stream, whole);
    fuzzCheck(whole == "old" + bytes, "a stream is read whole");

    std::ostringstream written;
    writeString(written, bytes);
    fuzzCheck(written.str() == bytes, "a string is written whole");

    // The number parsers have no property here beyond reading no byte past the text.
    toDouble(bytes);
    toInt(bytes);
    return 0;
}
