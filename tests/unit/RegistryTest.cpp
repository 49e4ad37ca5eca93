// The registry layer against a temporary configuration folder: keys as folders, values as
// files, escaped names, atomic writes and the failures the settings fields rely on.
#include "platform/Registry.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Points XDG_CONFIG_HOME (and HOME) at a fresh folder for the test and back afterwards.
class RegistryTest : public ::testing::Test {
protected:
    // Both variables are saved before either changes. Only XDG_CONFIG_HOME is redirected here;
    // HOME is saved for the test that changes it. root_ is just a path at this point: the folder
    // does not exist until the registry code creates it.
    void SetUp() override {
        saveVariable("XDG_CONFIG_HOME", savedConfig_, hadConfig_);
        saveVariable("HOME", savedHome_, hadHome_);
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        root_ = config_.path() + "/zel-registry/HKEY_CURRENT_USER";
    }

    // GoogleTest runs this after a failed assertion too, so a test that stops early still hands
    // the environment back.
    void TearDown() override {
        restoreVariable("XDG_CONFIG_HOME", savedConfig_, hadConfig_);
        restoreVariable("HOME", savedHome_, hadHome_);
    }

    // The flag keeps an unset variable apart from one set to an empty text. The value is copied
    // because a later setenv may invalidate the pointer getenv returned.
    static void saveVariable(const char* name, std::string& value, bool& had) {
        const char* current = std::getenv(name);
        had = current != nullptr;
        value = had ? current : "";
    }

    static void restoreVariable(const char* name, const std::string& value, bool had) {
        if (had) {
            setenv(name, value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    // A failure is reported but does not stop the test, and the caller then gets a null key. The
    // caller closes what it gets.
    HKEY create(HKEY parent, const char* name, REGSAM access = KEY_WRITE | KEY_READ) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS)
            << name;
        return key;
    }

    // The size passed on counts the closing NUL, so "Sponge" is written with a size of 7.
    static LONG setText(HKEY key, const char* name, const std::string& text) {
        return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>(text.size() + 1));
    }

    // Queries into a 256-byte buffer, as the settings fields do.
    static LONG query(HKEY key, const char* name, std::string& text, DWORD& type, DWORD& size) {
        // The '#' filling shows whether a call wrote into the buffer. After a failure text
        // receives all 256 bytes, so an untouched buffer compares equal to 256 '#'. After a
        // success text stops at the first NUL or at the reported size, whichever comes first, so
        // data without a NUL is not read past its end.
        char buffer[256];
        std::memset(buffer, '#', sizeof buffer);
        size = sizeof buffer;
        type = REG_NONE;
        const LONG result =
            RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        text.assign(buffer, result == ERROR_SUCCESS ? strnlen(buffer, size) : sizeof buffer);
        return result;
    }

    // Every entry below a folder, relative to it.
    static std::vector<std::string> entries(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            names.push_back(fs::relative(entry.path(), folder).string());
        }
        // Directory iteration has no fixed order, so the names are sorted before a test compares
        // them with a list. Hidden files are listed too, which is how a leftover temporary file
        // would show.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir config_;
    std::string root_;
    std::string savedConfig_;
    std::string savedHome_;
    bool hadConfig_ = false;
    bool hadHome_ = false;
};

} // namespace

TEST_F(RegistryTest, KeysAreFoldersAndValuesAreTextFiles) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Zel", 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(setText(key, "title", "Menger sponge"), ERROR_SUCCESS);
    ASSERT_EQ(setText(key, "title", "Sponge"), ERROR_SUCCESS); // replaces the first
    ASSERT_EQ(setText(key, "empty", ""), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // The file holds the text and a line end in place of the NUL, so an empty value is a file of
    // one byte and not an empty file.
    EXPECT_EQ(readFile(root_ + "/Software/Zel/title"), "Sponge\n");
    EXPECT_EQ(readFile(root_ + "/Software/Zel/empty"), "\n");
    EXPECT_EQ(entries(root_),
              (std::vector<std::string>{"Software", "Software/Zel", "Software/Zel/empty",
                                        "Software/Zel/title"}))
        << "no temporary file is left behind";

    // The same call succeeds again on an existing key; only the disposition tells the two cases
    // apart.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Zel", 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Zel", 0, KEY_READ, &key), ERROR_SUCCESS);
    std::string text;
    DWORD type = REG_NONE;
    DWORD size = 0;
    ASSERT_EQ(query(key, "title", text, type, size), ERROR_SUCCESS);
    EXPECT_EQ(text, "Sponge");
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 7u) << "the size counts the NUL";
    ASSERT_EQ(query(key, "empty", text, type, size), ERROR_SUCCESS);
    EXPECT_EQ(text, "");
    EXPECT_EQ(size, 1u);

    // A null buffer asks for the size alone.
    size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "title", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, MissingKeysAndValuesFail) {
    // Starting from a non-null value proves that a failed open sets the handle to null and does
    // not merely leave it alone.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Nothing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_FALSE(fs::exists(root_)) << "opening creates nothing";

    key = create(HKEY_CURRENT_USER, "Present");
    std::string text;
    DWORD type = REG_NONE;
    DWORD size = 0;
    EXPECT_EQ(query(key, "absent", text, type, size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(text, std::string(256, '#'));

    // A subkey's folder is no value, and a value's file is no key.
    HKEY child = create(key, "child");
    RegCloseKey(child);
    EXPECT_EQ(query(key, "child", text, type, size), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(setText(key, "leaf", "1"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExA(key, "leaf", 0, KEY_READ, &child), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(RegCreateKeyExA(key, "leaf", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                              &child, nullptr),
              ERROR_SUCCESS);
    // The variable held a closed handle earlier; after the failures it must be null, so that
    // nobody takes the old handle for a key.
    EXPECT_EQ(child, nullptr);
    // Writing a value over a subkey fails and leaves no temporary file.
    EXPECT_EQ(setText(key, "child", "x"), ERROR_WRITE_FAULT);
    EXPECT_EQ(entries(root_ + "/Present"), (std::vector<std::string>{"child", "leaf"}));
    RegCloseKey(key);
}

TEST_F(RegistryTest, WritesReplaceTheValueFileWhole) {
    // A second name for the old file sees whether the new text went into a new file that took
    // the old one's place (a reader never meets a half-written value) or over the old bytes.
    HKEY key = create(HKEY_CURRENT_USER, "Atomic");
    ASSERT_EQ(setText(key, "v", "old text"), ERROR_SUCCESS);
    const std::string file = root_ + "/Atomic/v";
    const std::string oldFile = config_.path() + "/old";
    // A hard link needs the same file system, so the second name lies in the temporary folder too,
    // but outside the registry's own tree. Replacing the value's directory entry leaves the linked
    // file as it was; writing in place would change what both names show.
    ASSERT_EQ(link(file.c_str(), oldFile.c_str()), 0);
    ASSERT_EQ(setText(key, "v", "new"), ERROR_SUCCESS);
    EXPECT_EQ(readFile(file), "new\n");
    EXPECT_EQ(readFile(oldFile), "old text\n") << "the old file was not written into";
    RegCloseKey(key);
}

TEST_F(RegistryTest, ValuesThatDoNotFitOrAreNoStringFail) {
    HKEY key = create(HKEY_CURRENT_USER, "Values");
    std::string text;
    DWORD type = REG_NONE;
    DWORD size = 0;

    ASSERT_EQ(setText(key, "fits", std::string(255, 'a')), ERROR_SUCCESS);
    ASSERT_EQ(query(key, "fits", text, type, size), ERROR_SUCCESS);
    EXPECT_EQ(text, std::string(255, 'a'));
    EXPECT_EQ(size, 256u);

    ASSERT_EQ(setText(key, "long", std::string(256, 'b')), ERROR_SUCCESS);
    EXPECT_EQ(query(key, "long", text, type, size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 257u) << "reports the size it would need";
    EXPECT_EQ(text, std::string(256, '#')) << "the buffer stays untouched";

    // Files a user or another program put there.
    const std::string folder = root_ + "/Values";
    writeFile(folder + "/binary", std::string("ab\0cd", 5));
    ASSERT_EQ(query(key, "binary", text, type, size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    // Longer than the store writes: no buffer would take it, so none is asked for.
    writeFile(folder + "/huge", std::string(3 << 20, 'x'));
    EXPECT_EQ(query(key, "huge", text, type, size), ERROR_FILE_TOO_LARGE);
    EXPECT_EQ(text, std::string(256, '#')) << "the buffer stays untouched";
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
    EXPECT_EQ(query(key, "pipe", text, type, size), ERROR_FILE_NOT_FOUND) << "and does not block";

    // Edited by hand: with or without the closing line end.
    writeFile(folder + "/edited", "false\n");
    ASSERT_EQ(query(key, "edited", text, type, size), ERROR_SUCCESS);
    EXPECT_EQ(text, "false");
    writeFile(folder + "/edited", "no");
    ASSERT_EQ(query(key, "edited", text, type, size), ERROR_SUCCESS);
    EXPECT_EQ(text, "no");
    // A text that itself ends in a line end survives the round trip.
    ASSERT_EQ(setText(key, "lines", "a\n"), ERROR_SUCCESS);
    ASSERT_EQ(query(key, "lines", text, type, size), ERROR_SUCCESS);
    EXPECT_EQ(text, "a\n");
    RegCloseKey(key);
}

TEST_F(RegistryTest, EveryValueTheStoreTakesReadsBack) {
    HKEY key = create(HKEY_CURRENT_USER, "Limit");
    const std::string longest(largestRegistryValue - 1, 'l');
    ASSERT_EQ(setText(key, "longest", longest), ERROR_SUCCESS);
    std::vector<BYTE> buffer(largestRegistryValue + 16, '#');
    DWORD type = REG_NONE;
    DWORD size = static_cast<DWORD>(buffer.size());
    ASSERT_EQ(RegQueryValueExA(key, "longest", nullptr, &type, buffer.data(), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, largestRegistryValue);
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(buffer.data())) == longest);

    // One character more is refused, and neither the old value nor the folder changes.
    const std::string file = root_ + "/Limit/longest";
    EXPECT_EQ(setText(key, "longest", longest + "m"), ERROR_FILE_TOO_LARGE);
    EXPECT_TRUE(readFile(file) == longest + "\n");
    EXPECT_EQ(setText(key, "other", longest + "m"), ERROR_FILE_TOO_LARGE);
    EXPECT_EQ(entries(root_ + "/Limit"), std::vector<std::string>{"longest"});

    // Reading holds to the same limit: a file one byte longer, put there by hand, is refused.
    writeFile(root_ + "/Limit/by hand", longest + "m\n");
    size = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(RegQueryValueExA(key, "by hand", nullptr, &type, buffer.data(), &size),
              ERROR_FILE_TOO_LARGE);

    // The limit counts the stored text, which ends at its NUL, not the size given with it.
    std::string shortText(largestRegistryValue + 2, '\0');
    shortText.replace(0, 5, "short");
    EXPECT_EQ(RegSetValueExA(key, "short", 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(shortText.data()),
                             static_cast<DWORD>(shortText.size())),
              ERROR_SUCCESS);
    EXPECT_EQ(readFile(root_ + "/Limit/short"), "short\n");
    EXPECT_EQ(entries(root_ + "/Limit"), (std::vector<std::string>{"by hand", "longest", "short"}));

    // A root key's folder is not made for a value that is refused.
    EXPECT_EQ(setText(HKEY_LOCAL_MACHINE, "top", longest + "m"), ERROR_FILE_TOO_LARGE);
    EXPECT_FALSE(fs::exists(config_.path() + "/zel-registry/HKEY_LOCAL_MACHINE"));
    RegCloseKey(key);
}

TEST_F(RegistryTest, NamesCannotLeaveTheirFolder) {
    HKEY parent = create(HKEY_CURRENT_USER, "Jail");
    // The list mixes path steps, separators, an absolute path, a hidden name and control
    // characters. "%2E%2E" is the percent form of "..", so an escaping that left the percent sign
    // alone could give both names the same file.
    const std::vector<std::string> names = {"..",          ".",           "../escaped", "a/b",
                                            "/etc/passwd", ".hidden",     "%2E%2E",     "tab\there",
                                            "new\nline",   "back\\slash", "..."};
    for (const std::string& name : names) {
        ASSERT_EQ(setText(parent, name.c_str(), "value of " + name), ERROR_SUCCESS) << name;
    }
    // Reading starts only after all names are written. If two names shared a file, the later text
    // would have replaced the earlier one and the comparison would fail.
    for (const std::string& name : names) {
        std::string text;
        DWORD type = REG_NONE;
        DWORD size = 0;
        ASSERT_EQ(query(parent, name.c_str(), text, type, size), ERROR_SUCCESS) << name;
        EXPECT_EQ(text, "value of " + name) << "each name has a file of its own";
    }
    // Every value is a plain file directly in the key's folder, and nothing is hidden.
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(root_ + "/Jail")) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        ++files;
    }
    // As many files as names means that none were merged and none landed elsewhere.
    EXPECT_EQ(files, names.size());
    // The temporary folder may hold only the registry's folder, and the root below only "Jail"; a
    // value that climbed out by one or more levels would add an entry to one of them.
    EXPECT_EQ(std::distance(fs::directory_iterator(config_.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1)
        << "nothing outside the key";

    RegCloseKey(parent);

    // The same rules now apply to key names, which become folders. This key is made inside "Jail"
    // only after the files there were counted, since its folder would fail the plain-file check.
    parent = create(HKEY_CURRENT_USER, "Jail\\Keys");
    const std::vector<std::string> keyNames = {"..", "a/b", ".", ".config"};
    for (const std::string& name : keyNames) {
        HKEY child = create(parent, name.c_str());
        ASSERT_NE(child, nullptr) << name;
        ASSERT_EQ(setText(child, "v", name), ERROR_SUCCESS);
        RegCloseKey(child);
    }
    std::size_t folders = 0;
    for (const auto& entry : fs::directory_iterator(root_ + "/Jail/Keys")) {
        EXPECT_TRUE(entry.is_directory()) << entry.path();
        // A value in each folder shows that the handle returned for an odd name leads to the
        // folder made for it.
        EXPECT_EQ(readFile((entry.path() / "v").string()).size() > 0, true) << entry.path();
        ++folders;
    }
    EXPECT_EQ(folders, keyNames.size());
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1)
        << "no key outside its parent";

    // Backslashes separate levels, so an empty level is no name.
    HKEY none = nullptr;
    // The literal stands for a, two backslashes and b, so the middle level is empty.
    EXPECT_EQ(RegCreateKeyExA(parent, "a\\\\b", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                              nullptr, &none, nullptr),
              ERROR_INVALID_PARAMETER);
    // Common Linux file systems allow 255 bytes in a name. 300 characters are refused as a bad
    // parameter, for keys and for values alike.
    EXPECT_EQ(RegCreateKeyExA(parent, std::string(300, 'k').c_str(), 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &none, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(setText(parent, std::string(300, 'v').c_str(), "x"), ERROR_INVALID_PARAMETER);
    // On Windows an empty name means the key's default value; here it is refused.
    EXPECT_EQ(setText(parent, "", "x"), ERROR_INVALID_PARAMETER);
    RegCloseKey(parent);
}

TEST_F(RegistryTest, HandlesCarryTheirRights) {
    HKEY writer = create(HKEY_CURRENT_USER, "Rights", KEY_WRITE);
    ASSERT_EQ(setText(writer, "v", "1"), ERROR_SUCCESS);
    std::string text;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The refusal comes from the handle's rights and not from the file: the reader handle below
    // gets the same value. The reverse holds as well, so a reader cannot write.
    EXPECT_EQ(query(writer, "v", text, type, size), ERROR_ACCESS_DENIED);

    HKEY reader = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Rights", 0, KEY_READ, &reader), ERROR_SUCCESS);
    EXPECT_EQ(setText(reader, "v", "2"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(query(reader, "v", text, type, size), ERROR_SUCCESS);
    EXPECT_EQ(text, "1");

    // Binary data can be reported by a query, as for a file with a zero byte in it, but it cannot
    // be written, even through a handle with write rights.
    EXPECT_EQ(
        RegSetValueExA(writer, "number", 0, REG_BINARY, reinterpret_cast<const BYTE*>("1234"), 4),
        ERROR_INVALID_PARAMETER);

    EXPECT_EQ(RegCloseKey(reader), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(writer), ERROR_SUCCESS);
    // A closed handle must be recognised when it comes back, in closing, writing and reading
    // alike. The handle's value therefore has to be checked before anything behind it is used.
    EXPECT_EQ(RegCloseKey(writer), ERROR_INVALID_HANDLE);
    EXPECT_EQ(setText(writer, "v", "3"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(query(writer, "v", text, type, size), ERROR_INVALID_HANDLE);
    // The predefined keys are not opened by the caller, yet closing one counts as a success.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryTest, RootKeysTakeValuesBeforeAnyKeyExists) {
    // The predefined keys always exist, so a value can go straight into one on a fresh system.
    ASSERT_EQ(setText(HKEY_CURRENT_USER, "top", "level"), ERROR_SUCCESS);
    EXPECT_EQ(readFile(root_ + "/top"), "level\n");
    std::string text;
    DWORD type = REG_NONE;
    DWORD size = 0;
    ASSERT_EQ(query(HKEY_CURRENT_USER, "top", text, type, size), ERROR_SUCCESS);
    EXPECT_EQ(text, "level");
}

TEST_F(RegistryTest, FallsBackToTheHomeFolder) {
    TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    // The XDG base directory rules treat an empty variable as unset and tell programs to ignore a
    // relative path. Both values must therefore lead to .config below HOME.
    for (const char* config : {"", "relative/config"}) {
        setenv("XDG_CONFIG_HOME", config, 1);
        HKEY key = create(HKEY_CURRENT_USER, "Fallback");
        RegCloseKey(key);
    }
    unsetenv("XDG_CONFIG_HOME");
    // The unset variable is tried with the other root key, so its folder cannot be one left by the
    // loop above.
    HKEY key = create(HKEY_LOCAL_MACHINE, "Fallback");
    RegCloseKey(key);
    EXPECT_TRUE(fs::is_directory(home.path() + "/.config/zel-registry/HKEY_CURRENT_USER/Fallback"));
    EXPECT_TRUE(
        fs::is_directory(home.path() + "/.config/zel-registry/HKEY_LOCAL_MACHINE/Fallback"));
    // A relative setting taken at its word would have made this folder in the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}
