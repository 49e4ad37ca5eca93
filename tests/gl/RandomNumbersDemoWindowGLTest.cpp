// The rand program's window drawn without GLUT's loop into an off-screen picture of its own
// 400 x 400 pixels: opened, sized and ticked by hand, so pictures can be taken before the first
// tick and after exact tick counts.
// Before any OpenGL header: the frame buffer object functions are declared only with it.
#define GL_GLEXT_PROTOTYPES
#include "demos/rand/RandomNumbersDemoWindow.h"
#include "foundation/ZelRandom.h"
#include "render/fonts/BuiltInFonts.h"
#include "tests/support/BitmapTextReader.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const int windowSize = 400;
const Rgb yellowInk{255, 255, 0};
const Rgb greenInk{0, 255, 0};

struct Counters {
    bool found = false;
    int x = 0, y = 0;
    std::string samples, outliers, min, max;
};

// The title and the four counters under it, in the 8 x 14 VGA font.
Counters readCounters(const ImageFile& image, const Rgb& ink, const std::string& title) {
    const BitmapTextReader reader(fontVgaBig);
    Counters c;
    c.found = reader.find(image, ink, title, c.x, c.y);
    if (!c.found)
        return c;
    std::string* values[] = {&c.samples, &c.outliers, &c.min, &c.max};
    const char* labels[] = {"Samples:  ", "Outliers: ", "Min:      ", "Max:      "};
    for (int line = 0; line < 4; ++line) {
        const int y = c.y + (line + 1) * 14;
        EXPECT_EQ(reader.read(image, ink, c.x, y, 10), labels[line]);
        *values[line] = reader.readWord(image, ink, c.x + 80, y, 10);
    }
    return c;
}

// Pixels of one graph colour above the counter boxes (whose tops lie 82 pixels up).
int graphPixels(const ImageFile& image, const Rgb& ink) {
    return countPixelsOfColor(image, ink, 24, image.height - 90);
}

// A frame buffer object of the program window's size with colour, depth and stencil, bound
// for drawing and reading while it lives.
class OffscreenWindow {
public:
    OffscreenWindow() {
        glGenFramebuffers(1, &frameBuffer_);
        glGenRenderbuffers(2, renderBuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderBuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, windowSize, windowSize);
        glBindRenderbuffer(GL_RENDERBUFFER, renderBuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, windowSize, windowSize);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  renderBuffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  renderBuffers_[1]);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~OffscreenWindow() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, renderBuffers_);
        glDeleteFramebuffers(1, &frameBuffer_);
    }
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    bool complete() const { return complete_; }

    // Top row first, like a screenshot file.
    static ImageFile read() {
        ImageFile image;
        image.width = image.height = windowSize;
        image.channels = 3;
        std::vector<std::uint8_t> bottomUp(windowSize * windowSize * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, windowSize, windowSize, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
        const size_t row = windowSize * 3;
        for (int y = windowSize - 1; y >= 0; --y)
            image.pixels.insert(image.pixels.end(), bottomUp.begin() + y * row,
                                bottomUp.begin() + (y + 1) * row);
        return image;
    }

private:
    GLuint frameBuffer_ = 0;
    GLuint renderBuffers_[2] = {};
    bool complete_ = false;
};

class RandomNumbersDemoWindowGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        savedLcg_ = randomLCG;
        savedLfsrMix_ = randomLFSRMix;
        ASSERT_TRUE(target_.complete());
    }
    void TearDown() override {
        randomLCG = savedLcg_;
        randomLFSRMix = savedLfsrMix_;
        glPopAttrib();
        GLTest::TearDown();
    }

    // Opens the window's pieces in the test's context, at the program window's size.
    static void open(RandomNumbersDemoWindow& window) {
        window.opened();
        window.reshape(windowSize, windowSize);
    }
    static ImageFile picture(RandomNumbersDemoWindow& window, int ticks) {
        for (int i = 0; i < ticks; ++i)
            window.tick();
        window.display();
        return OffscreenWindow::read();
    }

    OffscreenWindow target_;
    ZelRandomLCG savedLcg_ = randomLCG;
    ZelRandomLFSRMix savedLfsrMix_ = randomLFSRMix;
};

} // namespace

TEST_F(RandomNumbersDemoWindowGLTest, BeforeTheFirstTickTheCountersAreEmptyAndNoGraphShows) {
    RandomNumbersDemoWindow window;
    open(window);
    const ImageFile image = picture(window, 0);
    window.closed();

    const Counters lcg = readCounters(image, yellowInk, "LCG Random Numbers");
    const Counters lfsrMix = readCounters(image, greenInk, "LFSRMix Random Numbers");
    ASSERT_TRUE(lcg.found);
    ASSERT_TRUE(lfsrMix.found);
    for (const Counters* c : {&lcg, &lfsrMix}) {
        EXPECT_EQ(c->samples, "0");
        EXPECT_EQ(c->outliers, "0");
        EXPECT_EQ(c->min, "4294967295");
        EXPECT_EQ(c->max, "0");
    }
    // Five lines of 14 pixels, 8 pixels (margin and padding) in from the bottom corners; the
    // right block is as wide as its 22-character title.
    EXPECT_EQ(lcg.x, 8);
    EXPECT_EQ(lcg.y, windowSize - 8 - 70);
    EXPECT_EQ(lfsrMix.x, windowSize - 8 - 22 * 8);
    EXPECT_EQ(lfsrMix.y, windowSize - 8 - 70);
    EXPECT_EQ(graphPixels(image, yellowInk), 0);
    EXPECT_EQ(graphPixels(image, greenInk), 0);
}

TEST_F(RandomNumbersDemoWindowGLTest, TicksDrawBothGraphsAndThePrintedCountersAreTheHistograms) {
    RandomNumbersDemoWindow window;
    open(window);
    const ImageFile image = picture(window, 25);
    window.closed();

    struct Side {
        const char* title;
        Rgb ink;
        ZelHistogram& histogram;
    };
    for (const Side& side : {Side{"LCG Random Numbers", yellowInk, window.lcgHistogram()},
                             Side{"LFSRMix Random Numbers", greenInk, window.lfsrMixHistogram()}}) {
        SCOPED_TRACE(side.title);
        const Counters c = readCounters(image, side.ink, side.title);
        ASSERT_TRUE(c.found);
        EXPECT_EQ(c.samples, "2500");
        EXPECT_EQ(c.outliers, std::to_string(side.histogram.outliers()));
        EXPECT_EQ(c.min, std::to_string(side.histogram.smallestBin()));
        EXPECT_EQ(c.max, std::to_string(side.histogram.largestBin()));
        EXPECT_LT(side.histogram.smallestBin(), side.histogram.largestBin());
        // A line across 200 bins of a 400-pixel window.
        EXPECT_GT(graphPixels(image, side.ink), 300);
    }
}

TEST_F(RandomNumbersDemoWindowGLTest, SameGeneratorStatesAndTickCountGiveTheSamePicture) {
    const ZelRandomLCG lcgStart = randomLCG;
    const ZelRandomLFSRMix lfsrMixStart = randomLFSRMix;
    RandomNumbersDemoWindow first;
    open(first);
    const ImageFile firstPicture = picture(first, 30);
    const ImageFile laterPicture = picture(first, 1);
    first.closed();

    randomLCG = lcgStart;
    randomLFSRMix = lfsrMixStart;
    RandomNumbersDemoWindow second;
    open(second);
    const ImageFile secondPicture = picture(second, 30);
    second.closed();

    // Tolerance 0: the same commands on the same renderer.
    EXPECT_EQ(countDifferingPixels(firstPicture, secondPicture, 0), 0);
    EXPECT_GT(countDifferingPixels(firstPicture, laterPicture, 0), 100);
}
