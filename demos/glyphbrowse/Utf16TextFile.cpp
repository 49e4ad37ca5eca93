/*
 * Empties text, then tells three failures apart in turn: the file does not open, it yields no
 * first byte, or readUtf16() rejects its start.
 */
#include "demos/glyphbrowse/Utf16TextFile.h"

#include "foundation/TextHelpers.h"

#include <cerrno>
#include <cstring>
#include <fstream>

bool readUtf16File(const std::string& fileName, std::wstring& text, std::string& reason) {
    text.clear();
    // Zeroed so that a value found below does not stem from an earlier call.
    errno = 0;
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        reason = errno != 0 ? std::strerror(errno) : "cannot be opened";
        return false;
    }
    errno = 0;
    // Looks at the first byte without consuming it, so readUtf16() still sees the mark.
    if (file.peek() == std::ifstream::traits_type::eof()) {
        // Reading a folder fails with the reason in errno.
        reason = errno != 0 ? std::strerror(errno) : "the file is empty";
        return false;
    }
    if (!readUtf16(file, text)) {
        reason = "no UTF-16 byte-order mark at its start";
        return false;
    }
    return true;
}
