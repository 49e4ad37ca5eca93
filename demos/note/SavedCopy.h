// The note program's Save: a copy of the program's own file with the current recording in its
// recording area, written whole or not at all. Started, the copy plays that recording.
#pragma once

#include "demos/note/KeystrokeRecorder.h"

#include <ostream>
#include <string>
#include <sys/types.h>

struct ProgramFile {
    std::string path; // the file actually read
    std::string bytes;
    mode_t permissions = 0;
};

// The running program's file: programPath when it is a path (it holds a "/") to a readable
// regular file no larger than any build of the program, else /proc/self/exe, since a bare name
// was found on PATH rather than here. On false, error is the errno of the last file tried.
bool readProgramFile(const std::string& programPath, ProgramFile& file, int& error);
// "_" and the part of the path after its last "/", to be created in the current folder.
std::string savedCopyName(const std::string& programPath);
// Writes the events over the area after the first locator. False, and the bytes unchanged, when
// there is no locator or its area would run past the end of the bytes.
bool storeRecording(std::string& programBytes, const KeystrokeRecorder& recorder);
// The whole of Save: copyPath gets the program's bytes with the recording and the program's
// permission bits, or stays as it was; a failure is one line on errors naming the file and why.
bool saveCopy(const std::string& programPath, const std::string& copyPath,
              const KeystrokeRecorder& recorder, std::ostream& errors);
