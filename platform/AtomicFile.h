// Platform layer: stands in for the runtime's binary file streams wherever a file must appear
// whole or not at all (screenshots, settings values, a program's saved copy of itself). The bytes
// go into a temporary file beside the target, which is renamed into place once all of them are
// on disk. Leaves out: folders that do not exist are not created.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

enum class ExistingFile { replace, keep };

struct AtomicFileOptions {
    // Exact permission bits of the new file; without them 0666 less the process's umask.
    std::optional<mode_t> permissions;
    // keep: the write fails (EEXIST) when the target already exists, and the target is untouched.
    ExistingFile existing = ExistingFile::replace;
};

// True when path holds exactly bytes. On false nothing at path changed and no temporary file is
// left; error is the errno of the step that failed.
bool writeFileAtomically(const std::string& path, const std::string& bytes,
                         const AtomicFileOptions& options, int& error);
