#include "foundation/HeaderText.h"

#include <cstring>

const char* headerFields(const char* data, std::size_t size, const char* magic,
                         const char*& payload) {
    if (data == nullptr)
        return nullptr;
    const std::size_t length = strnlen(data, size);
    const std::size_t magicLength = std::strlen(magic);
    // The magic must lie inside the header text, which ends at its NUL.
    if (length == size || length < magicLength || std::memcmp(data, magic, magicLength) != 0)
        return nullptr;
    payload = data + length + 1;
    return data + magicLength;
}
