// The histogram's drawing against a real OpenGL context: the strip it sends, read back through
// feedback in window coordinates, filling the viewport whatever the matrices, and the state it
// leaves behind.
#include "scene/ZelHistogram.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Position in window pixels and RGBA colour; the z that feedback also reports is dropped.
struct FeedbackVertex {
    float x, y;
    std::array<float, 4> color;
};

// Line strips reported in feedback mode: each reset token starts a new strip.
std::vector<std::vector<FeedbackVertex>> feedbackStrips(ZelShape& shape) {
    std::vector<GLfloat> buffer(1 << 16);
    // The buffer has to be named before feedback mode begins. GL_3D_COLOR gives seven floats a
    // vertex: x, y, z and four colour values.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    shape.draw();
    // Leaving feedback mode returns the number of floats written, or a negative number when the
    // buffer overflowed; the loop below then does not run.
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer too small";
    std::vector<std::vector<FeedbackVertex>> strips;
    auto vertexAt = [&](GLint i) {
        return FeedbackVertex{
            buffer[i], buffer[i + 1], {buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]}};
    };
    for (GLint i = 0; i < used;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token != GL_LINE_RESET_TOKEN && token != GL_LINE_TOKEN) {
            // The length of an unexpected token is not known here, so the rest of the buffer
            // cannot be parsed.
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        // Each token carries both ends of one segment, 14 floats. Only the first segment of a
        // strip adds its first end: a line A, B, C arrives as A-B and B-C and is stored as A, B,
        // C.
        if (token == GL_LINE_RESET_TOKEN || strips.empty())
            strips.push_back({vertexAt(i)});
        strips.back().push_back(vertexAt(i + 7));
        i += 14;
    }
    return strips;
}

// What a draw must leave as it found it (the current colour aside, which the shape sets).
struct StateSnapshot {
    std::array<double, 16> modelView{}, projection{};
    // The stack depths reveal a push without its pop even where the matrix on top looks unchanged.
    GLint matrixMode = 0, modelViewDepth = 0, projectionDepth = 0, attribDepth = 0;
    GLboolean lighting = 0, depthTest = 0;
    std::array<double, 4> color{};

    static StateSnapshot take() {
        StateSnapshot s;
        glGetDoublev(GL_MODELVIEW_MATRIX, s.modelView.data());
        glGetDoublev(GL_PROJECTION_MATRIX, s.projection.data());
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelViewDepth);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &s.attribDepth);
        s.lighting = glIsEnabled(GL_LIGHTING);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        glGetDoublev(GL_CURRENT_COLOR, s.color.data());
        return s;
    }
};

void expectSameState(const StateSnapshot& after, const StateSnapshot& before, bool sameColor) {
    EXPECT_EQ(after.modelView, before.modelView);
    EXPECT_EQ(after.projection, before.projection);
    // Compared with a fixed mode and not with the earlier snapshot; the two agree here because
    // SetUp ends in GL_MODELVIEW.
    EXPECT_EQ(after.matrixMode, GL_MODELVIEW);
    EXPECT_EQ(after.modelViewDepth, before.modelViewDepth);
    EXPECT_EQ(after.projectionDepth, before.projectionDepth);
    EXPECT_EQ(after.attribDepth, before.attribDepth);
    EXPECT_EQ(after.lighting, before.lighting);
    EXPECT_EQ(after.depthTest, before.depthTest);
    if (sameColor) {
        EXPECT_EQ(after.color, before.color);
    }
}

class ZelHistogramGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // Covers the switches and the current colour, which TearDown restores; matrices are not
        // part of these bits.
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
        // Matrices and switches a scene might have left: the histogram must not see them.
        glMatrixMode(GL_PROJECTION);
        glOrtho(-5, 5, -3, 3, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glRotated(30, 0, 0, 1);
        glTranslated(0.2, 0.1, 0);
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glColor4d(0.1, 0.2, 0.3, 0.4);
    }
    void TearDown() override {
        glPopAttrib();
        GLTest::TearDown();
    }

    // A histogram over [0, 1) holding the given counts, drawn in red.
    static ZelHistogram withCounts(const std::vector<int>& counts, bool line) {
        ZelHistogram histogram;
        histogram.size() = static_cast<int>(counts.size());
        // Setting the size alone makes no bins: the case "no bins yet" below does so without reset
        // and draws nothing. So reset has to follow the size and come before addBin.
        histogram.reset();
        for (size_t bin = 0; bin < counts.size(); ++bin)
            for (int i = 0; i < counts[bin]; ++i)
                histogram.addBin(static_cast<int>(bin));
        histogram.line() = line;
        histogram.color() = ZelColor(1.0, 0.0, 0.0, 0.5);
        // Ignored as well: the graph fills the viewport.
        histogram.transformation() = matrixTranslate(ZelVector(3, 3, 0));
        return histogram;
    }
};

} // namespace

TEST_F(ZelHistogramGLTest, OneStripFillsTheViewportShrunkByOnePercent) {
    struct Point {
        double x, y;
    };
    struct Case {
        const char* what;
        std::vector<int> counts;
        bool line;
        // The count at the upper end of the vertical range: the largest count, or 1 if all are 0.
        double top;
        std::vector<Point> strip; // graph units: bins across, counts up
    };
    const Case cases[] = {
        {"step outline of 3 and 5",
         {3, 5},
         false,
         5,
         {{0, 0}, {0, 3}, {1, 3}, {1, 5}, {2, 5}, {2, 0}}},
        {"line through the bin centres", {3, 5, 1}, true, 5, {{0.5, 3}, {1.5, 5}, {2.5, 1}}},
        // No count above 0: the vertical range is 0 to 1, so the line lies on the bottom edge.
        {"all counts 0", {0, 0}, true, 1, {{0.5, 0}, {1.5, 0}}},
        {"all counts 0, step outline",
         {0, 0, 0},
         false,
         1,
         {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}, {3, 0}}},
    };
    const double scale = 0.99;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZelHistogram histogram = withCounts(c.counts, c.line);
        const StateSnapshot before = StateSnapshot::take();
        const std::vector<std::vector<FeedbackVertex>> strips = feedbackStrips(histogram);
        // The current colour is left out of the comparison, since drawing sets it to the
        // histogram's red.
        expectSameState(StateSnapshot::take(), before, false);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // Zero-length segments may be dropped by the rasteriser; the others must all come.
        std::vector<Point> expected;
        // The same thinning is applied to the expected and the received points. The step outline
        // of three zeros has eight points, of which (0, 0), (1, 0), (2, 0) and (3, 0) remain.
        for (size_t i = 0; i < c.strip.size(); ++i)
            if (i == 0 || c.strip[i].x != c.strip[i - 1].x || c.strip[i].y != c.strip[i - 1].y)
                expected.push_back(c.strip[i]);
        ASSERT_EQ(strips.size(), 1u);
        std::vector<FeedbackVertex> got;
        for (const FeedbackVertex& v : strips[0])
            if (got.empty() || v.x != got.back().x || v.y != got.back().y)
                got.push_back(v);
        ASSERT_EQ(got.size(), expected.size());
        const double n = static_cast<double>(c.counts.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            // For the counts 3 and 5, point (1, 5) lies at 1 / 2 * 0.99 of the window width and 5
            // / 5 * 0.99 of its height. The graph shrinks towards the lower left corner, which
            // stays at 0.
            EXPECT_NEAR(got[i].x, expected[i].x / n * scale * windowWidth, 1e-3);
            EXPECT_NEAR(got[i].y, expected[i].y / c.top * scale * windowHeight, 1e-3);
            // Unlit: the shape's own colour, not a lit one.
            EXPECT_EQ(got[i].color, (std::array<float, 4>{1.0f, 0.0f, 0.0f, 0.5f}));
        }
    }
}

TEST_F(ZelHistogramGLTest, HistogramsThatCannotShowDrawNothingAndChangeNoState) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. Each one spoils
        // a histogram that would otherwise draw.
        void (*prepare)(ZelHistogram&);
    };
    const Case cases[] = {
        {"invisible", [](ZelHistogram& h) { h.visible() = false; }},
        {"min equal to max", [](ZelHistogram& h) { h.max() = h.min(); }},
        {"min above max", [](ZelHistogram& h) { h.min() = 2.0; }},
        {"NaN bound", [](ZelHistogram& h) { h.max() = std::numeric_limits<double>::quiet_NaN(); }},
        {"no bins yet",
         [](ZelHistogram& h) {
             // A fresh object drops the bins that withCounts made, and a size without reset brings
             // none back.
             h = ZelHistogram();
             h.size() = 200;
         }},
        {"no bins, only outliers",
         [](ZelHistogram& h) {
             h.size() = 0;
             h.add(0.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZelHistogram histogram = withCounts({3, 5}, false);
        c.prepare(histogram);
        const StateSnapshot before = StateSnapshot::take();
        // An overflow or an unexpected token fails inside feedbackStrips, so an empty result there
        // is not mistaken for a histogram that drew nothing.
        EXPECT_TRUE(feedbackStrips(histogram).empty());
        // Here the colour counts too: a histogram that cannot show has to leave even the current
        // colour alone.
        expectSameState(StateSnapshot::take(), before, true);
    }
}
