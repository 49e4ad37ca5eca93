// Display lists and the least-recently-used display-list cache against real OpenGL lists: names
// seen while compiling, glIsList, and how far the raster position moves when items replay.
#include "render/ZelDisplayList.h"
#include "render/ZelDisplayListCache.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

#include <memory>
#include <vector>

namespace {

// The name of the list being compiled, or 0 when none is open. It has to be asked before endList.
GLint currentList() {
    GLint list = 0;
    glGetIntegerv(GL_LIST_INDEX, &list);
    return list;
}

// Moves the raster position to the right: replaying an item is counted by the move. An empty
// one-pixel bitmap, since Mesa compiles no glBitmap without one into a list.
void recordStep(int pixels = 1) {
    // Four bytes hold the single row padded to the default unpack alignment of 4. The bits are
    // zero, so only the raster position changes.
    static const GLubyte noPixel[4] = {};
    glBitmap(1, 1, 0, 0, static_cast<GLfloat>(pixels), 0, noPixel);
}

struct Compilation {
    unsigned key;
    GLint list;
    GLint mode;
};

// Notes the OpenGL state at each compile() and records one step. The size of compilations thus
// counts the misses, while rasterX() counts the draws, hits included.
class RecordingCache : public ZelDisplayListCache {
public:
    explicit RecordingCache(unsigned capacity) : ZelDisplayListCache(capacity) {}
    std::vector<Compilation> compilations;

protected:
    void compile(unsigned int key) override {
        GLint mode = 0;
        // Queries run at once even while a list is being compiled, so they do not end up in the
        // recording.
        glGetIntegerv(GL_LIST_MODE, &mode);
        compilations.push_back({key, currentList(), mode});
        recordStep();
    }
};

class DisplayListGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // One unit is one pixel, so rasterX() reads in the same numbers that recordStep() adds.
        glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
        glRasterPos2i(0, 10);
    }

    static float rasterX() {
        GLfloat position[4] = {};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        return position[0];
    }

    // True when the calls made issue no command that is refused between glBegin and glEnd
    // (glGenLists, glNewList, glDeleteLists).
    template <typename Calls> static bool makesNoListCall(Calls calls) {
        // A refused command sets GL_INVALID_OPERATION, which stays until glGetError reads it. That
        // has to wait for glEnd, because glGetError is itself refused before it.
        glBegin(GL_POINTS);
        calls();
        glEnd();
        return glGetError() == GL_NO_ERROR;
    }
};

TEST_F(DisplayListGLTest, ProbeSeesListCallsBetweenBeginAndEnd) {
    // Proves that the probe can fail; otherwise its true results in the tests below would mean
    // nothing.
    EXPECT_FALSE(makesNoListCall([] { glDeleteLists(1, 1); }));
}

TEST_F(DisplayListGLTest, RecordsOnceUnderOneNameAndReplaysInCurrentState) {
    ZelDisplayList list;
    // glCallList is allowed between glBegin and glEnd and would pass the probe, so the raster
    // position is checked as well.
    EXPECT_TRUE(makesNoListCall([&] { list.draw(); }));
    EXPECT_EQ(rasterX(), 0);

    list.newList(GL_COMPILE);
    GLint name = currentList();
    recordStep(3);
    list.endList();
    EXPECT_EQ(rasterX(), 0) << "GL_COMPILE records without drawing";
    ASSERT_TRUE(glIsList(name));

    list.newList(GL_COMPILE_AND_EXECUTE);
    EXPECT_EQ(currentList(), name) << "recording again keeps the name";
    recordStep(5);
    list.endList();
    EXPECT_EQ(rasterX(), 5);

    // The visible flag of the shape is not tested.
    list.visible() = false;
    // 5 + 5 = 10; a list that still held the first recording would add 3 more.
    list.draw();
    EXPECT_EQ(rasterX(), 10) << "the second recording replaced the first";

    list.clear();
    EXPECT_FALSE(glIsList(name));
    list.draw();
    EXPECT_EQ(rasterX(), 10);
}

TEST_F(DisplayListGLTest, DestructorDeletesOnlyAHeldList) {
    auto recorded = std::make_unique<ZelDisplayList>();
    recorded->newList(GL_COMPILE);
    GLint name = currentList();
    recorded->endList();
    recorded.reset();
    EXPECT_FALSE(glIsList(name));

    // The temporary is destroyed inside the probe, so a glDeleteLists from its destructor would be
    // noticed.
    EXPECT_TRUE(makesNoListCall([] { ZelDisplayList neverRecorded; }));
}

TEST_F(DisplayListGLTest, CacheRecyclesLeastRecentlyUsedListUnderItsName) {
    RecordingCache cache(2);
    // With room for two, keys 1 and 2 fill the cache, key 3 evicts key 1, and key 1 then evicts
    // key 2. All four draws are misses.
    for (unsigned key : {1u, 2u, 3u, 1u})
        cache.draw(key);
    const std::vector<Compilation>& made = cache.compilations;
    ASSERT_EQ(made.size(), 4u);
    EXPECT_NE(made[0].list, made[1].list);
    EXPECT_EQ(made[2].key, 3u);
    EXPECT_EQ(made[2].list, made[0].list) << "key 3 takes the list of key 1";
    EXPECT_EQ(made[3].key, 1u);
    EXPECT_EQ(made[3].list, made[1].list) << "key 1 again takes the list of key 2";
    for (const Compilation& compilation : made) {
        EXPECT_EQ(compilation.mode, GL_COMPILE_AND_EXECUTE);
        EXPECT_TRUE(glIsList(compilation.list));
    }
    EXPECT_EQ(rasterX(), 4) << "every draw drew its item once";
}

TEST_F(DisplayListGLTest, CacheHitMovesToFrontWithoutCompiling) {
    RecordingCache cache(2);
    // The third draw is a hit and makes key 1 the most recent, so key 3 has to evict key 2
    // although key 1 was compiled earlier.
    for (unsigned key : {1u, 2u, 1u})
        cache.draw(key);
    ASSERT_EQ(cache.compilations.size(), 2u);
    cache.draw(3);
    ASSERT_EQ(cache.compilations.size(), 3u);
    EXPECT_EQ(cache.compilations[2].list, cache.compilations[1].list)
        << "key 2 was the least recently used";
    cache.draw(1);
    EXPECT_EQ(cache.compilations.size(), 3u) << "key 1 stayed cached";
    EXPECT_EQ(rasterX(), 5);
}

TEST_F(DisplayListGLTest, CacheTakesEveryUnsignedValueAsKey) {
    RecordingCache cache(3);
    // Neither 0 nor the largest value may be mistaken for an empty entry. Five draws of three
    // different keys give three compilations and five steps.
    for (unsigned key : {0u, 0xFFFFFFFFu, 0u, 0xFFFFFFFFu, 7u})
        cache.draw(key);
    ASSERT_EQ(cache.compilations.size(), 3u);
    EXPECT_EQ(cache.compilations[0].key, 0u);
    EXPECT_EQ(cache.compilations[1].key, 0xFFFFFFFFu);
    EXPECT_EQ(rasterX(), 5);
}

TEST_F(DisplayListGLTest, CacheClearDeletesEveryListAndStartsAfresh) {
    RecordingCache cache(2);
    EXPECT_TRUE(makesNoListCall([&] { cache.clear(); })) << "a new cache makes no call";

    // Key 3 reuses the list of key 1, so the three compilations name only two lists.
    for (unsigned key : {1u, 2u, 3u})
        cache.draw(key);
    cache.clear();
    for (const Compilation& compilation : cache.compilations)
        EXPECT_FALSE(glIsList(compilation.list));
    EXPECT_TRUE(makesNoListCall([&] { cache.clear(); })) << "a cleared cache makes no call";

    cache.draw(1);
    ASSERT_EQ(cache.compilations.size(), 4u) << "key 1 is compiled again";
    EXPECT_TRUE(glIsList(cache.compilations[3].list));
}

TEST_F(DisplayListGLTest, CacheDestructorDeletesItsLists) {
    auto cache = std::make_unique<RecordingCache>(4);
    for (unsigned key : {5u, 6u})
        cache->draw(key);
    // Copied first, because the vector is destroyed together with the cache.
    std::vector<Compilation> made = cache->compilations;
    cache.reset();
    for (const Compilation& compilation : made)
        EXPECT_FALSE(glIsList(compilation.list));
}

TEST_F(DisplayListGLTest, CacheOfCapacityZeroDrawsEveryItemUncached) {
    RecordingCache cache(0);
    cache.draw(1);
    cache.draw(1);
    ASSERT_EQ(cache.compilations.size(), 2u);
    // compile() still runs, but with no list open, so its step takes effect directly and each draw
    // compiles anew.
    EXPECT_EQ(cache.compilations[0].list, 0) << "compiled into no list";
    EXPECT_EQ(rasterX(), 2);
}

} // namespace
