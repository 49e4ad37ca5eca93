// Test helpers shared by all three test kinds: a temporary folder that cleans up after itself,
// whole-file reads and writes, and text split into lines.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);
bool writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
// Bytes from their values, for test data written byte by byte.
std::string bytesOf(std::initializer_list<int> values);
// The lines of a text, without their line ends.
std::vector<std::string> splitLines(const std::string& text);
