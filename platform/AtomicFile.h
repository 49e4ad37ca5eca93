// Platform layer: stands in for the runtime's binary file streams wherever a file must appear
// whole or not at all, even when its writer is killed (screenshots, settings values, a program's
// saved copy of itself). The bytes go into a file without a name (O_TMPFILE) in the target's
// folder, which gets its name once all of them are on disk; where the file system or a missing
// /proc refuses that, into a hidden named file, which a writer killed mid-write leaves behind.
// Leaves out: folders that do not exist are not created.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

enum class ExistingFile { replace, keep };

struct AtomicFileOptions {
    // Exact permission bits of the new file; without them 0666 less the process's umask.
    std::optional<mode_t> permissions;
    // keep: the write fails (EEXIST) when the target already exists, and the target is untouched.
    // replace: Linux has no link that replaces, so the complete file is linked under a hidden
    // name (".NAME.PID.N") and renamed over the target; a writer killed between those two steps
    // leaves that hidden name on a complete copy, and only then.
    ExistingFile existing = ExistingFile::replace;
};

// True when path holds exactly bytes. On false nothing at path changed and no temporary file is
// left; error is the errno of the step that failed.
bool writeFileAtomically(const std::string& path, const std::string& bytes,
                         const AtomicFileOptions& options, int& error);
