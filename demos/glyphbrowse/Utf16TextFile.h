// Glyph browser: reads a UTF-16 text file that starts with a byte-order mark, in either byte
// order, and says why when it cannot.
#pragma once

#include <string>

// text gets the file's UTF-16 units (an odd last byte is ignored); on failure text is empty,
// reason says why and the result is false.
bool readUtf16File(const std::string& fileName, std::wstring& text, std::string& reason);
