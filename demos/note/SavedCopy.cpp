/*
 * Builds a copy of the running program whose recording area holds the current keystrokes. saveCopy
 * drives three steps in order: read the whole executable into memory, overwrite the area behind
 * the locator in those bytes, then write the result out with the source's permission bits. The
 * program's own file is only read, and no output is started until the first two steps have
 * succeeded. The first step that fails reports its reason and ends the save.
 */
#include "demos/note/SavedCopy.h"

#include "demos/note/RecordingArea.h"
#include "foundation/TextHelpers.h"
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace {

const char* const ownExecutable = "/proc/self/exe";

// The result is assigned only after the whole read has succeeded, so a failed first attempt leaves
// file as it was for the fallback.
bool readRegularFile(const std::string& path, ProgramFile& file, int& error) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        error = errno;
        return false;
    }
    // stat follows symbolic links, so /proc/self/exe is judged by the regular file it points to.
    if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        error = errno != 0 ? errno : EACCES;
        return false;
    }
    std::string bytes;
    // Cleared so that a value left by an earlier call is not reported as the cause of a read
    // failure.
    errno = 0;
    readStream(in, bytes);
    if (in.bad()) {
        error = errno != 0 ? errno : EIO;
        return false;
    }
    file.path = path;
    file.bytes.swap(bytes);
    // Keeps the nine read, write and execute bits; the file type and the set-id bits are masked
    // off.
    file.permissions = status.st_mode & 0777;
    return true;
}

} // namespace

bool readProgramFile(const std::string& programPath, ProgramFile& file, int& error) {
    if (programPath.find('/') != std::string::npos && readRegularFile(programPath, file, error))
        return true;
    return readRegularFile(ownExecutable, file, error);
}

// For example "/usr/bin/note" gives "_note", and a bare "note" gives the same.
std::string savedCopyName(const std::string& programPath) {
    const std::size_t slash = programPath.rfind('/');
    return "_" + (slash == std::string::npos ? programPath : programPath.substr(slash + 1));
}

bool storeRecording(std::string& programBytes, const KeystrokeRecorder& recorder) {
    const std::size_t locator = programBytes.find(recordingLocator());
    if (locator == std::string::npos)
        return false;
    const std::size_t area = locator + recordingLocatorSize;
    // The subtraction cannot wrap: find matched all eight locator bytes, so area is at most the
    // size.
    if (programBytes.size() - area < recordingAreaSize)
        return false;
    recorder.store(&programBytes[area], recordingAreaSize);
    return true;
}

bool saveCopy(const std::string& programPath, const std::string& copyPath,
              const KeystrokeRecorder& recorder, std::ostream& errors) {
    ProgramFile program;
    int error = 0;
    if (!readProgramFile(programPath, program, error)) {
        errors << "note: cannot read " << ownExecutable << ": " << std::strerror(error) << "\n";
        return false;
    }
    if (!storeRecording(program.bytes, recorder)) {
        errors << "note: cannot save " << copyPath << ": " << program.path
               << " holds no whole recording area\n";
        return false;
    }
    AtomicFileOptions options;
    options.permissions = program.permissions;
    if (!writeFileAtomically(copyPath, program.bytes, options, error)) {
        errors << "note: cannot write " << copyPath << ": " << std::strerror(error) << "\n";
        return false;
    }
    return true;
}
