// Glyph browser: reads a UTF-16 text file that starts with a byte-order mark, in either byte
// order, up to a limit, and says why when it cannot show it or shows it without its last byte.
#pragma once

#include <cstddef>
#include <string>

// The most bytes of a text file the browser loads: far above any text a person reads in its
// window, and a bound on the memory a file can take (its units take twice its bytes again).
constexpr std::size_t textFileLimit = std::size_t(256) << 20;

// text gets the file's UTF-16 units and the result is true. A file it cannot show (no regular
// file, unreadable, longer than textFileLimit, empty, without a byte-order mark) leaves text
// empty and gives false. reason says why, or what of a shown file is left out (an odd last
// byte, half a code unit); it is empty when the whole file is shown.
bool readUtf16File(const std::string& fileName, std::wstring& text, std::string& reason);
