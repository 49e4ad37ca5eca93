// Platform layer: stands in for the five Windows registry calls the settings fields use
// (create, open, set value, query value, close) with their handle type, flags and results.
// Keys and values live on disk where Linux programs keep settings:
//   $XDG_CONFIG_HOME/zel-registry/<root key>/<key>/<subkey>/.../<value>
// ($XDG_CONFIG_HOME defaults to ~/.config): one folder per key, one text file per value, so a
// user can read and edit them. Names are escaped (percent-encoding of "/", "%", control bytes
// and a leading "."), so no name can leave its key's folder. Values are written atomically.
// Left out: value types other than REG_SZ, empty (default) value names, deleting and
// enumerating keys or values, security, case-insensitive names, a key and a value of the same
// name side by side in one key (the second one fails), and one store per machine: every root
// key is kept per user.
#pragma once

#include <cstdint>

using HKEY = struct RegistryKey*;
using LONG = std::int32_t;
using DWORD = std::uint32_t;
using BYTE = unsigned char;
using REGSAM = DWORD;

// The predefined root keys; they are always open and closing them does nothing.
inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000});
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t{0x80000003});

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_PATH_NOT_FOUND = 3;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_READ_FAULT = 30;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_FILE_TOO_LARGE = 223;
inline constexpr LONG ERROR_MORE_DATA = 234;

// The most bytes a value holds with its NUL, as in the registry's standard format (1 MiB); its
// file, the text and a line end, is as long. Writing refuses a longer text and reading a longer
// file, so every value the store takes reads back.
inline constexpr DWORD largestRegistryValue = 1 << 20;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Opens the key, creating it (and the keys on its way) when missing. subKey may name several
// levels separated by backslashes; null or empty opens the key itself again. The class and the
// security attributes must be null.
LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                     REGSAM desired, const void* securityAttributes, HKEY* result,
                     DWORD* disposition);

// Opens an existing key; ERROR_FILE_NOT_FOUND when it is missing.
LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM desired, HKEY* result);

// Stores a REG_SZ value: data holds the text and its NUL (size counts both); the text ends at
// the first NUL. A text with its NUL over largestRegistryValue gives ERROR_FILE_TOO_LARGE and
// changes nothing. Needs KEY_SET_VALUE.
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);

// Reads a value. On entry *size is the buffer's size; on return it is the size the value needs
// with its NUL. A buffer too small gives ERROR_MORE_DATA and leaves the buffer untouched; a null
// data pointer asks for the size alone. A file that holds a NUL byte is no string and reads as
// REG_BINARY; one over largestRegistryValue, which only another program can have put there, gives
// ERROR_FILE_TOO_LARGE, as no buffer would do. Needs KEY_QUERY_VALUE.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size);

// Closes a key that an open or create returned; ERROR_INVALID_HANDLE for anything else.
LONG RegCloseKey(HKEY key);
