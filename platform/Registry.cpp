#include "platform/Registry.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct RegistryKey {
    std::string folder;
    REGSAM access;
};

namespace {

// What one folder or file name may hold on Linux file systems.
constexpr std::size_t longestFileName = 255;

std::set<RegistryKey*>& openKeys() {
    static std::set<RegistryKey*> keys;
    return keys;
}

const char* rootKeyName(HKEY key) {
    if (key == HKEY_CLASSES_ROOT) {
        return "HKEY_CLASSES_ROOT";
    }
    if (key == HKEY_CURRENT_USER) {
        return "HKEY_CURRENT_USER";
    }
    if (key == HKEY_LOCAL_MACHINE) {
        return "HKEY_LOCAL_MACHINE";
    }
    if (key == HKEY_USERS) {
        return "HKEY_USERS";
    }
    return nullptr;
}

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// $XDG_CONFIG_HOME when it is an absolute path (relative ones are to be ignored), else
// ~/.config; empty when no home folder is known.
std::string configHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (isAbsolute(xdg)) {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    if (!isAbsolute(home)) {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (!isAbsolute(home)) {
        return std::string();
    }
    return std::string(home) + "/.config";
}

bool isDirectory(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Creates every missing folder of an absolute path.
bool makeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return isDirectory(path);
        }
    }
}

// Percent-encodes what could leave the folder or change the path: "/", "%", control bytes
// (NUL cannot occur in a C string) and a leading "." (".", "..", hidden and temporary files).
// Empty when the escaped name does not fit into one file name.
std::string escapeName(const std::string& name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '%' || (i == 0 && c == '.')) {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped.size() <= longestFileName ? escaped : std::string();
}

// The folder of a key and the rights it was opened with.
LONG resolveKey(HKEY key, std::string& folder, REGSAM& access) {
    if (const char* root = rootKeyName(key)) {
        const std::string home = configHome();
        if (home.empty()) {
            return ERROR_PATH_NOT_FOUND;
        }
        folder = home + "/zel-registry/" + root;
        access = KEY_ALL_ACCESS;
        return ERROR_SUCCESS;
    }
    if (openKeys().count(key) == 0) {
        return ERROR_INVALID_HANDLE;
    }
    folder = key->folder;
    access = key->access;
    return ERROR_SUCCESS;
}

// The escaped folder names of a backslash-separated subkey path; none for a null or empty one.
LONG subKeyFolders(const char* subKey, std::vector<std::string>& folders) {
    if (subKey == nullptr || subKey[0] == '\0') {
        return ERROR_SUCCESS;
    }
    const std::string path(subKey);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find('\\', start);
        const std::string part = path.substr(start, end - start);
        const std::string escaped = escapeName(part);
        if (escaped.empty()) {
            return ERROR_INVALID_PARAMETER;
        }
        folders.push_back(escaped);
        if (end == std::string::npos) {
            return ERROR_SUCCESS;
        }
        start = end + 1;
    }
}

HKEY openedKey(const std::string& folder, REGSAM access) {
    RegistryKey* key = new RegistryKey{folder, access};
    openKeys().insert(key);
    return key;
}

// Reads a value's file without blocking on anything else that may sit at the path: a FIFO, a
// device or a folder is no value.
LONG readValueFile(const std::string& path, std::string& bytes) {
    RegularFile file;
    int error = 0;
    switch (readRegularFile(path, largestRegistryValue, file, error)) {
    case FileRead::done:
        bytes.swap(file.bytes);
        return ERROR_SUCCESS;
    case FileRead::notRegularFile:
        return ERROR_FILE_NOT_FOUND;
    case FileRead::overLimit:
        return ERROR_FILE_TOO_LARGE;
    case FileRead::failed:
        break;
    }
    if (error == EACCES) {
        return ERROR_ACCESS_DENIED;
    }
    // EIO is what reading an opened file gives; the other errors kept it from being opened.
    return error == EIO ? ERROR_READ_FAULT : ERROR_FILE_NOT_FOUND;
}

// What opening and creating share: the parent key's folder and the sub-key's levels below it.
LONG startOpening(HKEY key, const char* subKey, HKEY* result, std::string& folder,
                  std::vector<std::string>& folders) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    REGSAM access = 0;
    const LONG status = resolveKey(key, folder, access);
    return status == ERROR_SUCCESS ? subKeyFolders(subKey, folders) : status;
}

} // namespace

LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char*, DWORD, REGSAM desired,
                     const void*, HKEY* result, DWORD* disposition) {
    std::string folder;
    std::vector<std::string> folders;
    const LONG status = startOpening(key, subKey, result, folder, folders);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    if (reserved != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    if (rootKeyName(key) != nullptr && !makeFolders(folder)) {
        return ERROR_ACCESS_DENIED;
    }
    bool created = false;
    for (const std::string& name : folders) {
        folder += "/" + name;
        created = mkdir(folder.c_str(), 0700) == 0;
        const int mkdirError = errno;
        if (!created && !isDirectory(folder)) {
            return mkdirError == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED;
        }
    }
    if (!isDirectory(folder)) {
        return ERROR_PATH_NOT_FOUND;
    }
    *result = openedKey(folder, desired);
    if (disposition != nullptr) {
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    return ERROR_SUCCESS;
}

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD, REGSAM desired, HKEY* result) {
    std::string folder;
    std::vector<std::string> folders;
    const LONG status = startOpening(key, subKey, result, folder, folders);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    for (const std::string& name : folders) {
        folder += "/" + name;
    }
    if (!isDirectory(folder)) {
        return ERROR_FILE_NOT_FOUND;
    }
    *result = openedKey(folder, desired);
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data,
                    DWORD size) {
    std::string folder;
    REGSAM access = 0;
    const LONG status = resolveKey(key, folder, access);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    if ((access & KEY_SET_VALUE) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    if (type != REG_SZ || valueName == nullptr || (data == nullptr && size != 0)) {
        return ERROR_INVALID_PARAMETER;
    }
    const std::string fileName = escapeName(valueName);
    if (fileName.empty()) {
        return ERROR_INVALID_PARAMETER;
    }
    const char* text = reinterpret_cast<const char*>(data);
    // The text ends at its NUL; the file ends with a line end, as text files do.
    std::string bytes(text == nullptr ? "" : text, text == nullptr ? 0 : strnlen(text, size));
    bytes += '\n';
    if (bytes.size() > largestRegistryValue) {
        return ERROR_FILE_TOO_LARGE;
    }
    // A root key always exists, though its folder is made only when first needed.
    if (rootKeyName(key) != nullptr && !makeFolders(folder)) {
        return ERROR_ACCESS_DENIED;
    }
    // A reader (or a crash) sees the old text or the new one, never a torn file. Temporary
    // names start with "." and so never equal an escaped value name. Values stay private to
    // their user, as the store's folders are.
    AtomicFileOptions privateFile;
    privateFile.permissions = 0600;
    int error = 0;
    return writeFileAtomically(folder + "/" + fileName, bytes, privateFile, error)
               ? ERROR_SUCCESS
               : ERROR_WRITE_FAULT;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size) {
    std::string folder;
    REGSAM access = 0;
    LONG status = resolveKey(key, folder, access);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    if ((access & KEY_QUERY_VALUE) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    if (reserved != nullptr || (data != nullptr && size == nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    const std::string fileName = valueName == nullptr ? std::string() : escapeName(valueName);
    if (fileName.empty()) {
        return ERROR_FILE_NOT_FOUND;
    }
    std::string bytes;
    status = readValueFile(folder + "/" + fileName, bytes);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    DWORD valueType = REG_BINARY;
    if (bytes.find('\0') == std::string::npos) {
        // One line end closes the text; a user's editor adds it too.
        if (!bytes.empty() && bytes.back() == '\n') {
            bytes.pop_back();
        }
        bytes += '\0';
        valueType = REG_SZ;
    }
    if (type != nullptr) {
        *type = valueType;
    }
    if (size == nullptr) {
        return ERROR_SUCCESS;
    }
    const DWORD available = *size;
    *size = static_cast<DWORD>(bytes.size());
    if (data == nullptr) {
        return ERROR_SUCCESS;
    }
    if (available < bytes.size()) {
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (rootKeyName(key) != nullptr) {
        return ERROR_SUCCESS;
    }
    if (openKeys().erase(key) == 0) {
        return ERROR_INVALID_HANDLE;
    }
    delete key;
    return ERROR_SUCCESS;
}
