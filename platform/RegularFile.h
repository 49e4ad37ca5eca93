// Platform layer: stands in for the runtime's binary input streams where the toolkit reads a file
// that someone else may have put at a path (a text to show, a settings value, the program's own
// executable): opening never blocks, only a regular file is read, and never more than a limit.
// Also asks whether a name is taken. Leaves out: writing (platform/AtomicFile.h).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

enum class FileRead { done, failed, notRegularFile, overLimit };

struct RegularFile {
    std::string bytes;
    // The file's permission bits (rwx for user, group and others, with the set-id bits).
    mode_t permissions = 0;
};

// Reads the whole file at path, or at most limit + 1 bytes of it: a longer file gives overLimit
// and leaves file as it was. A FIFO, a device or a folder is refused with notRegularFile without
// being read, and failed carries the errno of the call that failed in error.
FileRead readRegularFile(const std::string& path, std::size_t limit, RegularFile& file, int& error);

// The same, but the bytes go to take as they are read, a piece at a time, and none are kept;
// sized first gets the size the file claims (a /proc file claims 0). take returns false when it
// wants no more, which ends the read as done. On any result but done, take may have had a part
// of the file.
FileRead readRegularFile(const std::string& path, std::size_t limit,
                         const std::function<void(std::size_t size)>& sized,
                         const std::function<bool(const char* bytes, std::size_t count)>& take,
                         int& error);

// Why a read failed, as a line on the error stream gives it ("No such file or directory").
std::string fileReadReason(FileRead result, int error);

// True when something (a file, a folder, a dangling link) has this name.
bool pathExists(const std::string& path);
