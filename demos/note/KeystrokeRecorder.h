// The note program's recorder: keys and special keys typed while recording are kept with the
// time since the one before, and played back into the editor one event at a time.
//
// The recording: events one after another from byte 0. A key event is 2 bytes (delay, key byte),
// a special-key event 6 (delay, 0, the GLUT key code as 4 bytes, most significant first). Delays
// are tenths of a second, 1 to 255. A stored recording ends at the first event whose delay byte
// is 0.
#pragma once

#include "demos/note/TextEditor.h"
#include "foundation/ZelStopwatch.h"

#include <vector>

// A stored recording keeps this many zero bytes after its events, so that a reader always finds
// a 0 delay after the last whole event.
constexpr unsigned storedEndBytes = 6;

// The delay byte of an event that follows `seconds` after the previous one (or after the start
// of recording): whole tenths clamped to 1..255; the first event of a recording always gets 1.
unsigned char eventDelay(double seconds, bool firstEvent);

class KeystrokeRecorder {
public:
    // Reads the events stored in data: it stops at a 0 delay byte or at the first event starting
    // at or past length, so an event starting before length is taken whole; data must hold
    // length + 5 readable bytes. Starts in the playing state.
    KeystrokeRecorder(TextEditor* editor, const unsigned char* data, int length);

    // Plays what is left at once, then appends new keys to the events.
    void record();
    // From the first event, into a cleared editor.
    void play();
    // No events, a cleared editor; keys then go to the editor unrecorded.
    void clear();
    // Stops recording and applies every event not yet played.
    void finish();

    // Recorded while recording; applied to the editor unless playing.
    void key(int key);
    void special(int key);

    // Applies the next event; returns the delay in milliseconds before the one after it, or 0
    // when nothing (more) is to be played.
    unsigned playNext();
    // Zero-fills length bytes (at least storedEndBytes) at destination and copies as much of the
    // events as leaves storedEndBytes zero bytes at the end, which may cut the last event;
    // returns the bytes copied.
    unsigned store(void* destination, unsigned length) const;

    const std::vector<unsigned char>& events() const { return events_; }
    bool recording() const { return recording_; }
    bool playing() const { return playing_; }
    unsigned position() const { return position_; }

private:
    void append(std::initializer_list<unsigned char> event);

    TextEditor* editor_;
    std::vector<unsigned char> events_;
    bool recording_ = false;
    bool playing_ = true;
    ZelStopwatch stopwatch_;
    unsigned position_ = 0;
};
