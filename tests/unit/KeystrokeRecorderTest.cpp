// The note recorder: the delays it records, key and special-key events, reading a stored
// recording, storing one (an empty one too), playback one event at a time, and Record, Play and
// Clear in every state.
#include "demos/note/KeystrokeRecorder.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned areaBytes = 16390;
constexpr int limit = 16384;

std::string text(TextEditor& editor) {
    std::string all;
    for (const std::string& line : editor.document().lines())
        all += (all.empty() ? "" : "|") + line;
    return all;
}

// An area as the program file holds it: the bytes given, then zeros to the area's end.
Bytes area(Bytes bytes) {
    bytes.resize(areaBytes, 0);
    return bytes;
}

// Key events of delay 1 repeating "a" from byte 0 up to (not including) end.
Bytes keyEventsUpTo(unsigned end) {
    Bytes bytes;
    while (bytes.size() < end)
        bytes.insert(bytes.end(), {1, 'a'});
    return bytes;
}

struct Recorder {
    explicit Recorder(const Bytes& stored = area({})) : recorder(&editor, stored.data(), limit) {}
    TextEditor editor{nullptr};
    KeystrokeRecorder recorder;
};

} // namespace

TEST(KeystrokeRecorderTest, DelaysAreWholeTenthsClampedToOneAndTwoHundredFiftyFive) {
    struct Case {
        double seconds;
        bool first;
        int delay;
    } cases[] = {
        {0.0, false, 1},
        {0.05, false, 1},
        {0.099, false, 1},
        {0.1, false, 1},
        {0.199, false, 1},
        {0.2, false, 2},
        {2.57, false, 25},
        {25.4, false, 254},
        {25.5, false, 255},
        {25.99, false, 255},
        {600.0, false, 255},
        // The first event of a recording, whatever time has passed.
        {0.0, true, 1},
        {3.0, true, 1},
        {600.0, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eventDelay(c.seconds, c.first), c.delay) << c.seconds << " " << c.first;
}

TEST(KeystrokeRecorderTest, RecordsKeysAndSpecialKeysAndAppliesThem) {
    Recorder r;
    r.recorder.record();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    r.recorder.key('a'); // the first event: delay 1 after any pause
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    r.recorder.key(0x100 + 'b'); // recorded by its low byte
    r.recorder.key(0x200);       // low byte 0: applied, not recorded
    r.recorder.special(GLUT_KEY_LEFT);
    r.recorder.special(0x12345680);
    r.recorder.special(0); // special keys of any code are recorded

    const Bytes& events = r.recorder.events();
    ASSERT_EQ(events.size(), 2u + 2 + 6 + 6 + 6) << "the key 0x200 was recorded";
    EXPECT_EQ(events[0], 1);
    EXPECT_EQ(events[1], 'a');
    // The real pause: at least 2 tenths, generously bounded for a loaded machine.
    EXPECT_GE(events[2], 2);
    EXPECT_LE(events[2], 50);
    EXPECT_EQ(events[3], 'b');
    EXPECT_EQ(Bytes(events.begin() + 5, events.begin() + 10), (Bytes{0, 0, 0, 0, GLUT_KEY_LEFT}));
    EXPECT_EQ(Bytes(events.begin() + 11, events.begin() + 16), (Bytes{0, 0x12, 0x34, 0x56, 0x80}));
    EXPECT_EQ(Bytes(events.begin() + 17, events.end()), (Bytes{0, 0, 0, 0, 0}));
    for (const unsigned at : {4u, 10u, 16u})
        EXPECT_GE(events[at], 1) << "a delay byte is 0 at " << at;
    // The editor got everything, the unrecorded key 0 included, and the Left.
    EXPECT_EQ(text(r.editor), std::string("ab\0", 3));
    EXPECT_EQ(r.editor.cursor().column(), 2u);
}

TEST(KeystrokeRecorderTest, PlayingIgnoresTheUserAndFreeAppliesWithoutRecording) {
    Recorder r;
    ASSERT_TRUE(r.recorder.playing());
    r.recorder.key('x');
    r.recorder.special(GLUT_KEY_INSERT);
    EXPECT_EQ(text(r.editor), "");
    EXPECT_TRUE(r.editor.cursor().insertMode());
    EXPECT_TRUE(r.recorder.events().empty());

    r.recorder.clear();
    EXPECT_FALSE(r.recorder.playing());
    EXPECT_FALSE(r.recorder.recording());
    r.recorder.key('x');
    r.recorder.special(GLUT_KEY_LEFT);
    r.recorder.key('y');
    EXPECT_EQ(text(r.editor), "yx");
    EXPECT_TRUE(r.recorder.events().empty());
}

TEST(KeystrokeRecorderTest, ReadsAStoredAreaUpToAZeroDelayOrTheLimit) {
    Bytes cutAtLimit = keyEventsUpTo(16382);
    cutAtLimit.insert(cutAtLimit.end(), {1, 0, 0, 0, 0, 101});
    struct Case {
        const char* name;
        Bytes stored;
        unsigned events;
    } cases[] = {
        {"an all-zero area", area({}), 0},
        {"key events up to a zero delay", area({1, 'a', 3, 'b', 0, 'c', 1, 'd'}), 4},
        {"special-key events", area({1, 0, 0, 0, 0, 100, 2, 'x'}), 8},
        // Events fill the whole area: reading stops at the first event at byte 16384.
        {"an area full of events", keyEventsUpTo(areaBytes), 16384},
        // An event that starts before the limit is taken whole, up to byte 16388.
        {"an event running past the limit", area(cutAtLimit), 16388},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.stored.size(), areaBytes) << c.name;
        Recorder r(c.stored);
        EXPECT_EQ(r.recorder.events().size(), c.events) << c.name;
        EXPECT_TRUE(
            std::equal(r.recorder.events().begin(), r.recorder.events().end(), c.stored.begin()))
            << c.name;
    }
    TextEditor editor(nullptr);
    EXPECT_TRUE(KeystrokeRecorder(&editor, nullptr, 0).events().empty());
}

TEST(KeystrokeRecorderTest, PlaysOneEventAStepAndReturnsTheNextDelay) {
    Recorder r(area({1, 'a', 5, 'b', 255, 0, 0, 0, 0, GLUT_KEY_LEFT, 2, 'c'}));
    r.recorder.play();
    EXPECT_EQ(r.recorder.playNext(), 500u);
    EXPECT_EQ(text(r.editor), "a");
    EXPECT_EQ(r.recorder.position(), 2u);
    EXPECT_EQ(r.recorder.playNext(), 25500u);
    EXPECT_EQ(r.recorder.playNext(), 200u);
    EXPECT_EQ(r.editor.cursor().column(), 1u) << "the special key was not applied";
    EXPECT_EQ(r.recorder.playNext(), 0u) << "the last event ends the chain";
    EXPECT_EQ(text(r.editor), "acb");
    EXPECT_EQ(r.recorder.playNext(), 0u);
    EXPECT_EQ(text(r.editor), "acb");

    // An empty recording: the first step returns 0.
    Recorder empty;
    empty.recorder.play();
    EXPECT_EQ(empty.recorder.playNext(), 0u);
}

TEST(KeystrokeRecorderTest, StoreZeroFillsAndCutsALongRecording) {
    Recorder r(area({1, 'a', 2, 'b'}));
    Bytes destination(areaBytes, 0xEE);
    EXPECT_EQ(r.recorder.store(destination.data(), areaBytes), 4u);
    EXPECT_EQ(destination, area({1, 'a', 2, 'b'}));

    // 8191 key events and a special key: 16388 bytes, of which only 16384 are stored.
    Recorder cut;
    cut.recorder.record();
    for (int i = 0; i < 8191; ++i)
        cut.recorder.key('k');
    cut.recorder.special(0x01020304);
    ASSERT_EQ(cut.recorder.events().size(), 16388u);
    EXPECT_EQ(cut.recorder.store(destination.data(), areaBytes), 16384u);
    EXPECT_EQ(Bytes(destination.begin() + 16382, destination.end()),
              (Bytes{cut.recorder.events()[16382], 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(cut.recorder.events().size(), 16388u) << "the recording in memory stays whole";
    // Read back, the cut event becomes a special key of code 0.
    Recorder readBack(destination);
    ASSERT_EQ(readBack.recorder.events().size(), 16388u);
    EXPECT_EQ(Bytes(readBack.recorder.events().begin() + 16383, readBack.recorder.events().end()),
              (Bytes{0, 0, 0, 0, 0}));

    // Too small for the 6 closing zero bytes: only zeros.
    Bytes small(5, 0xEE);
    EXPECT_EQ(r.recorder.store(small.data(), 5), 0u);
    EXPECT_EQ(small, Bytes(5, 0));
}

TEST(KeystrokeRecorderTest, StoreOfAnEmptyRecordingWritesOnlyZeros) {
    // Never filled, the events' vector holds no data at all (the sanitizers see a null copy);
    // cleared, it keeps its memory.
    TextEditor editor(nullptr);
    KeystrokeRecorder unread(&editor, nullptr, 0);
    Recorder fromEmptyArea;
    Recorder cleared(area({1, 'a'}));
    cleared.recorder.clear();
    for (const KeystrokeRecorder* recorder :
         {&unread, &fromEmptyArea.recorder, &cleared.recorder}) {
        Bytes destination(areaBytes, 0xEE);
        EXPECT_EQ(recorder->store(destination.data(), areaBytes), 0u);
        EXPECT_EQ(destination, area({}));
        // Read back, it plays nothing.
        Recorder readBack(destination);
        EXPECT_TRUE(readBack.recorder.events().empty());
        readBack.recorder.play();
        EXPECT_EQ(readBack.recorder.playNext(), 0u);
        EXPECT_EQ(text(readBack.editor), "");
    }
}

TEST(KeystrokeRecorderTest, RecordDuringPlaybackAppliesTheRestThenRecordsAfterIt) {
    Recorder r(area({1, 'a', 1, 'b', 1, 'c'}));
    r.recorder.play();
    r.recorder.playNext();
    ASSERT_EQ(text(r.editor), "a");
    r.recorder.record();
    EXPECT_EQ(text(r.editor), "abc");
    EXPECT_TRUE(r.recorder.recording());
    EXPECT_EQ(r.recorder.playNext(), 0u) << "recording ends the playback chain";
    r.recorder.key('d');
    EXPECT_EQ(text(r.editor), "abcd");
    ASSERT_EQ(r.recorder.events().size(), 8u);
    EXPECT_EQ(r.recorder.events()[7], 'd');

    // Keys recorded live are not applied again by the next Record.
    r.recorder.record();
    EXPECT_EQ(text(r.editor), "abcd");
    r.recorder.key('e');
    r.recorder.finish();
    EXPECT_EQ(text(r.editor), "abcde");
    EXPECT_FALSE(r.recorder.recording());
    EXPECT_TRUE(r.recorder.playing());

    // Play replays the whole recording into a cleared editor.
    r.recorder.play();
    EXPECT_EQ(text(r.editor), "");
    r.recorder.finish();
    EXPECT_EQ(text(r.editor), "abcde");
}

TEST(KeystrokeRecorderTest, PlayDuringPlaybackStartsOverAndClearEndsIt) {
    Recorder r(area({1, 'a', 1, 'b', 1, 'c'}));
    r.recorder.play();
    r.recorder.playNext();
    r.recorder.playNext();
    ASSERT_EQ(text(r.editor), "ab");
    r.recorder.play();
    EXPECT_EQ(text(r.editor), "");
    EXPECT_EQ(r.recorder.position(), 0u);
    r.recorder.playNext();
    EXPECT_EQ(text(r.editor), "a");

    r.recorder.clear();
    EXPECT_EQ(text(r.editor), "");
    EXPECT_TRUE(r.recorder.events().empty());
    EXPECT_EQ(r.recorder.playNext(), 0u);
    EXPECT_FALSE(r.recorder.playing());
    EXPECT_FALSE(r.recorder.recording());
}
