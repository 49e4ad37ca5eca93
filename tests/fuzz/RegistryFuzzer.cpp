// Fuzz target: the settings store. The input's lines name a group, a nested group and string
// fields with their values; the groups are written to the registry and read back into fresh
// fields, in a registry folder of the fuzzer's own.
#include "platform/Registry.h"
#include "scene/ZelField.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t largestFieldCount = 16;
// What a field reads back: 255 characters and the NUL.
constexpr std::size_t longestReadableValue = 255;

std::filesystem::path sandbox;
std::filesystem::path configHome;

void removeSandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(sandbox, ignored);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

struct Group {
    std::string name;
    // Field name to the value written last under it.
    std::map<std::string, std::string> written;
};

bool readable(const std::string& name, const std::string& value) {
    return !name.empty() && name.find('\0') == std::string::npos &&
           value.find('\0') == std::string::npos && value.size() <= longestReadableValue;
}

HKEY openKey(HKEY parent, const std::string& name) {
    HKEY key = nullptr;
    const LONG status = RegCreateKeyExA(parent, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return status == ERROR_SUCCESS ? key : nullptr;
}

// Writes every field's last value once more, alone, and reads each one that could be written
// back into a fresh field.
void checkReadBack(HKEY key, const Group& group) {
    for (const auto& [name, value] : group.written) {
        std::string text = value;
        ZelFields::ZelFieldString written(text, name);
        if (!readable(name, value) || !written.writeRegistry(key))
            continue;
        text.clear();
        ZelFields::ZelFieldString field(text, name);
        fuzzCheck(field.readRegistry(key), "a written value reads back");
        fuzzCheck(text == value, "a value reads back as written");

        // A buffer one byte too small is left as it was.
        BYTE buffer[256];
        std::memset(buffer, 0x5A, sizeof buffer);
        DWORD type = 0, size = static_cast<DWORD>(value.size());
        fuzzCheck(RegQueryValueExA(key, name.c_str(), nullptr, &type, buffer, &size) ==
                          ERROR_MORE_DATA &&
                      size == value.size() + 1,
                  "a small buffer asks for the value's size");
        for (BYTE byte : buffer)
            fuzzCheck(byte == 0x5A, "a small buffer stays untouched");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* shared = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(shared) + "/zel-registry-fuzz-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr)
        std::abort();
    sandbox = pattern;
    configHome = sandbox / "config";
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    std::atexit(removeSandbox);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines =
        splitLines(std::string(reinterpret_cast<const char*>(data), size));
    Group top{lines[0], {}};
    Group child{lines.size() > 1 ? lines[1] : std::string("child"), {}};

    // The variables outlive the groups that bind them.
    std::deque<std::string> values;
    {
        ZelFields topFields(top.name);
        ZelFields* childFields = new ZelFields(child.name);
        topFields.add(childFields);
        for (std::size_t i = 2; i + 1 < lines.size() && i / 2 <= largestFieldCount; i += 2) {
            const bool inChild = (i / 2) % 2 == 1;
            values.push_back(lines[i + 1]);
            (inChild ? *childFields : topFields).add(values.back(), lines[i]);
            (inChild ? child : top).written[lines[i]] = lines[i + 1];
        }
        if (topFields.writeRegistry(HKEY_CURRENT_USER)) {
            const HKEY topKey = openKey(HKEY_CURRENT_USER, top.name);
            fuzzCheck(topKey != nullptr, "a written group's key opens");
            checkReadBack(topKey, top);
            if (const HKEY childKey = openKey(topKey, child.name)) {
                checkReadBack(childKey, child);
                RegCloseKey(childKey);
            }
            RegCloseKey(topKey);
        }
    }

    // Every name stays inside the registry's folder.
    for (const auto& entry : std::filesystem::directory_iterator(sandbox))
        fuzzCheck(entry.path() == configHome, "nothing is written beside the registry");
    std::error_code ignored;
    std::filesystem::remove_all(configHome, ignored);
    return 0;
}
