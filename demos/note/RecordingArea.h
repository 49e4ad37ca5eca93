// The note program's recording inside its own executable: an 8-byte locator followed by the area
// that holds the recording, one object of initialised data, so that the bytes a saved copy
// carries in its file are what that copy reads when it runs.
#pragma once

#include "demos/note/KeystrokeRecorder.h"

#include <string>

// Bytes of events an area holds at most; the stored recording's zero bytes always follow them.
constexpr unsigned recordingLimit = 16384;
constexpr unsigned recordingAreaSize = recordingLimit + storedEndBytes;
constexpr unsigned recordingLocatorSize = 8;

struct RecordingStore {
    unsigned char recordingLocator[recordingLocatorSize];
    unsigned char recordingArea[recordingAreaSize];
};

// As shipped: the locator and an all-zero area (no recording).
extern RecordingStore recordingStore;

// The locator read from the object at run time, the string Save looks for in the program file.
std::string recordingLocator();
const unsigned char* recordingArea();
