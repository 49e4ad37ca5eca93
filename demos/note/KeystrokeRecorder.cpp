#include "demos/note/KeystrokeRecorder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned keyEventBytes = 2;
constexpr unsigned specialEventBytes = 6;

} // namespace

unsigned char eventDelay(double seconds, bool firstEvent) {
    if (firstEvent)
        return 1;
    const double tenths = seconds * 10.0;
    // A delay of 0 would read as the end of the recording, so short gaps become 1; the negated
    // test catches NaN too. For example, 0.05 s gives 1, 0.37 s gives 3 and 30 s gives 255.
    if (!(tenths >= 1.0))
        return 1;
    if (tenths > 255.0)
        return 255;
    return static_cast<unsigned char>(tenths);
}

KeystrokeRecorder::KeystrokeRecorder(TextEditor* editor, const unsigned char* data, int length)
    : editor_(editor) {
    if (!data || length <= 0)
        return;
    const unsigned limit = static_cast<unsigned>(length);
    unsigned end = 0;
    // The bytes 1 65 3 0 0 0 0 101 0 are stepped through by 2 and then 6, and the 0 at byte 8 ends
    // the scan: 8 bytes are kept.
    while (end < limit && data[end] != 0)
        end += data[end + 1] != 0 ? keyEventBytes : specialEventBytes;
    events_.assign(data, data + end);
}

void KeystrokeRecorder::record() {
    // Comes before the flags are set, because finish() changes both and playNext() does nothing
    // while recording.
    finish();
    recording_ = true;
    playing_ = false;
    stopwatch_.start();
}

void KeystrokeRecorder::play() {
    // Stays set after the last event, so typed keys do not reach the editor until record() or
    // clear() resets it.
    playing_ = true;
    recording_ = false;
    position_ = 0;
    editor_->clear();
}

void KeystrokeRecorder::clear() {
    recording_ = false;
    playing_ = false;
    position_ = 0;
    editor_->clear();
    events_.clear();
}

void KeystrokeRecorder::finish() {
    recording_ = false;
    playing_ = true;
    // The condition does the work: each call applies one event, and 0 comes back once the last is
    // applied.
    while (playNext() != 0) {
    }
}

void KeystrokeRecorder::append(std::initializer_list<unsigned char> event) {
    // empty() is evaluated before the delay byte is added, so it still tells whether this is the
    // first event.
    events_.push_back(eventDelay(stopwatch_.elapsed(), events_.empty()));
    events_.insert(events_.end(), event.begin(), event.end());
    // Keys recorded live are in the editor already: a later finish() must not apply them again.
    position_ = static_cast<unsigned>(events_.size());
    stopwatch_.start();
}

void KeystrokeRecorder::key(int key) {
    const unsigned char byte = static_cast<unsigned char>(key & 0xFF);
    // A zero byte is not recorded, since a 0 after the delay marks a special key.
    if (recording_ && byte != 0)
        append({byte});
    if (!playing_)
        editor_->key(key);
}

void KeystrokeRecorder::special(int key) {
    if (recording_) {
        const unsigned code = static_cast<unsigned>(key);
        // Key code 101 is stored as 0 0 0 0 101 after its delay; playNext() puts the four code
        // bytes together again.
        append({0, static_cast<unsigned char>(code >> 24), static_cast<unsigned char>(code >> 16),
                static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)});
    }
    if (!playing_)
        editor_->special(key);
}

unsigned KeystrokeRecorder::playNext() {
    if (recording_ || position_ >= events_.size() || events_[position_] == 0)
        return 0;
    // The events are whole: they were read whole or appended whole.
    const unsigned char* event = events_.data() + position_;
    const bool keyEvent = event[1] != 0;
    position_ += keyEvent ? keyEventBytes : specialEventBytes;
    if (keyEvent)
        editor_->key(event[1]);
    else
        editor_->special(static_cast<int>(static_cast<unsigned>(event[2]) << 24 |
                                          static_cast<unsigned>(event[3]) << 16 |
                                          static_cast<unsigned>(event[4]) << 8 | event[5]));
    if (position_ >= events_.size() || events_[position_] == 0)
        return 0;
    // Tenths of a second to milliseconds: a delay byte of 3 gives 300.
    return events_[position_] * 100u;
}

unsigned KeystrokeRecorder::store(void* destination, unsigned length) const {
    std::memset(destination, 0, length);
    if (length < storedEndBytes)
        return 0;
    const unsigned copied =
        std::min(static_cast<unsigned>(events_.size()), length - storedEndBytes);
    // An empty recording's data() may be null, which memcpy must not be given even for 0 bytes.
    std::copy_n(events_.begin(), copied, static_cast<unsigned char*>(destination));
    return copied;
}
