#include "demos/note/SavedCopy.h"

#include "demos/note/RecordingArea.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>

namespace {

const char* const ownExecutable = "/proc/self/exe";
// Far above any build of the program (a sanitizer build included): whatever sits at a path
// larger than this is not the program, and is not read into memory.
constexpr std::size_t largestProgramFile = std::size_t{256} << 20;

bool readProgramFileAt(const std::string& path, ProgramFile& file, int& error) {
    RegularFile program;
    switch (readRegularFile(path, largestProgramFile, program, error)) {
    case FileRead::done:
        break;
    case FileRead::failed:
        return false;
    case FileRead::notRegularFile:
        error = EINVAL;
        return false;
    case FileRead::overLimit:
        error = EFBIG;
        return false;
    }
    file.path = path;
    file.bytes.swap(program.bytes);
    // The copy belongs to whoever saves it: no set-user or set-group bits.
    file.permissions = program.permissions & 0777;
    return true;
}

} // namespace

bool readProgramFile(const std::string& programPath, ProgramFile& file, int& error) {
    if (programPath.find('/') != std::string::npos && readProgramFileAt(programPath, file, error))
        return true;
    return readProgramFileAt(ownExecutable, file, error);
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
