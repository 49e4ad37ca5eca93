#include "demos/glyphbrowse/Utf16TextFile.h"

#include "foundation/TextHelpers.h"

#include <cerrno>
#include <cstring>
#include <fstream>

bool readUtf16File(const std::string& fileName, std::wstring& text, std::string& reason) {
    text.clear();
    errno = 0;
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        reason = errno != 0 ? std::strerror(errno) : "cannot be opened";
        return false;
    }
    // The mark is looked at first, so that a file holding only the mark is an empty text
    // rather than a failure.
    unsigned char mark[2] = {0, 0};
    errno = 0;
    file.read(reinterpret_cast<char*>(mark), 2);
    const bool marked = file.gcount() == 2 && ((mark[0] == 0xFF && mark[1] == 0xFE) ||
                                               (mark[0] == 0xFE && mark[1] == 0xFF));
    if (!marked) {
        // Reading a folder fails with the reason in errno.
        if (errno != 0)
            reason = std::strerror(errno);
        else if (file.gcount() == 0)
            reason = "the file is empty";
        else
            reason = "no UTF-16 byte-order mark at its start";
        return false;
    }
    file.clear();
    file.seekg(0);
    readUtf16(file, text);
    return true;
}
