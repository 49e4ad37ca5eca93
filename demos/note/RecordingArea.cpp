#include "demos/note/RecordingArea.h"

// Not const, so that it stays in initialised data and no read of it can be folded into code:
// the program file must hold the locator exactly once, here, with the area right after it.
// Its first bytes are not zero, which keeps the whole object out of zero-filled storage.
__attribute__((used)) RecordingStore recordingStore = {
    {0x25, 0x10, 0x19, 0x74, 0x19, 0x89, 0x20, 0x01},
    {},
};

std::string recordingLocator() {
    // Read through volatile: a copy of the bytes as an immediate in code would be a second
    // occurrence in the file, and Save could find that one first.
    const volatile unsigned char* bytes = recordingStore.recordingLocator;
    std::string locator(recordingLocatorSize, '\0');
    for (unsigned i = 0; i < recordingLocatorSize; ++i)
        locator[i] = static_cast<char>(bytes[i]);
    return locator;
}

const unsigned char* recordingArea() {
    return recordingStore.recordingArea;
}
