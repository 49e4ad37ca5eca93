#include "demos/glyphbrowse/Utf16TextFile.h"

#include "foundation/Utf16Decoder.h"
#include "platform/RegularFile.h"

bool readUtf16File(const std::string& fileName, std::wstring& text, std::string& reason) {
    text.clear();
    reason.clear();
    // Decoded as it is read, into units reserved for the size the file claims: the file's bytes
    // are never held whole. Opening never blocks, and a FIFO or a device is refused at once.
    std::wstring units;
    Utf16Decoder decoder(units);
    std::size_t size = 0;
    int error = 0;
    const FileRead result = readRegularFile(
        fileName, textFileLimit, [&](std::size_t claimed) { units.reserve(claimed / 2); },
        [&](const char* bytes, std::size_t count) {
            decoder.append(bytes, count);
            size += count;
            // A file that starts with no byte-order mark is refused after its first piece.
            return !decoder.refused();
        },
        error);
    if (result != FileRead::done) {
        reason = fileReadReason(result, error);
        if (result == FileRead::overLimit)
            reason += " (more than " + std::to_string(textFileLimit >> 20) + " MiB)";
        return false;
    }
    if (size == 0) {
        reason = "the file is empty";
        return false;
    }
    if (!decoder.marked()) {
        reason = "no UTF-16 byte-order mark at its start";
        return false;
    }
    text.swap(units);
    if (decoder.halfUnit())
        reason = "its last byte, half a UTF-16 code unit, is not shown";
    return true;
}
